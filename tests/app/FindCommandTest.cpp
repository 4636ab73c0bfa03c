// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// A theme with two skins: one in the theme's folder, one naming it.
QString writeGame(const test::TempDir& dir)
{
    dir.write("game/Themes/Mini.ini",
        "[Theme]\r\nName=Button\r\n[Main]\r\n[MainButtonSolo]\r\nTex=Button\r\nX=-1\r\n"
        "[Song]\r\n[SongText]\r\nText=Gr\xc3\xbc\xc3\x9f"
        "e Button\r\n");
    // Belongs to Mini by its folder and has no Theme key. The next skin lies in the folder Other
    // and belongs to Mini by Theme=Mini.
    dir.write("game/Skins/Mini/Day.ini", "[Skin]\r\nName=Day\r\n[Textures]\r\nButton=[main]button.png\r\n");
    dir.write("game/Skins/Other/Night.ini",
        "[Skin]\r\nName=Night\r\nTheme=Mini\r\nColor=Blue\r\n[Textures]\r\nButton=[night]button.png\r\n");
    dir.write("game/Skins/Other/Else.ini", "[Skin]\r\nTheme=Else\r\n[Textures]\r\nButton=else.png\r\n");
    return dir.file("game");
}

} // namespace

TEST(FindCommand, PrintsEachHitWithItsPlaceAndChangesNothing)
{
    test::TempDir dir;
    const QString game = writeGame(dir);
    // Taken once the game is written and compared after the last row. It covers the whole
    // temporary folder, so a stray file beside the game would show as well.
    const QMap<QString, QByteArray> before = test::snapshotFiles(dir.path());

    const struct {
        QStringList args;
        int exitCode;
        QByteArray out;
    } cases[] = {
        { { "--theme", "mini", "BUTTON" }, 0,
            "Themes/Mini.ini:4: Main Screen: MainButtonSolo\n"
            "Themes/Mini.ini:5: Main Screen: MainButtonSolo Tex=Button\n"
            "Themes/Mini.ini:9: Song Screen (Single): SongText Text=Gr\xc3\xbc\xc3\x9f"
            "e Button\n" },
        { { "--theme", "Mini", "--skin", "button.png" }, 0,
            "Skins/Mini/Day.ini:4: (skin): Textures Button=[main]button.png\n"
            "Skins/Other/Night.ini:6: (skin): Textures Button=[night]button.png\n" },
        { { "--theme", "Mini", "--skin", "blue" }, 0, "Skins/Other/Night.ini:4: (skin): Skin Color=Blue\n" },
        { { "--theme", "Mini", "--", "-1" }, 0, "Themes/Mini.ini:6: Main Screen: MainButtonSolo X=-1\n" },
        { { "--theme", "Mini", "tex=button" }, 0,
            "Themes/Mini.ini:5: Main Screen: MainButtonSolo Tex=Button\n" },
        { { "--theme", "Mini", "blue" }, 1, "" }, // the skins only with --skin
        { { "--theme", "Mini", "nowhere" }, 1, "" },
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = test::runProgram(QStringList { "find", "--game", game } + c.args);
        const std::string call = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << call << ": " << run.errors().toStdString();
        // The whole output is compared, so the order of the hits and the final line break count
        // too. As std::string, a difference is printed readably.
        EXPECT_EQ(run.out.toStdString(), c.out.toStdString()) << call;
        // Holds for the rows with exit code 1 as well: finding nothing is a result, not an error,
        // and prints nothing.
        EXPECT_EQ(run.errors().toStdString(), "") << call;
    }
    EXPECT_EQ(test::snapshotFiles(dir.path()), before);
}

TEST(FindCommand, RefusesBadArgumentsSayingWhy)
{
    test::TempDir dir;
    const QString game = writeGame(dir);
    // Each row breaks one rule, and error is a part of the message that must name it. --skin takes
    // no value, so in "--skin Day Button" both words count as TEXT and there is one too many. An
    // empty TEXT counts as given, and is reported as empty, not as missing.
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        { { "--game", game, "--theme", "Mini" }, "missing TEXT" },
        { { "--game", game, "--theme", "Mini", "--skin", "Day", "Button" }, "one TEXT only" },
        { { "--game", game, "--theme", "Mini", "" }, "TEXT is empty" },
        { { "--game", game, "Button" }, "missing --theme" },
        { { "--theme", "Mini", "Button" }, "missing --game" },
        { { "--game", dir.file("nowhere"), "--theme", "Mini", "Button" }, "game folder not found" },
        { { "--game", game, "--theme", "Gone", "Button" }, "Mini" }, // the themes there are
        { { "--game", game, "--theme", "Mini", "--theme", "Mini", "Button" }, "--theme given twice" },
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = test::runProgram(QStringList { "find" } + c.args);
        const std::string call = c.args.join(' ').toStdString();
        // 2 keeps a bad call apart from a search without hits, which gives 1.
        EXPECT_EQ(run.exitCode, 2) << call;
        EXPECT_TRUE(run.out.isEmpty()) << call;
        // The message must begin with the command's name, so no other output may come before it on
        // stderr.
        EXPECT_TRUE(run.errors().startsWith("find: ")) << call << ": " << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(c.error)) << call << ": " << run.errors().toStdString();
    }
}
