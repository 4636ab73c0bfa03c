#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

const QString InstalledDemoGame = QStringLiteral("share/melodrex-theme-edit/demo-game");

// Installs this build tree into dir's "prefix" as a user would; empty on failure.
QString install(const TempDir& dir)
{
    const QString prefix = dir.file(QStringLiteral("prefix"));
    const ProgramRun run = runProgram({ "--install", MTE_BUILD_DIR, "--prefix", prefix },
        { .program = QStringLiteral(MTE_CMAKE_COMMAND), .environment = {} });
    EXPECT_EQ(run.exitCode, 0) << run.errors().toStdString() << run.out.toStdString();
    return run.exitCode == 0 ? prefix : QString();
}

// The installed editor with its data and configuration folders in dir.
ProgramRun runInstalled(const QString& prefix, const TempDir& dir, const QStringList& args)
{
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

    const QString copy = dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game/"));
    for (const char* theme : { "Themes/Aurora.ini", "Themes/Plain.ini" }) {
        const QByteArray installed = readBytes(prefix + u'/' + InstalledDemoGame + u'/' + theme);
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

    struct Validation {
        QString tool;
        QStringList args;
        bool silentWhenClean; // desktop-file-validate prints its warnings and hints, yet exits 0
    };
    const Validation validations[] = {
        { "desktop-file-validate", { share + "applications/" + id + ".desktop" }, true },
        { "appstreamcli", { "validate", "--no-net", share + "metainfo/" + id + ".metainfo.xml" }, false },
    };
    for (const Validation& validation : validations) {
        const QString tool = QStandardPaths::findExecutable(validation.tool);
        ASSERT_FALSE(tool.isEmpty()) << validation.tool.toStdString()
                                     << " is missing (scripts/setup.sh installs it)";
        const ProgramRun run = runProgram(validation.args, { .program = tool, .environment = {} });
        EXPECT_EQ(run.exitCode, 0) << tool.toStdString() << ": " << run.out.toStdString()
                                   << run.errors().toStdString();
        if (validation.silentWhenClean) {
            EXPECT_EQ(run.out.trimmed(), QByteArray()) << tool.toStdString();
        }
    }

    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        const QImage icon(share + QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size) + id + ".png");
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    EXPECT_TRUE(readBytes(share + "icons/hicolor/scalable/apps/" + id + ".svg").contains("<svg "));
}

TEST(Install, WithoutItsDemoGameTheInstalledEditorStopsAndStoresNothing)
{
    for (const bool leaveEmptyFolder : { false, true }) {
        SCOPED_TRACE(leaveEmptyFolder ? "empty demo game" : "no demo game");
        TempDir dir;
        const QString prefix = install(dir);
        ASSERT_FALSE(prefix.isEmpty());
        const QString demo = prefix + u'/' + InstalledDemoGame;
        ASSERT_TRUE(QDir(demo).removeRecursively());
        if (leaveEmptyFolder)
            QDir().mkpath(demo + QStringLiteral("/Themes"));

        const ProgramRun run
            = runInstalled(prefix, dir, { "--screenshot", dir.file(QStringLiteral("shot.png")) });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors().contains(QStringLiteral("demo game is missing or empty")))
            << run.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("shot.png"))));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("data/melodrex-theme-edit/demo-game"))));
        EXPECT_FALSE(storedConfig(prefix, dir).contains("EXEDirectory=/"));
    }
}

} // namespace
} // namespace mte::test
