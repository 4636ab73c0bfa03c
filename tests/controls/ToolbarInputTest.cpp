#include "controls/McToolBar.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QSignalSpy>

using namespace mte::controls;

TEST(ToolbarInputProbe, QTestMove)
{
    McToolBar bar;
    bar.resize(200, 32);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy enter(&bar, &McToolBar::MouseEnter);
    QSignalSpy hover(&bar, &McToolBar::Hover);
    QTest::mouseMove(&bar, QPoint(10, 10));
    QTest::mouseMove(&bar, QPoint(12, 10));
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(hover.count(), 1);
}
