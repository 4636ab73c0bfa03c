// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TextMeasure.h"

#include "preview/PreviewSurface.h"

#include <gtest/gtest.h>

using namespace mte;

// Kept extents must be what the surface measures, font by font, also after
// the font changed and back.
TEST(TextMeasure, GivesWhatTheSurfaceMeasuresInItsCurrentFont)
{
    // Extended appears at 14 and 14.5 points, so extents kept under a rounded size would be mixed
    // up. Size 0 is covered too.
    const struct {
        const char* face;
        double points;
    } fonts[] = { { "Eurostar Regular Extended", 14 }, { "Eurostar Black", 20 }, { "Courier New", 9.5 },
        { "Eurostar Regular Extended", 14.5 }, { "Eurostar Black", 0 } };
    // Includes a trailing space, an empty text, a line break and letters outside Latin-1, where
    // widths or heights could easily go wrong.
    const QString texts[]
        = { "Hello World", "Hello World ", "", "two\nlines", "iiii", "WWWW", "\u0141\u0105czna" };
    PreviewSurface surface;
    // The second round asks for every text again after all the other fonts have been set, so
    // extents kept from the first round must still match their own font.
    for (int round = 0; round < 2; ++round) {
        for (const auto& f : fonts) {
            surface.setFontName(f.face);
            surface.setFontSize(f.points);
            for (const QString& text : texts) {
                const TextExtent extent = measureText(surface, text);
                EXPECT_EQ(extent.width, surface.textWidth(text))
                    << f.face << " " << f.points << " " << qPrintable(text);
                EXPECT_EQ(extent.height, surface.textHeight(text))
                    << f.face << " " << f.points << " " << qPrintable(text);
            }
        }
    }
}
