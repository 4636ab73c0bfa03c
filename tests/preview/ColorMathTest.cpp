// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ColorMath.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace mte;

namespace {

// Makes a picture one row high with the given values from left to right. Format_ARGB32 holds a
// pixel as one 0xAARRGGBB word that is not premultiplied, so a value such as 0x00FFFFFF keeps its
// colour at alpha 0.
QImage pixels(std::initializer_list<std::uint32_t> argb)
{
    QImage image(int(argb.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const std::uint32_t p : argb)
        reinterpret_cast<std::uint32_t*>(image.scanLine(0))[x++] = p;
    return image;
}

// Reads the stored word of row 0 without any conversion, so the tests compare exact bits. The
// caller keeps x within the row.
std::uint32_t at(const QImage& image, int x)
{
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(0))[x];
}

} // namespace

TEST(ColorMath, RgbToHlsHueLightnessSaturationAndTies)
{
    // Lightness is (max + min) / 2. Saturation divides max - min by max + min up to one half, and
    // by 2 - max - min above it: (0.5, 0.25, 0.25) gives 0.25 / 0.75 = 1/3, and (0.9, 0.8, 0.8)
    // gives 0.1 / 0.3. The row with 71, 175 and 247 has lightness (247 + 71) / 2 = 159.
    const struct {
        double r, g, b, hue, lightness, saturation;
    } cases[] = {
        { 1, 0, 0, 0, 0.5, 1 }, { 0, 1, 0, 120, 0.5, 1 }, { 0, 0, 1, 240, 0.5, 1 },
        { 1, 0, 1, 300, 0.5, 1 }, // red wins the tie with blue
        { 1, 1, 0, 60, 0.5, 1 }, // red wins the tie with green
        { 0, 1, 1, 180, 0.5, 1 }, // green wins the tie with blue
        { 0.5, 0.25, 0.25, 0, 0.375, 1.0 / 3 },
        { 0.9, 0.8, 0.8, 0, 0.85, 0.1 / 0.3 }, // lightness above one half
        { 0.4, 0.4, 0.4, 0, 0.4, 0 },
        { 71, 175, 247, rgbToHls(71 / 255.0, 175 / 255.0, 247 / 255.0).hue, 159, 0 }, // hue is scale-free
    };
    for (const auto& c : cases) {
        const Hls hls = rgbToHls(c.r, c.g, c.b);
        EXPECT_NEAR(hls.hue, c.hue, 1e-9) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(hls.lightness, c.lightness, 1e-9) << c.r << " " << c.g << " " << c.b;
        // Saturation is compared for components in 0..1 alone. The formula for the upper half
        // counts from a full scale of 1, so it has no meaning for components up to 247, whereas
        // hue depends just on ratios.
        if (c.r <= 1) {
            EXPECT_NEAR(hls.saturation, c.saturation, 1e-9) << c.r << " " << c.g << " " << c.b;
        }
    }
}

TEST(ColorMath, HlsRoundTripAndHueWrapping)
{
    for (const auto& c :
        { Rgb { 0.2, 0.4, 0.9 }, Rgb { 0.9, 0.1, 0.3 }, Rgb { 0.7, 0.7, 0.2 }, Rgb { 0.3, 0.3, 0.3 } }) {
        // The last colour is a grey. Its saturation is 0, so the way back must give 0.3 for each
        // component whatever the hue says.
        const Hls hls = rgbToHls(c.r, c.g, c.b);
        const Rgb back = hlsToRgb(hls.hue, hls.lightness, hls.saturation);
        EXPECT_NEAR(back.r, c.r, 1e-12);
        EXPECT_NEAR(back.g, c.g, 1e-12);
        EXPECT_NEAR(back.b, c.b, 1e-12);
    }
    // The first two arguments are the lowest and the highest value a component can take. Hues
    // outside 0..360 are brought back by one turn before the value is chosen.
    EXPECT_DOUBLE_EQ(hueToComponent(0.2, 0.8, 420), 0.8); // 60 after one wrap
    EXPECT_DOUBLE_EQ(hueToComponent(0.2, 0.8, -30), 0.2); // 330
    // The component climbs from low to high over 0..60 and falls again over 180..240. Both 30 and
    // 210 are halfway: 0.2 + 0.6 * 30 / 60 = 0.5.
    EXPECT_DOUBLE_EQ(hueToComponent(0.2, 0.8, 30), 0.5);
    EXPECT_DOUBLE_EQ(hueToComponent(0.2, 0.8, 210), 0.5);
}

