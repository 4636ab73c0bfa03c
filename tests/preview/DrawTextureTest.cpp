// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/DrawTexture.h"

#include "preview/PreviewSurface.h"
#include "preview/TextureCache.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mte;
using mte::test::TempDir;

namespace {

// Tiny textures are made here and written as PNG files.
QString writeTexture(const TempDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.file(name);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one. A failed save is reported, but the path is still handed
    // back.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The value is straight ARGB and fills the whole picture, so a pixel drawn from it shows the same
// colour wherever it is sampled.
QImage solid(int w, int h, QRgb argb)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(argb);
    return image;
}

QRgb at(const PreviewSurface& surface, int x, int y)
{
    // QImage::pixel() gives straight 0xAARRGGBB whatever format the image stores, so the expected
    // values can be written in that form.
    return surface.image().pixel(x, y);
}

// The bounding box of pixels that differ from white.
QRect drawn(const PreviewSurface& surface)
{
    // Starts as a null rectangle, and uniting it with a pixel's rectangle gives that pixel's. A
    // surface that is still white therefore yields a null box, which the tests read as nothing
    // drawn. White pixels of a texture do not count either, so textures measured this way need
    // another colour.
    QRect box;
    for (int y = 0; y < PreviewSurface::Height; ++y)
        for (int x = 0; x < PreviewSurface::Width; ++x)
            if (at(surface, x, y) != 0xFFFFFFFFu)
                box |= QRect(x, y, 1, 1);
    return box;
}

class DrawTextureTest : public ::testing::Test {
protected:
    // drawn() measures against opaque white, so the surface has to be cleared to it before a test
    // draws.
    void SetUp() override { surface_.clear(0xFFFFFF); }
    TempDir dir_;
    PreviewSurface surface_;
    // Shared by the draws within one test, so a picture may come from an earlier draw of the same
    // test; the next test starts with an empty cache.
    TextureCache cache_;
};

} // namespace

TEST_F(DrawTextureTest, PositionAndSizeSentinels)
{
    const QString path = writeTexture(dir_, "t.png", solid(3, 2, 0xFF0000FFu));
    // The checks apply in order. An x or y of -1 wins over everything and gives the texture's own
    // size at (0, 0), as the first row shows despite its 10 by 10. Next, a w or h of -1 gives the
    // own size at (x, y), even if the other is set. After that a zero size draws nothing. In the
    // last row the surface ends at column 799 and row 599, which leaves 2 by 1 pixels.
    const struct {
        std::int16_t x, y, w, h;
        QRect expected; // null: nothing drawn
    } cases[] = {
        { -1, 50, 10, 10, QRect(0, 0, 3, 2) }, // x -1: own size at (0, 0)
        { 40, -1, -1, -1, QRect(0, 0, 3, 2) },
        { 5, 6, -1, -1, QRect(5, 6, 3, 2) }, // w, h -1: own size at (x, y)
        { 5, 6, -1, 40, QRect(5, 6, 3, 2) }, { 5, 6, 40, -1, QRect(5, 6, 3, 2) },
        { 5, 6, 0, 10, QRect() }, // missing W or H
        { 5, 6, 10, 0, QRect() }, { 5, 6, 0, 0, QRect() },
        { 10, 20, 30, 12, QRect(10, 20, 30, 12) }, // scaled into the rectangle
        { 798, 599, 10, 10, QRect(798, 599, 2, 1) }, // clipped at the edge
    };
    for (const auto& c : cases) {
        // Without a fresh surface, the box would also cover what earlier rows drew.
        surface_.clear(0xFFFFFF);
        drawTexture(surface_, cache_, path, QString(), c.x, c.y, c.w, c.h, QString(), -1.0f);
        EXPECT_EQ(drawn(surface_), c.expected) << c.x << "," << c.y << "," << c.w << "," << c.h;
        if (!c.expected.isNull()) {
            // The two opposite corners must have the full colour, so scaling may not fade the
            // edges into the background. QRect's right() and bottom() are the last pixels inside.
            EXPECT_EQ(at(surface_, c.expected.left(), c.expected.top()), 0xFF0000FFu);
            EXPECT_EQ(at(surface_, c.expected.right(), c.expected.bottom()), 0xFF0000FFu);
        }
    }
}

