// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/McToolBar.h"
#include "controls/ToolbarPopup.h"

#include <gtest/gtest.h>

using namespace mte::controls;

namespace {

// Pins down where McToolBar puts its buttons and which of them move to the overflow popup. Each
// test sets properties on a bar, then reads back positions, height and overflow list. The order of
// the setters matters, because some run a layout at once and others just store a value that the
// next layout picks up.
QList<QPoint> positions(const McToolBar& bar)
{
    QList<QPoint> out;
    for (int i = 1; i <= bar.buttonCount(); ++i)
        out << QPoint(bar.button(i).left, bar.button(i).top);
    return out;
}

// A shown bar of width 200 with eight buttons in one row of ten.
void makeWideRow(McToolBar& bar)
{
    bar.resize(200, 32);
    bar.show();
    bar.setButtonsPerRow(10);
    bar.setShowChevron(true);
    bar.setButtonCount(8);
}

} // namespace

TEST(ToolbarLayout, SeparatorsNarrowTheirCellAndRowsCountEntries)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    bar.setButtonCount(5);
    bar.setButtonIndex(2);
    bar.setButtonType(ToolbarButton::Type::Separator);
    // Three entries fill a row here. The separator's cell is 10 wide instead of 32, so button 3
    // starts at 32 + 10 = 42, and button 4 wraps because the separator counts as an entry.
    EXPECT_EQ(positions(bar), (QList<QPoint> { { 0, 0 }, { 32, 0 }, { 42, 0 }, { 0, 32 }, { 32, 32 } }));
    EXPECT_EQ(bar.height(), 64);

    bar.setBorderStyle(McToolBar::BorderStyle::Raised);
    EXPECT_EQ(positions(bar).first(), QPoint(2, 5));
    EXPECT_EQ(bar.height(), 2 * 32 + 7);

    // A Type set through setButtonValue takes effect at the next layout only.
    bar.setButtonValue(3, McToolBar::ButtonField::Type, ToolbarButton::Type::Separator);
    EXPECT_EQ(bar.button(4).left, 2);
    EXPECT_EQ(bar.button(5).left, 34);
    bar.setButtonsPerRow(5);
    EXPECT_EQ(bar.button(4).left, 2 + 32 + 10 + 10);
}

TEST(ToolbarLayout, ButtonsBeyondTheChevronZoneOverflowInUserModeOnly)
{
    McToolBar bar;
    makeWideRow(bar);
    // The chevron zone starts at 188. Button 5 ends at 5 * 32 = 160 and stays; button 6 would end
    // at 192, so it overflows with those after it.
    EXPECT_EQ(bar.overflow(), (QList<int> { 6, 7, 8 }));
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(bar.button(i).inOverflow) << i;
    EXPECT_EQ(positions(bar).mid(5), (QList<QPoint> { { 2, 5 }, { 34, 5 }, { 66, 5 } }));
    ASSERT_NE(bar.popup(), nullptr);
    EXPECT_EQ(bar.popup()->size(), QSize(100, 39));
    // The chevron button's frame (Classic3D) ends in a black column at 188 + 9.
    EXPECT_EQ(bar.buffer().pixel(197, 5), qRgb(0, 0, 0));
    EXPECT_NE(bar.buffer().pixel(198, 5), qRgb(0, 0, 0));

    McToolBar design(nullptr, McToolBar::Mode::Design);
    makeWideRow(design);
    EXPECT_TRUE(design.overflow().isEmpty());
    EXPECT_EQ(design.button(8).left, 7 * 32);
    EXPECT_EQ(design.popup(), nullptr);
}

TEST(ToolbarLayout, ShowChevronWaitsForTheNextLayout)
{
    McToolBar bar;
    bar.resize(200, 32);
    bar.show();
    bar.setButtonsPerRow(10);
    bar.setButtonCount(8);
    bar.setShowChevron(true);
    EXPECT_TRUE(bar.overflow().isEmpty());
    bar.resize(150, 32);
    // The resize runs the layout that picks up the chevron. Its zone now starts at 138: four
    // buttons end at 128, a fifth would end at 160.
    EXPECT_EQ(bar.overflow(), (QList<int> { 5, 6, 7, 8 }));
    bar.setShowChevron(false);
    bar.setButtonsWidth(32); // any relayout property
    EXPECT_TRUE(bar.overflow().isEmpty());
}

TEST(ToolbarLayout, ZeroButtonsPerRowLeavesTheLayoutAsItWas)
{
    McToolBar bar;
    makeWideRow(bar);
    const auto before = positions(bar);
    bar.setButtonsPerRow(0);
    EXPECT_EQ(bar.height(), 32);
    EXPECT_EQ(positions(bar), before);
    EXPECT_EQ(bar.overflow(), (QList<int> { 6, 7, 8 }));
    // With zero buttons per row there is no position to give for button 2, while button 1 still
    // answers with the origin.
    EXPECT_FALSE(bar.getButtonPosition(2, false).has_value());
    EXPECT_EQ(bar.getButtonPosition(1, false), QPoint(0, 0));
}
