// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <optional>

namespace mte {

// The geometry of moving and resizing an element on the preview: which
// handle a point grabs, the rectangle a handle drag gives, and snapping.
enum class Handle { None, Move, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

inline constexpr int HandleSize = 7; // pixels, centred on the frame's corners and edge middles
inline constexpr int SnapDistance = 4;

// The eight handles of a frame, by handle.
QList<std::pair<Handle, QRect>> handleRects(const QRect& frame);

// What a press at point grabs of the chosen element's frame: a handle
// (when resizable), the element itself, or nothing.
Handle handleAt(const QRect& frame, QPoint point, bool resizable);

// The frame after dragging handle by delta; a size never goes below 1.
// keepAspect keeps the width to height ratio of start.
QRect resizedFrame(const QRect& start, Handle handle, QPoint delta, bool keepAspect);

// A move by delta, pulled so that an edge or the centre of moving lies on
// an edge or centre of one of others, or on the screen's centre lines,
// when within SnapDistance. The guides are the lines snapped to.
struct SnappedMove {
    QPoint delta;
    std::optional<int> guideX; // a vertical line at this x
    std::optional<int> guideY; // a horizontal line at this y
};
SnappedMove snapMove(const QRect& moving, QPoint delta, const QList<QRectF>& others, QSize screen);

} // namespace mte
