// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ColorPanel.h"

#include "DemoSessionFixture.h"
#include "core/FileIo.h"
#include "core/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace mte {
namespace {

using Answer = Dialogs::Answer;

// The Aurora theme's colours, in file order.
const QStringList AuroraColors
    = { "Frame", "Glow", "Ink", "Paper", "Accent", "Shadow", "Mint", "Rose", "Gold", "Night", "P1Dark" };
// The last colour line of the theme file. A new colour is expected right behind it, and
// expectOnlyChange() needs it to occur exactly once in the file.
const QByteArray LastColorLine = "P1Dark=1 2 3\r\n";

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}
// What the swatch shows while no colour is chosen. It is taken from the palette at run time
// because it depends on the style.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QStringList entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

// Adds a colour panel to the opened demo theme and keeps the bytes of the working copy for
// comparison. The helpers act as the author would; answers to dialogs are queued before the click
// that asks for them.
class ColorPanelTest : public test::DemoSessionFixture {
protected:
    void SetUp() override
    {
        DemoSessionFixture::SetUp();
        // The panel is made after the base has opened the theme and loaded its colours, since it
        // works on that state.
        panel_ = std::make_unique<ColorPanel>(state_, document_, dialogs_);
        before_ = test::readBytes(state_.files.theme());
    }

    // The author's own choice of a source.
    void chooseSource(int index)
    {
        // Qt sends activated() only when a user picks an entry, not for setCurrentIndex(). The
        // panel treats the two differently, so the helper emits the signal itself to stand for a
        // choice by the author.
        panel_->sourceChooser()->setCurrentIndex(index);
        emit panel_->sourceChooser()->activated(index);
    }

    void chooseName(const QString& name)
    {
        const int index = panel_->colorNameChooser()->findText(name);
        // findText() gives -1 for a missing name. The assertion leaves only this helper, not the
        // test, but it keeps -1 from being activated.
        ASSERT_GE(index, 0) << name.toStdString();
        panel_->colorNameChooser()->setCurrentIndex(index);
        emit panel_->colorNameChooser()->activated(index);
    }

    // No value stands for a cancelled prompt. The answer has to be queued first because the click
    // runs the whole command before it returns.
    void addColor(const std::optional<QString>& typed)
    {
        dialogs_.inputs.push_back(typed);
        panel_->addColorButton()->click();
    }

    // Made in SetUp() and not in the declaration, as the theme is not open earlier. Being a member
    // of the derived class, it is destroyed before the state, document and dialogs that it was
    // given.
    std::unique_ptr<ColorPanel> panel_;
    QByteArray before_;
};

