// SPDX-License-Identifier: GPL-3.0-or-later
// Pointing at the preview on the real windows: pick, move, resize, nudge,
// give up with Escape, and undo.
#include "EndToEndSupport.h"
#include "core/IniFile.h"
#include "preview/ElementMap.h"
#include "ui/EditOverlay.h"
#include "ui/HighlightFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace mte::test {
namespace {

// The file path is relative, with the Themes folder in front of the theme's name.
const QString Theme = QStringLiteral("Themes/Aurora.ini");

class PreviewEditingTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openDemo();
        chooseScreen(QStringLiteral("Loading Screen"));
        opened_ = readBytes(state.files.theme());
    }

    // Mouse events as the window system sends them, the button held
    // during moves.
    void mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* area = form->workspace();
        // A release reports no button as still held, while a press and the moves report the left
        // one. The moves also name no button as their cause, as Qt does for real moves.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, area->mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseMove ? held : held, modifiers);
        // sendEvent delivers before it returns, so a test can check the result on the next line
        // without waiting.
        QApplication::sendEvent(area, &event);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseButtonPress, at, modifiers);
        mouse(QEvent::MouseButtonRelease, at, modifiers);
    }
    // Four moves lead up to the release, each a quarter further. By (20, 10) gives (5, 3), (10,
    // 5), (15, 8) and (20, 10), since QPoint rounds the halves. The fourth lands exactly where the
    // button is let go.
    void drag(QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseButtonPress, from, modifiers);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + by * step / 4, modifiers);
        mouse(QEvent::MouseButtonRelease, from + by, modifiers);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(form->workspace(), &event);
    }

    // Gives the smallest whole-pixel rectangle around the element, or an empty one when the tag is
    // not drawn on the chosen screen. Callers that scan or click inside it check for that first.
    QRect rectOf(const QString& tag) const
    {
        const DrawnElement* element = form->elementMap()->find(tag);
        return element ? element->rect.toAlignedRect() : QRect();
    }

    // The theme's bytes before a test has edited anything, for the checks that nothing was written
    // or that undo restored the file exactly.
    QByteArray opened_;
};

TEST_F(PreviewEditingTest, AClickChoosesTheTopmostElementAndAltClickStepsBelow)
{
    chooseScreen(QStringLiteral("Main Screen"));
    const ElementMap& map = *form->elementMap();
    // A spot where the button is the topmost element.
    const QRect button = rectOf(QStringLiteral("MainButtonSolo"));
    ASSERT_FALSE(button.isEmpty());
    QPoint corner(-1, -1);
    for (int y = button.top(); y <= button.bottom() && corner.x() < 0; ++y) {
        for (int x = button.left(); x <= button.right() && corner.x() < 0; ++x) {
            const QList<qsizetype> here = map.hitsAt(QPoint(x, y));
            if (!here.isEmpty() && map.elements().at(here.first()).tag == QStringLiteral("MainButtonSolo"))
                corner = QPoint(x, y);
        }
    }
    ASSERT_GE(corner.x(), 0);
    click(corner);
    EXPECT_EQ(document.selection().tag(), QStringLiteral("MainButtonSolo"));
    EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1), QString::number(button.x()));

    // Alt+click steps below: from the button to what lies under it.
    const QList<qsizetype> picks = map.picksAt(corner);
    ASSERT_GE(picks.size(), 2);
    click(corner, Qt::AltModifier);
    EXPECT_EQ(document.selection().tag().compare(map.elements().at(picks.at(1)).tag, Qt::CaseInsensitive), 0);

    // The background is no element: a click there keeps the choice.
    QPoint empty(-1, -1);
    for (int y = 0; y < 600 && empty.x() < 0; y += 5) {
        for (int x = 0; x < 800 && empty.x() < 0; x += 5) {
            if (map.hitsAt(QPoint(x, y)).isEmpty())
                empty = QPoint(x, y);
        }
    }
    ASSERT_GE(empty.x(), 0);
    click(empty);
    EXPECT_EQ(document.selection().tag().compare(map.elements().at(picks.at(1)).tag, Qt::CaseInsensitive), 0);
    EXPECT_EQ(readBytes(state.files.theme()), opened_) << "picking writes nothing";
}

