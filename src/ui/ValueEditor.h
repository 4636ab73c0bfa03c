// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KeyEditorTable.h"
#include "core/ThemeDocument.h"

#include <QString>
#include <optional>

namespace mte {

// What the tool window asks of each value editor panel. The panel shows a
// key's value, gives the value "&Update" writes into the tag's key, writes
// first what it keeps in a file of its own, and lays out its own controls.
class ValueEditor {
public:
    virtual ~ValueEditor() = default;

    // Shows value for the key's editor; false, with *why, when the value is
    // none this editor can show.
    virtual bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) = 0;
    // The value for the tag's key; nothing, with *why, when there is none.
    virtual std::optional<QString> valueToWrite(QString* why) const = 0;
    // Written before the tag's key, in the same step (a text key's words);
    // false, with *why, when it cannot be.
    virtual bool writeOwnValue(ThemeDocument::Recorder& change, QString* why) const
    {
        (void)change;
        (void)why;
        return true;
    }
    // Lays the panel and its controls out for a width in twips; false when
    // the width is too small for them.
    virtual bool layOutWidth(double twips) = 0;
    // What the author has put into the panel, compared with what it showed to
    // tell a value typed but not applied: what "&Update" would write.
    virtual QString typedValue() const
    {
        QString why;
        return valueToWrite(&why).value_or(QString());
    }

protected:
    ValueEditor() = default;
    ValueEditor(const ValueEditor&) = default;
    ValueEditor& operator=(const ValueEditor&) = default;
};

} // namespace mte
