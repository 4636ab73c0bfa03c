#include "controls/McToolBar.h"
#include "controls/SystemColors.h"
#include "controls/ToolTipWindow.h"
#include "controls/ToolbarPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace mte::controls;

namespace {

constexpr quint32 kRed = 0x000000FF;
const QRgb kHoverFace = qRgb(255, 127, 127); // red blended with white
const QRgb kDownFace = qRgb(255, 0, 0);

// A pointer move delivered at once, without running the event loop, so the
// rest timer ticks only when a test says so.
void moveTo(QWidget& w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Records the toolbar's events in the order they come.
class EventLog {
public:
    explicit EventLog(McToolBar& bar)
    {
        QObject::connect(&bar, &McToolBar::MouseEnter, [this] { events << "Enter"; });
        QObject::connect(&bar, &McToolBar::MouseLeave, [this] { events << "Leave"; });
        QObject::connect(&bar, &McToolBar::Hover, [this](int i) { events << QString("Hover %1").arg(i); });
        QObject::connect(&bar, &McToolBar::Click, [this](int i) { events << QString("Click %1").arg(i); });
        QObject::connect(&bar, &McToolBar::DblClick, [this](int i) { events << QString("DblClick %1").arg(i); });
        QObject::connect(&bar, &McToolBar::MouseDown, [this](int i, short b, short s, float x, float y) {
            events << QString("Down %1 %2 %3 %4,%5").arg(i).arg(b).arg(s).arg(x).arg(y);
        });
        QObject::connect(&bar, &McToolBar::MouseUp, [this](int i, short b, short, float, float) {
            events << QString("Up %1 %2").arg(i).arg(b);
        });
        QObject::connect(&bar, &McToolBar::MouseMove, [this](int i, short, short, float, float) {
            events << QString("Move %1").arg(i);
        });
    }
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
};

// A shown user-mode bar, 300 wide, four uncaptioned buttons in one row,
// ButtonsMode 4 with a red highlight.
class ToolbarInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.resize(300, 32);
        bar.SetButtonsPerRow(10);
        bar.SetButton_Count(4);
        bar.SetButtonsMode(4);
        bar.SetHoverColor(kRed);
        for (int i = 1; i <= 4; ++i)
            bar.SetButtonValue(i, 1, QString());
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        leave(bar);
        log.take();
    }

    static void leave(QWidget& w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&w, &e);
    }

    void restTicks(int n)
    {
        for (int k = 0; k < n; ++k) {
            QTimerEvent e(1);
            QApplication::sendEvent(&bar, &e);
        }
    }

    QRgb face(int button) const { return bar.buffer().pixel(32 * (button - 1) + 10, 10); }

    McToolBar bar;
    EventLog log{bar};
};

} // namespace

TEST_F(ToolbarInput, HoverPressReleaseAndClickComeInOrder)
{
    QTest::mouseMove(&bar, QPoint(40, 10));
    EXPECT_EQ(log.take(), (QStringList{"Enter", "Hover 2", "Move 2"}));
    EXPECT_EQ(bar.Button_Index(), 2);
    EXPECT_EQ(face(2), kHoverFace);

    QTest::mousePress(&bar, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 10));
    EXPECT_EQ(log.take(), (QStringList{"Down 2 1 1 40,10"}));
    EXPECT_TRUE(bar.isPressed());
    EXPECT_EQ(face(2), kDownFace);

    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(log.take(), (QStringList{"Up 2 1", "Click 2"}));
    EXPECT_EQ(face(2), kHoverFace);

    // A double click: the second release gives no second Click.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    QStringList kinds;
    for (const QString& e : log.take())
        kinds << e.section(u' ', 0, 1);
    EXPECT_EQ(kinds, (QStringList{"Down 2", "Up 2", "Click 2", "DblClick 2", "Up 2"}));

    // Leaving clears the hot button and the pressed flag.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(40, 10));
    log.take();
    leave(bar);
    EXPECT_EQ(log.take(), (QStringList{"Leave"}));
    EXPECT_EQ(bar.Button_Index(), -1);
    EXPECT_FALSE(bar.isPressed());
    EXPECT_EQ(face(2), bar.buffer().pixel(200, 10));
}

TEST_F(ToolbarInput, DisabledButtonsAndPlainSeparatorsDoNotReact)
{
    bar.SetButtonValue(2, 2, false);
    bar.SetButtonValue(3, 0, 1);
    bar.SetButtonValue(4, 0, 2);
    bar.SetButtonsPerRow(10); // lay the separators out

    for (const QPoint p : {QPoint(40, 10), QPoint(68, 10)}) {
        moveTo(bar, p);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(log.take(), QStringList{"Enter"});
    EXPECT_EQ(bar.Button_Index(), -1);

    // Type 2 is painted as a separator but reacts like a button.
    moveTo(bar, QPoint(78, 10));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(78, 10));
    EXPECT_EQ(log.take(), (QStringList{"Hover 4", "Move 4", "Down 4 1 0 78,10", "Up 4 1", "Click 4"}));
}

