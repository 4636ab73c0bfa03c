// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TextureCache.h"

#include "RendererTestSupport.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mte;
using mte::test::TempDir;

namespace {

QImage pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, 200, 255));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// Qt writes no GIF: a 2 x 1 GIF, red then blue, put together by hand.
QByteArray tinyGif()
{
    static const unsigned char bytes[] = {
        'G',
        'I',
        'F',
        '8',
        '9',
        'a',
        2,
        0,
        1,
        0,
        0x80,
        0,
        0, // screen 2 x 1, two-colour table
        0xFF,
        0,
        0,
        0,
        0,
        0xFF, // red, blue
        0x2C,
        0,
        0,
        0,
        0,
        2,
        0,
        1,
        0,
        0, // image 2 x 1 at (0, 0)
        2,
        2,
        0x44,
        0x0A,
        0, // LZW: clear, 0, 1, end
        0x3B,
    };
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A BMP header claiming width x height pixels of 24 bits, with no pixel data.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    return bytes;
}

void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

TEST(TextureCache, DecodesCommonFormatsByContent)
{
    TempDir dir;
    TextureCache cache;
    const QImage source = pattern(4, 3);
    for (const char* format : { "PNG", "BMP" }) {
        const QString path = dir.write(
            QStringLiteral("t.") + QString::fromLatin1(format).toLower(), encoded(source, format));
        const QImage decoded = cache.image(path);
        ASSERT_EQ(decoded.format(), QImage::Format_ARGB32) << format;
        EXPECT_EQ(decoded, source.convertToFormat(QImage::Format_ARGB32)) << format;
    }
    QImage gifSource(2, 1, QImage::Format_ARGB32);
    gifSource.setPixel(0, 0, 0xFFFF0000u);
    gifSource.setPixel(1, 0, 0xFF0000FFu);
    EXPECT_EQ(cache.image(dir.write("t.gif", tinyGif())), gifSource);
    const QImage jpeg = cache.image(dir.write("t.jpg", encoded(source, "JPG")));
    EXPECT_EQ(jpeg.size(), source.size()); // lossy: size only

    // The extension does not decide: a PNG named .bmp still loads.
    EXPECT_EQ(cache.image(dir.write("png-named.bmp", encoded(source, "PNG"))), source);
}

