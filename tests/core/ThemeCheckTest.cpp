// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeCheck.h"

#include "core/CheckSnapshot.h"
#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeSession.h"
#include "support/CheckFixtures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Defining no texture names keeps the skin free of findings of its own, so tests of the theme file
// can expect an exact list.
const QByteArray NoTextures = "[Skin]\nName=S\n[Textures]\n";
// MENU_SOLO is the one text key the fixtures know. Any other text written like a key, such as
// MENU_NOPE, counts as missing.
const QByteArray English = "[Text]\nMENU_SOLO=Sing\n";

// A game folder with the theme T, its skin S and the language English.
struct Game {
    test::TempDir dir;
    ThemeChoice choice;

    // The skin files are named relative to Skins/T, so "../Other/box.png" lands in Skins/Other.
    // Each gets a JPEG header whatever its suffix, because a file with other content would add a
    // texture-format finding to the one under test.
    Game(const QByteArray& theme, const QByteArray& skin = NoTextures, const QStringList& skinFiles = {})
    {
        choice.themeFile = dir.write("Themes/T.ini", theme);
        choice.skinDirectory = dir.file("Skins/T");
        choice.skinFile = dir.write("Skins/T/S.ini", skin);
        choice.languageFile = dir.write("Languages/English.ini", English);
        for (const QString& file : skinFiles)
            dir.write("Skins/T/" + file, test::jpegHeader());
    }
    QList<Finding> check() const { return checkTheme(dir.path(), choice); }
};

// "file:line: check" of each finding, for comparing and for the failure text.
QStringList places(const QList<Finding>& findings)
{
    // Severity and message are left out, so rewording a message does not break the tests that
    // compare places.
    QStringList lines;
    for (const Finding& f : findings)
        lines << QStringLiteral("%1:%2: %3").arg(f.file).arg(f.line).arg(f.check);
    return lines;
}

// Adds severity and message to the place, for the output of a failed expectation; no test compares
// this text.
std::string described(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& f : findings)
        lines << QStringLiteral("%1:%2: %3: %4 [%5]")
                     .arg(f.file)
                     .arg(f.line)
                     .arg(severityName(f.severity), f.message, f.check);
    return lines.join('\n').toStdString();
}

} // namespace

