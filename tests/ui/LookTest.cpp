#include "EndToEndSupport.h"
#include "core/IniFile.h"
#include "core/Settings.h"

#include <QAction>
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

} // namespace
} // namespace mte::test
