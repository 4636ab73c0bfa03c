// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace mte {

struct EditorState;
struct TagKeys;
class PreviewSurface;

// Where the selection mark of the chosen tag goes, in preview pixels. The
// window lays it over the raster and blinks it; drawing it never changes
// the picture.
struct Highlight {
    enum class Kind {
        Hidden, // no position, or a size only half given
        Frame, // a rectangle around an element with a size
        Cursor, // a text: width 0 at the text's anchor
        Dashed, // an element the game look leaves out, at the place it would take
    };
    Kind kind = Kind::Hidden;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const Highlight&, const Highlight&) = default;
};

// Computes the mark of the chosen tag from its keys. For a text it sets the
// surface font ("Courier New" for font 0, "Arial Black" for 1, else kept;
// the tag's size in points), which later texts without a font of their own inherit.
// Empty after a failure, which goes to the status line as "Error while
// drawing highlighting cursor [...]"; the frame should then stay as it is.
std::optional<Highlight> computeHighlight(
    EditorState& state, const TagKeys& keys, const QString& tag, PreviewSurface& surface);

} // namespace mte
