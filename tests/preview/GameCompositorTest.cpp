// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace mte;
using test::GameSceneFixture;

namespace {

constexpr QRgb White = 0xFFFFFFFF, Back = 0xFF0000FF, Red = 0xFFFF0000, Leaf = 0xFF00FF00, Black = 0xFF000000,
               Yellow = 0xFFFFFF00;

class GameCompositorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_.texture("flat.jpg", GameSceneFixture::blocks({ { Back } }));
        game_.texture("white.jpg", GameSceneFixture::blocks({ { White } }));
        game_.texture("pair.jpg", GameSceneFixture::blocks({ { Red, Leaf } }));
        game_.texture("bands.jpg", GameSceneFixture::blocks({ { Red }, { Leaf }, { Yellow }, { Black } }));
        game_.skin("[Textures]\nFlat=flat.jpg\nWhite=white.jpg\nPair=pair.jpg\nBands=bands.jpg\n");
    }

    // A blue backdrop over the top left 400 x 300, then the elements.
    QImage draw(const QByteArray& elements, const QByteArray& backdropZ = "0")
    {
        game_.theme("[Colors]\nWhite=255 255 255\nBack=0 0 255\nRed=255 0 0\nHalf=128 128 128\n"
                    "[ScrStaticBack]\nTex=Flat\nX=0\nY=0\nW=400\nH=300\nType=Colorized\nColor=Back\nZ="
            + backdropZ + "\n" + elements);
        return game_.draw("Scr").image;
    }

    GameSceneFixture game_;
};

QRgb blend(QRgb over, QRgb under, double alpha)
{
    const auto channel = [&](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return qRgb(channel(qRed(over), qRed(under)), channel(qGreen(over), qGreen(under)),
        channel(qBlue(over), qBlue(under)));
}

} // namespace

TEST_F(GameCompositorTest, ColourTimesIntIsClampedPerChannel)
{
    const struct {
        const char* element;
        QRgb expected;
    } cases[] = {
        // chosen (the only button): Col x Int, each channel clamped to 1
        { "[ScrButton1]\nColR=0.5\nColG=1\nColB=0.2\nInt=1.5\n", qRgb(191, 255, 77) },
        { "[ScrButton1]\nColor=Half\nColR=0\nInt=2\n", qRgb(255, 255, 255) }, // a known name overrides ColR
        { "[ScrButton1]\nColor=Unknown\nColR=0\n", qRgb(0, 255, 255) }, { "[ScrButton1]\nInt=-1\n", Black },
        // not chosen: DColor x DInt
        { "[ScrButtonA]\n[ScrButton1]\nDColR=0\nDInt=0.5\nColR=1\n", qRgb(0, 128, 128) },
        // statics have no Int
        { "[ScrStatic1]\nColor=Half\nInt=2\n", qRgb(128, 128, 128) },
        { "[ScrStatic1]\nColor=ColorLightest\n", qRgb(249, 180, 249) }, // of the skin colour Violet
    };
    game_.source.skinColorName = "Violet";
    for (const auto& c : cases) {
        const QImage image = draw(QByteArray(c.element) + "Tex=White\nType=Plain\nX=16\nY=16\nW=16\nH=16\n");
        EXPECT_EQ(image.pixel(24, 24), c.expected) << c.element;
    }
}

TEST_F(GameCompositorTest, AnEarlierRectangleOfHigherZHidesLaterOnesOfLowerZ)
{
    const struct {
        const char* backdropZ;
        const char* first; // the first static: red, at 16..48, or fully transparent
        const char* firstZ;
        const char* secondZ; // the second: white, at 32..64
        QRgb overlap, secondOnly;
    } cases[] = {
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "0.5", "0.2", Red, White },
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "0.5", "0.5", White, White }, // equal Z draws
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "0", "0.5", White, White },
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "1", "1", White, White },
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "0", "1.5", Red, Back }, // above 1: not drawn
        { "0", "Tex=Pair\nTexX2=0.5\nType=Plain", "0", "-1", Red, Back }, // behind the backdrop's rectangle
        { "-100", "Tex=Pair\nTexX2=0.5\nType=Plain", "-100", "-100", White, White },
        { "-100", "Tex=Pair\nTexX2=0.5\nType=Plain", "-100", "-101", Red, Back }, // below -100: not drawn
        // transparent texels hide as well
        { "0", "Tex=White\nType=Transparent", "0.5", "0.2", Back, White },
    };
    for (const auto& c : cases) {
        const QImage image = draw("[ScrStatic1]\nColor=White\nX=16\nY=16\nW=32\nH=16\n" + QByteArray(c.first)
                + "\nZ=" + c.firstZ
                + "\n[ScrStatic2]\nTex=White\nType=Plain\nColor=White\nX=32\nY=16\nW=32\nH=16\nZ=" + c.secondZ
                + "\n",
            c.backdropZ);
        EXPECT_TRUE(test::near(image.pixel(40, 24), c.overlap))
            << c.first << " " << c.firstZ << " " << c.secondZ;
        EXPECT_TRUE(test::near(image.pixel(56, 24), c.secondOnly))
            << c.first << " " << c.firstZ << " " << c.secondZ;
    }
}

TEST_F(GameCompositorTest, AReflectionMirrorsTheLowerHalfAndFadesOut)
{
    // bands of 16 rows, red, leaf, yellow, black; the static 64 high at y 16,
    // its reflection 32 high from 16 + 64 + 10
    const QImage image = draw("[ScrStatic1]\nTex=Bands\nType=Plain\nColor=White\nX=16\nY=16\nW=16\nH=64\n"
                              "Reflection=1\nReflectionSpacing=10\n");
    const struct {
        int y;
        QRgb texel;
        double alpha; // (0.7 at the top, 0 at the bottom) at the row's middle
    } cases[] = {
        { 89, Back, 0 }, // the spacing
        { 90, Black, 0.7 * (1 - 0.5 / 32) }, // the texture's last row at the top
        { 97, Black, 0.7 * (1 - 7.5 / 32) },
        { 114, Yellow, 0.7 * (1 - 24.5 / 32) }, // down to its middle
        { 121, Yellow, 0.7 * (1 - 31.5 / 32) },
        { 122, Back, 0 },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(test::near(image.pixel(24, c.y), blend(c.texel, Back, c.alpha), 3))
            << c.y << ": " << std::hex << image.pixel(24, c.y);
}

TEST_F(GameCompositorTest, StaticsCropAndNegativeSizesMirror)
{
    const struct {
        const char* geometry; // of a static of the red | leaf texture
        QRgb left, right; // at x 20 and 44, y 20
    } cases[] = {
        { "X=16\nY=16\nW=32\nH=16\n", Red, Leaf }, { "X=16\nY=16\nW=32\nH=16\nTexX1=0.5\n", Leaf, Leaf },
        { "X=16\nY=16\nW=32\nH=16\nTexX2=0.5\n", Red, Red },
        { "X=48\nY=16\nW=-32\nH=16\n", Leaf, Red }, // mirrored left to right
        { "X=16\nY=32\nW=32\nH=-16\n", Red, Leaf }, // upside down: the rows are one colour
        { "X=16\nY=16\nW=32.5\nH=16\n", Back, Back }, // whole numbers only: W is 0
    };
    for (const auto& c : cases) {
        const QImage image
            = draw("[ScrStatic1]\nTex=Pair\nType=Plain\nColor=White\n" + QByteArray(c.geometry));
        EXPECT_TRUE(test::near(image.pixel(20, 20), c.left)) << c.geometry;
        EXPECT_TRUE(test::near(image.pixel(44, 20), c.right)) << c.geometry;
    }
}
