// SPDX-License-Identifier: GPL-3.0-or-later
#include "RendererTestSupport.h"

namespace mte::test {
namespace {

using RendererTest = RendererFixture;

// Draws small themes and checks the pixels, the element map and the events recorded by the test
// host. A test usually writes a theme, sets the listing that says which tags to draw, and calls
// drawScreen(). The first drawing of a listing numbers the select elements and fills the chooser,
// and later ones keep that choice. Host hooks call drawScreen() again from inside a pass, to check
// that such requests are merged, ignored or dropped. These constants are red-green-blue as read
// from pixels, whereas backgroundColor holds red in its lowest byte.
constexpr QRgb Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Yellow = 0xFFFF00, White = 0xFFFFFF;

TEST_F(RendererTest, DrawsBackgroundThenStaticsThenTextsThenButtons)
{
    // The overlaps reveal the order. Both statics cover x 50 to 99, the button covers the text at
    // 10, 10, and the second text lies on the green static, clear of the button.
    theme("[MainBackground]\nTex=Yellow\n"
          "[MainButton1]\nTex=Red\nX=0\nY=0\nW=40\nH=40\n"
          "[MainText1]\nX=10\nY=10\nText=Hello\nSize=10\n"
          "[MainStatic1]\nTex=Green\nX=0\nY=0\nW=100\nH=100\n"
          "[MainStatic2]\nTex=Blue\nX=50\nY=0\nW=100\nH=100\n"
          "[MainText2]\nX=5\nY=60\nText=Hello\nSize=10\n");
    // Listed in an order unlike the drawing order.
    state_.listing.setTags({ "MainButton1", "MainText1", "MainStatic1", "MainStatic2", "MainText2" });
    renderer_.drawScreen();

    EXPECT_EQ(pixel(799, 599), Yellow); // background stretched to the whole surface
    EXPECT_EQ(pixel(25, 50), Green);
    EXPECT_EQ(pixel(75, 50), Blue); // the later static covers the earlier one
    EXPECT_TRUE(ink(surface_.image(), QRect(0, 0, 40, 40)).isNull()) << "the button covers the text";
    EXPECT_FALSE(ink(surface_.image(), QRect(0, 60, 50, 40)).isNull()) << "the text covers the static";
    EXPECT_EQ(pixel(20, 20), Red);
}

// A button without a tint key is tinted fully, as the game reads a missing
// key; a tint written in the file, 0 included, is taken as it is. The first
// button is the chosen one (INT), the second is not (DINT).
TEST_F(RendererTest, AMissingTintIsOneAndAWrittenOneIsKept)
{
    struct Case {
        const char* chosenTint;
        const char* otherTint;
        QRgb chosen;
        QRgb other;
    };
    // Half of full red is 127.5, which rounds up to 0x80. The empty strings leave the key out,
    // which must look like 1, while a written 0 turns the red into black.
    for (const Case c : { Case { "", "", Red, Red }, Case { "INT=0\n", "DINT=0\n", 0x000000, 0x000000 },
             Case { "INT=1\n", "DINT=0.5\n", Red, 0x800000 } }) {
        // Names the case when a pixel check below fails, since the checks themselves do not.
        SCOPED_TRACE(c.chosenTint);
        // Each tint is appended straight after the keys of its own button, because a key belongs
        // to the section header above it. The chosen button reads Color, the other DColor.
        theme(QByteArray("[MainButton1]\nTex=Black\nX=0\nY=0\nW=40\nH=40\nTYPE=Font Black\nColor=Red\n")
            + c.chosenTint + "[MainButton2]\nTex=Black\nX=50\nY=0\nW=40\nH=40\nTYPE=Font Black\nDColor=Red\n"
            + c.otherTint);
        state_.listing.setTags({ "MainButton1", "MainButton2" });
        renderer_.drawScreen();
        EXPECT_EQ(pixel(20, 20), c.chosen);
        EXPECT_EQ(pixel(70, 20), c.other);
    }
}

// The map of what the pass drew where, in drawing order; the background is
// no element.
TEST_F(RendererTest, TheElementMapHoldsEveryDrawnElementWithItsRectangle)
{
    theme("[MainBackground]\nTex=Yellow\n"
          "[MainStatic1]\nTex=Green\nX=10\nY=20\nW=30\nH=40\n"
          "[MainStatic2]\nTex=Blue\nX=50\nY=60\nW=-1\nH=-1\n"
          "[MainText1]\nX=100\nY=100\nText=Hello\nSize=10\n"
          "[MainButton1]\nTex=Red\nX=200\nY=10\nW=90\nH=20\nSelectH=50\nTEXTS=1\n"
          "[MainButton1Text1]\nX=5\nY=2\nText=Hello\nSize=10\n"
          "[MainSelect2]\nTex=Red\nX=300\nY=10\nW=40\nH=20\nSelectH=50\n");
    // MainStatic2 is listed before MainStatic1 and is expected first in the map: the kinds are
    // drawn in a fixed order, and within a kind the listing decides.
    state_.listing.setTags(
        { "MainButton1", "MainButton1Text1", "MainText1", "MainStatic2", "MainStatic1", "MainSelect2" });
    renderer_.drawScreen();

    const QList<DrawnElement>& drawn = renderer_.elementMap().elements();
    QStringList order;
    for (const DrawnElement& e : drawn)
        order << e.tag.toUpper() + QLatin1Char(' ') + kindName(e.kind);
    EXPECT_EQ(order,
        (QStringList { "MAINSTATIC2 static", "MAINSTATIC1 static", "MAINTEXT1 text", "MAINBUTTON1 button",
            "MAINBUTTON1TEXT1 button text", "MAINSELECT2 select" }));
    // Dereferences the result of find() unchecked, so use it only for tags that were drawn.
    const auto at = [&](const char* tag) { return *renderer_.elementMap().find(QString::fromLatin1(tag)); };
    EXPECT_EQ(at("MainStatic1").rect, QRectF(10, 20, 30, 40));
    EXPECT_TRUE(at("MainStatic1").resizable);
    // With W and H at -1 the texture keeps its own 4 x 4 pixels, and such an element cannot be
    // resized.
    EXPECT_EQ(at("MainStatic2").rect, QRectF(50, 60, 4, 4)) << "own size";
    EXPECT_FALSE(at("MainStatic2").resizable);
    // The first button is the chosen one, so its height is SelectH, 50, instead of H, 20.
    // MainSelect2 has the same keys but is not chosen and stays 20 high.
    EXPECT_EQ(at("MainButton1").rect, QRectF(200, 10, 90, 50)) << "the chosen button is SelectH high";
    EXPECT_FALSE(at("MainButton1").resizable);
    EXPECT_EQ(at("MainSelect2").rect, QRectF(300, 10, 40, 20)) << "not chosen";
    const QRectF text = at("MainText1").rect;
    EXPECT_GE(text.left(), 100);
    EXPECT_GT(text.width(), 10);
    EXPECT_GT(text.height(), 5);
    EXPECT_GE(at("MainButton1Text1").rect.left(), 205)
        << "a button text sits at the button's place plus its own";

    // Topmost first; the background is no element.
    const QList<qsizetype> hits = renderer_.elementMap().hitsAt(at("MainButton1Text1").rect.center());
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(drawn.at(hits.at(0)).kind, ElementKind::ButtonText);
    EXPECT_EQ(drawn.at(hits.at(1)).tag, QStringLiteral("MainButton1"));
    EXPECT_TRUE(renderer_.elementMap().hitsAt(QPointF(700, 500)).isEmpty());
}

TEST_F(RendererTest, BackgroundFallsBackToTheBackgroundColor)
{
    struct Case {
        const char* screen;
        QByteArray tags;
        QRgb expected;
    };
    // An unknown texture name, a missing file and an unreadable one all end at the background
    // color, and section and key names match in any case.
    const Case cases[] = {
        { "Main Screen", "", 0x123456 },
        { "Main Screen", "[MainBackground]\nTex=Unknown\n", 0x123456 },
        { "Main Screen", "[MainBackground]\nTex=Missing\n", 0x123456 },
        { "Main Screen", "[MainBackground]\nTex=Garbage\n", 0x123456 },
        { "Main Screen", "[mainbackground]\ntex=Green\n", Green },
        // A display name outside the catalogue is its own prefix.
        { "Custom", "[CustomBackground]\nTex=Green\n", Green },
    };
    for (const Case& c : cases) {
        theme(c.tags);
        state_.listing.setScreen(c.screen);
        state_.preview.backgroundColor = 0x563412; // red 0x12, green 0x34, blue 0x56
        // Fills the surface with red first, so neither an expected color nor a pass can come from
        // what the previous case left.
        surface_.clear(0xFF);
        renderer_.drawScreen();
        EXPECT_EQ(pixel(0, 0), c.expected) << c.tags.constData();
        EXPECT_EQ(pixel(799, 599), c.expected) << c.tags.constData();
    }
}

TEST_F(RendererTest, ProgressStepIsOneHundredthPerTagRoundedHalfToEven)
{
    struct Case {
        int tags;
        int step;
        const char* firstText;
    };
    // 100 / 8 is 12.5 and becomes 12, 100 / 40 is 2.5 and becomes 2: halves go to the even number.
    // 100 / 201 is below one half and gives 0, and an empty listing gives 0 instead of dividing by
    // zero.
    for (const Case c : { Case { 8, 12, "12%" }, Case { 3, 33, "33%" }, Case { 40, 2, "2%" },
             Case { 201, 0, "0%" }, Case { 0, 0, "0%" } }) {
        theme("");
        state_.listing.clear();
        for (int i = 0; i < c.tags; ++i)
            state_.listing.append(QString("MainOther%1").arg(i));
        // The host keeps collecting texts, so without this first() would still return the first
        // case's text.
        host_.progressTexts.clear();
        renderer_.drawScreen();
        EXPECT_EQ(renderer_.progressStep(), c.step) << c.tags;
        ASSERT_FALSE(host_.progressTexts.isEmpty());
        EXPECT_EQ(host_.progressTexts.first(), c.firstText) << c.tags;
    }
    EXPECT_EQ(host_.events.last(), "progress hidden");
}

TEST_F(RendererTest, ProgressAdvancesPerDrawnElementAndStopsAtOneHundred)
{
    theme("[MainStatic1]\nTex=Red\nW=1\nH=1\n[MainStatic2]\nTex=Missing\n[MainStatic3]\nTex=Red\nW=1\nH=1\n");
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainStatic3" });
    // Three tags make a step of 33. MainStatic2 has no picture and adds nothing, so the texts are
    // the initial step and two advances.
    renderer_.drawScreen();
    // The first step, then one per static that has a picture.
    EXPECT_EQ(host_.progressTexts, QStringList({ "33%", "66%", "99%" }));

    theme("[MainBackground]\nTex=Blue\n[MainStatic1]\nTex=Red\nW=1\nH=1\n[MainStatic2]\nTex=Red\nW=1\nH=1\n");
    state_.listing.setTags({ "MainStatic1", "MainStatic2" });
    host_.progressTexts.clear();
    renderer_.drawScreen();
    // Two tags make a step of 50. The background's picture advances the count as well, so the
    // three advances after the first text would pass 100 and are held there.
    EXPECT_EQ(host_.progressTexts, QStringList({ "50%", "100%", "100%", "100%" }));
}

// Three counted elements: an invisible one is not counted, one without a
// picture keeps its number, a text of an element is no element.
constexpr const char* SelectTheme = "[MainButton1]\nTex=Black\nX=0\nY=0\nW=10\nH=10\nTYPE=font black\n"
                                    "Color=Red\nINT=1\nDColor=Blue\nDINT=1\n"
                                    "[MainButton2]\nVisible=0\nTex=Black\nX=0\nY=0\nW=100\nH=100\n"
                                    "[MainButton3]\nVisible=00\nX=0\nY=0\nW=10\nH=10\n"
                                    "[MainButton1Text1]\nTex=Black\nX=0\nY=0\nW=100\nH=100\n"
                                    "[MainSelect4]\nTex=Black\nX=20\nY=0\nW=10\nH=10\nTYPE=FONT BLACK\n"
                                    "Color=Red\nINT=1\nDColor=Blue\nDINT=1\n";

TEST_F(RendererTest, FirstDrawingNumbersTheSelectElementsAndLaterOnesKeepTheChoice)
{
    theme(SelectTheme);
    state_.listing.setTags(
        { "MainButton1", "MainButton2", "MainButton3", "MainButton1Text1", "MainSelect4" });
    // A choice left over from another screen, beyond this one's three elements. Relisting has to
    // discard it and go back to the first.
    renderer_.chooseSelect(7);
    renderer_.relistSelects(); // a new listing of the screen
    renderer_.drawScreen();

    // MainButton1, MainButton3 and MainSelect4 count. Visible=0 hides an element, but Visible=00
    // does not, so MainButton3 takes number 2 although it has no picture.
    EXPECT_EQ(renderer_.selectCount(), 3);
    EXPECT_EQ(renderer_.chosenSelect(), 1);
    EXPECT_TRUE(renderer_.selectsListed());
    // "chosen 0" is the chooser's entry, counted from zero, while chosenSelect() counts from one;
    // both mean the first element.
    const QStringList chooser = { "clear", "add Select Button 1", "add Select Button 2",
        "add Select Button 3", "chosen 0", "chooser shown", "progress hidden" };
    EXPECT_EQ(host_.events.mid(1), chooser);
    EXPECT_EQ(pixel(5, 5), Red); // the chosen element uses Color and INT
    EXPECT_EQ(pixel(25, 5), Blue); // the others DColor and DINT
    EXPECT_EQ(pixel(50, 50), White) << "invisible elements and element texts are not drawn";

    // The author picks "Select Button 3": the chooser stays as it is.
    host_.events.clear();
    // Number 3 is MainSelect4, the square at x 20, because MainButton3 holds number 2. The two
    // squares therefore swap colors.
    renderer_.chooseSelect(3);
    renderer_.drawScreen();
    EXPECT_EQ(host_.events, QStringList({ "progress shown", "progress hidden" }));
    EXPECT_EQ(renderer_.selectCount(), 3);
    EXPECT_EQ(pixel(5, 5), Blue);
    EXPECT_EQ(pixel(25, 5), Red);
}

TEST_F(RendererTest, ScreenWithoutSelectElementsHidesTheChooserEveryTime)
{
    theme("[MainButton1]\nVisible=0\n");
    state_.listing.setTags({ "MainButton1", "MainText1" });
    // Drawn twice because an empty screen never counts as listed, so the second drawing must go
    // through the chooser again and hide it too.
    for (int drawing = 0; drawing < 2; ++drawing) {
        host_.events.clear();
        renderer_.drawScreen();
        EXPECT_TRUE(host_.events.contains("clear"));
        EXPECT_TRUE(host_.events.contains("chooser hidden"));
        EXPECT_FALSE(renderer_.selectsListed());
        EXPECT_EQ(renderer_.selectCount(), 0);
    }
}

TEST_F(RendererTest, TheProgramsOwnChooserChoiceStartsNoRedraw)
{
    theme(SelectTheme);
    state_.listing.setTags({ "MainButton1" });
    // Filling the chooser selects an entry, which calls this hook just as a choice by the author
    // would. Were that request honoured, a second pass would follow.
    host_.onChosen = [this] { renderer_.drawScreen(); };
    renderer_.drawScreen();
    EXPECT_EQ(host_.passes, 1);
    EXPECT_TRUE(renderer_.selectsListed());
}

// Three squares with gaps between them, so x 25, 125 and 225 each belong to exactly one element.
constexpr const char* PlainTheme = "[MainStatic1]\nTex=Red\nX=0\nY=0\nW=50\nH=50\n"
                                   "[MainStatic2]\nTex=Blue\nX=100\nY=0\nW=50\nH=50\n"
                                   "[MainButton1]\nTex=Green\nX=200\nY=0\nW=50\nH=50\n";

TEST_F(RendererTest, RedrawsAskedForWhileDrawingCoalesceIntoOneFreshPass)
{
    theme(PlainTheme);
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainButton1" });
    // n is the running number of the yield, so the third falls inside the first pass, with drawing
    // still going on.
    host_.onYield = [this](int n) {
        if (n == 3) {
            // The background changes and three redraws are asked for.
            state_.preview.backgroundColor = 0x00FFFF;
            for (int i = 0; i < 3; ++i)
                renderer_.drawScreen();
        }
    };
    renderer_.drawScreen();
    // The three requests add one pass, not three. The color set during the first pass shows only
    // if the second one starts over from the background.
    EXPECT_EQ(host_.passes, 2);
    EXPECT_FALSE(renderer_.isDrawing());
    EXPECT_EQ(pixel(400, 400), Yellow);
    EXPECT_EQ(pixel(25, 25), Red);
    EXPECT_EQ(pixel(225, 25), Green);
    EXPECT_EQ(host_.events.last(), "progress hidden");

    // A request during the fresh pass is honoured by one more.
    host_.passes = 0;
    // Back to zero, because the hook below compares against yields counted from the start of this
    // drawing.
    host_.yields = 0;
    host_.onYield = [this](int n) {
        // The second yield falls in the first pass and the fifth in the pass that replaces it. Two
        // requests within one pass would merge, giving two passes instead of three.
        if (n == 2 || n == 5)
            renderer_.drawScreen();
    };
    renderer_.drawScreen();
    EXPECT_EQ(host_.passes, 3);
}

TEST_F(RendererTest, ChoosingAnotherScreenDuringAPassDrawsOnlyTheNewList)
{
    theme(PlainTheme);
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainButton1" });
    host_.onYield = [this](int n) {
        if (n == 3) {
            // The list changes under a running pass, so that pass must not go on with the old
            // tags. The white pixels below also show that nothing it had already drawn remains.
            state_.listing.setTags({ "MainStatic2" }); // as the tool window does
            renderer_.drawScreen();
        }
    };
    renderer_.drawScreen();
    EXPECT_EQ(host_.passes, 2);
    EXPECT_EQ(pixel(25, 25), White);
    EXPECT_EQ(pixel(125, 25), Blue);
    EXPECT_EQ(pixel(225, 25), White);
}

TEST_F(RendererTest, StopEndsThePassWithoutAFreshOne)
{
    theme(PlainTheme);
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainButton1" });
    host_.onYield = [this](int n) {
        if (n == 3) {
            // The order matters: a request that comes after stop() within the same pass is
            // dropped, so no fresh pass follows.
            renderer_.stop();
            renderer_.drawScreen(); // no longer honoured
        }
    };
    renderer_.drawScreen();
    EXPECT_EQ(host_.passes, 1);
    // MainStatic2 was still to be drawn when the pass was stopped.
    EXPECT_EQ(pixel(125, 25), White);
    EXPECT_EQ(host_.events.last(), "progress hidden");

    host_.onYield = {};
    // stop() ends just the running pass and does not disable the renderer.
    renderer_.drawScreen(); // the next request draws normally
    EXPECT_EQ(pixel(125, 25), Blue);
}

TEST_F(RendererTest, AnElementThatCannotBeDrawnIsSkippedAndTheRestIsDrawn)
{
    // Each kind has elements with a value or file that cannot be used, and the good MainStatic5
    // and MainSelect3 come last of the statics and the select elements. They would be missing if
    // one failure ended the pass.
    theme("[MainStatic1]\nTex=Red\nX=40000\nY=0\nW=10\nH=10\n"
          "[MainStatic2]\nTex=Garbage\nX=0\nY=0\nW=10\nH=10\n"
          "[MainStatic3]\nTex=Black\nX=20\nY=0\nW=10\nH=10\nTYPE=FONT BLACK\nColor=Bad\n"
          "[MainStatic4]\nTex=Red\nX=40\nY=0\nW=10\nH=-40000\n"
          "[MainButton1]\nTex=Red\nX=60\nY=0\nW=10\nH=10\nSelectH=70000\n"
          "[MainButton2]\nTex=Red\nX=80\nY=0\nW=10\nH=10\nTEXTS=99999\n"
          "[MainText1]\nX=100\nY=0\nText=Hello\nFont=0\nSize=99999\n"
          "[MainText2]\nX=100\nY=0\nText=Hello\nColR=2\n"
          "[MainText3]\nX=100\nY=70000\nText=Hello\n"
          "[MainStatic5]\nTex=Blue\nX=200\nY=0\nW=10\nH=10\n"
          "[MainSelect3]\nTex=Green\nX=220\nY=0\nW=10\nH=10\n");
    state_.listing.setTags({ "MainStatic1", "MainStatic2", "MainStatic3", "MainStatic4", "MainButton1",
        "MainButton2", "MainText1", "MainText2", "MainText3", "MainStatic5", "MainSelect3" });
    renderer_.drawScreen();

    EXPECT_TRUE(ink(surface_.image(), QRect(0, 0, 200, 100)).isNull());
    // The middles of the 10-pixel squares that the skipped statics and buttons would have filled.
    for (int x : { 5, 25, 45, 65, 85 })
        EXPECT_EQ(pixel(x, 5), White) << x;
    EXPECT_EQ(pixel(205, 5), Blue);
    EXPECT_EQ(pixel(225, 5), Green);
    // MainButton1 and MainButton2 are numbered although neither is drawn, so MainSelect3 is number
    // 3.
    EXPECT_EQ(renderer_.selectCount(), 3) << "skipped elements keep their numbers";
}

} // namespace
} // namespace mte::test
