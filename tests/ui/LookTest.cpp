// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndToEndSupport.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "preview/ElementMap.h"
#include "ui/HighlightFrame.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace mte::test {
namespace {

using LookTest = EditorFixture;

bool buttonPressed(const MainWindow& form)
{
    return form.toolBar()
        ->getButtonValue(int(MainWindow::ToolButton::GameLook), controls::McToolBar::ButtonField::Pressed)
        .toBool();
}

// The toolbar button and Ctrl+G switch the look; the status line says which
// one shows, and the next start takes the one kept.
TEST_F(LookTest, TheButtonAndCtrlGSwitchTheLookAndTheNextStartKeepsIt)
{
    openDemo();
    chooseScreen(QStringLiteral("Main Screen"));
    QAction* toggle = form->action(ToolButton::GameLook);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isChecked());

    clickButton(ToolButton::GameLook);
    EXPECT_EQ(state.preview.look, PreviewLook::Game);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(buttonPressed(*form));
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Game look")))
        << state.status.text().toStdString();
    EXPECT_EQ(readIni("Setup", "Look", "", state.game.configFile()), "game");

    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(state.preview.look, PreviewLook::Editing);
    EXPECT_FALSE(buttonPressed(*form));
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Editing look")))
        << state.status.text().toStdString();
    EXPECT_EQ(readIni("Setup", "Look", "", state.game.configFile()), "editor");

    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    form.reset();
    document.close();
    EditorState next;
    ThemeDocument nextDocument(next);
    MainWindow again(next, nextDocument, dialogs, dir.file(QStringLiteral("program")));
    EXPECT_EQ(next.preview.look, PreviewLook::Game);
    EXPECT_TRUE(again.action(ToolButton::GameLook)->isChecked());
    EXPECT_TRUE(buttonPressed(again));
}

// In the game look the window draws what render --look game draws; what the
// game hides cannot be picked and is outlined when chosen in the tag list;
// what it draws is picked and dragged as in the editing look.
TEST_F(LookTest, TheGameLookIsPickedAndDraggedAndOutlinesWhatTheGameHides)
{
    openDemo();
    clickButton(ToolButton::GameLook);
    chooseScreen(QStringLiteral("Main Screen"));
    EXPECT_EQ(workspacePixels(),
        renderCommand({ "--screen", "Main Screen", "--skin-color", "Blue", "--look", "game" }));
    const QImage gamePixels = workspacePixels();
    clickButton(ToolButton::GameLook);
    EXPECT_NE(workspacePixels(), gamePixels) << "the editing look draws otherwise";
    clickButton(ToolButton::GameLook);

    // A collection's child is hidden until one of them is chosen.
    const ElementMap& map = *form->elementMap();
    EXPECT_EQ(map.find(QStringLiteral("MainButtonMulti")), nullptr);
    clickTag(QStringLiteral("MainButtonMulti"));
    EXPECT_TRUE(form->highlightFrame()->isVisible());
    EXPECT_TRUE(form->highlightFrame()->dashed());
    clickTag(QStringLiteral("MainButtonSolo"));
    EXPECT_FALSE(form->highlightFrame()->dashed());

    ASSERT_NE(map.find(QStringLiteral("MainButtonSolo")), nullptr);
    const QRectF solo = map.find(QStringLiteral("MainButtonSolo"))->rect; // the map is redrawn below
    const QPoint from = solo.toAlignedRect().topLeft() + QPoint(6, 6);
    ASSERT_FALSE(map.hitsAt(from).isEmpty());
    ASSERT_EQ(map.elements().at(map.hitsAt(from).first()).tag, QStringLiteral("MainButtonSolo"));
    const QByteArray before = readBytes(state.files.theme());
    QWidget* area = form->workspace();
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, area->mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(area, &event);
    };
    mouse(QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 4; ++step)
        mouse(QEvent::MouseMove, from + QPoint(5, 3) * step);
    mouse(QEvent::MouseButtonRelease, from + QPoint(20, 12));
    EXPECT_EQ(document.history().undoText(), QStringLiteral("Move MainButtonSolo"));
    EXPECT_EQ(form->elementMap()->find(QStringLiteral("MainButtonSolo"))->rect.topLeft(),
        solo.topLeft() + QPointF(20, 12));
    form->undoAction()->trigger();
    EXPECT_EQ(readBytes(state.files.theme()), before);
}

} // namespace
} // namespace mte::test
