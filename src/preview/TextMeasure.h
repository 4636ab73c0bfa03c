// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace mte {

class PreviewSurface;

// A wording's size in the surface's current font.
struct TextExtent {
    double width = 0;
    double height = 0;
};

// What surface.textWidth(text) and surface.textHeight(text) give, kept per
// font and wording: a redraw prints the same wordings in the same fonts, and
// laying a wording out costs more than printing it.
TextExtent measureText(const PreviewSurface& surface, const QString& text);

} // namespace mte
