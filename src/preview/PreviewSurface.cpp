// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/PreviewSurface.h"

#include "preview/FontMapping.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mte {

namespace {

// 96 dots per inch in dots per metre.
constexpr int DotsPerMeter96 = 3780;

// Red is in the lowest byte: 255 is pure red, 65280 pure green. Bits above the lowest 24 are
// ignored.
QColor fromDrawingColor(std::uint32_t drawingColor)
{
    return QColor(
        int(drawingColor & 0xFF), int((drawingColor >> 8) & 0xFF), int((drawingColor >> 16) & 0xFF));
}

// An empty text counts as one line, and a trailing newline adds one.
int lineCount(const QString& text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

} // namespace

PreviewSurface::PreviewSurface(QObject* parent)
    : QObject(parent)
    , image_(Width, Height, QImage::Format_ARGB32_Premultiplied)
{
    // The fonts are measured and painted against this image, so its resolution decides how many
    // pixels a point size takes.
    image_.setDotsPerMeterX(DotsPerMeter96);
    image_.setDotsPerMeterY(DotsPerMeter96);
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(Qt::white);
    updateFont();
}

void PreviewSurface::paintPictureStretched(const QImage& picture)
{
    if (picture.isNull())
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(0, 0, Width, Height), picture);
}

void PreviewSurface::clear(std::uint32_t drawingColor)
{
    image_.fill(fromDrawingColor(drawingColor));
}

void PreviewSurface::setForeColor(std::uint32_t drawingColor)
{
    foreColor_ = drawingColor & 0x00FFFFFFu;
}

void PreviewSurface::setFontName(const QString& face)
{
    fontName_ = face;
    updateFont();
}

void PreviewSurface::setFontSize(double points)
{
    // NaN would slip through std::min, whose comparison is false for it, and fontSize() would then
    // report it.
    if (std::isnan(points))
        points = 0;
    fontSize_ = std::min(points, MaxFontSize);
    updateFont();
}

void PreviewSurface::updateFont()
{
    // A font needs a positive size; at 0 or less the old one stays but is
    // never used (CanPrint).
    if (canPrint())
        font_ = makePreviewFont(fontName_, fontSize_);
}

// The width of the widest line, by advance, so trailing spaces count.
double PreviewSurface::textWidth(const QString& text) const
{
    if (!canPrint())
        return 0;
    const QFontMetricsF metrics(font_, &image_);
    double width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

double PreviewSurface::textHeight(const QString& text) const
{
    if (!canPrint())
        return 0;
    return QFontMetricsF(font_, &image_).height() * lineCount(text);
}

void PreviewSurface::print(const QString& text)
{
    if (canPrint()) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font_);
        painter.setPen(fromDrawingColor(foreColor_));
        const QFontMetricsF metrics(font_, &image_);
        double y = currentY;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            // drawText takes the baseline, while currentY is the top of the line; the ascent leads
            // from one to the other.
            painter.drawText(QPointF(currentX, y + metrics.ascent()), line);
            y += metrics.height();
        }
    }
    // This also runs when nothing can print. textHeight is then 0, so currentX returns to 0 and
    // currentY stays. Otherwise currentY ends where the loop's y did, since both add one metrics
    // height per line.
    currentX = 0;
    currentY += textHeight(text);
}

} // namespace mte
