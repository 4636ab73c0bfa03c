// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ControlError.h"
#include "controls/McToolBar.h"
#include "controls/PropertyBag.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mte::controls;
using ButtonField = McToolBar::ButtonField;
using ButtonsMode = McToolBar::ButtonsMode;
using BorderStyle = McToolBar::BorderStyle;
using ToolTipStyle = McToolBar::ToolTipStyle;
using ButtonType = ToolbarButton::Type;
using IconAlignment = ToolbarButton::IconAlignment;
using ToolTipIcon = ToolbarButton::ToolTipIcon;

namespace {

// Exercises the button records and properties of McToolBar without looking at pixels. Settings go
// in through setters or a PropertyBag and are read back from the bar, from a second bar loaded
// from the stored text, or from the change signal. The per-button setters act on the button that
// ButtonIndex designates, so that index has to be set first; design mode designates one by itself,
// user mode does not. Helpers give each button a one-letter caption, so that the order of the
// records can be compared as a short string.
QString captions(const McToolBar& bar)
{
    QString s;
    for (int i = 1; i <= bar.buttonCount(); ++i)
        s += bar.button(i).caption;
    return s;
}

// A design-mode bar with buttons captioned A, B, C, D.
void makeAbcd(McToolBar& bar)
{
    bar.setButtonCount(4);
    // The captions count up from A: i = 1 gives A and i = 4 gives D. The value is wrapped in a
    // QString because the setter takes a variant.
    for (int i = 1; i <= 4; ++i)
        bar.setButtonValue(i, ButtonField::Caption, QString(QChar(u'A' + i - 1)));
}

// Runs the call and requires a ControlError with this number and exactly this text. A call that
// returns normally is recorded as a failure without ending the test, and an exception of another
// type passes through and fails the calling test.
void expectError33(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 33);
        EXPECT_EQ(e.description(), "Index out or range!!");
    }
}

} // namespace

TEST(ToolbarModel, NewControlAndLoadedControlDifferWhereStorageSaysSo)
{
    McToolBar fresh(nullptr, McToolBar::Mode::Design);
    EXPECT_EQ(fresh.buttonCount(), 1);
    EXPECT_EQ(fresh.button(1).caption, "B");
    EXPECT_EQ(fresh.button(1).toolTipIcon, ToolTipIcon::Information);
    EXPECT_EQ(fresh.buttonsWidth(), 32);
    EXPECT_EQ(fresh.buttonsHeight(), 32);
    EXPECT_EQ(fresh.buttonsPerRow(), 3);
    EXPECT_EQ(fresh.buttonsMode(), ButtonsMode::Classic3D);
    EXPECT_EQ(fresh.toolTipStyle(), ToolTipStyle::Balloon);
    EXPECT_EQ(fresh.backColor(), 0x8000000Fu);
    EXPECT_EQ(fresh.toolTipBackColor(), 0x00E6FDFDu);
    EXPECT_EQ(fresh.buttonIndex(), 1);

    McToolBar loaded(nullptr, McToolBar::Mode::Design);
    // An empty bag makes each property fall back to its stored default, which for the tooltip
    // style and the tooltip icon is not the value a new control starts with.
    loaded.readProperties(PropertyBag {});
    EXPECT_EQ(loaded.toolTipStyle(), ToolTipStyle(2));
    EXPECT_EQ(loaded.button(1).toolTipIcon, ToolTipIcon::None);
    EXPECT_EQ(loaded.button(1).caption, "B");

    // The new control differs from the stored defaults in those two values only.
    PropertyBag bag;
    fresh.writeProperties(bag);
    // Values equal to their stored default are left out, so the bag holds the two extents and the
    // two differing values. Keys come back in lower case, though lookups accept other spellings.
    EXPECT_EQ(bag.keys(), (QStringList { "_extentx", "_extenty", "buttontooltipicon1", "tootipstyle" }));
    // The fallback passed here is 2, so a result of 0 proves that the key was stored and not
    // merely defaulted.
    EXPECT_EQ(bag.readProperty("TooTipStyle", 2).toInt(), 0);

    // A button whose tooltip icon is 0 writes no such key.
    fresh.setButtonValue(1, ButtonField::ToolTipIcon, ToolTipIcon::None);
    // The first write left ButtonToolTipIcon1 in the bag, and a skipped default does not remove
    // it, so the bag has to be emptied before the second write.
    bag.clear();
    fresh.writeProperties(bag);
    EXPECT_FALSE(bag.contains("ButtonToolTipIcon1"));
}

