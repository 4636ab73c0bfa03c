// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Runs the list-tags and list-screens commands and compares exit code, output and error stream
// with fixed expectations. Tests that need a game of their own copy the Mini theme into a
// temporary folder, while the refusals use the test data in place. The list of screen names serves
// two tests: list-screens must print exactly this list, and the demo test asks list-tags for each
// of its screens in turn and joins the answers into one text per golden file.
test::ProgramRun listTags(const QStringList& args)
{
    return test::runProgram(QStringList { "list-tags" } + args);
}

// A game folder whose one theme is Mini. The refusal "(the themes: Mini)" below depends on that,
// so another theme added here would break it.
const QString MiniGame = QStringLiteral(MTE_TEST_DATA_DIR "/tags/game");

// The order counts, not just the names: list-screens is compared with the joined list, and the
// golden files hold their sections in this sequence. A new or moved screen means changing both.
const QStringList ScreenNames = { "Loading Screen", "Main Screen", "Song Screen (Single)",
    "Song Screen (Party)", "Sing Screen (1 Player)", "Sing Screen (2 Player)", "Sing Screen (3 Player)",
    "Score Screen (1 Player)", "Score Screen (2 Player)", "Score Screen (3 Player)", "Options Screen",
    "Options Game Screen", "Options Graphics Screen", "Options Sound Screen", "Options Lyrics Screen",
    "Options Themes Screen", "Options Record Screen", "Options Advanced Screen", "Top5 Screen",
    "Level Screen", "Name Screen", "Party New Round Screen", "Party Score Screen", "Party Win Screen",
    "Party Options Screen", "Party Player Screen", "Song Menu", "Song Jumpto", "Stats Main", "Stats Detail",
    "Check Popup", "Error Popup" };

} // namespace

TEST(ListTagsCommand, PrintsTheScreensTagsInUtf8AndWritesNothing)
{
    test::TempDir dir;
    // QFile::copy() makes no folders, so the target folder has to exist first.
    QDir().mkpath(dir.file("game/Themes"));
    QFile::copy(MiniGame + "/Themes/Mini.ini", dir.file("game/Themes/Mini.ini"));
    // Taken after the theme is in place and before the first run, so that any file a run adds,
    // changes or removes shows up in the comparison at the end.
    const QMap<QString, QByteArray> before = test::snapshotFiles(dir.path());

    const struct {
        const char* theme;
        const char* screen;
        // The exact bytes of the output, with \xc3\xbc and \xc3\x9f as the UTF-8 forms of two
        // letters outside ASCII. The literal is split before the last e because a hex escape takes
        // in all hex digits that follow, and e is one.
        QByteArray expected;
    } cases[] = {
        { "Mini", "Main Screen",
            "Main\nMainBG\nMainGr\xc3\xbc\xc3\x9f"
            "e\n" },
        { "mINI", "Song Screen (Party)", "Song\nSongStaticParty\n" }, // letter case of the theme forgiven
        { "Mini", "Song Screen (Single)", "Song\nSongStaticNonParty\n" }, { "Mini", "Error Popup", "" },
        { "Mini", "song SCREEN (party)", "Song\nSongStaticParty\n" }, // and of the screen
    };
    for (const auto& c : cases) {
        const test::ProgramRun run
            = listTags({ "--game", dir.file("game"), "--theme", c.theme, "--screen", c.screen });
        // A screen without tags is no failure: "Error Popup" prints nothing and still exits with
        // 0.
        EXPECT_EQ(run.exitCode, 0) << c.screen << ": " << run.err.constData();
        EXPECT_EQ(run.out, c.expected) << c.screen;
        EXPECT_TRUE(run.err.isEmpty()) << c.screen;
    }
    EXPECT_EQ(test::snapshotFiles(dir.path()), before);
}

// The theme is found as the editor finds it: by its listed name, whatever
// the letter case of the name and of its extension, never through a link out.
TEST(ListTagsCommand, FindsTheThemeAsTheEditorDoes)
{
    // A second temporary folder, so that the link made below leads out of the game folder.
    test::TempDir outside;
    QFile::copy(MiniGame + "/Themes/Mini.ini", outside.file("Out.ini"));
    test::TempDir dir;
    QDir().mkpath(dir.file("game/Themes"));
    QFile::copy(MiniGame + "/Themes/Mini.ini", dir.file("game/Themes/Up.INI"));
    // ASSERT, because without the link "Out" would be unknown simply for not being there and the
    // case would prove nothing.
    ASSERT_TRUE(QFile::link(outside.file("Out.ini"), dir.file("game/Themes/Out.ini")));

    for (const char* theme : { "Up", "up", "UP" }) {
        const test::ProgramRun run
            = listTags({ "--game", dir.file("game"), "--theme", theme, "--screen", "Song Screen (Party)" });
        EXPECT_EQ(run.exitCode, 0) << theme << ": " << run.err.constData();
        EXPECT_EQ(run.out, "Song\nSongStaticParty\n") << theme;
    }
    // The listed name has no extension, so "Up.INI" is refused although a file of just that name
    // exists. "Out" is refused because its file is a link to the other folder.
    for (const char* theme : { "Out", "Up.INI", "Up.ini" }) {
        const test::ProgramRun run
            = listTags({ "--game", dir.file("game"), "--theme", theme, "--screen", "Main Screen" });
        EXPECT_EQ(run.exitCode, 2) << theme;
        EXPECT_TRUE(run.err.contains("unknown theme")) << theme << ": " << run.err.constData();
    }
}

