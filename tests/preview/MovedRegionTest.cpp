// SPDX-License-Identifier: GPL-3.0-or-later
// What a drag's redraw changes: every pixel that differs from the picture
// before lies where a moved element was or is now.
#include "preview/MovedRegion.h"

#include "RendererTestSupport.h"

namespace mte::test {
namespace {

class MovedRegionTest : public RendererFixture { };

// The pixels of after that differ from before and lie outside region.
int strayPixels(const QImage& before, const QImage& after, const QRegion& region)
{
    int stray = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && !region.contains(QPoint(x, y)))
                ++stray;
        }
    }
    return stray;
}

TEST_F(MovedRegionTest, EveryChangedPixelOfAMoveOrResizeLiesInIt)
{
    // Glyphs that reach past their advance box, in both fonts and each
    // alignment, over and under textures.
    dir_.write("language.ini", "[Text]\nHello=Hello World\nWide=j_W/|\\\xC4gyf\nTall=\xC4\xD6j\n");
    theme("[MainBackground]\nTex=Yellow\n"
          "[MainStatic1]\nTex=Green\nX=10\nY=20\nW=30\nH=40\n"
          "[MainStatic2]\nTex=Blue\nX=50\nY=60\nW=-1\nH=-1\n"
          "[MainStatic3]\nTex=Black\nX=60\nY=70\nW=200\nH=100\n"
          "[MainText1]\nX=100\nY=100\nText=Wide\nSize=18\nFont=0\nColR=1\n"
          "[MainText2]\nX=400\nY=300\nText=Tall\nSize=30\nFont=1\nAlign=1\n"
          "[MainText3]\nX=700\nY=400\nText=Wide\nSize=12\nFont=1\nAlign=2\n"
          "[MainButton1]\nTex=Red\nX=200\nY=10\nW=90\nH=20\nSelectH=50\nTEXTS=1\n"
          "[MainButton1Text1]\nX=5\nY=2\nText=Hello\nSize=10\n");
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainText1", "MainStatic3", "MainText2",
        "MainText3", "MainButton1", "MainButton1Text1" });
    const struct Case {
        const char* tag;
        QList<std::pair<const char*, const char*>> values;
    } cases[] = {
        { "MainStatic1", { { "X", "37" }, { "Y", "45" } } },
        { "MainStatic1", { { "W", "61" }, { "H", "3" } } },
        { "MainStatic2", { { "X", "300" } } },
        { "MainStatic3", { { "Y", "71" } } },
        { "MainText1", { { "X", "101" } } },
        { "MainText1", { { "X", "90" }, { "Y", "130" } } },
        { "MainText2", { { "Y", "290" } } },
        { "MainText3", { { "X", "650" }, { "Y", "20" } } },
        { "MainButton1", { { "X", "250" }, { "Y", "80" } } },
    };
    // A large text's first drawing in a process can come out a few shades
    // off at its edges, depending on what was drawn before it; its later
    // drawings are all alike, and those are what this compares.
    renderer_.drawScreen();
    for (const Case& c : cases) {
        renderer_.clearOverrides();
        renderer_.drawScreen();
        const QImage before = surface_.image().copy();
        const ElementMap mapBefore = renderer_.elementMap();
        for (const auto& [key, value] : c.values)
            renderer_.setOverride(c.tag, key, value);
        renderer_.drawScreen();
        const std::optional<QRegion> region = movedRegion(mapBefore, renderer_.elementMap());
        ASSERT_TRUE(region) << c.tag;
        EXPECT_FALSE(region->isEmpty()) << c.tag;
        EXPECT_FALSE(before == surface_.image()) << c.tag << " moved";
        EXPECT_EQ(strayPixels(before, surface_.image(), *region), 0)
            << c.tag << " " << c.values.first().first;
    }
}

TEST_F(MovedRegionTest, IsEmptyWithNothingMovedAndUnknownWhenOtherElementsWereDrawn)
{
    theme("[MainStatic1]\nTex=Green\nX=10\nY=20\nW=30\nH=40\n[MainStatic2]\nTex=Red\nX=10\nY=20\nW=30\nH=40\n"
          "[MainText1]\nX=100\nY=100\nText=Hello\n");
    state_.listing.setTags({ "MainStatic1", "MainText1" });
    renderer_.drawScreen();
    const ElementMap drawn = renderer_.elementMap();
    renderer_.drawScreen();
    EXPECT_EQ(movedRegion(drawn, renderer_.elementMap()), QRegion());

    renderer_.setOverride("MainStatic1", "W", "0"); // not drawn
    renderer_.drawScreen();
    EXPECT_FALSE(movedRegion(drawn, renderer_.elementMap()));

    renderer_.clearOverrides();
    state_.listing.setTags({ "MainStatic2", "MainText1" }); // another element in its place
    renderer_.drawScreen();
    EXPECT_FALSE(movedRegion(drawn, renderer_.elementMap()));
}

} // namespace
} // namespace mte::test
