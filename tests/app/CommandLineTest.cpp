// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// The program ("") and each command with the options its help must name.
const struct {
    // Empty for the program itself; the tests look at the first character to tell this row from
    // the commands.
    const char* command;
    // Written as the help prints them, with the placeholder of the value, because each is searched
    // for as the start of a row.
    QStringList options;
    // check and find word their exit codes differently from the rest, so each row carries its own
    // text.
    const char* exitCodes;
} Helps[] = {
    { "", { "--game DIR", "--open THEME", "--skin SKIN", "--language LANGUAGE", "-h, --help", "--version" },
        "Exit codes:\n  0  done\n  1  failed" },
    { "list-tags", { "--game DIR", "--theme NAME", "--screen NAME", "-h, --help" },
        "Exit codes:\n  0  done\n  1  failed" },
    { "list-screens", { "-h, --help" }, "Exit codes:\n  0  done\n  1  failed" },
    { "render",
        { "--game DIR", "--theme NAME", "--skin NAME", "--language NAME", "--screen NAME", "--all",
            "--skin-color NAME", "--look LOOK", "--background R,G,B", "--select N", "--out PATH",
            "--sheet FILE", "--quality N", "--quiet", "--jobs N", "-h, --help" },
        "Exit codes:\n  0  done\n  1  failed" },
    { "package", { "--game DIR", "--theme NAME", "--out FILE.zip", "-h, --help" },
        "Exit codes:\n  0  done\n  1  failed" },
    { "check",
        { "--game DIR", "--theme NAME", "--skin NAME", "--language NAME", "--format FORMAT", "-h, --help" },
        "Exit code 0 when there is no error" },
    { "find", { "--game DIR", "--theme NAME", "--skin", "-h, --help" },
        "Exit code 0 when TEXT is found, 1 when it is not" },
    { "controls-gallery", { "--screenshot PATH", "-h, --help" }, "Exit codes:\n  0  done\n  1  failed" },
    { "new-theme", { "--game DIR", "--from THEME", "--name NEW", "-h, --help" },
        "Exit codes:\n  0  done\n  1  failed" },
};

// Help wins over whatever stands before it: the missing folder in "--game nowhere --help" and the
// unknown --bogus must bring neither a message nor a failing exit code.
TEST(CommandLine, EveryHelpNamesItsOptionsAndExitCodesWhereverTheFlagStands)
{
    for (const auto& help : Helps) {
        // The program itself has no command word, so its calls start with the first option.
        const QStringList command = *help.command ? QStringList { help.command } : QStringList();
        // After other arguments, even a wrong one or one that wants a value.
        const QList<QStringList> calls = { { "--help" }, { "-h" }, { "--game", "nowhere", "--help" },
            { "--bogus", "-h" }, { "extra", "--help" } };
        for (const QStringList& call : calls) {
            if (command.isEmpty() && call.first() == "extra")
                continue; // a first word is a command's name
            const QString line = (command + call).join(' ');
            const ProgramRun run = runProgram(command + call);
            EXPECT_EQ(run.exitCode, 0) << line.toStdString() << ": " << run.errors().toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << line.toStdString() << ": " << run.errors().toStdString();
            EXPECT_TRUE(run.out.startsWith("usage:")) << line.toStdString();
            // The newline and two spaces tie the option to the start of a row, so a mention inside
            // a sentence does not count. The space behind it keeps "--skin" from being satisfied
            // by a row for --skin-color.
            for (const QString& option : help.options)
                EXPECT_TRUE(run.out.contains("\n  " + option.toUtf8() + " "))
                    << line.toStdString() << " lacks " << option.toStdString();
            EXPECT_TRUE(run.out.contains(help.exitCodes)) << line.toStdString();
            if (command.isEmpty()) {
                EXPECT_FALSE(run.out.contains("\n  --screenshot")) << "the editor's is hidden";
            }
        }
    }
}

// The usages of one command in a help's synopsis, each joined into one line.
QStringList usagesOf(const QByteArray& help, const QString& command)
{
    // Collects every usage of the synopsis first and picks those of the command at the end,
    // because a continuation line does not name the command it belongs to.
    QStringList usages;
    // The synopsis is the text before the first empty line; the table of options after it must not
    // be read as usages.
    for (const QString& line : QString::fromUtf8(help).section("\n\n", 0, 0).split('\n')) {
        const QString text = line.trimmed();
        // A line with the program's name begins a new usage. Any other line indented by at least
        // three spaces continues the last one, which is why the untrimmed line is tested for its
        // indent.
        if (text.startsWith("melodrex-theme-edit ") || text.startsWith("usage: melodrex-theme-edit "))
            usages << text;
        else if (!usages.isEmpty() && line.startsWith("   "))
            usages.last() += ' ' + text;
    }
    // The name must be followed by a space or the end, so that a command is not mistaken for a
    // longer one that starts with the same word.
    return usages.filter(
        QRegularExpression("melodrex-theme-edit " + QRegularExpression::escape(command) + "( |$)"));
}

