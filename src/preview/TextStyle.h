// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace mte {

struct EditorState;

// What one text tag asks for: position (lenient numbers, not rounded), the
// text colour as a drawing colour, the font choice (0, 1, or anything else
// to keep the surface's font), the size value, the wording from the
// language file and the alignment (0 left, 1 centre, 2 right).
struct TextStyle {
    double x = 0;
    double y = 0;
    std::uint32_t color = 0;
    double font = 0;
    double size = 0;
    QString wording;
    int align = 0;
};

// Reads a text tag from the theme. Empty when a value cannot be drawn: a
// malformed colour value, a component outside 0..255 after scaling, or a size beyond 16 bits
// or below zero for a face the tag chooses. Styles are kept between calls:
// while the theme and language files keep their stamps they are not read
// again, and the colour name is resolved anew each time.
std::optional<TextStyle> readTextStyle(const EditorState& state, const QString& section);

// How often readTextStyle read a tag's values from the files; for checks and measurements.
int textStyleReadCount();

} // namespace mte
