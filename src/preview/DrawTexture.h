// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Colors.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

namespace mte {

class PreviewSurface;
class TextureCache;

// Loads one texture, recolours a copy by type ("COLORIZED", "FONT BLACK",
// anything else unchanged) and colour text ("R G B", "" for none) with the
// tint factor (-1.0 for none), and draws it: x or y -1 at its own size at
// (0, 0); w or h -1 at its own size at (x, y); else scaled into (x, y, w, h).
// Every failure is absorbed: nothing of the image is drawn. Returns the
// rectangle drawn, empty when nothing was.
QRect drawTexture(PreviewSurface& surface, TextureCache& cache, const QString& imagePath, const QString& type,
    std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const QString& colorText,
    float tintFactor);
// The same with the colour's parts parsed already (as the colour tables keep them).
QRect drawTexture(PreviewSurface& surface, TextureCache& cache, const QString& imagePath, const QString& type,
    std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const ResolvedColor& color,
    float tintFactor);

// The recoloured copy of a decoded (ARGB32) texture, ARGB32 as well; a null
// image when the colour text or the recolouring fails.
QImage recolorTexture(const QImage& decoded, const QString& type, const QString& colorText, float tintFactor);

} // namespace mte
