// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/Highlight.h"

#include "core/EditorState.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Checks the mark that computeHighlight derives from the typed key values and the selected tag: a
// frame for elements, a cursor for texts. SetUp writes a theme with one element at 300, 200, and
// choose() then sets the listing, the tag and the four position fields before each call. The tests
// compare the returned mark and also look at the surface, because a text's call leaves the tag's
// font selected there. Failing calls return nothing and report through the status line.
class HighlightTest : public ::testing::Test {
protected:
    TempDir dir_;
    EditorState state_;
    TagKeys keys_;
    PreviewSurface surface_;
    QString tag_;

    void SetUp() override
    {
        pointAt(
            state_, { dir_.write("theme.ini", "[MainButtonSolo]\nX=300\nY=200\nW=100\nH=40\n"), {}, {}, {} });
    }

    void choose(const QString& tag, const QString& x, const QString& y, const QString& w, const QString& h)
    {
        state_.listing.setTags({ tag });
        tag_ = tag;
        keys_.x = x;
        keys_.y = y;
        keys_.w = w;
        keys_.h = h;
    }
};

using Kind = Highlight::Kind;

TEST_F(HighlightTest, ElementsGetAFrameAndHalfGivenSizesHideIt)
{
    struct Case {
        const char* x;
        const char* y;
        const char* w;
        const char* h;
        Highlight expected;
    };
    // Numbers are read from the front of the string: "10.5px" gives 10.5, "abc" gives 0. Zero
    // sizes still make a frame, but an empty field among the four gives the default mark, so "0"
    // and "" are different inputs.
    const Case cases[] = {
        { "100", "50", "200", "40", { Kind::Frame, 100, 50, 200, 40 } },
        { "10.5px", "abc", "0", "-0", { Kind::Frame, 10.5, 0, 0, 0 } },
        { "100", "50", "200", "", {} },
        { "100", "50", "", "40", {} },
        { "", "50", "200", "40", {} },
        { "", "", "", "", {} },
    };
    for (const Case& c : cases) {
        choose("MainButtonSolo", c.x, c.y, c.w, c.h);
        const auto mark = computeHighlight(state_, keys_, tag_, surface_);
        // A hidden mark is still a result; only a failure gives nothing.
        ASSERT_TRUE(mark);
        EXPECT_EQ(*mark, c.expected) << c.x << " " << c.y << " " << c.w << " " << c.h;
    }
}

TEST_F(HighlightTest, TextsGetACursorInTheTagFont)
{
    choose("MainText1", "10", "5", "", "");
    keys_.text = "Play";
    keys_.font = 1;
    keys_.size = 20;
    const auto mark = computeHighlight(state_, keys_, tag_, surface_);
    ASSERT_TRUE(mark);
    EXPECT_EQ(surface_.fontName(), "Arial Black");
    EXPECT_DOUBLE_EQ(surface_.fontSize(), 20);
    // The expected height can be measured here only because the call has already put the tag's
    // font on the surface.
    EXPECT_EQ(*mark, (Highlight { Kind::Cursor, 10, 5, 0, 1.5 * surface_.textHeight("Play") }));
    EXPECT_GT(mark->height, 20);

    keys_.font = 0;
    keys_.size = 12;
    ASSERT_TRUE(computeHighlight(state_, keys_, tag_, surface_));
    EXPECT_EQ(surface_.fontName(), "Courier New");
    EXPECT_DOUBLE_EQ(surface_.fontSize(), 12);

    keys_.font = 7; // keeps the face, takes the size
    keys_.size = 9;
    ASSERT_TRUE(computeHighlight(state_, keys_, tag_, surface_));
    EXPECT_EQ(surface_.fontName(), "Courier New");
    EXPECT_DOUBLE_EQ(surface_.fontSize(), 9);
}

TEST_F(HighlightTest, TextsOfElementsAreRelativeToTheirElement)
{
    struct Case {
        const char* tag;
        double left;
        double top;
    };
    // The theme's element at 300, 200 is added to the typed 10, 5, giving 310, 205, whatever the
    // case of the tag. The last two tags belong to no element in the theme and keep 10, 5.
    for (const Case c : { Case { "MainButtonSoloText1", 310, 205 }, Case { "mainbuttonsolotext2", 310, 205 },
             Case { "MainNameText1", 10, 5 }, Case { "MainText1", 10, 5 } }) {
        choose(c.tag, "10", "5", "", "");
        const auto mark = computeHighlight(state_, keys_, tag_, surface_);
        ASSERT_TRUE(mark) << c.tag;
        EXPECT_EQ(mark->kind, Kind::Cursor);
        EXPECT_EQ(mark->left, c.left) << c.tag;
        EXPECT_EQ(mark->top, c.top) << c.tag;
    }
}

TEST_F(HighlightTest, FailuresGoToTheStatusLineAndLeaveTheFont)
{
    struct Case {
        const char* tag;
        const char* x;
        const char* w;
        const char* h;
    };
    // A text case that fails must not have switched the face first, so a face is set that the loop
    // can recognise afterwards.
    surface_.setFontName("Eurostar Black");
    for (const Case c : { Case { "Name", "10", "", "" }, Case { "MainText1", "70000", "", "" },
             Case { "MainButtonSolo", "10", "-5", "40" }, Case { "MainButtonSolo", "10", "5", "1e9" } }) {
        // Cleared for each case, so a message left by the one before cannot satisfy the checks.
        state_.status.setText(QString());
        choose(c.tag, c.x, "5", c.w, c.h);
        EXPECT_FALSE(computeHighlight(state_, keys_, tag_, surface_)) << c.tag << " " << c.x;
        EXPECT_TRUE(state_.status.text().contains("] Error while drawing highlighting cursor ["))
            << state_.status.text().toStdString();
        EXPECT_TRUE(state_.status.text().endsWith("]"));
    }
    EXPECT_EQ(surface_.fontName(), "Eurostar Black");
}

} // namespace
} // namespace mte::test
