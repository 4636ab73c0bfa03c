#include "controls/ControlError.h"
#include "controls/McToolBar.h"
#include "controls/PropertyBag.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <stdexcept>

using namespace mte::controls;

namespace {

QString captions(const McToolBar& bar)
{
    QString s;
    for (int i = 1; i <= bar.Button_Count(); ++i)
        s += bar.button(i).Caption;
    return s;
}

// A design-mode bar with buttons captioned A, B, C, D.
void makeAbcd(McToolBar& bar)
{
    bar.SetButton_Count(4);
    for (int i = 1; i <= 4; ++i)
        bar.SetButtonValue(i, 1, QString(QChar(u'A' + i - 1)));
}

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
    EXPECT_EQ(fresh.Button_Count(), 1);
    EXPECT_EQ(fresh.button(1).Caption, "B");
    EXPECT_EQ(fresh.button(1).ToolTipIcon, 1);
    EXPECT_EQ(fresh.ButtonsWidth(), 32);
    EXPECT_EQ(fresh.ButtonsHeight(), 32);
    EXPECT_EQ(fresh.ButtonsPerRow(), 3);
    EXPECT_EQ(fresh.ButtonsMode(), 3);
    EXPECT_EQ(fresh.TooTipStyle(), 0);
    EXPECT_EQ(fresh.BackColor(), 0x8000000Fu);
    EXPECT_EQ(fresh.ToolTipBackCol(), 0x00E6FDFDu);
    EXPECT_EQ(fresh.Button_Index(), 1);

    McToolBar loaded(nullptr, McToolBar::Mode::Design);
    loaded.ReadProperties(PropertyBag{});
    EXPECT_EQ(loaded.TooTipStyle(), 2);
    EXPECT_EQ(loaded.button(1).ToolTipIcon, 0);
    EXPECT_EQ(loaded.button(1).Caption, "B");

    // The new control differs from the stored defaults in those two values only.
    PropertyBag bag;
    fresh.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"_extentx", "_extenty", "buttontooltipicon1", "tootipstyle"}));
    EXPECT_EQ(bag.ReadProperty("TooTipStyle", 2).toInt(), 0);

    // A button whose tooltip icon is 0 writes no such key.
    fresh.SetButtonValue(1, 7, 0);
    bag.clear();
    fresh.WriteProperties(bag);
    EXPECT_FALSE(bag.contains("ButtonToolTipIcon1"));
}

TEST(ToolbarModel, SettingsRoundTripThroughTheTextForm)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    bar.SetButton_Count(2);
    bar.SetBackColor(0x00112233);
    bar.SetBorderStyle(2);
    bar.SetShowChevron(true);
    bar.SetButtonsPerRow(7);
    bar.SetBackGradient(5);
    bar.SetTooTipStyle(1);
    bar.SetButton_Index(2);
    bar.SetButtonCaption("Save\nall");
    bar.SetButtonToolTip("Saves & closes");
    bar.SetButtonEnabled(false);
    bar.SetButton_Type(2);
    bar.SetButtonIcon(ToolbarPicture::fromFile(":/icons/save.png"));

    PropertyBag bag;
    bar.WriteProperties(bag);
    EXPECT_TRUE(bag.contains("ButtonToolTipText2"));
    EXPECT_TRUE(bag.contains("buttonicon2"));
    EXPECT_FALSE(bag.contains("ButtonCaption1")); // "B" is the default

    McToolBar back(nullptr, McToolBar::Mode::Design);
    back.ReadProperties(PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(back.Button_Count(), 2);
    EXPECT_EQ(back.BackColor(), 0x00112233u);
    EXPECT_EQ(back.BorderStyle(), 2);
    EXPECT_TRUE(back.ShowChevron());
    EXPECT_EQ(back.ButtonsPerRow(), 7);
    EXPECT_EQ(back.BackGradient(), 5);
    EXPECT_EQ(back.TooTipStyle(), 1);
    EXPECT_EQ(back.Button_Index(), 1); // design mode selects the first button
    const ToolbarButton& b = back.button(2);
    EXPECT_EQ(b.Caption, "Save\nall");
    EXPECT_EQ(b.ToolTip, "Saves & closes");
    EXPECT_FALSE(b.Enabled);
    EXPECT_EQ(b.Type, 2);
    EXPECT_EQ(b.ToolTipIcon, 1);
    EXPECT_EQ(b.Icon.source(), ":/icons/save.png");
}

