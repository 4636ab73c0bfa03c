// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ProgressBar.h"

#include "controls/PropertyBag.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QSignalSpy>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using mte::controls::BarColorTable;
using mte::controls::ProgressBar;
using mte::controls::PropertyBag;
using Theme = ProgressBar::Theme;
using TextStyle = ProgressBar::TextStyle;
using Orientation = ProgressBar::Orientation;
using TextAlignment = ProgressBar::TextAlignment;
using TextEffect = ProgressBar::TextEffect;
using GradientDirection = ProgressBar::GradientDirection;

namespace {

constexpr QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// A bar with nothing drawn over its bands but the outline.
void plainBar(ProgressBar& bar, int width, int height)
{
    bar.resize(width, height);
    bar.setRoundedValue(0);
    bar.setTextStyle(TextStyle::None);
}

// Without antialiasing a glyph pixel has the text colour or is untouched, so the tests can count
// colours and measure exact boxes. The size is given in pixels, which keeps it apart from the
// screen's resolution.
QFont sharpFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Bounding box of the pixels of one colour, or of every pixel not of it.
QRect boxOf(const QImage& image, QRgb color, bool matching = true)
{
    // Starts null and grows by one pixel at a time; with no match it stays empty, which a caller
    // can test for.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) == color) == matching)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::set<QRgb> coloursIn(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QString designFile(const QString& name)
{
    // Goes two folders up from the path of this source, so the test needs the source tree at run
    // time.
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("../../resources/design/") + name);
}

} // namespace

