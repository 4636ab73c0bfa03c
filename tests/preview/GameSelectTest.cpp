// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameTextTestSupport.h"
#include "preview/GameFonts.h"
#include "preview/GameSelects.h"
#include "preview/GameText.h"

#include <QImage>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Checks how a theme's selects and exit buttons become drawable items. A test first writes its
// theme, and its language where captions need words, into the small game folder; items() then runs
// selectItems on one section and split() sorts the result by kind. Order within a kind survives,
// so the tests index directly: the bar before the strip, and the caption, if there is one, before
// the values. Expected places are worked out from the section's own numbers. The last test needs
// no folder, because defaultChosen works from a screen name and a list of tags.
struct Parts {
    QList<GameSprite> sprites;
    QList<GameText> texts;
};

// Keeps the order within each kind but loses how sprites and texts were interleaved. An item that
// is neither makes std::get throw, so a further kind would fail the test instead of vanishing.
Parts split(const QList<GameItem>& items)
{
    Parts parts;
    for (const GameItem& item : items) {
        if (const auto* sprite = std::get_if<GameSprite>(&item))
            parts.sprites << *sprite;
        else
            parts.texts << std::get<GameText>(item);
    }
    return parts;
}

// GoogleTest builds a new fixture for each test, so a theme or language written by one test is not
// seen by the next.
struct SelectFixture : ::testing::Test {
    SmallGame game;
    Parts items(const char* screen, const char* section, bool chosen = false)
    {
        return split(selectItems(game.source(), QLatin1String(screen), QLatin1String(section), chosen));
    }
};

// SBGW=600, TextSize=20, Type, Z and ColR are set to values that must not show up in the result. A
// select of this kind has a fixed strip width of 450 and texts of size 10.
TEST_F(SelectFixture, SelectLayout)
{
    // The entry is upper case while the theme says caption, so getting Spieler also shows that
    // captions go through the word lookup.
    game.language("Deutsch", "[Text]\nCAPTION=Spieler\n");
    game.theme("[OptionsGameSelectPlayers]\nTex=Bar\nTexSBG=Strip\nType=Plain\nX=100\nY=110\nW=200\nH=40\n"
               "SkipX=30\nZ=0.5\nSBGW=600\nTextSize=20\nText=caption\nColR=1\n");
    // Being chosen must change neither places, type nor colour, so both states run through the
    // same expectations.
    for (const bool chosen : { false, true }) {
        const Parts parts = items("OptionsGame", "OptionsGameSelectPlayers", chosen);
        // A wrong count has to stop the test here, since the loop below indexes both sprites.
        ASSERT_EQ(parts.sprites.size(), 2);
        // The strip's left is X + W + SkipX = 100 + 200 + 30 = 330; it shares Y and H with the
        // bar.
        const struct {
            const char* texture;
            QRectF rect;
        } sprites[] = { { "Bar", { 100, 110, 200, 40 } }, { "Strip", { 330, 110, 450, 40 } } };
        for (int i = 0; i < 2; ++i) {
            const GameSprite& s = parts.sprites[i];
            EXPECT_EQ(s.textureName, QLatin1String(sprites[i].texture));
            EXPECT_EQ(s.rect, sprites[i].rect);
            EXPECT_EQ(s.type, GameTextureType::FontBlack); // whatever Type says
            EXPECT_EQ(s.z, 0); // a select's Z is not read
            EXPECT_EQ(s.tag, "OptionsGameSelectPlayers");
            // No colour name: black, whatever ColR says.
            EXPECT_EQ(std::make_tuple(s.red, s.green, s.blue), std::make_tuple(0.f, 0.f, 0.f));
        }
        // The caption at (X + 20, Y + 20) and the five values 100 apart from the strip's left + 20, all
        // size 10.
        ASSERT_EQ(parts.texts.size(), 6);
        EXPECT_EQ(parts.texts[0].wording, "Spieler");
        // There is no 5 in the list: the fifth place holds 6.
        const QStringList values { "1", "2", "3", "4", "6" };
        for (int i = 0; i < parts.texts.size(); ++i) {
            const GameText& t = parts.texts[i];
            // Index 0 is the caption, so value i sits at 350 + 100 * (i - 1): the first at 350,
            // the fifth at 750, still inside the strip that ends at 780.
            const QPointF expected = i == 0 ? QPointF(120, 130) : QPointF(350 + 100 * (i - 1), 130);
            EXPECT_EQ(QPointF(t.x, t.y), expected) << i;
            EXPECT_EQ(t.size, 10) << i;
            EXPECT_EQ(t.font, 0) << i;
            if (i > 0) {
                EXPECT_EQ(t.wording, values[i - 1]);
            }
        }
    }
}