TEST_F(ColorPanelTest, AValueOpensTheSourceThatHoldsIt)
{
    // One value and what the panel should show for it. The source is an index of the chooser: 0
    // Theme, 1 Program, 2 Player.
    struct Case {
        QString value;
        int source; // -1: not found, the source chooser is left alone
        int entries;
        std::optional<QString> chosen;
        QColor swatch;
    };
    const Case cases[] = {
        { "Glow", 0, 11, "Glow", rgb(120, 200, 255) },
        // The theme's own P1Dark is found before the player colour.
        { "P1Dark", 0, 11, "P1Dark", rgb(1, 2, 3) },
        { "P2Light", 2, 18, "P2Light", rgb(251, 135, 135) },
        { "ColorLight", 1, 3, "ColorLight", rgb(135, 211, 251) }, // the light shade of the skin colour Blue
        // An empty value matches an empty row of the theme's colours.
        { "", 0, 11, std::nullopt, rgb(150, 150, 150) },
        // Names are matched with regard to letter case.
        { "COLORDARK", -1, 0, std::nullopt, rgb(150, 150, 150) },
        { "glow", -1, 0, std::nullopt, rgb(150, 150, 150) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Each case gets its own panel, whose source chooser starts at -1. On a shared panel a
        // value that is not found would leave the source of the case before it, and the -1 could
        // not be expected.
        auto fresh = std::make_unique<ColorPanel>(state_, document_, dialogs_);
        fresh->fillColorChooser(c.value);
        EXPECT_EQ(fresh->sourceChooser()->currentIndex(), c.source);
        EXPECT_EQ(fresh->colorNameChooser()->count(), c.entries);
        EXPECT_EQ(fresh->chosenName(), c.chosen);
        EXPECT_EQ(fresh->swatchColor(), c.swatch);
    }

    panel_->fillColorChooser(QStringLiteral("P2Light"));
    EXPECT_EQ(entries(panel_->colorNameChooser()).first(), QStringLiteral("P1Dark"));
    EXPECT_EQ(entries(panel_->colorNameChooser()).last(), QStringLiteral("P6Lightest"));
    // The same panel now goes from the player colours to those of the theme, so the list of names
    // has to be replaced and not added to.
    panel_->fillColorChooser(QStringLiteral("Mint"));
    EXPECT_EQ(entries(panel_->colorNameChooser()), AuroraColors);
    EXPECT_TRUE(dialogs_.asked.isEmpty());
}

TEST_F(ColorPanelTest, OnlyTheAuthorsChoiceOfASourceSetsTheButtons)
{
    EXPECT_EQ(panel_->sourceChooser()->currentIndex(), -1);
    EXPECT_EQ(entries(panel_->sourceChooser()), (QStringList { "Theme", "Program", "Player" }));
    chooseSource(1);
    EXPECT_EQ(
        entries(panel_->colorNameChooser()), (QStringList { "ColorDark", "ColorLight", "ColorLightest" }));
    EXPECT_EQ(panel_->chosenName(), QStringLiteral("ColorDark"));
    EXPECT_EQ(panel_->swatchColor(), rgb(71, 175, 247));
    // Program colours are not held in the theme file, so picking that source turns off all three
    // buttons that edit.
    EXPECT_FALSE(panel_->swatchButton()->isEnabled());
    EXPECT_FALSE(panel_->addColorButton()->isEnabled());
    EXPECT_FALSE(panel_->removeColorButton()->isEnabled());

    // A colour key afterwards enables adding and removing only.
    panel_->fillColorChooser(QStringLiteral("Gold"));
    EXPECT_EQ(panel_->sourceChooser()->currentIndex(), 0);
    EXPECT_EQ(entries(panel_->colorNameChooser()), AuroraColors);
    EXPECT_TRUE(panel_->addColorButton()->isEnabled());
    EXPECT_TRUE(panel_->removeColorButton()->isEnabled());
    // The swatch button stays as the choice of Program left it, because filling the chooser from a
    // key does not touch it. Only the author's choice of Theme below turns it on again.
    EXPECT_FALSE(panel_->swatchButton()->isEnabled());

    chooseSource(0);
    EXPECT_EQ(panel_->chosenName(), QStringLiteral("Frame"));
    EXPECT_EQ(panel_->swatchColor(), rgb(40, 60, 90));
    EXPECT_TRUE(panel_->swatchButton()->isEnabled());
    chooseName(QStringLiteral("Accent"));
    EXPECT_EQ(panel_->swatchColor(), rgb(255, 160, 40));
    EXPECT_EQ(test::readBytes(state_.files.theme()), before_);
}

TEST_F(ColorPanelTest, AddingAColourWritesItAndChoosesIt)
{
    panel_->fillColorChooser(QStringLiteral("Glow"));
    // The spaces around the typed name are dropped, so the file, the table and the chooser all get
    // "Sky".
    addColor(QStringLiteral("  Sky  "));
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(dialogs_.asked[0].text, QStringLiteral("Name of the New Color:"));
    EXPECT_EQ(dialogs_.asked[0].title, QStringLiteral("New Color"));

    expectOnlyChange(state_.files.theme(), before_, LastColorLine, LastColorLine + "Sky=150 150 150\r\n");
    // The eleven colours of the theme fill rows 0 to 10, so row 11 is the first free one. A new
    // colour starts with the grey 150 150 150.
    EXPECT_EQ(state_.colors.theme[11].name, QStringLiteral("Sky"));
    EXPECT_EQ(state_.colors.theme[11].value, QStringLiteral("150 150 150"));
    EXPECT_EQ(resolveColor(state_, QStringLiteral("Sky")), QStringLiteral("150 150 150"));
    EXPECT_EQ(entries(panel_->colorNameChooser()).last(), QStringLiteral("Sky"));
    EXPECT_EQ(panel_->chosenName(), QStringLiteral("Sky"));
    EXPECT_EQ(panel_->swatchColor(), rgb(150, 150, 150));
    EXPECT_TRUE(document_.isModified());
}

TEST_F(ColorPanelTest, AddingAColourTheThemeHoldsOrABrokenNameIsRefused)
{
    struct Case {
        const char* shown; // colour key value opening the panel
        std::optional<QString> typed;
        QString message; // empty: the command ends without one
    };
    const QString exists = QStringLiteral("Color already exist!");
    // Letter case and outer spaces do not make a name new here, unlike the lookup above, which is
    // exact. "colorlight" is no colour of the theme: it is refused because of ColorLight in the
    // program colours shown. Blank or cancelled input ends the command after the prompt.
    const Case cases[] = {
        { "Glow", QStringLiteral("glow"), exists },
        { "Glow", QStringLiteral(" FRAME "), exists },
        // Whichever source is shown, the theme's colours are checked.
        { "P2Light", QStringLiteral("mint"), exists },
        { "ColorDark", QStringLiteral("Night"), exists },
        { "ColorDark", QStringLiteral("colorlight"), exists },
        { "Glow", QStringLiteral("A=B"), QStringLiteral("A name cannot hold \"=\".") },
        { "Glow", QStringLiteral("[Colors]"), QStringLiteral("A name cannot begin with \"[\".") },
        { "Glow", QStringLiteral(" ;x"), QStringLiteral("A name cannot begin with \";\".") },
        { "Glow", QStringLiteral("#x"), QStringLiteral("A name cannot begin with \"#\".") },
        { "Glow", QStringLiteral("a\nb"), QStringLiteral("A name cannot hold a line break.") },
        { "Glow", QStringLiteral("   "), QString() },
        { "Glow", std::nullopt, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("(cancelled)")).toStdString());
        dialogs_.asked.clear();
        panel_->fillColorChooser(QString::fromLatin1(c.shown));
        const int entries = panel_->colorNameChooser()->count();
        addColor(c.typed);
        // The prompt for the name is the first entry asked. A refusal adds the message as a second
        // one, while blank or cancelled input leaves the prompt alone in the list.
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs_.asked.size(), 1);
        } else {
            ASSERT_EQ(dialogs_.asked.size(), 2);
            EXPECT_EQ(dialogs_.asked[1].text, c.message);
            EXPECT_EQ(dialogs_.asked[1].title, QStringLiteral("Error"));
            EXPECT_EQ(dialogs_.asked[1].icon, Dialogs::Icon::Critical);
        }
        EXPECT_EQ(panel_->colorNameChooser()->count(), entries);
        EXPECT_EQ(test::readBytes(state_.files.theme()), before_);
        // A name accepted by mistake would land in this row, the first free one.
        EXPECT_TRUE(state_.colors.theme[11].name.isEmpty());
    }
    EXPECT_EQ(resolveColor(state_, QStringLiteral("Mint")), QStringLiteral("100 220 170"));
}