// Each fixture holds one fault; the check finds that one at its line and
// nothing else.
TEST(ThemeCheck, EachCheckFindsItsFaultAtItsLine)
{
    const test::TempDir elsewhere;
    // The absolute path names an existing file, so the row that uses it fails for lying outside
    // the game folder and not for being missing.
    const QByteArray farFile = elsewhere.write("far.png", "image").toUtf8();
    const struct {
        const char* name;
        QByteArray theme;
        QByteArray skin;
        QStringList skinFiles;
        // Lines count from 1, and the place is where the fault would be mended. A texture name the
        // skin lacks is reported at Tex in the theme, a missing picture at its line in the skin.
        // When a key is absent altogether, as with a text without Size, the section's heading is
        // named.
        const char* expected; // "file:line: check"
        // The place alone cannot tell apart faults that share a check, such as a missing file and
        // one outside the game folder, so a part of the message is compared too. For the mirrored
        // static, X=-10 and W=-5 have to be told as x -15 to -10.
        const char* inMessage;
    } cases[] = {
        { "texture not in the skin", "[MainStatic1]\nX=1\nTex=Nowhere\nType=Plain\n", NoTextures, {},
            "Themes/T.ini:3: missing-texture", "\"Nowhere\"" },
        { "texture file missing", "[MainStatic1]\nTex=Box\nType=Plain\n", "[Textures]\nBox=box.png\n", {},
            "Skins/T/S.ini:2: missing-texture", "box.png" },
        { "texture without a file name", "[MainBackground]\nTex=Box\n", "[Textures]\nBox=\n", {},
            "Skins/T/S.ini:2: missing-texture", "no file" },
        { "texture of another key kind", "[SongMenuSelect]\nTexSBG=Box\n", "[Textures]\nBox=box.png\n", {},
            "Skins/T/S.ini:2: missing-texture", "[SongMenuSelect]" },
        { "texture file in another case", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=[X]Box.PNG\n", { "[x]box.png" }, "Skins/T/S.ini:2: texture-case",
            "\"[x]box.png\"" },
        { "texture folder in another case", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=Sub\\box.png\n", { "sub/box.png" }, "Skins/T/S.ini:2: texture-case",
            "\"sub/box.png\"" },
        { "file of a neighbouring skin folder in another case", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=..\\Other\\BOX.png\n", { "../Other/box.png" }, "Skins/T/S.ini:2: texture-case",
            "\"Skins/Other/box.png\"" },
        { "texture file that is a folder", "[MainStatic1]\nTex=Box\nType=Plain\n", "[Textures]\nBox=box\n",
            { "box/x.png" }, "Skins/T/S.ini:2: missing-texture", "no regular file" },
        { "texture file outside the game folder", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=" + farFile + "\n", {}, "Skins/T/S.ini:2: missing-texture",
            "outside the game folder" },
        { "file of a neighbouring skin folder missing", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=..\\Other\\box.png\n", { "box.png" }, "Skins/T/S.ini:2: missing-texture",
            "no such file" },
        { "colour name in another case", "[Colors]\nInk=1 2 3\n[MainStatic1]\nColor=ink\n", NoTextures, {},
            "Themes/T.ini:4: colour-name-case", "\"Ink\"" },
        { "colour value for a name", "[MainButtonSolo]\nDColor=1 2 3\n", NoTextures, {},
            "Themes/T.ini:2: unknown-colour", "not a value" },
        { "built-in colour in lower case", "[MainStatic1]\nTColor=p1dark\n", NoTextures, {},
            "Themes/T.ini:2: colour-name-case", "\"P1Dark\"" },
        { "skin shade in another case", "[MainButtonSolo]\nDColor=colordark\n", NoTextures, {},
            "Themes/T.ini:2: colour-name-case", "\"ColorDark\"" },
        { "team colour off the team statics", "[PartyWinStaticCrown]\nColor=TeamColor\n", NoTextures, {},
            "Themes/T.ini:2: unknown-colour", "party win" },
        { "team colour in another case", "[PartyWinStaticTeam2]\nColor=teamcolor\n", NoTextures, {},
            "Themes/T.ini:2: colour-name-case", "\"TeamColor\"" },
        { "texture name in another case", "[MainStatic1]\nTex=box\nType=Plain\n", "[Textures]\nBox=box.jpg\n",
            { "box.jpg" }, "Themes/T.ini:2: texture-name-case", "\"Box\"" },
        { "unknown texture type near a known one", "[MainStatic1]\nTex=Box\nType=FontBlack\n",
            "[Textures]\nBox=box.jpg\n", { "box.jpg" }, "Themes/T.ini:3: texture-type", "\"Font Black\"" },
        { "unknown texture type", "[MainStatic1]\nTex=Box\nType=Colorized\n", "[Textures]\nBox=box.jpg\n",
            { "box.jpg" }, "Themes/T.ini:3: texture-type", "\"Colorized\"" },
        { "textured button without a type", "[MainButtonSolo]\nTex=Box\n", "[Textures]\nBox=box.jpg\n",
            { "box.jpg" }, "Themes/T.ini:1: texture-type", "without a Type" },
        { "visible neither 0 nor 1", "[MainButtonSolo]\nVisible=2\n", NoTextures, {},
            "Themes/T.ini:2: visible-value", "\"2\"" },
        { "visible as a word", "[MainButtonSolo]\nVisible=yes\n", NoTextures, {},
            "Themes/T.ini:2: visible-value", "\"yes\"" },
        { "text without a size", "[MainText1]\nText=Hi\n", NoTextures, {}, "Themes/T.ini:1: text-size",
            "no Size" },
        { "button text of size 0", "[MainButtonSoloText1]\nText=Hi\nSize=0.0\n", NoTextures, {},
            "Themes/T.ini:3: text-size", "0.0" },
        { "key no element reads", "[SongMenuSelect]\nSBGTex=Box\n", NoTextures, {},
            "Themes/T.ini:2: unread-key", "SBGTex" },
        { "static colour parts", "[MainStatic1]\nX=1\nColR=0.5\n", NoTextures, {},
            "Themes/T.ini:3: unread-key", "ColR" },
        { "select type", "[OptionsGameSelectPlayers]\nType=Plain\n", NoTextures, {},
            "Themes/T.ini:2: unread-key", "Type" },
        { "static after a missing number", "[MainStatic1]\nX=1\n[MainStatic3]\nX=2\n", NoTextures, {},
            "Themes/T.ini:3: numbering-gap", "[MainStatic2]" },
        { "text without the first number", "[SongText2]\nSize=10\n", NoTextures, {},
            "Themes/T.ini:1: numbering-gap", "[SongText1]" },
        { "rank variant", "[PartyWinStaticTeam1Rank]\nColor=TeamColor\nX=abc\n", NoTextures, {},
            "Themes/T.ini:1: unread-section", "never read" },
        { "colour out of range", "[Colors]\nInk=1 2 256\n", NoTextures, {}, "Themes/T.ini:2: bad-colour",
            "\"1 2 256\"" },
        { "number with a unit", "[MainStatic1]\nX=12px\n", NoTextures, {}, "Themes/T.ini:2: bad-number",
            "\"12px\"" },
        { "choice as a word", "[MainText1]\nAlign=center\nSize=10\n", NoTextures, {},
            "Themes/T.ini:2: bad-number", "Align" },
        { "static right of the screen", "[MainStatic1]\nX=800\nY=10\nW=10\nH=10\n", NoTextures, {},
            "Themes/T.ini:2: off-screen", "x 800 to 810" },
        { "button above the screen", "[MainButtonSolo]\nX=10\nY=-50\nW=10\nH=50\n", NoTextures, {},
            "Themes/T.ini:3: off-screen", "[MainButtonSolo]" },
        { "mirrored static left of the screen", "[MainStatic1]\nX=-10\nY=0\nW=-5\nH=10\n", NoTextures, {},
            "Themes/T.ini:2: off-screen", "x -15 to -10" },
        { "image at its own size below the screen", "[SongVideoIcon]\nX=10\nY=600\nW=-1\nH=-1\n", NoTextures,
            {}, "Themes/T.ini:3: off-screen", "own size" },
        { "element far beyond any integer", "[MainButtonSolo]\nX=9e30\nY=0\nW=9e30\nH=10\n", NoTextures, {},
            "Themes/T.ini:2: off-screen", "[MainButtonSolo]" },
        { "section twice", "[MainStatic1]\nX=1\n\n[ mainstatic1 ]\nX=abc\n", NoTextures, {},
            "Themes/T.ini:4: duplicate-section", "line 1" },
        { "section twice in another case beyond ASCII", "[\xc3\x84rger]\nX=1\n[\xc3\xa4rger]\nX=abc\n",
            NoTextures, {}, "Themes/T.ini:3: duplicate-section", "line 1" },
        // k7e827 and ka4bb0 share the hash the outline files names under.
        { "sections and keys whose names share a hash",
            "[k7e827]\nX=1\n[ka4bb0]\nk7e827=1\nka4bb0=2\nX=abc\n", NoTextures, {},
            "Themes/T.ini:6: bad-number", "\"abc\"" },
        { "key twice", "[MainStatic1]\nX=1\n x = 2\n", NoTextures, {}, "Themes/T.ini:3: duplicate-key",
            "line 2" },
        { "texture key twice in the skin", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=box.png\nBOX=other.png\n", { "box.png" }, "Skins/T/S.ini:3: duplicate-key",
            "[Textures]" },
        { "colour twice", "[Colors]\nLightOrange=255 200 0\nlightorange=255 180 0\n", NoTextures, {},
            "Themes/T.ini:3: duplicate-colour", "line 2" },
        { "colour named like a built-in one", "[Colors]\nP1Dark=1 2 3\n", NoTextures, {},
            "Themes/T.ini:2: duplicate-colour", "71 175 247" },
        { "colour named like a skin shade", "[Colors]\ncolorlight=1 2 3\n", NoTextures, {},
            "Themes/T.ini:2: duplicate-colour", "skin shade" },
        { "text key the language lacks", "[MainText1]\nX=1\nText=MENU_NOPE\nSize=10\n", NoTextures, {},
            "Themes/T.ini:3: missing-text", "\"MENU_NOPE\"" },
        { "texture nobody uses", "[MainStatic1]\nTex=Box\nType=Plain\n",
            "[Textures]\nBox=box.png\nSpare=spare.png\n", { "box.png", "spare.png" },
            "Skins/T/S.ini:3: unused-texture", "\"Spare\"" },
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps pictures of an earlier row from satisfying a later one.
        const Game game(c.theme, c.skin, c.skinFiles);
        const QList<Finding> findings = game.check();
        // Comparing the full list, not searching in it, is what makes a second, unexpected finding
        // fail the row.
        EXPECT_EQ(places(findings), QStringList { c.expected }) << c.name << ":\n" << described(findings);
        // The expectation above does not stop the test, so the size is checked again before the
        // first finding is read.
        if (findings.size() == 1) {
            EXPECT_TRUE(findings.first().message.contains(c.inMessage))
                << c.name << ": " << described(findings);
        }
    }
}

