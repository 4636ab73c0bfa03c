// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NumbersPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace mte {
namespace {

// Exercises the two number editors: the integer field, which is tied to a scroll bar used as a
// spin control, and the decimal field. Text put into the integer field moves the scroll bar, and a
// changed position is written back as a plain number, with negative numbers ending at 0. The tests
// drive fresh panels by set text, slider actions, simulated keys and real clicks, and also cover
// which characters the fields take and the signal that Enter sends.
TEST(NumbersPanel, FieldAndSpinControlFollowEachOther)
{
    NumbersPanel panel(nullptr);
    QLineEdit* text1 = panel.integerField();
    QScrollBar* spin = panel.spinControl();
    EXPECT_EQ(spin->minimum(), -10000);
    EXPECT_EQ(spin->maximum(), 10000);

    // The rows share one panel, and each starts at the position the row before left, so their
    // order matters. "0120" keeps its zero because the position is 120 already, while "0130" moves
    // it from 120 to 130 and is rewritten as "130". Likewise "" stays empty at position 0 but
    // becomes "0" when it comes down from 10000.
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
        // setText goes past the filter for typed keys, which is how a minus or a full stop gets
        // into this field at all.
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
    // From 2, three steps down would reach -1 even if each took off only one; the number has to
    // stop at 0.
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
    // The letter, the minus, the full stop and the space are dropped one by one, and the digits
    // around them stay.
    QTest::keyClicks(numbers.integerField(), QStringLiteral("1a-2.3 "));
    QTest::keyClicks(decimals.decimalField(), QStringLiteral("1a-2.3.4 "));
    EXPECT_EQ(numbers.integerField()->text(), QStringLiteral("123"));
    // Both full stops stay: the filter looks at single characters, not at whether the whole text
    // is a number.
    EXPECT_EQ(decimals.decimalField()->text(), QStringLiteral("12.3.4"));

    // Backspace is no digit, yet it must get through the filter.
    QTest::keyClick(numbers.integerField(), Qt::Key_Backspace);
    EXPECT_EQ(numbers.integerField()->text(), QStringLiteral("12"));
}

// A real click on the arrows: the upper one raises the number.
TEST(NumbersPanel, TheUpperArrowRaisesAndTheLowerLowers)
{
    NumbersPanel panel(nullptr);
    // The click positions below are taken from the control's laid-out size, so the panel gets a
    // size and is shown first.
    panel.resize(400, 40);
    panel.show();
    panel.integerField()->setText(QStringLiteral("5"));
    QScrollBar* spin = panel.spinControl();
    // A vertical scroll bar normally lowers its value at the upper arrow; here that arrow has to
    // raise it, from 5 to 6.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(panel.integerField()->text(), QStringLiteral("6"));
    // Two clicks on the lower arrow: 6, 5, 4.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 3));
    EXPECT_EQ(panel.integerField()->text(), QStringLiteral("4"));
}

// Editing keys work in both fields, pasted text is filtered as typed text
// is, and Enter asks for the value to be applied.
TEST(NumbersPanel, EditingKeysWorkPasteIsFilteredAndEnterApplies)
{
    NumbersPanel numbers(nullptr);
    FloatNumbersPanel decimals(nullptr);
    struct Case {
        QLineEdit* field;
        const char* afterCut; // the integer field's spin puts 0 in
        const char* pasted;
        const char* afterPaste;
    };
    for (const Case& c : { Case { numbers.integerField(), "0", "4a-5.6", "12345645" },
             Case { decimals.decimalField(), "", "4a-5.6", "12345.645" } }) {
        QLineEdit* field = c.field;
        field->setText(QStringLiteral("12345"));
        field->setCursorPosition(0);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(field->text(), QStringLiteral("2345"));
        // QLineEdit::setText clears the undo history, so this works only if the panel leaves the
        // field alone after the deletion has moved the spin control to 2345.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("12345"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12345"));
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.afterCut));
        // The integer field holds "0" after the cut; selecting it first lets the paste replace it
        // instead of joining it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("12345"));
        // Pastes into the middle, after "123". From "4a-5.6" the integer field takes 456, giving
        // 123 456 45, and the decimal field takes 45.6, giving 123 45.6 45.
        field->setCursorPosition(3);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.afterPaste));
    }
    // Created after the editing steps, so only the Enter presses below are counted.
    QSignalSpy integerApplied(&numbers, &NumbersPanel::applyRequested);
    QSignalSpy decimalApplied(&decimals, &FloatNumbersPanel::applyRequested);
    QTest::keyClick(numbers.integerField(), Qt::Key_Return);
    // Key_Enter is the one on the keypad, Key_Return the one on the main block.
    QTest::keyClick(decimals.decimalField(), Qt::Key_Enter);
    EXPECT_EQ(integerApplied.count(), 1);
    EXPECT_EQ(decimalApplied.count(), 1);
}

} // namespace
} // namespace mte