TEST(ListTagsCommand, RefusesBadArgumentsWithExitCode2)
{
    // An empty --screen counts as missing. Letter case is forgiven but a left-out space isn't, so
    // "MainScreen" is unknown. The two rows with "Maxi" look at two parts of the same message. A
    // path in place of a theme name, with either kind of slash, is an unknown theme.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--theme", "Mini", "--screen", "Main Screen" }, "missing --game" },
        { { "--game", MiniGame, "--screen", "Main Screen" }, "missing --theme" },
        { { "--game", MiniGame, "--theme", "Mini" }, "missing --screen" },
        { { "--game", MiniGame, "--theme", "Mini", "--screen", "" }, "missing --screen" },
        { { "--game", MiniGame, "--theme", "Mini", "--screen", "Nowhere" }, "unknown screen \"Nowhere\"" },
        { { "--game", MiniGame, "--theme", "Mini", "--screen", "MainScreen" }, "unknown screen" },
        { { "--game", MiniGame, "--theme", "Maxi", "--screen", "Main Screen" }, "unknown theme \"Maxi\"" },
        { { "--game", MiniGame, "--theme", "Maxi", "--screen", "Main Screen" }, "(the themes: Mini)" },
        { { "--game", MiniGame, "--theme", "Mini", "--theme", "Mini", "--screen", "Main Screen" },
            "--theme given twice" },
        { { "--game", MiniGame + "/Themes", "--theme", "../Themes/Mini", "--screen", "Main Screen" },
            "unknown theme" },
        { { "--game", MiniGame, "--theme", "..\\game\\Themes\\Mini", "--screen", "Main Screen" },
            "unknown theme" },
        { { "--game", MiniGame + "/nowhere", "--theme", "Mini", "--screen", "Main Screen" },
            "unknown theme" },
        { { "--game", MiniGame, "--theme", "Mini", "--screen", "Main Screen", "--colour" }, "colour" },
        { { "--game", MiniGame, "--theme", "Mini", "--screen", "Main Screen", "extra" },
            "unexpected argument" },
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = listTags(c.args);
        const QString args = c.args.join(' ');
        EXPECT_EQ(run.exitCode, 2) << args.toStdString();
        // Whoever reads the output as a list of tags must not get an error text in it; the message
        // goes to the error stream alone.
        EXPECT_TRUE(run.out.isEmpty()) << args.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << args.toStdString() << ": " << run.err.constData();
    }

    // Help that was asked for is a success: exit code 0, and the text goes to the output, not to
    // the error stream.
    const test::ProgramRun help = listTags({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: melodrex-theme-edit list-tags --game DIR"))
        << help.out.constData();
}

// list-screens names the screens list-tags takes, in the chooser's order.
TEST(ListScreensCommand, PrintsTheDisplayNamesOnePerLine)
{
    const test::ProgramRun run = test::runProgram({ "list-screens" });
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // join() puts line breaks only between the names; the one added here ends the last line.
    EXPECT_EQ(run.out, (ScreenNames.join('\n') + '\n').toUtf8());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

// The golden file was checked by hand against the demo theme file.
TEST(ListTagsCommand, ListsEveryScreenOfTheDemoTheme)
{
    const QDir goldens(QStringLiteral(MTE_TEST_DATA_DIR "/tags"));
    // The golden files decide which themes are tested: "Aurora-list-tags.txt" would be cut down to
    // the theme "Aurora" below.
    const QStringList files = goldens.entryList({ "*-list-tags.txt" }, QDir::Files);
    if (files.isEmpty() || !QFileInfo::exists(test::demoGameDir() + "/Themes"))
        GTEST_SKIP() << "no demo theme";
    for (const QString& file : files) {
        const QString theme = file.chopped(QStringLiteral("-list-tags.txt").size());
        QByteArray actual;
        for (const QString& screen : ScreenNames) {
            const test::ProgramRun run
                = listTags({ "--game", test::demoGameDir(), "--theme", theme, "--screen", screen });
            EXPECT_EQ(run.exitCode, 0) << screen.toStdString() << ": " << run.err.constData();
            // The layout of a golden file: a line such as "== Main Screen", then the command's
            // output as it came. A screen without tags leaves just its heading.
            actual += "== " + screen.toUtf8() + "\n" + run.out;
        }
        // Compared as std::string, for which gtest shows a line by line difference when long texts
        // don't match.
        EXPECT_EQ(actual.toStdString(), test::readBytes(goldens.filePath(file)).toStdString())
            << theme.toStdString();
    }
}