// Values that hold what their key wants give nothing; each bad one gives one
// finding.
TEST(ThemeCheck, ColourValuesAndNumbers)
{
    // A colour is exactly three whole numbers with single spaces between them. Leading zeros are
    // accepted, while signs, fractions, commas and trailing letters are not. The upper limit of
    // 255 is tested from both sides: 255 here, 256 among the single faults above.
    const struct {
        const char* value;
        bool isColor;
    } colors[] = {
        { "0 0 0", true },
        { "255 255 255", true },
        { "007 8 9", true },
        { "", false },
        { "1 2", false },
        { "1 2 3 4", false },
        { "1  2 3", false },
        { "1,2,3", false },
        { "-1 2 3", false },
        { "1.5 2 3", false },
        { "1 2 3x", false },
    };
    for (const auto& c : colors) {
        // The explicit QByteArray is needed because two plain C strings cannot be joined with a
        // plus.
        const Game game(QByteArray("[Colors]\nInk=") + c.value + "\n");
        EXPECT_EQ(
            places(game.check()), c.isColor ? QStringList() : QStringList { "Themes/T.ini:2: bad-colour" })
            << '"' << c.value << '"';
    }

    // Accepted are an optional sign, digits with a point at either end or between them, and an
    // exponent that has digits. A value has to be a number as a whole, so "10 ; left" fails
    // although it starts with one. "1e999" is well formed but too large for a double.
    const struct {
        const char* value;
        bool isNumber;
    } numbers[] = {
        { "-1", true },
        { "+3", true },
        { "0.5", true },
        { ".5", true },
        { "5.", true },
        { "1e3", true },
        { "-.5e-3", true },
        { "", true }, // the default, as written
        { "1,5", false },
        { "abc", false },
        { "0x10", false },
        { "1 0", false },
        { "1e999", false },
        { "10 ; left", false },
        { ".", false },
        { "-", false },
        { "1e", false },
        { "1e+", false },
        { "\xd9\xa1", false },
    };
    for (const auto& c : numbers) {
        // X stands alone in its section, so no other check has anything to say: "1e3" is 1000,
        // right of the screen, yet without a width and height it gives no off-screen finding.
        const Game game(QByteArray("[MainStatic1]\nX=") + c.value + "\n");
        EXPECT_EQ(
            places(game.check()), c.isNumber ? QStringList() : QStringList { "Themes/T.ini:2: bad-number" })
            << '"' << c.value << '"';
    }
}