TEST(TextureCache, WarmResultsEqualColdOnesAndNothingIsDecodedTwice)
{
    TempDir dir;
    const QString path = dir.write("t.png", encoded(pattern(5, 5), "PNG"));
    TextureCache cache;
    const QImage cold = cache.image(path);
    int made = 0;
    auto invert = [&](const QImage& image) {
        ++made;
        QImage copy = image;
        copy.invertPixels();
        return copy;
    };
    const QImage coldCopy = cache.derived(path, "inverted", invert);
    EXPECT_EQ(cache.image(path), cold);
    EXPECT_EQ(cache.derived(path, "inverted", invert), coldCopy);
    EXPECT_EQ(cache.decodeCount(), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(TextureCache().image(path), cold);

    // A failure of the copy is kept too: a redraw does not repeat the work.
    auto fail = [&](const QImage&) {
        ++made;
        return QImage();
    };
    EXPECT_TRUE(cache.derived(path, "failing", fail).isNull());
    EXPECT_TRUE(cache.derived(path, "failing", fail).isNull());
    EXPECT_EQ(made, 2);
}

TEST(TextureCache, AChangedFileIsDecodedAnew)
{
    TempDir dir;
    const QString path = dir.write("t.png", encoded(pattern(3, 3), "PNG"));
    const QDateTime then = QDateTime::currentDateTime().addSecs(-60);
    setModified(path, then);
    TextureCache cache;
    const QImage before = cache.image(path);
    auto tag = [](const QImage& image) { return image.mirrored(); };
    EXPECT_EQ(cache.derived(path, "m", tag), before.mirrored());

    // Same size, other pixels, new modification time.
    QImage other = pattern(3, 3);
    other.invertPixels();
    mte::test::writeBytes(path, encoded(other, "PNG"));
    setModified(path, then.addSecs(1));
    EXPECT_EQ(cache.image(path), other);
    EXPECT_EQ(cache.derived(path, "m", tag), other.mirrored());
    EXPECT_EQ(cache.decodeCount(), 2);

    QFile::remove(path);
    EXPECT_TRUE(cache.image(path).isNull());
    EXPECT_TRUE(cache.derived(path, "m", tag).isNull());
}

TEST(TextureCache, OnlyRegularFilesOfSaneSizeAreRead)
{
    TempDir dir;
    const QString fifo = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.write("huge.bmp", bmpHeader(60000, 60000));
    const QString tall
        = dir.write("tall.bmp", bmpHeader(1, -70000)); // top-down, still 280 KB: allowed size, no data
    const QString empty = dir.write("empty.png", QByteArray());
    const QString sparse = dir.write("sparse.png", encoded(pattern(2, 2), "PNG"));
    ASSERT_TRUE(
        QFile::resize(sparse, TextureCache::MaxImageBytes + 1)); // a PNG with a huge tail: not read at all

    TextureCache cache;
    for (const QString& path : { fifo, dir.path(), huge, empty, sparse, dir.file("missing.png"), QString(),
             QStringLiteral("/dev/zero") })
        EXPECT_TRUE(cache.image(path).isNull()) << qPrintable(path);
    cache.image(tall); // a truncated image may decode partly or not at all; it
                       // must not fail the program
}

TEST(TextureCache, LeastRecentlyUsedEntriesGoFirst)
{
    TempDir dir;
    const QImage image = pattern(16, 16); // 1 KiB decoded
    const QString a = dir.write("a.png", encoded(image, "PNG"));
    const QString b = dir.write("b.png", encoded(image, "PNG"));
    const QString c = dir.write("c.png", encoded(image, "PNG"));
    TextureCache cache(2 * (image.sizeInBytes() + 256) + 100); // room for two
    cache.image(a);
    cache.image(b);
    cache.image(a); // a is now the more recent
    cache.image(c); // b goes
    EXPECT_LE(cache.bytesUsed(), cache.byteLimit());
    EXPECT_EQ(cache.decodeCount(), 3);
    cache.image(a);
    cache.image(c);
    EXPECT_EQ(cache.decodeCount(), 3);
    cache.image(b);
    EXPECT_EQ(cache.decodeCount(), 4);

    TextureCache tiny(100); // nothing fits: every call decodes, results stay right
    EXPECT_EQ(tiny.image(a), image);
    EXPECT_EQ(tiny.image(a), image);
    EXPECT_EQ(tiny.bytesUsed(), 0);
}

namespace {

// Detail in both directions, so that a wrong scale or cut shows.
QImage bigPattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x / 8 + y / 8) % 2 ? 200 : 40));
    return image;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return largest;
}

using Fit = TextureCache::View::Fit;

} // namespace

// A picture larger than the screen is decoded no larger than a draw needs
// (nor smaller than the screen), whatever was drawn before; one within the
// screen is decoded whole and its copy shared by every view.
TEST(TextureCache, AHugePictureIsDecodedNoLargerThanItsDraws)
{
    TempDir dir;
    const QImage source = bigPattern(1600, 1200);
    const QString path = dir.write("huge.png", encoded(source, "PNG"));
    const struct {
        Fit fit;
        QSize size;
        QSize decoded; // what the copy is made from
        QSize kept; // the copy
    } cases[] = {
        { Fit::Scaled, QSize(400, 300), QSize(800, 600), QSize(400, 300) },
        { Fit::Scaled, QSize(800, 40), QSize(800, 600), QSize(800, 40) },
        { Fit::Scaled, QSize(1200, 300), QSize(1200, 600), QSize(1200, 300) },
        { Fit::Scaled, QSize(3000, 2000), QSize(1600, 1200), QSize(1600, 1200) }, // drawn larger: whole
        { Fit::TopLeft, QSize(800, 600), QSize(800, 600), QSize(800, 600) },
        { Fit::TopLeft, QSize(100, 50), QSize(800, 600), QSize(800, 600) },
        { Fit::TopLeft, QSize(900, 1300), QSize(900, 1200), QSize(900, 1200) }, // placed left of the screen
        { Fit::Whole, QSize(), QSize(1600, 1200), QSize(1600, 1200) },
    };
    auto same = [](const QImage& decoded) { return decoded; };
    TextureCache drawnBefore; // one that drew the picture every other way first
    for (const auto& c : cases)
        drawnBefore.texture(path, "copy", { c.fit, c.size }, same);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fit) << " " << c.size.width() << "x" << c.size.height());
        TextureCache cache;
        QSize decoded;
        const TextureCache::Texture texture
            = cache.texture(path, "copy", { c.fit, c.size }, [&](const QImage& d) {
                  decoded = d.size();
                  return d;
              });
        EXPECT_EQ(decoded, c.decoded);
        EXPECT_EQ(texture.fullSize, source.size());
        ASSERT_EQ(texture.image.size(), c.kept);
        if (c.fit == Fit::Scaled) { // as smooth as one scaling of the whole
            EXPECT_LE(largestDifference(texture.image,
                          source.scaled(c.kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                24);
        } else { // the very pixels
            EXPECT_EQ(texture.image.convertToFormat(QImage::Format_RGB32),
                source.copy(QRect(QPoint(0, 0), c.kept)));
        }
        EXPECT_EQ(drawnBefore.texture(path, "copy", { c.fit, c.size }, same).image, texture.image);
    }

    // Draws within the screen share one decode.
    TextureCache cache;
    for (const QSize size : { QSize(400, 300), QSize(20, 10), QSize(800, 600), QSize(799, 1) })
        cache.texture(path, "copy", { Fit::Scaled, size }, same);
    EXPECT_EQ(cache.decodeCount(), 1);
    EXPECT_EQ(cache.deriveCount(), 4);

    const QImage small = bigPattern(700, 500);
    const QString smallPath = dir.write("small.png", encoded(small, "PNG"));
    for (const TextureCache::View view : { TextureCache::View { Fit::Scaled, QSize(70, 50) },
             TextureCache::View { Fit::TopLeft, QSize(10, 10) }, TextureCache::View {} }) {
        const auto texture = cache.texture(smallPath, "copy", view, same);
        EXPECT_EQ(texture.image, small);
        EXPECT_EQ(texture.fullSize, small.size());
    }
    EXPECT_EQ(cache.decodeCount(), 2);
    EXPECT_EQ(cache.deriveCount(), 5);
}

