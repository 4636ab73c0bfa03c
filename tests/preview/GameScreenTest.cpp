// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace mte;
using test::GameSceneFixture;
using test::spritesOf;
using test::tagsOf;

namespace {

// Checks what a theme's text becomes on the game screen: sprites and texts with their places and
// order, the elements kept hidden, and the list of those that can be chosen. A test writes a theme
// and then calls scene() for the layout alone, or draw() when it also needs the map of drawn
// elements. Both collect the sections whose names start with the prefix from the theme file, so
// the theme has to be written first. The textures White and Black are shared and set up before
// each test.
class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_.texture("white.jpg", GameSceneFixture::blocks({ { 0xFFFFFFFF } }));
        game_.texture("black.jpg", GameSceneFixture::blocks({ { 0xFF000000 } }));
        // Themes name textures by these keys, not by file, so White and Black work in the tests
        // through this table.
        game_.skin("[Textures]\nWhite=white.jpg\nBlack=black.jpg\n");
    }

    // The sprites' tags and rectangles, in drawing order.
    QList<std::pair<QString, QRectF>> placed(const QString& prefix, const QString& chosen = {})
    {
        QList<std::pair<QString, QRectF>> list;
        for (const GameSprite& sprite : spritesOf(game_.scene(prefix, chosen)))
            list.append({ sprite.tag + (sprite.pickable ? "" : "~") + sprite.textureName, sprite.rect });
        return list;
    }

    // Google Test makes a new object for each test, so files and cached textures do not carry over
    // from one test to another.
    GameSceneFixture game_;
};

} // namespace

TEST_F(GameScreenTest, StaticsDrawNamedOnesFirstThenByNumber)
{
    QByteArray theme;
    // The file order is mixed on purpose: the button stands between statics, and 10 comes before
    // 1.
    for (const char* tag :
        { "ScrStatic2", "ScrStaticB", "ScrStatic10", "ScrButtonOk", "ScrStaticA", "ScrStatic1" })
        theme += "[" + QByteArray(tag) + "]\nTex=White\nW=1\nH=1\n";
    theme = "[ScrBackground]\nTex=Black\n" + theme;
    game_.theme(theme);
    QStringList order;
    for (const GameSprite& sprite : spritesOf(game_.scene("Scr")))
        order << sprite.tag;
    // B stays before A, so named statics keep their file order and are not sorted. ScrStatic10
    // follows ScrStatic2, so numbers are compared by value and not as text.
    EXPECT_EQ(order,
        QStringList({ "ScrBackground", "ScrStaticB", "ScrStaticA", "ScrStatic1", "ScrStatic2", "ScrStatic10",
            "ScrButtonOk" }));
}

TEST_F(GameScreenTest, ButtonsTakeTheirSizeAndColourFromBeingChosen)
{
    // A has a size and a colour for both states. B has no SelectW or SelectH and so keeps 100 x 30
    // even when it is chosen.
    game_.theme(
        "[ScrButtonA]\nTex=White\nX=10\nY=20\nW=100\nH=30\nSelectW=120\nSelectH=40\nColR=0.5\nDColR=0.25\n"
        "[ScrButtonB]\nTex=White\nX=10\nY=60\nW=100\nH=30\n");
    const struct {
        const char* chosen;
        QRectF a, b;
        float redA;
    } cases[] = {
        { "", QRectF(10, 20, 120, 40), QRectF(10, 60, 100, 30), 0.5f }, // the first is chosen by default
        { "ScrButtonB", QRectF(10, 20, 100, 30), QRectF(10, 60, 100, 30), 0.25f },
        { "scrbuttonb", QRectF(10, 20, 100, 30), QRectF(10, 60, 100, 30), 0.25f },
    };
    for (const auto& c : cases) {
        const GameScene scene = game_.scene("Scr", c.chosen);
        const QList<GameSprite> sprites = spritesOf(scene);
        // Guards the indexes below; the sprites come in the order of the buttons.
        ASSERT_EQ(sprites.size(), 2);
        EXPECT_EQ(sprites[0].rect, c.a) << c.chosen;
        EXPECT_EQ(sprites[1].rect, c.b) << c.chosen;
        // 0.5 and 0.25 have exact float values, so comparing without a tolerance works.
        EXPECT_EQ(sprites[0].red, c.redA) << c.chosen;
        // The list must stay the same whichever button is chosen.
        EXPECT_EQ(scene.selectable, QStringList({ "ScrButtonA", "ScrButtonB" }));
    }
}