// A theme without the faults: every kind of key used rightly, elements at
// the edges of the screen, shadows of what the checks look for.
TEST(ThemeCheck, FindsNothingOnASoundTheme)
{
    // Many sections come close to a fault. MainStatic1 spans x 790 to 810 and y -40 to 1, so a
    // corner is still visible. The theme's p1dark differs in case from the built-in P1Dark, so
    // both can be used, each by its own spelling. The hidden button lies off the screen and has a
    // texture without a Type, which is accepted with Visible=0. ColR is accepted on a text, though
    // a static does not read it. In MainText2 the lines starting with a semicolon or hash, and the
    // one without an equals sign, are no keys.
    const Game game("[Theme]\r\nName=T\r\n\r\n[Colors]\r\nInk=10 20 30\r\np1dark=1 2 3\r\n\r\n"
                    "[Main]\r\n;Main Screen\r\n\r\n[MainBackground]\r\nTex=back\r\n\r\n"
                    "[MainStatic1]\r\nTex=Box\r\nX=790\r\nY=-40\r\nW=20\r\nH=41\r\nColor=Ink\r\n"
                    "Type=Plain\r\nZ=0.5\r\n\r\n"
                    "[MainStatic2]\r\nTex=Box\r\nType=Transparent\r\nX=-1\r\nY=900\r\nW=10\r\nH=10\r\nColor="
                    "p1dark\r\n\r\n"
                    "[MainStatic3]\r\nTex=Box\r\nType=Font Black\r\nX=10\r\nY=20\r\nW=-1\r\nH=-1\r\n\r\n"
                    "[MainStatic4]\r\nTex=Box\r\nType=Plain\r\nX=10\r\nY=10\r\nW=0\r\nH=0\r\n\r\n"
                    "[MainButtonSolo]\r\nTex=Box\r\nType=Transparent\r\nX=300\r\nY=130\r\nW=200\r\nH="
                    "40\r\nColor=ColorDark\r\n"
                    "DColor=P1Dark\r\nINT=1\r\nDINT=0.5\r\nTexts=1\r\nTex2=Gone\r\n\r\n"
                    "[MainButtonSoloText1]\r\nX=100\r\nY=8\r\nText=menu_solo\r\nFont=0\r\nSize=9\r\n"
                    "Align=1\r\nColor=\r\n\r\n"
                    "[MainButtonHidden]\r\nVisible=0\r\nTex=Box\r\nX=900\r\nY=0\r\nW=10\r\nH=10\r\n\r\n"
                    "[MainText1]\r\nX=900\r\nSize=10\r\nText=Sing along\r\nColR=0.5\r\n\r\n"
                    "[MainText2]\r\nText=OK\r\nSize=12\r\n;X=abc\r\n#Tex=Gone\r\nX abc\r\n\r\n"
                    "[PartyWinStaticTeam1]\r\nTex=Box\r\nType=Plain\r\nColor=TeamColor\r\n\r\n"
                    "[PartyWinStaticTeam3BG]\r\nColor=TeamColor\r\n\r\n"
                    "[OptionsGameSelectPlayers]\r\nTex=Box\r\nTexSBG=Box\r\nX=10\r\nY=10\r\nW=100\r\n"
                    "H=20\r\nVisible=1\r\n",
        "[Skin]\r\nName=S\r\n\r\n[Textures]\r\nback=..\\Shared\\[bg]main.jpg\r\nBox=sub\\box.png\r\n",
        { "../Shared/[bg]main.jpg", "sub/box.png" });
    const QList<Finding> findings = game.check();
    EXPECT_TRUE(findings.isEmpty()) << described(findings);
}