TEST_F(DrawTextureTest, ScalingKeepsTheWholeImageAndNegativeSizesMirror)
{
    QImage halves(2, 1, QImage::Format_ARGB32);
    halves.setPixel(0, 0, 0xFFFF0000u);
    halves.setPixel(1, 0, 0xFF0000FFu);
    const QString path = writeTexture(dir_, "halves.png", halves);

    // Eight columns from 100 end at 107. The ends are sampled because smooth scaling may mix red
    // and blue in the middle.
    drawTexture(surface_, cache_, path, QString(), 100, 10, 8, 4, QString(), -1.0f);
    EXPECT_EQ(drawn(surface_), QRect(100, 10, 8, 4));
    EXPECT_EQ(at(surface_, 100, 11), 0xFFFF0000u);
    EXPECT_EQ(at(surface_, 107, 11), 0xFF0000FFu);

    surface_.clear(0xFFFFFF);
    // A negative width reaches to the left of x: 10 - 2 = 8, so columns 8 and 9 are covered. The
    // picture is mirrored as well, which puts the blue right half at 8.
    drawTexture(surface_, cache_, path, QString(), 10, 10, -2, 1, QString(), -1.0f);
    EXPECT_EQ(drawn(surface_), QRect(8, 10, 2, 1));
    EXPECT_EQ(at(surface_, 8, 10), 0xFF0000FFu);
    EXPECT_EQ(at(surface_, 9, 10), 0xFFFF0000u);
}

TEST_F(DrawTextureTest, HalfTransparentPixelsBlendOverTheSurface)
{
    const QString path = writeTexture(dir_, "glass.png", solid(2, 2, 0x80FF0000u));
    // clear() takes blue in the high byte, the reverse of QRgb: 0xFF0000 here reads back as
    // 0xFF0000FF.
    surface_.clear(0xFF0000); // blue
    drawTexture(surface_, cache_, path, QString(), 0, 0, -1, -1, QString(), -1.0f);
    const QColor blended = QColor::fromRgba(at(surface_, 0, 0));
    // Alpha 0x80 is 128 of 255, so red gets 128 and the blue beneath keeps 255 - 128 = 127. The
    // tolerance of 1 leaves room for rounding in the blend.
    EXPECT_NEAR(blended.red(), 128, 1);
    EXPECT_EQ(blended.green(), 0);
    EXPECT_NEAR(blended.blue(), 127, 1);
    EXPECT_EQ(blended.alpha(), 255);
    // Column 2 lies just past the texture, which is 2 wide, and must be untouched.
    EXPECT_EQ(at(surface_, 2, 0), 0xFF0000FFu);

    const QString clear = writeTexture(dir_, "clear.png", solid(2, 2, 0x00000000u));
    drawTexture(surface_, cache_, clear, QString(), 10, 10, -1, -1, QString(), -1.0f);
    EXPECT_EQ(at(surface_, 10, 10), 0xFF0000FFu);
}

