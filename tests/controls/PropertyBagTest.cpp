// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/PropertyBag.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using mte::controls::PropertyBag;

// Checks a property bag that stores values under case-insensitive names, leaves out values equal
// to their default, and survives a trip through a line-based text form. The default passed with a
// call matters on both sides: on writing it decides whether anything is kept, and on reading it is
// the answer for an absent or unusable entry. Each test builds its own bag, so no state carries
// over.
TEST(PropertyBag, MissingKeysGiveTheDefaultAndKeysIgnoreCase)
{
    PropertyBag bag;
    EXPECT_EQ(bag.readProperty("Theme", 1).toInt(), 1);
    EXPECT_FALSE(bag.readProperty("Theme").isValid());

    bag.writeProperty("TextEffectColor", 0xFFFFFFu, 0xC8C8C8u);
    for (const char* name : { "TextEffectColor", "texteffectcolor", "TEXTEFFECTCOLOR" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bag.contains(name));
        // The default differs from the stored value, so a lookup that missed because of case would
        // return 0xC8C8C8 and fail here.
        EXPECT_EQ(bag.readProperty(name, 0xC8C8C8u).toUInt(), 0xFFFFFFu);
    }
    EXPECT_EQ(bag.keys(), QStringList { "texteffectcolor" });
}

TEST(PropertyBag, WritingTheDefaultLeavesTheValueOut)
{
    PropertyBag bag;
    bag.writeProperty("Max", 100, 100);
    bag.writeProperty("Enabled", true, true);
    bag.writeProperty("Text", QString(), QString());
    // Two separately built fonts must compare equal by value for the entry to be left out.
    bag.writeProperty("TextFont", QFont("Arial", 8), QFont("Arial", 8));
    EXPECT_TRUE(bag.keys().isEmpty());

    // A later write of the default removes what an earlier one stored.
    bag.writeProperty("Value", 70, 50);
    ASSERT_TRUE(bag.contains("value"));
    bag.writeProperty("VALUE", 50u, 50); // same number in another integer type
    EXPECT_FALSE(bag.contains("value"));
    EXPECT_EQ(bag.readProperty("Value", 50).toInt(), 50);
}

TEST(PropertyBag, TextFormRoundTripsEveryKindOfValue)
{
    QFont font;
    font.setFamily("Odd, Face");
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Bold);
    font.setItalic(true);

    PropertyBag bag;
    bag.writeProperty("Enabled", false, true);
    bag.writeProperty("Min", -7, 0);
    bag.writeProperty("BackColor", 0x8000000Fu, 0u);
    bag.writeProperty("Ratio", 0.125, 0.0);
    // Holds an equals sign, a backslash followed by the letter n, and real line breaks, so the
    // escaping has to tell a literal \n from a newline and the reader has to split at the first
    // equals sign only.
    bag.writeProperty("Text", QStringLiteral("a=b\\n\nline two\r\n"), QString());
    bag.writeProperty("TextFont", font, QFont());
    bag.writeProperty("ForeColor", QColor(1, 2, 3), QColor());
    bag.writeProperty("ButtonIcon1", QStringLiteral(":/icons/open.png"), QString());

    const QString text = bag.toText();
    EXPECT_EQ(text.count(u'\n'), 8) << qPrintable(text); // one line each, breaks escaped
    EXPECT_TRUE(text.contains("enabled=False\n"));
    EXPECT_TRUE(text.contains("backcolor=2147483663\n"));
    // The comma inside the family name is written as it is, so a reader that cut at the first
    // comma would take "Odd" as the family and break the font comparison below.
    EXPECT_TRUE(text.contains("textfont=Odd, Face,8.25,700,italic\n"));
    // Red goes in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_TRUE(text.contains("forecolor=197121\n")); // 0x00030201

    const PropertyBag back = PropertyBag::fromText(text);
    EXPECT_EQ(back.keys(), bag.keys());
    EXPECT_EQ(back.readProperty("Enabled", true).toBool(), false);
    EXPECT_EQ(back.readProperty("Min", 0).toInt(), -7);
    EXPECT_EQ(back.readProperty("BackColor", 0u).toUInt(), 0x8000000Fu);
    // 2147483663 is beyond the range of int, so the signed read has to keep the bit pattern; the
    // cast back to quint32 shows that no bit was lost.
    EXPECT_EQ(quint32(back.readProperty("BackColor", 0).toInt()), 0x8000000Fu); // into a signed property
    EXPECT_EQ(back.readProperty("Ratio", 0.0).toDouble(), 0.125);
    EXPECT_EQ(back.readProperty("Text", QString()).toString(), QStringLiteral("a=b\\n\nline two\r\n"));
    EXPECT_EQ(back.readProperty("TextFont", QFont()).value<QFont>(), font);
    EXPECT_EQ(back.readProperty("ForeColor", QColor()).value<QColor>(), QColor(1, 2, 3));
    EXPECT_EQ(back.readProperty("ButtonIcon1", QString()).toString(), QStringLiteral(":/icons/open.png"));
}

TEST(PropertyBag, FromTextSkipsNoiseAndBadValuesFallBackToTheDefault)
{
    const PropertyBag bag = PropertyBag::fromText("# design of one control\r\n"
                                                  "; another comment\n"
                                                  "\n"
                                                  "no equals sign\n"
                                                  "=no name\n"
                                                  "  Theme = 10\r\n"
                                                  "Enabled=1\n"
                                                  "Visible=true\n"
                                                  "Max=lots\n"
                                                  "TextFont=Arial,big,400\n"
                                                  "Picture=\n");
    // Max and TextFont stay listed although their text is unusable, since a value is only judged
    // when it is read against a typed default.
    EXPECT_EQ(bag.keys(), (QStringList { "enabled", "max", "picture", "textfont", "theme", "visible" }));
    EXPECT_EQ(bag.readProperty("theme", 1).toInt(), 10);
    EXPECT_TRUE(bag.readProperty("Enabled", false).toBool());
    EXPECT_TRUE(bag.readProperty("Visible", false).toBool());

    // An unparsable entry yields no value here, while readProperty turns the same case into the
    // caller's default.
    EXPECT_FALSE(bag.value("Max", 100).has_value());
    EXPECT_EQ(bag.readProperty("Max", 100).toInt(), 100);
    EXPECT_EQ(bag.readProperty("TextFont", QFont("Courier New", 9)).value<QFont>(), QFont("Courier New", 9));
    EXPECT_TRUE(bag.readProperty("Picture", QPixmap()).value<QPixmap>().isNull());
}
