// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace mte {

// What the value of a tag's key holds, as the preview reads it and the key
// editors edit it.
enum class ThemeKeyKind {
    Other,
    Texture, // a key of the skin's section "Textures"
    Color, // a colour name
    Number, // a decimal number
    Text, // a key of the language's section "Text"
};

// The kind of a key name; blanks around it and letter case do not matter.
ThemeKeyKind themeKeyKind(const QString& key);

// Tags the preview draws as an image in a rectangle: statics ("STATIC",
// "SONGVIDEOICON") and buttons, selects and name elements (not their texts).
bool isStaticTag(const QString& tag);
bool isElementTag(const QString& tag);

} // namespace mte
