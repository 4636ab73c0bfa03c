#pragma once

#include <QRect>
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

} // namespace mte
