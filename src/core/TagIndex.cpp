#include "TagIndex.h"

#include "EditorState.h"
#include "Numbers.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"
#include "TextFile.h"

#include <algorithm>

namespace mte {

namespace {

const QString TagsFailure = QStringLiteral("Error while reading Tags [");

bool IsHeader(const QString& line)
{
    return line.startsWith(QLatin1Char('['));
}

// True when the line is another screen's main section, which ends the
// group of the screen being listed.
bool IsOtherScreensMain(const EditorState& state, const QString& line, const QString& prefix)
{
    for (const ScreenRow& row : state.ScreenTable) {
        if (row.prefix.isEmpty() || row.prefix == prefix)
            continue;
        if (line == QLatin1Char('[') + row.prefix + QLatin1Char(']'))
            return true;
    }
    return false;
}

bool IsKeyLine(const QString& line)
{
    return !line.isEmpty() && line[0] != QLatin1Char('#') && line[0] != QLatin1Char(';')
        && line.contains(QLatin1Char('='));
}

std::int64_t RoundedLeadingNumber(const QString& value)
{
    return RoundHalfEven(LeadingNumber(value));
}

} // namespace

bool ListScreenTags(EditorState& state, const std::function<void()>& yield)
{
    const QString prefix = ScreenPrefix(state, state.ChosenScreen);
    const QString upperStart = QLatin1Char('[') + prefix.toUpper();

    QString error;
    const std::optional<QStringList> lines = ReadTextLines(state.ThemeFile, &error);
    if (!lines) {
        ShowFailure(state, TagsFailure, error);
        return false;
    }

    bool found = false;
    for (const QString& line : *lines) {
        if (!IsHeader(line))
            continue;
        // Prefixes that begin alike ("Song", "SongMenu") are told apart by the
        // other screen's main section, once this screen's group has begun.
        if (found && IsOtherScreensMain(state, line, prefix))
            break;
        if (!line.toUpper().startsWith(upperStart))
            continue;
        const QString name = line.mid(1, line.size() - 2);
        if (IsTagFiltered(state, name))
            continue;
        state.TagList.append(name);
        if (yield)
            yield();
        found = true;
    }
    return true;
}

void ReadTagKeys(EditorState& state, const QString& name)
{
    state.KeyList.clear();
    state.TagX.clear();
    state.TagY.clear();
    state.TagW.clear();
    state.TagH.clear();
    state.TagText.clear();
    state.TagSize = 0;

    QString error;
    const std::optional<QStringList> lines = ReadTextLines(state.ThemeFile, &error);
    if (!lines) {
        ShowFailure(state, TagsFailure, error);
        return;
    }

    const QString header = QLatin1Char('[') + name.toUpper() + QLatin1Char(']');
    auto it = std::find_if(
        lines->cbegin(), lines->cend(), [&](const QString& l) { return l.toUpper() == header; });
    if (it == lines->cend())
        return;

    for (++it; it != lines->cend() && !IsHeader(*it); ++it) {
        if (!IsKeyLine(*it))
            continue;
        const QStringList parts = it->split(QLatin1Char('='));
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        state.KeyList.append(KeyRow { key, value.trimmed() });

        const QString upperKey = key.trimmed().toUpper();
        if (upperKey == QLatin1String("X")) {
            state.TagX = value;
        } else if (upperKey == QLatin1String("Y")) {
            state.TagY = value;
        } else if (upperKey == QLatin1String("W")) {
            state.TagW = value;
        } else if (upperKey == QLatin1String("H")) {
            state.TagH = value;
        } else if (upperKey == QLatin1String("TEXT")) {
            state.TagText = value;
        } else if (upperKey == QLatin1String("SIZE")) {
            const std::int64_t size = RoundedLeadingNumber(value);
            if (const auto narrow = ToInt16(size))
                state.TagSize = *narrow;
            else
                ShowFailure(state, TagsFailure,
                    QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value.trimmed()));
        } else if (upperKey == QLatin1String("FONT")) {
            const std::int64_t font = RoundedLeadingNumber(value);
            if (const auto narrow = ToUInt8(font))
                state.TagFont = *narrow;
            else
                ShowFailure(state, TagsFailure,
                    QStringLiteral("FONT value %1 is outside 0 to 255").arg(value.trimmed()));
        }
    }
}

} // namespace mte
