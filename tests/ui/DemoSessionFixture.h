#pragma once

#include "ScriptedDialogs.h"
#include "support/TestFiles.h"

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/ThemeSession.h"

#include <gtest/gtest.h>

namespace mte::test {

// A theme of a fresh copy of the demo game opened as Open leaves it: the
// state points at working copies, the colours are loaded, and every dialog
// is answered from a script.
class DemoSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = copyDemoGame(dir.path());
        state.GameDirectory = game;
        state.LanguagesDirectory = JoinPath(game, QStringLiteral("Languages"));
        Open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"));
    }

    void Open(const QString& theme, const QString& skin, const QString& language)
    {
        ThemeChoice choice;
        choice.ThemeFile = ThemeFilePath(state, theme);
        choice.SkinDirectory = SkinDirectoryPath(state, theme);
        choice.SkinFile = SkinFilePath(choice.SkinDirectory, skin);
        choice.LanguageFile = LanguageFilePath(state, language);
        ASSERT_TRUE(ConfirmTheme(state, choice)) << state.StatusText.toStdString();
        LoadColors(state);
        state.SkinColorName = QStringLiteral("Blue");
    }

    // The file holds before with the one piece changed, every other byte kept.
    static void ExpectOnlyChange(
        const QString& file, const QByteArray& before, const QByteArray& from, const QByteArray& to)
    {
        ASSERT_EQ(before.count(from), 1) << from.toStdString();
        QByteArray expected = before;
        expected.replace(from, to);
        EXPECT_EQ(readBytes(file), expected);
    }

    TempDir dir;
    QString game;
    EditorState state;
    ScriptedDialogs dialogs;
};

} // namespace mte::test
