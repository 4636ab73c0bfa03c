// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows make of the document: the caption, a second editor on the
// same files, a working copy left by a crash, changes from outside at Save.
#include "EndToEndSupport.h"
#include "core/IniFile.h"
#include "core/ThemeCatalog.h"
#include "ui/NumbersPanel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

namespace mte::test {
namespace {

using DocumentWindowsTest = EditorFixture;

const QString Theme = QStringLiteral("Themes/Aurora.ini");

// Makes an edit the way a user does. The order matters: the screen gives the tags, the tag gives
// the keys, and the number field applies to the key chosen last.
void editX(EditorFixture& f, const QString& value)
{
    f.chooseScreen(QStringLiteral("Loading Screen"));
    f.clickTag(QStringLiteral("LoadingStaticSpinner"));
    f.clickKey(QStringLiteral("X"));
    f.tool().numbersPanel()->integerField()->setText(value);
    f.clickUpdate();
}

TEST_F(DocumentWindowsTest, TheCaptionNamesTheOpenThemeAndMarksUnsavedEdits)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Melodrex Theme Edit v.0.3a"));
    openDemo();
    // Qt puts the mark for unsaved edits where "[*]" stands, but windowTitle() returns the
    // placeholder as it is. The mark is therefore tested through isWindowModified().
    EXPECT_EQ(
        form->windowTitle(), QStringLiteral("Melodrex Theme Edit v.0.3a - Aurora (Daylight, English)[*]"));
    EXPECT_FALSE(form->isWindowModified());
    editX(*this, QStringLiteral("300"));
    EXPECT_TRUE(form->isWindowModified());
    form->save();
    EXPECT_FALSE(form->isWindowModified());
    clickButton(ToolButton::Close);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Melodrex Theme Edit v.0.3a"));
}

TEST_F(DocumentWindowsTest, EnterInANumberFieldAppliesAsUpdateDoes)
{
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QStringLiteral("LoadingStaticSpinner"));
    clickKey(QStringLiteral("X"));
    QLineEdit* field = tool().numbersPanel()->integerField();
    field->setText(QStringLiteral("301"));
    // Return alone has to apply the value; Update is not clicked in this test.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(readBytes(state.files.theme()).contains("X=301\r\n"));
    EXPECT_EQ(document.history().undoText(), QStringLiteral("X of LoadingStaticSpinner"));
}