TEST(ProgressBar, SettingRulesKeepMinMaxAndValueInOrder)
{
    // act starts from a new bar with the range 0 to 100 and the value 50.
    struct Case {
        const char* name;
        std::function<void(ProgressBar&)> act;
        int min, max, value;
    };
    const Case cases[] = {
        { "value above max", [](ProgressBar& b) { b.setValue(150); }, 0, 100, 100 },
        { "value below min", [](ProgressBar& b) { b.setValue(-5); }, 0, 100, 0 },
        { "max 0 becomes 1", [](ProgressBar& b) { b.setMax(0); }, 0, 1, 1 },
        { "max under min",
            [](ProgressBar& b) {
                // The maximum must stay above the minimum: 5 is not above 10, so it becomes 10 + 1
                // = 11, and the value 50 is lowered to it.
                b.setMin(10);
                b.setMax(5);
            },
            10, 11, 11 },
        { "min at max", [](ProgressBar& b) { b.setMin(100); }, 99, 100, 99 },
        { "negative min", [](ProgressBar& b) { b.setMin(-3); }, 0, 100, 50 },
        { "min raises value",
            [](ProgressBar& b) {
                b.setValue(0);
                b.setMin(20);
            },
            20, 100, 20 },
        { "max lowers value", [](ProgressBar& b) { b.setMax(30); }, 0, 30, 30 },
        { "min below max 1",
            [](ProgressBar& b) {
                // Lowers the value from 50 to 1. A minimum of 5 is then beyond the maximum and
                // becomes 1 - 1 = 0.
                b.setMax(1);
                b.setMin(5);
            },
            0, 1, 1 },
        { "largest range",
            [](ProgressBar& b) {
                // Works at the edge of int: the minimum becomes INT_MAX - 1 and pulls the value up
                // with it, and the last call gives the maximum min + 1 = INT_MAX, with no
                // overflow.
                b.setMax(INT_MAX);
                b.setMin(INT_MAX);
                b.setMax(INT_MIN);
            },
            INT_MAX - 1, INT_MAX, INT_MAX - 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar bar;
        c.act(bar);
        EXPECT_EQ(bar.min(), c.min);
        EXPECT_EQ(bar.max(), c.max);
        EXPECT_EQ(bar.value(), c.value);
    }
}

// A call counts even if it is corrected or changes nothing: 150 is stored as 100 with one notice,
// and setMax(100) repeats the value that is already there.
TEST(ProgressBar, EveryAssignmentNotifiesUnderItsStoredNameAndRedraws)
{
    ProgressBar bar;
    plainBar(bar, 100, 20);
    QSignalSpy spy(&bar, &ProgressBar::propertyChanged);
    const QImage before = bar.buffer();

    bar.setValue(150);
    bar.setMax(100);
    bar.setTheme(Theme::Red);
    bar.setEnabled(false);
    bar.setTextFont(sharpFont());
    bar.setCustomColor1(0);

    QStringList names;
    for (const auto& args : spy)
        names << args.at(0).toString();
    // The names are compared letter by letter, in the order of the calls. PBSCustomeColor1 is how
    // setCustomColor1 reports itself, even while a theme other than Custom is in use.
    EXPECT_EQ(names, (QStringList { "Value", "Max", "Theme", "Enabled", "TextFont", "PBSCustomeColor1" }));
    EXPECT_NE(bar.buffer(), before);
}

TEST(ProgressBar, ThemesGiveTheirColours)
{
    ProgressBar bar;
    plainBar(bar, 100, 20);
    // Checks entries 0 to 16. Nine colours fill the even ones and the odd ones repeat the entry
    // before; entry 16 has no partner, hence i < 8, which keeps the index from reaching 17.
    const auto expectEntries = [&](const std::array<QRgb, 9>& even) {
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(bar.barColors()[2 * i], even[i]) << "entry " << 2 * i;
            if (i < 8) {
                EXPECT_EQ(bar.barColors()[2 * i + 1], even[i]) << "entry " << 2 * i + 1;
            }
        }
    };

    expectEntries({ rgb(248, 246, 242), rgb(233, 227, 211), rgb(226, 215, 182), rgb(239, 233, 215),
        rgb(251, 244, 223), rgb(239, 213, 133), rgb(203, 166, 57), rgb(237, 224, 187), rgb(204, 168, 62) });

    bar.setTheme(Theme::Azure);
    EXPECT_EQ(bar.barColors()[10], rgb(67, 208, 255));
    EXPECT_EQ(bar.barColors()[16], rgb(23, 139, 211));

    // Set while Azure is still in use; the table is checked once Theme::Custom is chosen. Entry 4
    // then holds the second colour, 0xC0 = 192, and entries 12 and 16 the first, 0x40 = 64.
    bar.setCustomColor1(0x00404040);
    bar.setCustomColor2(0x00C0C0C0);
    bar.setTheme(Theme::Custom);
    const std::array<QRgb, 9> custom { rgb(255, 255, 255), rgb(242, 242, 242), rgb(192, 192, 192),
        rgb(255, 255, 255), rgb(244, 244, 244), rgb(114, 114, 114), rgb(64, 64, 64), rgb(144, 144, 144),
        rgb(64, 64, 64) };
    expectEntries(custom);

    bar.setTheme(Theme(11)); // unknown themes keep the last colours
    expectEntries(custom);

    // Greyed: (203 + 57 + 57) / 3 = 105.67 gives 106; colour 12 starts the
    // lower filled band, drawn at the half-height row.
    bar.setTheme(Theme::Red);
    bar.setEnabled(false);
    EXPECT_EQ(bar.barColors()[12], rgb(106, 106, 106));
    EXPECT_EQ(bar.buffer().pixel(5, 10), rgb(106, 106, 106));
    // Enabling again has to bring back the colours of the theme, so greying may not replace them
    // for good.
    bar.setEnabled(true);
    EXPECT_EQ(bar.barColors()[12], rgb(203, 57, 57));
}