TEST(ToolbarModel, SettingsRoundTripThroughTheTextForm)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    bar.setButtonCount(2);
    bar.setBackColor(0x00112233);
    bar.setBorderStyle(BorderStyle::Sunken);
    bar.setShowChevron(true);
    bar.setButtonsPerRow(7);
    bar.setBackGradient(GradientKind::DiagonalDown);
    bar.setToolTipStyle(ToolTipStyle::Rectangle);
    // Designates button 2 as the target of the setters below; button 1 keeps its defaults and
    // shows that these are not stored.
    bar.setButtonIndex(2);
    // The line break here and the ampersand in the tooltip check that the text form carries such
    // characters through unchanged.
    bar.setButtonCaption("Save\nall");
    bar.setButtonToolTip("Saves & closes");
    bar.setButtonEnabled(false);
    bar.setButtonType(ButtonType::ClickableSeparator);
    bar.setButtonIcon(ToolbarPicture::fromFile(":/icons/save.png"));

    PropertyBag bag;
    bar.writeProperties(bag);
    EXPECT_TRUE(bag.contains("ButtonToolTipText2"));
    EXPECT_TRUE(bag.contains("buttonicon2"));
    EXPECT_FALSE(bag.contains("ButtonCaption1")); // "B" is the default

    McToolBar back(nullptr, McToolBar::Mode::Design);
    back.readProperties(PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(back.buttonCount(), 2);
    EXPECT_EQ(back.backColor(), 0x00112233u);
    EXPECT_EQ(back.borderStyle(), BorderStyle::Sunken);
    EXPECT_TRUE(back.showChevron());
    EXPECT_EQ(back.buttonsPerRow(), 7);
    EXPECT_EQ(back.backGradient(), GradientKind::DiagonalDown);
    EXPECT_EQ(back.toolTipStyle(), ToolTipStyle::Rectangle);
    EXPECT_EQ(back.buttonIndex(), 1); // design mode selects the first button
    const ToolbarButton& b = back.button(2);
    EXPECT_EQ(b.caption, "Save\nall");
    EXPECT_EQ(b.toolTip, "Saves & closes");
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.type, ButtonType::ClickableSeparator);
    // Not set above: a button added by setButtonCount starts with Information, which differs from
    // the stored default None and so has to travel through the bag.
    EXPECT_EQ(b.toolTipIcon, ToolTipIcon::Information);
    EXPECT_EQ(b.icon.source(), ":/icons/save.png");
}

