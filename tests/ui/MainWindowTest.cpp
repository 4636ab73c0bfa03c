// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndToEndSupport.h"
#include "controls/ProgressBar.h"
#include "ui/ColorPanel.h"
#include "ui/HighlightFrame.h"

#include <QAccessible>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

namespace mte::test {
namespace {

using MainWindowView = EditorFixture;

TEST_F(MainWindowView, StartsWithTheStartViewAndOnlyOpenEnabled)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Melodrex Theme Edit v.0.3a"));
    EXPECT_EQ(form->size(), QSize(800, 650));
    EXPECT_FALSE(form->windowIcon().isNull());

    const QStringList tips = { "Open (Ctrl+O)", "Save (Ctrl+S)", "Close (Ctrl+W)",
        "Background Color (Ctrl+B)", "Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)" };
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(buttonEnabled(ToolButton(n)), n == 1) << n;
        EXPECT_EQ(form->toolBar()->getButtonValue(n, controls::McToolBar::ButtonField::ToolTip).toString(),
            tips.at(n - 1))
            << n;
    }
    // Assistive tools read the same names.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->toolBar());
    ASSERT_EQ(bar->childCount(), 9);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), QStringLiteral("Open (Ctrl+O)"));
    EXPECT_TRUE(bar->child(1)->state().disabled);
    EXPECT_EQ(form->toolBar()->geometry(), QRect(0, 0, 800, 32));
    EXPECT_EQ(form->workspace()->geometry(), QRect(0, 32, 800, 600));
    EXPECT_EQ(form->statusBar()->geometry().bottom(), 649);
    EXPECT_EQ(form->progressBar()->y(), 32);
    EXPECT_FALSE(form->progressBar()->isVisible());

    // The look can be switched at any time; the editing look first.
    EXPECT_TRUE(buttonEnabled(ToolButton::GameLook));
    EXPECT_EQ(form->toolBar()->getButtonValue(8, controls::McToolBar::ButtonField::ToolTip).toString(),
        QStringLiteral("Game look (Ctrl+G)"));
    EXPECT_FALSE(form->toolBar()->getButtonValue(8, controls::McToolBar::ButtonField::Pressed).toBool());

    EXPECT_EQ(form->versionLabel()->text(), QStringLiteral("v.0.3a"));
    EXPECT_EQ(form->versionLabel()->font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(form->versionLabel()->font().pointSizeF(), 14.25);
    EXPECT_EQ(form->versionLabel()->geometry(), QRect(720, 520, 81, 33));
    EXPECT_EQ(form->creditLabel()->text(), QStringLiteral("by Quillon"));
    EXPECT_DOUBLE_EQ(form->creditLabel()->font().pointSizeF(), 8.25);
    EXPECT_TRUE(form->versionLabel()->isVisible());
    EXPECT_TRUE(form->workspace()->showsStartPicture());
    EXPECT_FALSE(form->skinColorChooser()->isVisible());
    EXPECT_FALSE(form->selectChooser()->isVisible());

    EXPECT_EQ(form->statusPanel(2)->text(), QStringLiteral("x: 1  y: 1"));
    EXPECT_EQ(readBytes(configHome.configFile()), QByteArray("[Setup]\r\nEXEDirectory=\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("program/config.ini"))));
    EXPECT_EQ(state.preview.backgroundColor, 0xFFFFFFu);
    EXPECT_TRUE(state.preview.highlightOn);

    state.status.setText(QStringLiteral("[12:00:00] hello"));
    EXPECT_EQ(form->statusPanel(1)->text(), QStringLiteral("[12:00:00] hello"));
}

TEST_F(MainWindowView, OnlyEnabledToolbarButtonsReactToAClick)
{
    // Clicks the middle of button n, half a button's width and height from its top left corner.
    // The pointer is moved there first, so the toolbar sees it arrive before the press. The fatal
    // check leaves just this lambda, not the test that calls it.
    const auto clickButton = [this](int n) {
        const std::optional<QPoint> place = form->toolBar()->getButtonPosition(n, false);
        ASSERT_TRUE(place.has_value());
        const QPoint centre
            = *place + QPoint(form->toolBar()->buttonsWidth() / 2, form->toolBar()->buttonsHeight() / 2);
        QTest::mouseMove(form->toolBar(), centre);
        QTest::mouseClick(form->toolBar(), Qt::LeftButton, {}, centre);
    };
    // The disabled button comes first, while the list of questions is still empty; afterwards a
    // single entry proves that Open alone asked for something.
    clickButton(4); // disabled: nothing asked
    EXPECT_TRUE(dialogs.asked.isEmpty());
    clickButton(1); // Open asks for the game (cancelled)
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).kind, QStringLiteral("OpenFile"));
}

