#include "controls/PropertyBag.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>

using mte::controls::PropertyBag;

TEST(PropertyBag, MissingKeysGiveTheDefaultAndKeysIgnoreCase)
{
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("Theme", 1).toInt(), 1);
    EXPECT_FALSE(bag.ReadProperty("Theme").isValid());

    bag.WriteProperty("TextEffectColor", 0xFFFFFFu, 0xC8C8C8u);
    for (const char* name : {"TextEffectColor", "texteffectcolor", "TEXTEFFECTCOLOR"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bag.contains(name));
        EXPECT_EQ(bag.ReadProperty(name, 0xC8C8C8u).toUInt(), 0xFFFFFFu);
    }
    EXPECT_EQ(bag.keys(), QStringList{"texteffectcolor"});
}

TEST(PropertyBag, WritingTheDefaultLeavesTheValueOut)
{
    PropertyBag bag;
    bag.WriteProperty("Max", 100, 100);
    bag.WriteProperty("Enabled", true, true);
    bag.WriteProperty("Text", QString(), QString());
    bag.WriteProperty("TextFont", QFont("Arial", 8), QFont("Arial", 8));
    EXPECT_TRUE(bag.keys().isEmpty());

    // A later write of the default removes what an earlier one stored.
    bag.WriteProperty("Value", 70, 50);
    ASSERT_TRUE(bag.contains("value"));
    bag.WriteProperty("VALUE", 50u, 50); // same number in another integer type
    EXPECT_FALSE(bag.contains("value"));
    EXPECT_EQ(bag.ReadProperty("Value", 50).toInt(), 50);
}

TEST(PropertyBag, TextFormRoundTripsEveryKindOfValue)
{
    QFont font;
    font.setFamily("Odd, Face");
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Bold);
    font.setItalic(true);

    PropertyBag bag;
    bag.WriteProperty("Enabled", false, true);
    bag.WriteProperty("Min", -7, 0);
    bag.WriteProperty("BackColor", 0x8000000Fu, 0u);
    bag.WriteProperty("Ratio", 0.125, 0.0);
    bag.WriteProperty("Text", QStringLiteral("a=b\\n\nline two\r\n"), QString());
    bag.WriteProperty("TextFont", font, QFont());
    bag.WriteProperty("ForeColor", QColor(1, 2, 3), QColor());
    bag.WriteProperty("ButtonIcon1", QStringLiteral(":/icons/open.png"), QString());

    const QString text = bag.toText();
    EXPECT_EQ(text.count(u'\n'), 8) << qPrintable(text); // one line each, breaks escaped
    EXPECT_TRUE(text.contains("enabled=False\n"));
    EXPECT_TRUE(text.contains("backcolor=2147483663\n"));
    EXPECT_TRUE(text.contains("textfont=Odd, Face,8.25,700,italic\n"));
    EXPECT_TRUE(text.contains("forecolor=197121\n")); // 0x00030201

    const PropertyBag back = PropertyBag::fromText(text);
    EXPECT_EQ(back.keys(), bag.keys());
    EXPECT_EQ(back.ReadProperty("Enabled", true).toBool(), false);
    EXPECT_EQ(back.ReadProperty("Min", 0).toInt(), -7);
    EXPECT_EQ(back.ReadProperty("BackColor", 0u).toUInt(), 0x8000000Fu);
    EXPECT_EQ(quint32(back.ReadProperty("BackColor", 0).toInt()), 0x8000000Fu); // into a signed property
    EXPECT_EQ(back.ReadProperty("Ratio", 0.0).toDouble(), 0.125);
    EXPECT_EQ(back.ReadProperty("Text", QString()).toString(), QStringLiteral("a=b\\n\nline two\r\n"));
    EXPECT_EQ(back.ReadProperty("TextFont", QFont()).value<QFont>(), font);
    EXPECT_EQ(back.ReadProperty("ForeColor", QColor()).value<QColor>(), QColor(1, 2, 3));
    EXPECT_EQ(back.ReadProperty("ButtonIcon1", QString()).toString(), QStringLiteral(":/icons/open.png"));
}

TEST(PropertyBag, FromTextSkipsNoiseAndBadValuesFallBackToTheDefault)
{
    const PropertyBag bag = PropertyBag::fromText(
        "# design of one control\r\n"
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
    EXPECT_EQ(bag.keys(), (QStringList{"enabled", "max", "picture", "textfont", "theme", "visible"}));
    EXPECT_EQ(bag.ReadProperty("theme", 1).toInt(), 10);
    EXPECT_TRUE(bag.ReadProperty("Enabled", false).toBool());
    EXPECT_TRUE(bag.ReadProperty("Visible", false).toBool());

    EXPECT_FALSE(bag.value("Max", 100).has_value());
    EXPECT_EQ(bag.ReadProperty("Max", 100).toInt(), 100);
    EXPECT_EQ(bag.ReadProperty("TextFont", QFont("Courier New", 9)).value<QFont>(), QFont("Courier New", 9));
    EXPECT_TRUE(bag.ReadProperty("Picture", QPixmap()).value<QPixmap>().isNull());
}
