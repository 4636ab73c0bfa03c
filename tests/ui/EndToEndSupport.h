// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedDialogs.h"
#include "controls/McToolBar.h"
#include "core/EditorState.h"
#include "core/ThemeDocument.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"
#include "support/UserConfigHome.h"
#include "ui/MainWindow.h"
#include "ui/ToolWindow.h"
#include "ui/Workspace.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace mte::test {

// The editor as the author meets it: the main window on a fresh copy of the
// demo game, without settings of earlier tests, with every dialog answered
// from a script.
class EditorFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        QDir().mkpath(dir.file(QStringLiteral("game")));
        QDir().mkpath(dir.file(QStringLiteral("program")));
        game = copyDemoGame(dir.file(QStringLiteral("game")));
        // The program folder is kept apart from the game folder, and both lie in the temporary
        // folder.
        form = std::make_unique<MainWindow>(state, document, dialogs, dir.file(QStringLiteral("program")));
        form->show();
    }

    void TearDown() override
    {
        // The window goes before the document it works on, and both are done while the temporary
        // folder still exists.
        form.reset();
        document.close();
    }

    // Opens a theme as a confirmed open dialog would.
    void openDemo(
        const QString& theme = QStringLiteral("Aurora"), const QString& skin = QStringLiteral("Daylight"))
    {
        // Sets the game folder directly, which takes the place of the file dialog that Open would
        // otherwise show first.
        form->useGameDirectory(game);
        QString why;
        ASSERT_TRUE(form->openTheme(theme, skin, QStringLiteral("English"), &why)) << why.toStdString();
    }

    // Dereferences without a check: before a theme is opened, and after it is closed, toolWindow()
    // is null.
    ToolWindow& tool() const { return *form->toolWindow(); }
    template <typename T> T* toolChild(const char* name) const
    {
        // Looks a widget up by its object name and type. The result is null when either does not
        // match, and the helpers below use it unchecked.
        return tool().findChild<T*>(QString::fromLatin1(name));
    }

    // The author's choice of a screen in the tool window's screen chooser.
    void chooseScreen(const QString& displayName)
    {
        auto* chooser = toolChild<QComboBox>("Combo1");
        const int index = chooser->findText(displayName);
        ASSERT_GE(index, 0) << displayName.toStdString();
        chooser->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so it is sent by hand.
        emit chooser->activated(index);
    }

    void clickTag(const QString& tag)
    {
        auto* list = toolChild<QListWidget>("List1");
        // The match is exact and case-sensitive, and a tag listed twice fails the check below just
        // as a missing one does.
        const QList<QListWidgetItem*> found = list->findItems(tag, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << tag.toStdString();
        list->setCurrentItem(found.first());
    }

    QTreeWidgetItem* keyRow(const QString& key) const
    {
        // MatchFixedString compares the whole text of the first column but ignores case, so "x"
        // would find the row X too. The first match wins.
        const QList<QTreeWidgetItem*> found
            = toolChild<QTreeWidget>("ListView1")->findItems(key, Qt::MatchFixedString);
        return found.isEmpty() ? nullptr : found.first();
    }

    void clickKey(const QString& key)
    {
        QTreeWidgetItem* row = keyRow(key);
        ASSERT_NE(row, nullptr) << key.toStdString();
        toolChild<QTreeWidget>("ListView1")->setCurrentItem(row);
    }

    void clickUpdate() { toolChild<QPushButton>("Command1")->click(); }

    using ToolButton = MainWindow::ToolButton;
    bool buttonEnabled(ToolButton button) const
    {
        return form->toolBar()
            ->getButtonValue(int(button), controls::McToolBar::ButtonField::Enabled)
            .toBool();
    }
    // A click on the toolbar button, as the toolbar reports it.
    void clickButton(ToolButton button) { emit form->toolBar()->clicked(int(button)); }

    // What the preview area paints itself, without the overlays on it.
    QImage workspacePixels() const
    {
        QWidget* area = form->workspace();
        QImage image(area->size(), QImage::Format_RGB32);
        // DrawChildren is left out of the flags, and that keeps the child widgets out of the
        // picture.
        area->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }

    // The render command's picture for the same choices.
    QImage renderCommand(const QStringList& extra) const
    {
        const QString out = dir.file(QStringLiteral("render.png"));
        // A picture left by an earlier call must not pass for this one. If the command writes
        // nothing, the returned image is null.
        QFile::remove(out);
        const QStringList args = { QStringLiteral("render"), QStringLiteral("--game"), game,
            QStringLiteral("--theme"), QStringLiteral("Aurora"), QStringLiteral("--skin"),
            QStringLiteral("Daylight"), QStringLiteral("--out"), out };
        const ProgramRun run = runProgram(args + extra);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    UserConfigHome configHome;
    // Declared first and so destroyed last: the folder outlives everything that has files in it.
    TempDir dir;
    QString game;
    EditorState state;
    // Built on state, which therefore has to be declared above it.
    ThemeDocument document { state };
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

} // namespace mte::test
