// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace mte::controls {

// How a two-colour gradient runs; the values are the numbers stored designs
// use. A mirrored kind runs to the middle and back; DiagonalDown starts at
// the top-left corner, DiagonalUp at the bottom-left one.
enum class GradientKind : int {
    None = 0,
    Horizontal = 1,
    HorizontalMirrored = 2,
    Vertical = 3,
    VerticalMirrored = 4,
    DiagonalDown = 5,
    DiagonalUp = 6,
};

} // namespace mte::controls
