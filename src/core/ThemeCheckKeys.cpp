// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeCheckKeys.h"

#include <QLatin1StringView>
#include <array>
#include <initializer_list>

namespace mte {

namespace {

// Sorts names from a theme into kinds by their text alone, holding no state that changes. A key
// name is trimmed, upper-cased and compared whole with the rows of a constant table, so the
// table's names must stay in upper case to be found. Tags are judged by the words they contain
// instead, and the two tag tests are independent: "SelectStatic" passes both.
struct KindRow {
    std::initializer_list<const char*> keys;
    ThemeKeyKind kind;
};

// The keys of the key editors (src/ui/KeyEditorTable.cpp) by what their
// editor writes, and the text colour parts the preview reads as numbers.
// TYPE is a word, not a number.
const std::array<KindRow, 4> KindRows { {
    { { "TEX", "FADETEX", "SBGTEX", "TEXSBG" }, ThemeKeyKind::Texture },
    { { "COLOR", "DCOLOR", "TCOLOR", "TDCOLOR", "SBGCOLOR", "SBGDCOLOR", "STCOLOR", "STDCOLOR" },
        ThemeKeyKind::Color },
    { { "X", "Y", "SIZE", "W", "H", "PIECEW", "PIECEH", "SPACE", "BANDS", "LENGTH", "REFLECTIONSPACING",
          "DESELECTREFLECTIONSPACING", "SELECTH", "SELECTW", "FADETEXPOS", "FIRSTCHILD", "TEXTS", "PARENT",
          "STYLE", "STATICS", "SKIPX", "Z", "TEXX1", "TEXY1", "TEXX2", "TEXY2", "INT", "DINT", "ALIGN",
          "FONT", "VISIBLE", "REFLECTION", "FADE", "FADETEXT", "REFLECTIONS", "DIRECTION", "COLR", "COLG",
          "COLB" },
        ThemeKeyKind::Number },
    { { "TEXT" }, ThemeKeyKind::Text },
} };

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

} // namespace

ThemeKeyKind themeKeyKind(const QString& key)
{
    qsizetype from = 0, to = key.size();
    while (from < to && isBlank(key.at(from)))
        ++from;
    while (to > from && isBlank(key.at(to - 1)))
        --to;
    // The match is of the whole name: " tex " becomes "TEX" and is a Texture, while "TEX1" is in
    // no row and ends as Other.
    const QString upper = key.sliced(from, to - from).toUpper();
    for (const KindRow& row : KindRows) {
        for (const char* name : row.keys) {
            if (upper == QLatin1StringView(name))
                return row.kind;
        }
    }
    return ThemeKeyKind::Other;
}

bool isStaticTag(const QString& tag)
{
    const QString upper = tag.toUpper();
    return upper.contains(QLatin1StringView("STATIC")) || upper.contains(QLatin1StringView("SONGVIDEOICON"));
}

bool isElementTag(const QString& tag)
{
    const QString upper = tag.toUpper();
    // "TEXT" overrules the other words: "PlayButton" is an element, "PlayButtonText" is not.
    return (upper.contains(QLatin1StringView("BUTTON")) || upper.contains(QLatin1StringView("SELECT"))
               || upper.contains(QLatin1StringView("NAME")))
        && !upper.contains(QLatin1StringView("TEXT"));
}

} // namespace mte
