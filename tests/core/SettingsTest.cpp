#include "core/Settings.h"

#include "CodePageSettingGuard.h"
#include "core/CodePage.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "support/TestFiles.h"
#include "support/UserConfigHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mte;
using mte::test::readBytes;
using mte::test::TempDir;
using mte::test::UserConfigHome;

namespace {

const QByteArray FreshConfig = "[Setup]\r\nEXEDirectory=\r\n";

// A game folder as the dialog would find it: it holds Melx.exe.
QString makeGame(const TempDir& dir, const QString& name)
{
    dir.write(name + "/Melx.exe", "");
    return dir.file(name) + "/";
}

} // namespace

TEST(Settings, ConfigFileIsCreatedBesideTheExecutableOnce)
{
    const TempDir exe;
    EditorState state;
    ensureConfigFile(state, exe.path());
    EXPECT_EQ(state.configFile, exe.file("config.ini"));
    EXPECT_EQ(readBytes(state.configFile), FreshConfig);

    mte::test::writeBytes(state.configFile, "[Setup]\nEXEDirectory=/g/\n");
    EditorState again;
    ensureConfigFile(again, exe.path() + "/");
    EXPECT_EQ(again.configFile, state.configFile);
    EXPECT_EQ(readBytes(state.configFile), "[Setup]\nEXEDirectory=/g/\n");
}

TEST(Settings, ReadOnlyExecutableFolderFallsBackToTheUserConfigFolder)
{
    const UserConfigHome home;
    const TempDir exe;
    const QFile::Permissions old = QFile::permissions(exe.path());
    QFile::setPermissions(
        exe.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    EditorState state;
    ensureConfigFile(state, exe.path());
    QFile::setPermissions(exe.path(), old);

    EXPECT_FALSE(QFileInfo::exists(exe.file("config.ini")));
    EXPECT_TRUE(state.configFile.startsWith(home.path() + "/")) << state.configFile.toStdString();
    EXPECT_TRUE(state.configFile.endsWith("/config.ini"));
    EXPECT_EQ(readBytes(state.configFile), FreshConfig);
}

TEST(Settings, FindGameDirectoryAcceptsOrAsks)
{
    const TempDir dir;
    const QString game = makeGame(dir, "Melodrex");
    const QString other = makeGame(dir, "Other Game");
    dir.write("HiddenOnly/.Melx.exe", "");
    const QString hiddenOnly = dir.file("HiddenOnly") + "/";

    const struct {
        QString stored;
        QString answer; // the dialog's; empty: cancelled
        bool asked;
        bool found;
        QString expected; // GameDirectory and the stored value afterwards
    } cases[] = {
        { game, "", false, true, game },
        { game.chopped(1), other + "Melx.exe", true, true, other }, // no trailing separator
        { dir.file("Gone") + "/", other + "Melx.exe", true, true, other },
        { hiddenOnly, other + "Melx.exe", true, true, other },
        { "", other + "Melx.exe", true, true, other },
        { game.chopped(1), "", true, false, "" },
    };
    for (const auto& c : cases) {
        const QString config = dir.file("config.ini");
        QFile::remove(config);
        ASSERT_TRUE(writeIni("Setup", "EXEDirectory", c.stored, config));
        const QByteArray before = readBytes(config);

        EditorState state;
        state.configFile = config;
        bool asked = false;
        const bool found = findGameDirectory(state, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked) << c.stored.toStdString();
        EXPECT_EQ(found, c.found) << c.stored.toStdString();
        EXPECT_EQ(state.gameDirectory, c.expected);
        if (c.found) {
            EXPECT_EQ(state.languagesDirectory, c.expected + "Languages");
            EXPECT_EQ(readIni("Setup", "EXEDirectory", "", config), c.expected);
        } else {
            EXPECT_TRUE(state.languagesDirectory.isEmpty());
            EXPECT_EQ(readBytes(config), before); // a cancelled dialog changes nothing
        }
    }
}

TEST(Settings, SetGameDirectoryStoresAnAbsoluteFolder)
{
    const TempDir dir;
    EditorState state;
    ensureConfigFile(state, dir.path());
    const QString game = makeGame(dir, "Game");
    setGameDirectory(state, QDir::current().relativeFilePath(game.chopped(1)));
    EXPECT_EQ(state.gameDirectory, game);
    EXPECT_EQ(state.languagesDirectory, game + "Languages");
    EXPECT_EQ(readBytes(state.configFile), "[Setup]\r\nEXEDirectory=" + game.toUtf8() + "\r\n");

    bool asked = false;
    EditorState next;
    next.configFile = state.configFile;
    EXPECT_TRUE(findGameDirectory(next, [&] {
        asked = true;
        return QString();
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(next.gameDirectory, game);
}

TEST(Settings, TheCodePageComesFromConfigAtStartAndWhenTheGameFolderIsSet)
{
    const test::CodePageSettingGuard guard;
    const struct {
        QByteArray setup; // the lines after [Setup]
        const char* codePage;
        bool reported;
    } cases[] = {
        { "EXEDirectory=\r\n", "windows-1252", false },
        { "EXEDirectory=\r\nCodePage=windows-1250\r\n", "windows-1250", false },
        { "codepage = CP1251\r\n", "windows-1251", false },
        { "CodePage=\r\n", "windows-1252", false },
        { "CodePage=UTF-8\r\n", "windows-1252", true },
        { "CodePage=Shift_JIS\r\n", "windows-1252", true },
        { "CodePage=nonsense\r\n", "windows-1252", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup.toStdString());
        const TempDir exe;
        const QString game = makeGame(exe, "Game");
        mte::test::writeBytes(exe.file("config.ini"), "[Setup]\r\n" + c.setup);
        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        EditorState state;
        ensureConfigFile(state, exe.path());
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
        EXPECT_EQ(codePageSetting().settingsFile, state.configFile);
        EXPECT_EQ(
            state.statusText.contains(QStringLiteral("Error while reading Settings [CodePage ")), c.reported)
            << state.statusText.toStdString();

        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        setGameDirectory(state, game);
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        EXPECT_TRUE(findGameDirectory(state, {}));
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
    }
}

TEST(Settings, TheGameFolderIsStoredWholeInThisSystemsFileNames)
{
    const test::CodePageSettingGuard guard;
    const TempDir dir;
    EditorState state;
    ensureConfigFile(state, dir.path());
    // Letters no Windows-1252 holds, and a path longer than 255 characters.
    for (const QString& name : { QStringLiteral("Gra \u0141\u00F3d\u017A \u041F\u0435\u0441\u043D\u044F"),
             QString(120, u'a') + QLatin1Char('/') + QString(150, u'b') }) {
        SCOPED_TRACE(name.toStdString());
        const QString game = makeGame(dir, name);
        setGameDirectory(state, game);
        EXPECT_EQ(readBytes(state.configFile), "[Setup]\r\nEXEDirectory=" + game.toUtf8() + "\r\n");
        EditorState next;
        next.configFile = state.configFile;
        EXPECT_TRUE(findGameDirectory(next, {}));
        EXPECT_EQ(next.gameDirectory, game);
    }
}