TEST_F(ToolbarInput, HitCellsAreStrictAndFollowTheBorder)
{
    bar.SetBorderStyle(1); // first cell at (2, 5)
    struct Case {
        QPoint at;
        int hot;
    };
    const Case cases[] = {{{3, 6}, 1}, {{33, 36}, 1}, {{2, 6}, -1}, {{3, 5}, -1}, {{34, 6}, -1}, {{35, 6}, 2}};
    for (const auto& c : cases) {
        moveTo(bar, c.at);
        EXPECT_EQ(bar.Button_Index(), c.hot) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ToolbarInput, ToolTipAfterFiveRestTicksGoneOnTheNextMove)
{
    bar.SetButtonValue(2, 6, "Save");
    bar.SetButtonValue(2, 1, "File");
    bar.SetButtonValue(2, 7, 2);
    moveTo(bar, QPoint(40, 10));
    restTicks(4);
    EXPECT_EQ(bar.toolTipWindow(), nullptr);
    restTicks(1);
    ASSERT_NE(bar.toolTipWindow(), nullptr);
    const auto& tip = bar.toolTipWindow()->content();
    EXPECT_EQ(tip.text, "Save");
    EXPECT_EQ(tip.title, "File");
    EXPECT_EQ(tip.icon, ToolTipWindow::Icon::Warning);
    EXPECT_EQ(tip.style, ToolTipWindow::Style::Balloon);
    EXPECT_EQ(tip.background, ResolveControlColor(0x00E6FDFD));
    EXPECT_TRUE(bar.toolTipWindow()->isVisible());

    moveTo(bar, QPoint(40, 10)); // the same position again is no move
    EXPECT_NE(bar.toolTipWindow(), nullptr);
    moveTo(bar, QPoint(41, 10));
    EXPECT_EQ(bar.toolTipWindow(), nullptr);

    // Rectangular with style 1; an empty caption gives no title or icon.
    bar.SetTooTipStyle(1);
    bar.SetButtonValue(2, 1, QString());
    restTicks(5);
    ASSERT_NE(bar.toolTipWindow(), nullptr);
    EXPECT_EQ(bar.toolTipWindow()->content().style, ToolTipWindow::Style::Rectangle);
    EXPECT_EQ(bar.toolTipWindow()->content().icon, ToolTipWindow::Icon::None);
    leave(bar);
    EXPECT_EQ(bar.toolTipWindow(), nullptr);

    // No tip for a button without tooltip text.
    moveTo(bar, QPoint(10, 10));
    restTicks(5);
    EXPECT_EQ(bar.toolTipWindow(), nullptr);
}

TEST(ToolbarOverflow, ChevronOpensThePopupWhoseItemsReportTheirOwnIndexes)
{
    QWidget host;
    host.resize(260, 100);
    McToolBar bar(&host);
    bar.resize(200, 32);
    bar.SetButtonsPerRow(10);
    bar.SetShowChevron(true);
    bar.SetButton_Count(8);
    bar.SetButtonsPerRow_Chev(2);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EventLog log(bar);

    QTest::mouseMove(&bar, QPoint(195, 20));
    EXPECT_EQ(bar.Button_Index(), 0);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(195, 20));
    ToolbarPopup* popup = bar.popup();
    ASSERT_TRUE(popup->isVisible());
    const QPoint barBottomRight = bar.mapToGlobal(QPoint(bar.width(), bar.height()));
    EXPECT_EQ(popup->geometry().topLeft(), QPoint(barBottomRight.x() - popup->width(), barBottomRight.y() + 1));
    EXPECT_EQ(popup->size(), QSize(68, 2 * 32 + 7));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(195, 20));
    EXPECT_EQ(log.take().filter("Hover").size(), 0);

    // Items 6, 7, 8 sit in cells 1, 2 (first row) and 3 (second row).
    moveTo(*popup, QPoint(40, 10));
    moveTo(*popup, QPoint(10, 40));
    moveTo(*popup, QPoint(40, 40)); // an empty cell keeps item 8
    EXPECT_EQ(log.take().filter("Hover"), (QStringList{"Hover 7", "Hover 8"}));
    EXPECT_EQ(bar.Button_Index(), 8);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_TRUE(log.take().contains("Click 8"));
    EXPECT_TRUE(popup->isVisible());

    // Moving the host window hides it.
    host.move(host.pos() + QPoint(5, 5));
    EXPECT_FALSE(popup->isVisible());
}
