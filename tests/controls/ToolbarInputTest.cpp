/*
 * Drives the toolbar with synthetic mouse, leave and timer events and checks what it reports,
 * paints and pops up. An event log turns the bar's signals into short strings, and each test
 * empties it between steps so that an expectation covers one step only. Button numbers start at 1;
 * an index of -1 means no hot button and 0 means the chevron. Most positions rest on 32-pixel
 * cells, so x = 40 falls in button 2. Tooltips depend on counted rest ticks, which the tests send
 * by hand instead of waiting.
 */
#include "controls/McToolBar.h"
#include "controls/SystemColors.h"
#include "controls/ToolTipWindow.h"
#include "controls/ToolbarPopup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace mte::controls;
using ButtonField = McToolBar::ButtonField;

namespace {

// Control colours keep red in the lowest byte, unlike QRgb, which the expected pixel values below
// use.
constexpr quint32 Red = 0x000000FF;
// Halfway between red and white, green and blue are 255 / 2 = 127 after rounding down.
const QRgb HoverFace = qRgb(255, 127, 127); // red blended with white
const QRgb DownFace = qRgb(255, 0, 0);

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
    // The handlers capture this and stay connected as long as the bar lives, so a log must keep
    // its address and still exist whenever the bar sends an event.
    explicit EventLog(McToolBar& bar)
    {
        QObject::connect(&bar, &McToolBar::mouseEntered, [this] { events << "Enter"; });
        QObject::connect(&bar, &McToolBar::mouseLeft, [this] { events << "Leave"; });
        QObject::connect(&bar, &McToolBar::hovered, [this](int i) { events << QString("Hover %1").arg(i); });
        QObject::connect(&bar, &McToolBar::clicked, [this](int i) { events << QString("Click %1").arg(i); });
        QObject::connect(
            &bar, &McToolBar::doubleClicked, [this](int i) { events << QString("DblClick %1").arg(i); });
        QObject::connect(&bar, &McToolBar::mousePressed, [this](int i, short b, short s, float x, float y) {
            events << QString("Down %1 %2 %3 %4,%5").arg(i).arg(b).arg(s).arg(x).arg(y);
        });
        QObject::connect(&bar, &McToolBar::mouseReleased,
            [this](int i, short b, short, float, float) { events << QString("Up %1 %2").arg(i).arg(b); });
        QObject::connect(&bar, &McToolBar::mouseMoved,
            [this](int i, short, short, float, float) { events << QString("Move %1").arg(i); });
    }
    // Hands over the events and leaves the list empty, so the next call returns only what came
    // since.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
};

// A shown user-mode bar, 300 wide, four uncaptioned buttons in one row,
// ButtonsMode Highlight in red.
class ToolbarInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar_.resize(300, 32);
        bar_.setButtonsPerRow(10);
        bar_.setButtonCount(4);
        bar_.setButtonsMode(McToolBar::ButtonsMode::Highlight);
        bar_.setHoverColor(Red);
        for (int i = 1; i <= 4; ++i)
            bar_.setButtonValue(i, ButtonField::Caption, QString());
        bar_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar_));
        // Showing the bar may already have produced pointer events, for instance if the real
        // cursor is over it. Leaving first and then dropping the log gives each test the same
        // start: no hot button and no recorded events.
        leave(bar_);
        log_.take();
    }

    static void leave(QWidget& w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&w, &e);
    }

    // Sends timer events straight to the bar, so its rest count advances by exactly n without real
    // time passing.
    void restTicks(int n)
    {
        for (int k = 0; k < n; ++k) {
            QTimerEvent e(1);
            QApplication::sendEvent(&bar_, &e);
        }
    }

    // Samples the painted buffer 10 pixels inside the button's cell: button 2 is read at x = 32 *
    // 1 + 10 = 42. This holds only while the cells before it are 32 pixels wide and there is no
    // border.
    QRgb face(int button) const { return bar_.buffer().pixel(32 * (button - 1) + 10, 10); }

    // Must be declared before log_, whose initializer connects to it; members are built in order
    // of declaration.
    McToolBar bar_;
    EventLog log_ { bar_ };
};

} // namespace