TEST(ProgressBar, GradientTwoColourGivesExactSteps)
{
    QImage image(5, 2, QImage::Format_ARGB32);
    const QRgb untouched = rgb(1, 2, 3);
    image.fill(untouched);

    // Across from black to white over the right four pixels of the top row.
    ProgressBar::gradientTwoColour(
        image, GradientDirection::Across, rgb(0, 0, 0), rgb(255, 255, 255), 1, 0, 5, 1);
    // The last four arguments are two corners, the second outside the area, so columns 1 to 4 of
    // row 0 are painted. Steps of 255 / 4 = 63.75 are cut to 63, 127 and 191; the end colour
    // itself is not reached.
    EXPECT_EQ(image.pixel(0, 0), untouched);
    EXPECT_EQ(image.pixel(1, 0), rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), rgb(63, 63, 63));
    EXPECT_EQ(image.pixel(3, 0), rgb(127, 127, 127));
    EXPECT_EQ(image.pixel(4, 0), rgb(191, 191, 191));
    EXPECT_EQ(image.pixel(4, 1), untouched);

    // Down, falling and rising components: 65280 * 1 / 3 = 21760 is 85.
    QImage column(1, 3, QImage::Format_ARGB32);
    ProgressBar::gradientTwoColour(
        column, GradientDirection::Down, rgb(255, 0, 100), rgb(0, 255, 100), 0, 0, 1, 3);
    EXPECT_EQ(column.pixel(0, 0), rgb(255, 0, 100));
    EXPECT_EQ(column.pixel(0, 1), rgb(170, 85, 100));
    EXPECT_EQ(column.pixel(0, 2), rgb(85, 170, 100));

    // Empty rectangles, unknown directions and areas beyond the image.
    const QImage before = image;
    const QRgb nine = rgb(9, 9, 9);
    // Columns 3 to 3 and rows 2 to 1 hold no pixels, so the first two calls have nothing to paint.
    ProgressBar::gradientTwoColour(image, GradientDirection::Across, nine, nine, 3, 0, 3, 2);
    ProgressBar::gradientTwoColour(image, GradientDirection::Down, nine, nine, 0, 2, 5, 1);
    ProgressBar::gradientTwoColour(image, GradientDirection(2), nine, nine, 0, 0, 5, 2);
    EXPECT_EQ(image, before);
    ProgressBar::gradientTwoColour(image, GradientDirection::Down, nine, nine, -50, -50, 500, 500);
    EXPECT_EQ(image.pixel(4, 1), rgb(9, 9, 9));

    QImage square(3, 3, QImage::Format_ARGB32);
    ProgressBar::drawGradientFourColour(
        square, 0, 0, 3, 3, rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255));
    // The corner colours come in the order top left, top right, bottom left, bottom right, and
    // here, unlike in the two-colour ramps, the last row and column reach them.
    EXPECT_EQ(square.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(square.pixel(2, 0), rgb(0, 255, 0));
    EXPECT_EQ(square.pixel(0, 2), rgb(0, 0, 255));
    EXPECT_EQ(square.pixel(2, 2), rgb(255, 255, 255));
    // Steps truncate toward zero: red falls from 255 to 128 at the left, rises to 127 at the right.
    EXPECT_EQ(square.pixel(1, 1), rgb(128, 127, 127));
}

TEST(ProgressBar, BandsFillByValueInBothOrientations)
{
    ProgressBar bar;
    plainBar(bar, 800, 20);

    bar.setValue(1); // 1 % of 800 pixels
    // Columns 0 to 7 are filled: 7 looks like 3, and 8 looks like the empty part at 100. Row 5
    // lies in the upper band, clear of the outline.
    EXPECT_EQ(bar.buffer().pixel(7, 5), bar.buffer().pixel(3, 5));
    EXPECT_EQ(bar.buffer().pixel(8, 5), bar.buffer().pixel(100, 5));
    EXPECT_NE(bar.buffer().pixel(7, 5), bar.buffer().pixel(8, 5));
    EXPECT_EQ(bar.buffer().pixel(3, 10), bar.barColors()[12]); // lower bands start at row 20 / 2
    EXPECT_EQ(bar.buffer().pixel(100, 10), bar.barColors()[4]);
    // The one-pixel outline is drawn over the bands in entry 16, so (0, 12) shows it although the
    // bar is filled there.
    for (const QPoint p : { QPoint(0, 0), QPoint(400, 0), QPoint(799, 19), QPoint(0, 12) })
        EXPECT_EQ(bar.buffer().pixel(p), bar.barColors()[16]) << p.x() << "," << p.y();

    bar.setValue(0);
    EXPECT_EQ(bar.buffer().pixel(3, 5), bar.buffer().pixel(100, 5));

    // The fill length rounds halves to even: 1/16 of 8 is 0.5, 3/16 is 1.5.
    plainBar(bar, 8, 20);
    bar.setMax(16);
    // At 0.5 pixels nothing is filled, so column 1 equals the empty column 5. With the value 3 the
    // length is 1.5, two columns are filled and column 1 differs.
    bar.setValue(1);
    EXPECT_EQ(bar.buffer().pixel(1, 5), bar.buffer().pixel(5, 5));
    bar.setValue(3);
    EXPECT_NE(bar.buffer().pixel(1, 5), bar.buffer().pixel(5, 5));
    EXPECT_EQ(bar.buffer().pixel(2, 5), bar.buffer().pixel(5, 5))
        << "2 pixels filled, the first under the outline";

    // Vertical: fills from the top, the bands split at the half width.
    plainBar(bar, 20, 100);
    // A height of 100 and a value of 30 fill rows 0 to 29. The half width is 20 / 2 = 10, so
    // column 10 opens the second band, with entry 12 in the filled part and entry 4 in the empty
    // one.
    bar.setMax(100);
    bar.setOrientation(Orientation::Vertical);
    bar.setValue(30);
    EXPECT_EQ(bar.buffer().pixel(5, 29), bar.buffer().pixel(5, 3));
    EXPECT_NE(bar.buffer().pixel(5, 29), bar.buffer().pixel(5, 30));
    EXPECT_EQ(bar.buffer().pixel(5, 30), bar.buffer().pixel(5, 80));
    EXPECT_EQ(bar.buffer().pixel(10, 20), bar.barColors()[12]);
    EXPECT_EQ(bar.buffer().pixel(10, 50), bar.barColors()[4]);

    bar.setOrientation(Orientation(3)); // no bands at all
    EXPECT_EQ(bar.buffer().pixel(5, 20), bar.palette().color(bar.backgroundRole()).rgb());
}