TEST_F(GameScreenTest, TheChooserListsButtonsThenSelectsThenSlides)
{
    // The file lists the kinds in nearly the reverse of the expected order, so the result cannot
    // come from file order.
    game_.theme(
        "[ScrSelectSlideB]\n[ScrStatic1]\n[ScrButtonA]\nTex=White\n[ScrSelectA]\n[ScrButtonCollectionC]\n");
    const struct {
        const char* chosen;
        // An index into the selectable list, where the slide is 2. A static or a collection is not
        // in that list, so asking for one falls back to 0, as an empty name does.
        int expected;
    } cases[] = { { "", 0 }, { "ScrSelectSlideB", 2 }, { "ScrStatic1", 0 }, { "ScrButtonCollectionC", 0 } };
    for (const auto& c : cases) {
        const GameScene scene = game_.scene("Scr", c.chosen);
        EXPECT_EQ(scene.selectable, QStringList({ "ScrButtonA", "ScrSelectA", "ScrSelectSlideB" }));
        EXPECT_EQ(scene.chosen, c.expected) << c.chosen;
    }
}

TEST_F(GameScreenTest, AButtonShowsOnlyWhenVisibleIsOne)
{
    const struct {
        // A null pointer leaves the key out, while an empty string writes the key with no value;
        // both must show the button. The value is compared as a whole number in plain form, so 1.0
        // hides it.
        const char* visible;
        bool shown;
    } cases[] = {
        { nullptr, true },
        { "1", true },
        { "", true },
        { "0", false },
        { "2", false },
        { "-1", false },
        { "1.0", false },
        { "yes", false },
    };
    for (const auto& c : cases) {
        QByteArray theme = "[ScrButtonA]\nTex=White\nX=10\nY=20\nW=100\nH=30\nTexts=1\n";
        // The key has to be added before the text's section starts, or it would belong to the text
        // and not to the button.
        if (c.visible)
            theme += "Visible=" + QByteArray(c.visible) + "\n";
        game_.theme(theme + "[ScrButtonAText1]\nX=5\nY=6\nW=7\nText=x\nSize=10\n");
        const GamePicture picture = game_.draw("Scr");
        EXPECT_EQ(picture.map.find("ScrButtonA") != nullptr, c.shown) << c.visible;
        EXPECT_EQ(picture.scene.selectable.contains("ScrButtonA"), c.shown) << c.visible;
        if (!c.shown) {
            // kept at the place it would take, with its texts
            ASSERT_EQ(picture.scene.hidden.size(), 2) << c.visible;
            // The hidden list is in a fixed order, the button first and its text after it.
            EXPECT_EQ(picture.scene.hidden[0].rect, QRectF(10, 20, 100, 30));
            EXPECT_EQ(picture.scene.hidden[1].tag, "ScrButtonAText1");
            // The text's place is relative to its button: 10 + 5 and 20 + 6. The width is its own
            // 7, and the height is 0.
            EXPECT_EQ(picture.scene.hidden[1].rect, QRectF(15, 26, 7, 0));
        }
    }
}

