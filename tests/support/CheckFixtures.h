// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace mte::test {

// The start of a JPEG file of the given size, as far as the check reads one:
// the start marker, an application segment and the frame header.
inline QByteArray jpegHeader(int width = 16, int height = 16)
{
    QByteArray bytes = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffc0000b08");
    bytes += char(height >> 8);
    bytes += char(height & 0xff);
    bytes += char(width >> 8);
    bytes += char(width & 0xff);
    bytes += QByteArray::fromHex("01011100ffd9");
    return bytes;
}

} // namespace mte::test
