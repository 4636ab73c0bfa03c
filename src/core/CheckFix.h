// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"
#include "ThemeCheck.h"
#include "ThemeDocument.h"

#include <QList>
#include <QString>
#include <functional>

namespace mte {

// How fixes reach the files: the editor writes its working copies through
// the document's recorder, the command the real files.
struct FixWriter {
    // The first copy of the key in the first copy of the section gets value.
    std::function<WriteResult(
        const QString& path, const QString& section, const QString& key, const QString& value)>
        set;
    // The line (from 1) goes, when it still reads text (trimmed).
    std::function<WriteResult(const QString& path, int line, const QString& text)> removeLine;
};

struct FixOutcome {
    QList<Finding> fixed; // in the order the findings came
    QList<Finding> failed; // could not be applied; the message says why
};

// Applies the sure fixes of findings (those with a fix; each the same fix
// once), key values first, then the lines to remove from the last up, so
// that each line is still where the check found it. Two findings that want
// one key to hold different values (skins that spell a texture otherwise)
// are neither applied.
FixOutcome applyFixes(const QList<Finding>& findings, const FixWriter& writer);

// Removes one line of a profile file, with its ending, when it still reads
// text (trimmed): atomically, every other byte kept, the parsed form kept
// for the next read. The last line without an ending takes the ending of the
// line before.
WriteResult removeProfileLine(const QString& file, int line, const QString& text);

// Writes into the files themselves (the command, on files no editor has open).
FixWriter fileFixWriter();
// Writes into the open theme's working copies as part of the step change
// records; a fix of another file is refused.
FixWriter documentFixWriter(const ThemeDocument& document, ThemeDocument::Recorder& change);

// Whether any finding of the check can have a sure fix.
bool hasFixes(const QString& check);

} // namespace mte
