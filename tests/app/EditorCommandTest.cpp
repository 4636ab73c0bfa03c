// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// The editor with its data and configuration folders in dir; program: the
// editor to run (see RunOptions::program).
ProgramRun runEditor(
    const QStringList& args, const TempDir& dir, const QString& program = QStringLiteral(MTE_BINARY))
{
    return runProgram(args,
        { .program = program,
            .environment = { { QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data")) },
                { QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")) } } });
}

// What the editor stored in its config.ini; a copy beside the program is never written.
QByteArray storedConfig(const TempDir& dir, const QString& program)
{
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(program).absolutePath() + QStringLiteral("/config.ini")));
    return readBytes(dir.file(QStringLiteral("config/melodrex-theme-edit/config.ini")));
}

TEST(EditorCommand, RefusesBadArguments)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    const QList<QStringList> cases = {
        { "--bogus" },
        { "--game" },
        { "--game", dir.file("missing") },
        { "--game", game, "--open", "Aurora" }, // no skin
        { "--game", game, "--skin", "Daylight" }, // no theme
        { "--game", game, "--open", "Nope", "--skin", "Daylight" },
        { "--game", game, "--open", "Aurora", "--skin", "Nope" },
        { "--game", game, "--open", "Aurora", "--skin", "Daylight", "--language", "Klingon" },
        { "--game", game, "--open", "../Themes/Aurora", "--skin", "Daylight" },
    };
    for (const QStringList& args : cases) {
        const ProgramRun run = runEditor(args + QStringList { "--screenshot", dir.file("never.png") }, dir);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.errors().isEmpty()) << args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.file("never.png")));
    EXPECT_FALSE(QFileInfo::exists(game + QStringLiteral("Themes/Aurora.ini.tmp")));
}

// The editor's own files in a game folder: working copies, locks and
// temporaries of a save.
QStringList leftoversOf(const QString& game)
{
    QStringList names;
    QDirIterator it(game, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (name.endsWith(".tmp") || name.endsWith(".lock") || name.contains(".mte-save-"))
            names << name;
    }
    return names;
}

TEST(EditorCommand, OpensTheNamedThemeInTheGivenGameFolder)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    const QString shot = dir.file(QStringLiteral("shot.png"));
    QDir().mkpath(dir.file(QStringLiteral("program")));
    const QString program = dir.file(QStringLiteral("program/melodrex-theme-edit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MTE_BINARY), program));
    const ProgramRun run = runEditor({ "--game", game, "--open", "Aurora", "--skin", "Midnight", "--language",
                                         "Deutsch", "--screenshot", shot },
        dir, program);
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();

    EXPECT_EQ(QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts),
        QStringList({ game + "Themes/Aurora.ini", game + "Skins/Aurora/Midnight.ini",
            game + "Languages/Deutsch.ini" }));
    EXPECT_EQ(leftoversOf(game), QStringList {}) << "the editor's files stay after its end";
    const QImage image(shot);
    EXPECT_GT(image.width(), 800); // the main window and the tool window beside it
    EXPECT_GE(image.height(), 650);
    EXPECT_TRUE(storedConfig(dir, program).contains(("EXEDirectory=" + game).toUtf8()));
}

