// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include "GifWriter.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace demogame {
namespace artwork {
namespace {

// An opaque canvas starts black and has no alpha; the other kind starts fully clear. The fill is
// needed in both cases, because a new QImage holds undefined pixels.
QImage canvas(QSize size, bool opaque = false)
{
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(opaque ? Qt::black : Qt::transparent);
    return image;
}

// Equal channels have no saturation, so a change of hue leaves these colours as they are, unlike
// those from tone().
QColor grey(int level)
{
    return QColor(level, level, level);
}

// Slightly blue grey: "Colorized" keeps a pixel's lightness and saturation
// and swaps its hue, so art for it needs a little saturation to show the colour.
QColor tone(int level, int alpha = 255)
{
    // The level is the HSL lightness, 0 to 255. tone(170) comes out at about (147, 170, 193).
    return QColor::fromHsl(210, 70, level, alpha);
}

// Places 2 * points corners at equal angles, outer and inner radius in turn. With y pointing down,
// the start at -pi / 2 puts the first tip straight up; five points give a step of 36 degrees.
QPainterPath star(QPointF centre, double outer, double inner, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF p(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The shape is inset by one pixel because a pen is centred on the edge: a pen up to 2 wide then
// stays inside the image. Gradients passed as the brush are in image coordinates, not relative to
// the inset shape. Without a pen only the fill is drawn.
void roundedFill(QImage& image, const QBrush& brush, double radius, const QPen& pen = Qt::NoPen)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), radius, radius);
}

} // namespace

QImage background(QColor top, QColor bottom, QColor accent, int motif, QSize size)
{
    QImage image = canvas(size, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(image.rect(), sky);

    // A few soft discs and a wave; the motif number moves them so each screen differs.
    QColor soft = accent;
    soft.setAlpha(70);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // fmod folds the positions back into the picture. In one 100 pixels wide, motif 0 puts the
        // discs at x = 37, 74, 11 and 48.
        const double x = std::fmod(37.0 * (motif + 1) * (i + 1), size.width());
        const double y = std::fmod(23.0 * (motif + 2) * (i + 1), size.height());
        // For a motif of 0 or more the discs get the radii 10, 16, 22 and 28, in an order that
        // starts with motif % 4.
        const double r = 10 + 6 * ((motif + i) % 4);
        QRadialGradient glow(x, y, r);
        glow.setColorAt(0, soft);
        glow.setColorAt(1, Qt::transparent);
        p.setBrush(glow);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    QPainterPath wave;
    wave.moveTo(0, size.height() * 0.7);
    for (int x = 0; x <= size.width(); x += 4)
        wave.lineTo(x, size.height() * 0.7 + 8 * std::sin((x + motif * 30) / 18.0));
    QColor line = accent;
    line.setAlpha(160);
    p.setPen(QPen(line, 2));
    // An open path is filled too when a brush is set, and the last disc's glow is still the brush
    // here.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return image;
}

QImage photo(QColor top, QColor bottom, QColor accent, int motif, QSize size)
{
    // background() returns an RGB32 image, which is what lets the loop below treat each scan line
    // as an array of QRgb.
    QImage image = background(top, bottom, accent, motif, size);
    // A fixed linear congruential sequence: the same grain on every machine.
    std::uint32_t state = 20240611u;
    // Each pixel takes the next number, so the grain depends on this row by row order and on the
    // picture's width. The state starts afresh in each call, so equal arguments give equal
    // pictures.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, which serves as the sequence's modulus.
            state = state * 1664525u + 1013904223u;
            // The top five bits give 0 to 31. The low bits of such a sequence repeat after short
            // periods and would show as a pattern.
            const int grain = int(state >> 27) - 16; // -16 .. 15
            // One grain value goes to all three channels, so it changes brightness rather than
            // tint. The clamp keeps 250 + 15 at 255 instead of letting it spill into the next
            // channel.
            const auto shift = [grain](int c) { return std::clamp(c + grain, 0, 255); };
            row[x] = qRgb(shift(qRed(row[x])), shift(qGreen(row[x])), shift(qBlue(row[x])));
        }
    }
    return image;
}

// Lighter at the top and darker at the bottom, with the given colour at half height; the outline
// is a still darker shade of the same base.
QImage button(QColor base)
{
    QImage image = canvas({ 128, 32 });
    QLinearGradient shine(0, 0, 0, 32);
    shine.setColorAt(0, base.lighter(150));
    shine.setColorAt(0.5, base);
    shine.setColorAt(1, base.darker(140));
    roundedFill(image, shine, 8, QPen(base.darker(200), 1.5));
    return image;
}