// The game decodes every texture as JPEG and refuses one over 1024 pixels;
// the check reads a file's header for that.
TEST(ThemeCheck, TexturesTheGameCannotLoad)
{
    // Theme and skin stay the same for all rows, so a difference in the findings can come from the
    // picture's bytes alone.
    const QByteArray theme = "[MainStatic1]\nTex=Box\nType=Plain\n";
    const QByteArray skin = "[Textures]\nBox=box.jpg\n";
    QByteArray padded = test::jpegHeader(2000, 10);
    // Puts a segment right behind the two-byte start marker. Its length of 4 counts the two length
    // bytes and two bytes of content; the single ff after it is a fill byte before the next
    // marker. A reader that expects the frame at a fixed place, or takes the fill byte for a
    // marker, misses the width of 2000.
    padded.insert(2, QByteArray::fromHex("ffe1000400") + QByteArray(1, '\0') + QByteArray::fromHex("ff"));
    // The limit itself is allowed: 1024 passes and 1025 does not, and width and height are tested
    // separately. A file that starts as a JPEG but ends before its frame tells no size and gives
    // no finding, whereas an empty file is reported as no picture.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* check; // nullptr: no finding
        const char* inMessage;
    } cases[] = {
        { "JPEG within the limit", test::jpegHeader(1024, 768), nullptr, "" },
        { "JPEG too wide", test::jpegHeader(1025, 10), "texture-size", "1025 x 10" },
        { "JPEG too high", test::jpegHeader(10, 4096), "texture-size", "10 x 4096" },
        { "frame after another segment and a fill byte", padded, "texture-size", "2000 x 10" },
        { "PNG named .jpg", QByteArray::fromHex("89504e470d0a1a0a0000"), "texture-format", "PNG" },
        { "GIF", "GIF89a....", "texture-format", "GIF" },
        { "text", "image", "texture-format", "no JPEG picture" },
        { "empty file", "", "texture-format", "no JPEG picture" },
        { "JPEG cut before its frame", QByteArray::fromHex("ffd8ffe00010"), nullptr, "" },
    };
    for (const auto& c : cases) {
        const Game game(theme, skin);
        // The picture is written here and not passed to the constructor, which would give it the
        // standard JPEG header.
        game.dir.write("Skins/T/box.jpg", c.bytes);
        const QList<Finding> findings = game.check();
        // The place is the skin's line that names the picture, as the picture file has no lines of
        // its own. A null check has to become an empty list, not a text.
        const QStringList expected
            = c.check ? QStringList { QStringLiteral("Skins/T/S.ini:2: %1").arg(c.check) } : QStringList();
        EXPECT_EQ(places(findings), expected) << c.name << ":\n" << described(findings);
        if (c.check && findings.size() == 1)
            EXPECT_TRUE(findings.first().message.contains(c.inMessage))
                << c.name << ": " << described(findings);
    }
}

// The first copy of a section or key is the one read, so only it is checked.
TEST(ThemeCheck, ChecksOnlyTheCopiesThatAreRead)
{
    const Game game("[Colors]\nInk=1 2 3\nInk=bad\n[MainStatic1]\nX=1\nX=abc\nColor=Ink\n"
                    "[MainStatic1]\nTex=Gone\nColor=Nope\n");
    EXPECT_EQ(places(game.check()),
        (QStringList { "Themes/T.ini:3: duplicate-colour", "Themes/T.ini:6: duplicate-key",
            "Themes/T.ini:8: duplicate-section" }))
        << described(game.check());
}