TEST(ProgressBar, RoundedCornersShapeTheWindowAndTheBuffer)
{
    ProgressBar bar;
    bar.resize(100, 20);
    bar.setTextStyle(TextStyle::None);
    bar.setRoundedValue(10);
    for (const QPoint corner : { QPoint(0, 0), QPoint(99, 0), QPoint(0, 19), QPoint(99, 19) }) {
        EXPECT_EQ(qAlpha(bar.buffer().pixel(corner)), 0);
        EXPECT_FALSE(bar.mask().contains(corner));
    }
    EXPECT_TRUE(bar.mask().contains(QPoint(50, 10)));
    EXPECT_EQ(bar.buffer().pixel(50, 0), bar.barColors()[16]); // outline follows the edge
    // At (1, 1) the outline runs inside the corner, while the pixel at (3, 1) already lies behind
    // it.
    EXPECT_EQ(bar.buffer().pixel(5, 0), bar.barColors()[16]);
    EXPECT_EQ(bar.buffer().pixel(1, 1), bar.barColors()[16]);
    EXPECT_NE(bar.buffer().pixel(3, 1), bar.barColors()[16]);

    bar.setRoundedValue(0);
    // In Qt an empty mask means a window that is not clipped, so the square bar has none, while
    // roundedShape answers the full rectangle for a radius of 0.
    EXPECT_TRUE(bar.mask().isEmpty());
    EXPECT_EQ(bar.buffer().pixel(0, 0), bar.barColors()[16]);
    EXPECT_EQ(bar.buffer().pixel(99, 19), bar.barColors()[16]);
    EXPECT_EQ(ProgressBar::roundedShape(100, 20, 0), QRegion(0, 0, 100, 20));
}

TEST(ProgressBar, CaptionTextFollowsTextStyle)
{
    struct Case {
        TextStyle style;
        int value, max;
        QString caption;
    };
    // The percentage shows up to 15 significant digits, as 1 of 3 does, and no trailing zeros: 50
    // of 200 is 25%. A style without a name gives an empty caption.
    const Case cases[] = {
        { TextStyle::Value, 42, 100, "42" },
        { TextStyle::Percentage, 1, 3, "33.3333333333333%" },
        { TextStyle::Percentage, 50, 100, "50%" },
        { TextStyle::Percentage, 50, 200, "25%" },
        { TextStyle::Text, 50, 100, "Percent" },
        { TextStyle(4), 50, 100, "" },
    };
    for (const Case& c : cases) {
        ProgressBar bar;
        bar.setText("Percent");
        bar.setTextStyle(c.style);
        bar.setMax(c.max);
        bar.setValue(c.value);
        EXPECT_EQ(bar.caption(), c.caption) << "style " << int(c.style);
    }
}