TEST_F(GameScreenTest, FadeTexFillsTheStripByItsPosition)
{
    // W x H 100 x 30 growing to 120 x 40 at (10, 20)
    const struct {
        int position;
        // The button grows by 20 in width and 10 in height. At position 0 the texture moves down
        // by those 10 rows and the strip fills them at the old width of 100; at 1 it moves right
        // by 20 and the strip fills those columns. At 2 and 3 the texture keeps the full chosen
        // rectangle, and the strip starts 10 lower or 20 further right, in the size the button has
        // when not chosen.
        QRectF texture, strip;
        // The growth is added to the button's corner, 10 + 20 and 20 + 10, whatever the position
        // of the strip.
        QPointF texts; // where the button's texts are placed from, with FadeText=1
    } cases[] = {
        { 0, QRectF(10, 30, 120, 30), QRectF(10, 20, 100, 10), QPointF(30, 30) }, // above
        { 1, QRectF(30, 20, 100, 40), QRectF(10, 20, 20, 40), QPointF(30, 30) }, // left
        { 2, QRectF(10, 20, 120, 40), QRectF(10, 30, 100, 30), QPointF(30, 30) },
        { 3, QRectF(10, 20, 120, 40), QRectF(30, 20, 100, 30), QPointF(30, 30) },
    };
    for (const auto& c : cases) {
        game_.theme("[ScrButtonA]\nTex=White\nX=10\nY=20\nW=100\nH=30\nSelectW=120\nSelectH=40\nFade=1\n"
                    "FadeText=1\nFadeTex=Black\nTexts=1\nFadeTexPos="
            + QByteArray::number(c.position) + "\n[ScrButtonAText1]\nX=0\nY=0\n");
        const GameScene scene = game_.scene("Scr");
        const QList<GameSprite> sprites = spritesOf(scene);
        // The strip follows the button's own texture and is therefore drawn over it.
        ASSERT_EQ(sprites.size(), 2) << c.position;
        EXPECT_EQ(sprites[0].rect, c.texture) << c.position;
        EXPECT_EQ(sprites[1].textureName, "Black");
        EXPECT_EQ(sprites[1].rect, c.strip) << c.position;
        // The strip shows the full width of its texture but leaves out the lowest tenth.
        EXPECT_EQ(sprites[1].crop, QRectF(0, 0, 1, 0.9));
        EXPECT_FALSE(sprites[1].pickable);
        // the text helper draws nothing yet, so the text is kept where it would be
        ASSERT_EQ(scene.hidden.size(), 1);
        EXPECT_EQ(scene.hidden[0].rect.topLeft(), c.texts) << c.position;
    }
    // without FadeText the texts stay; without Fade nothing of this
    game_.theme(
        "[ScrButtonA]\nTex=White\nX=10\nY=20\nW=100\nH=30\nSelectW=120\nSelectH=40\nFade=0\nFadeText=1\n"
        "FadeTex=Black\nTexts=1\n[ScrButtonAText1]\nX=0\nY=0\n");
    const GameScene plain = game_.scene("Scr");
    EXPECT_EQ(spritesOf(plain).size(), 1);
    // Growing to the chosen size does not depend on Fade; just the strip and the shift of the
    // texts do.
    EXPECT_EQ(spritesOf(plain)[0].rect, QRectF(10, 20, 120, 40));
    EXPECT_EQ(plain.hidden[0].rect.topLeft(), QPointF(10, 20));
}

TEST_F(GameScreenTest, ReflectionsTakeTheirSpacing)
{
    const struct {
        const char* element;
        // An empty name chooses ScrButton1, the first button, where there is one. ScrButtonZ takes
        // the choice away from it, which brings in the spacing for a button that is not chosen.
        const char* chosen;
        // The top is y + height + spacing and the height is half the element's: 20 + 30 + 15 = 65,
        // 15 high. A button not chosen uses DeSelectReflectionSpacing, 20 + 30 + 40 = 90, or
        // ReflectionSpacing if that is missing. With SelectH=50 the chosen height counts: 20 + 50
        // + 15 = 85, 25 high.
        QRectF reflection;
    } cases[] = {
        { "[ScrStatic1]\nReflection=1\n", "", QRectF(10, 65, 100, 15) }, // default spacing 15
        { "[ScrStatic1]\nReflection=1\nReflectionSpacing=4\nTexY1=0.25\nTexY2=0.75\n", "",
            QRectF(10, 54, 100, 15) },
        { "[ScrButton1]\nReflection=1\nReflectionSpacing=5\nDeSelectReflectionSpacing=40\n", "",
            QRectF(10, 55, 100, 15) },
        { "[ScrButton1]\nReflection=1\nReflectionSpacing=5\nDeSelectReflectionSpacing=40\n", "ScrButtonZ",
            QRectF(10, 90, 100, 15) },
        { "[ScrButton1]\nReflection=1\nReflectionSpacing=5\n", "ScrButtonZ", QRectF(10, 55, 100, 15) },
        { "[ScrButton1]\nReflection=1\nSelectH=50\n", "", QRectF(10, 85, 100, 25) },
    };
    for (const auto& c : cases) {
        // The element's text ends inside its section, so the keys added here still belong to it.
        // ScrButtonZ is present in each case to have a second button to choose.
        game_.theme(QByteArray(c.element) + "Tex=White\nX=10\nY=20\nW=100\nH=30\n[ScrButtonZ]\nTex=White\n");
        const QList<GameSprite> sprites = spritesOf(game_.scene("Scr", c.chosen));
        // Index 1 is the reflection, as it comes right after its element and before ScrButtonZ.
        ASSERT_GE(sprites.size(), 2) << c.element;
        EXPECT_EQ(sprites[1].rect, c.reflection) << c.element << c.chosen;
        EXPECT_FALSE(sprites[1].pickable);
        EXPECT_EQ(sprites[1].alphaTop, 0.7f);
        EXPECT_EQ(sprites[1].alphaBottom, 0.0f);
    }
    // the rows from TexY2 at the top to TexY1 + 0.5 at the bottom
    game_.theme("[ScrStatic1]\nReflection=1\nTexY1=0.25\nTexY2=0.5\nTex=White\nX=10\nY=20\nW=100\nH=30\n");
    // The crop starts at TexY2, 0.5, and ends at 0.25 + 0.5 = 0.75, which leaves a height of 0.25.
    EXPECT_EQ(spritesOf(game_.scene("Scr"))[1].crop, QRectF(0, 0.5, 1, 0.25));
}

