// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColorTables.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace mte {

struct EditorState;

// The nine skin colour names in chooser order ("Blue" first, "Black" last).
const QStringList& skinColorNames();

// Fills the theme table from the theme's section "Colors", then the built-in
// players' and skin tables (state.colors).
void loadColors(EditorState& state);
// Brings the theme table up to the theme file after an edit, keeping each colour
// in its row: a colour gone from the file leaves its row empty, a new one
// takes the first empty row, in file order.
void updateColors(EditorState& state);
// Empties the theme table (a theme closed).
void forgetThemeColors(EditorState& state);

// Colour value for a colour name ("" when unknown or empty).
QString resolveColor(const EditorState& state, const QString& name);

// What a colour name stands for: its value ("" when unknown or empty) and
// that value's parts (none when it has fewer than three).
struct ResolvedColor {
    QString value;
    std::optional<ColorParts> parts;
};
ResolvedColor resolveColorParts(const EditorState& state, const QString& name);

// The parts of a colour value, split at every single blank (two blanks make
// an empty part, 0), each its leading number; none for fewer than three.
std::optional<ColorParts> colorPartsOf(QStringView value);

// Colour value of the chosen skin colour's shade (0 dark, 1 light, 2 lightest).
QString skinShade(const EditorState& state, int shade);

// Drawing colour (red + 256 green + 65536 blue) of a colour value; 0 for "".
// Components above 255 count as 255, negative ones as 0.
std::uint32_t parseColor(const QString& value);

// parseColor for callers that skip what cannot be drawn: empty for a value
// with fewer than three parts or a component outside the 16-bit range
// (parseColor gives 0 for those).
std::optional<std::uint32_t> tryParseColor(const QString& value);

} // namespace mte
