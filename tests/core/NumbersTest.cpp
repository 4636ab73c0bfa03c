// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Numbers.h"

#include <QString>
#include <gtest/gtest.h>

using namespace mte;

// Checks how a number is read from the start of a text and how values are rounded and narrowed to
// small integer types.
TEST(Numbers, LeadingNumberReadsTheNumberAtTheStart)
{
    // Text without a number gives 0, and so does "1e309", which is too large for a double. "1e"
    // has no exponent digits, so reading stops at the 1.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        { "12px", 12 },
        { "  -3.5x", -3.5 },
        { "", 0 },
        { "abc", 0 },
        { ".5", 0.5 },
        { "7.", 7 },
        { "1e3", 1000 },
        { "1e", 1 },
        { "1e309", 0 },
        { "-", 0 },
        { "+4", 4 },
        { "\t9", 9 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values one step outside a type,
// such as 32768 for int16, give an empty optional instead of wrapping.
TEST(Numbers, RoundHalfEvenAndNarrowing)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    EXPECT_FALSE(toInt16(32768).has_value());
    EXPECT_EQ(*toInt16(-32768), -32768);
    EXPECT_FALSE(toUInt8(-1).has_value());
    EXPECT_EQ(*toUInt8(255), 255);
}
