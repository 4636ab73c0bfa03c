// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/GameColors.h"

#include "GameSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Checks how gameColor() turns a colour name into a colour, from the built-in names, the skin
// colour and the theme's Colors section. The fixture writes the theme file, the test sets the skin
// colour in the source, and each lookup gets that source anew. bytes() brings the result from
// channels of 0 to 1 to whole bytes, so it can be compared with qRgb values.
QRgb bytes(const GameColor& color)
{
    // Rounding matters: a channel stored as 71 / 255 may come back a hair below 71, and cutting it
    // off would give 70.
    return qRgb(int(std::lround(color.red * 255)), int(std::lround(color.green * 255)),
        int(std::lround(color.blue * 255)));
}

} // namespace

TEST(GameColorsTest, NamesResolveByTheGamesRules)
{
    test::GameSceneFixture game;
    // P1Dark and ColorDark clash with built-in names, colorlight differs from one by letter case,
    // and Twice is there two times.
    game.theme("[Colors]\n"
               "Glow=120 200 255\n"
               "Twice=1 2 3\n"
               "Twice=4 5 6\n"
               "P1Dark=1 2 3\n"
               "ColorDark=9 9 9\n"
               "colorlight=8 8 8\n");
    // For Violet the green channel shows the square roots: 63 / 255 is 0.247, its root 0.497 gives
    // 127 for ColorLight, and the root of that, 0.705, gives 180 for ColorLightest.
    const struct {
        const char* skin;
        const char* name;
        // No value means that the name must not resolve at all, which differs from resolving to
        // black.
        std::optional<QRgb> expected;
    } cases[] = {
        { "Violet", "ColorDark", qRgb(230, 63, 230) },
        { "Violet", "ColorLight", qRgb(242, 127, 242) },
        { "Violet", "ColorLightest", qRgb(249, 180, 249) }, // square roots, not the editing look's table
        { "Black", "ColorLightest", qRgb(0, 0, 0) },
        { "Brown", "ColorLight", qRgb(221, 180, 89) },
        { "Pink", "ColorLightest", qRgb(255, 232, 253) },
        { "Blue", "P1Dark", qRgb(71, 175, 247) }, // the built-in wins over the theme's
        { "Blue", "P2Dark", qRgb(247, 71, 71) },
        { "Blue", "P3Dark", qRgb(63, 191, 63) },
        { "Blue", "P4Lightest", qRgb(249, 180, 249) },
        { "Blue", "P5Dark", qRgb(255, 144, 0) },
        { "Blue", "P6Dark", qRgb(230, 230, 95) },
        { "Blue", "Glow", qRgb(120, 200, 255) },
        { "Blue", "Twice", qRgb(4, 5, 6) }, // the last of two equal names
        { "Blue", "glow", std::nullopt }, // names keep their letter case
        { "Blue", "colordark", std::nullopt },
        { "Blue", "colorlight", qRgb(8, 8, 8) }, // a theme colour, as no built-in is spelt so
        { "Blue", "P7Dark", std::nullopt },
        { "Blue", "P1 Dark", std::nullopt },
        { "Blue", "", std::nullopt },
        { "Blue", "Missing", std::nullopt },
    };
    for (const auto& c : cases) {
        game.source.skinColorName = QString::fromLatin1(c.skin);
        const auto color = gameColor(game.source, QString::fromLatin1(c.name));
        // Stops the test on a mismatch, so that below a found colour also means an expected one to
        // dereference.
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << c.name;
        if (color)
            EXPECT_EQ(bytes(*color), *c.expected) << c.skin << " " << c.name;
    }
}

TEST(GameColorsTest, AnEditedColourIsSeenAtTheNextLookup)
{
    test::GameSceneFixture game;
    game.theme("[Colors]\nGlow=1 2 3\n");
    EXPECT_EQ(bytes(*gameColor(game.source, "Glow")), qRgb(1, 2, 3));
    // The same file is rewritten and the same source is used again, so a colour remembered from
    // the first lookup would show up as 1, 2, 3.
    game.theme("[Colors]\nGlow=10 20 30\n");
    EXPECT_EQ(bytes(*gameColor(game.source, "Glow")), qRgb(10, 20, 30));
}