// Unlike the plain select above, a slide takes its strip width, text size and Z from the theme.
TEST_F(SelectFixture, SlideCaptionStripAndZ)
{
    // H is odd on purpose: half of 51 is 25.5, so whole-number division would shift both text
    // places by half a pixel and fail below.
    game.theme("[OptionsRecordSelectSlideCard]\nTex=Bar\nTexSBG=Strip\nX=10\nY=100\nW=200\nH=51\nSkipX=5\n"
               "SBGW=300\nTextSize=14\nText=Card\nZ=0.6\n"
               "[OptionsRecordSelectSlideInput]\nX=10\nY=100\nW=200\nH=50\n");
    const Parts card = items("OptionsRecord", "OptionsRecordSelectSlideCard");
    ASSERT_EQ(card.sprites.size(), 2);
    // The left edge is 10 + 200 + 5 = 215, and the width is SBGW.
    EXPECT_EQ(card.sprites[1].rect, QRectF(215, 100, 300, 51));
    // Z=0.6 comes out as 1 for bar and strip alike; the fraction is not passed on.
    EXPECT_EQ(card.sprites[0].z, 1);
    EXPECT_EQ(card.sprites[1].z, 1);
    ASSERT_EQ(card.texts.size(), 2);
    // The caption at (X + 20, Y + H/2 - 15), the value at Y + H/2 - 1.5 TextSize, both of TextSize.
    EXPECT_EQ(QPointF(card.texts[0].x, card.texts[0].y), QPointF(30, 110.5));
    // 100 + 25.5 - 1.5 * 14 = 104.5, and across it is the strip's left 215 + 20.
    EXPECT_EQ(QPointF(card.texts[1].x, card.texts[1].y), QPointF(235, 104.5));
    EXPECT_EQ(card.texts[1].wording, "Sound card");
    for (const GameText& t : card.texts)
        EXPECT_EQ(t.size, 14);

    // Defaults: SBGW 450, TextSize 10; no Text, no caption.
    const Parts input = items("OptionsRecord", "OptionsRecordSelectSlideInput");
    // This section names neither Tex nor TexSBG, yet bar and strip are both still returned.
    ASSERT_EQ(input.sprites.size(), 2);
    // Without SkipX the strip starts right at the bar's end, 10 + 200 = 210.
    EXPECT_EQ(input.sprites[1].rect, QRectF(210, 100, 450, 50));
    ASSERT_EQ(input.texts.size(), 1);
    EXPECT_EQ(input.texts[0].size, 10);
    // 100 + 50 / 2 - 1.5 * 10 = 110, using the default size.
    EXPECT_EQ(input.texts[0].y, 110);
}

