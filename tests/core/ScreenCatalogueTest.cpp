// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ScreenCatalogue.h"

#include "core/EditorState.h"

#include <gtest/gtest.h>

using namespace mte;

// Checks the table of screens and the choice of sections shown for each. fill has to run before a
// display name can be turned into a section prefix. The filters come from a static function that
// takes the display name, and TagFilter then decides for one section at a time whether it is
// hidden.
TEST(ScreenCatalogue, TableRowsAndPrefixLookup)
{
    EditorState state;
    state.screens.fill();
    // Rows are checked by position, so inserting or reordering rows in the table changes what
    // these lines see.
    EXPECT_EQ(state.screens.rows()[0].displayName, "Loading Screen");
    EXPECT_EQ(state.screens.rows()[3].displayName, "Song Screen (Party)");
    EXPECT_EQ(state.screens.rows()[3].prefix, "Song");
    EXPECT_EQ(state.screens.rows()[31].displayName, "Error Popup");
    for (const ScreenRow& row : state.screens.rows())
        EXPECT_FALSE(row.displayName.isEmpty() || row.prefix.isEmpty());

    // The prefix is looked up and not cut from the display name: "Stats Main" gives "StatMain".
    // Several screens can share one, as the Song and Sing variants do.
    EXPECT_EQ(state.screens.prefix("Stats Main"), "StatMain");
    EXPECT_EQ(state.screens.prefix("Sing Screen (3 Player)"), "Sing");
    EXPECT_EQ(state.screens.prefix("stats main"), "stats main"); // exact match only
    // A name that is not in the table comes back unchanged, so a caller may also pass something
    // that already is a prefix.
    EXPECT_EQ(state.screens.prefix("OptionsGame"), "OptionsGame");

    // After clear the rows can still be indexed but hold empty names, and a lookup falls back to
    // returning its input.
    state.screens.clear();
    EXPECT_EQ(state.screens.prefix("Stats Main"), "Stats Main");
    EXPECT_TRUE(state.screens.rows()[0].displayName.isEmpty());
}

// Display names must match exactly to select filters, while section names are compared without
// regard to letter case: "singp1text" is shown just as "SingP1Text" is.
TEST(ScreenCatalogue, VariantFilters)
{
    // The Score and Song screens hide what matches and show the rest, so "ScoreBG" stays. The Sing
    // variants work the other way round and hide what matches no show list, so "SingBG" goes. With
    // three players "SingP3RStatic" is shown but "SingP2RStatic" is hidden, as the middle player's
    // sections start with "SingP2M". "Options Screen" has no filters and lets a Sing section
    // through.
    const struct {
        const char* screen;
        const char* section;
        bool filtered;
    } cases[] = {
        { "Score Screen (1 Player)", "ScoreTextName1", false },
        { "Score Screen (1 Player)", "ScoreTextName2", true },
        { "Score Screen (1 Player)", "ScorePlayer3Static", true },
        { "Score Screen (1 Player)", "ScorePlayer1Text", false },
        { "Score Screen (1 Player)", "Score", false }, // no empty item in the containing list
        { "Score Screen (1 Player)", "ScoreBG", false },
        { "Score Screen (2 Player)", "ScoreTextTotalScore2", false },
        { "Score Screen (2 Player)", "ScorePlayer3Text", false },
        { "Score Screen (2 Player)", "ScoreTextTotalScore1", true }, // template spells it "SCore"
        { "Score Screen (2 Player)", "ScorePlayer1Text", true },
        { "Score Screen (2 Player)", "ScoreStaticBoxLightest6", true },
        { "Score Screen (3 Player)", "ScoreStaticBoxLightest6", false },
        { "Score Screen (3 Player)", "ScoreTextName3", true },
        { "Score Screen (3 Player)", "ScorePlayer2StaticBar", true },
        { "Sing Screen (1 Player)", "Sing", false }, { "Sing Screen (1 Player)", "SingP1SingBar", false },
        { "Sing Screen (1 Player)", "SingP1Text", false },
        { "Sing Screen (1 Player)", "SingTextLyricsExtra", false },
        { "Sing Screen (1 Player)", "SingP2RStatic", true },
        { "Sing Screen (1 Player)", "SingP1TwoPText", true },
        { "Sing Screen (1 Player)", "SingBG", true }, // whitelist: matches neither show list
        { "Sing Screen (1 Player)", "singp1text", false },
        { "Sing Screen (2 Player)", "SingP1TwoPSingBar", false },
        { "Sing Screen (2 Player)", "SingP2RTextScore", false },
        { "Sing Screen (2 Player)", "SingP1Text", true }, { "Sing Screen (2 Player)", "SingP1SingBar", true },
        { "Sing Screen (3 Player)", "SingP3RStatic", false },
        { "Sing Screen (3 Player)", "SingP2MSingBar", false },
        { "Sing Screen (3 Player)", "SingP2RStatic", true },
        { "Song Screen (Party)", "SongStaticNonParty", true },
        { "Song Screen (Party)", "SongTextNonPartyTitle", true },
        { "Song Screen (Party)", "SongStaticParty", false },
        { "Song Screen (Party)", "songstaticnonparty", true },
        { "Song Screen (Single)", "SongStaticParty", true },
        { "Song Screen (Single)", "SongStaticTeam2", true },
        { "Song Screen (Single)", "SongStaticNonParty", false }, { "Main Screen", "MainButtonSolo", false },
        { "Options Screen", "SingP2RStatic", false },
        { "song screen (party)", "SongStaticNonParty", false }, // display names match exactly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TagFilter(ScreenCatalogue::filtersFor(c.screen)).isFiltered(c.section), c.filtered)
            << c.screen << " / " << c.section;
        // Default filters must hide nothing, even sections that the screen in the same row hides.
        // An empty show list therefore means no whitelist, not that nothing may be shown.
        EXPECT_FALSE(TagFilter(ScreenFilters {}).isFiltered(c.section)) << c.section;
    }
}