TEST(ToolbarModel, MainWindowDesignLoads)
{
    QFile file(QStringLiteral(MTE_TEST_DATA_DIR "/../../resources/design/ToolBar.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    McToolBar bar;
    bar.ReadProperties(PropertyBag::fromText(QString::fromUtf8(file.readAll())));
    EXPECT_EQ(bar.size(), QSize(800, 32));
    EXPECT_EQ(bar.Button_Count(), 4);
    EXPECT_EQ(bar.Button_Index(), -1);
    EXPECT_EQ(bar.ButtonsMode(), 4);
    EXPECT_EQ(bar.BackColor(), 0x00808080u); // no preset applies on loading
    EXPECT_EQ(bar.HoverColor(), 0x00FFFFFFu);
    EXPECT_EQ(bar.TooTipStyle(), 0);
    EXPECT_EQ(bar.Font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(bar.Font().pointSizeF(), 8.25);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.button(i).Caption, "");
        EXPECT_EQ(bar.button(i).ToolTipIcon, 1);
        EXPECT_EQ(bar.button(i).Enabled, i == 1);
        EXPECT_EQ(bar.button(i).Top, 0);
        EXPECT_EQ(bar.button(i).Left, 32 * (i - 1));
    }
    EXPECT_EQ(bar.button(4).Icon.source(), ":/icons/background.png");
}

TEST(ToolbarModel, PerButtonPropertiesFollowButtonIndex)
{
    McToolBar bar;
    bar.ReadProperties(PropertyBag{});
    QSignalSpy changes(&bar, &McToolBar::PropertyChanged);
    bar.SetButtonCaption("X"); // user mode: no button designated yet
    EXPECT_EQ(bar.button(1).Caption, "B");
    EXPECT_EQ(bar.ButtonCaption(), "");
    EXPECT_FALSE(bar.ButtonEnabled());
    EXPECT_EQ(changes.count(), 0);

    bar.SetButton_Index(1);
    bar.SetButtonToolTip("tip");
    bar.SetButtonCaption("X");
    EXPECT_EQ(bar.button(1).ToolTip, "tip");
    EXPECT_EQ(bar.button(1).Caption, "X");
    QStringList names;
    for (const auto& args : changes)
        names << args.at(0).toString();
    EXPECT_EQ(names, (QStringList{"Button_Index", "ButtonToolTip", "ButtonCaption"}));
}

TEST(ToolbarModel, ButtonCountKeepsRecordsAndSelectsTheLast)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    EXPECT_EQ(bar.Button_Index(), 4);
    bar.SetButton_Count(2);
    EXPECT_EQ(captions(bar), "AB");
    EXPECT_EQ(bar.Button_Index(), 2);
    bar.SetButton_Count(4);
    EXPECT_EQ(captions(bar), "ABBB");
    EXPECT_EQ(bar.button(3).ToolTipIcon, 1);
    EXPECT_EQ(bar.Button_Index(), 4);
    bar.SetButton_Count(0); // ignored
    bar.SetButton_Count(4);
    EXPECT_EQ(bar.Button_Count(), 4);
}

TEST(ToolbarModel, InsertMoveAndRemove)
{
    struct Case {
        const char* name;
        std::function<void(McToolBar&)> op;
        const char* expected;
    };
    const Case cases[] = {
        {"insert 2 to 4", [](McToolBar& b) { b.InsertButtonTo(2, 4); }, "ACDB"},
        {"insert 4 to 2", [](McToolBar& b) { b.InsertButtonTo(4, 2); }, "ADBC"},
        {"insert 3 to 3", [](McToolBar& b) { b.InsertButtonTo(3, 3); }, "ABCD"},
        {"move 2 to 4", [](McToolBar& b) { b.MoveButtonTo(2, 4); }, "ADCB"},
        {"remove 2", [](McToolBar& b) { b.RemoveButton(2); }, "ACD"},
        {"ButtonMoveTo", [](McToolBar& b) { b.SetButton_Index(1); b.SetButtonMoveTo(3); }, "CBAD"},
        {"ButtonInsertTo", [](McToolBar& b) { b.SetButton_Index(1); b.SetButtonInsertTo(3); }, "BCAD"},
        {"ButtonRemove", [](McToolBar& b) { b.SetButtonRemove(1); }, "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        McToolBar bar(nullptr, McToolBar::Mode::Design);
        makeAbcd(bar);
        c.op(bar);
        EXPECT_EQ(captions(bar), c.expected);
    }

    // The moved button stays selected; a removal keeps the index in range.
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    bar.SetButton_Index(1);
    bar.SetButtonInsertTo(3);
    EXPECT_EQ(bar.Button_Index(), 3);
    EXPECT_EQ(bar.ButtonMoveTo(), -1);
    bar.SetButton_Index(4);
    bar.SetButtonRemove(1);
    EXPECT_EQ(bar.Button_Index(), 3);
    EXPECT_EQ(bar.Button_Count(), 3);

    McToolBar single(nullptr, McToolBar::Mode::Design);
    single.RemoveButton(1);
    EXPECT_EQ(single.Button_Count(), 1);
}

TEST(ToolbarModel, IndexMisuseIsError33AndChangesNothing)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    makeAbcd(bar);
    bar.SetButton_Index(2);
    expectError33([&] { bar.SetButton_Index(0); });
    expectError33([&] { bar.SetButton_Index(5); });
    expectError33([&] { bar.RemoveButton(0); });
    expectError33([&] { bar.RemoveButton(5); });
    expectError33([&] { bar.InsertButtonTo(1, 5); });
    expectError33([&] { bar.InsertButtonTo(0, 2); });
    expectError33([&] { bar.MoveButtonTo(5, 1); });
    expectError33([&] { bar.SetButtonMoveTo(9); });
    EXPECT_EQ(captions(bar), "ABCD");
    EXPECT_EQ(bar.Button_Index(), 2);

    EXPECT_THROW(bar.GetButtonValue(0, 1), std::out_of_range);
    EXPECT_THROW(bar.SetButtonValue(5, 1, "x"), std::out_of_range);
    EXPECT_THROW(bar.SetAppearance(40000), std::overflow_error);
    EXPECT_THROW(bar.SetBorderStyle(-40000), std::overflow_error);
    EXPECT_EQ(bar.BorderStyle(), 0);
}

