// SPDX-License-Identifier: GPL-3.0-or-later
#include "TagIndex.h"

#include "EditorState.h"
#include "HeaderMatch.h"
#include "IniFile.h"
#include "Numbers.h"
#include "ParsedProfile.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"
#include "TagKeys.h"

#include <QSet>
#include <algorithm>

namespace mte {

namespace {

// The main sections of the other screens ("[SongMenu]" while "Song" is
// listed): once this screen's group has begun, the first of them ends it.
QSet<QString> otherScreensMains(const ScreenCatalogue& screens, const QString& prefix)
{
    QSet<QString> headers;
    for (const ScreenRow& row : screens.rows()) {
        if (!row.prefix.isEmpty() && row.prefix != prefix)
            headers.insert(QLatin1Char('[') + row.prefix + QLatin1Char(']'));
    }
    return headers;
}

bool isKeyLine(const QString& line)
{
    return !line.isEmpty() && line[0] != QLatin1Char('#') && line[0] != QLatin1Char(';')
        && line.contains(QLatin1Char('='));
}

std::int64_t roundedLeadingNumber(const QString& value)
{
    return roundHalfEven(leadingNumber(value));
}

// Whether the line is the header, upper-cased; an ASCII line is compared
// without being decoded.
bool isHeaderLine(const ParsedProfile& profile, quint32 line, const QString& upperHeader, bool asciiHeader)
{
    if (asciiHeader && profile.isAsciiLine(line)) {
        const QByteArrayView bytes = profile.lineBytes(line);
        return bytes.size() == upperHeader.size() && startsUpperCasedAscii(bytes, upperHeader);
    }
    return profile.lineText(line).toUpper() == upperHeader;
}

} // namespace

void forEachScreenTag(const ScreenCatalogue& screens, const ParsedProfile& theme, const QString& screen,
    const std::function<void(const QString& tag, quint32 headerLine)>& take)
{
    const QString prefix = screens.prefix(screen);
    const QString upperStart = QLatin1Char('[') + prefix.toUpper();
    const QSet<QString> stops = otherScreensMains(screens, prefix);
    const TagFilter filter(ScreenCatalogue::filtersFor(screen));
    bool found = false;
    const bool asciiStart = isAsciiText(upperStart);
    for (const quint32 index : theme.bracketLines()) {
        // Before this screen's group an ASCII header of another screen is
        // passed over undecoded.
        if (!found && asciiStart && theme.isAsciiLine(index)
            && !startsUpperCasedAscii(theme.lineBytes(index), upperStart))
            continue;
        const QString line = theme.lineText(index);
        // Prefixes that begin alike ("Song", "SongMenu") are told apart by the
        // other screen's main section, once this screen's group has begun.
        if (found && stops.contains(line))
            break;
        if (!startsUpperCased(line, upperStart))
            continue;
        const QString name = line.mid(1, line.size() - 2);
        if (filter.isFiltered(name))
            continue;
        take(name, index);
        found = true;
    }
}

bool listScreenTags(EditorState& state, const QString& screen, const std::function<void()>& yield)
{
    state.listing.setScreen(screen);
    QString error;
    const std::shared_ptr<const ParsedProfile> profile = readProfile(state.files.theme(), &error);
    if (!profile) {
        showFailure(state, Failure::ReadingTags, error);
        return false;
    }
    forEachScreenTag(state.screens, *profile, screen, [&](const QString& tag, quint32) {
        state.listing.append(tag);
        if (yield)
            yield();
    });
    return true;
}

void readTagKeys(EditorState& state, const QString& name, TagKeys& keys)
{
    const std::uint8_t font = keys.font;
    keys = TagKeys {};
    keys.font = font;

    QString error;
    const std::shared_ptr<const ParsedProfile> profile = readProfile(state.files.theme(), &error);
    if (!profile) {
        showFailure(state, Failure::ReadingTags, error);
        return;
    }

    const QString header = QLatin1Char('[') + name.toUpper() + QLatin1Char(']');
    const bool asciiHeader = isAsciiText(header);
    const std::vector<quint32>& headers = profile->bracketLines();
    const auto it = std::find_if(headers.cbegin(), headers.cend(),
        [&](quint32 line) { return isHeaderLine(*profile, line, header, asciiHeader); });
    if (it == headers.cend())
        return;

    // The tag's lines run to the next line that starts with "[".
    const qsizetype end = it + 1 == headers.cend() ? profile->lineCount() : qsizetype(*(it + 1));
    QSet<QString> seen;
    for (qsizetype index = qsizetype(*it) + 1; index < end; ++index) {
        const QString line = profile->lineText(index);
        if (!isKeyLine(line))
            continue;
        // The value is all after the first "=": cut at a later one, an Update
        // of the shown value would lose the rest.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        keys.rows.append(KeyRow { key, value.trimmed() });

        const QString upperKey = key.trimmed().toUpper();
        // The game reads a key's first copy; later ones are only listed.
        if (seen.contains(upperKey))
            continue;
        seen.insert(upperKey);
        if (upperKey == QLatin1String("X")) {
            keys.x = value;
        } else if (upperKey == QLatin1String("Y")) {
            keys.y = value;
        } else if (upperKey == QLatin1String("W")) {
            keys.w = value;
        } else if (upperKey == QLatin1String("H")) {
            keys.h = value;
        } else if (upperKey == QLatin1String("TEXT")) {
            keys.text = value;
        } else if (upperKey == QLatin1String("SIZE")) {
            const std::int64_t size = roundedLeadingNumber(value);
            if (const auto narrow = toInt16(size))
                keys.size = *narrow;
            else
                showFailure(state, Failure::ReadingTags,
                    QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value.trimmed()));
        } else if (upperKey == QLatin1String("FONT")) {
            const std::int64_t font = roundedLeadingNumber(value);
            if (const auto narrow = toUInt8(font))
                keys.font = *narrow;
            else
                showFailure(state, Failure::ReadingTags,
                    QStringLiteral("FONT value %1 is outside 0 to 255").arg(value.trimmed()));
        }
    }
}

} // namespace mte
