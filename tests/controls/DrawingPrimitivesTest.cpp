// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DrawingPrimitives.h"

#include "controls/SystemColors.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mte::controls;

namespace {

constexpr quint32 Black = 0;
constexpr quint32 White = 0x00FFFFFF;

QImage surface(int w, int h, QRgb fill = qRgb(1, 2, 3))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

int red(const QImage& img, int x, int y)
{
    return qRed(img.pixel(x, y));
}

} // namespace

TEST(BlendColors, MixesChannelsAndRoundsHalvesToEven)
{
    struct Case {
        quint32 a, b, expected;
    };
    // With the weight 128 the first colour counts slightly more than the second: red with blue
    // gives 128 of the red and 127 of the blue, and swapping white and black turns 128 into 127.
    const Case cases[] = {
        { 0x00808080, White, 0x00BFBFBF }, // 191
        { White, Black, 0x00808080 }, // 127.5 -> 128
        { Black, White, 0x007F7F7F }, // 127.49 -> 127
        { 0x000000FF, 0x00FF0000, 0x007F0080 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(blendColors(c.a, c.b, 128), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(FillGradient, RampsRunFromTheSecondColourToTheFirst)
{
    // Horizontal, three pixels black to white: 0, 127, 255; one pixel: the halves.
    QImage img = surface(5, 1);
    // The ramp covers columns 1 to 3; columns 0 and 4 keep the 1 of the fill. The middle entry is
    // half of 255, 127.5, cut to 127.
    fillGradient(img, 1, 0, 3, 1, White, Black, GradientKind::Horizontal);
    EXPECT_EQ(red(img, 0, 0), 1);
    EXPECT_EQ(red(img, 1, 0), 0);
    EXPECT_EQ(red(img, 2, 0), 127);
    EXPECT_EQ(red(img, 3, 0), 255);
    EXPECT_EQ(red(img, 4, 0), 1);
    fillGradient(img, 0, 0, 1, 1, White, Black, GradientKind::Horizontal);
    EXPECT_EQ(img.pixel(0, 0), qRgb(127, 127, 127));

    // Vertical runs top to bottom; DiagonalDown over 2 x 2 uses three entries.
    img = surface(1, 3);
    fillGradient(img, 0, 0, 1, 3, White, Black, GradientKind::Vertical);
    EXPECT_EQ(red(img, 0, 0), 0);
    EXPECT_EQ(red(img, 0, 1), 127);
    EXPECT_EQ(red(img, 0, 2), 255);
    img = surface(2, 2);
    // An entry is picked by x + y: 0 at one corner, 1 on the two pixels between, 2 at the other.
    // DiagonalUp counts the rows from the bottom instead, and it repaints the four pixels, so no
    // new surface is needed.
    fillGradient(img, 0, 0, 2, 2, White, Black, GradientKind::DiagonalDown);
    EXPECT_EQ(red(img, 0, 0), 0);
    EXPECT_EQ(red(img, 1, 0), 127);
    EXPECT_EQ(red(img, 0, 1), 127);
    EXPECT_EQ(red(img, 1, 1), 255);
    fillGradient(img, 0, 0, 2, 2, White, Black, GradientKind::DiagonalUp); // from the bottom-left corner
    EXPECT_EQ(red(img, 0, 1), 0);
    EXPECT_EQ(red(img, 0, 0), 127);
    EXPECT_EQ(red(img, 1, 1), 127);
    EXPECT_EQ(red(img, 1, 0), 255);
}

TEST(FillGradient, MirroredKindsOverlapInTheMiddle)
{
    // HorizontalMirrored on 10 columns: x..x+4 from A to B, x+4..x+8 back; x+9 untouched.
    QImage img = surface(12, 1);
    fillGradient(img, 1, 0, 10, 1, White, Black, GradientKind::HorizontalMirrored);
    // Truncation towards zero: the way back down rounds up (255 - 63 = 192).
    const int expected[] = { 1, 0, 63, 127, 191, 255, 192, 128, 64, 0, 1, 1 };
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(red(img, x, 0), expected[x]) << "column " << x;

    // VerticalMirrored on 10 rows: y..y+4 and y+4..y+9 (six rows back).
    img = surface(1, 12);
    fillGradient(img, 0, 1, 1, 10, White, Black, GradientKind::VerticalMirrored);
    // The way back takes five steps of 255 / 5 = 51 and reaches 0 in row 10, whereas the columns
    // above end one short of their rectangle.
    const int rows[] = { 1, 0, 63, 127, 191, 255, 204, 153, 102, 51, 0, 1 };
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(red(img, 0, y), rows[y]) << "row " << y;
}

TEST(FillGradient, KindZeroEqualColoursAndUnknownKinds)
{
    QImage img = surface(4, 4);
    fillGradient(img, 0, 0, 4, 4, White, Black, GradientKind::None);
    EXPECT_EQ(img.pixel(2, 2), qRgb(1, 2, 3));

    // Equal stored colours: one plain rectangle for any kind, even unknown.
    for (const auto kind : { GradientKind::Horizontal, GradientKind::DiagonalDown, GradientKind(9) }) {
        img = surface(4, 4);
        fillGradient(img, 1, 1, 2, 2, 0x000000FF, 0x000000FF, kind);
        EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(3, 3), qRgb(1, 2, 3));
    }

    // With two different colours an unknown kind still paints its rectangle, here black, and stays
    // inside it.
    img = surface(3, 3);
    fillGradient(img, 0, 0, 2, 2, White, Black, GradientKind(7));
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 2), qRgb(1, 2, 3));

    // A system colour and its own RGB differ as stored, so they make a ramp:
    // a one-pixel ramp halves each channel and drops odd low bits.
    const quint32 face = 0x8000000F;
    const quint32 faceRgb = resolveControlColorRgb(face);
    img = surface(1, 1);
    fillGradient(img, 0, 0, 1, 1, face, faceRgb, GradientKind::Horizontal);
    const QColor c = resolveControlColor(face);
    // The two halves are cut before they are added: a channel of 241 would give 120 + 120 = 240.
    EXPECT_EQ(img.pixel(0, 0), qRgb(c.red() / 2 * 2, c.green() / 2 * 2, c.blue() / 2 * 2));
}

TEST(PaintGrayScale, GreysPaddedRowsBottomFirst)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(30, 60, 90));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(1, 1, 2));
    image.setPixel(0, 1, qRgb(10, 20, 40));
    image.setPixel(1, 1, qRgb(0, 0, 255));
    image.setPixel(2, 1, qRgb(200, 100, 0));

    PixelRows24 rows = PixelRows24::fromImage(image);
    ASSERT_EQ(rows.stride, 12); // 9 bytes padded to 12
    ASSERT_EQ(rows.bytes.size(), 24);
    // The bottom row comes first, blue-green-red.
    EXPECT_EQ(uchar(rows.bytes[0]), 40);
    EXPECT_EQ(uchar(rows.bytes[1]), 20);
    EXPECT_EQ(uchar(rows.bytes[2]), 10);
    // Marks the padding, so that a conversion running over the whole stride instead of the nine
    // pixel bytes shows up.
    for (int r = 0; r < 2; ++r)
        for (int k = 9; k < 12; ++k)
            rows.bytes[r * 12 + k] = char(0xAB);

    greyPixelRows(rows);
    for (int r = 0; r < 2; ++r)
        for (int k = 9; k < 12; ++k)
            EXPECT_EQ(uchar(rows.bytes[r * 12 + k]), 0xAB) << "padding of row " << r;
    // toImage turns the rows the right way up again. Each grey is the mean of the three channels,
    // and the fractions here fall away: (10 + 20 + 40) / 3 = 23.33 gives 23.
    const QImage grey = rows.toImage();
    EXPECT_EQ(grey.pixel(0, 0), qRgb(60, 60, 60));
    EXPECT_EQ(grey.pixel(1, 0), qRgb(85, 85, 85));
    EXPECT_EQ(grey.pixel(2, 0), qRgb(1, 1, 1));
    EXPECT_EQ(grey.pixel(0, 1), qRgb(23, 23, 23));
    EXPECT_EQ(grey.pixel(2, 1), qRgb(100, 100, 100));
}