TEST_F(MainWindowView, PointerMovesShowOneBasedPreviewPixels)
{
    // Each coordinate is rounded and then raised by one. A half goes to the even neighbour: 10.5
    // becomes 10 and shows 11, while 3.5 becomes 4 and shows 5. Rounding halves up would show 12
    // for the first.
    const struct {
        QPointF at;
        const char* shown;
    } cases[] = {
        { { 0, 0 }, "x: 1  y: 1" }, { { 799, 599 }, "x: 800  y: 600" },
        { { 10.5, 3.5 }, "x: 11  y: 5" }, // halves to even
    };
    for (const auto& c : cases) {
        // The event is built by hand because QTest::mouseMove takes whole pixels and could not
        // deliver 10.5.
        QMouseEvent move(QEvent::MouseMove, c.at, form->workspace()->mapToGlobal(c.at), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->workspace(), &move);
        EXPECT_EQ(form->statusPanel(2)->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(MainWindowView, HighlightFramesTheChosenTagOverThePicture)
{
    openDemo();
    chooseScreen(QStringLiteral("Main Screen"));
    const QImage picture = workspacePixels();
    HighlightFrame* frame = form->highlightFrame();

    clickTag(QStringLiteral("MainButtonSolo"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->mark(), QRectF(300, 130, 200, 40));
    EXPECT_EQ(frame->parentWidget(), form->workspace());
    EXPECT_TRUE(frame->blinkTimer().isActive());
    EXPECT_EQ(frame->blinkTimer().interval(), 100);

    // Blinking swaps the outline between two different colours.
    EXPECT_NE(frame->backColor(), frame->fillColor());
    const QColor first = frame->outlineColor();
    frame->blink();
    const QColor second = frame->outlineColor();
    frame->blink();
    EXPECT_NE(first, second);
    EXPECT_EQ(frame->outlineColor(), first);

    // A text of a button: a cursor at the button's place plus its own offset.
    clickTag(QStringLiteral("MainButtonSoloText1"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->mark().topLeft(), QPointF(400, 138));
    EXPECT_EQ(frame->mark().width(), 0);
    EXPECT_GT(frame->mark().height(), 0);
    EXPECT_EQ(frame->x(), 400);

    // A tag without a place hides the frame and stops the blinking.
    clickTag(QStringLiteral("Main"));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->blinkTimer().isActive());

    // Showing, moving and hiding the frame never touched the picture.
    EXPECT_EQ(workspacePixels(), picture);
}

TEST_F(MainWindowView, ProgressStripIsHiddenAfterADrawAndHoldsItsValueWithin0To100)
{
    openDemo();
    EXPECT_FALSE(form->progressBar()->isVisible());
    // Values outside the range are moved to its nearer end, so 150 is held as 100 and -5 as 0.
    form->setProgressValue(150);
    EXPECT_EQ(form->progressValue(), 100);
    form->setProgressValue(-5);
    EXPECT_EQ(form->progressValue(), 0);
}

// A pass shows the strip once it lets the windows paint, with what it said
// last; one done before that never shows it.
TEST_F(MainWindowView, TheProgressStripShowsAPassThatYieldsToTheWindows)
{
    openDemo();
    form->setProgressValue(0);
    form->setProgressVisible(true);
    form->setProgressValue(40);
    form->setProgressText(QStringLiteral("40%"));
    EXPECT_TRUE(form->progressBar()->isHidden()) << "not before the windows paint";
    QTest::qWait(20); // past a frame since the last yield
    form->yield();
    EXPECT_FALSE(form->progressBar()->isHidden());
    EXPECT_EQ(form->progressBar()->value(), 40);
    EXPECT_EQ(form->progressBar()->text(), QStringLiteral("40%"));
    form->setProgressValue(70);
    EXPECT_EQ(form->progressBar()->value(), 70) << "shown, it follows at once";
    form->setProgressVisible(false);
    EXPECT_TRUE(form->progressBar()->isHidden());
}

// With the fonts Linux brings, nothing the author must read is cut: the
// choosers fit their entries, the key list its keys; the progress strip is
// 20 pixels high.
TEST_F(MainWindowView, ChoosersAndTheKeyListShowTheirTextsWhole)
{
    openDemo();
    EXPECT_EQ(form->progressBar()->height(), 20);
    QComboBox* select = form->selectChooser();
    // Noted before the entries change, since the chooser may widen only towards the left; its
    // right edge has to stay clear of the colour chooser beside it.
    const int right = select->geometry().right();
    form->clearSelectChooser();
    for (int n = 1; n <= 12; ++n)
        form->addSelectEntry(QStringLiteral("Select Button %1").arg(n));
    EXPECT_GE(select->width(), select->sizeHint().width());
    EXPECT_EQ(select->geometry().right(), right) << "it grows to the left from " << right;
    EXPECT_LT(select->geometry().right(), form->skinColorChooser()->x());

    QComboBox* source = tool().colorPanel()->sourceChooser();
    EXPECT_GE(source->width(), source->sizeHint().width());
    EXPECT_LT(source->geometry().right(), tool().colorPanel()->addColorButton()->x());

    // The key list has to be filled by choosing a tag before its column width says anything.
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QStringLiteral("LoadingStaticSpinner"));
    auto* keys = tool().findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    EXPECT_GE(keys->columnWidth(0), keys->header()->sectionSizeHint(0));
}

// --open opens the theme before the window manager has placed the main
// window; the tool window follows it to its lower right corner.
TEST(MainWindowPlacement, TheToolWindowFollowsWhereTheMainWindowIsPlaced)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("game")));
    const QString game = copyDemoGame(dir.file(QStringLiteral("game")));
    EditorState state;
    ThemeDocument document(state);
    ScriptedDialogs dialogs;
    MainWindow form(state, document, dialogs, dir.path());
    form.useGameDirectory(game);
    ASSERT_TRUE(
        form.openTheme(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English")));
    const QPoint before = form.toolWindow()->pos();
    form.move(form.pos() + QPoint(37, 21)); // where the window manager puts it
    form.show();
    EXPECT_EQ(form.toolWindow()->pos(), before + QPoint(37, 21));

    // Where the author puts it, it stays: through another Open, and a Close and Open.
    const QPoint chosen = form.toolWindow()->pos() - QPoint(120, 80);
    form.toolWindow()->move(chosen);
    ASSERT_TRUE(
        form.openTheme(QStringLiteral("Aurora"), QStringLiteral("Midnight"), QStringLiteral("English")));
    EXPECT_EQ(form.toolWindow()->pos(), chosen);
    ASSERT_TRUE(form.closeTheme());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(
        form.openTheme(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English")));
    EXPECT_EQ(form.toolWindow()->pos(), chosen);
}

} // namespace
} // namespace mte::test