// The shape of button() in shades of tone(), so that recolouring has a hue to replace.
QImage greyButton()
{
    QImage image = canvas({ 128, 32 });
    QLinearGradient shine(0, 0, 0, 32);
    shine.setColorAt(0, tone(230));
    shine.setColorAt(0.5, tone(170));
    shine.setColorAt(1, tone(110));
    roundedFill(image, shine, 8, QPen(tone(60), 1.5));
    return image;
}

QImage glyphFrame()
{
    QImage image = canvas({ 256, 64 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // As "Font Black" reads it: the black frame opaque, the grey inside
    // half, so a picture below shows through.
    p.setPen(QPen(Qt::black, 4));
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(QRectF(3, 3, 250, 58), 14, 14);
    return image;
}

// The fill is translucent and thins out towards the lower right, while the outline is opaque. Its
// pen is 2 wide, the most that roundedFill()'s inset leaves room for.
QImage greyPanel(QSize size)
{
    QImage image = canvas(size);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, tone(200, 220));
    fill.setColorAt(1, tone(120, 200));
    roundedFill(image, fill, 10, QPen(tone(240), 2));
    return image;
}

QImage greyBar(QSize size)
{
    QImage image = canvas(size, true);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, tone(210));
    fill.setColorAt(1, tone(90));
    p.fillRect(image.rect(), fill);
    // Painted after the gradient, since it replaces the top two rows with a bright edge.
    p.fillRect(QRect(0, 0, size.width(), 2), tone(250));
    return image;
}

// The shading mirrors about the middle, x = 16, which makes the upright bar look round. No pen is
// passed, so it has no outline.
QImage greyLevel()
{
    QImage image = canvas({ 32, 128 });
    QLinearGradient fill(0, 0, 32, 0);
    fill.setColorAt(0, tone(120));
    fill.setColorAt(0.5, tone(235));
    fill.setColorAt(1, tone(120));
    roundedFill(image, fill, 6);
    return image;
}