// A click on a button's text picks the button, a second click on the spot or
// Alt+click its text; a press inside the chosen element drags it, whatever
// lies on top. Names are written as the file writes them. In both looks.
TEST_F(PreviewEditingTest, AClickOnAButtonsTextPicksTheButtonAndASecondOneTheText)
{
    chooseScreen(QStringLiteral("Main Screen"));
    for (const bool gameLook : { false, true }) {
        SCOPED_TRACE(gameLook ? "game look" : "editing look");
        if (gameLook)
            clickButton(ToolButton::GameLook);
        const QString button = QStringLiteral("MainButtonSolo");
        const QString text = QStringLiteral("MainButtonSoloText1"); // as written
        const QPoint onText = rectOf(text).center();
        ASSERT_TRUE(rectOf(button).contains(onText));
        const auto chosen = [&] { return document.selection().tag(); };

        clickTag(QStringLiteral("MainTextTitle"));
        click(onText);
        EXPECT_EQ(chosen(), button);
        click(onText);
        EXPECT_EQ(chosen(), text);
        clickTag(QStringLiteral("MainTextTitle"));
        click(onText, Qt::AltModifier);
        EXPECT_EQ(chosen(), text);

        // A click on the chosen element keeps its key's editor open.
        clickTag(button);
        clickKey(QStringLiteral("X"));
        click(QPoint(rectOf(button).left() + 4, onText.y()));
        EXPECT_EQ(chosen(), button);
        EXPECT_TRUE(tool().editorShown());

        // The button chosen, a drag from its text moves the button.
        const QByteArray before = readBytes(state.files.theme());
        drag(onText, QPoint(10, 4));
        EXPECT_EQ(document.history().undoText(), QStringLiteral("Move MainButtonSolo"));
        EXPECT_EQ(readIni(button, "X", "", state.files.theme()), QStringLiteral("310"));
        EXPECT_EQ(readIni(text, "X", "", state.files.theme()), QStringLiteral("100"));
        EXPECT_EQ(chosen(), button);
        form->undoAction()->trigger();

        // The text chosen, the same drag moves the text.
        clickTag(text);
        drag(onText, QPoint(10, 4));
        EXPECT_EQ(document.history().undoText(), QStringLiteral("Move MainButtonSoloText1"));
        EXPECT_EQ(readIni(text, "X", "", state.files.theme()), QStringLiteral("110"));
        EXPECT_EQ(readIni(button, "X", "", state.files.theme()), QStringLiteral("300"));
        form->undoAction()->trigger();
        EXPECT_EQ(readBytes(state.files.theme()), before);
    }
}

TEST_F(PreviewEditingTest, ADragWritesXAndYOnlyInOneStepThatUndoes)
{
    const QRect spinner = rectOf(QStringLiteral("LoadingStaticSpinner"));
    ASSERT_EQ(spinner, QRect(384, 300, 32, 32));
    drag(spinner.center(), QPoint(20, 10));

    QByteArray expected = opened_;
    const qsizetype section = expected.indexOf("[LoadingStaticSpinner]");
    expected.replace(expected.indexOf("X=384\r\n", section), 7, "X=404\r\n");
    expected.replace(expected.indexOf("Y=300\r\n", section), 7, "Y=310\r\n");
    EXPECT_EQ(readBytes(state.files.theme()), expected);
    EXPECT_EQ(document.history().count(), 1);
    EXPECT_EQ(document.history().undoText(), QStringLiteral("Move LoadingStaticSpinner"));
    EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1), QStringLiteral("404")) << "the tool window shows it";
    EXPECT_EQ(rectOf(QStringLiteral("LoadingStaticSpinner")), QRect(404, 310, 32, 32)) << "drawn there";
    EXPECT_EQ(form->highlightFrame()->mark(), QRectF(404, 310, 32, 32));

    form->undoAction()->trigger();
    EXPECT_EQ(readBytes(state.files.theme()), opened_);
}

