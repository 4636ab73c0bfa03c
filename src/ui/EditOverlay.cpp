// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditOverlay.h"

#include "preview/ElementDrag.h"

#include <QPainter>
#include <QRegion>

namespace mte {

// Keeps one frame and up to two guide positions and paints them on a transparent widget laid over
// its parent. The setters store new values and request a repaint of just the old and new places.
// Painting then works from the stored values alone.
EditOverlay::EditOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    if (parent)
        setGeometry(parent->rect());
}

namespace {

// What the handles around frame cover; the overlay is the whole preview, so
// a change paints only there, not the picture below all of it.
QRegion handlesArea(const QRect& frame)
{
    QRegion area;
    if (!frame.isEmpty()) {
        for (const auto& [handle, rect] : handleRects(frame))
            area += rect;
    }
    return area;
}

} // namespace

void EditOverlay::showHandles(const QRect& frame)
{
    if (frame == frame_)
        return;
    // Needs the old frame, so it comes before the assignment; without the old area, the former
    // handles would stay on screen.
    update(handlesArea(frame_) + handlesArea(frame));
    frame_ = frame;
}

void EditOverlay::setGuides(std::optional<int> x, std::optional<int> y)
{
    if (x == guideX_ && y == guideY_)
        return;
    QRegion lines;
    // A guide at column 40 repaints columns 39 to 41, one spare pixel on each side of the line.
    for (const std::optional<int> column : { guideX_, x }) {
        if (column)
            lines += QRect(*column - 1, 0, 3, height());
    }
    for (const std::optional<int> row : { guideY_, y }) {
        if (row)
            lines += QRect(0, *row - 1, width(), 3);
    }
    guideX_ = x;
    guideY_ = y;
    update(lines);
}

void EditOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!frame_.isEmpty()) {
        for (const auto& [handle, area] : handleRects(frame_)) {
            painter.fillRect(area, Qt::white);
            painter.setPen(Qt::black);
            // A one pixel outline reaches one past the given size, so a 7 pixel square is drawn as
            // 6 to stay within its area.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    painter.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
    if (guideX_)
        painter.drawLine(*guideX_, 0, *guideX_, height());
    if (guideY_)
        painter.drawLine(0, *guideY_, width(), *guideY_);
}

} // namespace mte
