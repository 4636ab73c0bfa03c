// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace mte;
using test::GameSceneFixture;

namespace {

// Draws small made-up screens and compares single pixels with expected colours. A test puts image
// files into a GameSceneFixture, names them in the skin, writes a theme through screen() and draws
// the screen Scr. The element under test lies over a blue backdrop, so finding Back at its middle
// means that nothing visible was drawn there. Comparisons go through near() because JPEG does not
// keep colours exactly.
constexpr QRgb White = 0xFFFFFFFF, Key = 0xFFFEFEFE, Black = 0xFF000000, Grey = 0xFF808080, Leaf = 0xFF0AC81E,
               Back = 0xFF0000FF, Red = 0xFFFF0000;

// A blue backdrop, then the element under test over it at (16, 16).
QByteArray screen(const QByteArray& element)
{
    // The skin must name a texture Flat, or there is no backdrop. The element comes last and may
    // end in the middle of its section, which lets callers append further keys.
    return "[Colors]\nWhite=255 255 255\nBack=0 0 255\nRed=255 0 0\n"
           "[ScrStaticBack]\nTex=Flat\nX=0\nY=0\nW=400\nH=100\nType=Colorized\nColor=Back\n"
        + element;
}

} // namespace

// One texture with five colour blocks shows in a single drawing what a type does to white, near
// white, black, grey and a strong colour.
TEST(GameTextureTest, EachTypeTurnsTexelsIntoPixelsAsTheGameDoes)
{
    GameSceneFixture game;
    game.texture("blocks.jpg", GameSceneFixture::blocks({ { White, Key, Black, Grey, Leaf } }));
    game.skin("[Textures]\nFlat=blocks.jpg\nBlocks=blocks.jpg\n");
    const struct {
        const char* element;
        // Font Black on Grey, for example: blue is 128, so alpha is 255 - 128 = 127, and red over
        // the blue backdrop gives (127, 0, 128). Leaf has blue 30, hence alpha 225 and (225, 0,
        // 30).
        std::array<QRgb, 5> expected; // at the middle of each block
    } cases[] = {
        { "[ScrStatic1]\nType=Plain\nColor=White\n", { White, Key, Black, Grey, Leaf } },
        // a static keys out white, everything else black; 254,254,254 always
        { "[ScrStatic1]\nType=Transparent\nColor=White\n", { Back, Back, Black, Grey, Leaf } },
        { "[ScrButton1]\nType=Transparent\n", { White, Back, Back, Grey, Leaf } },
        // white with alpha 255 - blue, in the colour
        { "[ScrStatic1]\nType=Font Black\nColor=Red\n",
            { Back, Back, Red, qRgb(127, 0, 128), qRgb(225, 0, 30) } },
        // the types the game knows draw as Plain; those it does not know at all, flat
        { "[ScrStatic1]\nType=Font Outline\nColor=White\n", { White, Key, Black, Grey, Leaf } },
        { "[ScrStatic1]\nType=Note Transparent\nColor=White\n", { White, Key, Black, Grey, Leaf } },
        { "[ScrStatic1]\nType=FONT BLACK\nColor=Red\n", { Red, Red, Red, Red, Red } },
        { "[ScrStatic1]\nType=FontBlack\nColor=Red\n", { Red, Red, Red, Red, Red } },
        { "[ScrStatic1]\nColor=Red\n", { Red, Red, Red, Red, Red } },
        { "[ScrButton1]\nType=Colorized\nColR=0\nColG=1\nColB=0\nInt=0.5\n",
            { qRgb(0, 128, 0), qRgb(0, 128, 0), qRgb(0, 128, 0), qRgb(0, 128, 0), qRgb(0, 128, 0) } },
        // a static's colour is its Color name only: missing is black
        { "[ScrStatic1]\nType=Plain\nColR=1\nColG=1\nColB=1\n", { Black, Black, Black, Black, Black } },
    };
    for (const auto& c : cases) {
        // These keys join the section that c.element opened. Five blocks across 80 pixels are 16
        // wide, so from X = 16 their middles are at 24, 40, 56, 72 and 88.
        game.theme(screen(QByteArray(c.element) + "Tex=Blocks\nX=16\nY=16\nW=80\nH=16\n"));
        const QImage image = game.draw("Scr").image;
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(test::near(image.pixel(24 + 16 * i, 24), c.expected[std::size_t(i)]))
                << c.element << " block " << i << ": " << std::hex << image.pixel(24 + 16 * i, 24);
    }
}

