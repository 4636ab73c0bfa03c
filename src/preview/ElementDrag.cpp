// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementDrag.h"

#include <algorithm>
#include <cmath>

namespace mte {

// Turns a press and a drag on the preview into a new rectangle for an element. handleAt tests the
// squares from handleRects to tell what was grabbed; a resize then goes through resizedFrame and a
// move through snapMove. Nothing is remembered between calls, so delta counts from the rectangle
// passed in with it. Right and bottom edges are taken throughout as left plus width and top plus
// height, one more than QRect::right() and QRect::bottom() return.
QList<std::pair<Handle, QRect>> handleRects(const QRect& frame)
{
    // With a size of 7 this is 3, so a square runs from 3 pixels before its point to 3 after it.
    const int half = HandleSize / 2;
    const int left = frame.left();
    const int right = frame.left() + frame.width();
    const int top = frame.top();
    const int bottom = frame.top() + frame.height();
    const int middleX = left + frame.width() / 2;
    const int middleY = top + frame.height() / 2;
    const auto at = [half](int x, int y) { return QRect(x - half, y - half, HandleSize, HandleSize); };
    return { { Handle::TopLeft, at(left, top) }, { Handle::Top, at(middleX, top) },
        { Handle::TopRight, at(right, top) }, { Handle::Right, at(right, middleY) },
        { Handle::BottomRight, at(right, bottom) }, { Handle::Bottom, at(middleX, bottom) },
        { Handle::BottomLeft, at(left, bottom) }, { Handle::Left, at(left, middleY) } };
}

Handle handleAt(const QRect& frame, QPoint point, bool resizable)
{
    if (resizable) {
        // Handles are tested before the frame because they overlap it, and they also reach a
        // little outside it. On a tiny frame they overlap each other too; the first in the list
        // wins, starting with the top left.
        for (const auto& [handle, area] : handleRects(frame)) {
            if (area.contains(point))
                return handle;
        }
    }
    return frame.contains(point) ? Handle::Move : Handle::None;
}

QRect resizedFrame(const QRect& start, Handle handle, QPoint delta, bool keepAspect)
{
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();
    int bottom = start.top() + start.height();
    const bool moveLeft = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool moveRight
        = handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool moveTop = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool moveBottom
        = handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    // A dragged edge stops one pixel short of the opposite one, so the frame cannot flip. With
    // left 10 and right 60, a delta of 80 gives min(90, 59), a width of 1.
    if (moveLeft)
        left = std::min(left + delta.x(), right - 1);
    if (moveRight)
        right = std::max(right + delta.x(), left + 1);
    if (moveTop)
        top = std::min(top + delta.y(), bottom - 1);
    if (moveBottom)
        bottom = std::max(bottom + delta.y(), top + 1);

    // A start without width or height has no usable ratio and would divide by zero, so it is
    // resized freely.
    if (keepAspect && start.width() > 0 && start.height() > 0) {
        const double ratio = double(start.width()) / double(start.height());
        const bool horizontal = moveLeft || moveRight;
        const bool vertical = moveTop || moveBottom;
        // The changes are compared relative to the start size, cross-multiplied to stay in
        // integers. From 200 x 100, dragging the bottom right corner by (20, 30) gives 220 x 130;
        // 20 * 100 is less than 30 * 200, so the height leads and the width becomes 260.
        int width = right - left;
        int height = bottom - top;
        // A corner follows the larger change; an edge sets the other side.
        if (horizontal
            && (!vertical
                || std::abs(width - start.width()) * start.height()
                    >= std::abs(height - start.height()) * start.width()))
            height = std::max(1, int(std::lround(width / ratio)));
        else
            width = std::max(1, int(std::lround(height * ratio)));
        // The adjusted size is laid off from the edge that was not dragged, which keeps that edge
        // still. A side handle therefore changes the height downwards from the top, and a top or
        // bottom handle the width rightwards from the left.
        if (moveLeft)
            left = right - width;
        else
            right = left + width;
        if (moveTop)
            top = bottom - height;
        else if (moveBottom || !vertical)
            bottom = top + height;
    }
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// The closest of candidates to one of lines within SnapDistance, as the
// shift that puts it there and the line.
std::optional<std::pair<int, int>> closest(const QList<int>& edges, const QList<int>& lines)
{
    std::optional<std::pair<int, int>> best;
    for (const int edge : edges) {
        for (const int line : lines) {
            // Signed, so it can be added straight to the delta. Only a strictly smaller distance
            // replaces the best, so on a tie the earlier edge, then the earlier line, is kept.
            const int shift = line - edge;
            if (std::abs(shift) <= SnapDistance && (!best || std::abs(shift) < std::abs(best->first)))
                best = std::pair { shift, line };
        }
    }
    return best;
}

} // namespace

SnappedMove snapMove(const QRect& moving, QPoint delta, const QList<QRectF>& others, QSize screen)
{
    const QRect moved = moving.translated(delta);
    QList<int> linesX { screen.width() / 2 };
    QList<int> linesY { screen.height() / 2 };
    for (const QRectF& other : others) {
        // Rounds outwards to whole pixels, so the guides are integer positions that enclose a
        // fractional rectangle.
        const QRect r = other.toAlignedRect();
        linesX << r.left() << r.left() + r.width() << r.left() + r.width() / 2;
        linesY << r.top() << r.top() + r.height() << r.top() + r.height() / 2;
    }
    const QList<int> edgesX { moved.left(), moved.left() + moved.width(), moved.left() + moved.width() / 2 };
    const QList<int> edgesY { moved.top(), moved.top() + moved.height(), moved.top() + moved.height() / 2 };
    SnappedMove result { delta, std::nullopt, std::nullopt };
    // Each axis snaps on its own. A left edge at 10 moved by 27 lands on 37; if the right edge is
    // then at 77 and the nearest line at 80, the shift is 3, the delta becomes 30 and the guide
    // 80.
    if (const auto x = closest(edgesX, linesX)) {
        result.delta.rx() += x->first;
        result.guideX = x->second;
    }
    if (const auto y = closest(edgesY, linesY)) {
        result.delta.ry() += y->first;
        result.guideY = y->second;
    }
    return result;
}

} // namespace mte
