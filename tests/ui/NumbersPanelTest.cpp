#include "ui/NumbersPanel.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace mte {
namespace {

TEST(NumbersPanel, FieldAndSpinControlFollowEachOther)
{
    NumbersPanel panel(nullptr);
    QLineEdit* text1 = panel.integerField();
    QScrollBar* spin = panel.spinControl();
    EXPECT_EQ(spin->minimum(), -10000);
    EXPECT_EQ(spin->maximum(), 10000);

    const struct {
        const char* typed;
        const char* shown;
        int position;
    } cases[] = {
        { "120", "120", 120 },
        { "0120", "0120", 120 }, // same position: the field keeps its text
        { "0130", "130", 130 },
        { "-5", "0", 0 }, // a negative number climbs back to 0
        { "", "", 0 }, // position already 0: the field stays empty
        { "-20000", "0", 0 },
        { "12.5", "12", 12 },
        { "20000", "20000", 10000 }, // beyond the range: kept, spin parked at the top
        { "", "0", 0 },
    };
    for (const auto& c : cases) {
        text1->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(text1->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(spin->value(), c.position) << c.typed;
    }
}

TEST(NumbersPanel, ArrowsStepTheNumberByOneAndNeverBelowZero)
{
    NumbersPanel panel(nullptr);
    panel.integerField()->setText(QStringLiteral("1"));
    panel.spinControl()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(panel.integerField()->text(), QStringLiteral("2"));
    panel.spinControl()->triggerAction(QAbstractSlider::SliderPageStepSub);
    panel.spinControl()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    panel.spinControl()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(panel.integerField()->text(), QStringLiteral("0"));
    EXPECT_EQ(panel.spinControl()->value(), 0);
}

TEST(NumbersPanel, FieldsTakeOnlyDigitsAndTheDecimalFieldAFullStop)
{
    NumbersPanel numbers(nullptr);
    FloatNumbersPanel decimals(nullptr);
    QTest::keyClicks(numbers.integerField(), QStringLiteral("1a-2.3 "));
    QTest::keyClicks(decimals.decimalField(), QStringLiteral("1a-2.3.4 "));
    EXPECT_EQ(numbers.integerField()->text(), QStringLiteral("123"));
    EXPECT_EQ(decimals.decimalField()->text(), QStringLiteral("12.3.4"));

    QTest::keyClick(numbers.integerField(), Qt::Key_Backspace);
    EXPECT_EQ(numbers.integerField()->text(), QStringLiteral("12"));
}

} // namespace
} // namespace mte
