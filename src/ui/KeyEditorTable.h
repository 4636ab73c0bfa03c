// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// The editor panels of the tool window.
enum class EditorPanel { None, Numbers, FloatNumbers, Selection, Color, Texture, Texts };

// How a key is edited: its panel and, for the choice keys, the entries.
struct KeyEditor {
    EditorPanel panel = EditorPanel::None;
    QStringList choices;
    // The entry is picked by equal text ("Colorized") instead of by the
    // value's number.
    bool choiceByText = false;
};

// The editor of a key name as listed; blanks around it and letter case do
// not matter.
KeyEditor keyEditorFor(const QString& keyName);

// The choice index a value selects: -1 selects nothing. Empty when the
// value's number lies outside the entries (and is not -1).
std::optional<int> choiceIndexFor(const KeyEditor& editor, const QString& value);

// What a chosen entry writes: its text before the first "=", trimmed, or
// the whole entry when it holds none ("2 = Right" -> "2").
QString choiceValue(const QString& entry);

} // namespace mte
