#include "support/TestFiles.h"
#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/ScreenCatalogue.h"
#include "core/ThemeSession.h"

#include <gtest/gtest.h>

#include <QDir>

namespace mte {
namespace {

    // A game folder with one theme (and a stale working copy of it), a theme
    // without skins, two skins and two languages.
    class ThemeSessionTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            game.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n");
            game.write("Themes/Aurora.ini.tmp", "stale\r\n");
            game.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
            game.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n");
            game.write("Skins/Aurora/Night.ini", "[Skin]\r\nName=Night\r\n");
            game.write("Languages/English.ini", "[Text]\r\nSING=Sing\r\n");
            game.write("Languages/Deutsch.ini", "[Text]\r\nSING=Singen\r\n");
            state.GameDirectory = game.path() + QLatin1Char('/');
            state.LanguagesDirectory = state.GameDirectory + QStringLiteral("Languages");
        }

        void TearDown() override { SetWriteFaultHook({}); }

        ThemeChoice auroraDay() const
        {
            ThemeChoice choice;
            choice.ThemeFile = ThemeFilePath(state, QStringLiteral("Aurora"));
            choice.SkinDirectory = SkinDirectoryPath(state, QStringLiteral("Aurora"));
            choice.SkinFile = SkinFilePath(choice.SkinDirectory, QStringLiteral("Day"));
            choice.LanguageFile = LanguageFilePath(state, QStringLiteral("English"));
            return choice;
        }

