// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewSurface.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Bounding box of the pixels that differ from the background colour.
QRect inkBox(const QImage& image, QRgb background)
{
    // Uniting a null rectangle with a pixel gives that pixel, so the first hit needs no special
    // case. If no pixel differs, the box stays null, and the tests use that to prove that the
    // whole image has one colour.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(PreviewSurface, RasterAt96DpiStartsWhite)
{
    PreviewSurface surface;
    EXPECT_EQ(surface.image().size(), QSize(800, 600));
    EXPECT_EQ(surface.image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(surface.image().logicalDpiX(), 96);
    EXPECT_EQ(surface.image().logicalDpiY(), 96);
    EXPECT_EQ(surface.image().pixel(799, 599), 0xFFFFFFFFu);
    EXPECT_EQ(surface.fontName(), "MS Sans Serif");
    // Exact comparison works because 8.25 has an exact binary form. At 96 dpi it is 8.25 * 96 / 72
    // = 11 pixels.
    EXPECT_EQ(surface.fontSize(), 8.25);
}

TEST(PreviewSurface, ClearAndStretchedPictureCoverTheWholeRaster)
{
    PreviewSurface surface;
    surface.clear(0x0080FF40); // red 0x40, green 0xFF, blue 0x80
    EXPECT_EQ(inkBox(surface.image(), 0xFF40FF80u), QRect());

    // One colour throughout, so smoothing while scaling 3 x 2 up to 800 x 600 cannot mix in
    // another.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0xFF102030u);
    surface.paintPictureStretched(picture);
    EXPECT_EQ(inkBox(surface.image(), 0xFF102030u), QRect());

    surface.paintPictureStretched(QImage()); // nothing to paint: content stays
    EXPECT_EQ(surface.image().pixel(0, 0), 0xFF102030u);

    // The spy records only what is emitted while it exists, so it has to come before refresh.
    QSignalSpy refreshed(&surface, &PreviewSurface::refreshed);
    surface.refresh();
    EXPECT_EQ(refreshed.count(), 1);
}

TEST(PreviewSurface, PrintPutsTheTextTopLeftAtThePositionOverAClearBackground)
{
    PreviewSurface surface;
    surface.clear(0xFF0000); // blue
    surface.setForeColor(0x0000FF); // red
    surface.setFontName("Eurostar Regular Extended");
    surface.setFontSize(20);
    // Measured in the font that print will use; the ink must then lie between 100 and 100 + width,
    // and between 50 and 50 + height.
    const double width = surface.textWidth("HH");
    const double height = surface.textHeight("HH");
    surface.currentX = 100;
    surface.currentY = 50;
    surface.print("HH");

    const QRect ink = inkBox(surface.image(), 0xFF0000FFu);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.right(), 100 + width);
    EXPECT_GT(ink.top(), 50); // cap height sits below the line's top
    EXPECT_LE(ink.bottom(), 50 + height);
    // Smoothed edges blend red with blue, so only the inside of a stroke has the pure colour. Each
    // comparison adds 1 or 0.
    int solid = 0; // glyph stems: the pure text colour
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            solid += surface.image().pixel(x, y) == 0xFFFF0000u;
    EXPECT_GT(solid, 20);
    // Like a picture box: next line, back at the left edge.
    EXPECT_EQ(surface.currentX, 0);
    EXPECT_DOUBLE_EQ(surface.currentY, 50 + height);

    // The same text prints the same pixels every time.
    PreviewSurface again;
    again.clear(0xFF0000);
    again.setForeColor(0x0000FF);
    again.setFontName("Eurostar Regular Extended");
    again.setFontSize(20);
    again.currentX = 100;
    again.currentY = 50;
    again.print("HH");
    EXPECT_EQ(again.image(), surface.image());
}

TEST(PreviewSurface, SizesInPointsAt96Dpi)
{
    PreviewSurface surface;
    surface.setFontName("Courier New");
    surface.setFontSize(72); // one inch: 96 pixels
    EXPECT_EQ(surface.font().pointSizeF(), 72);
    const double at72 = surface.textWidth("Melodrex");
    // Allows 108.5 plus or minus 14.4 pixels, since the exact line height depends on the face in
    // use.
    EXPECT_NEAR(surface.textHeight("x"), 96 * 1.13, 96 * 0.15); // a face's line is a little over its em
    EXPECT_DOUBLE_EQ(surface.textWidth("Melodrex"), at72); // stable for alignment
    surface.setFontSize(36);
    EXPECT_NEAR(surface.textWidth("Melodrex") * 2, at72, 2);
    surface.setFontSize(9);
    // 9 points are an eighth of 72, so the width is near at72 / 8; a sixth leaves room for
    // rounding.
    EXPECT_LT(surface.textWidth("Melodrex"), at72 / 6);
    EXPECT_EQ(surface.textHeight("a\nb"), 2 * surface.textHeight("a"));
}

TEST(PreviewSurface, SizeZeroPrintsNothingAndMeasuresZero)
{
    // The size is kept as given, even though nothing can be drawn with it. Printing still returns
    // to the left edge, but the line is 0 high, so currentY stays at 10 + 0 = 10.
    for (const double size : { 0.0, -3.0 }) {
        PreviewSurface surface;
        surface.setFontSize(size);
        EXPECT_EQ(surface.fontSize(), size);
        EXPECT_EQ(surface.textWidth("abc"), 0);
        EXPECT_EQ(surface.textHeight("abc"), 0);
        surface.currentX = 10;
        surface.currentY = 10;
        surface.print("abc");
        EXPECT_EQ(inkBox(surface.image(), 0xFFFFFFFFu), QRect());
        EXPECT_EQ(surface.currentX, 0);
        EXPECT_EQ(surface.currentY, 10);
        surface.setFontSize(12); // a later size works again
        EXPECT_GT(surface.textWidth("abc"), 0);
    }
}