// The shape is black on a clear ground. Head and stem overlap between x = 14 and 16, and the flag
// starts on the stem's right edge at x = 17, so the parts join without a gap.
QImage noteGlyph()
{
    QImage image = canvas({ 32, 32 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(4, 20, 12, 9));
    p.drawRect(QRectF(14, 4, 3, 21));
    QPainterPath flag;
    flag.moveTo(17, 4);
    flag.cubicTo(24, 6, 28, 10, 26, 17);
    flag.cubicTo(25, 12, 21, 10, 17, 10);
    flag.closeSubpath();
    p.drawPath(flag);
    return image;
}

QImage starGlyph()
{
    QImage image = canvas({ 32, 32 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // A five-pointed star reaches 15 up but only about 12 down from its centre, so the centre sits
    // at y = 17 to balance it in 32 pixels.
    p.drawPath(star({ 16, 17 }, 15, 6));
    return image;
}

// The two triangles mirror each other about x = 32, pointing outwards.
QImage arrowsGlyph()
{
    QImage image = canvas({ 64, 32 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({ QPointF(4, 16), QPointF(24, 4), QPointF(24, 28) }));
    p.drawPolygon(QPolygonF({ QPointF(60, 16), QPointF(40, 4), QPointF(40, 28) }));
    return image;
}

QImage dotGlyph()
{
    QImage image = canvas({ 16, 16 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return image;
}

QImage logo(QColor first, QColor second)
{
    QImage image = canvas({ 128, 64 });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Three overlapping sound waves and a star: the demo game's emblem.
    for (int i = 0; i < 3; ++i) {
        QColor c = i % 2 ? second : first;
        c.setAlpha(200);
        p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap));
        // The boxes shrink by 8 while their top moves down by 4, so all three arcs are centred on
        // y = 32, and the centres step right from x = 40 to 50 and 60. Qt counts arc angles in
        // sixteenths of a degree: each arc starts at 30 degrees and sweeps 120 over the top.
        p.drawArc(QRectF(10 + 14 * i, 8 + 4 * i, 60 - 8 * i, 48 - 8 * i), 30 * 16, 120 * 16);
    }
    p.setPen(QPen(second.darker(160), 1.5));
    p.setBrush(first);
    p.drawPath(star({ 96, 32 }, 24, 10));
    return image;
}

QImage ribbon()
{
    QImage image = canvas({ 128, 16 });
    QPainter p(&image);
    const QColor colours[]
        = { QColor(230, 60, 60), QColor(240, 170, 40), QColor(60, 180, 90), QColor(50, 120, 220) };
    // Four stripes of 28 run from x = 8 to 120, the same 112 pixels that the white line below them
    // covers.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(8 + 28 * i, 2, 28, 12), colours[i]);
    p.fillRect(QRect(8, 7, 112, 2), Qt::white);
    return image;
}

// Drawn without antialiasing, so each pixel is either fully opaque or fully clear.
QImage starIcon()
{
    QImage image = canvas({ 32, 32 });
    QPainter p(&image);
    p.setPen(QPen(QColor(150, 90, 0), 1));
    p.setBrush(QColor(255, 200, 40));
    p.drawPath(star({ 16, 17 }, 14, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 190));
    p.drawEllipse(QRect(13, 12, 5, 5));
    return image;
}

QImage cover()
{
    QImage image = canvas({ 64, 64 }, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 64, 64);
    fill.setColorAt(0, QColor(120, 40, 160));
    fill.setColorAt(1, QColor(240, 120, 60));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // Disc and hub are both centred on (32, 32), the middle of the image.
    p.drawEllipse(QRectF(12, 12, 40, 40));
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QRectF(28, 28, 8, 8));
    return image;
}

QImage videoIcon()
{
    QImage image = canvas({ 32, 32 }, true);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(40, 40, 48));
    p.fillRect(QRect(3, 6, 26, 20), QColor(70, 140, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({ QPoint(12, 10), QPoint(22, 16), QPoint(12, 22) }));
    return image;
}

// Uses grey(), so the bar has no hue of its own. The light and dark lines replace the first and
// last of its 24 rows.
QImage selectBar()
{
    QImage image = canvas({ 128, 24 }, true);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, 24);
    fill.setColorAt(0, grey(200));
    fill.setColorAt(1, grey(130));
    p.fillRect(image.rect(), fill);
    p.fillRect(QRect(0, 0, 128, 1), grey(240));
    p.fillRect(QRect(0, 23, 128, 1), grey(60));
    return image;
}

// Runs from red through yellow to green across the full width; outside the rounded corners the
// image stays clear.
QImage singBar()
{
    QImage image = canvas({ 256, 16 });
    QLinearGradient fill(0, 0, 256, 0);
    fill.setColorAt(0, QColor(240, 60, 60));
    fill.setColorAt(0.5, QColor(250, 220, 60));
    fill.setColorAt(1, QColor(60, 200, 90));
    roundedFill(image, fill, 6, QPen(QColor(30, 30, 30), 1));
    return image;
}

// JPEG keeps a colour exactly only in blocks of 16 x 16 pixels that hold
// nothing else, so the parts meant to vanish are laid out on that grid.
QImage keyedButton(QColor base)
{
    // The size is 12 by 6 blocks of 16 pixels.
    QImage image = canvas({ 192, 96 }, true); // a black margin of one block all round
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shine(0, 16, 0, 80);
    shine.setColorAt(0, base.lighter(150));
    shine.setColorAt(0.5, base);
    shine.setColorAt(1, base.darker(140));
    p.setPen(QPen(base.darker(200), 2));
    p.setBrush(shine);
    // With half of the 2 pixel pen outside, the shape covers 16 to 176 across and 16 to 80 down,
    // so its sides fall on block borders and the margin blocks stay pure black. Moving it by a
    // pixel would mix button and margin in one block.
    p.drawRoundedRect(QRectF(17, 17, 158, 62), 14, 14);
    // Exactly eight blocks by one, painted last so that nothing else is left in them, not even the
    // button's top outline.
    p.fillRect(QRect(32, 16, 128, 16), QColor(254, 254, 254));
    return image;
}

QImage selectStrip()
{
    QImage image = canvas({ 256, 32 }, true);
    // Replaces the black of the opaque canvas, so the area outside the rounded strip is white.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grey(30), 2));
    p.setBrush(grey(215));
    p.drawRoundedRect(QRectF(2, 2, 252, 28), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({ QPointF(8, 16), QPointF(20, 7), QPointF(20, 25) }));
    // The left arrow mirrored about x = 128.
    p.drawPolygon(QPolygonF({ QPointF(248, 16), QPointF(236, 7), QPointF(236, 25) }));
    return image;
}

} // namespace artwork

// JPEG has no transparency, so the image is first laid over the matte, which shows wherever the
// image is clear or translucent.
bool writeJpeg(const QString& path, const QImage& image, QColor matte)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(matte);
    // The painter is a temporary and ends with this statement, so painting is finished before flat
    // is saved.
    QPainter(&flat).drawImage(0, 0, image);
    return flat.save(path, "JPG", 90);
}

// The text after the last dot picks the format, in upper or lower case. A suffix other than gif,
// jpg or bmp gives a PNG, and so does a name without a dot. The result is false if the file cannot
// be opened or written.
bool writeImage(const QString& path, const QImage& image)
{
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("gif")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(encodeGif(image)) >= 0;
    }
    // This path takes no matte; writeJpeg() is the one to call when the colour behind clear parts
    // matters.
    if (suffix == QLatin1String("jpg"))
        return image.save(path, "JPG", 90);
    if (suffix == QLatin1String("bmp"))
        return image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
    return image.save(path, "PNG");
}

} // namespace demogame