TEST(ProgressBar, CaptionOriginCoversNinePositionsRoundingHalvesToEven)
{
    struct Case {
        TextAlignment alignment;
        int width, height, textWidth, textHeight;
        QPoint origin;
    };
    // In the middle the origin is half the free space less 1: (800 - 25) / 2 - 1 = 386.5 gives
    // 386, and (20 - 13) / 2 - 1 = 2.5 gives 2. On the right it is 800 - 25 - 3 = 772, at the
    // bottom 20 - 13 - 1 = 6. The numbers 0 and 10, just outside the nine positions, give (0, 0).
    const Case cases[] = {
        { TextAlignment::TopLeft, 800, 20, 25, 13, { 1, 0 } },
        { TextAlignment::MiddleLeft, 800, 20, 25, 13, { 1, 2 } },
        { TextAlignment::BottomLeft, 800, 20, 25, 13, { 1, 6 } },
        { TextAlignment::TopCenter, 800, 20, 25, 13, { 386, 0 } },
        { TextAlignment::Center, 800, 20, 25, 13, { 386, 2 } },
        { TextAlignment::BottomCenter, 800, 20, 25, 13, { 386, 6 } },
        { TextAlignment::TopRight, 800, 20, 25, 13, { 772, 0 } },
        { TextAlignment::MiddleRight, 800, 20, 25, 13, { 772, 2 } },
        { TextAlignment::BottomRight, 800, 20, 25, 13, { 772, 6 } },
        { TextAlignment(0), 800, 20, 25, 13, { 0, 0 } }, { TextAlignment(10), 800, 20, 25, 13, { 0, 0 } },
        { TextAlignment::Center, 801, 20, 24, 11, { 388, 4 } }, // 387.5 and 3.5 go up to even
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ProgressBar::captionOrigin(c.alignment, c.width, c.height, c.textWidth, c.textHeight), c.origin)
            << "alignment " << int(c.alignment) << " width " << c.width;
}

TEST(ProgressBar, CaptionEffectsPrintTheirCopies)
{
    const QRgb red = rgb(255, 0, 0), blue = rgb(0, 0, 255), grey = rgb(128, 128, 128);
    // Builds a new bar for each picture, so settings cannot carry over between cases. With red in
    // the low byte, 0x000000FF makes the text red and 0x00FF0000 the effect blue.
    const auto render = [](TextEffect effect, TextAlignment alignment, bool enabled) {
        ProgressBar bar;
        bar.resize(200, 40);
        bar.setRoundedValue(0);
        bar.setOrientation(Orientation::None); // a plain background, only outline and caption
        bar.setTextFont(sharpFont());
        bar.setText("Wg");
        bar.setTextForeColor(0x000000FF);
        bar.setTextEffectColor(0x00FF0000);
        bar.setTextAlignment(alignment);
        bar.setTextEffect(effect);
        bar.setEnabled(enabled);
        // Leave out the outline: only the caption's pixels count.
        return bar.buffer().copy(1, 1, 198, 38);
    };
    const QImage plain = render(TextEffect::Plain, TextAlignment::Center, true);
    const QRgb background = plain.pixel(0, 0);
    const QRect text = boxOf(plain, red);
    ASSERT_FALSE(text.isEmpty());

    struct Case {
        TextEffect effect;
        std::set<QRgb> colours;
        QMargins grown; // of all caption pixels around the text colour's
    };
    // The margins read left, top, right, bottom: DropShadow adds one pixel to the right and one
    // below, and Embossed adds none above.
    const Case cases[] = {
        { TextEffect::Plain, { red }, { 0, 0, 0, 0 } },
        { TextEffect::Engraved, { blue, grey, red }, { 1, 1, 1, 1 } },
        { TextEffect::Embossed, { blue, grey, red }, { 1, 0, 1, 1 } },
        { TextEffect::Outlined, { blue, red }, { 1, 1, 1, 1 } },
        { TextEffect::DropShadow, { blue, red }, { 0, 0, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.effect));
        const QImage image = render(c.effect, TextAlignment::Center, true);
        std::set<QRgb> colours = coloursIn(image);
        colours.erase(background);
        EXPECT_EQ(colours, c.colours);
        // The main text stays in its place under each effect; the copies lie around it and widen
        // just the outer box.
        EXPECT_EQ(boxOf(image, red), text);
        EXPECT_EQ(boxOf(image, background, false), text.marginsAdded(c.grown));
    }

    // An effect without a name draws no caption at all.
    const QImage none = render(TextEffect(6), TextAlignment::Center, true);
    EXPECT_EQ(coloursIn(none), std::set<QRgb> { background });

    std::set<QRgb> greyed = coloursIn(render(TextEffect::DropShadow, TextAlignment::Center, false));
    greyed.erase(background);
    // The mean of 255, 0 and 0 is 85, whichever channel holds the 255.
    EXPECT_EQ(greyed, std::set<QRgb> { rgb(85, 85, 85) }); // red and blue both turn into this grey

    // The caption sits where captionOrigin puts it.
    const QFontMetrics metrics(sharpFont(), &plain);
    const QSize textSize(metrics.horizontalAdvance("Wg"), metrics.height());
    for (const auto alignment :
        { TextAlignment::TopLeft, TextAlignment::Center, TextAlignment::BottomRight }) {
        const QPoint origin
            = ProgressBar::captionOrigin(alignment, 200, 40, textSize.width(), textSize.height());
        const QRect cell(origin - QPoint(1, 1), textSize); // the copy is offset by the outline
        EXPECT_TRUE(cell.contains(boxOf(render(TextEffect::Plain, alignment, true), red)))
            << "alignment " << int(alignment);
    }
}