// The program's synopsis and each command's own name every option the
// command's table lists, so that neither falls behind the command.
TEST(CommandLine, EverySynopsisNamesEveryOptionOfItsCommand)
{
    const QByteArray program = runProgram({ "--help" }).out;
    // Takes the long name from a row of the table: "--game" from "  --game DIR" and "--help" from
    // "  -h, --help".
    const QRegularExpression row("\n  (?:-\\w, )?(--[a-z-]+)");
    for (const auto& help : Helps) {
        if (!*help.command)
            continue;
        // The options are read from the command's own help and not from the table above, so a new
        // option is covered as soon as its help lists it.
        const QByteArray own = runProgram({ help.command, "--help" }).out;
        // A command may have several usages. They are joined because an option needs to stand in
        // one of them, not in each.
        const QStringList synopses
            = { usagesOf(program, help.command).join(' '), usagesOf(own, help.command).join(' ') };
        // Stops with the command's name when no usage was found, instead of reporting every option
        // as lacking.
        for (const QString& synopsis : synopses)
            ASSERT_FALSE(synopsis.isEmpty()) << help.command;
        for (auto it = row.globalMatch(QString::fromUtf8(own)); it.hasNext();) {
            const QString option = it.next().captured(1);
            // The synopsis need not name --help, which every command has.
            if (option == "--help")
                continue;
            // No letter or hyphen may follow, so that render's --skin is not found in
            // --skin-color.
            const QRegularExpression named(QRegularExpression::escape(option) + "(?![a-z-])");
            for (const QString& synopsis : synopses)
                EXPECT_TRUE(named.match(synopsis).hasMatch())
                    << synopsis.toStdString() << " lacks " << option.toStdString();
        }
    }
}

TEST(CommandLine, VersionAndUnknownCommands)
{
    const ProgramRun version = runProgram({ "--version" });
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("melodrex-theme-edit ")) << version.out.constData();

    const ProgramRun unknown = runProgram({ "paint" });
    // An unknown first word is an error of the arguments, hence 2 and a message on standard error.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("unknown command: paint\n")) << unknown.err.constData();
}

// Help and --version end the command line; what follows them is refused
// with 2 rather than ignored.
TEST(CommandLine, NothingMayFollowHelpOrVersion)
{
    // The counterpart of the help test: words before the flag are forgiven, words after it are
    // not, even a command's name or an option the command has. The message starts with the
    // command, or with the program when there is none, and calls the flag --help where -h was
    // given.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--version", "extra" }, "melodrex-theme-edit: unexpected argument after --version: extra\n" },
        { { "--version", "--game", "." },
            "melodrex-theme-edit: unexpected argument after --version: --game\n" },
        { { "--help", "render" }, "melodrex-theme-edit: unexpected argument after --help: render\n" },
        { { "-h", "x" }, "melodrex-theme-edit: unexpected argument after --help: x\n" },
        { { "list-tags", "--help", "x" }, "list-tags: unexpected argument after --help: x\n" },
        { { "list-screens", "-h", "x" }, "list-screens: unexpected argument after --help: x\n" },
        { { "render", "--help", "--all" }, "render: unexpected argument after --help: --all\n" },
        { { "package", "--help", "x" }, "package: unexpected argument after --help: x\n" },
        { { "find", "--help", "x" }, "find: unexpected argument after --help: x\n" },
        { { "check", "--help", "x" }, "check: unexpected argument after --help: x\n" },
        { { "controls-gallery", "--help", "x" }, "controls-gallery: unexpected argument after --help: x\n" },
        { { "new-theme", "--help", "x" }, "new-theme: unexpected argument after --help: x\n" },
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
        // Only the start is compared, so more text may follow the message.
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.constData();
    }
    // After "--" a word is a word: find looks for the text "--help".
    EXPECT_EQ(
        runProgram({ "find", "--game", MTE_DEMO_GAME_DIR, "--theme", "Aurora", "--", "--help" }).exitCode, 1);
}

// Qt warns on stderr when XDG_RUNTIME_DIR is unset, missing or open to
// others; the commands print only their own output.
TEST(CommandLine, AnUnusableRuntimeFolderBringsNoQtWarning)
{
    TempDir dir;
    QDir().mkpath(dir.file("game"));
    const QString game = copyDemoGame(dir.file("game"));
    QDir().mkpath(dir.file("open"));
    // Set outright, since the mode a new folder gets depends on the umask. Reading and entering
    // are granted to group and others, where Qt wants a runtime folder that only its owner can
    // use.
    ASSERT_TRUE(QFile::setPermissions(dir.file("open"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::ExeOther));
    const QString out = dir.file("shot.png");
    // The program's own temporary folder, to see that it leaves nothing there.
    QDir().mkpath(dir.file("tmp"));
    // The three cases in turn: unset, a folder that does not exist, and one open to others.
    for (const QString& runtime : { QString(), dir.file("missing"), dir.file("open") }) {
        // A full render, so that Qt really starts up and would print its warning. TMPDIR sends
        // temporary files to a folder whose content the test can check.
        const ProgramRun run = runProgram({ "render", "--game", game, "--theme", "Aurora", "--skin",
                                              "Daylight", "--screen", "Main Screen", "--out", out },
            { .environment = { { "XDG_RUNTIME_DIR", runtime }, { "TMPDIR", dir.file("tmp") } } });
        EXPECT_EQ(run.exitCode, 0) << runtime.toStdString() << ": " << run.errors().toStdString();
        EXPECT_EQ(run.errors().toStdString(), "") << runtime.toStdString();
        // A missing folder must stay missing: the program may work around it but not create it.
        EXPECT_FALSE(QFileInfo::exists(dir.file("missing"))) << "the program made the folder it was given";
    }
    // Checked after all three runs, so a folder left behind by any one of them is noticed.
    EXPECT_TRUE(QDir(dir.file("tmp")).isEmpty()) << "the private runtime folder is removed at exit";
}

} // namespace
} // namespace mte::test