TEST_F(PreviewEditingTest, AHandleResizesAndEscapeGivesUpADrag)
{
    const QRect spinner = rectOf(QStringLiteral("LoadingStaticSpinner"));
    click(spinner.center());
    drag(spinner.bottomRight() + QPoint(1, 1), QPoint(8, 4));
    EXPECT_EQ(readIni("LoadingStaticSpinner", "W", "", state.files.theme()), QStringLiteral("40"));
    EXPECT_EQ(readIni("LoadingStaticSpinner", "H", "", state.files.theme()), QStringLiteral("36"));
    EXPECT_EQ(readIni("LoadingStaticSpinner", "X", "", state.files.theme()), QStringLiteral("384"));
    EXPECT_EQ(document.history().undoText(), QStringLiteral("Resize LoadingStaticSpinner"));
    const QByteArray resized = readBytes(state.files.theme());

    mouse(QEvent::MouseButtonPress, spinner.center());
    mouse(QEvent::MouseMove, spinner.center() + QPoint(30, 30));
    EXPECT_EQ(form->highlightFrame()->mark().topLeft(), QPointF(414, 330)) << "the frame follows at once";
    key(Qt::Key_Escape);
    mouse(QEvent::MouseButtonRelease, spinner.center() + QPoint(30, 30));
    EXPECT_EQ(readBytes(state.files.theme()), resized);
    EXPECT_EQ(document.history().count(), 1);
    EXPECT_EQ(form->highlightFrame()->mark().topLeft(), QPointF(384, 300));
}

// A drag's first move is drawn at once, not after a delay; a move within
// the frame after it is drawn at that frame's end, before the release.
TEST_F(PreviewEditingTest, ADragIsDrawnAtOnceAndEachMoveByTheFramesEnd)
{
    const QRect spinner = rectOf(QStringLiteral("LoadingStaticSpinner"));
    mouse(QEvent::MouseButtonPress, spinner.center());
    mouse(QEvent::MouseMove, spinner.center() + QPoint(20, 10));
    EXPECT_EQ(rectOf(QStringLiteral("LoadingStaticSpinner")), spinner.translated(20, 10));
    mouse(QEvent::MouseMove, spinner.center() + QPoint(30, 10));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rectOf(QStringLiteral("LoadingStaticSpinner")) == spinner.translated(30, 10); }));
    mouse(QEvent::MouseButtonRelease, spinner.center() + QPoint(30, 10));
    EXPECT_EQ(readIni("LoadingStaticSpinner", "X", "", state.files.theme()), QStringLiteral("414"));
}

// A dragged text is drawn at its new place while it is dragged, not only
// once it is let go.
TEST_F(PreviewEditingTest, ADraggedTextIsDrawnWhereTheDragHasIt)
{
    const QString tag = QStringLiteral("LoadingTextStatus");
    const QRect text = rectOf(tag);
    ASSERT_FALSE(text.isEmpty());
    mouse(QEvent::MouseButtonPress, text.center());
    mouse(QEvent::MouseMove, text.center() + QPoint(-20, 30));
    EXPECT_EQ(rectOf(tag), text.translated(-20, 30));
    mouse(QEvent::MouseButtonRelease, text.center() + QPoint(-20, 30));
    EXPECT_EQ(rectOf(tag), text.translated(-20, 30));
}