TEST(ProgressBar, StoredSettingsUseTheirOwnDefaults)
{
    ProgressBar created;
    PropertyBag written;
    created.writeProperties(written);
    // Only the creation values that differ from the stored defaults.
    EXPECT_EQ(written.keys(), (QStringList { "text", "texteffect", "texteffectcolor", "textstyle" }));

    ProgressBar loaded;
    // Reading an empty bag takes the object's name as the text, so the name is set first. The
    // style, effect and effect colour checked below are stored defaults that differ from those of
    // a new bar.
    loaded.setObjectName("ProgressBar1");
    loaded.readProperties(PropertyBag());
    EXPECT_EQ(loaded.text(), "ProgressBar1");
    EXPECT_EQ(loaded.textStyle(), TextStyle::Value);
    EXPECT_EQ(loaded.textEffect(), TextEffect::Plain);
    EXPECT_EQ(loaded.textEffectColor(), 0x00C8C8C8u);
    EXPECT_EQ(loaded.value(), 50);
    EXPECT_EQ(loaded.roundedValue(), 5);
}

TEST(ProgressBar, StoredSettingsRoundTripThroughText)
{
    ProgressBar bar;
    // The range goes first: under the initial maximum of 100 a value of 300 would be lowered to
    // 100.
    bar.setMax(400);
    bar.setMin(20);
    bar.setValue(300);
    bar.setRoundedValue(3);
    bar.setEnabled(false);
    bar.setTheme(Theme::Lime);
    bar.setTextStyle(TextStyle::Percentage);
    bar.setOrientation(Orientation::Vertical);
    bar.setTextAlignment(TextAlignment::BottomRight);
    // The line break puts the text form to the test, since that form separates properties by line
    // ends.
    bar.setText("two\nlines");
    bar.setTextEffectColor(0x8000000F);
    bar.setTextEffect(TextEffect::Outlined);
    bar.setTextForeColor(0x00123456);
    bar.setTextFont(QFont("Liberation Sans", 11, QFont::Bold));
    bar.setCustomColor1(0x00010203);
    bar.setCustomColor2(0x00040506);
    PropertyBag bag;
    bar.writeProperties(bag);

    ProgressBar back;
    back.readProperties(PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(back.max(), 400);
    EXPECT_EQ(back.min(), 20);
    EXPECT_EQ(back.value(), 300);
    EXPECT_EQ(back.roundedValue(), 3);
    EXPECT_FALSE(back.enabled());
    EXPECT_EQ(back.theme(), Theme::Lime);
    EXPECT_EQ(back.textStyle(), TextStyle::Percentage);
    EXPECT_EQ(back.orientation(), Orientation::Vertical);
    EXPECT_EQ(back.textAlignment(), TextAlignment::BottomRight);
    EXPECT_EQ(back.text(), "two\nlines");
    EXPECT_EQ(back.textEffectColor(), 0x8000000Fu);
    EXPECT_EQ(back.textEffect(), TextEffect::Outlined);
    EXPECT_EQ(back.textForeColor(), 0x00123456u);
    EXPECT_EQ(back.textFont(), QFont("Liberation Sans", 11, QFont::Bold));
    EXPECT_EQ(back.customColor1(), 0x00010203u);
    EXPECT_EQ(back.customColor2(), 0x00040506u);

    // Read again into a bar whose range lies above the stored one; a value
    // that does not read is skipped and the property keeps its value.
    ProgressBar used;
    // Starts from a range of 500 to 1000. If the stored 100 simply went through setMax, the old
    // minimum of 500 would turn it into 501, so the stored range must not be measured against the
    // old one.
    used.setMax(1000);
    used.setMin(500);
    used.setTheme(Theme::Teal);
    used.readProperties(PropertyBag::fromText("max=100\nmin=10\nvalue=60\ntheme=blue\n"));
    EXPECT_EQ(used.max(), 100);
    EXPECT_EQ(used.min(), 10);
    EXPECT_EQ(used.value(), 60);
    EXPECT_EQ(used.theme(), Theme::Teal);
}

TEST(ProgressBar, NumbersWithoutANameAreKeptAndStored)
{
    // The drawing tests show what such numbers do on screen; here they have to survive the way
    // through text without being pulled into range.
    ProgressBar bar;
    bar.setTheme(Theme(11));
    bar.setTextStyle(TextStyle(4));
    bar.setOrientation(Orientation(3));
    bar.setTextAlignment(TextAlignment(10));
    bar.setTextEffect(TextEffect(6));
    PropertyBag bag;
    bar.writeProperties(bag);

    ProgressBar back;
    back.readProperties(PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(back.theme(), Theme(11));
    EXPECT_EQ(back.textStyle(), TextStyle(4));
    EXPECT_EQ(back.orientation(), Orientation(3));
    EXPECT_EQ(back.textAlignment(), TextAlignment(10));
    EXPECT_EQ(back.textEffect(), TextEffect(6));
}

TEST(ProgressBar, MainWindowDesignLoadsAndWritesBackTheSame)
{
    const QString text = QString::fromUtf8(mte::test::readBytes(designFile("ProgressBar1.txt")));
    ASSERT_FALSE(text.isEmpty());
    const PropertyBag design = PropertyBag::fromText(text);

    ProgressBar bar;
    bar.setObjectName("ProgressBar1");
    bar.resize(800, 20);
    bar.readProperties(design);
    EXPECT_EQ(bar.theme(), Theme::Custom);
    // Both go with the second custom colour: as in ThemesGiveTheirColours, 192 sits in entry 4 and
    // 244 in entry 8.
    EXPECT_EQ(bar.barColors()[8], rgb(244, 244, 244));
    EXPECT_EQ(bar.barColors()[4], rgb(192, 192, 192));
    EXPECT_EQ(bar.caption(), "Percent");
    EXPECT_EQ(bar.textEffect(), TextEffect::DropShadow);
    EXPECT_EQ(bar.textEffectColor(), 0x00FFFFFFu);
    EXPECT_EQ(bar.textFont().family(), "Arial");
    EXPECT_EQ(bar.textFont().pointSizeF(), 8.25);
    EXPECT_EQ(bar.textFont().weight(), QFont::Normal);
    EXPECT_TRUE(bar.mask().isEmpty()); // RoundedValue 0
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 100);
    EXPECT_EQ(bar.orientation(), Orientation::Horizontal);
    EXPECT_EQ(bar.textAlignment(), TextAlignment::Center);
    EXPECT_EQ(bar.textForeColor(), 0u);
    EXPECT_TRUE(bar.enabled());

    PropertyBag written;
    bar.writeProperties(written);
    // The design holds the properties that differ from the stored defaults, so writing has to
    // leave out the same ones. The text is compared after one pass through the bag, which takes
    // differences of layout in the file out of the comparison.
    EXPECT_EQ(written.keys(), design.keys());
    EXPECT_EQ(written.toText(), PropertyBag::fromText(text).toText());
}