TEST_F(DrawTextureTest, RecolouringByTypeAndColour)
{
    QImage glyph(2, 1, QImage::Format_ARGB32);
    glyph.setPixel(0, 0, 0xFF000000u); // black glyph
    glyph.setPixel(1, 0, 0xFFFFFFFFu); // white
    const QString glyphPath = writeTexture(dir_, "glyph.png", glyph);
    const QString bluePath = writeTexture(dir_, "blue.png", solid(1, 1, 0xFF6478A0u)); // (100, 120, 160)

    // The type is compared with its letter case, so "Font Black" leaves the glyph black. With tint
    // 0.5 red becomes 127.5, which rounds to 128, or 0x80. Types that do not recolour ignore the
    // colour, and an empty colour turns recolouring off for those that do.
    const struct {
        QString path, type, color;
        float tint;
        QRgb first; // pixel at (0, 0)
    } cases[] = {
        { glyphPath, "FONT BLACK", "255 0 0", -1.0f, 0xFFFF0000u },
        { glyphPath, "FONT BLACK", "255 0 0", 0.5f, 0xFF800000u },
        { glyphPath, "FONT BLACK", "", 0.5f, 0xFF000000u }, // empty colour: untinted
        { glyphPath, "Font Black", "255 0 0", -1.0f, 0xFF000000u }, // callers upper-case
        { glyphPath, "PLAIN", "255 0 0", -1.0f, 0xFF000000u },
        { glyphPath, "", "255 0 0", -1.0f, 0xFF000000u },
        { bluePath, "COLORIZED", "255 0 0", -1.0f, 0xFFA06464u },
        { bluePath, "COLORIZED", "", -1.0f, 0xFF6478A0u },
        { bluePath, "COLORIZED", "255  0 0", -1.0f, 0xFFA06464u }, // parts "255", "", "0": hue of (255, 0, 0)
        { bluePath, "TRANSPARENT", "0 255 0", -1.0f, 0xFF6478A0u },
    };
    for (const auto& c : cases) {
        // Green is none of the expected colours, so a texture that was not drawn at all cannot
        // pass for one drawn unchanged.
        surface_.clear(0x00FF00);
        drawTexture(surface_, cache_, c.path, c.type, 0, 0, -1, -1, c.color, c.tint);
        EXPECT_EQ(at(surface_, 0, 0), c.first)
            << qPrintable(c.type) << " '" << qPrintable(c.color) << "' " << c.tint;
        // The second pixel of the glyph picture is white and has to stay so under each type,
        // recoloured or not.
        if (c.path == glyphPath) {
            EXPECT_EQ(at(surface_, 1, 0), 0xFFFFFFFFu);
        }
    }
}

TEST_F(DrawTextureTest, FailuresDrawNothingOfTheImage)
{
    const QString glyphPath = writeTexture(dir_, "glyph.png", solid(2, 2, 0xFF000000u));
    const QString notImage = dir_.write("text.png", "not an image");
    // A colour that is not empty must have its three parts even where the type does not use it:
    // "PLAIN" with "255 0" and the empty type with " " both draw nothing. An empty colour is no
    // fault, so the last three rows fail by their files alone.
    const struct {
        QString path, type, color;
        float tint;
    } cases[] = {
        { glyphPath, "FONT BLACK", "200 200 200", 2.0f }, // 400 is out of range
        { glyphPath, "FONT BLACK", "255 0", -1.0f }, // two parts
        { glyphPath, "PLAIN", "255 0", -1.0f },
        { glyphPath, "COLORIZED", "255", -1.0f },
        { glyphPath, "", " ", -1.0f },
        { dir_.file("missing.png"), "", "", -1.0f },
        { notImage, "", "", -1.0f },
        { QString(), "", "", -1.0f },
    };
    for (const auto& c : cases) {
        // The surface is not cleared between rows, as none of them may draw. If one does, the rows
        // after it fail too, so look at the first failure.
        drawTexture(surface_, cache_, c.path, c.type, 0, 0, -1, -1, c.color, c.tint);
        EXPECT_TRUE(drawn(surface_).isNull())
            << qPrintable(c.path) << " " << qPrintable(c.type) << " '" << qPrintable(c.color) << "'";
    }
    // The next element still draws.
    drawTexture(surface_, cache_, glyphPath, "FONT BLACK", 0, 0, -1, -1, "0 0 255", -1.0f);
    // The same file failed with other colours above; a failed look must not keep a good one from
    // being made.
    EXPECT_EQ(at(surface_, 0, 0), 0xFF0000FFu);
}

