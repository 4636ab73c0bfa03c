// SPDX-License-Identifier: GPL-3.0-or-later
#include "Colors.h"

#include "EditorState.h"
#include "IniFile.h"
#include "Numbers.h"
#include "StatusLine.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace mte {

namespace {

// Fills the colour tables in the editor state and turns colour names and values into something
// that can be drawn. Loading goes in a fixed order: the theme's rows from its file, then the
// constant player rows, then the skin rows derived from them, and last a parse of every row.
// Lookups by name share one search, which tries the skin shade keys, then the players' colours,
// then the theme's. Redraws take the parts stored with the row, while the packed drawing colour is
// worked out from the text at each call.
const ColorRow BuiltInPlayerColors[18] = {
    { QStringLiteral("P1Dark"), QStringLiteral("71 175 247") },
    { QStringLiteral("P1Light"), QStringLiteral("135 211 251") },
    { QStringLiteral("P1Lightest"), QStringLiteral("185 232 253") },
    { QStringLiteral("P2Dark"), QStringLiteral("247 71 71") },
    { QStringLiteral("P2Light"), QStringLiteral("251 135 135") },
    { QStringLiteral("P2Lightest"), QStringLiteral("253 185 185") },
    { QStringLiteral("P3Dark"), QStringLiteral("63 191 63") },
    { QStringLiteral("P3Light"), QStringLiteral("127 221 127") },
    { QStringLiteral("P3Lightest"), QStringLiteral("180 237 180") },
    { QStringLiteral("P4Dark"), QStringLiteral("230 63 230") },
    { QStringLiteral("P4Light"), QStringLiteral("242 127 242") },
    { QStringLiteral("P4Lightest"), QStringLiteral("230 63 230") }, // the game uses P4Dark's value here
    { QStringLiteral("P5Dark"), QStringLiteral("255 144 0") },
    { QStringLiteral("P5Light"), QStringLiteral("255 192 0") },
    { QStringLiteral("P5Lightest"), QStringLiteral("255 221 0") },
    { QStringLiteral("P6Dark"), QStringLiteral("230 230 95") },
    { QStringLiteral("P6Light"), QStringLiteral("242 242 156") },
    { QStringLiteral("P6Lightest"), QStringLiteral("249 249 199") },
};

// A skin colour's three shades: either a player's rows of the players' table
// (player >= 1) or literal values.
struct SkinColorSource {
    QString name;
    int player;
    QString dark, light, lightest;
};

// The order matters: entry i fills skin rows 3i to 3i + 2, and skinColorNames() lists the names in
// this same order.
const SkinColorSource SkinColorSources[9] = {
    { QStringLiteral("Blue"), 1, {}, {}, {} },
    { QStringLiteral("Green"), 3, {}, {}, {} },
    { QStringLiteral("Pink"), 0, QStringLiteral("255 175 247"), QStringLiteral("255 211 251"),
        QStringLiteral("255 223 251") },
    { QStringLiteral("Red"), 2, {}, {}, {} },
    { QStringLiteral("Violet"), 4, {}, {}, {} },
    { QStringLiteral("Orange"), 5, {}, {}, {} },
    { QStringLiteral("Yellow"), 6, {}, {}, {} },
    { QStringLiteral("Brown"), 0, QStringLiteral("192 127 31"), QStringLiteral("221 180 89"),
        QStringLiteral("229 204 165") },
    { QStringLiteral("Black"), 0, QStringLiteral("0 0 0"), QStringLiteral("0 0 0"),
        QStringLiteral("153 153 153") },
};

const QString ColorsSection = QStringLiteral("Colors");
void writeBuiltInTables(EditorState& state)
{
    // Must come before the loop, which copies player values out of this table. The copied rows
    // carry no parts until parseRows() runs.
    std::copy(std::begin(BuiltInPlayerColors), std::end(BuiltInPlayerColors), state.colors.player.begin());
    for (int i = 0; i < 9; ++i) {
        const SkinColorSource& source = SkinColorSources[i];
        ColorRow* rows = &state.colors.skin[static_cast<std::size_t>(3 * i)];
        // Only the first row of each three carries the name; skinShadeRow() looks at every third
        // row and adds the shade to reach the others.
        rows[0].name = source.name;
        rows[1].name.clear();
        rows[2].name.clear();
        if (source.player > 0) {
            // Players count from 1, three rows each: Red has player 2, so first is 3 and its dark
            // shade is P2Dark, "247 71 71".
            const auto first = static_cast<std::size_t>(3 * (source.player - 1));
            for (std::size_t shade = 0; shade < 3; ++shade)
                rows[shade].value = state.colors.player[first + shade].value;
        } else {
            rows[0].value = source.dark;
            rows[1].value = source.light;
            rows[2].value = source.lightest;
        }
    }
}

// Reads the theme's colours into the theme table; the failure reason, or empty.
QString readThemeColors(EditorState& state)
{
    // The profile reader treats an unreadable file like an empty one;
    // here that is a failure worth reporting.
    QFile probe(state.files.theme());
    if (!probe.open(QIODevice::ReadOnly))
        return probe.errorString();
    probe.close();

    std::size_t row = 0;
    for (const QString& key : profileKeyNames(ColorsSection, state.files.theme())) {
        // A 101st key ends the reading with a failure, but the 100 rows already filled stay and
        // are parsed like the rest.
        if (row == state.colors.theme.size())
            return QStringLiteral("more than %1 colours").arg(state.colors.theme.size());
        state.colors.theme[row++] = ColorRow { key,
            readIni(ColorsSection, key, QStringLiteral("0 0 0"), state.files.theme(), 256) };
    }
    return {};
}

// Returns a row of the chosen skin colour, or null for a shade outside 0..2 or a skin name that is
// not in the table. The pointer leads into the state, so a later load changes what it shows.
const ColorRow* skinShadeRow(const EditorState& state, int shade)
{
    if (shade < 0 || shade > 2)
        return nullptr;
    for (std::size_t r = 0; r < state.colors.skin.size(); r += 3) {
        if (state.colors.skin[r].name == state.preview.skinColorName)
            return &state.colors.skin[r + static_cast<std::size_t>(shade)];
    }
    return nullptr;
}

// The first match wins, so a theme colour named like a shade key or a player colour is never
// reached. The shade keys ignore letter case; the other names must match exactly.
const ColorRow* colorRow(const EditorState& state, const QString& name)
{
    // Free theme rows have empty names, so an empty name would otherwise match one of them.
    if (name.isEmpty())
        return nullptr;
    static const QLatin1String shades[] { QLatin1String("ColorDark"), QLatin1String("ColorLight"),
        QLatin1String("ColorLightest") };
    for (int shade = 0; shade < 3; ++shade) {
        if (name.compare(shades[shade], Qt::CaseInsensitive) == 0)
            return skinShadeRow(state, shade);
    }
    for (const ColorRow& row : state.colors.player) {
        if (row.name == name)
            return &row;
    }
    for (const ColorRow& row : state.colors.theme) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

// Stores each row's parts along with the text they came from, so that resolveColorParts() can tell
// when they no longer fit the value. A free row has an empty value and so gets no parts.
void parseRows(ColorTables& tables)
{
    const auto parse = [](auto& table) {
        for (ColorRow& row : table) {
            row.parts = colorPartsOf(row.value);
            row.partsOf = row.value;
        }
    };
    parse(tables.theme);
    parse(tables.player);
    parse(tables.skin);
}

} // namespace

// Built once from the constant sources, so it works before any theme is loaded.
const QStringList& skinColorNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const SkinColorSource& source : SkinColorSources)
            list << source.name;
        return list;
    }();
    return names;
}

