// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedDialogs.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/ThemeDocument.h"
#include "core/ThemeSession.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace mte::test {

// A theme of a fresh copy of the demo game opened as Open leaves it: the
// document holds it and the state points at working copies, the colours are loaded, and every dialog
// is answered from a script.
class DemoSessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_ = useGameFolder(state_, copyDemoGame(dir_.path()));
        open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"));
    }

    void open(const QString& theme, const QString& skin, const QString& language)
    {
        ThemeChoice choice;
        choice.themeFile = themeFilePath(state_, theme);
        choice.skinDirectory = skinDirectoryPath(state_, theme);
        choice.skinFile = skinFilePath(choice.skinDirectory, skin);
        choice.languageFile = languageFilePath(state_, language);
        ASSERT_TRUE(document_.open(choice).ok) << state_.status.text().toStdString();
        loadColors(state_);
        state_.preview.skinColorName = QStringLiteral("Blue");
    }

    // Gives a working copy other bytes, as an earlier edit that was saved would.
    void rewrite(ThemeDocument::Part part, const QByteArray& bytes)
    {
        ASSERT_TRUE(document_.edit(QStringLiteral("setup"), {}, [&](ThemeDocument::Recorder&) {
            writeBytes(document_.workingCopy(part), bytes);
            return true;
        }));
        ASSERT_TRUE(document_.save());
    }

    // The file holds before with the one piece changed, every other byte kept.
    static void expectOnlyChange(
        const QString& file, const QByteArray& before, const QByteArray& from, const QByteArray& to)
    {
        ASSERT_EQ(before.count(from), 1) << from.toStdString();
        QByteArray expected = before;
        expected.replace(from, to);
        EXPECT_EQ(readBytes(file), expected);
    }

    TempDir dir_;
    QString game_;
    EditorState state_;
    ThemeDocument document_ { state_ };
    ScriptedDialogs dialogs_;
};

} // namespace mte::test
