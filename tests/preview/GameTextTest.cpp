// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/GameText.h"

#include "GameTextTestSupport.h"
#include "preview/GameFonts.h"
#include "preview/GameWords.h"

#include <QImage>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Tests texts from measuring to run-time wording. The first half builds a GameText with plain() at
// (100, 100) and checks either the cell paintGameText returns or the pixels it leaves on a white
// image; a null image gives the cell without drawing. The second half goes through TextFixture,
// which writes language and theme files first and then reads a section back with readGameText.
// Word lookup is tested on its own with gameWord and again through the texts that use it.
GameText plain(const QString& wording, int font = 0, double size = 10)
{
    GameText text;
    text.wording = wording;
    text.font = font;
    text.size = size;
    text.x = 100;
    text.y = 100;
    return text;
}

// The fill is needed because a new QImage starts with undefined pixels, which inkRows and the
// outline test would take for ink.
QImage white()
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The rows holding a pixel darker than mid grey.
std::pair<int, int> inkRows(const QImage& image)
{
    // Both stay -1 when the image has no dark pixel.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                // Overwritten by each later row with ink, so it ends as the last such row, counted
                // inclusively; callers add 1 to get the lower edge.
                bottom = y;
                // One dark pixel settles the row, and going on would only cost time.
                break;
            }
        }
    }
    return { top, bottom };
}