// Of each check in a file the first MaxFindingsPerCheck by line are kept,
// then one finding counts the rest; other checks keep their places.
TEST(ThemeCheck, KeepsTheFirstFindingsOfEachCheckAndCountsTheRest)
{
    // The kept lines and counts below are worked out for a limit of 100. If the limit changes,
    // this stops the test before a long and confusing list of differences.
    ASSERT_EQ(MaxFindingsPerCheck, 100);
    QByteArray repeated = "[MainStatic1]\nX=abc\n";
    for (int i = 0; i < 300; ++i)
        repeated += "[MainStatic1]\nX=1\n"; // lines 3, 5, ... 601
    repeated += "[MainStatic2]\nY=abc\n";

    // Built-in names (lines 2 to 22) are told of after the copies of Ink
    // (lines 24 to 172), yet come first.
    QByteArray colours = "[Colors]\n";
    for (const char* player : { "1", "2", "3", "4", "5", "6" }) {
        for (const char* shade : { "Dark", "Light", "Lightest" })
            colours += QByteArray("P") + player + shade + "=1 2 3\n";
    }
    colours += "ColorDark=1 2 3\nColorLight=1 2 3\nColorLightest=1 2 3\n";
    for (int i = 0; i < 150; ++i)
        colours += "Ink=1 2 3\n";

    const struct {
        const char* name;
        QByteArray theme;
        const char* check;
        // Choosing the first 100 must go by line and not by the order in which findings arise. In
        // the colour case the 21 built-in names are kept and leave room for 79 copies of Ink.
        QList<int> keptLines;
        qsizetype leftOut;
        QStringList before, after; // the other findings
    } cases[] = {
        { "repeated sections", repeated, "duplicate-section",
            [] {
                QList<int> lines;
                // Every second line from 3 to 201 makes exactly 100 lines, the full limit; 200 of
                // the 300 copies remain to be counted.
                for (int line = 3; line <= 201; line += 2)
                    lines << line;
                return lines;
            }(),
            200, { "Themes/T.ini:2: bad-number" }, { "Themes/T.ini:604: bad-number" } },
        { "colours told of in two passes", colours, "duplicate-colour",
            [] {
                QList<int> lines;
                for (int line = 2; line <= 22; ++line)
                    lines << line;
                for (int line = 24; line <= 102; ++line)
                    lines << line;
                return lines;
            }(),
            70, {}, {} },
    };
    for (const auto& c : cases) {
        const Game game(c.theme);
        const QList<Finding> findings = game.check();
        QStringList expected = c.before;
        for (const int line : c.keptLines)
            expected << QStringLiteral("Themes/T.ini:%1: %2").arg(line).arg(c.check);
        expected << QStringLiteral("Themes/T.ini:0: %1").arg(c.check);
        expected += c.after;
        EXPECT_EQ(places(findings), expected) << c.name;

        // The index of the counting finding: behind the findings before it and the kept ones, so 1
        // + 100 = 101 for the sections and 0 + 100 = 100 for the colours.
        const qsizetype at = c.before.size() + c.keptLines.size();
        // The place lists were only expected to match, so a shorter list can reach this line and
        // must not be indexed.
        ASSERT_LT(at, findings.size()) << c.name;
        const Finding& rest = findings.at(at);
        EXPECT_EQ(rest.leftOut, c.leftOut) << c.name;
        EXPECT_EQ(rest.message, QStringLiteral("%1 more").arg(c.leftOut)) << c.name;
        EXPECT_EQ(rest.severity, Severity::Warning) << c.name;
        // The count stands for many elements, so it may not point to a screen, section or key.
        EXPECT_TRUE(rest.screen.isEmpty() && rest.tag.isEmpty() && rest.key.isEmpty()) << c.name;
        // A finding other than the count must have leftOut at 0, since that number is how a caller
        // tells the two kinds apart.
        for (qsizetype i = 0; i < findings.size(); ++i)
            EXPECT_EQ(findings[i].leftOut > 0, i == at) << c.name << ' ' << i;
    }
}

// The theme file's findings are told once for all skins, and a texture that
// skins of one name lack once for them: the count of the rest is exact.
TEST(ThemeCheck, CountsEachFindingOnceOverSkins)
{
    test::TempDir dir;
    QByteArray theme;
    for (int n = 1; n <= 150; ++n)
        theme
            += "[MainStatic" + QByteArray::number(n) + "]\nTex=Gone\nType=Plain\n"; // Tex at lines 2, 5, ...
    const QString themeFile = dir.write("Themes/T.ini", theme);
    const QString language = dir.write("Languages/English.ini", English);
    QList<ThemeChoice> choices;
    // Two skins are called S and lie in different folders; the third shares a folder with one of
    // them. All three files say Name=S, so the "R" expected in the messages has to come from the
    // file name.
    for (const char* skin : { "A/S.ini", "B/S.ini", "A/R.ini" }) {
        const QString file = dir.write(QStringLiteral("Skins/") + skin, NoTextures);
        choices.append({ themeFile, QFileInfo(file).path(), file, language });
    }
    const QList<Finding> findings = checkTheme(dir.path(), choices);
    // 150 lines with one message for S and one for R make 300 findings, of which 100 are kept and
    // one more counts the rest. Counting skin B/S separately would give 450.
    ASSERT_EQ(findings.size(), 101) << described(findings);
    // On each line the message of skin S, then of skin R; 50 lines of them.
    for (qsizetype i = 0; i < 100; ++i) {
        EXPECT_EQ(findings[i].line, 2 + 3 * (i / 2)) << i;
        EXPECT_TRUE(findings[i].message.endsWith(i % 2 ? "skin \"R\"" : "skin \"S\"")) << i;
    }
    // 300 distinct findings less the 100 kept. Merging equal findings has to come before the cut,
    // or the second skin S would be counted among the rest.
    EXPECT_EQ(findings.last().leftOut, 200) << described({ findings.last() });
    EXPECT_EQ(findings.last().check, "missing-texture");
}

