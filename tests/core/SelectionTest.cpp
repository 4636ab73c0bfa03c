// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Selection.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace mte {
namespace {

// A wider choice clears the narrower ones, and every choice is announced,
// the same one again too (choosing a tag anew reads it anew).
TEST(Selection, AWiderChoiceClearsTheNarrowerAndEveryChoiceIsAnnounced)
{
    Selection selection;
    QSignalSpy screens(&selection, &Selection::screenChanged);
    QSignalSpy tags(&selection, &Selection::tagChanged);
    QSignalSpy keys(&selection, &Selection::keyChanged);

    selection.setScreen(QStringLiteral("Main Screen"));
    selection.setTag(QStringLiteral("MainButtonSolo"));
    selection.setKey(QStringLiteral("X"));
    EXPECT_TRUE(selection.isTag(QStringLiteral(" mainbuttonsolo ")));
    EXPECT_FALSE(selection.isTag(QStringLiteral("MainButtonSoloText1")));

    selection.setTag(QStringLiteral("MainButtonSolo"));
    EXPECT_EQ(selection.key(), QString()) << "a tag chosen anew has no key yet";
    EXPECT_EQ(tags.count(), 2);
    selection.setKey(QStringLiteral("Y"));
    selection.setScreen(QStringLiteral("Loading Screen"));
    EXPECT_EQ(selection.tag(), QString());
    EXPECT_EQ(selection.key(), QString());
    EXPECT_FALSE(selection.isTag(QString()));
    EXPECT_EQ(screens.count(), 2);
    EXPECT_EQ(keys.count(), 2);

    selection.clear();
    EXPECT_EQ(selection.screen(), QString());
    EXPECT_EQ(screens.count(), 3);
    selection.clear(); // nothing to clear: nothing said
    EXPECT_EQ(screens.count(), 3);
}

} // namespace
} // namespace mte
