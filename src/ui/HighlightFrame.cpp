// SPDX-License-Identifier: GPL-3.0-or-later
#include "HighlightFrame.h"

#include "core/Numbers.h"

#include <QPainter>
#include <algorithm>

namespace mte {

namespace {

// Draws the outline laid over the preview: showMark turns a mark's coordinates into whole pixels,
// places the widget and picks a steady dashed outline or a blinking solid one. While the timer
// runs, blink swaps outline_ and asks for a repaint, and paintEvent reads dashed_ and outline_.
// Coordinates are clamped while still 64 bits wide, so 5000000 becomes 100000 before it is
// narrowed to int.
int toPixel(double value)
{
    const std::int64_t rounded = roundHalfEven(value);
    return static_cast<int>(std::clamp<std::int64_t>(rounded, -100000, 100000));
}

} // namespace

HighlightFrame::HighlightFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HL"));
    // The pointer keeps reaching the preview below (its position display).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    blinkTimer_.setObjectName(QStringLiteral("Timer1"));
    blinkTimer_.setInterval(BlinkInterval);
    connect(&blinkTimer_, &QTimer::timeout, this, &HighlightFrame::blink);
    hide();
}

void HighlightFrame::showMark(const Highlight& mark)
{
    if (mark.kind == Highlight::Kind::Hidden) {
        hideMark();
        return;
    }
    // Kept as given, before rounding and the minimum size: a text cursor stays 0 wide here while
    // the widget gets 2 pixels.
    mark_ = QRectF(mark.left, mark.top, mark.width, mark.height);
    // A text cursor has no width; its outline still needs room to show.
    const int left = toPixel(mark.left);
    const int top = toPixel(mark.top);
    const int width = std::max(toPixel(mark.width), OutlineWidth);
    const int height = std::max(toPixel(mark.height), OutlineWidth);
    setGeometry(left, top, width, height);
    dashed_ = mark.kind == Highlight::Kind::Dashed;
    if (dashed_)
        blinkTimer_.stop();
    else
        blinkTimer_.start();
    show();
    raise();
    // Needed when the geometry stays the same, as a change from solid to dashed would not repaint
    // by itself.
    update();
}

void HighlightFrame::hideMark()
{
    blinkTimer_.stop();
    hide();
}

void HighlightFrame::blink()
{
    blinkPhase_ = !blinkPhase_;
    outline_ = blinkPhase_ ? fillColor_ : backColor_;
    update();
}

void HighlightFrame::paintEvent(QPaintEvent*)
{
    // Only the outline is drawn; the inside shows the preview through.
    QPainter painter(this);
    const QRect r = rect();
    if (dashed_) {
        // Dark dashes over light ones, seen on any picture.
        painter.setPen(QPen(backColor_, OutlineWidth));
        // The 2 pixel pen is centred on its path, so the inset of 1 keeps the whole line inside
        // the widget.
        painter.drawRect(r.adjusted(1, 1, -1, -1));
        painter.setPen(QPen(fillColor_, OutlineWidth, Qt::DashLine));
        painter.drawRect(r.adjusted(1, 1, -1, -1));
        return;
    }
    if (r.width() <= 2 * OutlineWidth || r.height() <= 2 * OutlineWidth) {
        painter.fillRect(r, outline_);
        return;
    }
    painter.fillRect(QRect(r.left(), r.top(), r.width(), OutlineWidth), outline_);
    // bottom() is the last row inside, hence the + 1: at height 10 it is 9, and the strip covers
    // rows 8 and 9.
    painter.fillRect(QRect(r.left(), r.bottom() - OutlineWidth + 1, r.width(), OutlineWidth), outline_);
    painter.fillRect(QRect(r.left(), r.top(), OutlineWidth, r.height()), outline_);
    painter.fillRect(QRect(r.right() - OutlineWidth + 1, r.top(), OutlineWidth, r.height()), outline_);
}

} // namespace mte
