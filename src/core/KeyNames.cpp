// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyNames.h"

#include "IniFile.h"

#include <algorithm>

namespace mte {

// Tidies and vets names typed for new profile keys, and looks names up among those a section
// already has. Trimming comes first, because the check looks only at the very first character.
QString trimKeyName(const QString& typed)
{
    return typed.trimmed();
}

std::optional<QString> keyNameProblem(const QString& name)
{
    if (name.contains(u'\r') || name.contains(u'\n'))
        return QStringLiteral("A name cannot hold a line break.");
    if (name.contains(QChar(0)))
        return QStringLiteral("A name cannot hold a NUL character.");
    if (name.contains(u'='))
        return QStringLiteral("A name cannot hold \"=\".");
    // An untrimmed " [a" would pass here. front() is reached only after a match, so the name is
    // not empty.
    if (name.startsWith(u'[') || name.startsWith(u';') || name.startsWith(u'#'))
        return QStringLiteral("A name cannot begin with \"%1\".").arg(name.front());
    return std::nullopt;
}

bool hasKeyName(const QStringList& names, const QString& name)
{
    const QString folded = name.toCaseFolded();
    return std::any_of(
        names.cbegin(), names.cend(), [&](const QString& n) { return n.toCaseFolded() == folded; });
}

QStringList sectionKeyNames(const QString& section, const QString& file)
{
    return profileKeyNames(section, file);
}

} // namespace mte
