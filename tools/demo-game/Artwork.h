// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace demogame {

// Small deterministic texture images, drawn from shapes only (no fonts, so
// the output does not depend on the machine's installed faces).
namespace artwork {

QImage background(QColor top, QColor bottom, QColor accent, int motif, QSize size = { 200, 150 });
// A background with a photo's fine grain, which compresses as a photo does.
QImage photo(QColor top, QColor bottom, QColor accent, int motif, QSize size);
QImage button(QColor base); // coloured, 128 x 32
QImage greyButton(); // blue-grey, for "Colorized"
QImage glyphFrame(); // black frame around a translucent inside, for "Font Black"
QImage greyPanel(QSize size); // blue-grey with alpha
QImage greyBar(QSize size); // blue-grey, opaque
QImage greyLevel(); // blue-grey, upright
QImage noteGlyph(); // black glyphs with alpha
QImage starGlyph();
QImage arrowsGlyph();
QImage dotGlyph();
QImage logo(QColor first, QColor second); // coloured
QImage ribbon(); // coloured, hard-edged (for GIF)
QImage starIcon(); // coloured, hard-edged (for GIF)
QImage cover();
QImage videoIcon();
QImage selectBar(); // pure grey: "Colorized" leaves it grey
QImage singBar(); // coloured

// Art for the game, which decodes every texture as JPEG: opaque, with the
// parts meant to vanish in the colour the texture's type keys out.
QImage keyedButton(QColor base); // on black, with a 254,254,254 shine (Transparent buttons)
QImage selectStrip(); // a frame with arrows at both ends on white (Font Black)

} // namespace artwork

// Writes the image in the format its file suffix names (png, jpg, bmp, gif).
bool writeImage(const QString& path, const QImage& image);
// Writes the image as JPEG whatever the suffix, its transparent parts
// filled with the matte (JPEG has no alpha).
bool writeJpeg(const QString& path, const QImage& image, QColor matte);

} // namespace demogame