// An older editor kept config.ini beside the program: the first start takes
// its settings over and leaves that file as it was.
TEST(EditorCommand, TakesOverTheSettingsBesideTheProgramAndLeavesThemThere)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    QDir().mkpath(dir.file(QStringLiteral("program")));
    const QString program = dir.file(QStringLiteral("program/melodrex-theme-edit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MTE_BINARY), program));
    const QByteArray older = "[Setup]\r\nEXEDirectory=/old/game/\r\nCodePage=windows-1250\r\n";
    const QString beside = dir.write(QStringLiteral("program/config.ini"), older);

    const ProgramRun run
        = runEditor({ "--game", game, "--screenshot", dir.file(QStringLiteral("shot.png")) }, dir, program);
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    EXPECT_EQ(readBytes(dir.file(QStringLiteral("config/melodrex-theme-edit/config.ini"))),
        "[Setup]\r\nEXEDirectory=" + game.toUtf8() + "\r\nCodePage=windows-1250\r\n");
    EXPECT_EQ(readBytes(beside), older);
}

// --open finds names as the open dialog does: letter case forgiven, the
// files' own names kept, a skin by the theme its key "Theme" names.
TEST(EditorCommand, OpensNamesAsTheOpenDialogFindsThem)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    ASSERT_TRUE(QDir().rename(game + "Themes/Plain.ini", game + "Themes/Plain.INI"));
    ASSERT_TRUE(QDir().rename(game + "Skins/Plain", game + "Skins/PLAIN"));
    ASSERT_TRUE(QFile::copy(game + "Themes/Plain.INI", game + "Themes/Plain lite.ini"));
    writeBytes(game + "Skins/PLAIN/Lite.ini",
        readBytes(game + "Skins/PLAIN/Basic.ini").replace("[Skin]\r\n", "[Skin]\r\nTheme=Plain lite\r\n"));
    QDir().mkpath(dir.file(QStringLiteral("program")));
    const QString program = dir.file(QStringLiteral("program/melodrex-theme-edit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MTE_BINARY), program));

    const struct {
        QStringList names;
        QStringList files; // the files opened; none: refused
    } cases[] = {
        { { "--open", "plain", "--skin", "BASIC", "--language", "deutsch" },
            { "Themes/Plain.INI", "Skins/PLAIN/Basic.ini", "Languages/Deutsch.ini" } },
        { { "--open", "PLAIN LITE", "--skin", "lite" },
            { "Themes/Plain lite.ini", "Skins/PLAIN/Lite.ini", "Languages/English.ini" } },
        { { "--open", "Plain", "--skin", "Lite" }, {} }, // the skin of another theme
    };
    for (const auto& c : cases) {
        const QString shot = dir.file(QStringLiteral("shot.png"));
        const ProgramRun run = runEditor(
            QStringList { "--game", game } + c.names + QStringList { "--screenshot", shot }, dir, program);
        const std::string args = c.names.join(' ').toStdString();
        if (c.files.isEmpty()) {
            EXPECT_EQ(run.exitCode, 2) << args;
            EXPECT_TRUE(run.errors().contains("unknown skin \"Lite\"")) << run.errors().toStdString();
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << args << ": " << run.errors().toStdString();
        QStringList opened;
        for (const QString& file : c.files)
            opened << game + file;
        EXPECT_EQ(QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts), opened) << args;
    }
}

// A theme file on the command line, as a file manager passes it, opens that
// theme in the game folder it lies in.
TEST(EditorCommand, OpensAThemeFileInTheGameFolderItLiesIn)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    writeBytes(game + "Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");

    const struct {
        QStringList args;
        QStringList files; // the files opened; none: refused
        int exitCode;
        const char* message;
    } cases[] = {
        { { game + "Themes/Aurora.ini" },
            { "Themes/Aurora.ini", "Skins/Aurora/Daylight.ini", "Languages/English.ini" }, 0, "" },
        { { "--skin", "midnight", "--language", "DEUTSCH", game + "Themes/Aurora.ini" },
            { "Themes/Aurora.ini", "Skins/Aurora/Midnight.ini", "Languages/Deutsch.ini" }, 0, "" },
        { { game + "Skins/../Themes/Plain.ini" },
            { "Themes/Plain.ini", "Skins/Plain/Basic.ini", "Languages/English.ini" }, 0, "" },
        { { game + "Themes/Aurora.ini", "--skin", "Basic" }, {}, 2, "unknown skin \"Basic\"" },
        { { game + "Skins/Aurora/Daylight.ini" }, {}, 2, "not a theme of a game folder: " },
        { { game + "Themes/aurora.ini" }, {}, 2, "theme file not found: " },
        { { game + "Themes/Aurora.ini", game + "Themes/Plain.ini" }, {}, 2, "one theme file at a time" },
        { { "--open", "Plain", "--skin", "Basic", game + "Themes/Aurora.ini" }, {}, 2, "not both" },
        { { game + "Themes/Bare.ini" }, {}, 1, "theme \"Bare\" has no skin to open it with" },
    };
    for (const auto& c : cases) {
        const std::string args = c.args.join(' ').toStdString();
        const ProgramRun run = runEditor(c.args + QStringList { "--screenshot", dir.file("shot.png") }, dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << args << ": " << run.errors().toStdString();
        EXPECT_TRUE(run.errors().contains(c.message)) << args << ": " << run.errors().toStdString();
        QStringList opened;
        for (const QString& file : c.files)
            opened << game + file;
        EXPECT_EQ(QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts), opened) << args;
    }
    // The game folder is kept as --game keeps it.
    EXPECT_TRUE(readBytes(dir.file("config/melodrex-theme-edit/config.ini"))
                    .contains(("EXEDirectory=" + game).toUtf8()));
}

TEST(EditorCommand, WithoutAGameFolderUsesACopyOfTheDemoGame)
{
    TempDir dir;
    const ProgramRun run
        = runEditor({ "--open", "Plain", "--skin", "Basic", "--screenshot", dir.file("shot.png") }, dir);
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();

    const QString copy = dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game/"));
    EXPECT_EQ(readBytes(copy + QStringLiteral("Themes/Plain.ini")),
        readBytes(demoGameDir() + QStringLiteral("/Themes/Plain.ini")));
    EXPECT_TRUE(run.out.startsWith(QFile::encodeName(copy + QStringLiteral("Themes/Plain.ini\n"))))
        << run.out.toStdString();
    // The repository's sample stays as it is.
    EXPECT_FALSE(QFileInfo::exists(demoGameDir() + QStringLiteral("/Themes/Plain.ini.tmp")));

    // A second start keeps the copy and what was done to it.
    writeBytes(copy + QStringLiteral("marker.txt"), "kept");
    ASSERT_EQ(runEditor({ "--screenshot", dir.file("again.png") }, dir).exitCode, 0);
    EXPECT_EQ(readBytes(copy + QStringLiteral("marker.txt")), QByteArray("kept"));
}

// The editor as installed: the program in dir/bin and its demo game where it
// looks for it, copied from the source tree's.
QString installLikeAPackage(const TempDir& dir)
{
    // Gives the path of the program, or an empty string when it can't be copied, which the caller
    // must check. The demo game's place is a path relative to the program's folder, fixed at build
    // time; cleanPath resolves any ".." in it before the folder is made.
    QDir().mkpath(dir.file(QStringLiteral("bin")));
    const QString program = dir.file(QStringLiteral("bin/melodrex-theme-edit"));
    if (!QFile::copy(QStringLiteral(MTE_BINARY), program))
        return {};
    const QString demo = QDir::cleanPath(dir.file(QStringLiteral("bin/" MTE_DEMO_GAME_FROM_PROGRAM)));
    QDir().mkpath(demo);
    copyDemoGame(demo);
    return program;
}

TEST(EditorCommand, ADemoCopyLeftUnfinishedIsCompletedAndKeepsWhatItHolds)
{
    // What an interrupted first start, or an older editor, left in the data folder.
    struct Case {
        const char* name;
        const char* folder; // below data/melodrex-theme-edit
        QByteArray plainTheme; // its Themes/Plain.ini, none when empty
        bool keepsPlainTheme; // an unfinished copy under its final name may hold edits
    };
    const Case cases[] = {
        { "a half-made copy", "demo-game.part", "[Main]\r\nTexts=", false },
        { "an empty copy", "demo-game", {}, false },
        { "a copy without its marker", "demo-game", "; edited\r\n", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString program = installLikeAPackage(dir);
        ASSERT_FALSE(program.isEmpty());
        const QString data = dir.file(QStringLiteral("data/melodrex-theme-edit/"));
        QDir().mkpath(data + c.folder);
        if (!c.plainTheme.isEmpty())
            dir.write(
                QStringLiteral("data/melodrex-theme-edit/%1/Themes/Plain.ini").arg(c.folder), c.plainTheme);

        const ProgramRun run = runEditor({ "--screenshot", dir.file("shot.png") }, dir, program);
        ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();

        const QString copy = data + QStringLiteral("demo-game/");
        for (const char* file :
            { "Themes/Aurora.ini", "Skins/Aurora/Midnight.ini", "Languages/English.ini" }) {
            const QByteArray original = readBytes(demoGameDir() + u'/' + file);
            EXPECT_FALSE(original.isEmpty()) << file;
            EXPECT_EQ(readBytes(copy + file), original) << file;
        }
        EXPECT_EQ(readBytes(copy + "Themes/Plain.ini"),
            c.keepsPlainTheme ? c.plainTheme : readBytes(demoGameDir() + "/Themes/Plain.ini"));
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("demo-game.part")));
        EXPECT_TRUE(storedConfig(dir, program).contains(("EXEDirectory=" + copy).toUtf8()));

        // Once complete, the copy is the author's: a later start adds nothing back.
        ASSERT_TRUE(QFile::remove(copy + QStringLiteral("Themes/Aurora.ini")));
        ASSERT_EQ(runEditor({ "--screenshot", dir.file("again.png") }, dir, program).exitCode, 0);
        EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("Themes/Aurora.ini")));
    }
}