void loadColors(EditorState& state)
{
    // Rows left from a previously opened theme would otherwise still resolve.
    state.colors.theme.fill(ColorRow {});
    const QString failure = readThemeColors(state);
    // The built-in tables are constants: write them even when the theme's
    // colours failed, or every player colour and skin shade would be lost.
    writeBuiltInTables(state);
    // Has to follow both fills, since each puts in rows without parts.
    parseRows(state.colors);
    // Reported last, when the tables are already complete.
    if (!failure.isEmpty())
        showFailure(state, Failure::ReadingColors, failure);
}

void forgetThemeColors(EditorState& state)
{
    state.colors.theme.fill(ColorRow {});
}

// Works in two passes: known names go back to their old rows, then new ones fill the gaps. With
// rows A, B, C and a file that now holds A, C, D, the first pass restores A and C to rows 0 and 2,
// and D takes row 1.
void updateColors(EditorState& state)
{
    const auto kept = state.colors.theme;
    loadColors(state);
    const auto file = state.colors.theme;
    auto& table = state.colors.theme;
    table.fill(ColorRow {});
    // Marks file rows already used, so that a name occurring twice is matched to two different
    // rows and neither is added again below.
    std::array<bool, std::tuple_size_v<decltype(file)>> placed {};
    for (std::size_t row = 0; row < kept.size(); ++row) {
        if (kept[row].name.isEmpty())
            continue;
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (!placed[i] && file[i].name == kept[row].name) {
                table[row] = file[i];
                placed[i] = true;
                break;
            }
        }
    }
    std::size_t free = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (placed[i] || file[i].name.isEmpty())
            continue;
        // The search never goes back: rows before this index are all taken, and the one just
        // filled is passed over because it now has a name.
        while (free < table.size() && !table[free].name.isEmpty())
            ++free;
        // Guards the index below. Both tables have the same size and each file row is placed once,
        // so a row is left for each new colour.
        if (free == table.size())
            break;
        table[free] = file[i];
    }
}

