// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckSettings.h"

#include "EditorState.h"
#include "IniFile.h"
#include "StatusLine.h"

#include <QDir>

namespace mte {

namespace {

// Loads the check filter from the game's configuration file and stores it there again, both
// through this one section and its two keys, so that what is written is found at the next read.
// Without a configuration file, reading gives a default filter and storing does nothing.
const QString CheckSection = QStringLiteral("Check");
const QString SeverityKey = QStringLiteral("Severity");
const QString IgnoreKey = QStringLiteral("Ignore");

} // namespace

CheckFilter readCheckFilter(const EditorState& state)
{
    CheckFilter filter;
    const QString file = state.game.configFile();
    if (file.isEmpty())
        return filter;
    // A missing or unknown word falls back to Note.
    filter.worst = severityOf(readIni(CheckSection, SeverityKey, QString(), file).trimmed().toLower())
                       .value_or(Severity::Note);
    for (const QString& part : readIni(CheckSection, IgnoreKey, QString(), file, NoSizeLimit).split(u',')) {
        const QString name = part.trimmed();
        // A name listed twice is kept once, at its first place.
        if (findCheck(name) && !filter.ignore.contains(name))
            filter.ignore << name;
    }
    return filter;
}

void storeCheckFilter(EditorState& state, const CheckFilter& filter)
{
    const QString file = state.game.configFile();
    if (file.isEmpty())
        return;
    // Ignore is written only after Severity succeeded, so written.error below belongs to the write
    // that failed.
    WriteResult written = writeIni(CheckSection, SeverityKey, severityName(filter.worst), file);
    if (written)
        written = writeIni(CheckSection, IgnoreKey, filter.ignore.join(u','), file);
    if (!written)
        showFailure(state, Failure::WritingSettings,
            QStringLiteral("%1: %2; the check's filter is not kept for the next start")
                .arg(QDir::toNativeSeparators(file), written.error));
}

} // namespace mte
