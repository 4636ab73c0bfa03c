// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/McToolBar.h"
#include "controls/PropertyBag.h"
#include "controls/SystemColors.h"
#include "controls/ToolbarCaption.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mte::controls;
using ButtonField = McToolBar::ButtonField;

namespace {

// Ten pixels a character, so that widths are exact.
int fixedWidth(const QString& s)
{
    return 10 * int(s.size());
}

QImage solidIcon(QRgb colour)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(colour);
    return icon;
}

void loadMainWindowDesign(McToolBar& bar)
{
    QFile file(QStringLiteral(MTE_TEST_DATA_DIR "/../../resources/design/ToolBar.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bar.readProperties(PropertyBag::fromText(QString::fromUtf8(file.readAll())));
}

} // namespace

TEST(WrapCaption, CutsBeforeTheLastNonLetterThatFits)
{
    struct Case {
        const char* text;
        int maxWidth;
        QStringList lines;
    };
    const Case cases[] = {
        { "Open", 100, { "Open" } },
        { "", 100, {} },
        { "ab cd", 40, { "ab", "cd" } }, // the blank is trimmed away
        { "ab-cd", 40, { "ab", "-cd" } }, // the hyphen starts the next line
        { "abcdef", 30, { "ab", "cd", "ef" } }, // no break candidate: cut where it is
        { "a_b_cdef", 40, { "a_b", "_cd", "ef" } }, // '_' is no break candidate
        { "abcd", 35, { "abcd" } }, // the last line is never cut
        { "ab\r\ncd", 100, { "abcd" } },
        { "  ab", 100, { "ab" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapCaption(QString::fromLatin1(c.text), c.maxWidth, fixedWidth), c.lines);
    }
}

TEST(ToolbarPaint, MainWindowBarGradientHoverAndDisabledIcon)
{
    McToolBar bar;
    loadMainWindowDesign(bar);
    bar.show();
    bar.setButtonValue(1, ButtonField::Icon, solidIcon(qRgb(0, 0, 255)));
    bar.setButtonValue(2, ButtonField::Icon, solidIcon(qRgb(255, 0, 0)));

    const QImage& img = bar.buffer();
    ASSERT_EQ(img.size(), QSize(800, 32));
    EXPECT_EQ(img.pixel(700, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(700, 31), qRgb(128, 128, 128));
    // Button 2 is disabled: its icon, centred at (40, 8), is grey.
    EXPECT_EQ(img.pixel(45, 12), qRgb(85, 85, 85));
    EXPECT_EQ(img.pixel(8, 8), qRgb(0, 0, 255));

    // Hover on button 1: a white rectangle with a 128-grey outline, and the
    // icon raised over its grey silhouette.
    bar.setButtonIndex(1);
    EXPECT_EQ(img.pixel(1, 1), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(29, 29), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(7, 7), qRgb(0, 0, 255)); // icon moved up-left by one
    EXPECT_EQ(img.pixel(24, 24), qRgb(128, 128, 128)); // silhouette down-right by one
    EXPECT_EQ(img.pixel(30, 30), img.pixel(700, 30)); // outside the rectangle
}

TEST(ToolbarPaint, FramesOnTheTopRowOfABorderlessBarGetNoInside)
{
    McToolBar bar;
    bar.resize(96, 64);
    bar.show();
    bar.setButtonsBackColor(0x000000FF);
    bar.setButtonsGradientColor(0x0000FF00);
    bar.setButtonsGradient(GradientKind::Horizontal);
    bar.setButtonCount(6);
    bar.setButtonsMode(McToolBar::ButtonsMode::Raised);
    bar.setButtonsGradient(GradientKind::Horizontal); // the preset reset it
    for (int i = 1; i <= 6; ++i)
        bar.setButtonValue(i, ButtonField::Caption, QString());
    const QImage& img = bar.buffer();
    const QRgb background = resolveControlColor(bar.backColor()).rgb();
    // Button 1 at (0, 0) and button 2 at (32, 0): frame only.
    EXPECT_EQ(img.pixel(15, 15), background);
    EXPECT_EQ(img.pixel(47, 15), background);
    EXPECT_EQ(img.pixel(31, 15), qRgb(128, 0, 0)); // dark right edge of button 1
    // Button 5 at (32, 32): the inside ramps from the gradient colour.
    EXPECT_EQ(img.pixel(33, 40), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(32 + 30, 40), qRgb(255, 0, 0));
    // Thin frame of button 5: light top-left, dark bottom-right.
    EXPECT_EQ(img.pixel(32, 32), qRgb(255, 127, 127));
    EXPECT_EQ(img.pixel(63, 63), qRgb(128, 0, 0));
}

TEST(ToolbarPaint, SeparatorsAndDisabledCaptions)
{
    McToolBar bar;
    bar.resize(96, 32);
    bar.show();
    bar.setBackColor(0x00808080);
    bar.setButtonsMode(McToolBar::ButtonsMode::Highlight);
    bar.setBackColor(0x00808080);
    bar.setButtonCount(3);
    bar.setButtonValue(2, ButtonField::Type, ToolbarButton::Type::Separator);
    bar.setButtonsPerRow(3); // relayout for the separator
    const QImage& img = bar.buffer();
    // Separator cell at 32, width 10: etched line at columns 37 and 38.
    EXPECT_EQ(img.pixel(37, 2), qRgb(64, 64, 64));
    EXPECT_EQ(img.pixel(38, 2), qRgb(191, 191, 191));
    EXPECT_EQ(img.pixel(37, 27), qRgb(64, 64, 64));
    EXPECT_EQ(img.pixel(37, 28), qRgb(128, 128, 128));
    bar.setShowSeparator(false);
    EXPECT_EQ(img.pixel(37, 2), qRgb(128, 128, 128));

    // A disabled caption takes the disabled-text colour, not ForeColor.
    QFont big = bar.captionFont();
    big.setPixelSize(20);
    big.setBold(true);
    bar.setCaptionFont(big);
    bar.setForeColor(0x000000FF);
    bar.setButtonValue(3, ButtonField::Caption, "W");
    bar.setButtonValue(3, ButtonField::Enabled, false);
    const QRgb disabled = resolveControlColor(0x80000011).rgb();
    bool sawDisabled = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 43; x < 75; ++x) {
            const QRgb p = img.pixel(x, y);
            EXPECT_FALSE(qRed(p) > qGreen(p) + 40) << x << "," << y;
            sawDisabled |= p == disabled;
        }
    EXPECT_TRUE(sawDisabled);
}
