#include "core/ThemeSession.h"

#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/ScreenCatalogue.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mte {
namespace {

// A game folder with one theme (and a stale working copy of it), a theme
// without skins, two skins and two languages.
class ThemeSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n");
        game_.write("Themes/Aurora.ini.tmp", "stale\r\n");
        game_.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n");
        game_.write("Skins/Aurora/Night.ini", "[Skin]\r\nName=Night\r\n");
        game_.write("Languages/English.ini", "[Text]\r\nSING=Sing\r\n");
        game_.write("Languages/Deutsch.ini", "[Text]\r\nSING=Singen\r\n");
        state_.gameDirectory = game_.path() + QLatin1Char('/');
        state_.languagesDirectory = state_.gameDirectory + QStringLiteral("Languages");
    }

    void TearDown() override { setWriteFaultHook({}); }

    ThemeChoice auroraDay() const
    {
        ThemeChoice choice;
        choice.themeFile = themeFilePath(state_, QStringLiteral("Aurora"));
        choice.skinDirectory = skinDirectoryPath(state_, QStringLiteral("Aurora"));
        choice.skinFile = skinFilePath(choice.skinDirectory, QStringLiteral("Day"));
        choice.languageFile = languageFilePath(state_, QStringLiteral("English"));
        return choice;
    }

    test::TempDir game_;
    EditorState state_;
};

TEST_F(ThemeSessionTest, ListsNamesWithoutExtensionAndNeverWorkingCopies)
{
    QStringList themes = listThemes(state_);
    themes.sort();
    EXPECT_EQ(themes, (QStringList { "Aurora", "Bare" }));
    QStringList skins = listSkins(state_, QStringLiteral("Aurora"));
    skins.sort();
    EXPECT_EQ(skins, (QStringList { "Day", "Night" }));
    EXPECT_TRUE(listSkins(state_, QStringLiteral("Bare")).isEmpty());
    EXPECT_TRUE(listSkins(state_, QStringLiteral("..")).isEmpty());
    QStringList languages = listLanguages(state_);
    languages.sort();
    EXPECT_EQ(languages, (QStringList { "Deutsch", "English" }));
}

TEST_F(ThemeSessionTest, ChoicePathsStayInsideTheirFolders)
{
    // A file name holding the game's separator is one literal name here.
    const QString theme = themeFilePath(state_, QStringLiteral("..\\..\\evil"));
    EXPECT_EQ(QFileInfo(theme).absolutePath(), QDir(game_.file("Themes")).absolutePath());
    EXPECT_EQ(auroraDay().skinFile, game_.file("Skins/Aurora/Day.ini"));
    EXPECT_EQ(auroraDay().languageFile, game_.file("Languages/English.ini"));
}

TEST_F(ThemeSessionTest, ConfirmCopiesTheThreeFilesAndPointsTheStateAtTheCopies)
{
    const ThemeChoice choice = auroraDay();
    ASSERT_TRUE(confirmTheme(state_, choice));

    EXPECT_TRUE(state_.themeLoaded);
    EXPECT_EQ(state_.themeFile, choice.themeFile + ".tmp");
    EXPECT_EQ(state_.skinFile, choice.skinFile + ".tmp");
    EXPECT_EQ(state_.languageFile, choice.languageFile + ".tmp");
    EXPECT_EQ(state_.skinDirectory, game_.file("Skins/Aurora"));
    // The stale copy is replaced by a fresh one.
    for (const QString& real : { choice.themeFile, choice.skinFile, choice.languageFile })
        EXPECT_EQ(test::readBytes(real + ".tmp"), test::readBytes(real)) << real.toStdString();
}

TEST_F(ThemeSessionTest, FailedConfirmLeavesTheStateAsItWas)
{
    ThemeChoice choice = auroraDay();
    choice.languageFile = languageFilePath(state_, QStringLiteral("Missing"));

    EXPECT_FALSE(confirmTheme(state_, choice));

    EXPECT_FALSE(state_.themeLoaded);
    EXPECT_TRUE(state_.themeFile.isEmpty());
    EXPECT_TRUE(state_.skinFile.isEmpty());
    EXPECT_TRUE(state_.languageFile.isEmpty());
    EXPECT_TRUE(state_.statusText.contains("] Error while saving temporary files ["))
        << state_.statusText.toStdString();
    EXPECT_TRUE(state_.statusText.endsWith(']'));
}

