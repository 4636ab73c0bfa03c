// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// Names the author types for a new key of a profile section (a colour, a
// text key, a texture key), checked before anything is written.

// The name as it will be written: blanks around it removed.
QString trimKeyName(const QString& typed);

// Why a trimmed, non-empty name would break the file's lines, or nothing
// when it is usable: it must hold no "=" and no line break, and must not
// begin with "[", ";" or "#".
std::optional<QString> keyNameProblem(const QString& name);

// Whether names holds name, without regard to letter case (profile keys are
// matched that way).
bool hasKeyName(const QStringList& names, const QString& name);

// The key names of a section in file order; empty for a missing file or
// section.
QStringList sectionKeyNames(const QString& section, const QString& file);

} // namespace mte