TEST(PaintGrayScale, CopiesBitmapsAndKeepsTheTransparentPartsOfIcons)
{
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.fill(qRgb(90, 0, 0));
    QImage target = surface(6, 6, qRgb(0, 200, 0));
    EXPECT_TRUE(paintGrayScale(target, ToolbarPicture::fromImage(bitmap), 1, 1));
    EXPECT_EQ(target.pixel(1, 1), qRgb(30, 30, 30));
    EXPECT_EQ(target.pixel(2, 2), qRgb(30, 30, 30));
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 200, 0));

    // Stretched to 4 x 4.
    EXPECT_TRUE(paintGrayScale(target, ToolbarPicture::fromImage(bitmap), 2, 2, 4, 4));
    EXPECT_EQ(target.pixel(5, 5), qRgb(30, 30, 30));

    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(0, 0, 255, 255));
    // Fully transparent, but white underneath: if the transparency were ignored, the target would
    // turn white here instead of staying green.
    icon.setPixel(1, 0, qRgba(255, 255, 255, 0));
    const ToolbarPicture picture = ToolbarPicture::fromImage(icon);
    ASSERT_TRUE(picture.isIcon());
    target = surface(3, 1, qRgb(0, 200, 0));
    EXPECT_TRUE(paintGrayScale(target, picture, 0, 0));
    EXPECT_EQ(target.pixel(0, 0), qRgb(85, 85, 85));
    EXPECT_EQ(target.pixel(1, 0), qRgb(0, 200, 0));

    EXPECT_FALSE(paintGrayScale(target, ToolbarPicture(), 0, 0));
}

TEST(TileBackground, RepeatsBitmapsFromTheOriginOnly)
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(10, 0, 0));
    tile.setPixel(1, 0, qRgb(20, 0, 0));
    tile.setPixel(0, 1, qRgb(30, 0, 0));
    tile.setPixel(1, 1, qRgb(40, 0, 0));
    QImage img = surface(8, 8);
    tileBackground(img, ToolbarPicture::fromImage(tile), 1, 1, 6, 6);
    // Tiles are counted from (1, 1): the pixel at (4, 3) lies 3 right and 2 down, which is column
    // 1, row 0 of the tile. The pixel at (6, 6) keeps the fill, so the last two arguments mark an
    // end that is not painted, not a width and height.
    EXPECT_EQ(img.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(1, 1), qRgb(10, 0, 0));
    EXPECT_EQ(img.pixel(4, 3), qRgb(20, 0, 0));
    EXPECT_EQ(img.pixel(3, 4), qRgb(30, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), qRgb(10, 0, 0));
    EXPECT_EQ(img.pixel(6, 6), qRgb(1, 2, 3));

    QImage icon(2, 2, QImage::Format_ARGB32);
    icon.fill(qRgba(255, 0, 0, 255));
    img = surface(4, 4);
    // An icon is not tiled; the surface keeps its fill.
    tileBackground(img, ToolbarPicture::fromImage(icon), 0, 0, 4, 4);
    EXPECT_EQ(img.pixel(1, 1), qRgb(1, 2, 3));
}