// The content decides and not the file's ending, and neither side may exceed 1024 pixels.
TEST(GameTextureTest, OnlyJpegFilesWithinTheLimitDraw)
{
    GameSceneFixture game;
    game.texture("flat.jpg", GameSceneFixture::blocks({ { Back } }));
    const QImage red = GameSceneFixture::blocks({ { Red } });
    game.texture("png.jpg", red, "PNG");
    game.texture("jpeg.png", red);
    game.texture("bitmap.bmp", red, "BMP");
    // One pixel too wide here and one too high below, while 1024 by 1024 lies exactly on the limit
    // and must still draw.
    game.texture("wide.jpg", red.scaled(1025, 16));
    game.texture("limit.jpg", red.scaled(1024, 1024));
    game.texture("high.jpg", red.scaled(16, 1025));
    const struct {
        const char* file;
        bool drawn;
    } cases[] = {
        { "png.jpg", false }, // a PNG named .jpg
        { "jpeg.png", true }, // a JPEG named .png
        { "bitmap.bmp", false },
        { "wide.jpg", false },
        { "high.jpg", false },
        { "limit.jpg", true },
        { "missing.jpg", false },
    };
    for (const auto& c : cases) {
        // Only T changes from case to case; the backdrop keeps a valid file, so a blue pixel can
        // be put down to the element.
        game.skin("[Textures]\nFlat=flat.jpg\nT=" + QByteArray(c.file) + "\n");
        game.theme(screen("[ScrStatic1]\nTex=T\nType=Plain\nColor=White\nX=16\nY=16\nW=16\nH=16\n"));
        const GamePicture picture = game.draw("Scr");
        EXPECT_TRUE(test::near(picture.image.pixel(24, 24), c.drawn ? Red : Back)) << c.file;
        // what draws nothing is not picked, but kept where it would be
        EXPECT_EQ(picture.map.find("ScrStatic1") != nullptr, c.drawn) << c.file;
        EXPECT_EQ(test::tagsOf(picture.scene.hidden).contains("ScrStatic1"), !c.drawn) << c.file;
    }
}

TEST(GameTextureTest, TextureNamesMatchWithTheirLetterCaseAndTheLastWins)
{
    GameSceneFixture game;
    game.texture("flat.jpg", GameSceneFixture::blocks({ { Back } }));
    game.texture("red.jpg", GameSceneFixture::blocks({ { Red } }));
    game.texture("leaf.jpg", GameSceneFixture::blocks({ { Leaf } }));
    // Twice is listed for two files, and the later one, leaf.jpg, must win. A name in the wrong
    // letter case finds no texture, which leaves the backdrop showing.
    game.skin("[Textures]\nFlat=flat.jpg\nLogo=red.jpg\nTwice=red.jpg\nTwice=leaf.jpg\n");
    const struct {
        const char* name;
        QRgb expected;
    } cases[] = { { "Logo", Red }, { "logo", Back }, { "LOGO", Back }, { "Twice", Leaf } };
    for (const auto& c : cases) {
        game.theme(screen("[ScrStatic1]\nType=Plain\nColor=White\nX=16\nY=16\nW=16\nH=16\nTex="
            + QByteArray(c.name) + "\n"));
        EXPECT_TRUE(test::near(game.draw("Scr").image.pixel(24, 24), c.expected)) << c.name;
    }
}

// The type a button uses is settled per file by the first button that reads it. A static neither
// follows that type nor sets it for the buttons.
TEST(GameTextureTest, ButtonsShareTheTypeOfTheFirstReaderOfAFileAndStaticsKeepTheirOwn)
{
    GameSceneFixture game;
    game.texture("flat.jpg", GameSceneFixture::blocks({ { Back } }));
    game.texture("black.jpg", GameSceneFixture::blocks({ { Black } }));
    // Two names lead to the same file, so the second button shows that sharing goes by file and
    // not by texture name.
    game.skin("[Textures]\nFlat=flat.jpg\nOne=black.jpg\nOther=black.jpg\n");
    game.theme(
        screen("[ScrStatic1]\nTex=One\nType=Font Black\nColor=Red\nX=16\nY=16\nW=16\nH=16\n"
               "[ScrButtonFirst]\nTex=One\nType=Plain\nX=48\nY=16\nW=16\nH=16\n"
               "[ScrButtonSecond]\nTex=Other\nType=Font Black\nColR=0\nColG=1\nColB=0\nX=80\nY=16\nW=16\n"
               "H=16\n"));
    const QImage image = game.draw("Scr").image;
    EXPECT_TRUE(test::near(image.pixel(24, 24), Red)); // the static's own Font Black
    EXPECT_TRUE(test::near(image.pixel(56, 24), Black));
    // With its own Font Black this button would turn black texels green.
    EXPECT_TRUE(test::near(image.pixel(88, 24), Black)); // Plain, as the first button read the file
}
