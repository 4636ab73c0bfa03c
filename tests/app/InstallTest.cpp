// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

namespace mte::test {
namespace {

// Checks what a user gets from an installation by running programs on it and reading the files
// they leave. The tests of the installed tree call install() for a fresh prefix in a temporary
// folder and stop when it comes back empty; the Debian test has cpack build a package instead and
// lets dpkg install and purge it in a private root. runInstalled() and storedConfig() belong
// together, as the first points the editor at data and config folders in the same temporary folder
// where the second looks. The manual page test compares two texts, the rendered page and the
// program's own help, through pagePart() and helpOptions().
const QString InstalledDemoGame = QStringLiteral("share/melodrex-theme-edit/demo-game");

// Installs this build tree into dir's "prefix" as a user would; empty on failure.
QString install(const TempDir& dir)
{
    const QString prefix = dir.file(QStringLiteral("prefix"));
    const ProgramRun run = runProgram({ "--install", MTE_BUILD_DIR, "--prefix", prefix },
        { .program = QStringLiteral(MTE_CMAKE_COMMAND), .environment = {} });
    // EXPECT and not ASSERT, since gtest's ASSERT macros work only in functions that return void.
    // The empty result carries the failure to the caller, which has to stop on it.
    EXPECT_EQ(run.exitCode, 0) << run.errors().toStdString() << run.out.toStdString();
    return run.exitCode == 0 ? prefix : QString();
}

// A tool the test suite needs, which scripts/setup.sh installs.
QString tool(const QString& name)
{
    // Searches PATH and gives an empty string for a tool that isn't there. The failure is recorded
    // here, so a caller's ASSERT on the path only ends the test early.
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is missing (scripts/setup.sh installs it)";
    return path;
}

ProgramRun runTool(
    const QString& path, const QStringList& args, const QMap<QString, QString>& environment = {})
{
    return runProgram(args, { .program = path, .environment = environment });
}

// The installed editor with its data and configuration folders in dir.
ProgramRun runInstalled(const QString& prefix, const TempDir& dir, const QStringList& args)
{
    // Both XDG variables lead into dir, which keeps the run away from the settings and data of
    // whoever starts the tests and lets each test begin with empty folders.
    return runProgram(args,
        { .program = prefix + QStringLiteral("/bin/melodrex-theme-edit"),
            .environment = { { QStringLiteral("XDG_DATA_HOME"), dir.file(QStringLiteral("data")) },
                { QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")) } } });
}

// config.ini in the configuration folder; none is ever written beside the installed program.
QByteArray storedConfig(const QString& prefix, const TempDir& dir)
{
    EXPECT_FALSE(QFileInfo::exists(prefix + QStringLiteral("/bin/config.ini")));
    return readBytes(dir.file(QStringLiteral("config/melodrex-theme-edit/config.ini")));
}

TEST(Install, TheInstalledEditorCopiesItsOwnDemoGame)
{
    TempDir dir;
    const QString prefix = install(dir);
    ASSERT_FALSE(prefix.isEmpty());

    const ProgramRun run
        = runInstalled(prefix, dir, { "--screenshot", dir.file(QStringLiteral("shot.png")) });
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    EXPECT_FALSE(QImage(dir.file(QStringLiteral("shot.png"))).isNull());

    // The closing slash is needed twice: theme names are appended straight to copy, and the
    // EXEDirectory entry is expected with the slash at its end.
    const QString copy = dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game/"));
    for (const char* theme : { "Themes/Aurora.ini", "Themes/Plain.ini" }) {
        const QByteArray installed = readBytes(prefix + u'/' + InstalledDemoGame + u'/' + theme);
        // Two empty byte arrays would compare equal, so the installed file must have content
        // before the comparison below means anything.
        EXPECT_FALSE(installed.isEmpty()) << theme;
        EXPECT_EQ(readBytes(copy + theme), installed) << theme;
    }
    EXPECT_TRUE(storedConfig(prefix, dir).contains(("EXEDirectory=" + copy).toUtf8()));
}

TEST(Install, TheDesktopFindsAValidEntryMetainfoAndIcons)
{
    TempDir dir;
    const QString prefix = install(dir);
    ASSERT_FALSE(prefix.isEmpty());
    const QString share = prefix + QStringLiteral("/share/");
    const QString id = QStringLiteral(MTE_APP_ID);

    // AppStream wants its component ID in lower case; the entry keeps the windows' name.
    const QString metainfo = share + "metainfo/" + id.toLower() + ".metainfo.xml";
    struct Validation {
        QString tool;
        QStringList args;
        QByteArray clean; // the end of all a tool prints for a file without any finding, hints included
    };
    const Validation validations[] = {
        { "desktop-file-validate", { share + "applications/" + id + ".desktop" }, "" },
        { "appstreamcli", { "validate", "--no-net", "--pedantic", metainfo }, "Validation was successful." },
    };
    for (const Validation& validation : validations) {
        const QString path = tool(validation.tool);
        ASSERT_FALSE(path.isEmpty());
        const ProgramRun run = runTool(path, validation.args);
        EXPECT_EQ(run.exitCode, 0) << path.toStdString() << ": " << run.errors().toStdString();
        const QByteArray out = run.out.trimmed();
        // A hint printed ahead of the closing sentence brings a line break into the trimmed
        // output, so appstreamcli fails here on a mere hint even when its exit code is 0.
        EXPECT_TRUE(!out.contains('\n') && out.endsWith(validation.clean))
            << path.toStdString() << ": " << out.toStdString();
    }
    EXPECT_TRUE(readBytes(metainfo).contains("<project_license>GPL-3.0-or-later</project_license>"));

    // arg() fills both places of %1, so 48 gives icons/hicolor/48x48/apps/. An icon that is
    // missing or can't be decoded loads as a null image of size 0x0 and fails the same comparison.
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        const QImage icon(share + QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size) + id + ".png");
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(readBytes(share + "icons/hicolor/scalable/apps/" + id + ".svg").contains("<svg "));
}

TEST(Install, WithoutItsDemoGameTheInstalledEditorStopsAndStoresNothing)
{
    // Each pass installs anew because the one before has deleted part of its installation.
    for (const bool leaveEmptyFolder : { false, true }) {
        SCOPED_TRACE(leaveEmptyFolder ? "empty demo game" : "no demo game");
        TempDir dir;
        const QString prefix = install(dir);
        ASSERT_FALSE(prefix.isEmpty());
        const QString demo = prefix + u'/' + InstalledDemoGame;
        ASSERT_TRUE(QDir(demo).removeRecursively());
        // The whole demo folder is gone by now, so mkpath() makes it again together with an empty
        // Themes folder: the folder is there but holds no theme.
        if (leaveEmptyFolder)
            QDir().mkpath(demo + QStringLiteral("/Themes"));

        const ProgramRun run
            = runInstalled(prefix, dir, { "--screenshot", dir.file(QStringLiteral("shot.png")) });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors().contains(QStringLiteral("demo game is missing or empty")))
            << run.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("shot.png"))));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game"))));
        // A stored game folder would be an absolute path and so start with a slash. The check
        // allows a config file that has no such entry or an empty one.
        EXPECT_FALSE(storedConfig(prefix, dir).contains("EXEDirectory=/"));
    }
}

// The rows "  --name VALUE  description" of a help text, by the option's long name.
QSet<QString> helpOptions(const QString& help)
{
    QSet<QString> options;
    // The multiline option lets ^ match at each line of the help. A row "  -o, --out FILE  text"
    // and a row "  --out FILE  text" both yield "--out"; an option named within a description is
    // passed over, as it doesn't start the row.
    static const QRegularExpression row(
        QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)"), QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(help); it.hasNext();)
        options.insert(it.next().captured(1));
    return options;
}

// The rendered page's lines below heading (a section at indent 0, a
// subsection at indent 3) up to the next heading of the same or a higher level.
QString pagePart(const QStringList& page, const QString& heading)
{
    // Tells headings from text by indent alone: "OPTIONS" is 0, "   package" with exactly three
    // spaces is 1, and deeper or blank lines are -1. The size test comes first so that at(3) stays
    // within the line.
    const auto level = [](const QString& line) {
        if (!line.isEmpty() && !line.front().isSpace())
            return 0;
        if (line.size() > 3 && line.startsWith(QLatin1String("   ")) && !line.at(3).isSpace())
            return 1;
        return -1; // text
    };
    // The heading must itself be at indent 0 or 3. With -1 here no later line could end the part,
    // and it would run to the end of the page.
    const int headingLevel = level(heading);
    QString part;
    bool inside = false;
    for (const QString& line : page) {
        // Below a section (0) only another section ends the part, so its subsections are included;
        // below a subsection (1) either kind ends it. A heading that isn't on the page leaves the
        // part empty.
        if (inside && level(line) >= 0 && level(line) <= headingLevel)
            break;
        if (inside)
            part += line + u'\n';
        else if (line == heading)
            inside = true;
    }
    return part;
}

TEST(Install, TheManualPageHasEveryCommandWithItsOptionsAndTheExitCodes)
{
    TempDir dir;
    const QString prefix = install(dir);
    ASSERT_FALSE(prefix.isEmpty());
    const QString man = tool(QStringLiteral("man"));
    ASSERT_FALSE(man.isEmpty());

    // Found by name where the installation's manual pages are looked for.
    const QMap<QString, QString> manPath = { { "MANPATH", prefix + "/share/man" } };
    const ProgramRun where = runTool(man, { "-w", "melodrex-theme-edit" }, manPath);
    EXPECT_EQ(where.exitCode, 0) << where.errors().toStdString();
    // The exact path shows that man took the page from this prefix and not from a copy installed
    // on the system.
    EXPECT_EQ(where.out.trimmed(), (prefix + "/share/man/man1/melodrex-theme-edit.1.gz").toUtf8());

    // Wide enough that no line of a term is broken; groff's warnings are lintian's.
    const ProgramRun rendered = runTool(man,
        { "--warnings", "-P", "cat", "-l", prefix + "/share/man/man1/melodrex-theme-edit.1.gz" },
        { { "MANWIDTH", "250" }, { "LC_ALL", "C.UTF-8" } });
    ASSERT_EQ(rendered.exitCode, 0) << rendered.errors().toStdString();
    // groff reports its warnings on the error stream and the page can still render with exit code
    // 0, so the stream has to be empty as well.
    EXPECT_EQ(rendered.errors(), QString());
    // Drops each character that is followed by a backspace, which is how terminals' bold and
    // underline are overstruck: "N\bN" becomes "N". pagePart() compares whole lines with the
    // heading and would miss an overstruck one.
    const QStringList page
        = QString::fromUtf8(rendered.out).remove(QRegularExpression(".\\x08")).split(u'\n');

    const ProgramRun help = runProgram({ "--help" });
    ASSERT_EQ(help.exitCode, 0);
    QStringList commands;
    // Takes the word after the program name in the usage lines, such as "package". It must start
    // with a small letter, so a usage line that goes on with an option or a bracket adds no
    // command.
    static const QRegularExpression usage(
        QStringLiteral("^  melodrex-theme-edit ([a-z][\\w-]*)"), QRegularExpression::MultilineOption);
    for (auto it = usage.globalMatch(QString::fromUtf8(help.out)); it.hasNext();)
        commands << it.next().captured(1);
    commands.removeDuplicates();
    // With no command found the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(commands.isEmpty());

    // Static, so the lambda below can use it without capturing it.
    static const QRegularExpression option(QStringLiteral("--[\\w-]+"));
    // Collects options anywhere in a text, unlike helpOptions(), which reads only the starts of
    // rows: on the page an option counts wherever it is mentioned.
    const auto optionsIn = [](const QString& text) {
        QSet<QString> found;
        for (auto it = option.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured(0));
        return found;
    };
    // contains() with a set asks for a subset: each option of the help must be on the page, while
    // the page may name more.
    EXPECT_TRUE(optionsIn(pagePart(page, "OPTIONS")).contains(helpOptions(QString::fromUtf8(help.out))));
    for (const QString& command : std::as_const(commands)) {
        const ProgramRun commandHelp = runProgram({ command, "--help" });
        ASSERT_EQ(commandHelp.exitCode, 0) << command.toStdString();
        const QSet<QString> expected = helpOptions(QString::fromUtf8(commandHelp.out));
        // Commands are subsections of the page, hence the indent of three spaces that pagePart()
        // needs to find the heading.
        const QSet<QString> shown = optionsIn(pagePart(page, "   " + command));
        // An empty set is contained in any other, so a help text whose rows were no longer
        // recognised would pass the next check unnoticed.
        EXPECT_FALSE(expected.isEmpty()) << command.toStdString();
        EXPECT_TRUE(shown.contains(expected))
            << command.toStdString() << " lacks "
            << QStringList((expected - shown).values()).join(' ').toStdString();
    }
    const QString exitStatus = pagePart(page, "EXIT STATUS");
    for (const char* meaning : { "done", "failed", "bad arguments" })
        EXPECT_TRUE(exitStatus.contains(QLatin1String(meaning))) << exitStatus.toStdString();
}

// Every file and folder below root, relative to it.
QStringList entriesBelow(const QString& root)
{
    QStringList entries;
    // Hidden and System bring in dot files and broken links too, which a purge could also leave
    // behind.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

TEST(Install, TheDebianPackageIsLintianCleanAndPurgesWithoutATrace)
{
    // cpack is taken from the folder of the cmake that this build was configured with, not from
    // PATH.
    const QString cpack
        = QFileInfo(QStringLiteral(MTE_CMAKE_COMMAND)).dir().filePath(QStringLiteral("cpack"));
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty())
        GTEST_SKIP() << "dpkg-dev is missing: no Debian package is made";
    TempDir dir;
    const ProgramRun packed = runTool(cpack,
        { "--config", MTE_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B",
            dir.file(QStringLiteral("out")) });
    ASSERT_EQ(packed.exitCode, 0) << packed.out.toStdString() << packed.errors().toStdString();
    const QStringList debs = QDir(dir.file(QStringLiteral("out"))).entryList({ "*.deb" }, QDir::Files);
    // Also guards debs.first() below, which needs a list that isn't empty.
    ASSERT_EQ(debs.size(), 1);
    const QString deb = dir.file(QStringLiteral("out/") + debs.first());

    // Looked up directly and not through tool(), which would fail the test: without lintian only
    // this part is left out.
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (!lintian.isEmpty()) {
        const ProgramRun checked = runTool(lintian, { "--fail-on", "error,warning", deb });
        EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.errors().toStdString();
        // Stricter than the exit code: a remark that lintian prints without counting it as an
        // error or a warning fails here.
        EXPECT_EQ(checked.out.trimmed(), QByteArray()) << checked.errors().toStdString();
    }

    // Into a root of its own, with dpkg's empty database.
    if (::geteuid() != 0)
        GTEST_SKIP() << "dpkg installs only as root";
    const QString root = dir.file(QStringLiteral("root"));
    for (const char* folder : { "info", "updates", "triggers" })
        ASSERT_TRUE(QDir().mkpath(root + "/var/lib/dpkg/" + folder));
    writeBytes(root + "/var/lib/dpkg/status", {});
    writeBytes(root + "/var/lib/dpkg/available", {});
    // The empty status file names no installed package that could meet a dependency, so dpkg would
    // refuse without --force-depends. Sending the log to /dev/null keeps it out of the root that
    // is searched after the purge.
    const QStringList dpkg = { "--root=" + root, "--log=/dev/null", "--force-depends" };
    const ProgramRun installed = runTool(QStringLiteral("dpkg"), dpkg + QStringList { "-i", deb });
    ASSERT_EQ(installed.exitCode, 0) << installed.errors().toStdString();
    for (const char* file : { "usr/bin/melodrex-theme-edit", "usr/share/man/man1/melodrex-theme-edit.1.gz",
             "usr/share/doc/melodrex-theme-edit/copyright", "usr/share/doc/melodrex-theme-edit/changelog.gz",
             "usr/share/doc/melodrex-theme-edit/demo-game/README.md",
             "usr/share/melodrex-theme-edit/demo-game/Themes/Aurora.ini" })
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + file)) << file;
    EXPECT_FALSE(QFileInfo::exists(root + "/usr/share/melodrex-theme-edit/demo-game/README.md"));

    const ProgramRun purged
        = runTool(QStringLiteral("dpkg"), dpkg + QStringList { "--purge", "melodrex-theme-edit" });
    ASSERT_EQ(purged.exitCode, 0) << purged.errors().toStdString();
    for (const QString& entry : entriesBelow(root)) {
        // Only dpkg's own database and the folders above it may remain. A leftover usr or
        // usr/share, even when empty, fails.
        EXPECT_TRUE(entry == "var" || entry == "var/lib" || entry.startsWith(QStringLiteral("var/lib/dpkg")))
            << entry.toStdString();
        // Applies inside the database as well, where dpkg keeps files named after the package,
        // such as var/lib/dpkg/info/melodrex-theme-edit.list.
        EXPECT_FALSE(entry.contains(QStringLiteral("melodrex"))) << entry.toStdString();
    }
    // The package's record is text within the status file, so the search by file names above can't
    // see it.
    EXPECT_FALSE(readBytes(root + "/var/lib/dpkg/status").contains("melodrex-theme-edit"));
}

} // namespace
} // namespace mte::test
