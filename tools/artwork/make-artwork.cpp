// Draws the editor's icons and start picture into resources/.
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
#include <cmath>

namespace {

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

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
    for (int i = 0; i < 4; ++i)
        p.fillRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7, colors[i]);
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
    p.setPen(QPen(QColor(20, 90, 40), 1.0));
    p.setBrush(QColor(60, 170, 80));
    p.drawPolygon(QPolygonF({ QPointF(1, 9.5), QPointF(3.5, 3), QPointF(8.5, 7.5) }));
    return image;
}

QImage signIcon(bool plus)
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    p.fillRect(3, 7, 10, 2, Qt::black);
    if (plus)
        p.fillRect(7, 3, 2, 10, Qt::black);
    return image;
}

void drawMicrophone(QPainter& p, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    p.save();
    p.translate(box.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient head(0, 0, w, 0);
    head.setColorAt(0, QColor(150, 160, 180));
    head.setColorAt(0.5, QColor(240, 245, 255));
    head.setColorAt(1, QColor(110, 120, 140));
    p.setPen(QPen(QColor(30, 35, 50), w * 0.04));
    p.setBrush(head);
    p.drawRoundedRect(QRectF(w * 0.3, h * 0.05, w * 0.4, h * 0.5), w * 0.2, w * 0.2);
    p.setBrush(QColor(40, 45, 60));
    p.drawRect(QRectF(w * 0.45, h * 0.55, w * 0.1, h * 0.3));
    p.drawRoundedRect(QRectF(w * 0.25, h * 0.85, w * 0.5, h * 0.1), w * 0.05, w * 0.05);
    p.restore();
}

QImage windowIcon(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(size / 2.0, size / 2.0, size / 2.0);
    glow.setColorAt(0, QColor(255, 120, 200));
    glow.setColorAt(1, QColor(90, 20, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, size, size));
    drawMicrophone(p, QRectF(size * 0.15, size * 0.1, size * 0.7, size * 0.8));
    return image;
}

void drawNote(QPainter& p, QPointF at, double scale, const QColor& color)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.save();
    p.rotate(-20);
    p.drawEllipse(QRectF(-7, -5, 14, 10));
    p.restore();
    p.drawRect(QRectF(5, -40, 2.5, 40));
    QPainterPath flag;
    flag.moveTo(7.5, -40);
    flag.cubicTo(18, -32, 22, -24, 14, -14);
    flag.cubicTo(18, -24, 14, -29, 7.5, -31);
    flag.closeSubpath();
    p.drawPath(flag);
    p.restore();
}

QImage startPicture()
{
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
        const double level = 0.5 + 0.5 * std::sin(i * 0.55) * std::cos(i * 0.21);
        const double barH = 40 + 160 * level;
        QLinearGradient bar(0, 600 - barH, 0, 600);
        bar.setColorAt(0, QColor(255, 210, 90, 200));
        bar.setColorAt(1, QColor(255, 80, 140, 60));
        p.fillRect(QRectF(i * 20 + 3, 600 - barH, 14, barH), bar);
    }
    // Sound waves.
    for (int k = 0; k < 4; ++k) {
        QPainterPath wave;
        for (int x = 0; x <= 800; x += 4) {
            const double y = 250 + k * 18 + 30 * std::sin(x / (60.0 + k * 15) + k);
            if (x == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.setPen(QPen(QColor(120, 220, 255, 150 - k * 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    drawMicrophone(p, QRectF(60, 120, 160, 300));
    drawNote(p, QPointF(600, 160), 2.2, QColor(255, 230, 120));
    drawNote(p, QPointF(680, 120), 1.6, QColor(140, 230, 255));
    drawNote(p, QPointF(740, 215), 1.2, QColor(255, 150, 210));

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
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
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    QDir().mkpath(out + "/icons");
    QDir().mkpath(out + "/pictures");
    folderIcon().save(out + "/icons/open.png");
    folderIcon().save(out + "/icons/folder.png");
    saveIcon().save(out + "/icons/save.png");
    closeIcon().save(out + "/icons/close.png");
    backgroundIcon().save(out + "/icons/background.png");
    historyIcon(false).save(out + "/icons/undo.png");
    historyIcon(true).save(out + "/icons/redo.png");
    signIcon(true).save(out + "/icons/plus.png");
    signIcon(false).save(out + "/icons/minus.png");
    windowIcon(16).save(out + "/icons/window16.png");
    windowIcon(32).save(out + "/icons/window32.png");
    startPicture().save(out + "/pictures/start.jpg", "JPG", 90);
    return 0;
}