TEST_F(GameScreenTest, ACollectionsChildrenShowOnlyWhileOneOfThemIsChosen)
{
    // The collection has Visible=0 and is still expected on the screen, so that key does not hide
    // a collection. Parent=1 ties the three children to it.
    game_.theme("[ScrButtonCollectionA]\nTex=White\nX=0\nY=0\nW=50\nH=10\nSelectH=20\nVisible=0\n"
                "[ScrButtonOne]\nTex=White\nX=0\nY=30\nW=50\nH=10\n"
                "[ScrButtonChild1]\nTex=White\nX=0\nY=50\nW=50\nH=10\nParent=1\n"
                "[ScrButtonChild2]\nTex=White\nX=0\nY=70\nW=50\nH=10\nParent=1\n"
                "[ScrButtonHiddenChild]\nTex=White\nX=0\nY=90\nW=50\nH=10\nParent=1\nVisible=0\n");
    const struct {
        const char* chosen;
        QStringList drawn;
        QRectF collection;
    } cases[] = {
        { "", { "ScrButtonCollectionA", "ScrButtonOne" }, QRectF(0, 0, 50, 10) },
        { "ScrButtonChild2", { "ScrButtonCollectionA", "ScrButtonOne", "ScrButtonChild1", "ScrButtonChild2" },
            QRectF(0, 0, 50, 20) }, // chosen while a child is
    };
    for (const auto& c : cases) {
        const GamePicture picture = game_.draw("Scr", c.chosen);
        EXPECT_EQ(tagsOf(picture.map.elements()), c.drawn) << c.chosen;
        // The collection is drawn first. It takes SelectH, 20, while a child is chosen, though it
        // cannot be chosen itself.
        EXPECT_EQ(picture.map.elements()[0].rect, c.collection) << c.chosen;
        // Children are listed even while they are not drawn, since choosing one is what brings
        // them up. The child with Visible=0 is missing from the list.
        EXPECT_EQ(
            picture.scene.selectable, QStringList({ "ScrButtonOne", "ScrButtonChild1", "ScrButtonChild2" }));
        // A child is either drawn or hidden, not both and not lost. ScrButtonHiddenChild is in
        // neither drawn list, so it has to be hidden in both cases.
        for (const QString& child : { "ScrButtonChild1", "ScrButtonChild2", "ScrButtonHiddenChild" })
            EXPECT_EQ(tagsOf(picture.scene.hidden).contains(child), !c.drawn.contains(child))
                << child.toStdString();
    }
}