// A strip too narrow for the whole list shows a run of neighbouring values around the current one.
// The run stops at either end of the list: with 70% current the three are 60% to 80%, but with the
// last of the rounds current they are 5 to 7.
TEST_F(SelectFixture, SlideWindowOfValues)
{
    // Strips fitting exactly three of the widest value, or all, or one.
    const auto strip = [](const QStringList& values, int fit) {
        double widest = 0;
        for (const QString& v : values)
            widest = std::max(widest, gameTextWidth(0, 10, v));
        return fit == 0 ? 20 : int(std::ceil(40 + fit * (widest + 7)));
    };
    // These lists must match the values the slides really offer, since their widest entry decides
    // how many fit.
    const QStringList volume { "Off", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%" };
    const QStringList channel { "Off", "1", "2", "3", "4", "5", "6" };
    const QStringList rounds { "2", "3", "4", "5", "6", "7" };
    // Widths are measured, not written as numbers, so the cases follow the font's metrics. Asking
    // for room for 20 channels shows that the count is capped at the list's length of eight.
    const struct {
        const char* screen;
        const char* section;
        int stripWidth;
        QStringList shown;
    } cases[] = {
        { "OptionsSound", "OptionsSoundSelectSlidePreviewVolume", strip(volume, 3), { "60%", "70%", "80%" } },
        { "PartyOptions", "PartyOptionsSelectRounds", strip(rounds, 3),
            { "5", "6", "7" } }, // the last chosen
        { "OptionsRecord", "OptionsRecordSelectSlideChannelR", strip(channel, 3), { "Off", "1", "2" } },
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", strip(channel, 3), { "Off", "1", "2" } },
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", strip(channel, 4), { "Off", "1", "2", "3" } },
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", strip(channel, 20), channel }, // at most all
        { "OptionsSound", "OptionsSoundSelectSlidePreviewVolume", strip(volume, 0),
            { "70%" } }, // at least one
    };
    for (const auto& c : cases) {
        // Starting from a QByteArray makes the + join strings; two plain character pointers cannot
        // be added.
        game.theme(QByteArray("[") + c.section
            + "]\nX=0\nY=0\nW=100\nH=40\nSBGW=" + QByteArray::number(c.stripWidth) + "\n");
        // The section has no Text and so no caption, which means the texts collected below are
        // values only.
        const Parts parts = items(c.screen, c.section);
        QStringList shown;
        for (const GameText& t : parts.texts)
            shown << t.wording;
        EXPECT_EQ(shown, c.shown) << c.section << " " << c.stripWidth;
    }
}

// Checks where the visible values stand. The first starts 20 into the strip and the following ones
// a share of the strip apart, but when some values do not fit, the last one shown is pushed
// against the strip's end.
TEST_F(SelectFixture, SlideValuePlaces)
{
    const auto width = [](const char* text) { return gameTextWidth(0, 10, QString::fromLatin1(text)); };
    // Off has to be the widest of the channel values for the expected places to hold; the others
    // are single digits.
    const double widest = width("Off");
    // Same sum as the strip helper of the test before: room for exactly three.
    const int fitsThree = int(std::ceil(40 + 3 * (widest + 7)));
    const struct {
        const char* screen;
        const char* section;
        int stripWidth;
        // In the strip of width 20 the single value is both first and last, and the rule for the
        // last one wins, giving 20 - widest. With two options the second one's own width counts,
        // not the widest.
        QList<double> lefts; // from the strip's left
    } cases[] = {
        // Not all fit: the last one shown ends where the strip ends, by the widest value.
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", fitsThree,
            { 20, 20 + fitsThree / 3.0, fitsThree - widest } },
        { "OptionsRecord", "OptionsRecordSelectSlideChannelL", 20, { 20 - widest } },
        // Exactly two options: the second ends 20 before the strip's end.
        { "PartyOptions", "PartyOptionsSelectTeams", 450, { 20, 450 - 20 - width("3") } },
        { "OptionsGraphics", "OptionsGraphicsSelectResolution", 450, { 20, 450 - 20 - width("800x600") } },
    };
    for (const auto& c : cases) {
        game.theme(QByteArray("[") + c.section
            + "]\nX=0\nY=0\nW=100\nH=40\nSBGW=" + QByteArray::number(c.stripWidth) + "\n");
        const Parts parts = items(c.screen, c.section);
        ASSERT_EQ(parts.texts.size(), c.lefts.size()) << c.section;
        // The strip's left is X + W = 100, as SkipX is missing. The tiny tolerance only absorbs
        // floating-point rounding.
        for (int i = 0; i < parts.texts.size(); ++i)
            EXPECT_NEAR(parts.texts[i].x, 100 + c.lefts[i], 1e-9) << c.section << " " << i;
    }
}

TEST_F(SelectFixture, ChosenValueHiddenSelectsAndOthers)
{
    game.theme(
        "[PartyOptionsSelectPlayers3]\nTex=Bar\nX=0\n[SongMenuSelectSlide3]\nTex=Bar\nH=40\nText=Menu\n"
        "[OptionsGameSelectTabs]\nTex=Bar\n");
    // Two teams at first: the third team's players are not shown.
    EXPECT_TRUE(items("PartyOptions", "PartyOptionsSelectPlayers3").sprites.isEmpty());
    // A slide the game has no values for: its bar, strip and caption.
    const Parts menu = items("SongMenu", "SongMenuSelectSlide3");
    // The strip is there even though the section names no TexSBG.
    EXPECT_EQ(menu.sprites.size(), 2);
    ASSERT_EQ(menu.texts.size(), 1);
    // The caption rule for slides with Y missing: 0 + 40 / 2 - 15 = 5.
    EXPECT_EQ(menu.texts[0].y, 5);
}

