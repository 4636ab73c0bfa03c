// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the editor's icons and start picture into resources/, and the
// application icon the desktop shows (window<size>.png and window.svg).
// Build and run from the repository root:
//   cmake --build build --target make-artwork
//   QT_QPA_PLATFORM=offscreen build/tools/make-artwork resources
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <cmath>
#include <utility>

namespace {

// A new QImage starts with undefined pixels, so the fill gives each icon a clear ground. The alpha
// channel keeps whatever is not painted transparent in the saved PNG.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The tab's base lies on the body's top edge at y = 4, so painting it second joins the two shapes.
// A one pixel pen makes drawRect(1, 4, 13, 10) cover 14 by 11 pixels; the highlight has no pen,
// covers exactly 12 by 1 and stays inside the outline.
QImage folderIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(240, 200, 64));
    p.drawRect(1, 4, 13, 10);
    p.setBrush(QColor(255, 224, 112));
    QPolygon tab({ QPoint(1, 4), QPoint(2, 2), QPoint(6, 2), QPoint(7, 4) });
    p.drawPolygon(tab);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 150));
    p.drawRect(2, 6, 12, 1);
    return image;
}

// The inner plates share an outline row with the body: the upper one starts on row 1, and the
// lower one ends on row 9 + 5 = 14, the body's last.
QImage saveIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setPen(QColor(20, 30, 70));
    p.setBrush(QColor(50, 80, 160));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(3, 1, 9, 5);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(4, 9, 7, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 70));
    p.drawRect(9, 2, 2, 3);
    return image;
}

// Disc and cross share the centre (8, 8). The disc goes first, as it would otherwise hide the
// white strokes.
QImage closeIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return image;
}

QImage backgroundIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    const QColor colors[]
        = { QColor(230, 50, 50), QColor(250, 200, 40), QColor(60, 180, 70), QColor(50, 110, 230) };
    // i % 2 picks the column and i / 2 the row, so i = 2 lands at (1, 8), lower left.
    for (int i = 0; i < 4; ++i)
        p.fillRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7, colors[i]);
    // The frame runs over the outermost pixels of the squares, rows and columns 1 and 14, so it
    // has to follow them.
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
    return image;
}

// A curved arrow: back to the left for undo, on to the right for redo.
QImage historyIcon(bool redo)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (redo) {
        // The two calls map x to 16 - x, so the arrow's point at x = 1 moves to 15. The translate
        // must come first: after the mirroring it would push the other way and move the drawing
        // off the canvas.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4.5, 7);
    arc.cubicTo(6, 3.5, 12.5, 3.5, 13, 9);
    arc.cubicTo(13.2, 11.5, 11.5, 13.5, 9, 13.5);
    p.setPen(QPen(QColor(20, 90, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head covers the arc's round start at (4.5, 7), so it is painted after it.
    p.setPen(QPen(QColor(20, 90, 40), 1.0));
    p.setBrush(QColor(60, 170, 80));
    p.drawPolygon(QPolygonF({ QPointF(1, 9.5), QPointF(3.5, 3), QPointF(8.5, 7.5) }));
    return image;
}

// A magnifier over a tick: look the theme over.
QImage checkIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 110, 40), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(3, 7.5), QPointF(5.5, 10), QPointF(10, 4) }));
    p.setPen(QPen(QColor(40, 40, 60), 1.4));
    // The glass is translucent, which lets the tick painted before it show through.
    p.setBrush(QColor(180, 210, 255, 110));
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    p.setPen(QPen(QColor(40, 40, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    return image;
}

// A game pad: the preview drawn as the game draws it.
QImage gameLookIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pad;
    // With its one pixel pen the outline reaches from x = 0 to x = 16 and just fits the canvas.
    pad.addRoundedRect(QRectF(0.5, 4, 15, 8.5), 4, 4);
    p.setPen(QPen(QColor(30, 40, 80), 1.0));
    p.setBrush(QColor(70, 110, 200));
    p.drawPath(pad);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 7.5, 4, 1.5)); // the cross
    p.drawRect(QRectF(4.25, 6.25, 1.5, 4));
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(10, 6, 2.2, 2.2));
    p.setBrush(QColor(240, 80, 80));
    p.drawEllipse(QRectF(11.8, 8.3, 2.2, 2.2));
    return image;
}