TEST_F(GameScreenTest, TheNameScreenShowsOnlyTheFirstPlayer)
{
    // The Visible values are the opposite of the expected result: Player1 shows despite 0 and
    // Player2 is hidden despite 1. The rule of this screen thus goes before the key.
    game_.theme("[NameButtonPlayer1]\nTex=White\nX=0\nY=0\nW=50\nH=10\nVisible=0\n"
                "[NameButtonPlayer2]\nTex=White\nX=0\nY=20\nW=50\nH=10\nVisible=1\n"
                "[NameButtonOk]\nTex=White\nX=0\nY=40\nW=50\nH=10\n");
    const GamePicture picture = game_.draw("Name");
    EXPECT_EQ(tagsOf(picture.map.elements()), QStringList({ "NameButtonPlayer1", "NameButtonOk" }));
    // The second player is kept as hidden and so can still be found, but it leaves the list of
    // buttons to choose from.
    EXPECT_EQ(tagsOf(picture.scene.hidden), QStringList({ "NameButtonPlayer2" }));
    EXPECT_EQ(picture.scene.selectable, QStringList({ "NameButtonPlayer1", "NameButtonOk" }));
}

TEST_F(GameScreenTest, PartyWinTeamsTakeThePlayersColoursAndItsRanksAreNotRead)
{
    QByteArray theme;
    // The theme has no Colors section, so TeamColor cannot be looked up there and the colours have
    // to come from the team numbers in the tags.
    for (const char* tag : { "PartyWinStaticTeam1", "PartyWinStaticTeam2BG", "PartyWinStaticTeam3",
             "PartyWinStaticTeam4", "PartyWinStaticTeam1Rank" })
        theme += "[" + QByteArray(tag) + "]\nTex=White\nW=1\nH=1\nColor=TeamColor\n";
    game_.theme(theme);
    const GamePicture picture = game_.draw("PartyWin");
    const QList<GameSprite> sprites = spritesOf(picture.scene);
    // Five sections are written and four sprites expected, as the rank is not drawn.
    ASSERT_EQ(sprites.size(), 4);
    // Team2BG, a named static, first
    const QRgb expected[] = { qRgb(247, 71, 71), qRgb(71, 175, 247), qRgb(63, 191, 63), qRgb(0, 0, 0) };
    // In drawing order these are teams 2, 1, 3 and 4. The first three get the Dark colours of
    // players 2, 1 and 3, and team 4 gets black.
    for (int i = 0; i < 4; ++i) {
        const GameSprite& s = sprites[i];
        EXPECT_EQ(qRgb(int(std::lround(s.red * 255)), int(std::lround(s.green * 255)),
                      int(std::lround(s.blue * 255))),
            expected[i])
            << s.tag.toStdString();
    }
    EXPECT_TRUE(tagsOf(picture.scene.hidden).contains("PartyWinStaticTeam1Rank"));
}

// A name field is drawn as a button, its texts at its place; a text that
// names something is a text of its own.
TEST_F(GameScreenTest, NameFieldsAreButtonsWithTheirOwnTexts)
{
    // ScrTeam1NameText1 belongs to the name field, while ScrTextName1 has Text before the name and
    // stands on its own.
    game_.theme("[ScrTeam1Name]\nTex=White\nX=100\nY=200\nW=50\nH=10\nTexts=1\n"
                "[ScrTeam1NameText1]\nX=5\nY=2\nText=Hi\nSize=10\n"
                "[ScrTextName1]\nX=7\nY=9\nText=Ho\nSize=10\n");
    const GameScene scene = game_.scene("Scr");
    EXPECT_EQ(scene.selectable, QStringList({ "ScrTeam1Name" }));
    QStringList texts;
    for (const GameItem& item : scene.items) {
        // The items mix sprites and texts, so this keeps the texts and leaves their drawing order
        // as it is.
        if (const auto* text = std::get_if<GameText>(&item))
            texts << QStringLiteral("%1 %2,%3").arg(text->tag).arg(text->x).arg(text->y);
    }
    // The text of the field is moved by the field's corner, 100 + 5 and 200 + 2, while the other
    // stays at 7, 9. The screen's own text also comes first, although the file has it last.
    EXPECT_EQ(texts, QStringList({ "ScrTextName1 7,9", "ScrTeam1NameText1 105,202" }));
}
