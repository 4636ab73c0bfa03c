#pragma once

#include <QByteArray>
#include <QImage>

namespace demogame {

// Encodes one image as a single-frame GIF89a with a 256-entry palette.
// Pixels with alpha below 128 become the transparent colour. Images with more
// than 255 distinct opaque colours are reduced to a fixed 3-3-2 palette.
QByteArray encodeGif(const QImage& image);

} // namespace demogame
