// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

namespace mte {

struct Hls {
    double hue = 0; // degrees, 0 <= hue < 360
    double lightness = 0; // 0..1
    double saturation = 0; // 0..1
};

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// The colour maths is done in double precision; any scale works for the hue.
Hls rgbToHls(double r, double g, double b);
Rgb hlsToRgb(double hue, double lightness, double saturation);
double hueToComponent(double q1, double q2, double hue);

// ARGB pixels: alpha in bits 24..31, red 16..23, green 8..15, blue 0..7.
constexpr std::uint32_t makeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (std::uint32_t { a } << 24) | (std::uint32_t { r } << 16) | (std::uint32_t { g } << 8) | b;
}
constexpr std::uint8_t argbAlpha(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb >> 24);
}
constexpr std::uint8_t argbRed(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb >> 16);
}
constexpr std::uint8_t argbGreen(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb >> 8);
}
constexpr std::uint8_t argbBlue(std::uint32_t argb)
{
    return static_cast<std::uint8_t>(argb);
}

// A value to 8 bits, rounded to nearest with halves to even; empty outside 0..255.
std::optional<std::uint8_t> toByteHalfEven(double value);

// The pixel passes work in place on a Format_ARGB32 (non-premultiplied) image;
// any other format is refused (false).

// COLORIZED: every pixel takes the target hue and keeps its own lightness,
// saturation and alpha.
bool colorizePixels(QImage& image, double targetHue);

// FONT BLACK: every pixel that is not white (red, green and blue all 255) is
// ORed with the colour. The components are scaled by the tint factor unless it
// is -1.0. A scaled component outside 0..255 fails the image once a pixel
// needs it; an all-white image then stays as it is.
bool tintBlackPixels(QImage& image, double red, double green, double blue, float tintFactor);

} // namespace mte