TEST_F(DocumentWindowsTest, ASecondEditorIsRefusedWithTheFileAndItsHolderAndChangesNothing)
{
    openDemo();
    editX(*this, QStringLiteral("300"));
    const QByteArray edited = readBytes(state.files.theme());

    // Another editor, here in another process, on the same game folder.
    QDir().mkpath(dir.file(QStringLiteral("program2")));
    // The second editor runs from a folder of its own, and its data home lies in the temporary
    // folder of the test, away from the real one of the user.
    QFile::copy(QStringLiteral(MTE_BINARY), dir.file(QStringLiteral("program2/melodrex-theme-edit")));
    const ProgramRun second
        = runProgram({ QStringLiteral("--game"), game, QStringLiteral("--open"), QStringLiteral("Aurora"),
                         QStringLiteral("--skin"), QStringLiteral("Daylight"), QStringLiteral("--screenshot"),
                         dir.file(QStringLiteral("shot.png")) },
            { .program = dir.file(QStringLiteral("program2/melodrex-theme-edit")),
                .environment = { { QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data")) } } });
    EXPECT_EQ(second.exitCode, 1) << second.errors().toStdString(); // a failure, not a bad argument
    EXPECT_TRUE(second.errors().contains(QDir::toNativeSeparators(game + Theme)))
        << second.errors().toStdString();
    // The editor of the fixture runs inside the test program, so the holder to be named is this
    // very process.
    EXPECT_TRUE(
        second.errors().contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())))
        << second.errors().toStdString();
    EXPECT_EQ(readBytes(state.files.theme()), edited) << "the second editor touched the first one's copy";
    EXPECT_TRUE(document.isModified());
}

// Another editor, in a child process, opens Aurora, sets X of
// LoadingStaticSpinner and is killed before it closes the theme.
void leaveACrashedEdit(const QString& game, const QByteArray& x)
{
    // The edit has to come from a process that is gone by the time the test opens the theme, which
    // an editor within the test itself could not be.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Neither object is deleted, and _exit() runs no destructors, so nothing gets the chance
        // to close the theme and clear away its working copy.
        auto* state = new EditorState;
        state->game.setDirectory(game);
        auto* document = new ThemeDocument(*state); // never closed
        const std::optional<ThemeChoice> choice = findChoice(
            game, QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"), nullptr);
        // The caller runs this several times, and a cancelled round leaves its working copy in
        // place. Discarding it lets each crash start from the real file.
        ThemeDocument::OpenQuestions discard; // what an earlier crash left
        discard.recover
            = [](const ThemeDocument::RecoveryQuestion&) { return ThemeDocument::Recovery::Discard; };
        // The steps run in order and stop at the first that fails. The result goes out as the exit
        // code, since a failed expectation in the child would not reach the test in the parent.
        const bool done = choice && document->open(*choice, discard).ok
            && document->edit(QStringLiteral("X"), {}, [&](ThemeDocument::Recorder& change) {
                   return change
                       .set(ThemeDocument::Part::Theme, QStringLiteral("LoadingStaticSpinner"),
                           QStringLiteral("X"), QString::fromLatin1(x))
                       .ok;
               });
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    // Waits until the child has ended, so that its working copy is complete and its process gone
    // before the caller goes on.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DocumentWindowsTest, EditsLeftByACrashAreOfferedForRecoveryAndEscapeOpensNothing)
{
    const QString copy = game + Theme + QStringLiteral(".tmp");
    const QByteArray real = readBytes(game + Theme);
    struct Case {
        QString answer; // the button pressed; none closes the box, as Escape does
        bool opens;
        bool modified;
    };
    for (const Case& c : { Case { QString(), false, false }, Case { QStringLiteral("Cancel"), false, false },
             Case { QStringLiteral("Recover"), true, true },
             Case { QStringLiteral("Discard"), true, false } }) {
        SCOPED_TRACE(c.answer.toStdString());
        leaveACrashedEdit(game, "111");
        const QByteArray left = readBytes(copy);
        ASSERT_TRUE(left.contains("X=111\r\n"));
        dialogs.asked.clear();
        dialogs.chosen = { c.answer };
        form->useGameDirectory(game);
        // Starts with a text so that an empty result shows that openTheme() cleared it, not that
        // it was left alone.
        QString why = QStringLiteral("unset");
        EXPECT_EQ(form->openTheme(
                      QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"), &why),
            c.opens);
        if (!c.opens)
            EXPECT_EQ(why, QString()) << "a cancel is no failure: --open goes on without a theme";
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].kind, QStringLiteral("Choose"));
        EXPECT_TRUE(dialogs.asked[0].text.contains(QDir::toNativeSeparators(copy)));
        EXPECT_EQ(dialogs.asked[0].choices, (QStringList { "Recover", "Discard", "Cancel" }));
        EXPECT_EQ(dialogs.asked[0].defaultChoice, 0) << "Enter recovers";
        // Only Discard brings the copy back to the bytes of the real file. Recover keeps the X=111
        // left by the crash, and the two cancelled rounds must not lose it either.
        EXPECT_EQ(readBytes(copy), c.answer == QStringLiteral("Discard") ? real : left);
        // A recovered copy differs from the real file, so the theme opens with unsaved edits and
        // Save is on.
        EXPECT_EQ(document.isModified(), c.modified);
        EXPECT_EQ(buttonEnabled(ToolButton::Save), c.modified) << "Save";
        EXPECT_EQ(readBytes(game + Theme), real);
        if (c.opens) {
            dialogs.chosen = { QStringLiteral("Discard") }; // close without saving
            clickButton(ToolButton::Close);
        }
    }
}

TEST_F(DocumentWindowsTest, SaveAsksBeforeOverwritingAChangeFromOutside)
{
    openDemo();
    editX(*this, QStringLiteral("300"));
    // The real file gets a new section while the working copy holds X=300, so each side has a
    // change that the other lacks.
    const QByteArray outside = readBytes(game + Theme) + "[Extra]\r\nK=1\r\n";
    writeBytes(game + Theme, outside);

    dialogs.chosen = { QStringLiteral("Cancel") };
    form->save();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].kind, QStringLiteral("Choose"));
    EXPECT_TRUE(dialogs.asked[0].text.contains(QDir::toNativeSeparators(game + Theme)));
    EXPECT_EQ(dialogs.asked[0].choices, (QStringList { "Overwrite", "Cancel" }));
    // Cancel keeps the change from outside on disk, and the edits stay unsaved in the working
    // copy, which is why Save remains on.
    EXPECT_EQ(readBytes(game + Theme), outside);
    EXPECT_TRUE(buttonEnabled(ToolButton::Save));

    dialogs.chosen = { QStringLiteral("Overwrite") };
    form->save();
    // Overwrite does not merge: the file becomes the working copy byte for byte, and the section
    // added from outside is gone.
    EXPECT_EQ(readBytes(game + Theme), readBytes(state.files.theme()));
    EXPECT_FALSE(buttonEnabled(ToolButton::Save));
}

} // namespace
} // namespace mte::test
