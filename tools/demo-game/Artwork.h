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
QImage glyphFrame(); // black outline with alpha, for "Font Black"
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

} // namespace artwork

// Writes the image in the format its file suffix names (png, jpg, bmp, gif).
bool writeImage(const QString& path, const QImage& image);

} // namespace demogame