TEST_F(DrawTextureTest, ARewrittenTextureShowsAtTheNextDraw)
{
    const QString path = writeTexture(dir_, "t.png", solid(1, 1, 0xFF000000u));
    drawTexture(surface_, cache_, path, "FONT BLACK", 0, 0, -1, -1, "0 255 0", -1.0f);
    EXPECT_EQ(at(surface_, 0, 0), 0xFF00FF00u);
    // Drawn at another x with the same look. Position is no part of what the cache keeps, so
    // neither the decoding nor the recolouring is repeated.
    drawTexture(surface_, cache_, path, "FONT BLACK", 1, 0, -1, -1, "0 255 0", -1.0f);
    EXPECT_EQ(cache_.decodeCount(), 1);
    EXPECT_EQ(cache_.deriveCount(), 1);

    ASSERT_TRUE(solid(2, 1, 0xFF0000FFu).save(path, "PNG")); // new size and content
    drawTexture(surface_, cache_, path, "FONT BLACK", 0, 0, -1, -1, "0 255 0", -1.0f);
    // The new picture is blue, and FONT BLACK combines by OR: 0x0000FF with green 0x00FF00 gives
    // 0x00FFFF. Column 1 was green from the draw before, so its change shows that the new width is
    // in use as well.
    EXPECT_EQ(at(surface_, 0, 0), 0xFF00FFFFu);
    EXPECT_EQ(at(surface_, 1, 0), 0xFF00FFFFu);
    EXPECT_EQ(cache_.decodeCount(), 2);
}

// Opaque pictures are drawn without conversion and the others premultiplied
// once; the surface must show what the straight ARGB32 colours, recoloured
// and premultiplied, give.
TEST_F(DrawTextureTest, EveryDecodedFormatDrawsTheColoursOfItsArgbCopy)
{
    // The first column is opaque; elsewhere alpha grows by row from 40 to 220, so blending is
    // tested at several strengths.
    QImage colours(13, 7, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgba(x * 19, y * 37, (x * y * 11) % 256, x == 0 ? 255 : 40 + 30 * y));
    QImage opaque = colours;
    opaque.fill(0);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            opaque.setPixel(x, y, colours.pixel(x, y) | 0xFF000000u);
    // Some of these formats lose colours: the palette, the grey one and the JPEG do not give back
    // the pixels that went in. What a file should look like is therefore taken from the saved
    // file, not from the picture made above.
    const struct {
        const char* file;
        QImage image;
        const char* format;
    } files[] = {
        { "rgb.png", opaque.convertToFormat(QImage::Format_RGB32), "PNG" },
        { "argb.png", colours, "PNG" },
        { "opaque-argb.png", opaque, "PNG" },
        { "deep.png", colours.convertToFormat(QImage::Format_RGBA64), "PNG" },
        { "palette.png", colours.convertToFormat(QImage::Format_Indexed8), "PNG" },
        { "grey.png", opaque.convertToFormat(QImage::Format_Grayscale8), "PNG" },
        { "photo.jpg", opaque, "JPG" },
        { "plain.bmp", opaque, "BMP" },
    };
    const struct {
        const char* type;
        const char* color;
        float tint;
    } looks[]
        = { { "", "", -1.0f }, { "COLORIZED", "40 200 90", -1.0f }, { "FONT BLACK", "90 20 10", 0.5f } };
    // One place for each way of drawing: own size, scaled up, and mirrored with a negative width.
    const QRect places[] = { QRect(3, 4, -1, -1), QRect(20, 30, 40, 21), QRect(500, 300, -9, 5) };

    // Has the surface's own pixel format, because QImage's comparison treats images of different
    // formats as unequal.
    QImage backdrop(PreviewSurface::Width, PreviewSurface::Height, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(30, 140, 220));
    for (const auto& f : files) {
        const QString path = dir_.file(QString::fromLatin1(f.file));
        ASSERT_TRUE(f.image.save(path, f.format)) << f.file;
        const QImage straight = QImage(path).convertToFormat(QImage::Format_ARGB32);
        for (const auto& look : looks) {
            // Recolouring comes before premultiplying. Premultiplied components are already scaled
            // by alpha, so their lightness and the rounding would differ if the steps were
            // swapped.
            const QImage expectedTexture = recolorTexture(straight, look.type, look.color, look.tint)
                                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Drawing a null image paints nothing, so without this check a failed recolouring
            // could match a draw that failed in the same way.
            ASSERT_FALSE(expectedTexture.isNull()) << f.file << " " << look.type;
            for (const QRect& place : places) {
                QImage expected = backdrop.copy();
                {
                    // The painter lives in its own block, so it has finished with the image before
                    // the image is compared.
                    QPainter painter(&expected);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    // The test for -1 has to come first, since -1 is also below 0. The mirrored
                    // place starts at 500 - 9 = 491 and is 9 wide.
                    if (place.width() == -1)
                        painter.drawImage(place.topLeft(), expectedTexture);
                    else if (place.width() < 0)
                        painter.drawImage(
                            QRect(place.x() + place.width(), place.y(), -place.width(), place.height()),
                            expectedTexture.mirrored(true, false));
                    else
                        painter.drawImage(place, expectedTexture);
                }
                // Replaces the whole picture, so nothing of the previous look or place shows
                // through.
                surface_.image() = backdrop.copy();
                drawTexture(surface_, cache_, path, look.type, std::int16_t(place.x()),
                    std::int16_t(place.y()), std::int16_t(place.width()), std::int16_t(place.height()),
                    look.color, look.tint);
                EXPECT_TRUE(surface_.image() == expected)
                    << f.file << " " << look.type << " at " << place.x() << "," << place.y();
            }
        }
    }
}