TEST_F(ColorPanelTest, AddingFailsVisiblyWhenTheTableIsFullOrTheFileRefuses)
{
    panel_->fillColorChooser(QStringLiteral("Glow"));
    // Fills each free row so that no place is left for a new colour. Only the table in memory is
    // filled, which is why the file can still be compared with its first bytes.
    for (std::size_t row = 11; row < state_.colors.theme.size(); ++row)
        state_.colors.theme[row] = ColorRow { QStringLiteral("C%1").arg(row), QStringLiteral("1 1 1") };
    addColor(QStringLiteral("Sky"));
    EXPECT_TRUE(state_.status.text().endsWith(QStringLiteral("] Error while adding colors []")))
        << state_.status.text().toStdString();
    EXPECT_EQ(panel_->chosenName(), QStringLiteral("Glow"));
    EXPECT_EQ(test::readBytes(state_.files.theme()), before_);

    // A file that cannot be written leaves the table as the file is.
    state_.colors.theme[99] = ColorRow {};
    // The hook makes each write fail. It is set outside the fixture and does not end with the
    // test, so it is cleared right after the click; otherwise later writes would fail too.
    setWriteFaultHook([](const QString&, const QByteArray&) { return false; });
    addColor(QStringLiteral("Sky"));
    setWriteFaultHook({});
    EXPECT_TRUE(state_.status.text().contains(QStringLiteral("] Error while adding colors [")));
    // A full table leaves the brackets empty, while a failed write puts its reason between them.
    // That is how the two failures differ in the status.
    EXPECT_FALSE(state_.status.text().endsWith(QStringLiteral("[]")));
    EXPECT_TRUE(state_.colors.theme[99].name.isEmpty());
    EXPECT_FALSE(entries(panel_->colorNameChooser()).contains(QStringLiteral("Sky")));
}

