#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <QString>

using namespace mte;

TEST(Numbers, LeadingNumberReadsTheNumberAtTheStart)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        { "12px", 12 }, { "  -3.5x", -3.5 }, { "", 0 }, { "abc", 0 }, { ".5", 0.5 }, { "7.", 7 },
        { "1e3", 1000 }, { "1e", 1 }, { "1e309", 0 }, { "-", 0 }, { "+4", 4 }, { "\t9", 9 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Numbers, RoundHalfEvenAndNarrowing)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_FALSE(ToInt16(32768).has_value());
    EXPECT_EQ(*ToInt16(-32768), -32768);
    EXPECT_FALSE(ToUInt8(-1).has_value());
    EXPECT_EQ(*ToUInt8(255), 255);
}
