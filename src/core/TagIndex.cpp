#include "TagIndex.h"

#include "EditorState.h"
#include "FileStamp.h"
#include "Numbers.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"
#include "TextFile.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <algorithm>

namespace mte {

namespace {

const QString TagsFailure = QStringLiteral("Error while reading Tags [");

bool isHeader(const QString& line)
{
    return line.startsWith(QLatin1Char('['));
}

// The main sections of the other screens ("[SongMenu]" while "Song" is
// listed): once this screen's group has begun, the first of them ends it.
QSet<QString> otherScreensMains(const EditorState& state, const QString& prefix)
{
    QSet<QString> headers;
    for (const ScreenRow& row : state.screenTable) {
        if (!row.prefix.isEmpty() && row.prefix != prefix)
            headers.insert(QLatin1Char('[') + row.prefix + QLatin1Char(']'));
    }
    return headers;
}

// Whether the line, upper-cased, starts with upperStart. Each character
// maps to its capitals alone and to at least one code unit, so as many
// characters as upperStart has units decide, at most two units each.
bool startsUpperCased(const QString& line, const QString& upperStart)
{
    return line.left(2 * upperStart.size() + 1).toUpper().startsWith(upperStart);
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

// The lines of the theme file read last. Choosing a screen lists its tags
// and then reads the first tag's keys: one read of the file serves both, and
// the next choices while the file keeps its stamp.
std::optional<QStringList> themeLines(const QString& path, QString* error)
{
    struct Kept {
        QString path;
        FileStamp stamp;
        QStringList lines;
    };
    static QMutex mutex;
    static std::optional<Kept> kept;

    // The stamp before the bytes: a change in between is seen next time.
    const std::optional<FileStamp> stamp = stampOf(path);
    const qint64 now = wallClockNs();
    {
        const QMutexLocker lock(&mutex);
        if (kept && stamp && kept->path == path && kept->stamp == *stamp)
            return kept->lines;
    }
    std::optional<QStringList> lines = readTextLines(path, error);
    const QMutexLocker lock(&mutex);
    if (lines && stamp && isSettled(stamp, now))
        kept = Kept { path, *stamp, *lines };
    else
        kept.reset();
    return lines;
}

} // namespace

bool listScreenTags(EditorState& state, const std::function<void()>& yield)
{
    const QString prefix = screenPrefix(state, state.chosenScreen);
    const QString upperStart = QLatin1Char('[') + prefix.toUpper();

    QString error;
    const std::optional<QStringList> lines = themeLines(state.themeFile, &error);
    if (!lines) {
        showFailure(state, TagsFailure, error);
        return false;
    }

    const QSet<QString> stops = otherScreensMains(state, prefix);
    const TagFilter filter(state.filters);
    bool found = false;
    for (const QString& line : *lines) {
        if (!isHeader(line))
            continue;
        // Prefixes that begin alike ("Song", "SongMenu") are told apart by the
        // other screen's main section, once this screen's group has begun.
        if (found && stops.contains(line))
            break;
        if (!startsUpperCased(line, upperStart))
            continue;
        const QString name = line.mid(1, line.size() - 2);
        if (filter.isFiltered(name))
            continue;
        state.tagList.append(name);
        if (yield)
            yield();
        found = true;
    }
    return true;
}

void readTagKeys(EditorState& state, const QString& name)
{
    state.keyList.clear();
    state.tagX.clear();
    state.tagY.clear();
    state.tagW.clear();
    state.tagH.clear();
    state.tagText.clear();
    state.tagSize = 0;

    QString error;
    const std::optional<QStringList> lines = themeLines(state.themeFile, &error);
    if (!lines) {
        showFailure(state, TagsFailure, error);
        return;
    }

    const QString header = QLatin1Char('[') + name.toUpper() + QLatin1Char(']');
    auto it = std::find_if(
        lines->cbegin(), lines->cend(), [&](const QString& l) { return l.toUpper() == header; });
    if (it == lines->cend())
        return;

    for (++it; it != lines->cend() && !isHeader(*it); ++it) {
        if (!isKeyLine(*it))
            continue;
        const QStringList parts = it->split(QLatin1Char('='));
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        state.keyList.append(KeyRow { key, value.trimmed() });

        const QString upperKey = key.trimmed().toUpper();
        if (upperKey == QLatin1String("X")) {
            state.tagX = value;
        } else if (upperKey == QLatin1String("Y")) {
            state.tagY = value;
        } else if (upperKey == QLatin1String("W")) {
            state.tagW = value;
        } else if (upperKey == QLatin1String("H")) {
            state.tagH = value;
        } else if (upperKey == QLatin1String("TEXT")) {
            state.tagText = value;
        } else if (upperKey == QLatin1String("SIZE")) {
            const std::int64_t size = roundedLeadingNumber(value);
            if (const auto narrow = toInt16(size))
                state.tagSize = *narrow;
            else
                showFailure(state, TagsFailure,
                    QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value.trimmed()));
        } else if (upperKey == QLatin1String("FONT")) {
            const std::int64_t font = roundedLeadingNumber(value);
            if (const auto narrow = toUInt8(font))
                state.tagFont = *narrow;
            else
                showFailure(state, TagsFailure,
                    QStringLiteral("FONT value %1 is outside 0 to 255").arg(value.trimmed()));
        }
    }
}

} // namespace mte
