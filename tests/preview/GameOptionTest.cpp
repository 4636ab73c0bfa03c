// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameTextTestSupport.h"
#include "preview/GameOptions.h"

#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Checks which values the selects of the game's option screens offer, which of them is chosen, and
// of what kind and place a select is. SmallGame supplies a game folder and its source; a test
// first writes the languages, themes and skins it needs and then asks by screen and section name.
// Fixed value lists, translated ones and lists gathered from files go through the same helper,
// shown(), while kinds and order come from gameSelectInfo().
struct OptionFixture : ::testing::Test {
    SmallGame game;
    // Returns the offered values and the text of the chosen one, so the tables can name the chosen
    // value and need not count its index.
    std::pair<QStringList, QString> shown(const char* screen, const char* section)
    {
        const auto options = gameOptionValues(game.source(), QLatin1String(screen), QLatin1String(section));
        // An unknown select becomes an empty list with an empty string, which is what the last
        // rows of the first table expect.
        if (!options)
            return {};
        // value() gives an empty string for an index out of range, so a wrong index fails the
        // comparison and does not abort the run.
        return { options->values, options->values.value(options->chosen) };
    }
};

TEST_F(OptionFixture, FixedValuesAndTheirDefaults)
{
    // SING_MEDIUM is left out on purpose of the case below, where an untranslated key has to
    // appear as itself. OFF is given so that a wrongly translated "Off" would turn into "Aus".
    game.language("Deutsch", "[Text]\nSING_EASY=Leicht\nSING_HARD=Schwer\nOFF=Aus\n");
    const struct {
        const char* screen;
        const char* section;
        QStringList values;
        // The text at the chosen index: for the threshold, 15% stands for index 2 of the four
        // values.
        const char* chosen;
    } cases[] = {
        { "OptionsGame", "OptionsGameSelectPlayers", { "1", "2", "3", "4", "6" }, "1" },
        { "OptionsGame", "optionsgameselectslidesorting",
            { "Edition", "Genre", "Language", "Folder", "Title", "Artist", "Title2", "Artist2" }, "Edition" },
        { "OptionsGraphics", "OptionsGraphicsSelectMovieSize", { "Half", "Full [Vid]", "Full [BG+Vid]" },
            "Full [BG+Vid]" },
        { "OptionsSound", "OptionsSoundSelectSlidePreviewVolume",
            { "Off", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%" }, "70%" },
        { "OptionsSound", "OptionsSoundSelectThreshold", { "5%", "10%", "15%", "20%" }, "15%" },
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", { "Off", "1", "2", "3", "4", "5", "6" }, "1" },
        { "OptionsAdvanced", "OptionsAdvancedSelectLineBonus", { "Off", "At Score", "At Notes" },
            "At Score" },
        { "PartyOptions", "PartyOptionsSelectRounds", { "2", "3", "4", "5", "6", "7" }, "7" },
        // Language keys are translated, the others never ("Off" stays).
        { "PartyOptions", "PartyOptionsSelectLevel", { "Leicht", "SING_MEDIUM", "Schwer" }, "Leicht" },
        { "SongJumpto", "SongJumptoSelectSlideType",
            { "SONG_JUMPTO_TYPE1", "SONG_JUMPTO_TYPE2", "SONG_JUMPTO_TYPE3" }, "SONG_JUMPTO_TYPE1" },
        { "OptionsAdvanced", "OptionsAdvancedSelectScreenFade", { "Off", "On" }, "On" },
        // Not the game's: another screen's select, a name it does not have.
        { "OptionsSound", "OptionsGameSelectPlayers", {}, "" },
        { "OptionsGame", "OptionsGamePlayers", {}, "" },
        { "OptionsAdvanced", "OptionsAdvancedSelectLoadAnimation", {}, "" },
    };
    for (const auto& c : cases) {
        const auto [values, chosen] = shown(c.screen, c.section);
        EXPECT_EQ(values, c.values) << c.section;
        EXPECT_EQ(chosen, QLatin1String(c.chosen)) << c.section;
    }
}

// The name does not settle the kind: OptionsGameSelectLanguage is a slide, while
// OptionsGameSelectSlideTabs is a plain select.
TEST_F(OptionFixture, KindsAndOrder)
{
    const struct {
        const char* screen;
        const char* section;
        GameSelectKind kind;
        // The place on the screen, counted from 0.
        int order;
        // False does not mean unknown: PartyOptionsSelectPlayers3 still has a kind and an order.
        bool shown;
    } cases[] = {
        { "OptionsGame", "OptionsGameSelectLanguage", GameSelectKind::Slide, 2, true },
        { "OptionsGame", "OptionsGameSelectSlideTabs", GameSelectKind::Select, 3, true },
        { "OptionsGraphics", "OptionsGraphicsSelectSlideResolution", GameSelectKind::Slide, 0, true },
        { "PartyOptions", "PartyOptionsSelectPlayers3", GameSelectKind::Slide, 7, false },
    };
    for (const auto& c : cases) {
        const auto info = gameSelectInfo(QLatin1String(c.screen), QLatin1String(c.section));
        // Guards the dereferences below and ends the test at the first select that is not known.
        ASSERT_TRUE(info) << c.section;
        EXPECT_EQ(info->kind, c.kind) << c.section;
        EXPECT_EQ(info->order, c.order) << c.section;
        EXPECT_EQ(info->shown, c.shown) << c.section;
    }
}

TEST_F(OptionFixture, ValuesFromTheGameFolder)
{
    game.english("[Text]\n");
    game.language("Polski", "[Text]\n");
    // The lower case name tests the sorting: by character codes deutsch would come after Polski,
    // but it is expected first.
    game.write("Languages/deutsch.ini", "[Text]\n");
    // Alone has no skin; Other's skin names it from another folder.
    game.write("Themes/Alone.ini", "[Theme]\n");
    game.write("Themes/Other.ini", "[Theme]\n");
    // The Theme key counts here and not the folder Misc, so Other is offered as a theme and Alone
    // is not. Dusk must stay out of the skins listed for T.
    game.write("Skins/Misc/O.ini", "[Skin]\nTheme=Other\nName=Dusk\n");
    game.write("Skins/T/A.ini", "[Skin]\nName=Amber\n");
    // A skin without a Name is listed by its file name, here Z.
    game.write("Skins/T/Z.ini", "[Skin]\n");
    // The open skin's name comes from its working copy.
    game.source().skinFile = game.write("Skins/T/S.ini.tmp", "[Skin]\nName=Sky edited\n");
    // The chosen theme is expected as T, so both the .tmp and the .ini ending have to go.
    game.source().themeFile = game.write("Themes/T.ini.tmp", "[Theme]\n");
    // Violet is not the first of the colours, so a choice that just fell back to index 0 would
    // fail.
    game.source().skinColorName = QStringLiteral("Violet");

    const struct {
        const char* screen;
        const char* section;
        QStringList values;
        const char* chosen;
    } cases[] = {
        { "OptionsGame", "OptionsGameSelectSlideLanguage", { "deutsch", "English", "Polski" }, "English" },
        { "OptionsThemes", "OptionsThemesSelectTheme", { "Other", "T" }, "T" },
        { "OptionsThemes", "OptionsThemesSelectSkin", { "Amber", "Sky edited", "Z" }, "Sky edited" },
        { "OptionsThemes", "OptionsThemesSelectColor",
            { "Blue", "Green", "Pink", "Red", "Violet", "Orange", "Yellow", "Brown", "Black" }, "Violet" },
    };
    // The lists are asked for after the whole folder is written, as they are expected to reflect
    // its files.
    for (const auto& c : cases) {
        const auto [values, chosen] = shown(c.screen, c.section);
        EXPECT_EQ(values, c.values) << c.section;
        EXPECT_EQ(chosen, QLatin1String(c.chosen)) << c.section;
    }
}

} // namespace
} // namespace mte::test