TEST(ToolbarModel, MainWindowDesignLoads)
{
    QFile file(QStringLiteral(MTE_TEST_DATA_DIR "/../../resources/design/ToolBar.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    McToolBar bar;
    bar.readProperties(PropertyBag::fromText(QString::fromUtf8(file.readAll())));
    EXPECT_EQ(bar.size(), QSize(800, 32));
    EXPECT_EQ(bar.buttonCount(), 9);
    // A bar in user mode has no designated button after loading, unlike the design-mode bar in the
    // round trip, which selects button 1.
    EXPECT_EQ(bar.buttonIndex(), -1);
    EXPECT_EQ(bar.buttonsMode(), ButtonsMode::Highlight);
    EXPECT_EQ(bar.backColor(), 0x00808080u); // no preset applies on loading
    EXPECT_EQ(bar.hoverColor(), 0x00FFFFFFu);
    EXPECT_EQ(bar.toolTipStyle(), ToolTipStyle::Balloon);
    EXPECT_EQ(bar.captionFont().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(bar.captionFont().pointSizeF(), 8.25);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.button(i).caption, "");
        EXPECT_EQ(bar.button(i).toolTipIcon, ToolTipIcon::Information);
        EXPECT_EQ(bar.button(i).enabled, i == 1 || i == 8); // Open, and the look at any time
        EXPECT_EQ(bar.button(i).top, 0);
        // All nine buttons share one row of 32-pixel cells, so button 9 starts at 256.
        EXPECT_EQ(bar.button(i).left, 32 * (i - 1));
    }
    EXPECT_EQ(bar.button(4).icon.source(), ":/icons/background.png");
    EXPECT_EQ(bar.button(5).icon.source(), ":/icons/undo.png");
    EXPECT_EQ(bar.button(6).icon.source(), ":/icons/redo.png");
    EXPECT_EQ(bar.button(7).icon.source(), ":/icons/check.png");
    EXPECT_EQ(bar.button(9).icon.source(), ":/icons/newtheme.png");
}

TEST(ToolbarModel, PerButtonPropertiesFollowButtonIndex)
{
    McToolBar bar;
    bar.readProperties(PropertyBag {});
    // The spy is attached after loading, so that the count below covers just the setters called
    // from here on.
    QSignalSpy changes(&bar, &McToolBar::propertyChanged);
    bar.setButtonCaption("X"); // user mode: no button designated yet
    EXPECT_EQ(bar.button(1).caption, "B");
    // With no button designated, the getters answer with an empty text and false, although button
    // 1 exists and has the caption B.
    EXPECT_EQ(bar.buttonCaption(), "");
    EXPECT_FALSE(bar.buttonEnabled());
    EXPECT_EQ(changes.count(), 0);

    bar.setButtonIndex(1);
    bar.setButtonToolTip("tip");
    bar.setButtonCaption("X");
    EXPECT_EQ(bar.button(1).toolTip, "tip");
    EXPECT_EQ(bar.button(1).caption, "X");
    QStringList names;
    for (const auto& args : changes)
        names << args.at(0).toString();
    // One signal for each effective setter, in call order. The names are compared literally,
    // including the underscore in Button_Index.
    EXPECT_EQ(names, (QStringList { "Button_Index", "ButtonToolTip", "ButtonCaption" }));
}

TEST(ToolbarModel, ButtonCountKeepsRecordsAndSelectsTheLast)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    EXPECT_EQ(bar.buttonIndex(), 4);
    // Shrinking drops records from the end and moves the selection from 4 to the new last button.
    bar.setButtonCount(2);
    EXPECT_EQ(captions(bar), "AB");
    EXPECT_EQ(bar.buttonIndex(), 2);
    bar.setButtonCount(4);
    // The dropped C and D do not come back: growing appends new records with the default caption
    // B.
    EXPECT_EQ(captions(bar), "ABBB");
    EXPECT_EQ(bar.button(3).toolTipIcon, ToolTipIcon::Information);
    EXPECT_EQ(bar.buttonIndex(), 4);
    bar.setButtonCount(0); // ignored
    bar.setButtonCount(4);
    EXPECT_EQ(bar.buttonCount(), 4);
}