// An exit button on an options screen gets a text without the theme describing one, unless its
// Texts entry announces some. Texts=0 counts the same as no entry.
TEST_F(SelectFixture, ExitButtonsOwnText)
{
    // The literal is split because a hex escape takes in as many hex digits as follow, and the c
    // of ck is one. The byte is a single-byte u umlaut, not UTF-8, so the file's decoding is
    // tested as well.
    game.language("Deutsch",
        "[Text]\nSING_OPTIONS_EXIT=zur\xfc"
        "ck\n");
    game.theme("[OptionsSoundButtonExit]\nX=300\n[OptionsLyricsButtonExit]\nTexts=1\n[MainButtonExit]\n"
               "[OptionsButtonExit]\nTexts=0\n");
    const struct {
        const char* screen;
        const char* section;
        bool shown;
    } cases[] = {
        { "OptionsSound", "OptionsSoundButtonExit", true }, { "Options", "OptionsButtonExit", true },
        { "OptionsLyrics", "OptionsLyricsButtonExit", false }, // has a text of its own
        { "Main", "MainButtonExit", false }, // not an options screen
        { "OptionsSound", "OptionsSoundButtonBack", false }, // not the exit button
    };
    for (const auto& c : cases) {
        // The place comes from the two last arguments, not from the section: OptionsButtonExit has
        // no X and gets the same result. The text lands 14 right of and 20 below it, at (314,
        // 480).
        const auto text
            = buttonOwnText(game.source(), QLatin1String(c.screen), QLatin1String(c.section), 300, 460);
        ASSERT_EQ(text.has_value(), c.shown) << c.section;
        if (!text)
            continue;
        EXPECT_EQ(text->wording, QString::fromUtf8("zur\u00fcck"));
        EXPECT_EQ(QPointF(text->x, text->y), QPointF(314, 480));
        EXPECT_EQ(std::make_tuple(text->font, text->size), std::make_tuple(0, 10.0));
        EXPECT_EQ(std::make_tuple(text->red, text->green, text->blue), std::make_tuple(1.f, 1.f, 1.f));
    }
}

// X + W + SkipX is three times the largest 32-bit integer, so adding in int would overflow. Places
// have to be summed in floating point and sizes capped before painting.
TEST_F(SelectFixture, ExtremeNumbersStayDrawable)
{
    game.theme("[OptionsRecordSelectSlideChannelL]\nX=2147483647\nY=-2147483648\nW=2147483647\nH=2147483647\n"
               "SkipX=2147483647\nSBGW=-2147483648\nTextSize=2147483647\nText=a\nZ=1e300\n"
               "[T]\nX=2147483647\nY=-5\nSize=2147483647\nText=a b\nW=2147483647\n");
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    const Parts parts = items("OptionsRecord", "OptionsRecordSelectSlideChannelL");
    ASSERT_EQ(parts.sprites.size(), 2);
    EXPECT_GT(parts.sprites[0].z, 1); // still above the drawn range
    // Painting has no expectation of its own here; it must simply come back for places far outside
    // the image.
    for (const GameText& t : parts.texts) {
        EXPECT_EQ(t.size, MaxGameTextSize);
        paintGameText(&image, t);
    }
    const auto text = readGameText(game.source(), "T", {}, ElementKind::Text, {});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size, MaxGameTextSize);
    // The limit lies a little under X = 2147483647, so a coordinate that wrapped round to a
    // negative number fails.
    EXPECT_GT(paintGameText(&image, *text).left(), 2e9);
}

TEST(GameSelects, DefaultChosen)
{
    // Tags come in the order the theme file has them. The game's own order decides between known
    // selects, so PartyOptionsSelectLevel wins although it is listed second.
    const struct {
        const char* screen;
        QStringList tags;
        const char* chosen;
    } cases[] = {
        { "OptionsGame",
            { "OptionsGameButtonExit", "OptionsGameSelectSlideLanguage", "OptionsGameSelectTabs",
                "OptionsGameSelectPlayers" },
            "OptionsGameSelectPlayers" }, // the game's first, whatever the file's order
        { "OptionsGame", { "OptionsGameSelectSlideLanguage", "OptionsGameSelectTabs" },
            "OptionsGameSelectTabs" },
        { "OptionsGraphics", { "OptionsGraphicsSelectFullscreen", "OptionsGraphicsSelectResolution" },
            "OptionsGraphicsSelectResolution" }, // a slide
        { "PartyOptions", { "PartyOptionsSelectRounds", "PartyOptionsSelectLevel" },
            "PartyOptionsSelectLevel" },
        { "OptionsAdvanced", { "OptionsAdvancedSelectLoadAnimation", "OptionsAdvancedSelectSlideOwn" },
            "OptionsAdvancedSelectLoadAnimation" }, // none of the game's: a theme's own of that kind
        { "Main", { "MainButtonSolo" }, "" },
        { "OptionsThemes", { "OptionsThemesButtonExit" }, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultChosen(QLatin1String(c.screen), c.tags), QLatin1String(c.chosen)) << c.screen;
}

} // namespace
} // namespace mte::test
