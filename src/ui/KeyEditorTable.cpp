// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEditorTable.h"

#include "core/Numbers.h"

#include <array>
#include <initializer_list>

namespace mte {

namespace {

// Maps a key name to the panel that edits it, and converts between a stored value and an entry of
// its choice list. keyEditorFor copies the matching row into a KeyEditor, choiceIndexFor finds the
// entry for a value, and choiceValue turns a chosen entry back into the text to write. In rows
// picked by number, an entry's position must equal the number it starts with.
struct TableRow {
    std::initializer_list<const char*> keys;
    EditorPanel panel;
    std::initializer_list<const char*> choices;
    bool choiceByText;
};

// First matching row decides.
const std::array<TableRow, 10>& table()
{
    // The rows are built in place in a static, so the arrays behind their initializer lists live
    // as long as the table. A list assigned from a temporary would point at a dead array.
    static const std::array<TableRow, 10> table { {
        { { "X", "Y", "SIZE", "W", "H", "PIECEW", "PIECEH", "SPACE", "BANDS", "LENGTH", "REFLECTIONSPACING",
              "DESELECTREFLECTIONSPACING", "SELECTH", "SELECTW", "FADETEXPOS", "FIRSTCHILD", "TEXTS",
              "PARENT", "STYLE", "STATICS", "SKIPX" },
            EditorPanel::Numbers, {}, false },
        { { "ALIGN" }, EditorPanel::Selection, { "0 = Left", "1 = Middle", "2 = Right" }, false },
        { { "FONT" }, EditorPanel::Selection,
            { "0 = Normal", "1 = Bold", "2 = Bold with Outline", "3 = Bold with dark Outline" }, false },
        { { "VISIBLE", "REFLECTION", "FADE", "FADETEXT", "REFLECTIONS" }, EditorPanel::Selection,
            { "0 = False", "1 = True" }, false },
        { { "DIRECTION" }, EditorPanel::Selection, { "0 = Left to Right", "1 = Bottom to Top" }, false },
        { { "TYPE" }, EditorPanel::Selection, { "Plain", "Transparent", "Colorized", "Font Black" }, true },
        { { "TEXT" }, EditorPanel::Texts, {}, false },
        { { "COLOR", "DCOLOR", "TCOLOR", "TDCOLOR", "SBGCOLOR", "SBGDCOLOR", "STCOLOR", "STDCOLOR" },
            EditorPanel::Color, {}, false },
        { { "TEX", "FADETEX", "SBGTEX", "TEXSBG" }, EditorPanel::Texture, {}, false },
        { { "Z", "TEXX1", "TEXY1", "TEXX2", "TEXY2", "INT", "DINT" }, EditorPanel::FloatNumbers, {}, false },
    } };
    return table;
}

} // namespace

KeyEditor keyEditorFor(const QString& keyName)
{
    // The table's names must be in capitals, as the comparison below is exact: " tcolor " becomes
    // "TCOLOR" and gets the Color panel.
    const QString key = keyName.trimmed().toUpper();
    for (const TableRow& row : table()) {
        for (const char* name : row.keys) {
            if (key == QLatin1String(name)) {
                KeyEditor editor { row.panel, {}, row.choiceByText };
                for (const char* choice : row.choices)
                    editor.choices.append(QString::fromLatin1(choice));
                return editor;
            }
        }
    }
    return {};
}

std::optional<int> choiceIndexFor(const KeyEditor& editor, const QString& value)
{
    // An exact, case-sensitive match: "Colorized" gives 2, while "colorized" gives -1 and so
    // selects nothing. This branch never returns an empty result.
    if (editor.choiceByText)
        return static_cast<int>(editor.choices.indexOf(value));
    const std::int64_t index = roundHalfEven(leadingNumber(value));
    // With the three ALIGN entries, -1 to 2 pass and 3 gives an empty result. The check comes
    // before the cast, so a large number cannot wrap into the range.
    if (index < -1 || index >= editor.choices.size())
        return std::nullopt;
    return static_cast<int>(index);
}

QString choiceValue(const QString& entry)
{
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    return equals < 0 ? entry : entry.left(equals).trimmed();
}

} // namespace mte
