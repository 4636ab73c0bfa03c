// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ElementMap.h"

#include <gtest/gtest.h>

namespace mte {
namespace {

// Checks how a filled ElementMap answers two questions: which tags a click at a point picks, in
// what order, and which rectangle frames a tag. The tests build elements with element(), add them
// to the map from bottom to top, as a screen would draw them, and ask the map afterwards. tagsOf()
// turns the indexes returned by picksAt() back into tags, so the expected results read as names
// and do not depend on positions in the map.
DrawnElement element(const char* tag, ElementKind kind, QRectF rect)
{
    // The last field is false for a ButtonText and true for the other kinds.
    return { QString::fromLatin1(tag), kind, rect, true, kind != ElementKind::ButtonText };
}

QStringList tagsOf(const ElementMap& map, const QList<qsizetype>& indexes)
{
    QStringList tags;
    // The indexes point into map.elements(), and their order is kept because the order of the
    // picks is what the test compares.
    for (const qsizetype i : indexes)
        tags << map.elements().at(i).tag;
    return tags;
}

// What clicks at one spot choose in turn: a button before its text, then
// what lies below, each tag once.
TEST(ElementMapTest, ClicksPickAButtonBeforeItsText)
{
    const QRectF panel(0, 0, 400, 300);
    const QRectF button(100, 100, 200, 40);
    // The lists in drawn run from bottom to top, so the panel comes first and is picked last. In
    // the case of names that only start alike, MainButton1 is not picked: MainButton10Text1 goes
    // on with another digit, and MainButton1Text has no number after Text.
    const struct Case {
        const char* name;
        QList<DrawnElement> drawn;
        QStringList picks; // at (150, 110)
    } cases[] = {
        { "a text on its button, over a panel",
            { element("MainStaticPanel", ElementKind::Static, panel),
                element("MainButtonSolo", ElementKind::Button, button),
                element("MainButtonSoloTEXT1", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "MainButtonSolo", "MainButtonSoloTEXT1", "MainStaticPanel" } },
        { "a text beside its button",
            { element("MainButtonSolo", ElementKind::Button, QRectF(400, 400, 10, 10)),
                element("MAINBUTTONSOLOtext2", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "MainButtonSolo", "MAINBUTTONSOLOtext2" } },
        { "a button drawn with a text of its own",
            { element("OptionsButtonExit", ElementKind::Button, button),
                element("OptionsButtonExit", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "OptionsButtonExit" } },
        { "a select's text",
            { element("MainSelect1", ElementKind::Select, button),
                element("MainSelect1Text1", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "MainSelect1", "MainSelect1Text1" } },
        { "a text whose button is not drawn",
            { element("MainButtonSoloText1", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "MainButtonSoloText1" } },
        { "a name that only starts like the button's",
            { element("MainButton1", ElementKind::Button, QRectF(400, 400, 10, 10)),
                element("MainButton10Text1", ElementKind::ButtonText, QRectF(140, 105, 40, 20)),
                element("MainButton1Text", ElementKind::ButtonText, QRectF(140, 105, 40, 20)) },
            { "MainButton1Text", "MainButton10Text1" } },
        { "a text of the screen, not of a button",
            { element("MainButtonSolo", ElementKind::Button, button),
                element("MainButtonSoloText1", ElementKind::Text, QRectF(140, 105, 40, 20)) },
            { "MainButtonSoloText1", "MainButtonSolo" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty map, as elements left from the case before would be hit at the
        // same point.
        ElementMap map;
        for (const DrawnElement& e : c.drawn)
            map.add(e);
        // The point lies in the text (140 to 180 by 105 to 125), in the button (100 to 300 by 100
        // to 140) and in the panel. It misses the button at 400, 400, which can therefore be
        // picked through its text alone.
        EXPECT_EQ(tagsOf(map, map.picksAt(QPointF(150, 110))), c.picks);
    }
}

TEST(ElementMapTest, TheFrameOfATagCoversAllItsElements)
{
    ElementMap map;
    map.add(element("MainSelect1", ElementKind::Select, QRectF(10, 10, 100, 20)));
    map.add(element("MainButton1", ElementKind::Button, QRectF(0, 0, 5, 5)));
    map.add(element("MainSelect1", ElementKind::Select, QRectF(50, 40, 100, 20)));
    // The two selects span 10 to 110 by 10 to 30 and 50 to 150 by 40 to 60, which together give
    // 140 x 50 from 10, 10. Counting MainButton1 as well would pull the corner to 0, 0. The lower
    // case query has to find the tag too.
    EXPECT_EQ(map.frameOf(QStringLiteral("mainselect1")), QRectF(10, 10, 140, 50));
    // A tag with no element gives an empty rectangle at the origin, not an error.
    EXPECT_EQ(map.frameOf(QStringLiteral("MainStatic1")), QRectF());
}

} // namespace
} // namespace mte