TEST(ToolbarModel, InsertMoveAndRemove)
{
    struct Case {
        const char* name;
        std::function<void(McToolBar&)> op;
        const char* expected;
    };
    // Inserting takes the button out and puts it back at the target, shifting those between: 2 to
    // 4 turns ABCD into ACD and then ACDB. Moving exchanges the two buttons, so 2 to 4 gives ADCB.
    // The property forms take their source from ButtonIndex.
    const Case cases[] = {
        { "insert 2 to 4", [](McToolBar& b) { b.insertButtonTo(2, 4); }, "ACDB" },
        { "insert 4 to 2", [](McToolBar& b) { b.insertButtonTo(4, 2); }, "ADBC" },
        { "insert 3 to 3", [](McToolBar& b) { b.insertButtonTo(3, 3); }, "ABCD" },
        { "move 2 to 4", [](McToolBar& b) { b.moveButtonTo(2, 4); }, "ADCB" },
        { "remove 2", [](McToolBar& b) { b.removeButton(2); }, "ACD" },
        { "ButtonMoveTo",
            [](McToolBar& b) {
                b.setButtonIndex(1);
                b.setButtonMoveTo(3);
            },
            "CBAD" },
        { "ButtonInsertTo",
            [](McToolBar& b) {
                b.setButtonIndex(1);
                b.setButtonInsertTo(3);
            },
            "BCAD" },
        { "ButtonRemove", [](McToolBar& b) { b.setButtonRemove(1); }, "ABC" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        McToolBar bar(nullptr, McToolBar::Mode::Design);
        // Setting the count leaves button 4 selected. ButtonRemove removes the selected button and
        // does not read its value as an index, which is why setting it to 1 gives ABC and not BCD.
        makeAbcd(bar);
        c.op(bar);
        EXPECT_EQ(captions(bar), c.expected);
    }

    // The moved button stays selected; a removal keeps the index in range.
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    bar.setButtonIndex(1);
    bar.setButtonInsertTo(3);
    EXPECT_EQ(bar.buttonIndex(), 3);
    // The property reads back as -1 even after an insert; it triggers an action and does not hold
    // a target.
    EXPECT_EQ(bar.buttonMoveTo(), -1);
    bar.setButtonIndex(4);
    bar.setButtonRemove(1);
    // Button 4 was selected and removed, so the index falls back to 3, the new last button.
    EXPECT_EQ(bar.buttonIndex(), 3);
    EXPECT_EQ(bar.buttonCount(), 3);

    McToolBar single(nullptr, McToolBar::Mode::Design);
    // Removing the sole button is ignored without an error, so a bar keeps at least one.
    single.removeButton(1);
    EXPECT_EQ(single.buttonCount(), 1);
}

TEST(ToolbarModel, IndexMisuseIsError33AndChangesNothing)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    // Selecting a button other than the last lets the check at the end notice a failed call that
    // moved the selection.
    bar.setButtonIndex(2);
    expectError33([&] { bar.setButtonIndex(0); });
    expectError33([&] { bar.setButtonIndex(5); });
    expectError33([&] { bar.removeButton(0); });
    expectError33([&] { bar.removeButton(5); });
    expectError33([&] { bar.insertButtonTo(1, 5); });
    expectError33([&] { bar.insertButtonTo(0, 2); });
    expectError33([&] { bar.moveButtonTo(5, 1); });
    // The source is the selected button 2, which is valid; the target 9 is what gets refused.
    expectError33([&] { bar.setButtonMoveTo(9); });
    EXPECT_EQ(captions(bar), "ABCD");
    EXPECT_EQ(bar.buttonIndex(), 2);

    // Access by field number reports a bad index with a standard exception instead of error 33, so
    // callers have to catch a different type here.
    EXPECT_THROW(bar.getButtonValue(0, ButtonField::Caption), std::out_of_range);
    EXPECT_THROW(bar.setButtonValue(5, ButtonField::Caption, "x"), std::out_of_range);
    // 40000 and -40000 both lie outside the signed 16-bit range of -32768 to 32767.
    EXPECT_THROW(bar.setAppearance(40000), std::overflow_error);
    EXPECT_THROW(bar.setBorderStyle(BorderStyle(-40000)), std::overflow_error);
    // The refused value was not stored: the style is still the one the bar started with.
    EXPECT_EQ(bar.borderStyle(), BorderStyle::None);
}

TEST(ToolbarModel, ButtonValuesByFieldNumber)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // In the order of the field numbers 0 to 7.
    const QVariant values[] = { 2, QString("Cap"), false, icon, 1, true, QString("Tip"), 3 };
    // The array index doubles as the field number, so the order of the values must match the enum.
    // Type, alignment and tooltip icon are passed as plain integers, and the icon as a QImage.
    for (int id = 0; id < 8; ++id)
        bar.setButtonValue(1, ButtonField(id), values[id]);
    const ToolbarButton& b = bar.button(1);
    EXPECT_EQ(b.type, ButtonType::ClickableSeparator);
    EXPECT_EQ(b.caption, "Cap");
    EXPECT_FALSE(b.enabled);
    EXPECT_TRUE(b.icon.isIcon());
    EXPECT_EQ(b.iconAlignment, IconAlignment::Below);
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(b.toolTip, "Tip");
    EXPECT_EQ(b.toolTipIcon, ToolTipIcon::Error);
    EXPECT_EQ(bar.getButtonValue(1, ButtonField::ToolTip).toString(), "Tip");
    // The icon went in as a QImage but is handed back as a ToolbarPicture.
    EXPECT_EQ(bar.getButtonValue(1, ButtonField::Icon).value<ToolbarPicture>().size(), QSize(16, 16));
    EXPECT_EQ(bar.getButtonValue(1, McToolBar::ButtonField::Type).toInt(),
        2); // enum-valued fields come as their number

    // An unknown field number is ignored on writing and gives an invalid variant on reading,
    // whereas a bad button index throws.
    bar.setButtonValue(1, ButtonField(8), "ignored");
    EXPECT_FALSE(bar.getButtonValue(1, ButtonField(8)).isValid());
    EXPECT_EQ(bar.button(1).caption, "Cap");
}