TEST_F(ThemeSessionTest, SaveMakesEachRealFileEqualToItsWorkingCopy)
{
    const ThemeChoice choice = auroraDay();
    ASSERT_TRUE(confirmTheme(state_, choice));
    test::writeBytes(state_.themeFile, "[Main]\r\nX=250\r\n");
    test::writeBytes(state_.languageFile, "[Text]\r\nSING=Go\r\n");
    state_.themeChanged = true;

    ASSERT_TRUE(saveTheme(state_));

    EXPECT_FALSE(state_.themeChanged);
    for (const QString& copy : { state_.themeFile, state_.skinFile, state_.languageFile })
        EXPECT_EQ(test::readBytes(copy.chopped(4)), test::readBytes(copy)) << copy.toStdString();
    // The working copies stay in use.
    EXPECT_TRUE(state_.themeFile.endsWith(".tmp"));
}

TEST_F(ThemeSessionTest, FailedSaveLeavesThatRealFileWholeAndKeepsTheChange)
{
    const ThemeChoice choice = auroraDay();
    ASSERT_TRUE(confirmTheme(state_, choice));
    test::writeBytes(state_.themeFile, "[Main]\r\nX=250\r\n");
    test::writeBytes(state_.skinFile, "[Skin]\r\nName=Dusk\r\n");
    test::writeBytes(state_.languageFile, "[Text]\r\nSING=Go\r\n");
    const QByteArray realSkin = test::readBytes(choice.skinFile);
    const QByteArray realLanguage = test::readBytes(choice.languageFile);
    state_.themeChanged = true;
    setWriteFaultHook([&](const QString& path, const QByteArray&) { return path != choice.skinFile; });

    EXPECT_FALSE(saveTheme(state_));

    EXPECT_EQ(test::readBytes(choice.themeFile), QByteArray("[Main]\r\nX=250\r\n"));
    EXPECT_EQ(test::readBytes(choice.skinFile), realSkin);
    EXPECT_EQ(test::readBytes(choice.languageFile), realLanguage);
    EXPECT_TRUE(state_.themeChanged);
    EXPECT_TRUE(state_.statusText.contains("] Error while saving files ["))
        << state_.statusText.toStdString();
    EXPECT_TRUE(state_.statusText.endsWith(']'));
}

TEST_F(ThemeSessionTest, SaveWithoutAnOpenThemeTouchesNoFile)
{
    state_.themeFile = auroraDay().themeFile; // a real file, no working copy
    const QByteArray before = test::readBytes(state_.themeFile);
    EXPECT_FALSE(saveTheme(state_));
    EXPECT_EQ(test::readBytes(state_.themeFile), before);
    EXPECT_TRUE(state_.statusText.contains("Error while saving files ["));
}

TEST_F(ThemeSessionTest, CloseForgetsTheThemeButKeepsTheWorkingCopies)
{
    ASSERT_TRUE(confirmTheme(state_, auroraDay()));
    const QString copy = state_.themeFile;
    state_.themeChanged = true;
    state_.themeColors[0] = { QStringLiteral("Frame"), QStringLiteral("1 2 3") };
    fillScreenTable(state_);

    closeTheme(state_);

    EXPECT_FALSE(state_.themeLoaded);
    EXPECT_FALSE(state_.themeChanged);
    for (const QString* path : { &state_.gameDirectory, &state_.languagesDirectory, &state_.themeFile,
             &state_.skinFile, &state_.languageFile, &state_.skinDirectory })
        EXPECT_TRUE(path->isEmpty());
    EXPECT_TRUE(state_.themeColors[0].name.isEmpty());
    EXPECT_TRUE(state_.screenTable[0].displayName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(copy));
}

} // namespace
} // namespace mte