TEST(ThemeCheck, FindingsNameTheirScreenTagAndKey)
{
    // Each section holds one bad value, and the skin one texture that is not used. The headings
    // [Main], [Song] and [SongMenu] are there to define the screens the other sections can belong
    // to.
    const Game game("[Main]\n[MainStatic1]\nX=a\n[Song]\n[SongMenu]\n[SongMenuStatic]\nY=b\n"
                    "[Stray]\nW=c\n[Colors]\nInk=1\n",
        "[Textures]\nBox=box.png\n", { "box.png" });
    const QList<Finding> findings = game.check();
    ASSERT_EQ(findings.size(), 5) << described(findings);
    // In the order of the result: the skin's file sorts before the theme's, and within the theme
    // the line decides. The rows also fix the severities, from a note for an unused texture to an
    // error for a colour that cannot be read.
    const struct {
        const char* screen;
        const char* tag;
        const char* key;
        Severity severity;
    } expected[] = {
        { "", "Textures", "Box", Severity::Note },
        { "Main Screen", "MainStatic1", "X", Severity::Warning },
        { "Song Menu", "SongMenuStatic", "Y", Severity::Warning }, // not the song screen's
        { "", "Stray", "W", Severity::Warning }, // listed on no screen
        { "", "Colors", "Ink", Severity::Error },
    };
    for (qsizetype i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].screen, expected[i].screen) << i;
        EXPECT_EQ(findings[i].tag, expected[i].tag) << i;
        EXPECT_EQ(findings[i].key, expected[i].key) << i;
        EXPECT_EQ(findings[i].severity, expected[i].severity) << i;
    }
}

// A file that cannot be read is an error, never an empty, clean result.
TEST(ThemeCheck, AnUnreadableFileIsAnError)
{
    // The game is not const here because files and paths are changed after it has been set up.
    Game game("[MainText1]\nText=MENU_NOPE\n");
    QFile::remove(game.choice.themeFile);
    EXPECT_EQ(places(game.check()), QStringList { "Themes/T.ini:0: unreadable-file" });

    // Gone and MENU_NOPE would be reported as missing if an unreadable skin or language were
    // treated as an empty one. Expecting just the two file errors shows that the checks depending
    // on those files are left out.
    Game noLanguage("[MainStatic1]\nTex=Gone\nText=MENU_NOPE\nType=Plain\n");
    noLanguage.choice.languageFile = noLanguage.dir.file("Languages/Nowhere.ini");
    // A folder exists but cannot be read as a file, so testing for existence alone would not catch
    // this case.
    noLanguage.choice.skinFile = noLanguage.dir.file("Skins/T"); // a folder
    EXPECT_EQ(places(noLanguage.check()),
        (QStringList { "Languages/Nowhere.ini:0: unreadable-file", "Skins/T:0: unreadable-file" }))
        << described(noLanguage.check());
}

TEST(ThemeCheck, SortsByFileAndLineAndKeepsEachFindingOnce)
{
    // Fields that are not set here keep the same defaults in every finding, so two findings are
    // equal when file, line and message are.
    const auto finding = [](const char* file, int line, const char* message) {
        Finding f;
        f.file = file;
        f.line = line;
        f.message = message;
        return f;
    };
    // The two copies of b:2:x have b:2:w between them even after sorting by file and line, so
    // removing equal neighbours would not be enough.
    const QList<Finding> merged = sortedUnique({ finding("b", 2, "x"), finding("a", 9, "y"),
        finding("b", 1, "z"), finding("b", 2, "w"), finding("a", 9, "y"), finding("b", 2, "x") });
    QStringList order;
    for (const Finding& f : merged)
        order << QStringLiteral("%1:%2:%3").arg(f.file).arg(f.line).arg(f.message);
    // On the same file and line the input order is kept: "x" stays before "w" although the
    // alphabet would swap them.
    EXPECT_EQ(order, (QStringList { "a:9:y", "b:1:z", "b:2:x", "b:2:w" }));
}

