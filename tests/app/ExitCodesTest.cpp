// SPDX-License-Identifier: GPL-3.0-or-later
// Every command's exit codes: 0 done, 2 a bad argument or an unknown name,
// 1 a failure of locks, rights or files.

#include "core/EditLock.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace mte::test {
namespace {

// What a case changes in its copy of the demo game before the run.
enum class Setup {
    None,
    HeldLock, // another editor holds Aurora
    ReadOnlyThemes, // the folder Themes may not be written: no lock can be made
    HugeTheme, // Themes/Huge.ini, with the skin Basic, is too large to read
    NoDisplay, // the platform needs a display and none is set
};

// One row is one run of the program. The two last members have defaults, so a row for an untouched
// game can stop after the exit code.
struct Case {
    QStringList args; // {game} the game folder, {out} a path to write, {blocked} one that cannot be
    int exitCode;
    Setup setup = Setup::None;
    // Read only when exitCode is 1. A row with exit code 2 has to print a message whatever stands
    // here, and find without a hit is the one failure that may stay silent.
    bool saysWhy = true; // a failure comes with a message
};

// Arguments shared by many rows. The braces are still text here and become paths only inside the
// test, where each row has its own folder.
const QStringList Aurora = { "--game", "{game}", "--theme", "Aurora" };
const QStringList Huge = { "--game", "{game}", "--theme", "Huge" };
// Added to a row that opens a window, as without it the program would stay open and the run would
// not end by itself. The suffix stands outside the braces, so the same path can be tried as .png,
// .gif, .zip or .tar.
const QStringList Shot = { "--screenshot", "{out}.png" };

// Must stay below Aurora, Huge and Shot: objects in one source file are built in the order they
// are written, and this table copies those lists. Rows do not depend on each other, so their order
// is free. A row that joins lists spells out QStringList, since bare braces have no type that +
// could work on. Some rows come in close pairs: "main SCREEN" gives 0 because case does not
// matter, while "Nowhere" gives 2.
const Case Cases[] = {
    // The editor, which ends after its screenshot.
    { QStringList { "--game", "{game}", "--open", "Aurora", "--skin", "Daylight" } + Shot, 0 },
    { QStringList { "{game}Themes/Aurora.ini" } + Shot, 0 },
    { { "--version" }, 0 },
    { { "--bogus" }, 2 },
    { { "--version", "extra" }, 2 },
    { { "--help", "extra" }, 2 },
    { QStringList { "--game", "{game}", "--open", "Nope", "--skin", "Daylight" } + Shot, 2 },
    { QStringList { "{game}Themes/Nope.ini" } + Shot, 2 },
    { QStringList { "{game}Themes/Aurora.ini", "--game", "{game}" } + Shot, 2 },
    { QStringList { "{game}Themes/Aurora.ini" } + Shot, 1, Setup::HeldLock },
    { QStringList { "{game}Themes/Aurora.ini" } + Shot, 1, Setup::ReadOnlyThemes },
    { QStringList { "{game}Themes/Huge.ini" } + Shot, 1, Setup::HugeTheme },
    { { "--game", "{game}", "--screenshot", "{blocked}.png" }, 1 },
    { QStringList { "{game}Themes/Aurora.ini" } + Shot, 1, Setup::NoDisplay },

    { QStringList { "list-tags" } + Aurora + QStringList { "--screen", "main SCREEN" }, 0 },
    { QStringList { "list-tags" } + Aurora + QStringList { "--screen", "Nowhere" }, 2 },
    { QStringList { "list-tags" } + Aurora + QStringList { "--screen", "Main Screen", "--help", "x" }, 2 },
    { QStringList { "list-tags" } + Huge + QStringList { "--screen", "Main Screen" }, 1, Setup::HugeTheme },

    { { "list-screens" }, 0 },
    { { "list-screens", "extra" }, 2 },

    { QStringList { "render" } + Aurora
            + QStringList { "--skin", "Daylight", "--screen", "main screen", "--out", "{out}.png" },
        0 },
    { QStringList { "render" } + Aurora
            + QStringList { "--skin", "Daylight", "--screen", "Main Screen", "--out", "{out}.gif" },
        2 },
    { QStringList { "render" } + Aurora
            + QStringList { "--skin", "Daylight", "--screen", "Main Screen", "--out", "{blocked}.png" },
        1 },
    { QStringList { "render" } + Huge
            + QStringList { "--skin", "Basic", "--screen", "Main Screen", "--out", "{out}.png" },
        1, Setup::HugeTheme },

    { QStringList { "check" } + Aurora, 0 },
    { QStringList { "check" } + Aurora + QStringList { "--format", "xml" }, 2 },
    { QStringList { "check" } + Huge, 1, Setup::HugeTheme },

    { QStringList { "find" } + Aurora + QStringList { "MainButton" }, 0 },
    { QStringList { "find" } + Aurora, 2 },
    { QStringList { "find" } + Aurora + QStringList { "no such text anywhere" }, 1, Setup::None, false },
    { QStringList { "find" } + Huge + QStringList { "MainButton" }, 1, Setup::HugeTheme },

    { QStringList { "package" } + Aurora + QStringList { "--out", "{out}.zip" }, 0 },
    { QStringList { "package" } + Aurora + QStringList { "--out", "{out}.tar" }, 2 },
    { QStringList { "package" } + Aurora + QStringList { "--out", "{blocked}.zip" }, 1 },
    { QStringList { "package" } + Huge + QStringList { "--out", "{out}.zip" }, 1, Setup::HugeTheme },

    { { "new-theme", "--game", "{game}", "--from", "Aurora", "--name", "Fresh" }, 0 },
    { { "new-theme", "--game", "{game}", "--from", "Aurora", "--name", "plain" }, 2 },
    { { "new-theme", "--game", "{game}", "--from", "Huge", "--name", "Fresh" }, 1, Setup::HugeTheme },

    { QStringList { "controls-gallery" } + Shot, 0 },
    { { "controls-gallery", "--screenshot" }, 2 },
    { { "controls-gallery", "--screenshot", "{blocked}.png" }, 1 },
    { { "controls-gallery" }, 1, Setup::NoDisplay },
};

// Returns the environment the run needs, or why the case cannot be set up here.
QString prepare(Setup setup, const QString& game, QMap<QString, QString>& environment)
{
    // Each path is built as game + "Themes/...", so game has to end in a slash.
    switch (setup) {
    case Setup::None:
        return {};
    case Setup::HeldLock:
        // The lock names the test's own process as holder. That process outlives the run, so the
        // program meets a lock whose holder is still alive.
        writeBytes(game + "Themes/Aurora.ini.lock", EditLock::format({ EditLock::thisProcess(), {} }));
        return {};
    case Setup::ReadOnlyThemes:
        // Permission bits do not hold root back, so the lock could be made after all and the row
        // would not get its exit code 1.
        if (::geteuid() == 0)
            return "root may write any folder";
        // Reading and entering stay allowed, so the theme can still be found and opened. Only
        // making a new entry in the folder fails, and the lock file would be one.
        QFile::setPermissions(game + "Themes", QFile::ReadOwner | QFile::ExeOwner);
        return {};
    // The braces give the QFile a scope of its own, as a later case label may not jump past its
    // construction. Leaving the scope also closes the file before the program runs.
    case Setup::HugeTheme: {
        // The skin is small and complete, so a row that asks for Basic can fail over the size of
        // the theme and not over a missing skin.
        QDir().mkpath(game + "Skins/Huge");
        writeBytes(game + "Skins/Huge/Basic.ini", "[Skin]\r\nName=Basic\r\n");
        QFile huge(game + "Themes/Huge.ini");
        // Sparse: no disk is used for it.
        if (!huge.open(QIODevice::WriteOnly) || !huge.resize(qint64(300) << 20))
            return "cannot make a sparse file of 300 MB";
        return {};
    }
    case Setup::NoDisplay:
        // This replaces the whole map, including the two XDG folders the caller had put in, which
        // is why the caller inserts them again. The platform is forced to xcb because Qt might
        // otherwise pick one that needs no display.
        environment = { { "QT_QPA_PLATFORM", "xcb" }, { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } };
        return {};
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

TEST(ExitCodes, EveryCommandWithGoodAndBadInputAndFailures)
{
    // The checks in this loop are EXPECT, not ASSERT, so one wrong row is reported and the rows
    // after it still run.
    for (const Case& c : Cases) {
        // Made anew for each row, so a lock, a huge theme or a written file from one row cannot
        // reach the next.
        TempDir dir;
        QDir().mkpath(dir.file("game"));
        const QString game = copyDemoGame(dir.file("game"));
        // A path below a plain file cannot be created by anyone, root included, so the {blocked}
        // rows need no skip as the read-only folder does.
        writeBytes(dir.file("file"), "a file, so nothing can be written below it");
        QStringList args;
        // The argument is taken by value because replace() changes it in place and the table is
        // const. "{out}.gif" becomes the path out.gif in the temporary folder, and "{blocked}.png"
        // becomes file/out.png there.
        for (QString arg : c.args)
            args << arg.replace("{game}", game)
                        .replace("{out}", dir.file("out"))
                        .replace("{blocked}", dir.file("file/out"));
        // Joined after the replacement, so a failed check shows the call with its real paths.
        const std::string line = args.join(' ').toStdString();
        QMap<QString, QString> environment
            = { { "XDG_DATA_HOME", dir.file("data") }, { "XDG_CONFIG_HOME", dir.file("config") } };
        // A row that cannot be set up is printed and passed over. GTEST_SKIP would leave the whole
        // test and drop the rows still to come.
        if (const QString skipped = prepare(c.setup, game, environment); !skipped.isEmpty()) {
            std::cout << "not run here (" << skipped.toStdString() << "): " << line << "\n";
            continue;
        }
        // Needed after prepare(), which may have replaced the map. For the other setups this
        // writes the same values again. They keep the program's own data and settings inside the
        // temporary folder.
        environment.insert("XDG_DATA_HOME", dir.file("data"));
        environment.insert("XDG_CONFIG_HOME", dir.file("config"));

        const ProgramRun run = runProgram(args, { .environment = environment });
        // Gives back the right to write after ReadOnlyThemes, since files in a folder can be
        // deleted only while the folder is writable. It comes before the checks and does no harm
        // to the other rows.
        QFile::setPermissions(game + "Themes", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(run.exitCode, c.exitCode) << line << ": " << run.errors().toStdString();
        // A refused argument has to be explained on stderr; text on stdout does not count.
        if (c.exitCode == 2)
            EXPECT_FALSE(run.err.isEmpty()) << line;
        // Here either stream will do.
        if (c.exitCode == 1 && c.saysWhy) // check tells its findings on stdout
            EXPECT_FALSE(run.out.isEmpty() && run.err.isEmpty()) << line;
        if (c.setup == Setup::NoDisplay) {
            // One line break means one line of message, so nothing else, such as Qt's own
            // complaint about its platform, may stand beside it.
            EXPECT_EQ(run.err.count('\n'), 1) << line << ": " << run.errors().toStdString();
            EXPECT_TRUE(run.err.contains(": no display to show a window on: ")) << run.errors().toStdString();
        }
    }
}

} // namespace
} // namespace mte::test
