#include "DemoSessionFixture.h"

#include "core/IniFile.h"
#include "ui/ColorPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace mte {
namespace {

    using Answer = Dialogs::Answer;

    // The Aurora theme's colours, in file order.
    const QStringList AuroraColors = { "Frame", "Glow", "Ink", "Paper", "Accent", "Shadow", "Mint", "Rose", "Gold",
        "Night", "P1Dark" };
    const QByteArray LastColorLine = "P1Dark=1 2 3\r\n";

    QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }
    QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

    QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    }

    class ColorPanelTest : public test::DemoSessionFixture {
    protected:
        void SetUp() override
        {
            DemoSessionFixture::SetUp();
            panel = std::make_unique<ColorPanel>(state, dialogs);
            before = test::readBytes(state.ThemeFile);
        }

        // The author's own choice of a source.
        void ChooseSource(int index)
        {
            panel->sourceChooser()->setCurrentIndex(index);
            emit panel->sourceChooser()->activated(index);
        }

        void ChooseName(const QString& name)
        {
            const int index = panel->colorNameChooser()->findText(name);
            ASSERT_GE(index, 0) << name.toStdString();
            panel->colorNameChooser()->setCurrentIndex(index);
            emit panel->colorNameChooser()->activated(index);
        }

        void AddColor(const std::optional<QString>& typed)
        {
            dialogs.inputs.push_back(typed);
            panel->addColorButton()->click();
        }

        std::unique_ptr<ColorPanel> panel;
        QByteArray before;
    };

    TEST_F(ColorPanelTest, AValueOpensTheSourceThatHoldsIt)
    {
        struct Case {
            QString value;
            int source; // -1: not found, the source chooser is left alone
            int entries;
            std::optional<QString> chosen;
            QColor swatch;
        };
        const Case cases[] = {
            { "Glow", 0, 11, "Glow", Rgb(120, 200, 255) },
            // The theme's own P1Dark is found before the player colour.
            { "P1Dark", 0, 11, "P1Dark", Rgb(1, 2, 3) },
            { "P2Light", 2, 18, "P2Light", Rgb(251, 135, 135) },
            { "ColorLight", 1, 3, "ColorLight", Rgb(135, 211, 251) }, // the light shade of the skin colour Blue
            // An empty value matches an empty row of the theme's colours.
            { "", 0, 11, std::nullopt, Rgb(150, 150, 150) },
            // Names are matched with regard to letter case.
            { "COLORDARK", -1, 0, std::nullopt, Rgb(150, 150, 150) },
            { "glow", -1, 0, std::nullopt, Rgb(150, 150, 150) },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value.toStdString());
            auto fresh = std::make_unique<ColorPanel>(state, dialogs);
            fresh->FillColorChooser(c.value);
            EXPECT_EQ(fresh->sourceChooser()->currentIndex(), c.source);
            EXPECT_EQ(fresh->colorNameChooser()->count(), c.entries);
            EXPECT_EQ(fresh->ChosenName(), c.chosen);
            EXPECT_EQ(fresh->SwatchColor(), c.swatch);
        }

        panel->FillColorChooser(QStringLiteral("P2Light"));
        EXPECT_EQ(Entries(panel->colorNameChooser()).first(), QStringLiteral("P1Dark"));
        EXPECT_EQ(Entries(panel->colorNameChooser()).last(), QStringLiteral("P6Lightest"));
        panel->FillColorChooser(QStringLiteral("Mint"));
        EXPECT_EQ(Entries(panel->colorNameChooser()), AuroraColors);
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }

    TEST_F(ColorPanelTest, OnlyTheAuthorsChoiceOfASourceSetsTheButtons)
    {
        EXPECT_EQ(panel->sourceChooser()->currentIndex(), -1);
        EXPECT_EQ(Entries(panel->sourceChooser()), (QStringList { "Theme", "Program", "Player" }));
        ChooseSource(1);
        EXPECT_EQ(Entries(panel->colorNameChooser()), (QStringList { "ColorDark", "ColorLight", "ColorLightest" }));
        EXPECT_EQ(panel->ChosenName(), QStringLiteral("ColorDark"));
        EXPECT_EQ(panel->SwatchColor(), Rgb(71, 175, 247));
        EXPECT_FALSE(panel->swatchButton()->isEnabled());
        EXPECT_FALSE(panel->addColorButton()->isEnabled());
        EXPECT_FALSE(panel->removeColorButton()->isEnabled());

        // A colour key afterwards enables adding and removing only.
        panel->FillColorChooser(QStringLiteral("Gold"));
        EXPECT_EQ(panel->sourceChooser()->currentIndex(), 0);
        EXPECT_EQ(Entries(panel->colorNameChooser()), AuroraColors);
        EXPECT_TRUE(panel->addColorButton()->isEnabled());
        EXPECT_TRUE(panel->removeColorButton()->isEnabled());
        EXPECT_FALSE(panel->swatchButton()->isEnabled());

        ChooseSource(0);
        EXPECT_EQ(panel->ChosenName(), QStringLiteral("Frame"));
        EXPECT_EQ(panel->SwatchColor(), Rgb(40, 60, 90));
        EXPECT_TRUE(panel->swatchButton()->isEnabled());
        ChooseName(QStringLiteral("Accent"));
        EXPECT_EQ(panel->SwatchColor(), Rgb(255, 160, 40));
        EXPECT_EQ(test::readBytes(state.ThemeFile), before);
    }

    TEST_F(ColorPanelTest, AddingAColourWritesItAndChoosesIt)
    {
        panel->FillColorChooser(QStringLiteral("Glow"));
        AddColor(QStringLiteral("  Sky  "));
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Name of the New Color:"));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("New Color"));

        ExpectOnlyChange(state.ThemeFile, before, LastColorLine, LastColorLine + "Sky=150 150 150\r\n");
        EXPECT_EQ(state.ThemeColors[11].name, QStringLiteral("Sky"));
        EXPECT_EQ(state.ThemeColors[11].value, QStringLiteral("150 150 150"));
        EXPECT_EQ(ResolveColor(state, QStringLiteral("Sky")), QStringLiteral("150 150 150"));
        EXPECT_EQ(Entries(panel->colorNameChooser()).last(), QStringLiteral("Sky"));
        EXPECT_EQ(panel->ChosenName(), QStringLiteral("Sky"));
        EXPECT_EQ(panel->SwatchColor(), Rgb(150, 150, 150));
        EXPECT_FALSE(state.ThemeChanged);
    }

    TEST_F(ColorPanelTest, AddingAColourTheThemeHoldsOrABrokenNameIsRefused)
    {
        struct Case {
            const char* shown; // colour key value opening the panel
            std::optional<QString> typed;
            QString message; // empty: the command ends without one
        };
        const QString exists = QStringLiteral("Color already exist!");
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
            dialogs.asked.clear();
            panel->FillColorChooser(QString::fromLatin1(c.shown));
            const int entries = panel->colorNameChooser()->count();
            AddColor(c.typed);
            if (c.message.isEmpty()) {
                EXPECT_EQ(dialogs.asked.size(), 1);
            } else {
                ASSERT_EQ(dialogs.asked.size(), 2);
                EXPECT_EQ(dialogs.asked[1].text, c.message);
                EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Error"));
                EXPECT_EQ(dialogs.asked[1].icon, Dialogs::Icon::Critical);
            }
            EXPECT_EQ(panel->colorNameChooser()->count(), entries);
            EXPECT_EQ(test::readBytes(state.ThemeFile), before);
            EXPECT_TRUE(state.ThemeColors[11].name.isEmpty());
        }
        EXPECT_EQ(ResolveColor(state, QStringLiteral("Mint")), QStringLiteral("100 220 170"));
    }

    TEST_F(ColorPanelTest, AddingFailsVisiblyWhenTheTableIsFullOrTheFileRefuses)
    {
        panel->FillColorChooser(QStringLiteral("Glow"));
        for (std::size_t row = 11; row < state.ThemeColors.size(); ++row)
            state.ThemeColors[row] = ColorRow { QStringLiteral("C%1").arg(row), QStringLiteral("1 1 1") };
        AddColor(QStringLiteral("Sky"));
        EXPECT_TRUE(state.StatusText.endsWith(QStringLiteral("] Error while adding colors []")))
            << state.StatusText.toStdString();
        EXPECT_EQ(panel->ChosenName(), QStringLiteral("Glow"));
        EXPECT_EQ(test::readBytes(state.ThemeFile), before);

        // A file that cannot be written leaves the table as the file is.
        state.ThemeColors[99] = ColorRow {};
        state.ThemeFile = dir.path(); // a folder
        AddColor(QStringLiteral("Sky"));
        EXPECT_TRUE(state.StatusText.contains(QStringLiteral("] Error while adding colors [")));
        EXPECT_FALSE(state.StatusText.endsWith(QStringLiteral("[]")));
        EXPECT_TRUE(state.ThemeColors[99].name.isEmpty());
        EXPECT_FALSE(Entries(panel->colorNameChooser()).contains(QStringLiteral("Sky")));
    }

    TEST_F(ColorPanelTest, ChangingAThemeColourWritesItsNewValue)
    {
        panel->FillColorChooser(QStringLiteral("Glow"));
        dialogs.colors.push_back(std::nullopt); // cancelled
        panel->swatchButton()->click();
        EXPECT_EQ(panel->SwatchColor(), Rgb(120, 200, 255));
        EXPECT_EQ(test::readBytes(state.ThemeFile), before);

        dialogs.colors.push_back(0x0080FFu); // red 255, green 128, blue 0
        panel->swatchButton()->click();
        EXPECT_EQ(panel->SwatchColor(), Rgb(255, 128, 0));
        ExpectOnlyChange(state.ThemeFile, before, "Glow=120 200 255\r\n", "Glow=255 128 0\r\n");
        EXPECT_EQ(state.ThemeColors[1].value, QStringLiteral("255 128 0"));

        // A player colour is no theme colour: only the swatch changes.
        const QByteArray changed = test::readBytes(state.ThemeFile);
        panel->FillColorChooser(QStringLiteral("P2Light"));
        dialogs.colors.push_back(0x000000FFu);
        panel->swatchButton()->click();
        EXPECT_EQ(panel->SwatchColor(), Rgb(255, 0, 0));
        EXPECT_EQ(test::readBytes(state.ThemeFile), changed);
        EXPECT_FALSE(state.ThemeChanged);
    }

    TEST_F(ColorPanelTest, RemovingAColourAsksFirst)
    {
        panel->FillColorChooser(QStringLiteral("Rose"));
        panel->removeColorButton()->click(); // answered No
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Really delete this Color?\r\n\r\nRose"));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Delete Color"));
        EXPECT_EQ(dialogs.asked[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.asked[0].icon, Dialogs::Icon::Critical);
        EXPECT_EQ(test::readBytes(state.ThemeFile), before);
        EXPECT_EQ(panel->ChosenName(), QStringLiteral("Rose"));

        dialogs.answers.push_back(Answer::Yes);
        panel->removeColorButton()->click();
        ExpectOnlyChange(state.ThemeFile, before, "Rose=240 120 160\r\n", "");
        EXPECT_FALSE(Entries(panel->colorNameChooser()).contains(QStringLiteral("Rose")));
        EXPECT_EQ(panel->ChosenName(), std::nullopt);
        EXPECT_EQ(panel->SwatchColor(), ButtonFace());
        EXPECT_TRUE(state.ThemeColors[7].name.isEmpty());
        EXPECT_TRUE(ResolveColor(state, QStringLiteral("Rose")).isEmpty());

        // Nothing chosen: nothing is asked.
        panel->removeColorButton()->click();
        EXPECT_EQ(dialogs.asked.size(), 2);

        // The emptied row takes the next new colour.
        AddColor(QStringLiteral("Coral"));
        EXPECT_EQ(state.ThemeColors[7].name, QStringLiteral("Coral"));
        EXPECT_FALSE(state.ThemeChanged);
    }

} // namespace
} // namespace mte
