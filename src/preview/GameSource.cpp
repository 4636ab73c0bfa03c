// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSource.h"

#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/ParsedProfile.h"

namespace mte {

namespace {

// Answers the lookups a GameSource is asked for: theme values, colour values and texture files. A
// plain value comes from overrides first and from the theme file after that. Colours and textures
// go through keptList, which reads a section anew with sectionKeys only when readProfile hands
// back another parsed form than the one held. Both lists sit behind the source's shared pointer,
// so copies of a GameSource made after the first such lookup share them.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// The result points into the caller's text, which must outlive it; text of blanks alone gives an
// empty view.
QStringView trimBlanks(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.sliced(from, to - from);
}

// Works on the raw bytes, so sectionKeys asks for a line's text only at headers and inside its
// section.
bool startsHeader(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f')
            return c == '[';
    }
    return false;
}

// Every key of the first section named so (letter case ignored, as the profile
// reader finds sections), with the names as written; a later equal name
// replaces an earlier one.
QHash<QString, QString> sectionKeys(const ParsedProfile* profile, const QString& section)
{
    QHash<QString, QString> keys;
    if (!profile)
        return keys;
    bool inside = false;
    for (qsizetype n = 0; n < profile->lineCount(); ++n) {
        if (startsHeader(profile->lineBytes(n))) {
            const QString text = profile->lineText(n);
            const QStringView line = trimBlanks(text);
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue; // opens nothing, and is no key
            // The next closed header ends the section, even one of the same name, so a second
            // [Colors] adds nothing.
            if (inside)
                break;
            // "[ Colors ] x" has its bracket at 9, so the 8 characters between are taken and
            // trimmed to "Colors"; what follows the bracket is ignored.
            inside = trimBlanks(line.sliced(1, close - 1)).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inside)
            continue;
        const QString text = profile->lineText(n);
        const QStringView line = trimBlanks(text);
        if (line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // The first equals sign divides the line: "a=b=c" is the name "a" with the value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView name = trimBlanks(line.first(equals));
        if (!name.isEmpty())
            keys.insert(name.toString(), trimBlanks(line.sliced(equals + 1)).toString());
    }
    return keys;
}

} // namespace

// Each list belongs to the parsed form beside it, and keptList replaces the two together.
struct GameLists {
    std::shared_ptr<const ParsedProfile> theme, skin; // the forms read; held, so a write makes new ones
    QHash<QString, QString> colors, textures;
};

namespace {

GameLists& listsOf(const GameSource& source)
{
    if (!source.lists)
        source.lists = std::make_shared<GameLists>();
    return *source.lists;
}

// A list read anew when its file changed since (a write makes a new parsed form).
const QHash<QString, QString>& keptList(std::shared_ptr<const ParsedProfile>& kept,
    QHash<QString, QString>& list, const QString& file, const QString& section)
{
    const auto profile = readProfile(file);
    // Comparing pointers is enough because the held form stays alive, so a new one cannot take its
    // address. Without a profile the list becomes empty.
    if (profile != kept || !profile) {
        kept = profile;
        list = sectionKeys(profile.get(), section);
    }
    // A later refill changes what this reference shows, so callers copy their value out.
    return list;
}

} // namespace

QString GameSource::value(const QString& section, const QString& key, const QString& missing) const
{
    if (!overrides.isEmpty()) {
        const auto it
            = overrides.constFind(section.trimmed().toUpper() + QLatin1Char('\n') + key.trimmed().toUpper());
        // An override that is empty still counts and is given instead of missing.
        if (it != overrides.constEnd())
            return it.value();
    }
    return readIni(section, key, missing, themeFile);
}

std::optional<QString> GameSource::themeColor(const QString& name) const
{
    GameLists& known = listsOf(*this);
    const auto& colors = keptList(known.theme, known.colors, themeFile, QStringLiteral("Colors"));
    const auto it = colors.constFind(name);
    // A name written with nothing after its equals sign is found and gives an empty string, not
    // nullopt.
    if (it == colors.constEnd())
        return std::nullopt;
    return *it;
}

QString GameSource::texturePath(const QString& name) const
{
    if (name.isEmpty())
        return {};
    GameLists& known = listsOf(*this);
    const auto& textures = keptList(known.skin, known.textures, skinFile, QStringLiteral("Textures"));
    const auto it = textures.constFind(name);
    // Here a name without a value counts as absent, unlike in themeColor.
    if (it == textures.constEnd() || it->isEmpty())
        return {};
    return resolveInFolder(skinDirectory, *it);
}

} // namespace mte