TEST(ToolbarModel, ButtonValuesByPropertyId)
{
    McToolBar bar(nullptr, McToolBar::Mode::Design);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const QVariant values[] = {2, QString("Cap"), false, icon, 1, true, QString("Tip"), 3};
    for (int id = 0; id < 8; ++id)
        bar.SetButtonValue(1, id, values[id]);
    const ToolbarButton& b = bar.button(1);
    EXPECT_EQ(b.Type, 2);
    EXPECT_EQ(b.Caption, "Cap");
    EXPECT_FALSE(b.Enabled);
    EXPECT_TRUE(b.Icon.isIcon());
    EXPECT_EQ(b.IconAlignment, 1);
    EXPECT_TRUE(b.Pressed);
    EXPECT_EQ(b.ToolTip, "Tip");
    EXPECT_EQ(b.ToolTipIcon, 3);
    EXPECT_EQ(bar.GetButtonValue(1, 6).toString(), "Tip");
    EXPECT_EQ(bar.GetButtonValue(1, 3).value<ToolbarPicture>().size(), QSize(16, 16));

    bar.SetButtonValue(1, 8, "ignored");
    EXPECT_FALSE(bar.GetButtonValue(1, 8).isValid());
    EXPECT_EQ(bar.button(1).Caption, "Cap");
}

TEST(ToolbarModel, ButtonsModePresets)
{
    struct Case {
        int mode;
        int border, buttonsGradient;
        quint32 back, gradientCol, hover;
    };
    // Start values: back 1, gradient colour 2, hover 3, border 2, gradients 4.
    const Case cases[] = {
        {0, 0, 0, 1, 2, 3},
        {2, 1, 0, 1, 2, 3},
        {4, 0, 0, 1, 2, 0x00FF8080},
        {5, 0, 3, 0x00E1F2F2, 0x00FFFFFF, 0x0080C0FF},
        {6, 1, 3, 0x80000004, 0x8000000F, 0x00800000},
        {9, 2, 4, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        McToolBar bar(nullptr, McToolBar::Mode::Design);
        bar.SetBackColor(5);
        bar.SetButtonsBackColor(1);
        bar.SetButtonsGradientCol(2);
        bar.SetHoverColor(3);
        bar.SetBorderStyle(2);
        bar.SetBackGradient(4);
        bar.SetButtonsGradient(4);
        bar.SetButtonsMode(c.mode);
        EXPECT_EQ(bar.ButtonsMode(), c.mode);
        EXPECT_EQ(bar.BorderStyle(), c.border);
        EXPECT_EQ(bar.ButtonsGradient(), c.buttonsGradient);
        EXPECT_EQ(bar.ButtonsBackColor(), c.back);
        EXPECT_EQ(bar.ButtonsGradientCol(), c.gradientCol);
        EXPECT_EQ(bar.HoverColor(), c.hover);
        EXPECT_EQ(bar.BackColor(), c.mode <= 6 ? 0x8000000Fu : 5u);
        EXPECT_EQ(bar.BackGradient(), c.mode <= 6 ? 0 : 4);
    }
}
