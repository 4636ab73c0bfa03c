// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QtGlobal>

namespace mte::controls {

// Control colours are stored as 0x00BBGGRR, or as 0x800000nn for the
// system colour nn; system colours follow the application palette.
inline constexpr quint32 SystemColorFlag = 0x80000000u;

constexpr bool isSystemColor(quint32 value)
{
    return (value & 0xFF000000u) == SystemColorFlag;
}
constexpr quint32 systemColor(quint32 index)
{
    return SystemColorFlag | (index & 0xFFu);
}

// 0x800000nn resolves through the palette of the running application (an
// unknown nn gives black); any other value gives its low 24 bits as RGB.
QColor resolveControlColor(quint32 value);
// Resolved colour as 0x00BBGGRR.
quint32 resolveControlColorRgb(quint32 value);
// An opaque colour as 0x00BBGGRR.
quint32 toControlColor(const QColor& color);

} // namespace mte::controls