// A page with a copy behind it and a plus: a new theme from this one.
QImage newThemeIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 110));
    p.setBrush(QColor(205, 210, 225));
    p.drawRect(1, 1, 8, 10);
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 8, 10);
    p.setPen(QColor(150, 160, 190));
    // Three text lines, at y = 7, 9 and 11, inside the front page.
    for (int y = 7; y <= 11; y += 2)
        p.drawLine(6, y, 10, y);
    // Both bars are centred on (13, 9) and lie over the front page's right edge.
    p.fillRect(10, 8, 6, 2, QColor(30, 140, 60)); // the plus
    p.fillRect(12, 6, 2, 6, QColor(30, 140, 60));
    return image;
}

// Both bars are centred on (8, 8), and the minus is the plus without its upright, so the two icons
// line up when shown side by side.
QImage signIcon(bool plus)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.fillRect(3, 7, 10, 2, Qt::black);
    if (plus)
        p.fillRect(7, 3, 2, 10, Qt::black);
    return image;
}

// The microphone's parts in a box of w by h; the painter and the SVG share them.
struct Microphone {
    QRectF head;
    QRectF stem;
    QRectF foot;
    // Corner radii for head and foot; the stem is drawn with square corners.
    double headRadius;
    double footRadius;
    // Width of the pen that goes round the head, stem and foot.
    double outline;
};

// Positions are relative to the box's top left corner. Heights follow h, while widths, radii and
// the outline follow w, so a stretched box keeps its corners round. The parts meet at 0.55 h and
// 0.85 h. For 160 by 300 the head is 64 by 150 at (48, 15) with radius 32, half its width; the
// stem starts at y = 165, the foot at y = 255, and the outline is 6.4 wide.
Microphone microphone(double w, double h)
{
    return { QRectF(w * 0.3, h * 0.05, w * 0.4, h * 0.5), QRectF(w * 0.45, h * 0.55, w * 0.1, h * 0.3),
        QRectF(w * 0.25, h * 0.85, w * 0.5, h * 0.1), w * 0.2, w * 0.05, w * 0.04 };
}

// The SVG writes colours with QColor::name(), which gives #rrggbb without alpha. These and the
// stops below must stay opaque, or the painted and the SVG icon would differ.
const QColor MicrophoneOutline(30, 35, 50);
const QColor MicrophoneBody(40, 45, 60);
// The head's shine, left to right.
const std::pair<double, QColor> MicrophoneHeadStops[]
    = { { 0, QColor(150, 160, 180) }, { 0.5, QColor(240, 245, 255) }, { 1, QColor(110, 120, 140) } };
// The window icon's glow, from the centre out.
const std::pair<double, QColor> GlowStops[] = { { 0, QColor(255, 120, 200) }, { 1, QColor(90, 20, 140) } };

// Moves the origin to the box's corner, because microphone() and the gradient both count from
// there. The save and restore pair hands the caller's transform, pen, brush and render hints back
// unchanged.
void drawMicrophone(QPainter& p, const QRectF& box)
{
    const double w = box.width();
    const Microphone parts = microphone(w, box.height());
    p.save();
    p.translate(box.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the whole box, not the head. The head lies between 0.3 and 0.7 of the
    // width, so it shows only the middle of the shine, and the end colours of the stops are not
    // reached.
    QLinearGradient head(0, 0, w, 0);
    for (const auto& [at, color] : MicrophoneHeadStops)
        head.setColorAt(at, color);
    p.setPen(QPen(MicrophoneOutline, parts.outline));
    p.setBrush(head);
    p.drawRoundedRect(parts.head, parts.headRadius, parts.headRadius);
    p.setBrush(MicrophoneBody);
    p.drawRect(parts.stem);
    p.drawRoundedRect(parts.foot, parts.footRadius, parts.footRadius);
    p.restore();
}

// Where the microphone sits in the window icon of the given size.
QRectF windowIconMicrophoneBox(double size)
{
    // The margins are equal on opposite sides, which centres the box: for 256 it is 179.2 by 204.8
    // at (38.4, 25.6). windowIcon() and windowIconSvg() both ask here, which keeps their
    // microphones in the same place.
    return QRectF(size * 0.15, size * 0.1, size * 0.7, size * 0.8);
}

QImage windowIcon(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 2.0 keeps the half for an odd size. The radius equals the circle's, so the last
    // stop's colour falls on the rim.
    QRadialGradient glow(size / 2.0, size / 2.0, size / 2.0);
    for (const auto& [at, color] : GlowStops)
        glow.setColorAt(at, color);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, size, size));
    drawMicrophone(p, windowIconMicrophoneBox(size));
    return image;
}

