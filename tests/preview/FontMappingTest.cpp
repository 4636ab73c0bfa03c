#include "preview/FontMapping.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

using namespace mte;

namespace {

bool Installed(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

double Width(const QFont& font, const QString& text)
{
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
        const MappedFace mapped = MapFontFace(face);
        EXPECT_TRUE(Installed(mapped.family)) << c.face << " -> " << qPrintable(mapped.family);
        if (!Installed(face)) {
            EXPECT_EQ(mapped.family, QString::fromLatin1(c.standIn)) << c.face;
            EXPECT_EQ(mapped.weight, c.weight) << c.face;
            EXPECT_EQ(mapped.stretch, c.stretch) << c.face;
        }
        EXPECT_EQ(QFontInfo(MakePreviewFont(face, 12)).family(), mapped.family) << c.face;
    }
    // An installed face wins, whatever the letter case of the name.
    EXPECT_EQ(MapFontFace("dejavu serif").family, "DejaVu Serif");
    EXPECT_EQ(MapFontFace("dejavu serif").stretch, 100);
}

TEST(FontMapping, StandInsKeepTheFacesCharacter)
{
    const QString text = QStringLiteral("Melodrex Sing");
    const double plain = Width(MakePreviewFont("DejaVu Sans", 14), text);
    if (!Installed("Eurostar Regular Extended")) {
        EXPECT_NEAR(Width(MakePreviewFont("Eurostar Regular Extended", 14), text) / plain, 1.25, 0.05); // extended
    }
    if (!Installed("Eurostar Black")) {
        EXPECT_GT(Width(MakePreviewFont("Eurostar Black", 14), text), plain);
    }
    if (!Installed("Courier New")) { // fixed pitch
        EXPECT_DOUBLE_EQ(Width(MakePreviewFont("Courier New", 14), "iiii"), Width(MakePreviewFont("Courier New", 14), "WWWW"));
    }
}