TEST_F(ColorPanelTest, ChangingAThemeColourWritesItsNewValue)
{
    panel_->fillColorChooser(QStringLiteral("Glow"));
    dialogs_.colors.push_back(std::nullopt); // cancelled
    panel_->swatchButton()->click();
    EXPECT_EQ(panel_->swatchColor(), rgb(120, 200, 255));
    EXPECT_EQ(test::readBytes(state_.files.theme()), before_);

    // The lowest byte is red and the highest blue, the reverse of the usual RRGGBB reading: FF, 80
    // and 00 become 255 128 0 in the file.
    dialogs_.colors.push_back(0x0080FFu); // red 255, green 128, blue 0
    panel_->swatchButton()->click();
    EXPECT_EQ(panel_->swatchColor(), rgb(255, 128, 0));
    expectOnlyChange(state_.files.theme(), before_, "Glow=120 200 255\r\n", "Glow=255 128 0\r\n");
    EXPECT_EQ(state_.colors.theme[1].value, QStringLiteral("255 128 0"));

    // A player colour is no theme colour: only the swatch changes.
    const QByteArray changed = test::readBytes(state_.files.theme());
    panel_->fillColorChooser(QStringLiteral("P2Light"));
    dialogs_.colors.push_back(0x000000FFu);
    panel_->swatchButton()->click();
    EXPECT_EQ(panel_->swatchColor(), rgb(255, 0, 0));
    // Compared with the bytes after the change of Glow and not with before_, since that change is
    // still in the file.
    EXPECT_EQ(test::readBytes(state_.files.theme()), changed);
    EXPECT_TRUE(document_.isModified());
}

TEST_F(ColorPanelTest, RemovingAColourAsksFirst)
{
    panel_->fillColorChooser(QStringLiteral("Rose"));
    panel_->removeColorButton()->click(); // answered No
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(dialogs_.asked[0].text, QStringLiteral("Really delete this Color?\r\n\r\nRose"));
    EXPECT_EQ(dialogs_.asked[0].defaultButton, Dialogs::Answer::No) << "Enter never deletes";
    EXPECT_EQ(dialogs_.asked[0].title, QStringLiteral("Delete Color"));
    EXPECT_EQ(dialogs_.asked[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs_.asked[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(test::readBytes(state_.files.theme()), before_);
    EXPECT_EQ(panel_->chosenName(), QStringLiteral("Rose"));

    dialogs_.answers.push_back(Answer::Yes);
    panel_->removeColorButton()->click();
    // The whole line goes, its line break included, so no empty line stays behind.
    expectOnlyChange(state_.files.theme(), before_, "Rose=240 120 160\r\n", "");
    EXPECT_FALSE(entries(panel_->colorNameChooser()).contains(QStringLiteral("Rose")));
    // No neighbour is chosen in place of the removed colour, so a second click on the button
    // cannot delete another one.
    EXPECT_EQ(panel_->chosenName(), std::nullopt);
    EXPECT_EQ(panel_->swatchColor(), buttonFace());
    // Rose is the eighth colour, thus row 7. The row is emptied in place and the rows behind it do
    // not move up.
    EXPECT_TRUE(state_.colors.theme[7].name.isEmpty());
    EXPECT_TRUE(resolveColor(state_, QStringLiteral("Rose")).isEmpty());

    // Nothing chosen: nothing is asked.
    panel_->removeColorButton()->click();
    EXPECT_EQ(dialogs_.asked.size(), 2);

    // The emptied row takes the next new colour.
    addColor(QStringLiteral("Coral"));
    EXPECT_EQ(state_.colors.theme[7].name, QStringLiteral("Coral"));
    EXPECT_TRUE(document_.isModified());
}

} // namespace
} // namespace mte
