// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/DrawTexture.h"

#include "core/Colors.h"
#include "core/Numbers.h"
#include "preview/ColorMath.h"
#include "preview/PreviewSurface.h"
#include "preview/TextureCache.h"

#include <QPainter>
#include <QStringList>
#include <bit>
#include <optional>

namespace mte {

static_assert(TextureCache::ScreenWidth == PreviewSurface::Width
    && TextureCache::ScreenHeight == PreviewSurface::Height);

namespace {

enum class Recolor { None, Colorize, TintBlack };

// Empty text: no colour. Fewer than three parts: a failure.
std::optional<std::optional<ColorParts>> partsOf(const ResolvedColor& color)
{
    if (color.value.isEmpty())
        return std::optional<ColorParts> {};
    if (!color.parts)
        return std::nullopt;
    return std::optional<ColorParts> { color.parts };
}

std::optional<std::optional<ColorParts>> parseColorText(const QString& colorText)
{
    return partsOf({ colorText, colorPartsOf(colorText) });
}

Recolor recolorOf(const QString& type, bool hasColor)
{
    if (!hasColor)
        return Recolor::None;
    if (type == QLatin1String("COLORIZED"))
        return Recolor::Colorize;
    if (type == QLatin1String("FONT BLACK"))
        return Recolor::TintBlack;
    return Recolor::None;
}

// Key of a recoloured copy: only what changes the result, so every
// unchanged draw of one file shares one copy.
QString variantKey(Recolor recolor, const QString& colorText, float tintFactor)
{
    switch (recolor) {
    case Recolor::None:
        return QStringLiteral("plain");
    case Recolor::Colorize:
        return QStringLiteral("colorized\x1f") + colorText;
    case Recolor::TintBlack:
        return QStringLiteral("fontblack\x1f") + colorText + QLatin1Char('\x1f')
            + QString::number(std::bit_cast<std::uint32_t>(tintFactor), 16);
    }
    return {};
}

bool isOpaque(const QImage& argb)
{
    const int width = argb.width();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        std::uint32_t alphas = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            alphas &= row[x];
        if (alphas != 0xFF000000u)
            return false;
    }
    return true;
}

// What the surface draws fastest with the same pixels: opaque images as
// RGB32 (no blending), others premultiplied as the surface is.
QImage drawable(QImage image, bool knownOpaque)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    if (knownOpaque || isOpaque(image))
        image.reinterpretAsFormat(QImage::Format_RGB32);
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The ready-to-draw copy of a decoded texture (RGB32 or ARGB32): one pass
// over its pixels for the recolouring and one to make it drawable.
QImage prepared(const QImage& decoded, Recolor recolor, const ColorParts& color, float tintFactor)
{
    if (recolor == Recolor::None)
        return drawable(decoded, false);
    const bool opaque = decoded.format() == QImage::Format_RGB32;
    QImage image = opaque ? decoded.convertToFormat(QImage::Format_ARGB32) : decoded;
    const bool done = recolor == Recolor::Colorize
        ? colorizePixels(image, rgbToHls(color.red, color.green, color.blue).hue)
        : tintBlackPixels(image, color.red, color.green, color.blue, tintFactor);
    if (!done)
        return {};
    return drawable(std::move(image), opaque); // recolouring keeps every pixel's alpha
}

void drawInto(QPainter& painter, const QImage& image, int x, int y, int w, int h)
{
    if (w == 0 || h == 0)
        return;
    // A negative size mirrors the image about the edge at x (or y), as
    // the drawing library of the game's platform does.
    const QRect target(w < 0 ? x + w : x, h < 0 ? y + h : y, w < 0 ? -w : w, h < 0 ? -h : h);
    const QImage drawn = (w < 0 || h < 0) ? image.mirrored(w < 0, h < 0) : image;
    if (target.size() == drawn.size()) {
        painter.drawImage(target.topLeft(), drawn);
        return;
    }
    // Bilinear, as the game's platform scales by default; always on, so
    // the preview does not change with the machine.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, drawn);
}

} // namespace

QImage recolorTexture(const QImage& decoded, const QString& type, const QString& colorText, float tintFactor)
{
    if (decoded.isNull())
        return {};
    const auto color = parseColorText(colorText);
    if (!color)
        return {};
    QImage image = decoded.format() == QImage::Format_ARGB32 ? decoded
                                                             : decoded.convertToFormat(QImage::Format_ARGB32);
    switch (recolorOf(type, color->has_value())) {
    case Recolor::None:
        return image;
    case Recolor::Colorize: {
        const double hue = rgbToHls((*color)->red, (*color)->green, (*color)->blue).hue;
        return colorizePixels(image, hue) ? image : QImage {};
    }
    case Recolor::TintBlack:
        return tintBlackPixels(image, (*color)->red, (*color)->green, (*color)->blue, tintFactor) ? image
                                                                                                  : QImage {};
    }
    return {};
}

QRect drawTexture(PreviewSurface& surface, TextureCache& cache, const QString& imagePath, const QString& type,
    std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const QString& colorText,
    float tintFactor)
{
    return drawTexture(surface, cache, imagePath, type, x, y, w, h,
        ResolvedColor { colorText, colorPartsOf(colorText) }, tintFactor);
}

QRect drawTexture(PreviewSurface& surface, TextureCache& cache, const QString& imagePath, const QString& type,
    std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const ResolvedColor& resolved,
    float tintFactor)
{
    if (imagePath.isEmpty())
        return {};
    const QString& colorText = resolved.value;
    const auto color = partsOf(resolved);
    if (!color)
        return {};
    const Recolor recolor = recolorOf(type, color->has_value());
    const bool atOrigin = x == -1 || y == -1;
    const bool ownSize = atOrigin || w == -1 || h == -1;
    const QPoint at = atOrigin ? QPoint(0, 0) : QPoint(x, y);
    // What the draw can show: at its own size the part right of and below
    // its corner that lies on the surface, else the whole scaled.
    const TextureCache::View view = ownSize
        ? TextureCache::View { TextureCache::View::Fit::TopLeft,
              QSize(PreviewSurface::Width - at.x(), PreviewSurface::Height - at.y()) }
        : TextureCache::View { TextureCache::View::Fit::Scaled, QSize(std::abs(int(w)), std::abs(int(h))) };
    const TextureCache::Texture texture = cache.texture(
        imagePath, variantKey(recolor, colorText, tintFactor), view, [&](const QImage& decoded) {
            return prepared(decoded, recolor, color->value_or(ColorParts {}), tintFactor);
        });
    if (texture.image.isNull())
        return {};

    // The painter is the graphics context (StartGraphics ... EndGraphics):
    // made on the surface for this one draw and ended when it goes.
    QPainter painter(&surface.image());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (ownSize) {
        painter.drawImage(at, texture.image);
        return QRect(at, texture.fullSize);
    }
    drawInto(painter, texture.image, x, y, w, h);
    if (w == 0 || h == 0)
        return {};
    return QRect(w < 0 ? x + w : x, h < 0 ? y + h : y, std::abs(int(w)), std::abs(int(h)));
}

} // namespace mte