TEST(EditorCommand, ACopyOfTheBuiltProgramDoesNotReachIntoTheSourceTree)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("elsewhere")));
    const QString program = dir.file(QStringLiteral("elsewhere/melodrex-theme-edit"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MTE_BINARY), program));
    const ProgramRun run = runEditor({ "--screenshot", dir.file("shot.png") }, dir, program);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors().contains(QStringLiteral("demo game is missing or empty")))
        << run.errors().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game"))));
    EXPECT_FALSE(storedConfig(dir, program).contains("EXEDirectory=/"));
}

// Logout, shutdown, a closed terminal or Ctrl+C end the editor as Exit does,
// without asking: with nothing unsaved, nothing of it stays.
TEST(EditorCommand, AnEndFromOutsideLeavesNothingWithoutEdits)
{
    for (const int number : { SIGTERM, SIGHUP, SIGINT }) {
        SCOPED_TRACE(number);
        TempDir dir;
        QDir().mkpath(dir.file(QStringLiteral("game")));
        const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
        editor.setProcessEnvironment(environment);
        editor.start(
            QStringLiteral(MTE_BINARY), { "--game", game, "--open", "Aurora", "--skin", "Daylight" });
        ASSERT_TRUE(editor.waitForStarted()) << editor.errorString().toStdString();
        QElapsedTimer waited;
        waited.start();
        // Three working copies and their locks, and no save under way.
        const auto opened = [&game] {
            const QStringList files = leftoversOf(game);
            return files.size() == 6 && files.filter(".mte-save-").isEmpty();
        };
        // Open writes the locks' records after the copies: the files must stay
        // so for a while, and the verdict is the one the wait ended on.
        bool settled = false;
        while (!settled && waited.elapsed() < 60000) {
            settled = opened();
            if (settled) {
                QThread::msleep(150);
                settled = opened();
            } else {
                QThread::msleep(20);
            }
        }
        ASSERT_TRUE(settled) << "the theme was not opened: " << leftoversOf(game).join(' ').toStdString();
        ::kill(pid_t(editor.processId()), number);
        ASSERT_TRUE(editor.waitForFinished(60000));
        const std::string said = editor.readAllStandardError().toStdString();
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(editor.exitCode(), 0) << said;
        EXPECT_EQ(leftoversOf(game), QStringList {}) << said;
    }
}

} // namespace
} // namespace mte::test
