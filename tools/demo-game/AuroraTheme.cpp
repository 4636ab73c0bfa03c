// SPDX-License-Identifier: GPL-3.0-or-later
#include "AuroraTheme.h"

#include "ThemeBuilder.h"

#include <array>

using namespace Qt::StringLiterals;

namespace demogame {
namespace {

// Builds the complete theme of a karaoke game as INI text, one function per screen or group of
// screens. auroraTheme(), at the end, makes one document and one builder over it, sets the
// defaults and the colours, passes the builder to the screen functions in turn and returns the
// finished bytes. A screen function first opens its screen with t.screen() and then adds images,
// texts, buttons and slides whose names begin with that screen's prefix. The builder is the state
// they share, so the order of calls matters. Positions are absolute on an 800 x 600 screen, while
// captions are placed relative to their button. Texts are given as language keys, not as words.
QString num(int value)
{
    // QString::number takes no account of the locale, so the digits are plain ASCII. The results
    // end up in entry names such as SongMenuButton1 and in a file written as ASCII, where local
    // digits or group separators would do harm.
    return QString::number(value);
}

// A plain menu button with one centred caption.
void menuButton(ThemeBuilder& t, const QString& name, int x, int y, const QString& caption,
    const Keys& extra = {}, bool visible = true)
{
    // The caption's x of 100 is half the width of 200 and, with align 1, centres it; both have to
    // change together. Chosen, the button is 48 high instead of 40, so callers place their rows at
    // least 56 apart. The button's own colours are not set here, and extra adds keys that the
    // fields do not cover.
    t.button(name,
        { .tex = u"ButtonGrey"_s,
            .x = x,
            .y = y,
            .w = 200,
            .h = 40,
            .type = u"Colorized"_s,
            .selectH = 48,
            .visible = visible },
        { { .x = 100, .y = 8, .text = caption, .font = 1, .size = 9, .align = 1, .color = u"Ink"_s } },
        extra);
}

// Everything sits around the middle line x = 400: the logo starts at 336 because it is 128 wide
// (336 + 64), the spinner at 384 because it is 32 wide (384 + 16), and the status text uses align
// 1 at 400 itself.
void loading(ThemeBuilder& t)
{
    t.screen(u"Loading"_s, u"Loading Screen"_s, u"LoadingBG"_s);
    t.image(u"LoadingStaticLogo"_s,
        { .tex = u"Logo"_s, .x = 336, .y = 200, .w = 128, .h = 64, .type = u"Transparent"_s });
    t.image(u"LoadingStaticSpinner"_s,
        { .tex = u"Note"_s,
            .x = 384,
            .y = 300,
            .w = 32,
            .h = 32,
            .type = u"Font Black"_s,
            .color = u"Glow"_s });
    // Align 1 centres a text on its x, while align 2, used for the version below, makes x the
    // right end, so that text grows leftwards from 790 and stays on the screen.
    t.text(u"LoadingTextStatus"_s,
        { .x = 400,
            .y = 360,
            .text = u"LOADING_PLEASE_WAIT"_s,
            .size = 10,
            .align = 1,
            .color = u"Paper"_s });
    // No Text key: the tag's own name is looked up in the language.
    t.text(u"LoadingTextVersion"_s, { .x = 790, .y = 575, .size = 6, .align = 2, .color = u"Mint"_s });
}

// The menu is one column of buttons, 200 wide at x = 300, inside a panel that spans 270 to 530 and
// 110 to 510. Around it stand images that each exercise one rule of the game's drawing: colour
// lookup, type names, texture cropping, colour keys and depth.
void mainScreen(ThemeBuilder& t)
{
    t.screen(u"Main"_s, u"Main Screen"_s, u"MainBG"_s);
    // With neither type nor colour given, the image falls back on the defaults that auroraTheme()
    // sets before any screen is built. The same texture appears again as MainStatic1 with the type
    // Transparent, which shows the difference between the two.
    t.image(u"MainStaticLogo"_s, { .tex = u"Logo"_s, .x = 40, .y = 24, .w = 128, .h = 64 });
    // Has to enclose the button column: the collection, the lowest button, starts at 440 and is 44
    // high when chosen, so it ends at 484, above the panel's lower edge at 510.
    t.image(u"MainStaticPanel"_s,
        { .tex = u"Panel"_s,
            .x = 270,
            .y = 110,
            .w = 260,
            .h = 400,
            .type = u"Colorized"_s,
            .color = u"Frame"_s });
    // TexY2 of 0.75 takes the upper three quarters of the texture and stretches them over the full
    // height of 40. ColorDark is not among the colours auroraTheme() passes to colors(), so
    // changing that list does not change this bar.
    t.image(u"MainStaticFooter"_s,
        { .tex = u"Bar"_s,
            .x = 0,
            .y = 560,
            .w = 800,
            .h = 40,
            .type = u"Colorized"_s,
            .color = u"ColorDark"_s },
        { { u"Z"_s, u"0.5"_s }, { u"TexX1"_s, u"0"_s }, { u"TexY1"_s, u"0"_s }, { u"TexX2"_s, u"1"_s },
            { u"TexY2"_s, u"0.75"_s } });
    // The theme's own P1Dark is shadowed by the built-in player colour.
    t.image(u"MainStaticNote1"_s,
        { .tex = u"Note"_s,
            .x = 600,
            .y = 40,
            .w = 48,
            .h = 48,
            .type = u"Font Black"_s,
            .color = u"P1Dark"_s });
    // The game knows the type only as "Font Black" and draws a flat square.
    t.image(u"MainStaticNote2"_s,
        { .tex = u"Note"_s,
            .x = 660,
            .y = 60,
            .w = 32,
            .h = 32,
            .type = u"FONT BLACK"_s,
            .color = u"Rose"_s });
    // The game shows only the middle half of the ribbon, stretched.
    t.image(u"MainStaticRibbon"_s,
        { .tex = u"Ribbon"_s, .x = 560, .y = 100, .w = 200, .h = 24, .type = u"Plain"_s },
        { { u"TexX1"_s, u"0.25"_s }, { u"TexY1"_s, u"0"_s }, { u"TexX2"_s, u"0.75"_s },
            { u"TexY2"_s, u"1"_s } });
    // The game keys white out of a static: the logo without its square.
    t.image(u"MainStatic1"_s,
        { .tex = u"Logo"_s, .x = 60, .y = 150, .w = 160, .h = 80, .type = u"Transparent"_s });
    // The cover comes first and lies higher (Z), so the game hides the part
    // of the star over it; its reflection lies below it.
    t.image(u"MainStatic2"_s,
        { .tex = u"Cover"_s, .x = 50, .y = 290, .w = 120, .h = 120, .type = u"Plain"_s },
        { { u"Z"_s, u"0.5"_s }, { u"Reflection"_s, u"1"_s }, { u"ReflectionSpacing"_s, u"4"_s } });
    // The star covers 130 to 226 across and 350 to 446 down, the cover 50 to 170 and 290 to 410.
    // They share an area of 40 x 60, and there the cover's Z of 0.5 wins over the star's 0. Moving
    // either one can undo the overlap this pair is for.
    t.image(u"MainStatic3"_s, { .tex = u"Star"_s, .x = 130, .y = 350, .w = 96, .h = 96, .type = u"Plain"_s },
        { { u"Z"_s, u"0"_s } });
    t.text(u"MainTextTitle"_s,
        { .x = 200, .y = 44, .text = u"TITLE_MAIN"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    // Takes its colour from three separate channels instead of a name. They run from 0 to 1,
    // unlike the 0 to 255 of the named colours, so 1, 0.5, 0 is full red with half green: orange.
    t.text(u"MainTextDescription"_s,
        { .x = 400,
            .y = 520,
            .text = u"HINT_SOLO"_s,
            .size = 9,
            .align = 1,
            .colR = u"1"_s,
            .colG = u"0.5"_s,
            .colB = u"0"_s });
    t.text(u"MainTextDescriptionLong"_s,
        { .x = 400, .y = 540, .text = u"SING_SING_DESC"_s, .size = 7, .align = 1, .color = u"Glow"_s });
    t.text(u"MainTextVersion"_s,
        { .x = 790, .y = 575, .text = u"VERSION_TAG"_s, .size = 6, .align = 2, .color = u"Mint"_s });

    // Parent 0 keeps this button out of the collection, whose two children carry Parent 1. The
    // reflection has one distance for the chosen state, 15, and a far larger one, 250, for the
    // other.
    menuButton(t, u"MainButtonSolo"_s, 300, 130, u"MENU_SOLO"_s,
        { { u"Parent"_s, u"0"_s }, { u"Reflection"_s, u"1"_s }, { u"ReflectionSpacing"_s, u"15"_s },
            { u"DeselectReflectionSpacing"_s, u"250"_s }, { u"Fade"_s, u"1"_s }, { u"FadeText"_s, u"1"_s },
            { u"FadeTex"_s, u"ButtonGrey"_s }, { u"FadeTexPos"_s, u"0"_s } });
    // Children of the collection below: the game shows them only while one
    // of them is chosen.
    menuButton(t, u"MainButtonMulti"_s, 300, 190, u"SING_MULTI"_s, { { u"Parent"_s, u"1"_s } });
    menuButton(t, u"MainButtonStat"_s, 300, 250, u"SING_STATS"_s, { { u"Parent"_s, u"1"_s } });
    // Invisible, and at the same place as the options button that follows. Making it visible
    // without moving one of them would put two buttons on top of each other at 300, 310.
    menuButton(t, u"MainButtonEditor"_s, 300, 310, u"SING_EDITOR"_s, {}, false);
    // Chosen, it grows to the right and its fade strip fills the left.
    menuButton(t, u"MainButtonOptions"_s, 300, 310, u"MENU_OPTIONS"_s,
        { { u"SelectW"_s, u"240"_s }, { u"Fade"_s, u"1"_s }, { u"FadeText"_s, u"1"_s },
            { u"FadeTex"_s, u"ButtonGrey"_s }, { u"FadeTexPos"_s, u"1"_s } });
    // Black (the key of buttons) and the 254,254,254 shine vanish in the game.
    t.button(u"MainButtonExit"_s,
        { .tex = u"Button"_s,
            .x = 300,
            .y = 370,
            .w = 200,
            .h = 40,
            .type = u"Transparent"_s,
            .color = u"Accent"_s,
            .dcolor = u"Frame"_s },
        { { .x = 100,
            .y = 8,
            .text = u"MENU_EXIT"_s,
            .font = 1,
            .size = 9,
            .align = 1,
            .color = u"Paper"_s } });
    // A collection keeps its caption in place when chosen.
    t.button(u"MainButtonCollection1"_s,
        { .tex = u"ButtonGrey"_s,
            .x = 300,
            .y = 440,
            .w = 200,
            .h = 36,
            .type = u"Colorized"_s,
            .color = u"Gold"_s,
            .selectH = 44 },
        { { .x = 100, .y = 6, .text = u"MENU_COLLECTION"_s, .size = 8, .align = 1, .color = u"Ink"_s } },
        { { u"Style"_s, u"1"_s }, { u"FirstChild"_s, u"1"_s }, { u"Statics"_s, u"0"_s },
            { u"SelectW"_s, u"210"_s } });
}

// Holds the entries of single mode and of party mode together. Their panels both start at 20, 470,
// so they would cover each other if they were shown at once; the game picks by mode, and a change
// to one layout needs no room left for the other.
void song(ThemeBuilder& t)
{
    t.screen(u"Song"_s, u"Song Screen"_s, u"SongBG"_s);
    t.image(u"SongStaticTopBar"_s,
        { .tex = u"Bar"_s, .x = 0, .y = 0, .w = 800, .h = 48, .type = u"Colorized"_s, .color = u"Frame"_s });
    t.image(u"SongStaticBottomBar"_s,
        { .tex = u"Bar"_s,
            .x = 0,
            .y = 552,
            .w = 800,
            .h = 48,
            .type = u"Colorized"_s,
            .color = u"ColorDark"_s });
    // Lies wholly inside the area of the SongCover entry below: 320 to 480 within 300 to 500
    // across, and 130 to 290 within 120 to 320 down.
    t.image(u"SongStaticCover"_s,
        { .tex = u"Cover"_s, .x = 320, .y = 130, .w = 160, .h = 160, .type = u"Plain"_s });
    // Fits into the top bar, which is 48 high: the icon runs from 8 to 40 and so keeps 8 free
    // above and below.
    t.image(u"SongVideoIcon"_s, { .tex = u"VideoIcon"_s, .x = 740, .y = 8, .w = 32, .h = 32 });
    // raw() gets every key spelled out, and its values are strings even where they are numbers.
    // Entries that are not an ordinary image, text, button or slide are written this way, so no
    // field defaults fill in a key that is left out here.
    t.raw(u"SongCover"_s,
        { { u"Tex"_s, u"Cover"_s }, { u"X"_s, u"300"_s }, { u"Y"_s, u"120"_s }, { u"W"_s, u"200"_s },
            { u"H"_s, u"200"_s }, { u"Z"_s, u"0.9"_s }, { u"Reflections"_s, u"1"_s },
            { u"ReflectionSpacing"_s, u"2"_s }, { u"SelectW"_s, u"240"_s }, { u"SelectH"_s, u"240"_s } });
    // Starts 10 below the cover, whose lower edge is at 120 + 200 = 320. If the cover is moved or
    // made taller, Y has to follow.
    t.raw(u"SongEqualizer"_s,
        { { u"Visible"_s, u"1"_s }, { u"Direction"_s, u"0"_s }, { u"Alpha"_s, u"1"_s }, { u"X"_s, u"300"_s },
            { u"Y"_s, u"330"_s }, { u"Z"_s, u"1"_s }, { u"PieceW"_s, u"8"_s }, { u"PieceH"_s, u"4"_s },
            { u"Space"_s, u"1"_s }, { u"Length"_s, u"12"_s }, { u"Bands"_s, u"20"_s },
            { u"Color"_s, u"Glow"_s }, { u"Reflection"_s, u"1"_s }, { u"ReflectionSpacing"_s, u"12"_s } });
    t.text(u"SongTextArtist"_s,
        { .x = 400,
            .y = 400,
            .text = u"SONG_ARTIST"_s,
            .font = 1,
            .size = 12,
            .align = 1,
            .color = u"Paper"_s });
    // A pale blue mixed from channels, so this title does not follow a change to the named
    // colours, while the artist above it, in Paper, does.
    t.text(u"SongTextTitle"_s,
        { .x = 400,
            .y = 436,
            .text = u"SONG_TITLE"_s,
            .size = 10,
            .align = 1,
            .colR = u"0.9"_s,
            .colG = u"0.9"_s,
            .colB = u"1"_s });
    // Align 2 makes 720 the right end, so a longer number grows to the left, away from the video
    // icon that starts at 740.
    t.text(u"SongTextNumber"_s,
        { .x = 720, .y = 14, .text = u"SONG_NUMBER"_s, .size = 8, .align = 2, .color = u"ColorLightest"_s });
    // Single mode only.
    t.image(u"SongStaticNonParty"_s,
        { .tex = u"Panel"_s,
            .x = 20,
            .y = 470,
            .w = 360,
            .h = 70,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"SongTextNonPartyHint"_s,
        { .x = 34, .y = 490, .text = u"HINT_SONG_SINGLE"_s, .size = 8, .color = u"Glow"_s });
    // Party mode only.
    t.image(u"SongStaticParty"_s,
        { .tex = u"Panel"_s,
            .x = 20,
            .y = 470,
            .w = 760,
            .h = 70,
            .type = u"Colorized"_s,
            .color = u"Rose"_s });
    t.text(u"SongTextPartyRound"_s,
        { .x = 40, .y = 490, .text = u"PARTY_ROUND"_s, .font = 1, .size = 9, .color = u"Paper"_s });
    // The number goes into the middle of the name, as in SongStaticTeam2Joker. The stars stand at
    // x = 560, 620 and 680; the last ends at 712, inside the party panel that reaches to 780.
    for (int team = 1; team <= 3; ++team)
        t.image(u"SongStaticTeam"_s + num(team) + u"Joker"_s,
            { .tex = u"Star"_s, .x = 560 + 60 * (team - 1), .y = 488, .w = 32, .h = 32 });
}

// These names begin with "Song" too, so the prefix alone does not separate them from the song
// screen's entries; the new screen opened here does. The popup box spans 250 to 550 and 120 to
// 480, and the buttons and the slide are laid out to stay within it.
void songMenu(ThemeBuilder& t)
{
    t.screen(u"SongMenu"_s, u"Song Menu"_s, u"MenuBG"_s);
    t.image(u"SongMenuStatic1"_s,
        { .tex = u"PopupBox"_s,
            .x = 250,
            .y = 120,
            .w = 300,
            .h = 360,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"SongMenuText1"_s,
        { .x = 400,
            .y = 136,
            .text = u"MENU_SONG_TITLE"_s,
            .font = 1,
            .size = 11,
            .align = 1,
            .color = u"Paper"_s });
    // The order gives the button numbers: the first caption belongs to SongMenuButton1 and the
    // last to SongMenuButton4. Inserting a caption in the middle therefore renumbers the buttons
    // after it.
    const std::array captions = { u"MENU_PLAY"_s, u"MENU_SEARCH"_s, u"MENU_PLAYLIST"_s, u"MENU_BACK"_s };
    // The index is an int because it enters the coordinates, and it is cast back for the array
    // access. The buttons start at y = 190, 246, 302 and 358; the last ends at 406 when chosen,
    // just above the slide at 420, so a fifth row would need a new layout.
    for (int i = 0; i < int(captions.size()); ++i)
        menuButton(t, u"SongMenuButton"_s + num(i + 1), 300, 190 + 56 * i, captions[std::size_t(i)]);
    // A slide of the theme's own: a narrow strip (SBGW), so that bar and
    // strip stay inside the box.
    t.select(u"SongMenuSelectSlide3"_s,
        { .x = 270, .y = 420, .w = 150, .h = 30, .text = u"MENU_SORTING"_s, .skipX = 10 },
        { { u"SBGW"_s, u"110"_s } });
}

// Writes the shared parts first, the time at the top and the lyrics at the bottom, and then one
// block of five entries for each player box. The layouts for one, two and three players are all in
// the file together, as separate names.
void sing(ThemeBuilder& t)
{
    t.screen(u"Sing"_s, u"Sing Screen"_s, u"SingBG"_s);
    t.raw(u"SingTimeProgress"_s,
        { { u"X"_s, u"20"_s }, { u"Y"_s, u"8"_s }, { u"W"_s, u"760"_s }, { u"H"_s, u"10"_s },
            { u"Tex"_s, u"SingBar"_s }, { u"Color"_s, u"Glow"_s } });
    t.text(u"SingTimeText"_s,
        { .x = 780, .y = 20, .text = u"TIME_DEMO"_s, .size = 7, .align = 2, .color = u"Paper"_s });
    // Fills the lowest 100 of the screen, 500 to 600. The player boxes and their sing bars end at
    // 428, so they leave the lyrics free.
    t.image(u"SingStaticLyricsBar"_s,
        { .tex = u"Bar"_s,
            .x = 0,
            .y = 500,
            .w = 800,
            .h = 100,
            .type = u"Colorized"_s,
            .color = u"ColorDark"_s });
    t.text(u"SingTextLyricsExtra"_s,
        { .x = 400,
            .y = 530,
            .text = u"LYRICS_DEMO"_s,
            .font = 1,
            .size = 10,
            .align = 1,
            .color = u"Paper"_s });

    // Player boxes: one block per variant, 1, 2 and 3 players.
    struct Box {
        // Goes in front of the names of the box's panel, star, player text and score, so it has to
        // carry the variant as well as the player.
        QString prefix; // e.g. SingP1TwoP
        // Kept apart from the prefix because it cannot be derived from it: the box SingP3R has the
        // bar SingP3SingBar, without the R, whereas SingP2R has SingP2RSingBar.
        QString bar; // the sing bar's own name
        // Selects the colour family and the PLAYER_ key, and is independent of the position:
        // SingP2R and SingP2M are both player 2.
        int player; // colour of P1, P2 or P3
        // Left edge of the box; the texts and the star are placed relative to it.
        int x;
    };
    // A box is 200 wide. One player stands at 300 to 500, two at 100 to 300 and 500 to 700, three
    // at 30 to 230, 300 to 500 and 570 to 770. SingP1 and SingP2M share x = 300, which is fine
    // because they belong to different variants.
    const std::array boxes = {
        Box { u"SingP1"_s, u"SingP1SingBar"_s, 1, 300 },
        Box { u"SingP1TwoP"_s, u"SingP1TwoPSingBar"_s, 1, 100 },
        Box { u"SingP2R"_s, u"SingP2RSingBar"_s, 2, 500 },
        Box { u"SingP1ThreeP"_s, u"SingP1ThreePSingBar"_s, 1, 30 },
        Box { u"SingP2M"_s, u"SingP2MSingBar"_s, 2, 300 },
        Box { u"SingP3R"_s, u"SingP3SingBar"_s, 3, 570 },
    };
    for (const Box& box : boxes) {
        // Stem of the colour names, to which a shade is added: player 2 gives P2Dark for the
        // panel, P2Lightest for the star and the name, and P2Light for the bar.
        const QString p = u"P"_s + num(box.player);
        t.image(box.prefix + u"Static"_s,
            { .tex = u"Panel"_s,
                .x = box.x,
                .y = 360,
                .w = 200,
                .h = 50,
                .type = u"Colorized"_s,
                .color = p + u"Dark"_s });
        t.image(box.prefix + u"StaticScore"_s,
            { .tex = u"StarGlyph"_s,
                .x = box.x + 8,
                .y = 370,
                .w = 28,
                .h = 28,
                .type = u"Font Black"_s,
                .color = p + u"Lightest"_s });
        // The star before it covers 8 to 36 from the left edge of the box, so the text starts at
        // 44 to leave a gap of 8.
        t.text(box.prefix + u"Text"_s,
            { .x = box.x + 44,
                .y = 366,
                .text = u"PLAYER_"_s + num(box.player),
                .font = 1,
                .size = 8,
                .color = p + u"Lightest"_s });
        // Right-aligned 8 inside the box: for the box at 570 the score ends at 762, while the box
        // ends at 770.
        t.text(box.prefix + u"TextScore"_s,
            { .x = box.x + 192,
                .y = 388,
                .text = u"VALUE_TOTAL"_s,
                .size = 7,
                .align = 2,
                .color = u"Paper"_s });
        // Stands 6 below the panel, which ends at 360 + 50 = 410. X goes through num() because
        // raw() takes strings.
        t.raw(box.bar,
            { { u"Tex"_s, u"SingBar"_s }, { u"X"_s, num(box.x) }, { u"Y"_s, u"416"_s }, { u"W"_s, u"200"_s },
                { u"H"_s, u"12"_s }, { u"Color"_s, p + u"Light"_s } });
    }
}

// One player position of the score screen; 1 alone, 2-3 for two players,
// 4-6 for three.
void scoreColumn(ThemeBuilder& t, int position)
{
    // Left edge and width of the column, and the player whose colours and name it shows.
    struct Column {
        int x, w, player;
    };
    // One player gets a column centred on 400 (250 to 550). Two players get 80 to 380 and 420 to
    // 720, and three get 240 each with gaps of 20, from 20 to 780. The order of the rows is the
    // numbering of positions, so they must not be sorted or regrouped.
    constexpr std::array<Column, 6> Columns = {
        Column { 250, 300, 1 },
        Column { 80, 300, 1 },
        Column { 420, 300, 2 },
        Column { 20, 240, 1 },
        Column { 280, 240, 2 },
        Column { 540, 240, 3 },
    };
    // Positions count from 1 and the array from 0. The access is not checked, so position has to
    // be 1 to 6: 0 would wrap round to a huge index, and 7 would read past the end. The loop in
    // score() keeps to that range.
    const Column c = Columns[std::size_t(position - 1)];
    // Entry names carry the position, while colours and the PLAYER_ key carry the player. Position
    // 5, for example, gives the name ScorePlayer5Static but the colour P2Dark, so the two strings
    // must not be swapped.
    const QString n = num(position);
    const QString p = u"P"_s + num(c.player);
    // Right end for the values, 10 inside the column. At position 5 it is 280 + 240 - 10 = 510. It
    // only suits texts with align 2, which grow to the left from it.
    const int right = c.x + c.w - 10;

    t.image(u"ScorePlayer"_s + n + u"Static"_s,
        { .tex = u"Panel"_s,
            .x = c.x,
            .y = 100,
            .w = c.w,
            .h = 44,
            .type = u"Colorized"_s,
            .color = p + u"Dark"_s });
    t.text(u"ScorePlayer"_s + n + u"Text"_s,
        { .x = c.x + 12,
            .y = 108,
            .text = u"PLAYER_"_s + num(c.player),
            .font = 1,
            .size = 9,
            .color = u"Paper"_s });
    // Shares the panel at the top of the column with the player text: that one starts at the left
    // edge, this one ends at the right, so a long name runs towards the other. It gives no colour
    // of its own.
    t.text(u"ScoreTextName"_s + n, { .x = right, .y = 112, .text = u"PLAYER_NAME"_s, .size = 8, .align = 2 });

    struct Row {
        // The label, value and box hold entry names that still lack the position number, while
        // valueKey is the language key shown as the value.
        QString label, value, valueKey, box;
        // Upper edge of the bar; both texts stand 6 below it.
        int y;
    };
    // Bars are 32 high and 40 apart, which leaves 8 between them; the last ends at 272, above the
    // total at 300. Each box name ends in a different shade, so the three bars of a column have
    // different names.
    const std::array rows = {
        Row { u"ScoreTextNotes"_s, u"ScoreTextNotesScore"_s, u"VALUE_NOTES"_s, u"ScoreStaticBoxDark"_s, 160 },
        Row { u"ScoreTextLineBonus"_s, u"ScoreTextLineBonusScore"_s, u"VALUE_LINE_BONUS"_s,
            u"ScoreStaticBoxLight"_s, 200 },
        Row { u"ScoreTextGoldenNotes"_s, u"ScoreTextGoldenNotesScore"_s, u"VALUE_GOLDEN"_s,
            u"ScoreStaticBoxLightest"_s, 240 },
    };
    // Runs parallel to rows, as the shades do: all three are read with the same index, and the
    // loop's limit comes from rows alone. A row added there needs an entry at the same place in
    // both of the others, or the access goes past their end.
    const std::array labelKeys = { u"SCORE_NOTES"_s, u"SCORE_LINE_BONUS"_s, u"SCORE_GOLDEN"_s };
    const std::array shades = { u"Dark"_s, u"Light"_s, u"Lightest"_s };
    // Traced for position 5 and i = 1: the bar ScoreStaticBoxLight5 in P2Light at y = 200, the
    // label ScoreTextLineBonus5 with SCORE_LINE_BONUS at x = 290, and the value
    // ScoreTextLineBonusScore5 with VALUE_LINE_BONUS, ending at x = 510.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        t.image(row.box + n,
            { .tex = u"Bar"_s,
                .x = c.x,
                .y = row.y,
                .w = c.w,
                .h = 32,
                .type = u"Colorized"_s,
                .color = p + shades[i] });
        t.text(row.label + n,
            { .x = c.x + 10, .y = row.y + 6, .text = labelKeys[i], .size = 7, .color = u"Ink"_s });
        t.text(row.value + n,
            { .x = right, .y = row.y + 6, .text = row.valueKey, .size = 7, .align = 2, .color = u"Ink"_s });
    }
    t.text(u"ScoreTextTotal"_s + n,
        { .x = c.x + 10, .y = 300, .text = u"SCORE_TOTAL"_s, .font = 1, .size = 9, .color = u"Paper"_s });
    t.text(u"ScoreTextTotalScore"_s + n,
        { .x = right,
            .y = 300,
            .text = u"VALUE_TOTAL"_s,
            .font = 1,
            .size = 9,
            .align = 2,
            .color = u"Gold"_s });
    // Centred on the middle of the column, which is also the middle of the level bar below; for
    // position 4 that is 20 + 120 = 140.
    t.text(u"ScoreTextScore"_s + n,
        { .x = c.x + c.w / 2,
            .y = 340,
            .text = u"SCORE_RATING"_s,
            .size = 8,
            .align = 1,
            .color = p + u"Light"_s });

    // Centres the level bar, 32 wide, in its column: 20 + 120 - 16 = 124 at position 4. The four
    // level images share this x, so that the caps stay exactly on their bars.
    const int barX = c.x + c.w / 2 - 16;
    // The background has the full height, 380 to 508, and its rounded cap sits directly on it: 364
    // + 16 = 380.
    t.image(u"ScoreStaticBackLevel"_s + n,
        { .tex = u"LevelBar"_s,
            .x = barX,
            .y = 380,
            .w = 32,
            .h = 128,
            .type = u"Colorized"_s,
            .color = u"Shadow"_s });
    t.image(u"ScoreStaticBackLevelRound"_s + n,
        { .tex = u"Note"_s,
            .x = barX,
            .y = 364,
            .w = 32,
            .h = 16,
            .type = u"Font Black"_s,
            .color = u"Shadow"_s });
    // Ends at 440 + 68 = 508 like the background, so the level seems to rise from the same foot.
    // Changing its height means changing y by the same amount, and moving the cap below along with
    // it.
    t.image(u"ScoreStaticLevel"_s + n,
        { .tex = u"LevelBar"_s,
            .x = barX,
            .y = 440,
            .w = 32,
            .h = 68,
            .type = u"Colorized"_s,
            .color = p + u"Light"_s });
    // The cap ends at 424 + 16 = 440, exactly where the level bar begins.
    t.image(u"ScoreStaticLevelRound"_s + n,
        { .tex = u"StarGlyph"_s,
            .x = barX,
            .y = 424,
            .w = 32,
            .h = 16,
            .type = u"Font Black"_s,
            .color = p + u"Light"_s });
}

// Titles and footer are written once, the columns for all six positions, though they overlap:
// positions 1, 2 and 4, for instance, belong to different numbers of players and are not meant to
// be seen together.
void score(ThemeBuilder& t)
{
    t.screen(u"Score"_s, u"Score Screen"_s, u"ScoreBG"_s);
    t.text(u"ScoreText1"_s,
        { .x = 400,
            .y = 20,
            .text = u"SCORE_TITLE"_s,
            .font = 1,
            .size = 14,
            .align = 1,
            .color = u"Paper"_s });
    t.text(u"ScoreTextArtistTitle"_s,
        { .x = 400, .y = 64, .text = u"SONG_ARTIST_TITLE"_s, .size = 8, .align = 1, .color = u"Glow"_s });
    for (int position = 1; position <= 6; ++position)
        scoreColumn(t, position);
    t.image(u"ScoreStaticFooter"_s,
        { .tex = u"Bar"_s,
            .x = 0,
            .y = 560,
            .w = 800,
            .h = 40,
            .type = u"Colorized"_s,
            .color = u"ColorDark"_s });
}

// The options hub and its seven pages, whose prefixes all begin with "Options".
void options(ThemeBuilder& t)
{
    // The hub is opened and filled first, and the loop at the end then opens one further screen
    // per page. Entries for the hub must come before that loop, since after it another screen is
    // the current one.
    t.screen(u"Options"_s, u"Options Screen"_s, u"OptionsBG"_s);
    t.image(u"OptionsStaticPanel"_s,
        { .tex = u"Panel"_s,
            .x = 40,
            .y = 80,
            .w = 720,
            .h = 440,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"OptionsText1"_s,
        { .x = 60, .y = 30, .text = u"OPTIONS_TITLE"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    // Each name serves twice: "Sound" gives the button OptionsButtonSound and, in capitals, the
    // key OPTIONS_SOUND. The page list further down has to use the same spelling.
    const std::array pages
        = { u"Game"_s, u"Graphics"_s, u"Sound"_s, u"Lyrics"_s, u"Themes"_s, u"Record"_s, u"Advanced"_s };
    for (int i = 0; i < int(pages.size()); ++i) {
        // Fills two columns row by row. Index 3 is column 1, row 1, so it stands at 120 + 340 =
        // 460 and 110 + 70 = 180; index 6 is column 0, row 3, at 120, 320.
        const int column = i % 2, row = i / 2;
        menuButton(t, u"OptionsButton"_s + pages[std::size_t(i)], 120 + 340 * column, 110 + 70 * row,
            u"OPTIONS_"_s + pages[std::size_t(i)].toUpper());
    }
    // Takes the eighth cell of the grid, column 1 in row 3, which seven pages leave free. An
    // eighth page would land on exactly this place, 460, 320, and the exit would have to move.
    t.button(u"OptionsButtonExit"_s,
        { .tex = u"Button"_s,
            .x = 460,
            .y = 320,
            .w = 200,
            .h = 40,
            .color = u"Accent"_s,
            .dcolor = u"Frame"_s },
        { { .x = 100,
            .y = 8,
            .text = u"MENU_BACK"_s,
            .font = 1,
            .size = 9,
            .align = 1,
            .color = u"Paper"_s } });

    // The pages' options as the game lists them; a slide's name says so.
    struct Option {
        // The name is appended to the page's prefix and "Select", so it must be spelled as the
        // game expects; the key picks the words and may differ from it, as SlideCard with OPT_CARD
        // does.
        QString name, textKey;
    };
    // The name is the page's part after "Options", and the order of its options is the order of
    // the rows from top to bottom.
    struct Page {
        QString name;
        std::vector<Option> options;
    };
    // Lists the pages of the hub again, now with their options. The options sit in a vector
    // because their number differs from page to page, from 3 on Lyrics and Themes to 6 on Game.
    // LineBonus reuses the key of the score screen, so a change to those words shows in both
    // places.
    const std::vector<Page> detail = {
        { u"Game"_s,
            { { u"Players"_s, u"OPT_PLAYERS"_s }, { u"Difficulty"_s, u"OPT_DIFFICULTY"_s },
                { u"SlideLanguage"_s, u"OPT_LANGUAGE"_s }, { u"Tabs"_s, u"OPT_TABS"_s },
                { u"SlideSorting"_s, u"OPT_SORTING"_s }, { u"Debug"_s, u"OPT_DEBUG"_s } } },
        { u"Graphics"_s,
            { { u"SlideResolution"_s, u"OPT_RESOLUTION"_s }, { u"Fullscreen"_s, u"OPT_FULLSCREEN"_s },
                { u"Depth"_s, u"OPT_DEPTH"_s }, { u"Oscilloscope"_s, u"OPT_OSCILLOSCOPE"_s },
                { u"MovieSize"_s, u"OPT_MOVIESIZE"_s } } },
        { u"Sound"_s,
            { { u"MicBoost"_s, u"OPT_MICBOOST"_s }, { u"ClickAssist"_s, u"OPT_CLICKASSIST"_s },
                { u"BeatClick"_s, u"OPT_BEATCLICK"_s }, { u"Threshold"_s, u"OPT_THRESHOLD"_s },
                { u"SlidePreviewVolume"_s, u"OPT_PREVIEWVOLUME"_s },
                { u"SlidePreviewFading"_s, u"OPT_PREVIEWFADING"_s } } },
        { u"Lyrics"_s,
            { { u"Font"_s, u"OPT_FONT"_s }, { u"Effect"_s, u"OPT_EFFECT"_s },
                { u"Solmization"_s, u"OPT_SOLMIZATION"_s } } },
        { u"Themes"_s,
            { { u"Theme"_s, u"OPT_THEME"_s }, { u"Skin"_s, u"OPT_SKIN"_s },
                { u"Color"_s, u"OPT_COLOR"_s } } },
        { u"Record"_s,
            { { u"SlideCard"_s, u"OPT_CARD"_s }, { u"SlideInput"_s, u"OPT_INPUT"_s },
                { u"SlideChannelL"_s, u"OPT_CHANNEL1"_s }, { u"SlideChannelR"_s, u"OPT_CHANNEL2"_s } } },
        { u"Advanced"_s,
            { { u"ScreenFade"_s, u"OPT_SCREENFADE"_s }, { u"EffectSing"_s, u"OPT_EFFECTSING"_s },
                { u"LineBonus"_s, u"SCORE_LINE_BONUS"_s }, { u"SlideOnSongClick"_s, u"OPT_ONSONGCLICK"_s },
                { u"AskBeforeDel"_s, u"OPT_ASKBEFOREDEL"_s }, { u"PartyPopup"_s, u"OPT_PARTYPOPUP"_s } } },
    };
    for (const Page& page : detail) {
        // Common start of the screen's name and its entries: for "Sound" it gives the screen
        // OptionsSound, the title OptionsSoundText1 and the slide OptionsSoundSelectMicBoost.
        const QString prefix = u"Options"_s + page.name;
        t.screen(prefix, u"Options "_s + page.name + u" Screen"_s, u"OptionsBG"_s);
        t.image(prefix + u"Static1"_s,
            { .tex = u"Panel"_s,
                .x = 40,
                .y = 80,
                .w = 720,
                .h = 440,
                .type = u"Colorized"_s,
                .color = u"Night"_s });
        // Uses the same key as the page's button on the hub, so button and title cannot differ in
        // wording.
        t.text(prefix + u"Text1"_s,
            { .x = 60,
                .y = 30,
                .text = u"OPTIONS_"_s + page.name.toUpper(),
                .font = 1,
                .size = 14,
                .color = u"Paper"_s });
        // Narrow bars, so that the game's strip of values (450 wide, right
        // of the bar) fits on the screen.
        for (std::size_t i = 0; i < page.options.size(); ++i)
            t.select(prefix + u"Select"_s + page.options[i].name,
                { .x = 60,
                    .y = 96 + 52 * int(i),
                    .w = 200,
                    .h = 44,
                    .text = page.options[i].textKey,
                    .skipX = 16 });
        // The slides above start at 96 and are 52 apart, so six of them end at 96 + 260 + 44 =
        // 400. A seventh would end at 452 and still fit; an eighth would start at 460, on this
        // button.
        t.button(prefix + u"ButtonExit"_s,
            { .tex = u"Button"_s,
                .x = 300,
                .y = 460,
                .w = 200,
                .h = 40,
                .color = u"Accent"_s,
                .dcolor = u"Frame"_s,
                .selectH = 46 },
            { { .x = 100,
                .y = 8,
                .text = u"MENU_BACK"_s,
                .font = 1,
                .size = 9,
                .align = 1,
                .color = u"Paper"_s } });
    }
}

// Five rows of the same build, each with a star under the rank, the name, the date and the score,
// between the titles at the top and the hint at 540.
void top5(ThemeBuilder& t)
{
    t.screen(u"Top5"_s, u"Top5 Screen"_s, u"StatsBG"_s);
    t.text(u"Top5Text1"_s,
        { .x = 400,
            .y = 30,
            .text = u"TOP5_TITLE"_s,
            .font = 1,
            .size = 14,
            .align = 1,
            .color = u"Paper"_s });
    t.text(u"Top5TextArtistTitle"_s,
        { .x = 400, .y = 80, .text = u"SONG_ARTIST_TITLE"_s, .size = 8, .align = 1, .color = u"Glow"_s });
    for (int i = 1; i <= 5; ++i) {
        const QString n = num(i);
        // The rank counts from 1, so the rows lie at 164, 228, 292, 356 and 420. The five entries
        // of a row are placed from this value and move together.
        const int y = 100 + 64 * i;
        // The star is 32 wide from x = 120, so its middle is 136, which is the x on which the
        // rank's digit is centred. The two have to be moved together.
        t.image(u"Top5StaticNumber"_s + n, { .tex = u"Star"_s, .x = 120, .y = y - 4, .w = 32, .h = 32 });
        // The rank's key is just the digit, which no language holds.
        t.text(u"Top5TextNumber"_s + n,
            { .x = 136, .y = y, .text = n, .font = 1, .size = 8, .align = 1, .color = u"Ink"_s });
        t.text(u"Top5TextName"_s + n,
            { .x = 180, .y = y, .text = u"PLAYER_NAME"_s, .size = 9, .color = u"Paper"_s });
        // Ends at 680 with align 2, so scores of different length line up on the right and grow
        // towards the date, which starts at 500.
        t.text(u"Top5TextScore"_s + n,
            { .x = 680,
                .y = y,
                .text = u"VALUE_TOTAL"_s,
                .font = 1,
                .size = 9,
                .align = 2,
                .color = u"Gold"_s });
        // Set 4 lower than the name and the score because its type is smaller, 6 against 9.
        t.text(u"Top5TextDate"_s + n,
            { .x = 500, .y = y + 4, .text = u"DATE_DEMO"_s, .size = 6, .color = u"Glow"_s });
    }
    t.text(u"Top5TextHint"_s,
        { .x = 400, .y = 540, .text = u"TOP5_HINT_MORE"_s, .size = 7, .align = 1, .color = u"Mint"_s });
}

void level(ThemeBuilder& t)
{
    t.screen(u"Level"_s, u"Level Screen"_s, u"MenuBG"_s);
    t.image(u"LevelStatic1"_s,
        { .tex = u"PopupBox"_s,
            .x = 200,
            .y = 140,
            .w = 400,
            .h = 320,
            .type = u"Colorized"_s,
            .color = u"Frame"_s });
    t.text(u"LevelText1"_s,
        { .x = 400,
            .y = 160,
            .text = u"LEVEL_TITLE"_s,
            .font = 1,
            .size = 12,
            .align = 1,
            .color = u"Paper"_s });
    // Gives both the button's name and its caption: "Easy" becomes LevelButtonEasy and SING_EASY.
    const std::array levels = { u"Easy"_s, u"Medium"_s, u"Hard"_s };
    // The buttons start at 220, 290 and 360. The last is 56 high when chosen and ends at 416,
    // inside the box that reaches to 460. The caption's x of 120 is half the button's width of
    // 240. A level that is not chosen changes to Glow at half intensity.
    for (int i = 0; i < int(levels.size()); ++i)
        t.button(u"LevelButton"_s + levels[std::size_t(i)],
            { .tex = u"ButtonGlyph"_s,
                .x = 280,
                .y = 220 + 70 * i,
                .w = 240,
                .h = 48,
                .type = u"Font Black"_s,
                .color = u"Gold"_s,
                .dcolor = u"Glow"_s,
                .intensity = u"1"_s,
                .dintensity = u"0.5"_s,
                .selectH = 56 },
            { { .x = 120,
                .y = 10,
                .text = u"SING_"_s + levels[std::size_t(i)].toUpper(),
                .font = 1,
                .size = 10,
                .align = 1,
                .color = u"Paper"_s } });
}

void nameScreen(ThemeBuilder& t)
{
    // The box, 150 to 650 and 100 to 500, has to hold a title and three rows of a glyph and a
    // button; the lowest button starts at 390 and ends at 440 when chosen.
    t.screen(u"Name"_s, u"Name Screen"_s, u"MenuBG"_s);
    t.image(u"NameStatic1"_s,
        { .tex = u"PopupBox"_s,
            .x = 150,
            .y = 100,
            .w = 500,
            .h = 400,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    // Every text here contains "Name" and so is never printed as a text.
    t.text(u"NameText1"_s,
        { .x = 400,
            .y = 116,
            .text = u"NAME_TITLE"_s,
            .font = 1,
            .size = 12,
            .align = 1,
            .color = u"Paper"_s });
    for (int i = 1; i <= 3; ++i) {
        const QString n = num(i);
        // Gives 210, 300 and 390. The glyph is set 4 lower than its button, 32 high against 40, so
        // that both share one middle line.
        const int y = 120 + 90 * i;
        // Its name holds "Name", so it is also drawn (and counted) as an
        // element, which uses DColor when not chosen.
        t.image(u"NameStaticPlayer"_s + n,
            { .tex = u"StarGlyph"_s,
                .x = 190,
                .y = y + 4,
                .w = 32,
                .h = 32,
                .type = u"Font Black"_s,
                .color = u"P"_s + n + u"Dark"_s },
            { { u"DColor"_s, u"P"_s + n + u"Dark"_s }, { u"INT"_s, u"1"_s }, { u"DINT"_s, u"1"_s } });
        // Carries two captions in one button: the player's at 16 from the left and the hint ending
        // at 344, which is 16 from the right edge of 360. The button is in the player's dark shade
        // when chosen and in the light one otherwise.
        t.button(u"NameButtonPlayer"_s + n,
            { .tex = u"ButtonGrey"_s,
                .x = 240,
                .y = y,
                .w = 360,
                .h = 40,
                .type = u"Colorized"_s,
                .color = u"P"_s + n + u"Dark"_s,
                .dcolor = u"P"_s + n + u"Light"_s,
                .selectH = 50 },
            { { .x = 16, .y = 8, .text = u"PLAYER_"_s + n, .font = 1, .size = 9, .color = u"Ink"_s },
                { .x = 344,
                    .y = 12,
                    .text = u"NAME_EDIT_HINT"_s,
                    .size = 6,
                    .align = 2,
                    .color = u"Ink"_s } });
    }
}

// Splits the screen in two: the rounds with their winners on the left, up to x = 380, and the team
// boxes on the right, from 440. It opens its own screen, so party() can simply call it.
void partyNewRound(ThemeBuilder& t)
{
    t.screen(u"PartyNewRound"_s, u"Party New Round Screen"_s, u"PartyBG"_s);
    t.text(u"PartyNewRoundTextNextRound"_s,
        { .x = 400,
            .y = 30,
            .text = u"PARTY_NEXT_ROUND"_s,
            .font = 1,
            .size = 14,
            .align = 1,
            .color = u"Paper"_s });
    for (int i = 1; i <= 4; ++i) {
        const QString n = num(i);
        // Puts the four rounds at 140, 190, 240 and 290, so the first is level with the upper edge
        // of the team boxes.
        const int y = 90 + 50 * i;
        t.image(u"PartyNewRoundStaticRound"_s + n, { .tex = u"Star"_s, .x = 80, .y = y, .w = 32, .h = 32 });
        t.text(u"PartyNewRoundTextRound"_s + n,
            { .x = 124, .y = y + 4, .text = u"PARTY_ROUND"_s, .size = 9, .color = u"Paper"_s });
        // Right-aligned at 380, which keeps 60 free before the first team box; a long winner's
        // name grows towards the round's text instead.
        t.text(u"PartyNewRoundTextWinner"_s + n,
            { .x = 380, .y = y + 4, .text = u"PARTY_WINNER"_s, .size = 9, .align = 2, .color = u"Gold"_s });
    }
    for (int team = 1; team <= 3; ++team) {
        const QString n = num(team);
        // Boxes 100 wide with gaps of 10 start at 440, 550 and 660, and the last ends at 760. The
        // texts use x + 50, the middle of the box.
        const int x = 440 + 110 * (team - 1);
        t.image(u"PartyNewRoundStaticTeam"_s + n,
            { .tex = u"Panel"_s,
                .x = x,
                .y = 140,
                .w = 100,
                .h = 200,
                .type = u"Colorized"_s,
                .color = u"P"_s + n + u"Dark"_s });
        t.text(u"PartyNewRoundTextNameTeam"_s + n,
            { .x = x + 50, .y = 150, .text = u"TEAM_"_s + n, .size = 8, .align = 1, .color = u"Paper"_s });
        t.text(u"PartyNewRoundTextScoreTeam"_s + n,
            { .x = x + 50,
                .y = 300,
                .text = u"VALUE_TEAM"_s,
                .font = 1,
                .size = 10,
                .align = 1,
                .color = u"Paper"_s });
    }
    t.text(u"PartyNewRoundTextNextPlayer1"_s,
        { .x = 400,
            .y = 480,
            .text = u"PARTY_NEXT_PLAYER"_s,
            .font = 1,
            .size = 10,
            .align = 1,
            .color = u"P1Light"_s });
}

// Team boxes shared by the party score and win screens.
void partyTeams(ThemeBuilder& t, const QString& prefix, int top)
{
    // Adds to whichever screen is open, so the caller must have opened the one that matches
    // prefix. With top = 140 the boxes start at 140, 230 and 320 and end at 390; with top = 200
    // they end at 450. The caller keeps that space free.
    for (int team = 1; team <= 3; ++team) {
        const QString n = num(team);
        const int y = top + 90 * (team - 1);
        t.image(prefix + u"StaticTeam"_s + n,
            { .tex = u"Panel"_s,
                .x = 150,
                .y = y,
                .w = 500,
                .h = 70,
                .type = u"Colorized"_s,
                .color = u"P"_s + n + u"Dark"_s });
        // Name and score stand 20 inside the box, which spans 150 to 650: the name starts at 170
        // and the score ends at 630.
        t.text(prefix + u"TextNameTeam"_s + n,
            { .x = 170, .y = y + 20, .text = u"TEAM_"_s + n, .font = 1, .size = 10, .color = u"Paper"_s });
        t.text(prefix + u"TextScoreTeam"_s + n,
            { .x = 630,
                .y = y + 20,
                .text = u"VALUE_TEAM"_s,
                .font = 1,
                .size = 10,
                .align = 2,
                .color = u"P"_s + n + u"Lightest"_s });
    }
}

// Writes the five party screens one after the other. partyNewRound() and partyTeams() differ in
// use: the first opens its screen itself, the second relies on the t.screen() call before it.
void party(ThemeBuilder& t)
{
    partyNewRound(t);

    t.screen(u"PartyScore"_s, u"Party Score Screen"_s, u"PartyBG"_s);
    t.text(u"PartyScoreTextTitle"_s,
        { .x = 400,
            .y = 30,
            .text = u"PARTY_SCORE_TITLE"_s,
            .font = 1,
            .size = 14,
            .align = 1,
            .color = u"Paper"_s });
    // The boxes end at 320 + 70 = 390, which leaves room for the winner's line at 460.
    partyTeams(t, u"PartyScore"_s, 140);
    t.text(u"PartyScoreTextWinner"_s,
        { .x = 400,
            .y = 460,
            .text = u"PARTY_WINNER"_s,
            .font = 1,
            .size = 11,
            .align = 1,
            .color = u"Gold"_s });

    t.screen(u"PartyWin"_s, u"Party Win Screen"_s, u"PartyBG"_s);
    // Starts at 368 so that the star, 64 wide, is centred on 400 above the winner's line.
    t.image(u"PartyWinStaticCrown"_s, { .tex = u"Star"_s, .x = 368, .y = 60, .w = 64, .h = 64 });
    t.text(u"PartyWinTextWinner"_s,
        { .x = 400,
            .y = 130,
            .text = u"PARTY_WINNER"_s,
            .font = 1,
            .size = 14,
            .align = 1,
            .color = u"Gold"_s });
    // Starts lower than on the score screen, at 200 instead of 140, because here the star and the
    // winner stand above the boxes.
    partyTeams(t, u"PartyWin"_s, 200);

    t.screen(u"PartyOptions"_s, u"Party Options Screen"_s, u"PartyBG"_s);
    t.image(u"PartyOptionsStatic1"_s,
        { .tex = u"Panel"_s,
            .x = 40,
            .y = 80,
            .w = 720,
            .h = 440,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"PartyOptionsText1"_s,
        { .x = 60, .y = 30, .text = u"PARTY_OPTIONS_TITLE"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    // The game's slides of this screen, in its order; with two teams at
    // first it leaves out the third team's players. Narrow bars, as on the
    // options pages, so that the strips of values fit on the screen.
    struct PartyOption {
        // The name completes PartyOptionsSelect and has to match the game's slide; the key selects
        // the words, so Players1 can show the team's name through TEAM_1.
        QString name, textKey;
    };
    // The type is written out for each element because std::array deduces its own type and size
    // from them; bare braces would give it nothing to deduce from.
    const std::array partyOptions = { PartyOption { u"Level"_s, u"PARTY_OPT_LEVEL"_s },
        PartyOption { u"PlayList"_s, u"PARTY_OPT_PLAYLIST"_s },
        PartyOption { u"PlayList2"_s, u"PARTY_OPT_PLAYLIST2"_s },
        PartyOption { u"Rounds"_s, u"PARTY_OPT_ROUNDS"_s }, PartyOption { u"Teams"_s, u"PARTY_OPT_TEAMS"_s },
        PartyOption { u"Players1"_s, u"TEAM_1"_s }, PartyOption { u"Players2"_s, u"TEAM_2"_s },
        PartyOption { u"Players3"_s, u"TEAM_3"_s } };
    // Eight rows of 52 fill the panel: the last starts at 96 + 364 = 460 and ends at 504, with the
    // panel's edge at 520. A ninth would end at 556, outside it.
    for (int i = 0; i < int(partyOptions.size()); ++i) {
        const PartyOption& option = partyOptions[std::size_t(i)];
        t.select(u"PartyOptionsSelect"_s + option.name,
            { .x = 60, .y = 96 + 52 * i, .w = 220, .h = 44, .text = option.textKey, .skipX = 16 });
    }

    // From top to bottom there are four slides from 90 to 290, the team names at 320 and the
    // player names from 380.
    t.screen(u"PartyPlayer"_s, u"Party Player Screen"_s, u"PartyBG"_s);
    t.image(u"PartyPlayerStatic1"_s,
        { .tex = u"Panel"_s,
            .x = 40,
            .y = 80,
            .w = 720,
            .h = 360,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"PartyPlayerText1"_s,
        { .x = 60, .y = 30, .text = u"PARTY_PLAYER_TITLE"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    // One row each, so that each strip (450 wide, right of its bar) has its own.
    t.select(u"PartyPlayerSelectTeams"_s,
        { .x = 60, .y = 90, .w = 220, .h = 44, .text = u"PARTY_OPT_TEAMS"_s, .skipX = 16 });
    for (int team = 1; team <= 3; ++team) {
        const QString n = num(team);
        // Used by the team's name button alone, which gives 60, 300 and 540 side by side. The
        // slide of the same team stays at x = 60 and goes down by team instead, to 142, 194 and
        // 246.
        const int x = 60 + 240 * (team - 1);
        t.select(u"PartyPlayerSelectPlayers"_s + n,
            { .x = 60, .y = 90 + 52 * team, .w = 220, .h = 44, .text = u"TEAM_"_s + n, .skipX = 16 });
        t.button(u"PartyPlayerTeam"_s + n + u"Name"_s,
            { .tex = u"ButtonGrey"_s,
                .x = x,
                .y = 320,
                .w = 200,
                .h = 40,
                .type = u"Colorized"_s,
                .color = u"P"_s + n + u"Dark"_s,
                .dcolor = u"P"_s + n + u"Light"_s },
            { { .x = 100,
                .y = 8,
                .text = u"TEAM_"_s + n,
                .font = 1,
                .size = 9,
                .align = 1,
                .color = u"Ink"_s } });
    }
    // Three to a row: the remainder gives the column and the quotient the row. Player 3 stands at
    // 540, 380, and player 4 wraps to 60, 440. That is below the panel, which ends at 440, but
    // player 4 is written as invisible, so only the first row shows.
    for (int player = 1; player <= 4; ++player) {
        const QString n = num(player);
        t.button(u"PartyPlayerPlayer"_s + n + u"Name"_s,
            { .tex = u"Button"_s,
                .x = 60 + 240 * ((player - 1) % 3),
                .y = 380 + 60 * ((player - 1) / 3),
                .w = 200,
                .h = 36,
                .color = u"Gold"_s,
                .dcolor = u"Frame"_s,
                .visible = player != 4 },
            { { .x = 12, .y = 8, .text = u"PLAYER_"_s + n, .size = 8, .color = u"Paper"_s } });
    }
}

void songJumpto(ThemeBuilder& t)
{
    t.screen(u"SongJumpto"_s, u"Song Jumpto"_s, u"PopupBG"_s);
    // Spans 100 to 700 and 200 to 400; the search button and the slide both start 40 inside it, at
    // 140.
    t.image(u"SongJumptoStatic1"_s,
        { .tex = u"PopupBox"_s,
            .x = 100,
            .y = 200,
            .w = 600,
            .h = 200,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"SongJumptoText1"_s,
        { .x = 400,
            .y = 214,
            .text = u"JUMPTO_TITLE"_s,
            .font = 1,
            .size = 10,
            .align = 1,
            .color = u"Paper"_s });
    // Its hint is a separate text with absolute coordinates, not a second caption. 648 is the
    // button's right edge, 660, less the 12 that the caption keeps on the left, and 266 is its y
    // plus 6. Moving the button means moving that text as well.
    t.button(u"SongJumptoButtonSearch"_s,
        { .tex = u"ButtonGrey"_s,
            .x = 140,
            .y = 260,
            .w = 520,
            .h = 36,
            .type = u"Colorized"_s,
            .selectH = 40 },
        { { .x = 12, .y = 6, .text = u"MENU_SEARCH"_s, .size = 9, .color = u"Ink"_s } });
    // Neither a text nor an element: it contains both BUTTON and TEXT.
    t.text(u"SongJumptoButtonSearchText"_s,
        { .x = 648, .y = 266, .text = u"JUMPTO_TYPE_HINT"_s, .size = 7, .align = 2, .color = u"Ink"_s });
    // The strip (SBGW) is as wide as the game's widest value needs and ends
    // with the button above.
    t.select(u"SongJumptoSelectSlideType"_s,
        { .x = 140, .y = 320, .w = 160, .h = 36, .text = u"JUMPTO_TYPE"_s, .skipX = 10 },
        { { u"SBGW"_s, u"350"_s } });
}

// Writes two screens: the overview with a button for each kind of statistics, and the detail list
// with its buttons for paging.
void stats(ThemeBuilder& t)
{
    t.screen(u"StatMain"_s, u"Stats Main"_s, u"StatsBG"_s);
    t.image(u"StatMainStatic1"_s,
        { .tex = u"Panel"_s,
            .x = 40,
            .y = 100,
            .w = 460,
            .h = 420,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"StatMainText1"_s,
        { .x = 60, .y = 40, .text = u"STATS_TITLE"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    t.text(u"StatMainTextOverview"_s,
        { .x = 60, .y = 120, .text = u"STATS_OVERVIEW"_s, .size = 8, .color = u"Paper"_s });
    // The names lead to StatMainButtonScores and the key STATS_SCORES, and so on. STATS_SCORES is
    // also the title of the detail screen.
    const std::array pages = { u"Scores"_s, u"Singers"_s, u"Songs"_s, u"Bands"_s };
    // Stands to the right of the panel, which ends at 500, in rows from 120 to 300. The exit
    // follows at 460, so two more rows, at 360 and 420, would not both fit: the second would end
    // at 460, or at 468 when chosen.
    for (int i = 0; i < int(pages.size()); ++i)
        menuButton(t, u"StatMainButton"_s + pages[std::size_t(i)], 540, 120 + 60 * i,
            u"STATS_"_s + pages[std::size_t(i)].toUpper());
    menuButton(t, u"StatMainButtonExit"_s, 540, 460, u"MENU_BACK"_s);

    t.screen(u"StatDetail"_s, u"Stats Detail"_s, u"StatsBG"_s);
    t.image(u"StatDetailStatic1"_s,
        { .tex = u"Panel"_s,
            .x = 40,
            .y = 90,
            .w = 720,
            .h = 380,
            .type = u"Colorized"_s,
            .color = u"Night"_s });
    t.text(u"StatDetailText1"_s,
        { .x = 60, .y = 30, .text = u"STATS_SCORES"_s, .font = 1, .size = 14, .color = u"Paper"_s });
    // Rows from 134 to 440 in steps of 34, inside the panel that runs from 90 to 470. Odd rows are
    // in Paper and even ones in Glow, so that neighbouring lines can be told apart.
    for (int i = 1; i <= 10; ++i)
        t.text(u"StatDetailTextList"_s + num(i),
            { .x = 60,
                .y = 100 + 34 * i,
                .text = u"STATS_ROW"_s,
                .size = 8,
                .color = i % 2 ? u"Paper"_s : u"Glow"_s });
    t.text(u"StatDetailTextDescription"_s,
        { .x = 400, .y = 480, .text = u"STATS_FOOTNOTE"_s, .size = 7, .align = 1, .color = u"Mint"_s });
    t.text(u"StatDetailTextPage"_s,
        { .x = 740, .y = 60, .text = u"STATS_PAGE"_s, .size = 7, .align = 2, .color = u"Paper"_s });
    // The order is the order on the screen from left to right, and each name also gives the
    // caption's key, such as STATS_NEXT.
    const std::array buttons = { u"Next"_s, u"Prev"_s, u"Reverse"_s, u"Exit"_s };
    // Four buttons of 160 with gaps of 20 start at 60, 240, 420 and 600 and end at 760. The
    // caption's x of 80 is half the width.
    for (int i = 0; i < int(buttons.size()); ++i)
        t.button(u"StatDetailButton"_s + buttons[std::size_t(i)],
            { .tex = u"ButtonGlyph"_s,
                .x = 60 + 180 * i,
                .y = 520,
                .w = 160,
                .h = 40,
                .type = u"Font Black"_s,
                .color = u"Accent"_s,
                .dcolor = u"Glow"_s,
                .intensity = u"1"_s,
                .dintensity = u"0.4"_s,
                .selectH = 46 },
            { { .x = 80,
                .y = 8,
                .text = u"STATS_"_s + buttons[std::size_t(i)].toUpper(),
                .size = 8,
                .align = 1,
                .color = u"Paper"_s } });
}

// Two boxes of the same size and place, 200 to 600 across and 200 to 400 down: one asks a question
// with two answers, the other reports an error with a single button.
void popups(ThemeBuilder& t)
{
    t.screen(u"CheckPopup"_s, u"Check Popup"_s, u"PopupBG"_s);
    // White vanishes in the game and grey lets the photo through.
    t.image(u"CheckPopupStatic1"_s,
        { .tex = u"ButtonGlyph"_s,
            .x = 200,
            .y = 200,
            .w = 400,
            .h = 200,
            .type = u"Font Black"_s,
            .color = u"Night"_s });
    t.text(u"CheckPopupText"_s,
        { .x = 400, .y = 240, .text = u"POPUP_CHECK"_s, .size = 9, .align = 1, .color = u"Paper"_s });
    // The two answers mirror each other about x = 400: this one ends at 390 and the other begins
    // at 410. Both are in Frame until chosen; then yes turns to Mint and no to Rose.
    t.button(u"CheckPopupButton1"_s,
        { .tex = u"Button"_s,
            .x = 230,
            .y = 330,
            .w = 160,
            .h = 40,
            .color = u"Mint"_s,
            .dcolor = u"Frame"_s },
        { { .x = 80,
            .y = 8,
            .text = u"POPUP_YES"_s,
            .font = 1,
            .size = 9,
            .align = 1,
            .color = u"Paper"_s } });
    t.button(u"CheckPopupButton2"_s,
        { .tex = u"Button"_s,
            .x = 410,
            .y = 330,
            .w = 160,
            .h = 40,
            .color = u"Rose"_s,
            .dcolor = u"Frame"_s },
        { { .x = 80,
            .y = 8,
            .text = u"POPUP_NO"_s,
            .font = 1,
            .size = 9,
            .align = 1,
            .color = u"Paper"_s } });

    t.screen(u"ErrorPopup"_s, u"Error Popup"_s, u"PopupBG"_s);
    t.image(u"ErrorPopupStatic1"_s,
        { .tex = u"PopupBox"_s,
            .x = 200,
            .y = 200,
            .w = 400,
            .h = 200,
            .type = u"Colorized"_s,
            .color = u"Rose"_s });
    // Numbered after the box: the game draws a screen's named statics first.
    t.image(u"ErrorPopupStatic2"_s,
        { .tex = u"StarGlyph"_s,
            .x = 220,
            .y = 216,
            .w = 32,
            .h = 32,
            .type = u"Font Black"_s,
            .color = u"Paper"_s });
    t.text(u"ErrorPopupText"_s,
        { .x = 400, .y = 250, .text = u"POPUP_ERROR"_s, .size = 9, .align = 1, .color = u"Paper"_s });
    // As the only button it is centred: 320 + 80 = 400.
    t.button(u"ErrorPopupButton1"_s,
        { .tex = u"Button"_s,
            .x = 320,
            .y = 330,
            .w = 160,
            .h = 40,
            .color = u"Accent"_s,
            .dcolor = u"Frame"_s,
            .selectH = 44 },
        { { .x = 80,
            .y = 8,
            .text = u"POPUP_OK"_s,
            .font = 1,
            .size = 9,
            .align = 1,
            .color = u"Paper"_s } });
}

} // namespace

// Sets up the document, adds the screens in their order and returns the file's content. It takes
// no input and reads no state from outside, so it builds the same theme on each call.
QByteArray auroraTheme()
{
    // Declared before the builder, which works on it by way of the constructor: the document has
    // to outlive the builder and holds the result that is read at the end.
    IniDocument doc;
    ThemeBuilder t(doc);
    // The game look shows the pictures as they are, in the theme's near-white.
    t.setImageDefaults(u"Plain"_s, u"Paper"_s);
    t.header(u"Aurora"_s, u"Melodrex Demo Team"_s);
    // Red, green and blue from 0 to 255, as text. The screens refer to these colours by name in
    // plain strings, so the compiler does not notice when one is renamed here but not there.
    // P1Dark is nearly black on purpose of contrast: were it ever used in place of the built-in
    // colour, the first note on the main screen would show it at once.
    t.colors({ { u"Frame"_s, u"40 60 90"_s }, { u"Glow"_s, u"120 200 255"_s }, { u"Ink"_s, u"20 20 30"_s },
        { u"Paper"_s, u"245 245 240"_s }, { u"Accent"_s, u"255 160 40"_s }, { u"Shadow"_s, u"10 15 25"_s },
        { u"Mint"_s, u"100 220 170"_s }, { u"Rose"_s, u"240 120 160"_s }, { u"Gold"_s, u"230 190 60"_s },
        { u"Night"_s, u"25 30 60"_s }, { u"P1Dark"_s, u"1 2 3"_s } });
    // From here on the calls fill the document; the defaults, header and colours above come first,
    // so that images which leave out type or colour find the defaults already set.
    loading(t);
    mainScreen(t);
    song(t);
    songMenu(t); // right after the song group: the song screen must stop here
    sing(t);
    score(t);
    // Adds eight screens, the hub and its seven pages.
    options(t);
    top5(t);
    level(t);
    nameScreen(t);
    // Adds five screens: new round, score, win, options and player.
    party(t);
    songJumpto(t);
    stats(t);
    popups(t);
    // Reads the document after the last screen has been added. ASCII is enough because names,
    // values and language keys here are plain ASCII; a literal with an accented letter would need
    // another encoding.
    return doc.bytes(IniDocument::Encoding::Ascii);
}

} // namespace demogame