// What the window shows of the preview while an element is dragged (only
// where it changed is painted anew) is what painting all of it shows: the
// picture, the frame and the handles, nothing left of their earlier places.
TEST_F(PreviewEditingTest, EachPictureOfADragIsShownWhole)
{
    const auto shown = [&] {
        QCoreApplication::processEvents(); // what waits to be painted
        QWidget* area = form->workspace();
        const QPoint at = area->mapTo(form.get(), QPoint());
        return form->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), area->width(), area->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [&] {
        QWidget* area = form->workspace();
        QImage image(area->size(), QImage::Format_RGB32);
        area->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image;
    };
    const struct Case {
        const char* tag;
        QList<QPoint> moves;
    } cases[] = {
        { "LoadingStaticSpinner", { { 0, 4 }, { 1, 4 }, { 30, -20 }, { -200, 100 } } },
        { "LoadingTextStatus", { { -4, 0 }, { -5, 0 }, { 40, 60 }, { 41, 61 } } },
    };
    for (const Case& c : cases) {
        const QRect start = rectOf(QString::fromLatin1(c.tag));
        ASSERT_FALSE(start.isEmpty()) << c.tag;
        click(start.center()); // chosen, with its handles
        mouse(QEvent::MouseButtonPress, start.center());
        for (const QPoint by : c.moves) {
            mouse(QEvent::MouseMove, start.center() + by);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return rectOf(QString::fromLatin1(c.tag)) == start.translated(by);
            })) << c.tag;
            EXPECT_EQ(shown(), painted()) << c.tag << " moved by " << by.x() << ", " << by.y();
        }
        mouse(QEvent::MouseButtonRelease, start.center() + c.moves.last());
        EXPECT_EQ(shown(), painted()) << c.tag << " let go";
        form->undoAction()->trigger();
    }
}

// While a drag is under way the status line shows the element's values, not
// the pointer, and the pointer again after it.
TEST_F(PreviewEditingTest, TheStatusLineShowsTheDraggedValues)
{
    const QRect spinner = rectOf(QStringLiteral("LoadingStaticSpinner"));
    mouse(QEvent::MouseButtonPress, spinner.center());
    mouse(QEvent::MouseMove, spinner.center() + QPoint(20, 10));
    EXPECT_EQ(form->statusPanel(2)->text(), QStringLiteral("X=404 Y=310"));
    mouse(QEvent::MouseMove, spinner.center() + QPoint(21, 10)); // drawn at the frame's end
    mouse(QEvent::MouseButtonRelease, spinner.center() + QPoint(21, 10));
    EXPECT_EQ(form->statusPanel(2)->text(), QStringLiteral("X=405 Y=310")) << "what was let go";
    mouse(QEvent::MouseMove, QPoint(5, 6));
    EXPECT_EQ(form->statusPanel(2)->text(), QStringLiteral("x: 6  y: 7"));

    // Undone, the drag's values go with it.
    mouse(QEvent::MouseButtonPress, spinner.center());
    mouse(QEvent::MouseMove, spinner.center() + QPoint(20, 10));
    mouse(QEvent::MouseButtonRelease, spinner.center() + QPoint(20, 10));
    ASSERT_FALSE(form->statusPanel(2)->text().isEmpty());
    form->undoAction()->trigger();
    EXPECT_TRUE(form->statusPanel(2)->text().isEmpty());
}

// Ctrl pulls the element's centre onto the screen's centre line, with a
// guide drawn while it snaps.
TEST_F(PreviewEditingTest, CtrlSnapsToTheScreensCentreWithAGuide)
{
    const QRect spinner = rectOf(QStringLiteral("LoadingStaticSpinner")); // its centre is on x = 400
    mouse(QEvent::MouseButtonPress, spinner.center(), Qt::ControlModifier);
    mouse(QEvent::MouseMove, spinner.center() + QPoint(3, 60), Qt::ControlModifier);
    EXPECT_EQ(form->editOverlay()->guideX(), 400);
    mouse(QEvent::MouseButtonRelease, spinner.center() + QPoint(3, 60), Qt::ControlModifier);
    EXPECT_EQ(readIni("LoadingStaticSpinner", "X", "", state.files.theme()), QStringLiteral("384"));
    EXPECT_FALSE(form->editOverlay()->guideX()) << "the guide goes with the drag";
}

TEST_F(PreviewEditingTest, ARunOfNudgesIsOneStep)
{
    click(rectOf(QStringLiteral("LoadingStaticSpinner")).center());
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(readIni("LoadingStaticSpinner", "X", "", state.files.theme()), QStringLiteral("387"));
    EXPECT_EQ(readIni("LoadingStaticSpinner", "Y", "", state.files.theme()), QStringLiteral("310"));
    EXPECT_EQ(document.history().count(), 1);
    form->undoAction()->trigger();
    EXPECT_EQ(readBytes(state.files.theme()), opened_);
}

} // namespace
} // namespace mte::test