QString resolveColor(const EditorState& state, const QString& name)
{
    const ColorRow* row = colorRow(state, name);
    return row ? row->value : QString();
}

ResolvedColor resolveColorParts(const EditorState& state, const QString& name)
{
    const ColorRow* row = colorRow(state, name);
    if (!row || row->value.isEmpty())
        return {};
    // If the value has changed since parseRows(), the stored parts are stale and the text is
    // parsed afresh; the row itself stays as it is.
    return { row->value, row->partsOf == row->value ? row->parts : colorPartsOf(row->value) };
}

namespace {

// Views of a colour value's first three parts, split at every single blank:
// a redraw parses a colour per element, and a list of strings each time showed.
std::optional<std::array<QStringView, 3>> partViews(QStringView value)
{
    // The views point into the caller's text and are valid only as long as it is.
    std::array<QStringView, 3> parts;
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype blank = value.indexOf(QLatin1Char(' '), from);
        // Only the third part may run to the end of the text. "71 175 247" has blanks at 2 and 6,
        // giving "71", "175" and the rest, "247"; a fourth part would be ignored.
        if (blank < 0 && i < 2)
            return std::nullopt;
        parts[std::size_t(i)] = value.mid(from, blank < 0 ? value.size() - from : blank - from);
        from = blank + 1;
    }
    return parts;
}

} // namespace

std::optional<ColorParts> colorPartsOf(QStringView value)
{
    const auto parts = partViews(value);
    if (!parts)
        return std::nullopt;
    // The numbers are neither rounded nor clamped here, unlike in tryParseColor().
    return ColorParts { leadingNumber((*parts)[0]), leadingNumber((*parts)[1]), leadingNumber((*parts)[2]) };
}

QString skinShade(const EditorState& state, int shade)
{
    const ColorRow* row = skinShadeRow(state, shade);
    return row ? row->value : QString();
}

std::optional<std::uint32_t> tryParseColor(const QString& value)
{
    // An empty value counts as 0 and not as a failure; partViews() would reject it for having too
    // few parts.
    if (value.isEmpty())
        return 0;
    const auto parts = partViews(value);
    if (!parts)
        return std::nullopt;
    std::uint32_t color = 0;
    for (int i = 0; i < 3; ++i) {
        // The range check comes before the clamp: 300 passes and becomes 255, while 40000 does not
        // fit 16 bits and makes the whole value fail.
        const auto component = toInt16(roundHalfEven(leadingNumber((*parts)[std::size_t(i)])));
        if (!component)
            return std::nullopt;
        const auto clamped = static_cast<std::uint32_t>(std::clamp<int>(*component, 0, 255));
        // Red goes in the lowest byte: "71 175 247" gives 71 + 175 * 256 + 247 * 65536 = 0xF7AF47.
        color |= clamped << (8 * i);
    }
    return color;
}

std::uint32_t parseColor(const QString& value)
{
    // A failed parse looks the same as black here; callers that must tell them apart use
    // tryParseColor().
    return tryParseColor(value).value_or(0);
}

} // namespace mte
