// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/GradientKind.h"
#include "controls/ToolbarPicture.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cmath>

namespace mte::controls {

// Rounds to the nearest integer, halves to the even neighbour.
inline int nearest(double v)
{
    return int(std::nearbyint(v));
}

// Mixes two control colours, weight/255 of a and the rest of b; gives 0x00BBGGRR.
quint32 blendColors(quint32 a, quint32 b, int weight);

// Fills (x, y, w, h) of surface with a two-colour gradient running from c2
// to c1 (None paints nothing, a kind without a name black).
void fillGradient(QImage& surface, int x, int y, int w, int h, quint32 c1, quint32 c2, GradientKind kind);

// One ramp of w x h pixels from a to b (0x00BBGGRR, resolved) as a block of
// 32-bit pixels, black for the mirrored kinds and those without a name; a
// null image when w or h is below 1.
QImage gradientRamp(int w, int h, quint32 a, quint32 b, GradientKind kind);

// 24-bit pixel rows, bottom row first, blue-green-red, each row padded to a
// multiple of 4 bytes: the form the grey-scale copy works on.
struct PixelRows24 {
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row including the padding
    QByteArray bytes;

    static PixelRows24 fromImage(const QImage& image);
    // The rows as an image; the padding is left out.
    QImage toImage() const;
};

// Replaces every pixel's three channels by their integer mean; padding is kept.
void greyPixelRows(PixelRows24& rows);

// Draws a picture in grey at (left, top), stretched to width x height (-1:
// the picture's own size). An icon keeps its transparent parts. Gives false
// when nothing could be copied.
bool paintGrayScale(
    QImage& target, const ToolbarPicture& picture, int left, int top, int width = -1, int height = -1);

// Repeats a bitmap over [left, right) x [top, bottom) from the origin
// (left, top); other pictures paint nothing.
void tileBackground(QImage& surface, const ToolbarPicture& picture, int left, int top, int right, int bottom);

} // namespace mte::controls