TEST_F(ToolbarInput, HoverPressReleaseAndClickComeInOrder)
{
    QTest::mouseMove(&bar_, QPoint(40, 10));
    EXPECT_EQ(log_.take(), (QStringList { "Enter", "Hover 2", "Move 2" }));
    EXPECT_EQ(bar_.buttonIndex(), 2);
    EXPECT_EQ(face(2), HoverFace);

    QTest::mousePress(&bar_, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 10));
    // The fields are the button number, 1 for the left mouse button, 1 for Shift, and the position
    // within the bar.
    EXPECT_EQ(log_.take(), (QStringList { "Down 2 1 1 40,10" }));
    EXPECT_TRUE(bar_.isPressed());
    EXPECT_EQ(face(2), DownFace);

    QTest::mouseRelease(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(log_.take(), (QStringList { "Up 2 1", "Click 2" }));
    EXPECT_EQ(face(2), HoverFace);

    // A double click: the second release gives no second Click.
    QTest::mousePress(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseDClick(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseRelease(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    QStringList kinds;
    // Keeps the first two words, so "Down 2 1 0 40,10" becomes "Down 2".
    for (const QString& e : log_.take())
        kinds << e.section(u' ', 0, 1);
    EXPECT_EQ(kinds, (QStringList { "Down 2", "Up 2", "Click 2", "DblClick 2", "Up 2" }));

    // Leaving clears the hot button and the pressed flag.
    QTest::mousePress(&bar_, Qt::LeftButton, {}, QPoint(40, 10));
    log_.take();
    leave(bar_);
    EXPECT_EQ(log_.take(), (QStringList { "Leave" }));
    EXPECT_EQ(bar_.buttonIndex(), -1);
    EXPECT_FALSE(bar_.isPressed());
    // Four buttons end at x = 128, so x = 200 shows the bare bar: the button's face is back to the
    // background.
    EXPECT_EQ(face(2), bar_.buffer().pixel(200, 10));
}

TEST_F(ToolbarInput, DisabledButtonsAndPlainSeparatorsDoNotReact)
{
    bar_.setButtonValue(2, ButtonField::Enabled, false);
    bar_.setButtonValue(3, ButtonField::Type, ToolbarButton::Type::Separator);
    bar_.setButtonValue(4, ButtonField::Type, ToolbarButton::Type::ClickableSeparator);
    bar_.setButtonsPerRow(10); // lay the separators out

    // x = 40 is in the disabled button 2, and x = 68 is in the separator, which starts at 64.
    for (const QPoint p : { QPoint(40, 10), QPoint(68, 10) }) {
        moveTo(bar_, p);
        QTest::mouseClick(&bar_, Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(log_.take(), QStringList { "Enter" });
    EXPECT_EQ(bar_.buttonIndex(), -1);

    // A clickable separator is painted as a separator but reacts like a button.
    moveTo(bar_, QPoint(78, 10));
    QTest::mouseClick(&bar_, Qt::LeftButton, {}, QPoint(78, 10));
    // No second "Enter", because the pointer has been inside the bar since the first move.
    EXPECT_EQ(log_.take(), (QStringList { "Hover 4", "Move 4", "Down 4 1 0 78,10", "Up 4 1", "Click 4" }));
}

TEST_F(ToolbarInput, HitCellsAreStrictAndFollowTheBorder)
{
    bar_.setBorderStyle(McToolBar::BorderStyle::Raised); // first cell at (2, 5)
    struct Case {
        QPoint at;
        int hot;
    };
    // The first cell runs from (2, 5) to (34, 37) and its edges do not count, so x must be 3 to 33
    // and y 6 to 36. x = 34 is the edge shared with the second cell and hits neither.
    const Case cases[] = { { { 3, 6 }, 1 }, { { 33, 36 }, 1 }, { { 2, 6 }, -1 }, { { 3, 5 }, -1 },
        { { 34, 6 }, -1 }, { { 35, 6 }, 2 } };
    for (const auto& c : cases) {
        moveTo(bar_, c.at);
        EXPECT_EQ(bar_.buttonIndex(), c.hot) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ToolbarInput, ToolTipAfterFiveRestTicksGoneOnTheNextMove)
{
    bar_.setButtonValue(2, ButtonField::ToolTip, "Save");
    bar_.setButtonValue(2, ButtonField::Caption, "File");
    bar_.setButtonValue(2, ButtonField::ToolTipIcon, ToolbarButton::ToolTipIcon::Warning);
    moveTo(bar_, QPoint(40, 10));
    restTicks(4);
    EXPECT_EQ(bar_.toolTipWindow(), nullptr);
    restTicks(1);
    ASSERT_NE(bar_.toolTipWindow(), nullptr);
    // A reference into the tooltip window, so it must not be used after the move below that closes
    // the tip.
    const auto& tip = bar_.toolTipWindow()->content();
    EXPECT_EQ(tip.text, "Save");
    EXPECT_EQ(tip.title, "File");
    EXPECT_EQ(tip.icon, ToolTipWindow::Icon::Warning);
    EXPECT_EQ(tip.style, ToolTipWindow::Style::Balloon);
    EXPECT_EQ(tip.background, resolveControlColor(0x00E6FDFD));
    EXPECT_TRUE(bar_.toolTipWindow()->isVisible());

    moveTo(bar_, QPoint(40, 10)); // the same position again is no move
    EXPECT_NE(bar_.toolTipWindow(), nullptr);
    moveTo(bar_, QPoint(41, 10));
    EXPECT_EQ(bar_.toolTipWindow(), nullptr);

    // Rectangular with style Rectangle; an empty caption gives no title or icon.
    bar_.setToolTipStyle(McToolBar::ToolTipStyle::Rectangle);
    bar_.setButtonValue(2, ButtonField::Caption, QString());
    // The pointer still rests at (41, 10) on button 2, so five more ticks bring the tip back
    // without another move.
    restTicks(5);
    ASSERT_NE(bar_.toolTipWindow(), nullptr);
    EXPECT_EQ(bar_.toolTipWindow()->content().style, ToolTipWindow::Style::Rectangle);
    EXPECT_EQ(bar_.toolTipWindow()->content().icon, ToolTipWindow::Icon::None);
    leave(bar_);
    EXPECT_EQ(bar_.toolTipWindow(), nullptr);

    // No tip for a button without tooltip text.
    moveTo(bar_, QPoint(10, 10));
    restTicks(5);
    EXPECT_EQ(bar_.toolTipWindow(), nullptr);
}

TEST(ToolbarOverflow, ChevronOpensThePopupWhoseItemsReportTheirOwnIndexes)
{
    QWidget host;
    host.resize(260, 100);
    McToolBar bar(&host);
    bar.resize(200, 32);
    bar.setButtonsPerRow(10);
    bar.setShowChevron(true);
    bar.setButtonCount(8);
    bar.setButtonsPerRowChevron(2);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EventLog log(bar);

    // x = 195 is on the chevron at the right end of the 200-pixel bar.
    QTest::mouseMove(&bar, QPoint(195, 20));
    EXPECT_EQ(bar.buttonIndex(), 0);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(195, 20));
    ToolbarPopup* popup = bar.popup();
    ASSERT_TRUE(popup->isVisible());
    const QPoint barBottomRight = bar.mapToGlobal(QPoint(bar.width(), bar.height()));
    // The popup's right edge lines up with the bar's, and its top is one pixel below the bar.
    EXPECT_EQ(
        popup->geometry().topLeft(), QPoint(barBottomRight.x() - popup->width(), barBottomRight.y() + 1));
    // Three overflow items at two per row need two rows, hence 2 * 32 in the height.
    EXPECT_EQ(popup->size(), QSize(68, 2 * 32 + 7));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(195, 20));
    EXPECT_EQ(log.take().filter("Hover").size(), 0);

    // Items 6, 7, 8 sit in cells 1, 2 (first row) and 3 (second row).
    moveTo(*popup, QPoint(40, 10));
    moveTo(*popup, QPoint(10, 40));
    moveTo(*popup, QPoint(40, 40)); // an empty cell keeps item 8
    EXPECT_EQ(log.take().filter("Hover"), (QStringList { "Hover 7", "Hover 8" }));
    EXPECT_EQ(bar.buttonIndex(), 8);
    // A click in the popup is reported by the bar's own signal under the item's number in the
    // whole bar, and the popup stays open.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 40));
    EXPECT_TRUE(log.take().contains("Click 8"));
    EXPECT_TRUE(popup->isVisible());

    // Moving the host window hides it.
    host.move(host.pos() + QPoint(5, 5));
    EXPECT_FALSE(popup->isVisible());
}

// A click that opens a modal box: the bar sees the pointer leave and no move
// when the box is gone; the next click on the same spot still counts.
TEST_F(ToolbarInput, AClickAfterTheBarLostThePointerWithoutAMoveStillCounts)
{
    QTest::mouseMove(&bar_, QPoint(72, 12));
    QTest::mouseClick(&bar_, Qt::LeftButton, {}, QPoint(72, 12));
    // Leaving clears the hot button. Since no move follows, the next press has to find button 3
    // from its own position.
    leave(bar_);
    // Drops the first click, so the "Click 3" found below can only come from the second.
    log_.take();
    QTest::mouseClick(&bar_, Qt::LeftButton, {}, QPoint(72, 12));
    EXPECT_TRUE(log_.take().contains(QStringLiteral("Click 3")));
}
