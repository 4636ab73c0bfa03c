// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/FontMapping.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace mte;

namespace {

bool installed(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

double width(const QFont& font, const QString& text)
{
    // Measuring against an image of 3780 dots per metre, about 96 per inch (3780 x 0.0254), keeps
    // the widths independent of the screen the tests run on.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return QFontMetricsF(font, &device).horizontalAdvance(text);
}

} // namespace

TEST(FontMapping, NamedFacesResolveToInstalledFamilies)
{
    const struct {
        const char* face;
        const char* standIn;
        QFont::Weight weight;
        int stretch;
    } cases[] = {
        { "Eurostar Regular Extended", "DejaVu Sans", QFont::Normal, 125 },
        { "Eurostar Black", "DejaVu Sans", QFont::Bold, 115 },
        { "Courier New", "Liberation Mono", QFont::Normal, 100 },
        { "Arial Black", "DejaVu Sans", QFont::Bold, 100 },
        { "MS Sans Serif", "Liberation Sans", QFont::Normal, 100 },
        { "No Such Face 123", "DejaVu Sans", QFont::Normal, 100 },
    };
    for (const auto& c : cases) {
        const QString face = QString::fromLatin1(c.face);
        const MappedFace mapped = mapFontFace(face);
        EXPECT_TRUE(installed(mapped.family)) << c.face << " -> " << qPrintable(mapped.family);
        if (!installed(face)) {
            EXPECT_EQ(mapped.family, QString::fromLatin1(c.standIn)) << c.face;
            EXPECT_EQ(mapped.weight, c.weight) << c.face;
            EXPECT_EQ(mapped.stretch, c.stretch) << c.face;
        }
        // QFontInfo tells the family Qt really uses, not the one asked for, so a silent
        // substitution would fail here.
        EXPECT_EQ(QFontInfo(makePreviewFont(face, 12)).family(), mapped.family) << c.face;
    }
    // An installed face wins, whatever the letter case of the name.
    EXPECT_EQ(mapFontFace("dejavu serif").family, "DejaVu Serif");
    // A face that is found is not widened.
    EXPECT_EQ(mapFontFace("dejavu serif").stretch, 100);
}

TEST(FontMapping, StandInsKeepTheFacesCharacter)
{
    const QString text = QStringLiteral("Melodrex Sing");
    const double plain = width(makePreviewFont("DejaVu Sans", 14), text);
    if (!installed("Eurostar Regular Extended")) {
        // A stretch of 125 should make the text 1.25 times as wide as plain DejaVu Sans; ratios
        // from 1.20 to 1.30 pass.
        EXPECT_NEAR(
            width(makePreviewFont("Eurostar Regular Extended", 14), text) / plain, 1.25, 0.05); // extended
    }
    if (!installed("Eurostar Black")) {
        // Bold weight and a stretch of 115 both add width, so just the direction is checked.
        EXPECT_GT(width(makePreviewFont("Eurostar Black", 14), text), plain);
    }
    if (!installed("Courier New")) { // fixed pitch
        // Four narrow and four wide letters take the same width in a fixed pitch font alone.
        EXPECT_DOUBLE_EQ(width(makePreviewFont("Courier New", 14), "iiii"),
            width(makePreviewFont("Courier New", 14), "WWWW"));
    }
}
