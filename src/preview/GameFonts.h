// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QStringView>

namespace mte {

// The game's text fonts are bitmaps of its own, without kerning. They are
// drawn in our faces (fonts 0, 2 and 3 in DejaVu Sans, font 1 in DejaVu Sans
// Bold), as high as the game's (capitals 1.35 x Size) and scaled so that
// widths come close to the game's.

// Larger sizes lie far beyond the 800 x 600 screen; sizes are cut to this so
// that the glyphs stay within what the painter's coordinates hold.
inline constexpr int MaxGameTextSize = 2160;

// Fonts 0 to 3; the game draws nothing in any other.
bool isGameFont(int font);

// How far a line's baseline lies below the top of its cell.
double gameBaselineOffset(double size);

// From one line's cell top to the next: 2.8 x Size for font 1, 2.15 x Size for the others.
double gameLineStep(int font, double size);

// The width of one line (no line breaks) in a game font.
double gameTextWidth(int font, double size, QStringView line);

// The glyphs of one line as a path, the line starting at x = start.x() with its
// baseline at start.y().
QPainterPath gameTextPath(int font, double size, QStringView line, QPointF start);

} // namespace mte
