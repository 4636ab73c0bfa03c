// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeSession.h"

#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/ScreenCatalogue.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mte {
namespace {

// A game folder with one theme (and a stale working copy of it), a theme
// without skins, two skins and two languages. The listings are
// ThemeCatalogTest's.
class ThemeSessionTest : public ::testing::Test {
protected:
    // The stale working copy holds a text unlike the theme's, so the two files can be told apart
    // by content. The files are in place before the state is pointed at the folder.
    void SetUp() override
    {
        game_.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n");
        game_.write("Themes/Aurora.ini.tmp", "stale\r\n");
        game_.write("Themes/Aurora.ini.lock", "1\r\n");
        game_.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n");
        game_.write("Skins/Aurora/Night.ini", "[Skin]\r\nName=Night\r\n");
        game_.write("Languages/English.ini", "[Text]\r\nSING=Sing\r\n");
        game_.write("Languages/Deutsch.ini", "[Text]\r\nSING=Singen\r\n");
        test::useGameFolder(state_, game_.path());
    }

    // The hook is set through a free function and is not part of the fixture, so one left behind
    // by a test could make writes fail in later tests of the same process. An empty hook takes it
    // away, even after a failed test.
    void TearDown() override { setWriteFaultHook({}); }

    // Builds the paths from bare names, as a user's choice would give them. The skin file's path
    // is built on the skin directory, so that member has to be filled in first.
    ThemeChoice auroraDay() const
    {
        ThemeChoice choice;
        choice.themeFile = themeFilePath(state_, QStringLiteral("Aurora"));
        choice.skinDirectory = skinDirectoryPath(state_, QStringLiteral("Aurora"));
        choice.skinFile = skinFilePath(choice.skinDirectory, QStringLiteral("Day"));
        choice.languageFile = languageFilePath(state_, QStringLiteral("English"));
        return choice;
    }

    // Declared before the state, hence destroyed after it: the folder is still there while the
    // state is torn down.
    test::TempDir game_;
    EditorState state_;
};

TEST_F(ThemeSessionTest, ChoicePathsStayInsideTheirFolders)
{
    // A file name holding the game's separator is one literal name here.
    const QString theme = themeFilePath(state_, QStringLiteral("..\\..\\evil"));
    // absolutePath() drops the last part of the path. If it equals the Themes folder, the name
    // added no directory level and did not climb out with its "..".
    EXPECT_EQ(QFileInfo(theme).absolutePath(), QDir(game_.file("Themes")).absolutePath());
    EXPECT_EQ(auroraDay().skinFile, game_.file("Skins/Aurora/Day.ini"));
    EXPECT_EQ(auroraDay().languageFile, game_.file("Languages/English.ini"));
}

TEST_F(ThemeSessionTest, CloseForgetsTheThemeButKeepsTheWorkingCopies)
{
    // The theme path is the working copy "Aurora.ini.tmp", which SetUp has already written; the
    // next line replaces its stale content.
    pointAt(state_, { auroraDay().themeFile + ".tmp", {}, {}, {} });
    test::writeBytes(state_.files.theme(), "[Main]\r\n");
    // A copy of the string, taken before closing. closeTheme() empties the path in the state, and
    // the last check still needs to know which file to look for.
    const QString copy = state_.files.theme();
    // Colours and screens are filled first, so that finding them empty afterwards shows that
    // closing cleared them.
    state_.colors.theme[0] = { QStringLiteral("Frame"), QStringLiteral("1 2 3") };
    state_.screens.fill();

    closeTheme(state_);

    EXPECT_FALSE(state_.files.loaded());
    // The game's directory and languages directory are among these paths: closing forgets the game
    // folder as well as the theme's own files.
    for (const QString* path :
        { &state_.game.directory(), &state_.game.languagesDirectory(), &state_.files.theme(),
            &state_.files.skin(), &state_.files.language(), &state_.files.skinDirectory() })
        EXPECT_TRUE(path->isEmpty());
    EXPECT_TRUE(state_.colors.theme[0].name.isEmpty());
    EXPECT_TRUE(state_.screens.rows()[0].displayName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(copy));
}

} // namespace
} // namespace mte