// A texture larger than the screen draws at its own size exactly as it is
// (the element's rectangle is the whole picture's) and scaled as smoothly
// as one scaling of the whole, recoloured as any other.
TEST_F(DrawTextureTest, AHugeTextureDrawsAsItWouldWhole)
{
    // Gradients along both axes and blue squares of 4 by 4 pixels make a shift by a few pixels
    // visible in the comparison.
    QImage huge(1600, 1200, QImage::Format_ARGB32);
    for (int y = 0; y < huge.height(); ++y)
        for (int x = 0; x < huge.width(); ++x)
            huge.setPixel(x, y, qRgba(x * 255 / 1600, y * 255 / 1200, (x / 4 + y / 4) % 2 ? 220 : 30, 255));
    const QString path = writeTexture(dir_, "huge.png", huge);

    // The returned rectangle is the whole picture's, though it reaches far past the surface; it is
    // not cut to the visible part.
    const QRect own = drawTexture(surface_, cache_, path, QString(), 5, 6, -1, -1, QString(), -1.0f);
    EXPECT_EQ(own, QRect(5, 6, 1600, 1200));
    QImage expected(PreviewSurface::Width, PreviewSurface::Height, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is complete before it is
    // compared.
    QPainter(&expected).drawImage(QPoint(5, 6), huge);
    EXPECT_TRUE(surface_.image() == expected);

    // A width of -400 from x = 100 covers -300 to 99, so just the last 100 columns of the mirrored
    // picture are on the surface.
    const QRect scaled
        = drawTexture(surface_, cache_, path, "COLORIZED", 100, 50, -400, 300, "255 0 0", -1.0f);
    EXPECT_EQ(scaled, QRect(-300, 50, 400, 300));
    const QImage smooth = recolorTexture(huge, "COLORIZED", "255 0 0", -1.0f)
                              .scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .mirrored(true, false);
    int largest = 0;
    // Column x of the mirrored picture appears at x - 300 and row y at y + 50, so columns 300 to
    // 399 match surface columns 0 to 99.
    for (int y = 0; y < 300; ++y)
        for (int x = 300; x < 400; ++x) {
            const QColor drawn = QColor::fromRgb(at(surface_, x - 300, y + 50));
            const QColor wanted = QColor::fromRgb(smooth.pixel(x, y));
            largest = std::max({ largest, std::abs(drawn.red() - wanted.red()),
                std::abs(drawn.green() - wanted.green()), std::abs(drawn.blue() - wanted.blue()) });
        }
    // The two ways of scaling need not round or weigh pixels alike, so the largest difference in a
    // component is bounded instead of asking for equal pixels.
    EXPECT_LE(largest, 24);
    EXPECT_EQ(cache_.decodeCount(), 2); // its own size and scaled: a cut and a smaller picture
}
