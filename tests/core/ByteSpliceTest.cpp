// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ByteSplice.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// A version with one random piece replaced, from a small alphabet so that
// the pieces around a change often look alike.
QByteArray edited(QRandomGenerator& random, const QByteArray& bytes)
{
    // The upper bound is exclusive, so the + 1 lets the position fall behind the last byte, which
    // makes the edit an append. The same holds for the length below, which can reach the end.
    const qsizetype at = random.bounded(int(bytes.size()) + 1);
    const qsizetype removed = random.bounded(int(bytes.size() - at) + 1);
    QByteArray inserted;
    for (int n = random.bounded(6); n > 0; --n)
        inserted += "ab\r\n"[random.bounded(4)];
    return bytes.left(at) + inserted + bytes.mid(at + removed);
}

} // namespace

TEST(ByteSplice, StepsGoBothWaysAndJoinIntoTheChangeOfBoth)
{
    // The fixed seed makes each run produce the same 500 rounds, so a failing round can be
    // repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 500; ++round) {
        QByteArray first;
        for (int n = random.bounded(12); n > 0; --n)
            first += "ab\r\n"[random.bounded(4)];
        QByteArray second = edited(random, first);
        QByteArray third = edited(random, second);
        if (round % 2 == 1) { // long alike runs around the changes, compared block by block
            // The padding byte is not in the alphabet of the edits. One pad surrounds all three
            // versions, so the differences between them stay the same.
            const QByteArray pad(9000 + random.bounded(100), 'p');
            for (QByteArray* version : { &first, &second, &third })
                *version = pad + *version + pad;
        }
        SCOPED_TRACE(testing::Message() << round << ": " << first.toStdString() << " / "
                                        << second.toStdString() << " / " << third.toStdString());

        const ByteSplice one = spliceBetween(first, second);
        const ByteSplice two = spliceBetween(second, third);
        EXPECT_EQ(one.isEmpty(), first == second);
        EXPECT_EQ(applySplice(one, first), second);
        EXPECT_EQ(applySplice(one.reversed(), second), first);

        const std::optional<ByteSplice> both = joinSplices(one, two, third);
        ASSERT_TRUE(both);
        // The second edit can cancel the first, so the joined change may be empty although both
        // steps are not.
        EXPECT_EQ(both->isEmpty(), first == third);
        EXPECT_EQ(applySplice(*both, first), third);
        EXPECT_EQ(applySplice(both->reversed(), third), first);
    }
}

TEST(ByteSplice, BytesOfAnotherVersionAreRefused)
{
    // The common start up to X=2 and the common end from the 0 on are left out, so the change
    // holds a single byte each way.
    const ByteSplice change = spliceBetween("[Main]\r\nX=250\r\n", "[Main]\r\nX=260\r\n");
    EXPECT_EQ(change.removed, "5");
    EXPECT_EQ(change.inserted, "6");
    EXPECT_EQ(
        applySplice(change.reversed(), "[Main]\r\nX=270\r\n"), std::nullopt); // changed where the step did
    EXPECT_EQ(applySplice(change.reversed(), "[Main]\r\nX=2600\r\n"), std::nullopt); // another size
    EXPECT_EQ(applySplice(change, "[Main]\r\nX=260\r\n"), std::nullopt);
    // The two steps do follow each other, but they lead to X=26 and the version passed as their
    // result says X=27.
    EXPECT_EQ(
        joinSplices(change, spliceBetween("[Main]\r\nX=260\r\n", "[Main]\r\nX=26\r\n"), "[Main]\r\nX=27\r\n"),
        std::nullopt);
}
