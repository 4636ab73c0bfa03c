// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer input of McToolBar: the hot index, the pressed look, enter and
// leave, the rest timer with its tooltip, and the overflow pop-up.
#include "controls/McToolBar.h"
#include "controls/SystemColors.h"
#include "controls/ToolTipWindow.h"
#include "controls/ToolbarPopup.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <utility>

namespace mte::controls {

namespace {

// Width of the strip at the right edge that belongs to the chevron. It has to equal the constant
// of the same name in the layout code, which keeps buttons out of that strip.
constexpr int ChevronZone = 12;
// Timer ticks without a move before the tooltip shows; the timer runs at a 1 ms interval.
constexpr int RestTicks = 5;

// Packs the buttons into bits for the signals: left and middle together give 1 + 4 = 5. Other
// buttons are dropped.
short buttonMask(Qt::MouseButtons buttons)
{
    short mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

// Same scheme for the modifier keys: Shift with Alt gives 1 + 4 = 5.
short shiftMask(Qt::KeyboardModifiers modifiers)
{
    short mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

ToolTipWindow::Icon toolTipIcon(ToolbarButton::ToolTipIcon value)
{
    switch (value) {
    case ToolbarButton::ToolTipIcon::Information:
        return ToolTipWindow::Icon::Information;
    case ToolbarButton::ToolTipIcon::Warning:
        return ToolTipWindow::Icon::Warning;
    case ToolbarButton::ToolTipIcon::Error:
        return ToolTipWindow::Icon::Error;
    default:
        return ToolTipWindow::Icon::None;
    }
}

} // namespace

// Switches the bar to live use: creates the pop-up and starts pointer tracking. A second call
// returns at once because the pop-up exists. Until this has run, tracking_ keeps rawPointerMove()
// and pointerLeft() from doing anything.
void McToolBar::startRunTime()
{
    if (popup_)
        return;
    popup_ = new ToolbarPopup(this);
    popup_->installEventFilter(this);
    tracking_ = true;
    setMouseTracking(true);
    buttonIndex_ = -1;
    watchHostWindow();
}

// Follows the top-level window that holds the bar, so that its moves reach eventFilter(). A bar
// that is itself the window has no host. The filter is taken off the old host before the new one
// gets it.
void McToolBar::watchHostWindow()
{
    QWidget* host = window() != this ? window() : nullptr;
    if (host == host_)
        return;
    if (host_)
        host_->removeEventFilter(this);
    host_ = host;
    if (host_)
        host_->installEventFilter(this);
}

void McToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && tracking_)
        watchHostWindow();
    QWidget::changeEvent(event);
}

bool McToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (popup_ && watched == popup_) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto& me = static_cast<const QMouseEvent&>(*event);
            rawPointerMove(Surface::Chevron, me.position());
            surfacePointerMove(Surface::Chevron, me);
            break;
        }
        case QEvent::Leave:
            pointerLeft();
            break;
        case QEvent::MouseButtonPress:
            mousePress(Surface::Chevron, static_cast<const QMouseEvent&>(*event));
            break;
        case QEvent::MouseButtonRelease:
            mouseRelease(Surface::Chevron, static_cast<const QMouseEvent&>(*event));
            break;
        case QEvent::MouseButtonDblClick:
            doubleClicked_ = true;
            doubleClick();
            break;
        default:
            break;
        }
    } else if (host_ && watched == host_) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            hidePopup();
    }
    return QWidget::eventFilter(watched, event); // the window's own handling goes on
}

// --- Notifications of the bar itself. In design mode the bar takes no input.

void McToolBar::mouseMoveEvent(QMouseEvent* event)
{
    if (mode_ == Mode::Design)
        return;
    // The raw move goes first: it restarts the rest count and removes the old tooltip before the
    // hot index changes and hovered is emitted.
    rawPointerMove(Surface::Main, event->position());
    surfacePointerMove(Surface::Main, *event);
}

void McToolBar::mousePressEvent(QMouseEvent* event)
{
    if (mode_ == Mode::Design)
        return;
    mousePress(Surface::Main, *event);
}

void McToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (mode_ == Mode::Design)
        return;
    mouseRelease(Surface::Main, *event);
}

