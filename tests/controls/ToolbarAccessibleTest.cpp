// SPDX-License-Identifier: GPL-3.0-or-later
// The painted toolbar as assistive tools and the keyboard meet it.
#include "controls/McToolBar.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace mte::controls;
using ButtonField = McToolBar::ButtonField;

namespace {

// Drives a painted toolbar through the accessibility interface and the keyboard instead of the
// mouse. The fixture shows a bar of three buttons with the middle one disabled, and both tests
// rely on that gap: pressing or moving must pass it by. Accessible children count from 0, while
// button indexes and the clicked signal count from 1, so child 2 is button 3.
class ToolbarAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar_.resize(300, 32);
        bar_.setButtonsPerRow(10);
        bar_.setButtonCount(3);
        const char* tips[] = { "Open", "Save", "Close" };
        for (int i = 1; i <= 3; ++i) {
            // With the caption empty, the accessible name has to come from the tooltip, which the
            // name check relies on.
            bar_.setButtonValue(i, ButtonField::Caption, QString());
            bar_.setButtonValue(i, ButtonField::ToolTip, QString::fromLatin1(tips[i - 1]));
        }
        bar_.setButtonValue(2, ButtonField::Enabled, false);
        bar_.show();
        // Screen positions are compared later, so the window must be up first; a failure here
        // skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar_));
    }

    McToolBar bar_;
};

} // namespace

TEST_F(ToolbarAccess, EachButtonIsAnAccessibleButtonWithItsNameStateAndPlace)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&bar_);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ToolBar);
    ASSERT_EQ(bar->childCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* button = bar->child(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->parent(), bar);
        EXPECT_EQ(bar->indexOfChild(button), i);
        names << button->text(QAccessible::Name);
        EXPECT_EQ(button->state().disabled, i == 1) << i;
        // Buttons are 32 pixels wide in a single row, so child 2 starts at x = 64 of the bar.
        EXPECT_EQ(button->rect().topLeft(), bar_.mapToGlobal(QPoint(32 * i, 0)));
    }
    EXPECT_EQ(names, (QStringList { "Open", "Save", "Close" }));

    // Its press action clicks an enabled button only.
    QSignalSpy clicks(&bar_, &McToolBar::clicked);
    // Child 1 is the disabled button, so two press actions must give one click, carrying index 1.
    for (int i : { 0, 1 }) {
        auto* action = bar->child(i)->actionInterface();
        ASSERT_NE(action, nullptr);
        action->doAction(QAccessibleActionInterface::pressAction());
    }
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().at(0).toInt(), 1);
}

TEST_F(ToolbarAccess, TheKeyboardMovesBetweenEnabledButtonsAndPresses)
{
    QSignalSpy clicks(&bar_, &McToolBar::clicked);
    bar_.activateWindow();
    // Focus arriving by Tab selects the first enabled button, which gives the arrow keys their
    // starting point.
    bar_.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(bar_.buttonIndex(), 1);
    QTest::keyClick(&bar_, Qt::Key_Right); // over the disabled Save
    EXPECT_EQ(bar_.buttonIndex(), 3);
    QTest::keyClick(&bar_, Qt::Key_Right); // round to the first
    EXPECT_EQ(bar_.buttonIndex(), 1);
    // Left from button 1 wraps round to 3, so Return and Space then each click button 3.
    QTest::keyClick(&bar_, Qt::Key_Left);
    QTest::keyClick(&bar_, Qt::Key_Return);
    QTest::keyClick(&bar_, Qt::Key_Space);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&bar_)->child(2)->state().focused);
}