TEST(ColorMath, ArgbPackingAndHalfEvenBytes)
{
    // Being constexpr, the packing is checked by the static_asserts below: a wrong byte order
    // stops the build instead of failing a run.
    constexpr std::uint32_t P = makeArgb(0x12, 0x34, 0x56, 0x78);
    static_assert(P == 0x12345678u);
    static_assert(argbAlpha(P) == 0x12 && argbRed(P) == 0x34 && argbGreen(P) == 0x56 && argbBlue(P) == 0x78);

    // The value is rounded first and the range checked afterwards. So 255.4 is accepted as 255 and
    // -0.5 as 0, while 255.5 goes to the even 256 and -0.6 to -1, and both are refused. 128.5 and
    // 254.5 go down because their even neighbour is below.
    const struct {
        double value;
        int expected; // -1: refused
    } cases[] = { { 127.5, 128 }, { 128.5, 128 }, { 0.5, 0 }, { -0.5, 0 }, { 254.5, 254 }, { 255.4, 255 },
        { 255.5, -1 }, { -0.6, -1 }, { 400, -1 }, { std::numeric_limits<double>::quiet_NaN(), -1 },
        { std::numeric_limits<double>::infinity(), -1 } };
    for (const auto& c : cases) {
        // The result is empty when the value is refused. No byte is -1, so that number can mark
        // the refusal in the table.
        const auto byte = toByteHalfEven(c.value);
        EXPECT_EQ(byte ? int(*byte) : -1, c.expected) << c.value;
    }
}

TEST(ColorMath, ColorizeTakesTheHueAndKeepsLightnessSaturationAlpha)
{
    QImage image = pixels({ 0x80646478u /* (100,100,120) */, 0xFF6478A0u /* (100,120,160) */, 0x40808080u,
        0x00FFFFFFu, 0xFF000000u });
    ASSERT_TRUE(colorizePixels(image, 0)); // red
    EXPECT_EQ(at(image, 1), 0xFFA06464u); // (160,100,100): own lightness and saturation, red hue
    EXPECT_EQ(at(image, 2), 0x40808080u); // grey stays grey
    EXPECT_EQ(at(image, 3), 0x00FFFFFFu); // white stays white, alpha 0 kept
    EXPECT_EQ(at(image, 4), 0xFF000000u);
    EXPECT_EQ(argbAlpha(at(image, 0)), 0x80);
    // (100, 100, 120) has the extremes 100 and 120. Red hue puts the high one in red and the low
    // one in the others, giving (120, 100, 100), or 0x786464.
    EXPECT_EQ(at(image, 0), 0x80786464u);

    QImage toBlue = pixels({ 0xFFA06464u });
    ASSERT_TRUE(colorizePixels(toBlue, 240));
    EXPECT_EQ(at(toBlue, 0), 0xFF6464A0u);

    // A premultiplied format stores colours already scaled by alpha, so the pass refuses it with
    // false instead of reading them as straight ones.
    QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(colorizePixels(premultiplied, 0));
}

