// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Colors.h"

#include "core/EditorState.h"
#include "core/ThemeSession.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace mte;

namespace {

// Turns a theme's colour names into "r g b" strings and packed numbers, and checks the answers.
// The loading tests write a small theme into a temporary folder, aim an EditorState at it with
// pointAt, call loadColors, and then read state.colors directly or ask resolveColor. That order
// matters, because loadColors reads whatever file the state points at. The skin colour in
// state.preview.skinColorName is consulted when a name is resolved, so it can change between
// queries without a reload. The last test needs no state and feeds strings straight to the
// parsers.
constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r + 256 * g + 65536 * b;
}

// The given section lands between [Theme] and [Main], so a loader has to find both its start and
// its end. It must end in CR LF, or [Main] would run into its last line.
QString writeTheme(const test::TempDir& dir, const QByteArray& colorsSection)
{
    return dir.write(
        QStringLiteral("Test.ini.tmp"), "[Theme]\r\nName=Test\r\n\r\n" + colorsSection + "[Main]\r\nX=1\r\n");
}

} // namespace

TEST(Colors, ResolveColorNames)
{
    test::TempDir dir;
    EditorState state;
    pointAt(state,
        { writeTheme(dir, "[Colors]\r\nFrame=10 20 30\r\nP1Dark=1 2 3\r\nEmpty=\r\n\r\n"), {}, {}, {} });
    loadColors(state);
    EXPECT_TRUE(state.status.text().isEmpty());
    EXPECT_EQ(state.colors.theme[2].name, "Empty");
    EXPECT_TRUE(state.colors.theme[2].value.isEmpty()); // no default for a key that is there
    // Rows fill from index 0 in file order, so three keys leave index 3 blank.
    EXPECT_TRUE(state.colors.theme[3].name.isEmpty());

    const struct {
        const char* skin;
        const char* name;
        const char* expected;
    } cases[] = {
        { "Blue", "Frame", "10 20 30" },
        { "Blue", "frame", "" },
        { "Blue", "P1Dark", "71 175 247" }, // built-in wins over the theme's own
        { "Blue", "p1dark", "" },
        { "Blue", "P4Lightest", "230 63 230" },
        { "Blue", "P6Lightest", "249 249 199" },
        { "Red", "colordark", "247 71 71" },
        { "Black", "ColorLightest", "153 153 153" },
        { "Pink", "COLORLIGHT", "255 211 251" },
        { "Yellow", "ColorLight", "242 242 156" },
        { "Green", "ColorDark", "63 191 63" },
        { "Violet", "ColorLightest", "230 63 230" },
        { "blue", "ColorDark", "" }, // the chooser's text matches exactly
        { "", "ColorDark", "" },
        { "Blue", "71 175 247", "" },
        { "Blue", "", "" },
        { "Blue", "Unknown", "" },
    };
    // Theme names match by exact case (Frame, not frame), and so do built-in ones like P1Dark.
    // ColorDark, ColorLight and ColorLightest are found in any case, as colordark and COLORLIGHT
    // show. A literal such as "71 175 247" is no name and resolves to nothing.
    for (const auto& c : cases) {
        state.preview.skinColorName = c.skin;
        EXPECT_EQ(resolveColor(state, c.name), c.expected) << c.skin << " / " << c.name;
        // The parts kept with the table are those of the value resolved.
        const ResolvedColor resolved = resolveColorParts(state, c.name);
        const std::optional<ColorParts> parts = colorPartsOf(QString(c.expected));
        EXPECT_EQ(resolved.value, c.expected) << c.name;
        ASSERT_EQ(resolved.parts.has_value(), parts.has_value()) << c.name;
        if (parts)
            EXPECT_EQ(std::tie(resolved.parts->red, resolved.parts->green, resolved.parts->blue),
                std::tie(parts->red, parts->green, parts->blue))
                << c.name;
    }
    // A row written without a reload never answers with the old value's parts.
    state.colors.theme[0].value = "7 8 9";
    // Row 0 is Frame, loaded as 10 20 30. Parts kept from the load would give 30 here instead of
    // 9.
    EXPECT_EQ(resolveColorParts(state, "Frame").parts->blue, 9);
    state.preview.skinColorName = "Brown";
    EXPECT_EQ(skinShade(state, 1), "221 180 89");
    EXPECT_TRUE(skinShade(state, 3).isEmpty());
    EXPECT_EQ(skinColorNames(),
        QStringList({ "Blue", "Green", "Pink", "Red", "Violet", "Orange", "Yellow", "Brown", "Black" }));
}