// The tolerance of 3 allows for fonts that are close to the game's but not identical. The last
// check doubles size, width and tolerance together: 162 and 3 become 324 and 6.
TEST(GameText, WidthsAtSizeTenComeCloseToTheGamesFonts)
{
    const struct {
        int font;
        const char* text;
        double width;
    } cases[] = {
        { 0, "sing", 45 },
        { 0, "Main Menu", 121.5 },
        { 0, "0123456789", 162 },
        { 1, "sing", 51 },
        { 1, "Main Menu", 140 },
        { 1, "0123456789", 180 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(gameTextWidth(c.font, 10, QString::fromLatin1(c.text)), c.width, 3)
            << c.font << " " << c.text;
    // Widths grow with the size.
    EXPECT_NEAR(gameTextWidth(0, 20, u"0123456789"), 324, 6);
}

// The cell is as wide as the measured text and three times Size high, 30 at size 10, whatever the
// letters cover inside it.
TEST(GameText, CellCapitalsAndAlignment)
{
    QImage image = white();
    // H and E have flat tops and feet, so the ink rows give the capital height without the
    // overshoot of round letters.
    const QRectF cell = paintGameText(&image, plain(QStringLiteral("HEH")));
    const double width = gameTextWidth(0, 10, u"HEH");
    EXPECT_EQ(cell, QRectF(100, 100, width, 30));
    // The capitals span Y + 0.8 Size to Y + 2.15 Size.
    const auto [top, bottom] = inkRows(image);
    EXPECT_NEAR(top, 108, 1);
    // 100 + 2.15 * 10 = 121.5 is an edge between rows, hence the 1 added to the inclusive last
    // row.
    EXPECT_NEAR(bottom + 1, 121.5, 1);

    // X is the left edge, the middle or the right edge for 0, 1 and 2. A value outside these, here
    // 3, falls back to the left.
    const struct {
        int align;
        double left;
    } cases[] = { { 0, 100 }, { 1, 100 - width / 2 }, { 2, 100 - width }, { 3, 100 } };
    for (const auto& c : cases) {
        GameText text = plain(QStringLiteral("HEH"));
        text.align = c.align;
        EXPECT_DOUBLE_EQ(paintGameText(nullptr, text).left(), c.left) << c.align;
    }
}

// A text of n lines is (n - 1) steps plus one full cell high. At size 10 the step is 28 for font 1
// and 21.5 for fonts 0 and 2, so three lines in font 2 make 2 * 21.5 + 30 = 73.
TEST(GameText, LinesBreakAtNewLinesAndWidthWithTheFontsStep)
{
    const struct {
        int font;
        const char* wording;
        // Zero turns wrapping off, and only the new lines in the wording break. At 90 there is
        // room for two of the short words but not for three.
        double wrapWidth;
        QStringList lines;
        double height;
    } cases[] = {
        { 0, "ab\ncd", 0, { "ab", "cd" }, 21.5 + 30 },
        { 1, "ab\ncd", 0, { "ab", "cd" }, 28 + 30 },
        { 2, "ab\ncd\nef", 0, { "ab", "cd", "ef" }, 2 * 21.5 + 30 },
        { 0, "aa bb cc", 0, { "aa bb cc" }, 30 },
        { 0, "aa bb cc", 1000, { "aa bb cc" }, 30 },
        { 0, "aa bb cc", 90, { "aa bb", "cc" }, 21.5 + 30 },
        { 0, "aa bb cc", 1, { "aa", "bb", "cc" }, 2 * 21.5 + 30 }, // a word wider than W keeps its line
        { 0, "aa bb\ncc", 90, { "aa bb", "cc" }, 21.5 + 30 },
    };
    for (const auto& c : cases) {
        GameText text = plain(QLatin1String(c.wording), c.font);
        text.wrapWidth = c.wrapWidth;
        EXPECT_EQ(gameTextLines(text), c.lines) << c.wording << " W " << c.wrapWidth;
        EXPECT_DOUBLE_EQ(paintGameText(nullptr, text).height(), c.height)
            << c.wording << " W " << c.wrapWidth;
    }
}

// Looks for the darkest pixel around white letters. Fonts 0 and 1 must leave the image purely
// white.
TEST(GameText, OutlinesOfFontsTwoAndThree)
{
    // White text on white: only an outline shows, half white for font 2, near black for font 3.
    const struct {
        int font;
        int darkest;
    } cases[] = { { 0, 255 }, { 1, 255 }, { 2, 128 }, { 3, 20 } };
    for (const auto& c : cases) {
        QImage image = white();
        GameText text = plain(QStringLiteral("HOH"), c.font, 20);
        text.red = text.green = text.blue = 1;
        paintGameText(&image, text);
        int darkest = 255;
        // The area is the 60 rows of a cell at size 20, and it begins 10 left of the text because
        // an outline reaches beyond the letters.
        for (int y = 100; y < 160; ++y) {
            for (int x = 90; x < 300; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        EXPECT_NEAR(darkest, c.darkest, 8) << c.font;
    }
}

// Gives each test its own game folder and a short way to read one section from it.
struct TextFixture : ::testing::Test {
    SmallGame game;
    // The offset comes last here but before the kind in readGameText, so that most calls can leave
    // it out.
    std::optional<GameText> read(const QString& section, ElementKind kind = ElementKind::Text,
        const GameTextContext& context = {}, QPointF offset = {})
    {
        return readGameText(game.source(), section, offset, kind, context);
    }
};

TEST_F(TextFixture, ReadsPlaceSizeFontAndColour)
{
    game.language("Deutsch", "[Text]\nHELLO=Hallo\n");
    // T2 breaks several rules at once: X is a fraction, ColR and ColB lie outside 0 to 1, and
    // Color names nothing known. T3 carries a W only to show that a button's text ignores it.
    game.theme("[T1]\nX=10\nY=20\nW=300\nSize=12\nFont=1\nAlign=2\nText=hello\nColR=1\nColG=0.5\n"
               "[T2]\nX=1.5\nSize=8\nText=x\nColR=2\nColB=-1\nColor=NoSuchName\n"
               "[T3]\nX=10\nY=20\nW=300\nSize=9\nText=x\n");
    const auto t1 = read("T1");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->wording, "Hallo");
    EXPECT_EQ(QPointF(t1->x, t1->y), QPointF(10, 20));
    EXPECT_EQ(t1->size, 12);
    EXPECT_EQ(t1->font, 1);
    EXPECT_EQ(t1->align, 2);
    EXPECT_EQ(t1->wrapWidth, 300);
    // ColB is missing in T1 and counts as 0.
    EXPECT_EQ(std::make_tuple(t1->red, t1->green, t1->blue), std::make_tuple(1.f, 0.5f, 0.f));

    // Not a whole number: the default; colours clamped; an unknown name keeps ColR/G/B.
    const auto t2 = read("T2");
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->x, 0);
    EXPECT_EQ(t2->font, 0);
    EXPECT_EQ(std::make_tuple(t2->red, t2->green, t2->blue), std::make_tuple(1.f, 0.f, 0.f));

    // A button's text: placed from the button, no W.
    const auto t3 = read("T3", ElementKind::ButtonText, {}, QPointF(300, 130));
    ASSERT_TRUE(t3);
    // The offset is added to the section's own place: 300 + 10 and 130 + 20.
    EXPECT_EQ(QPointF(t3->x, t3->y), QPointF(310, 150));
    EXPECT_EQ(t3->wrapWidth, 0);
    EXPECT_EQ(t3->kind, ElementKind::ButtonText);
}

// A text needs a size above zero, a font from 0 to 3 and a wording that is not empty; otherwise
// reading returns no value. Font 3 is the upper limit and still works.
TEST_F(TextFixture, WhatDrawsNothing)
{
    game.theme("[NoSize]\nText=a\n[SizeZero]\nSize=0\nText=a\n[Font4]\nSize=10\nFont=4\nText=a\n"
               "[FontMinus]\nSize=10\nFont=-1\nText=a\n[NoText]\nSize=10\n[EmptyText]\nSize=10\nText=\n"
               "[Font3]\nSize=10\nFont=3\nText=a\n");
    for (const char* section : { "NoSize", "SizeZero", "Font4", "FontMinus", "NoText", "EmptyText" })
        EXPECT_FALSE(read(QLatin1String(section))) << section;
    EXPECT_TRUE(read("Font3"));
}

// The key is upper-cased, then sought in the open language, then in English, and finally returned
// as it stands. Of two entries with the same key the first counts.
TEST_F(TextFixture, WordsComeFromTheLanguageThenEnglishThenTheText)
{
    game.english("[Text]\nONLY_EN=English only\nBOTH=English both\nLOWER=English lower\n");
    // The doubled backslash puts a backslash and an n into the file, not a line break. The break
    // is made when the text is read, which the wording of TWO_LINES checks below.
    game.language("Deutsch",
        "[Text]\nBOTH=Deutsch beide\nlower=klein\nFIRST=erste\nFIRST=zweite\n"
        "TWO_LINES=eins\\nzwei\n[Other]\nOTHER=anderswo\n");
    const struct {
        const char* text;
        const char* word;
    } cases[] = {
        { "BOTH", "Deutsch beide" },
        { "both", "Deutsch beide" }, // the key is upper-cased
        { "ONLY_EN", "English only" },
        { "lower", "English lower" }, // a lower-case entry is never found
        { "FIRST", "erste" },
        { "OTHER", "OTHER" }, // only [Text] holds words
        { "Unknown key", "Unknown key" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(gameWord(game.source(), QLatin1String(c.text)), QLatin1String(c.word)) << c.text;

    game.theme("[T]\nSize=10\nText=TWO_LINES\n");
    const auto text = read("T");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->wording, "eins\nzwei");

    // English open as a working copy: its real file is not asked again.
    game.source().languageFile = game.write("Languages/English.ini.tmp", "[Text]\nBOTH=edited\n");
    EXPECT_EQ(gameWord(game.source(), "BOTH"), "edited");
    EXPECT_EQ(gameWord(game.source(), "ONLY_EN"), "ONLY_EN");
}

// Some wordings are replaced while the game runs. On the Main screen the two descriptions follow
// the chosen button, matched without regard to letter case, and with none chosen they read as for
// Solo. On the Name screen only player 1's text is replaced.
TEST_F(TextFixture, RunTimeTexts)
{
    game.language("Deutsch",
        "[Text]\nSING_SING=Singen\nSING_SING_DESC=Allein singen\nSING_EXIT=Ende\nSING_EXIT_DESC=Spiel "
        "beenden\n"
        "SING_STATS=Statistik\nTHEME_WORD=Wort\n");
    // The sections share one word, so Wort in a result means that the theme's own text was kept.
    game.theme("[MainTextDescription]\nSize=10\nText=THEME_WORD\n[MainTextDescriptionLong]\nSize=10\nText="
               "THEME_WORD\n"
               "[NameButtonPlayer1Text1]\nSize=10\nText=THEME_WORD\n[NameButtonPlayer2Text1]\nSize=10\nText="
               "THEME_WORD\n");
    // The same description section read for the Options screen keeps its theme text, so the screen
    // matters and not just the section's name. A run-time key without an entry shows as the key
    // itself, as SING_GAME_OPTIONS does.
    const struct {
        const char* screen;
        const char* chosen;
        const char* section;
        const char* wording;
    } cases[] = {
        { "Main", "", "MainTextDescription", "Singen" },
        { "Main", "", "MainTextDescriptionLong", "Allein singen" },
        { "Main", "MainButtonSolo", "MainTextDescription", "Singen" },
        { "Main", "MainButtonExit", "MainTextDescription", "Ende" },
        { "Main", "mainbuttonexit", "MainTextDescriptionLong", "Spiel beenden" },
        { "Main", "MainButtonStat", "MainTextDescriptionLong", "SING_STATS_DESC" }, // missing: the key
        { "Main", "MainButtonOptions", "MainTextDescription", "SING_GAME_OPTIONS" },
        { "Options", "", "MainTextDescription", "Wort" },
        { "Name", "", "NameButtonPlayer1Text1", "Player1" },
        { "Name", "", "NameButtonPlayer2Text1", "Wort" },
    };
    for (const auto& c : cases) {
        const auto text = read(QLatin1String(c.section), ElementKind::Text,
            GameTextContext { QLatin1String(c.screen), QLatin1String(c.chosen) });
        ASSERT_TRUE(text) << c.section;
        EXPECT_EQ(text->wording, QLatin1String(c.wording)) << c.screen << " " << c.chosen << " " << c.section;
    }
}

} // namespace
} // namespace mte::test