// The pixel pass takes short cuts; it must still give, bit for bit, the
// round trip through RgbToHls and HlsToRgb with the single-precision scaling.
TEST(ColorMath, ColorizeEqualsTheHlsRoundTripOverTheColourCube)
{
    // The plain calculation the pass is measured against. max() lifts tiny negative results to 0.
    // The cast to float before rounding matters: 127.49999999 becomes 127.5f there and rounds to
    // 128, while the double would round to 127. A change of precision on either side shows up as
    // mismatches.
    auto reference = [](std::uint32_t argb, double hue) {
        const Hls own = rgbToHls(argbRed(argb) / 255.0, argbGreen(argb) / 255.0, argbBlue(argb) / 255.0);
        const Rgb rgb = hlsToRgb(hue, own.lightness, own.saturation);
        auto byte = [](double v) { return std::uint8_t(std::nearbyint(float(std::max(v, 0.0) * 255.0f))); };
        return makeArgb(argbAlpha(argb), byte(rgb.r), byte(rgb.g), byte(rgb.b));
    };
    // Every fifth level of each component, in an order that fills memo slots
    // with colliding colours; alpha varies along.
    QImage cube(52 * 52, 52, QImage::Format_ARGB32);
    // Red and green share the x axis (r * 52 + g) and blue is the row. The steps run 0, 5, ...
    // 255, since 51 * 5 = 255, and the alpha r + g + b reaches at most 153, so nothing overflows a
    // byte.
    for (int r = 0; r < 52; ++r)
        for (int g = 0; g < 52; ++g)
            for (int b = 0; b < 52; ++b)
                reinterpret_cast<std::uint32_t*>(cube.scanLine(b))[r * 52 + g] = makeArgb(
                    std::uint8_t(r + g + b), std::uint8_t(r * 5), std::uint8_t(g * 5), std::uint8_t(b * 5));
    // Holds the borders at 60, 120, 180, 240 and 300, where the formula changes branch, and values
    // just short of 60 and 360.
    for (const double hue : { 0.0, 30.0, 59.999, 60.0, 120.0, 180.0, 200.5, 240.0, 300.0, 359.99 }) {
        // The pass changes its image in place, so each hue starts from a fresh copy and the cube
        // stays available as the input to compare with.
        QImage image = cube.copy();
        ASSERT_TRUE(colorizePixels(image, hue));
        // Mismatches are counted and checked once per hue, so a fault in the pass gives one
        // message for each hue and not one for each of the 140,608 pixels.
        int mismatches = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t in = reinterpret_cast<const std::uint32_t*>(cube.constScanLine(y))[x];
                const std::uint32_t out = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y))[x];
                mismatches += out != reference(in, hue);
            }
        EXPECT_EQ(mismatches, 0) << "hue " << hue;
    }
}

TEST(ColorMath, TintBlackOrsTheColourIntoEveryNonWhitePixel)
{
    // A tint of -1 takes the colour as given; the other tints multiply each component before it is
    // rounded. In the third row 0x204060 OR 0xFF0000 gives 0xFF4060. In the last row 0.4 and -0.4
    // both round to 0, so black stays black and the negative value is no failure.
    const struct {
        double r, g, b;
        float tint;
        std::uint32_t in, out;
    } cases[] = {
        { 255, 0, 0, -1.0f, 0x80000000u, 0x80FF0000u }, // black glyph takes the colour, own alpha
        { 255, 0, 0, -1.0f, 0x20FFFFFFu, 0x20FFFFFFu }, // white left, any alpha
        { 255, 0, 0, -1.0f, 0xFF204060u, 0xFFFF4060u }, // other bits combined by OR
        { 255, 0, 0, 0.5f, 0xFF000000u, 0xFF800000u }, // 127.5 -> 128
        { 200, 100, 50, 0.0f, 0xC0000000u, 0xC0000000u },
        { 0.4, -0.4, 0, -1.0f, 0xFF000000u, 0xFF000000u },
    };
    for (const auto& c : cases) {
        QImage image = pixels({ c.in });
        ASSERT_TRUE(tintBlackPixels(image, c.r, c.g, c.b, c.tint));
        EXPECT_EQ(at(image, 0), c.out) << std::hex << c.in;
    }
}

TEST(ColorMath, TintBlackFailsOnAComponentOutOfRangeOnlyWhenAPixelNeedsIt)
{
    // The white pixel comes first and needs no colour, so the failure is met at the second pixel:
    // 200 * 2 = 400 does not fit a byte.
    QImage glyphs = pixels({ 0xFFFFFFFFu, 0xFF000000u });
    EXPECT_FALSE(tintBlackPixels(glyphs, 200, 200, 200, 2.0f)); // 400
    QImage negative = pixels({ 0xFF000000u });
    EXPECT_FALSE(tintBlackPixels(negative, -1, 0, 0, -1.0f));
    QImage huge = pixels({ 0xFF000000u });
    EXPECT_FALSE(tintBlackPixels(huge, 0, 0, 0, std::numeric_limits<float>::infinity())); // 0 x inf is NaN

    // The same colour and tint as above succeed here, because no pixel asks for them. White is
    // recognised by its colour bits alone, so the fully transparent white counts too.
    QImage white = pixels({ 0xFFFFFFFFu, 0x00FFFFFFu });
    EXPECT_TRUE(tintBlackPixels(white, 200, 200, 200, 2.0f));
    EXPECT_EQ(at(white, 0), 0xFFFFFFFFu);
}