TEST(Colors, ReopeningWithoutColorsEmptiesThemeColors)
{
    test::TempDir dir;
    EditorState state;
    pointAt(state, { writeTheme(dir, "[Colors]\r\nFrame=10 20 30\r\n"), {}, {}, {} });
    loadColors(state);
    // Without this check the second half would also pass if no colour had ever been loaded.
    ASSERT_EQ(resolveColor(state, "Frame"), "10 20 30");

    pointAt(state, { dir.write("Plain.ini.tmp", "[Theme]\r\nName=Plain\r\n"), {}, {}, {} });
    loadColors(state);
    EXPECT_TRUE(resolveColor(state, "Frame").isEmpty());
    EXPECT_TRUE(std::all_of(state.colors.theme.begin(), state.colors.theme.end(),
        [](const ColorRow& row) { return row.name.isEmpty() && row.value.isEmpty(); }));
    state.preview.skinColorName = "Orange";
    EXPECT_EQ(resolveColor(state, "ColorDark"), "255 144 0");
    EXPECT_EQ(resolveColor(state, "P2Light"), "251 135 135");
}

namespace {

// A Colors section of count keys whose names are long enough that together
// they pass 32000 characters from the 80th on.
QByteArray longNamedColors(int count)
{
    QByteArray section = "[Colors]\r\n";
    // The number keeps the names distinct. Names 1 to 9 have 401 characters and 10 to 79 have 402,
    // which makes 31749 for 79 names; the 80th brings the sum to 32151.
    for (int i = 1; i <= count; ++i)
        section += QByteArray(400, 'C') + QByteArray::number(i) + "=" + QByteArray::number(i) + " 0 0\r\n";
    return section;
}

} // namespace

TEST(Colors, EveryColourLoadsHoweverLongTheNames)
{
    test::TempDir dir;
    EditorState state;
    pointAt(state, { writeTheme(dir, longNamedColors(100)), {}, {}, {} });
    loadColors(state);
    EXPECT_TRUE(state.status.text().isEmpty()) << state.status.text().toStdString();
    for (int i = 1; i <= 100; ++i) {
        const ColorRow& row = state.colors.theme[std::size_t(i - 1)];
        EXPECT_EQ(row.name, QString(400, u'C') + QString::number(i)) << i;
        EXPECT_EQ(row.value, QString::number(i) + " 0 0") << i;
    }
    EXPECT_EQ(resolveColor(state, QString(400, u'C') + "100"), "100 0 0");
}

TEST(Colors, FailedLoadStillWritesBuiltInTables)
{
    // One key more than the table takes: the first 100 must stay and the 101st is reported.
    QByteArray manyColors = "[Colors]\r\n";
    for (int i = 1; i <= 101; ++i)
        manyColors += "C" + QByteArray::number(i) + "=" + QByteArray::number(i) + " 0 0\r\n";

    const struct {
        const char* what;
        QByteArray colors; // null: no theme file at all
        int colorsKept;
    } cases[] = {
        { "more than 100 colours", manyColors, 100 },
        { "more than 100 colours, with long names", longNamedColors(101), 100 },
        { "missing working copy", QByteArray(), 0 },
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        EditorState state;
        // isNull, not isEmpty, selects the missing file, so an empty section could still be
        // written as a real theme.
        pointAt(state,
            { c.colors.isNull() ? dir.file("missing.ini.tmp") : writeTheme(dir, c.colors), {}, {}, {} });
        loadColors(state);
        EXPECT_TRUE(state.status.text().contains("] Error while reading Colors [")) << c.what;
        EXPECT_TRUE(state.status.text().endsWith(']')) << c.what;
        const auto kept = std::count_if(state.colors.theme.begin(), state.colors.theme.end(),
            [](const ColorRow& row) { return !row.name.isEmpty(); });
        EXPECT_EQ(kept, c.colorsKept) << c.what;
        state.preview.skinColorName = "Blue";
        EXPECT_EQ(resolveColor(state, "ColorLightest"), "185 232 253") << c.what;
        EXPECT_EQ(resolveColor(state, "P3Dark"), "63 191 63") << c.what;
    }
}

TEST(Colors, ParseColor)
{
    // Numbers are clamped to 0..255 after a 16-bit range check: 300 becomes 255, but 40000 makes
    // the whole value invalid. Halves round to even, so 12.5 gives 12 and 13.5 gives 14. Text
    // after leading digits is dropped, and a part without digits counts as 0. Two parts are too
    // few, while a fourth is ignored.
    const struct {
        const char* value;
        std::optional<std::uint32_t> expected; // empty: not a colour value
    } cases[] = {
        { "71 175 247", rgb(71, 175, 247) },
        { "", 0 },
        { "300 0 0", 255 },
        { "71  175 247", rgb(71, 0, 175) }, // every blank splits
        { "-5 10 20", rgb(0, 10, 20) },
        { "12.5 13.5 0.5", rgb(12, 14, 0) },
        { "1px 2 x", rgb(1, 2, 0) },
        { "1 2 3 4", rgb(1, 2, 3) },
        { "32767 -32768 0", rgb(255, 0, 0) },
        { "1 2", std::nullopt },
        { "40000 0 0", std::nullopt },
        { "0 0 -32769", std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tryParseColor(c.value), c.expected) << c.value;
        // parseColor answers 0 both for black and for a value that is no colour; tryParseColor is
        // the one that tells them apart.
        EXPECT_EQ(parseColor(c.value), c.expected.value_or(0)) << c.value;
    }
}