TEST(ToolbarModel, ButtonsModePresets)
{
    struct Case {
        ButtonsMode mode;
        BorderStyle border;
        GradientKind buttonsGradient;
        // These are the expected colours of the buttons. The back colour of the bar itself is
        // checked separately below, since it does not vary between the presets listed.
        quint32 back, gradientColor, hover;
    };
    // Start values: back 1, gradient colour 2, hover 3, border Sunken,
    // gradients VerticalMirrored.
    const GradientKind start = GradientKind::VerticalMirrored;
    const Case cases[] = {
        { ButtonsMode::Flat, BorderStyle::None, GradientKind::None, 1, 2, 3 },
        { ButtonsMode::Outlined, BorderStyle::Raised, GradientKind::None, 1, 2, 3 },
        { ButtonsMode::Highlight, BorderStyle::None, GradientKind::None, 1, 2, 0x00FF8080 },
        { ButtonsMode::Rounded, BorderStyle::None, GradientKind::Vertical, 0x00E1F2F2, 0x00FFFFFF,
            0x0080C0FF },
        { ButtonsMode::RoundedMenu, BorderStyle::Raised, GradientKind::Vertical, 0x80000004, 0x8000000F,
            0x00800000 },
        { ButtonsMode(9), BorderStyle::Sunken, start, 1, 2, 3 }, // kept, but no preset
    };
    for (const auto& c : cases) {
        // Mode 9 lies above RoundedMenu, the highest mode listed with a preset, so it is expected
        // to leave the start values as they are.
        const bool known = c.mode <= ButtonsMode::RoundedMenu;
        SCOPED_TRACE(int(c.mode));
        McToolBar bar(nullptr, McToolBar::Mode::Design);
        bar.setBackColor(5);
        bar.setButtonsBackColor(1);
        bar.setButtonsGradientColor(2);
        bar.setHoverColor(3);
        bar.setBorderStyle(BorderStyle::Sunken);
        bar.setBackGradient(start);
        bar.setButtonsGradient(start);
        // The mode has to come last, because a preset overwrites properties set before it.
        // Highlight, for example, replaces hover colour 3 with 0x00FF8080 but keeps the button
        // colours 1 and 2.
        bar.setButtonsMode(c.mode);
        EXPECT_EQ(bar.buttonsMode(), c.mode);
        EXPECT_EQ(bar.borderStyle(), c.border);
        EXPECT_EQ(bar.buttonsGradient(), c.buttonsGradient);
        EXPECT_EQ(bar.buttonsBackColor(), c.back);
        EXPECT_EQ(bar.buttonsGradientColor(), c.gradientColor);
        EXPECT_EQ(bar.hoverColor(), c.hover);
        // Each preset listed resets the bar's own back colour and gradient, even those that leave
        // the button colours alone.
        EXPECT_EQ(bar.backColor(), known ? 0x8000000Fu : 5u);
        EXPECT_EQ(bar.backGradient(), known ? GradientKind::None : start);
    }
}

TEST(ToolbarModel, NumbersWithoutANameAreKeptAndStored)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    // Each setter gets a number without an enumerator. The values must be neither clamped nor
    // replaced by a default, on setting, storing or loading.
    bar.setButtonsMode(ButtonsMode(9));
    bar.setBorderStyle(BorderStyle(3));
    bar.setToolTipStyle(ToolTipStyle(5));
    bar.setBackGradient(GradientKind(7));
    bar.setButtonType(ButtonType(4));
    bar.setButtonIconAlignment(IconAlignment(8));
    bar.setButtonToolTipIcon(ToolTipIcon(6));
    PropertyBag bag;
    bar.writeProperties(bag);

    McToolBar back(nullptr, McToolBar::Mode::Design);
    // Going through the text form shows that the numbers survive as text too, not just as variants
    // in the bag.
    back.readProperties(PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(back.buttonsMode(), ButtonsMode(9));
    EXPECT_EQ(back.borderStyle(), BorderStyle(3));
    EXPECT_EQ(back.toolTipStyle(), ToolTipStyle(5));
    EXPECT_EQ(back.backGradient(), GradientKind(7));
    EXPECT_EQ(back.button(1).type, ButtonType(4));
    EXPECT_EQ(back.button(1).iconAlignment, IconAlignment(8));
    EXPECT_EQ(back.button(1).toolTipIcon, ToolTipIcon(6));
}