// The demo game's themes hold no error. What they hold is true: the five
// texture names its README lists in another letter case, the theme colour
// named like the built-in P1Dark, the two text keys no language has, the
// Plain skins' pictures that are no JPEG files, the "Colorized" statics (a
// type the game does not know) and the textured elements without a Type
// (no key to name), the selects' Type and the name statics' INT, which the
// game never reads.
TEST(ThemeCheck, TheDemoGameHoldsOnlyItsKnownFindings)
{
    const QString game = test::demoGameDir();
    // The demo game need not be present, and the test is then skipped instead of failing.
    if (!QFileInfo::exists(game + "/Themes/Aurora.ini"))
        GTEST_SKIP() << "no demo game";
    const QString gameDirectory = game + '/';
    QStringList found;
    for (const ThemeEntry& theme : listThemes(gameDirectory)) {
        for (const SkinEntry& skin : skinsOf(gameDirectory, theme)) {
            const ThemeChoice choice { theme.file, skin.folder, skin.file,
                findLanguage(gameDirectory, QStringLiteral("English"))->file };
            for (const Finding& f : checkTheme(gameDirectory, choice)) {
                // Checked before the count of a cut-off check is passed over, so an error among
                // the listed findings fails whatever its check.
                EXPECT_NE(f.severity, Severity::Error) << f.file.toStdString() << ':' << f.line;
                if (f.leftOut > 0)
                    continue; // the rest of a check, listed on no line
                // Line and message are left out, so several faults under one key make one entry,
                // and moving lines in the demo files does not break the list. A finding without a
                // key leaves a space at the end, as in two of the entries expected below.
                const QString place = QStringLiteral("%1 %2 %3").arg(f.check, f.file, f.key);
                // A theme file is checked again with each of its skins, so its own findings come
                // up repeatedly.
                if (!found.contains(place))
                    found << place;
            }
        }
    }
    // Findings arrive by theme and skin, while the expected list is alphabetical. The sort
    // respects case, so "TYPE" has to stand before "Type" in it.
    found.sort();
    EXPECT_EQ(found.join('\n').toStdString(),
        (QStringList { "duplicate-colour Themes/Aurora.ini P1Dark", "missing-text Themes/Aurora.ini Text",
             "texture-case Skins/Aurora/Daylight.ini Bar", "texture-case Skins/Aurora/Daylight.ini Button",
             "texture-case Skins/Aurora/Daylight.ini LevelBar",
             "texture-case Skins/Aurora/Daylight.ini MainBG", "texture-case Skins/Aurora/Daylight.ini Panel",
             "texture-case Skins/Aurora/Daylight.ini ScoreBG",
             "texture-case Skins/Aurora/Daylight.ini StarGlyph",
             "texture-case Skins/Aurora/Midnight.ini Note", "texture-case Skins/Aurora/Midnight.ini Star",
             "texture-case Skins/Plain/Basic.ini Box", "texture-format Skins/Plain/Basic.ini Background",
             "texture-format Skins/Plain/Basic.ini Box", "texture-format Skins/Plain/Basic.ini Button",
             "texture-format Skins/Plain/Basic.ini Dot", "texture-format Skins/Plain/Contrast.ini Box",
             "texture-format Skins/Plain/Contrast.ini Button", "texture-format Skins/Plain/Contrast.ini Dot",
             "texture-type Themes/Aurora.ini ", "texture-type Themes/Aurora.ini TYPE",
             "texture-type Themes/Aurora.ini Type", "texture-type Themes/Plain.ini ",
             "unread-key Themes/Aurora.ini DINT", "unread-key Themes/Aurora.ini INT",
             "unread-key Themes/Aurora.ini TYPE" })
            .join('\n')
            .toStdString());
}

// A check of the open theme reads the bytes it was handed, never the files
// the editor writes meanwhile, and a second check of the same bytes gives
// the same findings.
TEST(ThemeCheck, ASnapshotIsCheckedFromItsBytes)
{
    // The files on disk differ from the snapshot on purpose: there X is a proper number and Box is
    // not used. Reading them would lose the bad-number finding and add one for the unused texture.
    const Game game("[MainStatic1]\nX=1\n", "[Textures]\nBox=box.jpg\n", { "box.jpg" });
    CheckSnapshot snapshot;
    snapshot.gameDirectory = game.dir.path();
    snapshot.choice = game.choice;
    snapshot.bytes = { "[MainStatic1]\nX=abc\nTex=Box\nType=Plain\n", "[Textures]\nBox=box.jpg\n", English };
    QStringList read;
    // Records each path reported to the hook during both runs, so a file read that leaves the
    // findings unchanged still shows up.
    setReadHook([&](const QString& path) { read << path; });
    SnapshotCheck check;
    const QList<Finding> first = check.run(snapshot);
    // The same object runs twice, so whatever it keeps from the first run must not add, drop or
    // reorder findings.
    const QList<Finding> again = check.run(snapshot);
    // The hook refers to local variables of this test and has to be removed before they go out of
    // scope.
    setReadHook({});
    EXPECT_EQ(places(first), QStringList { "Themes/T.ini:2: bad-number" }) << described(first);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(read.isEmpty()) << read.join(' ').toStdString();

    // A check stopped (its window gone) goes through no more tags.
    check.stop();
    // The stop also holds for a run started afterwards. The same snapshot gave a finding before,
    // so an empty list from a stopped check does not mean that the theme is sound.
    EXPECT_TRUE(check.run(snapshot).isEmpty());
}