// QString::number() ignores the user's locale, so the decimal separator is a point, as SVG
// requires. Six significant digits drop rounding noise and trailing zeros: 38.4 stays "38.4" and
// 256.0 becomes "256".
QString svgNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// Taken by reference, an array keeps its length, so one function serves both the two glow stops
// and the three head stops. The first glow stop becomes offset 0 with colour #ff78c8.
QString svgStops(const auto& stops)
{
    QString text;
    for (const auto& [at, color] : stops)
        text += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                    .arg(svgNumber(at), color.name());
    return text;
}

// The fill may be a colour or a url(#id) reference. Stroke settings are not written here, since
// the shapes inherit them from the group that holds them.
QString svgRect(const QRectF& rect, double radius, const QString& fill)
{
    QString text = QStringLiteral("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(svgNumber(rect.x()), svgNumber(rect.y()), svgNumber(rect.width()),
                           svgNumber(rect.height()));
    // Without rx an SVG rectangle has square corners; with rx alone, ry takes the same value.
    if (radius > 0)
        text += QStringLiteral(" rx=\"%1\"").arg(svgNumber(radius));
    return text + QStringLiteral(" fill=\"%1\"/>\n").arg(fill);
}

// The window icon as a scalable picture: windowIcon()'s glow and microphone,
// drawn on a canvas of size units.
QByteArray windowIconSvg(double size)
{
    const QRectF box = windowIconMicrophoneBox(size);
    const Microphone parts = microphone(box.width(), box.height());
    // One number serves as centre and radius for both the gradient and the circle, 128 for a size
    // of 256.
    const QString half = svgNumber(size / 2);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(svgNumber(size));
    svg += QStringLiteral("  <defs>\n");
    // userSpaceOnUse makes the coordinates drawing units. By default they would be fractions of
    // the shape that uses the gradient.
    svg += QStringLiteral(
        "    <radialGradient id=\"glow\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" cy=\"%1\" "
        "r=\"%1\">\n")
               .arg(half);
    svg += svgStops(GlowStops);
    svg += QStringLiteral("    </radialGradient>\n");
    // The line runs over the box's width, 179.2 for a size of 256. Measured by the head's own
    // bounds instead, the shine would be squeezed and differ from drawMicrophone().
    svg += QStringLiteral(
        "    <linearGradient id=\"head\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
        "x2=\"%1\" y2=\"0\">\n")
               .arg(svgNumber(box.width()));
    svg += svgStops(MicrophoneHeadStops);
    svg += QStringLiteral("    </linearGradient>\n");
    svg += QStringLiteral("  </defs>\n");
    // SVG paints in document order, so the glow has to precede the microphone. It also stays
    // outside the group, whose stroke would give it an outline.
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%1\" r=\"%1\" fill=\"url(#glow)\"/>\n").arg(half);
    // The gradient is laid in the microphone's box, as the painter does; a
    // QPen's corners are bevelled.
    svg += QStringLiteral("  <g transform=\"translate(%1 %2)\" stroke=\"%3\" stroke-width=\"%4\" "
                          "stroke-linejoin=\"bevel\">\n")
               .arg(svgNumber(box.x()), svgNumber(box.y()), MicrophoneOutline.name(),
                   svgNumber(parts.outline));
    svg += svgRect(parts.head, parts.headRadius, QStringLiteral("url(#head)"));
    svg += svgRect(parts.stem, 0, MicrophoneBody.name());
    svg += svgRect(parts.foot, parts.footRadius, MicrophoneBody.name());
    svg += QStringLiteral("  </g>\n</svg>\n");
    return svg.toUtf8();
}

// The point is the centre of the note's head; the stem and flag rise above it. Translating before
// scaling keeps the point in the caller's coordinates: at (600, 160) with scale 2.2 the stem's top
// is at 160 - 40 * 2.2 = 72.
void drawNote(QPainter& p, QPointF at, double scale, const QColor& color)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The inner save confines the tilt to the head, so stem and flag stay upright.
    p.save();
    p.rotate(-20);
    p.drawEllipse(QRectF(-7, -5, 14, 10));
    p.restore();
    p.drawRect(QRectF(5, -40, 2.5, 40));
    QPainterPath flag;
    // The flag starts at the stem's right edge, 5 + 2.5 = 7.5, and closes along it nine units
    // lower.
    flag.moveTo(7.5, -40);
    flag.cubicTo(18, -32, 22, -24, 14, -14);
    flag.cubicTo(18, -24, 14, -29, 7.5, -31);
    flag.closeSubpath();
    p.drawPath(flag);
    p.restore();
}

