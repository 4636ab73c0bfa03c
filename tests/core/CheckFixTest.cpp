// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CheckFix.h"

#include "core/EditorState.h"
#include "core/ThemeCheck.h"
#include "core/ThemeDocument.h"
#include "support/CheckFixtures.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace mte;

namespace {

// Takes small themes with one known flaw through the whole way of a fix: open the document, check
// its working copies, apply the fixes within one edit, compare the bytes, then undo and compare
// again. The checker supplies findings, applyFixes turns them into writes, and the document's
// recorder makes those writes a step that can be undone. A second test calls the fix functions
// directly with stale and conflicting fixes, which must leave the file and the writer untouched.
const QByteArray English = "[Text]\r\nMENU_SOLO=Sing\r\n";

} // namespace

// Each sure fix, as the Check window applies it: one step of the history
// that writes exactly these bytes, and whose undo gives back the bytes before.
TEST(CheckFix, EachFixWritesItsBytesAndUndoesByteExactly)
{
    const struct {
        const char* name;
        // The identifier of the check, given to the filter below so that other findings about
        // these minimal files do not count.
        const char* check;
        QByteArray theme, skin;
        QByteArray fixedTheme, fixedSkin; // empty: unchanged
    } cases[] = {
        { "texture file in another case", "texture-case", "[MainStatic1]\r\nTex=Box\r\nType=Plain\r\n",
            "[Textures]\r\nBox = Sub\\BOX.JPG  \r\n", {}, "[Textures]\r\nBox = sub\\box.jpg  \r\n" },
        { "texture name in another case", "texture-name-case", "[MainStatic1]\r\ntex=box\r\nType=Plain\r\n",
            "[Textures]\r\nBox=sub/box.jpg\r\n", "[MainStatic1]\r\ntex=Box\r\nType=Plain\r\n", {} },
        { "texture type near a known one", "texture-type", "[MainStatic1]\r\nTex=Box\r\nTYPE=font black\r\n",
            "[Textures]\r\nBox=sub/box.jpg\r\n", "[MainStatic1]\r\nTex=Box\r\nTYPE=Font Black\r\n", {} },
        { "later copies of a key", "duplicate-key", "[MainStatic1]\r\nX=1\r\n x = 2\r\nY=3\r\nX=4\r\n",
            "[Textures]\r\n", "[MainStatic1]\r\nX=1\r\nY=3\r\n", {} },
        { "later copy on the last line without an ending", "duplicate-key", "[MainStatic1]\r\nX=1\r\nx=2",
            "[Textures]\r\n", "[MainStatic1]\r\nX=1", {} },
        { "later copy of a key in the skin", "duplicate-key", "[MainStatic1]\r\nX=1\r\n",
            "[Textures]\r\nBox=sub/box.jpg\r\nbox=other.jpg\r\n[Skin]\r\n", {},
            "[Textures]\r\nBox=sub/box.jpg\r\n[Skin]\r\n" },
        { "later definition of a colour", "duplicate-colour",
            "[Colors]\r\nInk=1 2 3\r\nINK=4 5 6\r\nSky=7 8 9\r\n", "[Textures]\r\n",
            "[Colors]\r\nInk=1 2 3\r\nSky=7 8 9\r\n", {} },
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const ThemeChoice real { dir.write("Themes/T.ini", c.theme), dir.file("Skins/T"),
            dir.write("Skins/T/S.ini", c.skin), dir.write("Languages/English.ini", English) };
        // The file on disk has a lower-case name, which is what makes Sub\BOX.JPG in the first
        // case a difference in case and not a missing file.
        dir.write("Skins/T/sub/box.jpg", test::jpegHeader());
        EditorState state;
        test::useGameFolder(state, dir.path());
        ThemeDocument document(state);
        ASSERT_TRUE(document.open(real).ok) << c.name;

        // These paths can be taken only after open. Checks and fixes work on the document's
        // copies, not on the files written above.
        const ThemeChoice copies { state.files.theme(), state.files.skinDirectory(), state.files.skin(),
            state.files.language() };
        CheckFilter only;
        only.only = { c.check };
        const QList<Finding> findings = filtered(checkTheme(dir.path(), copies), only);
        ASSERT_FALSE(findings.isEmpty()) << c.name;
        FixOutcome outcome;
        // All fixes of a case run inside one edit, so a single undo has to take them all back. The
        // callback returns false if any fix failed, and the assertion then stops the test.
        ASSERT_TRUE(document.edit("Fix", {}, [&](ThemeDocument::Recorder& change) {
            outcome = applyFixes(findings, documentFixWriter(document, change));
            return outcome.failed.isEmpty();
        })) << c.name;
        EXPECT_EQ(outcome.fixed.size(), findings.size()) << c.name;
        EXPECT_TRUE(document.isModified()) << c.name;
        // An empty expectation stands for the original bytes, so each case also proves that the
        // file it does not mean to change stays as it was.
        EXPECT_EQ(test::readBytes(copies.themeFile), c.fixedTheme.isEmpty() ? c.theme : c.fixedTheme)
            << c.name;
        EXPECT_EQ(test::readBytes(copies.skinFile), c.fixedSkin.isEmpty() ? c.skin : c.fixedSkin) << c.name;
        // Checking again shows that the fix removes its own finding and brings up no new one of
        // the same kind.
        EXPECT_TRUE(filtered(checkTheme(dir.path(), copies), only).isEmpty()) << c.name;

        ASSERT_TRUE(document.undo()) << c.name;
        EXPECT_EQ(test::readBytes(copies.themeFile), c.theme) << c.name;
        EXPECT_EQ(test::readBytes(copies.skinFile), c.skin) << c.name;
        EXPECT_FALSE(document.isModified()) << c.name;
        document.close();
    }
}

// A fix that would go wrong is not made: a line that changed since the
// check, and skins that want one key spelled in two ways.
TEST(CheckFix, RefusesWhatIsNoLongerSure)
{
    test::TempDir dir;
    const QString theme = dir.write("Themes/T.ini", "[MainStatic1]\r\nX=1\r\nx=2\r\nTex=box\r\n");
    // The text given must match the line as it is now. No line reads x=3, as if the file had been
    // edited after the check, so nothing is removed.
    EXPECT_FALSE(removeProfileLine(theme, 3, "x=3").ok);
    EXPECT_FALSE(removeProfileLine(theme, 9, "x=2").ok);
    EXPECT_EQ(test::readBytes(theme), "[MainStatic1]\r\nX=1\r\nx=2\r\nTex=box\r\n");

    Finding one;
    one.fix
        = { FindingFix::Action::SetValue, theme, "MainStatic1", "Tex", "Box", 0, {}, "Tex names \"Box\"" };
    // Same file, section and key but another spelling, as when two skins share one theme.
    Finding other = one;
    other.fix.value = "BOX";
    QStringList written;
    // This writer records the values and reports success, so a failure below comes from applyFixes
    // itself and not from writing.
    const FixWriter writer { [&](const QString&, const QString&, const QString&, const QString& value) {
                                written << value;
                                return WriteResult {};
                            },
        [&](const QString&, int, const QString&) { return WriteResult {}; } };
    // Box and BOX compete for one key, so neither is written. Three findings go in and two
    // failures come out, as the repeated one counts once.
    const FixOutcome outcome = applyFixes({ one, other, one }, writer);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(outcome.failed.size(), 2);
    EXPECT_TRUE(applyFixes({ one, one }, writer).failed.isEmpty());
    EXPECT_EQ(written, QStringList { "Box" }); // the same fix of two skins once
}
