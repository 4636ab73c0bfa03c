// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>
#include <cmath>

namespace mte {

// The windows are designed in twips; at 96 dots per inch 15 make a pixel.
inline constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}
inline constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// A designed rectangle (left, top, width, height in twips) in pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return { twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height) };
}

// Geometry in twips, read back from the pixels a control holds.
inline int twipsLeft(const QWidget* w)
{
    return pixelsToTwips(w->x());
}
inline int twipsTop(const QWidget* w)
{
    return pixelsToTwips(w->y());
}
inline int twipsWidth(const QWidget* w)
{
    return pixelsToTwips(w->width());
}
inline int twipsHeight(const QWidget* w)
{
    return pixelsToTwips(w->height());
}
inline void setTwipsLeft(QWidget* w, double twips)
{
    w->move(twipsToPixels(twips), w->y());
}
inline void setTwipsTop(QWidget* w, double twips)
{
    w->move(w->x(), twipsToPixels(twips));
}
// A negative size cannot be set: the layout pass ends there.
[[nodiscard]] inline bool setTwipsWidth(QWidget* w, double twips)
{
    if (twips < 0)
        return false;
    w->resize(twipsToPixels(twips), w->height());
    return true;
}
[[nodiscard]] inline bool setTwipsHeight(QWidget* w, double twips)
{
    if (twips < 0)
        return false;
    w->resize(w->width(), twipsToPixels(twips));
    return true;
}

} // namespace mte
