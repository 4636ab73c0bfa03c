#include "preview/PreviewSurface.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace mte;

namespace {

// Bounding box of the pixels that differ from the background colour.
QRect Ink(const QImage& image, QRgb background)
{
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
    EXPECT_EQ(surface.FontName(), "MS Sans Serif");
    EXPECT_EQ(surface.FontSize(), 8.25);
}

TEST(PreviewSurface, ClearAndStretchedPictureCoverTheWholeRaster)
{
    PreviewSurface surface;
    surface.Clear(0x0080FF40); // red 0x40, green 0xFF, blue 0x80
    EXPECT_EQ(Ink(surface.image(), 0xFF40FF80u), QRect());

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0xFF102030u);
    surface.PaintPictureStretched(picture);
    EXPECT_EQ(Ink(surface.image(), 0xFF102030u), QRect());

    surface.PaintPictureStretched(QImage()); // nothing to paint: content stays
    EXPECT_EQ(surface.image().pixel(0, 0), 0xFF102030u);

    QSignalSpy refreshed(&surface, &PreviewSurface::refreshed);
    surface.Refresh();
    EXPECT_EQ(refreshed.count(), 1);
}

TEST(PreviewSurface, PrintPutsTheTextTopLeftAtThePositionOverAClearBackground)
{
    PreviewSurface surface;
    surface.Clear(0xFF0000); // blue
    surface.SetForeColor(0x0000FF); // red
    surface.SetFontName("Eurostar Regular Extended");
    surface.SetFontSize(20);
    const double width = surface.TextWidth("HH");
    const double height = surface.TextHeight("HH");
    surface.CurrentX = 100;
    surface.CurrentY = 50;
    surface.Print("HH");

    const QRect ink = Ink(surface.image(), 0xFF0000FFu);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.right(), 100 + width);
    EXPECT_GT(ink.top(), 50); // cap height sits below the line's top
    EXPECT_LE(ink.bottom(), 50 + height);
    int solid = 0; // glyph stems: the pure text colour
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            solid += surface.image().pixel(x, y) == 0xFFFF0000u;
    EXPECT_GT(solid, 20);
    // Like a picture box: next line, back at the left edge.
    EXPECT_EQ(surface.CurrentX, 0);
    EXPECT_DOUBLE_EQ(surface.CurrentY, 50 + height);

    // The same text prints the same pixels every time.
    PreviewSurface again;
    again.Clear(0xFF0000);
    again.SetForeColor(0x0000FF);
    again.SetFontName("Eurostar Regular Extended");
    again.SetFontSize(20);
    again.CurrentX = 100;
    again.CurrentY = 50;
    again.Print("HH");
    EXPECT_EQ(again.image(), surface.image());
}

TEST(PreviewSurface, SizesInPointsAt96Dpi)
{
    PreviewSurface surface;
    surface.SetFontName("Courier New");
    surface.SetFontSize(72); // one inch: 96 pixels
    EXPECT_EQ(surface.Font().pointSizeF(), 72);
    const double at72 = surface.TextWidth("Melodrex");
    EXPECT_NEAR(surface.TextHeight("x"), 96 * 1.13, 96 * 0.15); // a face's line is a little over its em
    EXPECT_DOUBLE_EQ(surface.TextWidth("Melodrex"), at72); // stable for alignment
    surface.SetFontSize(36);
    EXPECT_NEAR(surface.TextWidth("Melodrex") * 2, at72, 2);
    surface.SetFontSize(9);
    EXPECT_LT(surface.TextWidth("Melodrex"), at72 / 6);
    EXPECT_EQ(surface.TextHeight("a\nb"), 2 * surface.TextHeight("a"));
}

TEST(PreviewSurface, SizeZeroPrintsNothingAndMeasuresZero)
{
    for (const double size : { 0.0, -3.0 }) {
        PreviewSurface surface;
        surface.SetFontSize(size);
        EXPECT_EQ(surface.FontSize(), size);
        EXPECT_EQ(surface.TextWidth("abc"), 0);
        EXPECT_EQ(surface.TextHeight("abc"), 0);
        surface.CurrentX = 10;
        surface.CurrentY = 10;
        surface.Print("abc");
        EXPECT_EQ(Ink(surface.image(), 0xFFFFFFFFu), QRect());
        EXPECT_EQ(surface.CurrentX, 0);
        EXPECT_EQ(surface.CurrentY, 10);
        surface.SetFontSize(12); // a later size works again
        EXPECT_GT(surface.TextWidth("abc"), 0);
    }
}