QImage startPicture()
{
    // No clearing is needed here, as the sky below covers every pixel.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(18, 12, 48));
    sky.setColorAt(0.6, QColor(70, 20, 100));
    sky.setColorAt(1, QColor(190, 60, 120));
    p.fillRect(image.rect(), sky);

    // A stage floor of light bars, like a level meter.
    for (int i = 0; i < 40; ++i) {
        // The product of sine and cosine stays within -1 and 1, so level lies in 0 to 1 and the
        // bar is 40 to 200 pixels high. Bar 0 has level 0.5 and height 120.
        const double level = 0.5 + 0.5 * std::sin(i * 0.55) * std::cos(i * 0.21);
        const double barH = 40 + 160 * level;
        // The gradient starts at this bar's own top, so short and tall bars show the full fade.
        QLinearGradient bar(0, 600 - barH, 0, 600);
        bar.setColorAt(0, QColor(255, 210, 90, 200));
        bar.setColorAt(1, QColor(255, 80, 140, 60));
        // Forty bars at a pitch of 20 fill the 800 pixels, each with 3 free pixels on both sides.
        p.fillRect(QRectF(i * 20 + 3, 600 - barH, 14, barH), bar);
    }
    // Sound waves.
    for (int k = 0; k < 4; ++k) {
        QPainterPath wave;
        for (int x = 0; x <= 800; x += 4) {
            // Each wave lies 18 pixels lower than the last, is longer and starts at another phase.
            const double y = 250 + k * 18 + 30 * std::sin(x / (60.0 + k * 15) + k);
            if (x == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        // The alpha falls from 150 to 60 over the four waves; a sixth wave would bring it to 0.
        p.setPen(QPen(QColor(120, 220, 255, 150 - k * 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    drawMicrophone(p, QRectF(60, 120, 160, 300));
    drawNote(p, QPointF(600, 160), 2.2, QColor(255, 230, 120));
    drawNote(p, QPointF(680, 120), 1.6, QColor(140, 230, 255));
    drawNote(p, QPointF(740, 215), 1.2, QColor(255, 150, 210));

    QFont title(QStringLiteral("DejaVu Sans"));
    // Sizes in pixels keep the text in proportion to the picture whatever the screen's resolution.
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    // The same word in translucent black, 3 pixels right and down, is the shadow, so it must be
    // drawn before the light one.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(253, 83, 560, 80), Qt::AlignLeft, QStringLiteral("Melodrex"));
    p.setPen(QColor(255, 245, 250));
    p.drawText(QRectF(250, 80, 560, 80), Qt::AlignLeft, QStringLiteral("Melodrex"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(30);
    p.setFont(sub);
    p.setPen(QColor(255, 220, 130));
    p.drawText(QRectF(254, 150, 560, 50), Qt::AlignLeft, QStringLiteral("Theme Edit"));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text in startPicture() needs Qt's font support, so the application object has to
    // exist before any picture is made.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    QDir().mkpath(out + "/icons");
    QDir().mkpath(out + "/pictures");
    // No format is passed, so QImage::save() takes it from the file name's suffix. The same
    // drawing goes out under two names.
    folderIcon().save(out + "/icons/open.png");
    folderIcon().save(out + "/icons/folder.png");
    saveIcon().save(out + "/icons/save.png");
    closeIcon().save(out + "/icons/close.png");
    backgroundIcon().save(out + "/icons/background.png");
    historyIcon(false).save(out + "/icons/undo.png");
    historyIcon(true).save(out + "/icons/redo.png");
    checkIcon().save(out + "/icons/check.png");
    gameLookIcon().save(out + "/icons/gamelook.png");
    newThemeIcon().save(out + "/icons/newtheme.png");
    signIcon(true).save(out + "/icons/plus.png");
    signIcon(false).save(out + "/icons/minus.png");
    for (const int size : { 16, 32, 48, 64, 128, 256 })
        windowIcon(size).save(out + QStringLiteral("/icons/window%1.png").arg(size));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing window.svg as it was. The program then ends with 1, before the
    // start picture is made.
    QSaveFile svg(out + "/icons/window.svg");
    if (!svg.open(QIODevice::WriteOnly) || svg.write(windowIconSvg(256)) < 0 || !svg.commit())
        return 1;
    startPicture().save(out + "/pictures/start.jpg", "JPG", 90);
    return 0;
}