void McToolBar::mouseDoubleClickEvent(QMouseEvent*)
{
    if (mode_ == Mode::Design)
        return;
    // Qt sends press, release, double click, release. The first release has already emitted
    // clicked; this flag keeps the second from emitting it again.
    doubleClicked_ = true;
    doubleClick();
}

void McToolBar::leaveEvent(QEvent* event)
{
    pointerLeft();
    QWidget::leaveEvent(event);
}

void McToolBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Reached by Tab: the keyboard starts at the first button it can press.
    // Focus from a click leaves the hot button to the pointer.
    if (mode_ == Mode::User && !isPointerFocus(event->reason()))
        setKeyboardButton(nextKeyboardButton(0, 1));
}

// A click into an inactive window gives focus to the window's focus widget
// with ActiveWindowFocusReason, before or after the press arrives, so the
// pointer is on the bar then; Alt+Tab back to the window leaves it elsewhere.
bool McToolBar::isPointerFocus(Qt::FocusReason reason) const
{
    if (reason == Qt::MouseFocusReason)
        return true;
    return reason == Qt::ActiveWindowFocusReason && (pressed_ || inside_ || underMouse());
}

void McToolBar::keyPressEvent(QKeyEvent* event)
{
    if (mode_ == Mode::Design) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With nothing hot the index is -1, which is raised to 0, the "before the first" value, so
        // Right then starts at button 1.
        setKeyboardButton(
            nextKeyboardButton(std::max(buttonIndex_, 0), event->key() == Qt::Key_Left ? -1 : 1));
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The range test also rules out -1 (nothing hot) and 0 (the chevron).
        if (buttonIndex_ >= 1 && buttonIndex_ <= buttons_.size() && buttons_.at(buttonIndex_ - 1).enabled)
            emit clicked(buttonIndex_);
        return;
    default:
        // Other keys go to the base class, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

// The next enabled button on the bar from from (0: before the first) in
// the direction of step, wrapping round; from itself when there is none.
int McToolBar::nextKeyboardButton(int from, int step) const
{
    const int count = int(buttons_.size());
    for (int tried = 1; tried <= count; ++tried) {
        // Works on 0-based positions and adds count because % keeps the sign in C++. With 5
        // buttons, from 5 forward: (4 + 1) % 5 = 0, so button 1; from 1 backward: -1 + 5 = 4, so
        // button 5. The last try comes back to from itself, and an empty bar skips the loop.
        const int index = ((from - 1 + step * tried) % count + count) % count + 1;
        const ToolbarButton& b = buttons_.at(index - 1);
        if (b.enabled && b.type == ToolbarButton::Type::Button && !b.inOverflow)
            return index;
    }
    return from;
}

// Makes a button hot from the keyboard, as a pointer move would. An index below 1 means the search
// found nothing and leaves the state alone.
void McToolBar::setKeyboardButton(int index)
{
    if (index < 1 || index == buttonIndex_)
        return;
    buttonIndex_ = index;
    drawToolbar();
    emit hovered(index);
    QAccessibleEvent focus(this, QAccessible::Focus);
    // Accessible children count from 0, buttons from 1.
    focus.setChild(index - 1);
    QAccessible::updateAccessibility(&focus);
}

void McToolBar::focusOutEvent(QFocusEvent* event)
{
    if (tracking_)
        hidePopup();
    QWidget::focusOutEvent(event);
}

// Takes each timer event as a rest tick without looking at its id, so a second timer on this
// object would need an id check here.
void McToolBar::timerEvent(QTimerEvent*)
{
    restTick();
}

// --- Handling.

void McToolBar::rawPointerMove(Surface, QPointF position)
{
    if (!tracking_)
        return;
    const QPoint raw = position.toPoint();
    const QPoint p(int(quint16(raw.x())), int(qint16(raw.y())));
    // The platform repeats the last position when a window opens under the
    // pointer; that is no move.
    if (lastPointer_ && *lastPointer_ == p)
        return;
    lastPointer_ = p;
    // Starting a running timer restarts it, so the tooltip waits for a full run of ticks after the
    // last move.
    restTimer_.start(1, this);
    restCount_ = 0;
    // The flag limits mouseEntered to one per stay; pointerLeft() clears it.
    if (!inside_) {
        inside_ = true;
        emit mouseEntered();
    }
    hideToolTip();
}

// Three outcomes: a number from 1 up is the cell that was hit, -1 means no cell, and an empty
// result means the positions could not be computed. In the pop-up the number counts cells, not
// buttons, and may lie past the overflow list, so the caller checks it.
std::optional<int> McToolBar::hitTestButton(QPointF point, bool inPopup) const
{
    for (int n = 1; n <= buttons_.size(); ++n) {
        const auto p = getButtonPosition(n, inPopup);
        if (!p)
            return std::nullopt;
        const ToolbarButton& b = buttons_.at(n - 1);
        const int width
            = (inPopup || b.type == ToolbarButton::Type::Button) ? buttonsWidth_ : buttonsSeparatorWidth_;
        // Both edges are excluded: a cell at x = 0 that is 24 wide is hit by 1 to 23, but not by 0
        // or 24.
        if (p->x() < point.x() && point.x() < p->x() + width && p->y() < point.y()
            && point.y() < p->y() + buttonsHeight_)
            return n;
    }
    return -1;
}

std::optional<int> McToolBar::pointerTarget(Surface s, QPointF position) const
{
    const float x = float(position.x());
    const float y = float(position.y());
    int index = -1;
    if (s == Surface::Main) {
        if (x > width() - ChevronZone && y > height() - buttonsHeight_ && !overflow_.isEmpty())
            return 0;
        const auto hit = hitTestButton(position, false);
        if (!hit)
            return std::nullopt;
        index = *hit;
    } else {
        const auto cell = hitTestButton(position, true);
        if (!cell || *cell < 1 || *cell > overflow_.size())
            return std::nullopt; // an empty spot keeps the last item lit
        index = overflow_.at(*cell - 1);
    }

    if (buttonsWidth_ == 0)
        return std::nullopt;
    bool reacts = std::trunc(x / float(buttonsWidth_)) < float(buttonsPerRow_) && index >= 1
        && index <= buttons_.size();
    if (reacts) {
        const ToolbarButton& b = buttons_.at(index - 1);
        reacts
            = b.enabled && b.type != ToolbarButton::Type::Separator && (s != Surface::Main || !b.inOverflow);
    }
    return reacts ? index : -1;
}

void McToolBar::surfacePointerMove(Surface s, const QMouseEvent& event)
{
    activeSurface_ = s;
    const auto target = pointerTarget(s, event.position());
    if (!target)
        return;
    const int index = *target;
    if (index >= 1)
        surfaceWidget(s)->setCursor(Qt::PointingHandCursor);
    else if (index == -1)
        surfaceWidget(s)->setCursor(Qt::ArrowCursor);

    if (index != buttonIndex_) {
        buttonIndex_ = index;
        drawToolbar();
        if (index >= 1) {
            if (!buttons_.at(index - 1).inOverflow && activeSurface_ == Surface::Main && popup_
                && popup_->isVisible())
                hidePopup();
            emit hovered(index);
        }
    }
    if (buttonIndex_ >= 1)
        emit mouseMoved(buttonIndex_, buttonMask(event.buttons()), shiftMask(event.modifiers()),
            float(event.position().x()), float(event.position().y()));
}

void McToolBar::pointerLeft()
{
    if (!tracking_)
        return;
    inside_ = false;
    pressed_ = false;
    pressedButton_ = -1;
    buttonIndex_ = -1;
    lastPointer_.reset();
    hideToolTip();
    drawToolbar();
    emit mouseLeft();
}

// A press acts on what is under the pointer now: the hot index may be
// stale, set by the keyboard, or kept when the pointer left without a move
// since (a message box opened by the last click, say).
void McToolBar::mousePress(Surface s, const QMouseEvent& event)
{
    const auto target = pointerTarget(s, event.position());
    if (!inside_ || (target && *target != buttonIndex_)) {
        rawPointerMove(s, event.position());
        surfacePointerMove(s, event);
    }
    pressedButton_ = target.value_or(-1);
    mouseDown(event);
}

// The chevron, index 0, takes the pressed look too but sends no signal; drawing it pressed is what
// opens the pop-up.
void McToolBar::mouseDown(const QMouseEvent& event)
{
    if (buttonIndex_ == -1)
        return;
    pressed_ = true;
    drawToolbar();
    if (buttonIndex_ >= 1)
        emit mousePressed(buttonIndex_, buttonMask(event.button()), shiftMask(event.modifiers()),
            float(event.position().x()), float(event.position().y()));
}

void McToolBar::mouseUp(const QMouseEvent& event)
{
    // Cleared before the early return, so a release over nothing cannot leave the pressed state
    // set.
    pressed_ = false;
    if (buttonIndex_ == -1)
        return;
    drawToolbar();
    if (buttonIndex_ >= 1)
        emit mouseReleased(buttonIndex_, buttonMask(event.button()), shiftMask(event.modifiers()),
            float(event.position().x()), float(event.position().y()));
}

// A left release on the button the press hit is a click, except the one
// that ends a double click. The release is tested where it is: focus coming
// in between may have moved the hot index.
void McToolBar::mouseRelease(Surface s, const QMouseEvent& event)
{
    mouseUp(event);
    const int pressed = std::exchange(pressedButton_, -1);
    const QWidget* surface = surfaceWidget(s);
    const bool over = surface && surface->rect().contains(event.position().toPoint());
    if (event.button() == Qt::LeftButton && over && !doubleClicked_ && pressed >= 1
        && pointerTarget(s, event.position()) == pressed)
        emit clicked(pressed);
    doubleClicked_ = false;
}

void McToolBar::doubleClick()
{
    pressed_ = true;
    pressedButton_ = buttonIndex_;
    drawToolbar();
    if (buttonIndex_ >= 1)
        emit doubleClicked(buttonIndex_);
}

void McToolBar::restTick()
{
    ++restCount_;
    if (restCount_ == RestTicks) {
        restTimer_.stop();
        // Leaving does not stop the timer, so it can run out after the pointer has gone.
        if (inside_)
            showToolTip();
    }
}

// Places the pop-up flush with the bar's right edge, one pixel below it: a bar ending at (500, 40)
// and a pop-up 100 wide give (400, 41). It becomes the active surface and is drawn before it is
// shown.
void McToolBar::showChevronPopup()
{
    if (!popup_)
        return;
    const QPoint bottomRight = mapToGlobal(QPoint(width(), height()));
    popup_->move(bottomRight.x() - popup_->width(), bottomRight.y() + 1);
    activeSurface_ = Surface::Chevron;
    drawSurface(Surface::Chevron);
    popup_->show();
}

void McToolBar::hidePopup()
{
    if (!popup_ || !popup_->isVisible())
        return;
    popup_->hide();
    // Later repaints must reach the bar, not the hidden pop-up.
    activeSurface_ = Surface::Main;
}

void McToolBar::showToolTip()
{
    hideToolTip();
    if (buttonIndex_ < 1 || buttonIndex_ > buttons_.size())
        return;
    const ToolbarButton& b = buttons_.at(buttonIndex_ - 1);
    if (b.toolTip.isEmpty())
        return;
    ToolTipWindow::Content content;
    content.title = b.caption;
    // The icon belongs to the title, so a button without a caption gets none.
    content.icon = b.caption.isEmpty() ? ToolTipWindow::Icon::None : toolTipIcon(b.toolTipIcon);
    content.text = b.toolTip;
    content.foreground = resolveControlColor(toolTipForeColor_);
    content.background = resolveControlColor(toolTipBackColor_);
    content.style = toolTipStyle_ == ToolTipStyle::Rectangle ? ToolTipWindow::Style::Rectangle
                                                             : ToolTipWindow::Style::Balloon;
    // The tooltip is tied to the surface that the pointer last moved over.
    toolTip_ = std::make_unique<ToolTipWindow>(surfaceWidget(activeSurface_), std::move(content));
    toolTip_->showAt(QCursor::pos());
}

void McToolBar::hideToolTip()
{
    toolTip_.reset();
}

} // namespace mte::controls
