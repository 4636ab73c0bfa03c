// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace demogame {

// Encodes one image as a single-frame GIF89a with a 256-entry palette.
// Pixels with alpha below 128 become the transparent colour. Images with more
// than 255 distinct opaque colours get a palette of their most used colours.
QByteArray encodeGif(const QImage& image);

} // namespace demogame