// What a pass uses stays until it ends, however small the limit; then the
// limit holds again.
TEST(TextureCache, APassKeepsWhatItUsesWhateverTheLimit)
{
    TempDir dir;
    const QImage image = pattern(16, 16);
    const QStringList paths = { dir.write("a.png", encoded(image, "PNG")),
        dir.write("b.png", encoded(image, "PNG")), dir.write("c.png", encoded(image, "PNG")) };
    TextureCache cache(100); // not even one fits
    auto same = [](const QImage& decoded) { return decoded; };
    for (int pass = 1; pass <= 2; ++pass) {
        {
            const TextureCache::Pass drawing(cache);
            for (int round = 0; round < 3; ++round) {
                for (const QString& path : paths) {
                    EXPECT_EQ(cache.derived(path, "plain", same), image);
                    EXPECT_EQ(cache.image(path), image);
                    EXPECT_EQ(
                        cache.texture(path, "plain", { TextureCache::View::Fit::Scaled, QSize(8, 8) }, same)
                            .image,
                        image);
                }
            }
            const TextureCache::Pass nested(cache); // ends first, keeps everything
        }
        EXPECT_EQ(cache.decodeCount(), 3 * pass);
        EXPECT_EQ(cache.deriveCount(), 3 * pass);
        EXPECT_LE(cache.bytesUsed(), cache.byteLimit());
    }
}

namespace mte::test {
namespace {

// The renderer draws a screen in one pass: a cache too small for one texture
// decodes each of the screen's files once per draw, however often it is drawn.
class TexturePassTest : public RendererFixture {
protected:
    TextureCache tiny_ { 100 };
    Renderer tinyRenderer_ { state_, surface_, host_, tiny_ };
};

TEST_F(TexturePassTest, EachFileIsDecodedOncePerDraw)
{
    theme("[MainBackground]\nTex=Yellow\n"
          "[MainStatic1]\nTex=Red\nX=0\nY=0\nW=40\nH=40\n"
          "[MainStatic2]\nTex=Green\nX=50\nY=0\nW=-1\nH=-1\n"
          "[MainStatic3]\nTex=Red\nX=100\nY=0\nW=20\nH=20\n"
          "[MainButton1]\nTex=Green\nX=0\nY=100\nW=40\nH=40\nTYPE="
          "Colorized\nColor=Blue\n"
          "[MainButton2]\nTex=Yellow\nX=50\nY=100\nW=40\nH=40\n");
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainStatic3", "MainButton1", "MainButton2" });
    tinyRenderer_.drawScreen();
    EXPECT_EQ(tiny_.decodeCount(), 3);
    EXPECT_EQ(surface_.image().pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
    tinyRenderer_.drawScreen();
    EXPECT_EQ(tiny_.decodeCount(), 6);
    EXPECT_LE(tiny_.bytesUsed(), tiny_.byteLimit());
}

} // namespace
} // namespace mte::test
