// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/ElementMap.h"

#include <QRegion>
#include <optional>

namespace mte {

// What a redraw of the same screen changes when some of its elements moved
// or were resized: the pixels where each of them was and where it is now.
// None when the two passes drew different elements, or in another order, so
// that only the whole picture is known to be right.
std::optional<QRegion> movedRegion(const ElementMap& before, const ElementMap& after);

// Where an element's drawing may have touched the picture: a texture stays
// in its rectangle; a text's glyphs may reach past their advance box
// (bearings, slant, accents), by less than a line.
QRect inkOf(const DrawnElement& element);

} // namespace mte
