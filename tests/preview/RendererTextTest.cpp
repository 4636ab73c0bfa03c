// SPDX-License-Identifier: GPL-3.0-or-later
#include "RendererTestSupport.h"
#include "core/IniFile.h"
#include "preview/TextStyle.h"

#include <QDateTime>
#include <QFileInfo>
#include <vector>

namespace mte::test {
namespace {

using RendererTextTest = RendererFixture;

// Reads styles directly, without drawing, against the language file that SetUp writes, whose
// [Text] section holds just Hello and MainText4. The key is the tag's Text, or the tag name where
// Text is absent or empty, and a key with no entry is shown as it stands. So MainText4, which has
// no Text, becomes "Title", while MainText3 ends as its own name.
TEST_F(RendererTextTest, ReadsTheWordingFromTheLanguageFile)
{
    theme(
        "[MainText1]\nText=Hello\n[MainText2]\nText=Unknown\n[MainText3]\n[MainText4]\n[MainText5]\nText=\n");
    const std::pair<const char*, const char*> cases[] = {
        { "MainText1", "Hello World" }, // the key's value
        { "MainText2", "Unknown" }, // a key the language lacks shows itself
        { "MainText3", "MainText3" }, // no Text: the tag name is the key
        { "MainText4", "Title" }, { "MainText5", "MainText5" }, // an empty key shows the tag name
    };
    for (const auto& [section, wording] : cases) {
        const auto style = readTextStyle(state_, section);
        // Stops here because the next line dereferences the optional.
        ASSERT_TRUE(style) << section;
        EXPECT_EQ(style->wording, wording);
    }
}

TEST_F(RendererTextTest, ReadsColorFontAndAlignment)
{
    // One theme section per case. An empty color means readTextStyle must return no style at all,
    // which is different from 0, a black text that is drawn.
    struct Case {
        QByteArray keys;
        std::optional<std::uint32_t> color; // empty: the text is left out
        int align = 0;
    };
    // Colours are packed with red in the lowest byte, then green times 256, then blue times 65536.
    // Color=Red gives 255 although ColR=0 stands beside it, so the name outranks the parts. Parts
    // outside 0 to 1 drop the text, but a bad Align does not: "2px" still reads as 2, while 3 and
    // 1.5 fall back to 0.
    const Case cases[] = {
        { "ColR=1\nColG=0.5\nColB=0\n", 255 + 128 * 256 }, // 127.5 rounds to the even 128
        { "Color=Red\nColR=0\n", 255 },
        { "Color=Nowhere\n", 0 }, // an unknown name is black
        { "Color=Bad\n", std::nullopt }, // a malformed value
        { "ColR=1.01\n", std::nullopt },
        { "ColB=-0.01\n", std::nullopt },
        { "Font=0\nSize=-1\n", std::nullopt },
        { "Font=1\nSize=40000\n", std::nullopt },
        { "Font=3\nSize=40000\n", 0 }, // the size of a kept font is not used
        { "Align=1\n", 0, 1 },
        { "Align=2px\n", 0, 2 },
        { "Align=3\n", 0, 0 },
        { "Align=1.5\n", 0, 0 },
    };
    for (const Case& c : cases) {
        theme("[MainText1]\n" + c.keys);
        const auto style = readTextStyle(state_, "MainText1");
        // Presence is compared first, so that a case expected to be left out can skip the value
        // checks, which would dereference an empty optional.
        ASSERT_EQ(style.has_value(), c.color.has_value()) << c.keys.constData();
        if (!style)
            continue;
        EXPECT_EQ(style->color, *c.color) << c.keys.constData();
        EXPECT_EQ(style->align, c.align) << c.keys.constData();
    }
}

// Compares whole images instead of coordinates: drawText prints on the fixture's surface, a second
// surface gets the same words by hand, and the two must match pixel for pixel.
TEST_F(RendererTextTest, PlacesTheWordingByAlignmentAndOneFifthOfItsHeightLower)
{
    struct Case {
        int font;
        int align;
        const char* face;
        double points;
    };
    // Size=10 in the theme becomes 14 points for font 0 and 20 points for font 1, so the face and
    // the scale both depend on the font number.
    for (const Case c : { Case { 0, 0, "Eurostar Regular Extended", 14 }, Case { 1, 1, "Eurostar Black", 20 },
             Case { 0, 2, "Eurostar Regular Extended", 14 } }) {
        theme(QString("[MainText1]\nX=400\nY=300\nText=Hello\nSize=10\nColR=1\nFont=%1\nAlign=%2\n")
                  .arg(c.font)
                  .arg(c.align)
                  .toUtf8());
        // The surface is shared by all the cases, so the text of the previous one has to go before
        // the images are compared.
        surface_.clear(0xFFFFFF);
        renderer_.drawText("MainText1", 0, 0);
        EXPECT_EQ(surface_.fontName(), c.face);
        EXPECT_DOUBLE_EQ(surface_.fontSize(), c.points);
        EXPECT_EQ(surface_.foreColor(), 255u);

        // The same wording printed by hand where it belongs.
        PreviewSurface expected;
        expected.clear(0xFFFFFF);
        expected.setForeColor(255);
        // Face and size must be set before textWidth and textHeight are called below, as both
        // measure in the current font.
        expected.setFontName(c.face);
        expected.setFontSize(c.points);
        const QString wording = "Hello World";
        // X is the anchor of the alignment: the text starts at 400 for align 0, half its width to
        // the left for 1 and its full width to the left for 2.
        expected.currentX = 400 - c.align * expected.textWidth(wording) / 2;
        expected.currentY = 300 + expected.textHeight(wording) / 5;
        expected.print(wording);
        EXPECT_TRUE(surface_.image() == expected.image()) << c.font << " " << c.align;
        // Without this check the comparison above would also hold if neither surface had printed
        // anything.
        EXPECT_FALSE(surface_.image() == PreviewSurface().image()) << "something was printed";
    }
}

// The order of the two draws matters. Font=2 selects no font of its own, so MainText2 is printed
// in what MainText1 left on the surface, and its Size=30 has no effect.
TEST_F(RendererTextTest, OffsetsAddToThePositionAndOtherFontsKeepTheSurfaceFont)
{
    theme("[MainText1]\nX=10\nY=20\nFont=1\nSize=10\n[MainText2]\nX=10.5\nY=20\nFont=2\nSize=30\n");
    renderer_.drawText("MainText1", 0, 0);
    renderer_.drawText("MainText2", 90, -10);
    EXPECT_EQ(surface_.fontName(), "Eurostar Black");
    EXPECT_DOUBLE_EQ(surface_.fontSize(), 20);

    PreviewSurface expected;
    expected.setFontName("Eurostar Black");
    expected.setFontSize(20);
    expected.currentX = 10;
    expected.currentY = 20 + expected.textHeight("MainText1") / 5;
    expected.print("MainText1");
    // 10.5 from the theme plus the offset 90; the half pixel is kept. Likewise Y is 20 - 10 = 10
    // before the fifth of the height is added.
    expected.currentX = 100.5;
    expected.currentY = 10 + expected.textHeight("MainText2") / 5;
    expected.print("MainText2");
    EXPECT_TRUE(surface_.image() == expected.image());
}

TEST_F(RendererTextTest, TheChosenElementTakesSelectHAndMovesOnlyItsFirstText)
{
    struct Case {
        const char* element;
        // Pixels the first printed text moves down once the element is chosen: 10 is SelectH - H =
        // 60 - 50. The collection grows as well, but its text stays.
        int firstTextShift;
    };
    for (const Case c : { Case { "MainButton1", 10 }, Case { "MainButtonCollection1", 0 } }) {
        const QString e = c.element;
        theme(QString("[%1]\nTex=Red\nX=100\nY=100\nW=100\nH=50\nSelectH=60\nTEXTS=3\n"
                      "[%1TEXT1]\nY=10\nText=B\nSize=10\n" // no X: not printed, and the shift waits
                      "[%1Text2]\nX=10\nY=10\nText=A\nSize=10\n"
                      "[%1Text3]\nX=60\nY=10\nText=C\nSize=10\n")
                  .arg(e)
                  .toUtf8());
        state_.listing.setTags({ e });
        // The element covers x 100 to 199, and its texts start at 110 and 160, so each half holds
        // one text. Both areas reach 50 pixels below the plain element, which leaves room for the
        // shift. The red texture is not counted as ink, because its red channel is above the
        // limit.
        const QRect first(100, 100, 50, 100);
        const QRect third(150, 100, 50, 100);

        renderer_.chooseSelect(2); // not chosen; the chooser as listed
        renderer_.drawScreen();
        const QRect firstPlain = ink(surface_.image(), first);
        const QRect thirdPlain = ink(surface_.image(), third);
        // An empty box would make the comparisons after the choice meaningless.
        ASSERT_FALSE(firstPlain.isNull());
        ASSERT_FALSE(thirdPlain.isNull());
        // Row 155 lies below the plain element, which ends at 149, but inside the chosen one,
        // which ends at 159.
        EXPECT_EQ(pixel(150, 155), 0xFFFFFFu);

        renderer_.chooseSelect(1);
        renderer_.drawScreen();
        EXPECT_EQ(ink(surface_.image(), first), firstPlain.translated(0, c.firstTextShift)) << c.element;
        EXPECT_EQ(ink(surface_.image(), third), thirdPlain) << c.element;
        EXPECT_EQ(pixel(150, 155), 0xFF0000u) << "drawn SelectH high";
    }
}

// Styles are kept between reads; whatever changes what a text shows must
// show at the next read, also a rewrite of the same size at once.
TEST_F(RendererTextTest, AKeptStyleFollowsItsFilesAndTheColourTables)
{
    // Reads afresh on each call. If no style comes back, the failure is recorded and a default
    // style lets the remaining steps run.
    const auto read = [&] {
        const auto style = readTextStyle(state_, "MainText1");
        EXPECT_TRUE(style);
        return style.value_or(TextStyle {});
    };
    theme("[MainText1]\nX=10\nText=Hello\nColor=Red\nAlign=1\n");
    EXPECT_EQ(read().x, 10);
    EXPECT_EQ(read().align, 1);
    // This theme has exactly as many bytes as the one before, so the file size alone cannot reveal
    // the change.
    theme("[MainText1]\nX=20\nText=Hello\nColor=Red\nAlign=2\n");
    EXPECT_EQ(read().x, 20);
    EXPECT_EQ(read().align, 2);
    EXPECT_EQ(read().color, 255u);

    ASSERT_TRUE(writeIni("MainText1", "Color", QString("Blue"), state_.files.theme()));
    EXPECT_EQ(read().color, 255u * 65536);
    // Changes just the table in memory. The file still says Color=Blue, so the new green, 255 *
    // 256, can only come from looking the name up again.
    for (ColorRow& row : state_.colors.theme) {
        if (row.name == "Blue")
            row.value = "0 255 0"; // as the colour editor leaves the table
    }
    EXPECT_EQ(read().color, 255u * 256);

    EXPECT_EQ(read().wording, "Hello World");
    dir_.write("language.ini", "[Text]\nHello=Hallo Welt\n");
    EXPECT_EQ(read().wording, "Hallo Welt");
    pointAt(state_, { state_.files.theme(), {}, {}, dir_.write("other.ini", "[Text]\nHello=Salut\n") });
    EXPECT_EQ(read().wording, "Salut");
    // The new theme gives no Text, and the language file in use has no MainText1 entry, so the
    // wording falls back to the tag name.
    pointAt(state_, { dir_.write("theme2.ini", "[MainText1]\nX=30\n"), {}, {}, state_.files.language() });
    EXPECT_EQ(read().x, 30);
    EXPECT_EQ(read().wording, "MainText1");
}

// Files that did not change for a while are trusted by their stamps: a
// redraw reads no text tag again, and the colour tables still count.
TEST(TextStyles, UnchangedFilesAreNotReadAgain)
{
    EditorState state;
    pointAt(
        state, { demoGameDir() + "/Themes/Aurora.ini", {}, {}, demoGameDir() + "/Languages/English.ini" });
    // A file changed within the last five seconds may be read again despite equal stamps, which
    // would upset the counts below.
    for (const QString& file : { state.files.theme(), state.files.language() }) {
        if (QFileInfo(file).metadataChangeTime().secsTo(QDateTime::currentDateTime()) < 5)
            GTEST_SKIP() << "the demo game changed just now";
    }
    state.preview.skinColorName = "Blue";
    loadColors(state);
    const QStringList sections
        = { "ScoreText1", "ScorePlayer4Text", "ScoreTextScore4", "ScoreTextTotalScore5" };
    std::vector<TextStyle> first;
    for (const QString& section : sections)
        first.push_back(readTextStyle(state, section).value());
    // Taken after the first round, which had to read the files. From here on the count must stand
    // still.
    const int reads = textStyleReadCount();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const TextStyle again = readTextStyle(state, sections[qsizetype(i)]).value();
        EXPECT_EQ(again.x, first[i].x);
        EXPECT_EQ(again.color, first[i].color);
        EXPECT_EQ(again.wording, first[i].wording);
    }
    EXPECT_EQ(textStyleReadCount(), reads);

    for (ColorRow& row : state.colors.player) // ScoreTextScore4 is P4Light
        row.value = "1 2 3";
    // The three numbers are packed as 1 + 512 + 196608 = 197121. The new colour shows without
    // another read of the files.
    EXPECT_EQ(readTextStyle(state, "ScoreTextScore4")->color, 1u + 2 * 256 + 3 * 65536);
    EXPECT_EQ(textStyleReadCount(), reads);
}

} // namespace
} // namespace mte::test
