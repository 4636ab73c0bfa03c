// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ColorMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mte {

Hls rgbToHls(double r, double g, double b)
{
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    const double diff = max - min;
    Hls hls;
    hls.lightness = (max + min) / 2;
    if (std::abs(diff) < 0.00001)
        return hls;
    hls.saturation = hls.lightness <= 0.5 ? diff / (max + min) : diff / (2 - max - min);
    const double rd = (max - r) / diff;
    const double gd = (max - g) / diff;
    const double bd = (max - b) / diff;
    double hue;
    if (r == max)
        hue = bd - gd;
    else if (g == max)
        hue = 2 + rd - bd;
    else
        hue = 4 + gd - rd;
    hue *= 60;
    if (hue < 0)
        hue += 360;
    hls.hue = hue;
    return hls;
}

Rgb hlsToRgb(double hue, double lightness, double saturation)
{
    const double p2
        = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p1 = 2 * lightness - p2;
    if (saturation == 0)
        return { lightness, lightness, lightness };
    return { hueToComponent(p1, p2, hue + 120), hueToComponent(p1, p2, hue),
        hueToComponent(p1, p2, hue - 120) };
}

double hueToComponent(double q1, double q2, double hue)
{
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return q1 + (q2 - q1) * hue / 60;
    if (hue < 180)
        return q2;
    if (hue < 240)
        return q1 + (q2 - q1) * (240 - hue) / 60;
    return q1;
}

std::optional<std::uint8_t> toByteHalfEven(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0 && rounded <= 255)) // also catches NaN
        return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

namespace {

// One colour component of the round trip: negatives become 0, the scaling
// to 0..255 is kept in single precision before the 8-bit conversion.
std::optional<std::uint8_t> scaledComponent(double value)
{
    if (value < 0)
        value = 0;
    const float scaled = static_cast<float>(value * 255.0f);
    if (!(scaled < 256.0f)) // also NaN
        return std::nullopt;
    // Adding and taking away 2^23 rounds a float in 0..2^23 to the
    // nearest integer, halves to even, like nearbyint but without a call.
    constexpr float Magic = 8388608.0f;
    const float rounded = (scaled + Magic) - Magic;
    if (rounded > 255.0f)
        return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

// The round trip RgbToHls -> HlsToRgb with a fixed target hue, with the
// same operations in the same order (so the same doubles), less the work
// whose result is thrown away: the pixel's own hue, and the choice of
// case in HueToComponent, which depends on the target hue alone.
class HueRoundTrip {
public:
    explicit HueRoundTrip(double targetHue)
        : parts_ { Part(targetHue + 120), Part(targetHue), Part(targetHue - 120) }
    {
        for (int i = 0; i < 256; ++i)
            unit_[std::size_t(i)] = i / 255.0;
    }

    std::optional<std::uint32_t> operator()(std::uint32_t argb) const
    {
        const double r = unit_[argbRed(argb)];
        const double g = unit_[argbGreen(argb)];
        const double b = unit_[argbBlue(argb)];
        const double max = std::max({ r, g, b });
        const double min = std::min({ r, g, b });
        const double diff = max - min;
        const double lightness = (max + min) / 2;
        double saturation = 0;
        if (!(std::abs(diff) < 0.00001))
            saturation = lightness <= 0.5 ? diff / (max + min) : diff / (2 - max - min);
        std::array<double, 3> out { lightness, lightness, lightness };
        if (saturation != 0) {
            const double p2 = lightness <= 0.5 ? lightness * (1 + saturation)
                                               : lightness + saturation - lightness * saturation;
            const double p1 = 2 * lightness - p2;
            for (std::size_t i = 0; i < 3; ++i)
                out[i] = parts_[i].value(p1, p2);
        }
        const auto nr = scaledComponent(out[0]);
        const auto ng = scaledComponent(out[1]);
        const auto nb = scaledComponent(out[2]);
        if (!nr || !ng || !nb)
            return std::nullopt;
        return makeArgb(0, *nr, *ng, *nb);
    }

private:
    // What HueToComponent does for one fixed hue.
    struct Part {
        enum class Kind { Low, High, Ramp } kind;
        double ramp; // hue, or 240 - hue, as HueToComponent uses it

        explicit Part(double hue)
        {
            if (hue > 360)
                hue -= 360;
            else if (hue < 0)
                hue += 360;
            if (hue < 60)
                kind = Kind::Ramp, ramp = hue;
            else if (hue < 180)
                kind = Kind::High, ramp = 0;
            else if (hue < 240)
                kind = Kind::Ramp, ramp = 240 - hue;
            else
                kind = Kind::Low, ramp = 0;
        }

        double value(double q1, double q2) const
        {
            switch (kind) {
            case Kind::Low:
                return q1;
            case Kind::High:
                return q2;
            case Kind::Ramp:
                break;
            }
            return q1 + (q2 - q1) * ramp / 60;
        }
    };

    std::array<Part, 3> parts_;
    std::array<double, 256> unit_ {};
};

} // namespace

bool colorizePixels(QImage& image, double targetHue)
{
    if (image.format() != QImage::Format_ARGB32)
        return false;
    const HueRoundTrip roundTrip(targetHue);
    // Textures hold few colours, in runs along a row or down a column: the
    // last result, then a small direct-mapped memo, save most of the maths.
    struct Slot {
        std::uint32_t rgb = 0xFFFFFFFFu; // never a key: bit 24 set
        std::uint32_t result = 0;
    };
    std::array<Slot, 4096> memo {};
    Slot last;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t rgb = pixel & 0x00FFFFFFu;
            if (rgb != last.rgb) {
                Slot& slot = memo[(rgb ^ (rgb >> 12)) & 0xFFFu];
                if (slot.rgb != rgb) {
                    const auto result = roundTrip(rgb);
                    if (!result)
                        return false;
                    slot = { rgb, *result };
                }
                last = slot;
            }
            row[x] = (pixel & 0xFF000000u) | last.result;
        }
    }
    return true;
}

bool tintBlackPixels(QImage& image, double red, double green, double blue, float tintFactor)
{
    if (image.format() != QImage::Format_ARGB32)
        return false;
    const bool scaled = tintFactor != -1.0f;
    auto component = [&](double value) { return toByteHalfEven(scaled ? value * tintFactor : value); };
    const auto r = component(red);
    const auto g = component(green);
    const auto b = component(blue);
    const bool valid = r && g && b;
    // The alpha part of the OR value is the pixel's own alpha, so ORing the
    // colour bits alone gives the same pixel.
    const std::uint32_t colorBits = valid ? makeArgb(0, *r, *g, *b) : 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                continue;
            if (!valid)
                return false;
            row[x] |= colorBits;
        }
    }
    return true;
}

} // namespace mte