        test::TempDir game;
        EditorState state;
    };

    TEST_F(ThemeSessionTest, ListsNamesWithoutExtensionAndNeverWorkingCopies)
    {
        QStringList themes = ListThemes(state);
        themes.sort();
        EXPECT_EQ(themes, (QStringList { "Aurora", "Bare" }));
        QStringList skins = ListSkins(state, QStringLiteral("Aurora"));
        skins.sort();
        EXPECT_EQ(skins, (QStringList { "Day", "Night" }));
        EXPECT_TRUE(ListSkins(state, QStringLiteral("Bare")).isEmpty());
        EXPECT_TRUE(ListSkins(state, QStringLiteral("..")).isEmpty());
        QStringList languages = ListLanguages(state);
        languages.sort();
        EXPECT_EQ(languages, (QStringList { "Deutsch", "English" }));
    }

    TEST_F(ThemeSessionTest, ChoicePathsStayInsideTheirFolders)
    {
        // A file name holding the game's separator is one literal name here.
        const QString theme = ThemeFilePath(state, QStringLiteral("..\\..\\evil"));
        EXPECT_EQ(QFileInfo(theme).absolutePath(), QDir(game.file("Themes")).absolutePath());
        EXPECT_EQ(auroraDay().SkinFile, game.file("Skins/Aurora/Day.ini"));
        EXPECT_EQ(auroraDay().LanguageFile, game.file("Languages/English.ini"));
    }

    TEST_F(ThemeSessionTest, ConfirmCopiesTheThreeFilesAndPointsTheStateAtTheCopies)
    {
        const ThemeChoice choice = auroraDay();
        ASSERT_TRUE(ConfirmTheme(state, choice));

        EXPECT_TRUE(state.ThemeLoaded);
        EXPECT_EQ(state.ThemeFile, choice.ThemeFile + ".tmp");
        EXPECT_EQ(state.SkinFile, choice.SkinFile + ".tmp");
        EXPECT_EQ(state.LanguageFile, choice.LanguageFile + ".tmp");
        EXPECT_EQ(state.SkinDirectory, game.file("Skins/Aurora"));
        // The stale copy is replaced by a fresh one.
        for (const QString& real : { choice.ThemeFile, choice.SkinFile, choice.LanguageFile })
            EXPECT_EQ(test::readBytes(real + ".tmp"), test::readBytes(real)) << real.toStdString();
    }

    TEST_F(ThemeSessionTest, FailedConfirmLeavesTheStateAsItWas)
    {
        ThemeChoice choice = auroraDay();
        choice.LanguageFile = LanguageFilePath(state, QStringLiteral("Missing"));

        EXPECT_FALSE(ConfirmTheme(state, choice));

        EXPECT_FALSE(state.ThemeLoaded);
        EXPECT_TRUE(state.ThemeFile.isEmpty());
        EXPECT_TRUE(state.SkinFile.isEmpty());
        EXPECT_TRUE(state.LanguageFile.isEmpty());
        EXPECT_TRUE(state.StatusText.contains("] Error while saving temporary files [")) << state.StatusText.toStdString();
        EXPECT_TRUE(state.StatusText.endsWith(']'));
    }

    TEST_F(ThemeSessionTest, SaveMakesEachRealFileEqualToItsWorkingCopy)
    {
        const ThemeChoice choice = auroraDay();
        ASSERT_TRUE(ConfirmTheme(state, choice));
        test::writeBytes(state.ThemeFile, "[Main]\r\nX=250\r\n");
        test::writeBytes(state.LanguageFile, "[Text]\r\nSING=Go\r\n");
        state.ThemeChanged = true;

        ASSERT_TRUE(SaveTheme(state));

        EXPECT_FALSE(state.ThemeChanged);
        for (const QString& copy : { state.ThemeFile, state.SkinFile, state.LanguageFile })
            EXPECT_EQ(test::readBytes(copy.chopped(4)), test::readBytes(copy)) << copy.toStdString();
        // The working copies stay in use.
        EXPECT_TRUE(state.ThemeFile.endsWith(".tmp"));
    }

    TEST_F(ThemeSessionTest, FailedSaveLeavesThatRealFileWholeAndKeepsTheChange)
    {
        const ThemeChoice choice = auroraDay();
        ASSERT_TRUE(ConfirmTheme(state, choice));
        test::writeBytes(state.ThemeFile, "[Main]\r\nX=250\r\n");
        test::writeBytes(state.SkinFile, "[Skin]\r\nName=Dusk\r\n");
        test::writeBytes(state.LanguageFile, "[Text]\r\nSING=Go\r\n");
        const QByteArray realSkin = test::readBytes(choice.SkinFile);
        const QByteArray realLanguage = test::readBytes(choice.LanguageFile);
        state.ThemeChanged = true;
        SetWriteFaultHook([&](const QString& path, const QByteArray&) { return path != choice.SkinFile; });

        EXPECT_FALSE(SaveTheme(state));

        EXPECT_EQ(test::readBytes(choice.ThemeFile), QByteArray("[Main]\r\nX=250\r\n"));
        EXPECT_EQ(test::readBytes(choice.SkinFile), realSkin);
        EXPECT_EQ(test::readBytes(choice.LanguageFile), realLanguage);
        EXPECT_TRUE(state.ThemeChanged);
        EXPECT_TRUE(state.StatusText.contains("] Error while saving files [")) << state.StatusText.toStdString();
        EXPECT_TRUE(state.StatusText.endsWith(']'));
    }

    TEST_F(ThemeSessionTest, SaveWithoutAnOpenThemeTouchesNoFile)
    {
        state.ThemeFile = auroraDay().ThemeFile; // a real file, no working copy
        const QByteArray before = test::readBytes(state.ThemeFile);
        EXPECT_FALSE(SaveTheme(state));
        EXPECT_EQ(test::readBytes(state.ThemeFile), before);
        EXPECT_TRUE(state.StatusText.contains("Error while saving files ["));
    }

    TEST_F(ThemeSessionTest, CloseForgetsTheThemeButKeepsTheWorkingCopies)
    {
        ASSERT_TRUE(ConfirmTheme(state, auroraDay()));
        const QString copy = state.ThemeFile;
        state.ThemeChanged = true;
        state.ThemeColors[0] = { QStringLiteral("Frame"), QStringLiteral("1 2 3") };
        FillScreenTable(state);

        CloseTheme(state);

        EXPECT_FALSE(state.ThemeLoaded);
        EXPECT_FALSE(state.ThemeChanged);
        for (const QString* path : { &state.GameDirectory, &state.LanguagesDirectory, &state.ThemeFile,
                 &state.SkinFile, &state.LanguageFile, &state.SkinDirectory })
            EXPECT_TRUE(path->isEmpty());
        EXPECT_TRUE(state.ThemeColors[0].name.isEmpty());
        EXPECT_TRUE(state.ScreenTable[0].displayName.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(copy));
    }

} // namespace
} // namespace mte
