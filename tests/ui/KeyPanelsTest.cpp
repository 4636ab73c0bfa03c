#include "DemoSessionFixture.h"

#include "core/KeyNames.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace mte {
namespace {

    using Answer = Dialogs::Answer;

    // The text and texture key editors are twins: the same cases run on both.
    struct Twin {
        const char* name;
        QString EditorState::*file;
        QString newKeyTitle;
        QString chosenKey; // a key of the section, with its value
        QString chosenValue;
        QByteArray chosenLine;
        QByteArray lastLine; // the section's last key line
    };

    const Twin Twins[] = {
        { "Texts", &EditorState::LanguageFile, QStringLiteral("New TextKey"), QStringLiteral("HINT_SOLO"),
            QStringLiteral("Sing alone"), "HINT_SOLO=Sing alone\r\n", "EXTRA_PAUSED=Paused\r\n" },
        { "Texture", &EditorState::SkinFile, QStringLiteral("New TextureKey"), QStringLiteral("MainBG"),
            QStringLiteral("[BG]Day-Main.JPG"), "MainBG=[BG]Day-Main.JPG\r\n", "VideoIcon=[icon]video.bmp\r\n" },
    };

    class KeyPanelsTest : public test::DemoSessionFixture, public ::testing::WithParamInterface<Twin> {
    protected:
        void SetUp() override
        {
            DemoSessionFixture::SetUp();
            if (IsTexts())
                panel = std::make_unique<TextsPanel>(state, dialogs);
            else
                panel = std::make_unique<TexturePanel>(state, dialogs);
            before = test::readBytes(File());
        }

        bool IsTexts() const { return QLatin1String(GetParam().name) == QLatin1String("Texts"); }
        QString File() const { return state.*GetParam().file; }
        QStringList Entries() const
        {
            QStringList entries;
            for (int i = 0; i < panel->KeyChooser()->count(); ++i)
                entries.append(panel->KeyChooser()->itemText(i));
            return entries;
        }
        void AddKey(const std::optional<QString>& typed)
        {
            dialogs.inputs.push_back(typed);
            panel->AddButton()->click();
        }

        std::unique_ptr<SectionKeyPanel> panel;
        QByteArray before;
    };

    TEST_P(KeyPanelsTest, ControlsKeepTheirDesignNames)
    {
        const QStringList names = IsTexts() ? QStringList { "Combo5", "Text2", "Command6", "Command7" }
                                            : QStringList { "Combo6", "Text3", "Command8", "Command9", "Command4" };
        for (const QString& name : names)
            EXPECT_NE(panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly), nullptr) << name.toStdString();
        EXPECT_EQ(panel->objectName(), QLatin1String(GetParam().name));
        // The text is typed; the file name is only picked.
        EXPECT_EQ(panel->ValueField()->isEnabled(), IsTexts());
    }

    TEST_P(KeyPanelsTest, FillingListsTheSectionsKeysAndChoosesTheValuesKey)
    {
        panel->FillKeys(GetParam().chosenKey);
        const QString section = IsTexts() ? QStringLiteral("Text") : QStringLiteral("Textures");
        EXPECT_EQ(Entries(), SectionKeyNames(section, File()));
        EXPECT_EQ(Entries().size(), IsTexts() ? 128 : 27);
        EXPECT_EQ(panel->ChosenKey(), GetParam().chosenKey);
        EXPECT_EQ(panel->ValueField()->text(), GetParam().chosenValue);

        // The author's choice of another key shows its value.
        const int other = IsTexts() ? 0 : 1;
        panel->KeyChooser()->setCurrentIndex(other);
        emit panel->KeyChooser()->activated(other);
        EXPECT_EQ(panel->ValueField()->text(),
            IsTexts() ? QStringLiteral("Loading, please wait...") : QStringLiteral("[BG]Day-Main.JPG"));

        // Keys are matched with regard to letter case; no match chooses nothing.
        for (const QString& value : { GetParam().chosenKey.toLower(), QStringLiteral("NO_SUCH_KEY"), QString() }) {
            panel->FillKeys(value);
            EXPECT_EQ(Entries().size(), IsTexts() ? 128 : 27);
            EXPECT_EQ(panel->ChosenKey(), std::nullopt);
            EXPECT_TRUE(panel->ValueField()->text().isEmpty());
        }

        // A file without the section lists nothing.
        state.*GetParam().file = dir.write(QStringLiteral("empty.ini"), "[Other]\r\nA=1\r\n");
        panel->FillKeys(QStringLiteral("A"));
        EXPECT_EQ(panel->KeyChooser()->count(), 0);
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }

    TEST_P(KeyPanelsTest, AddingAKeyWritesItEmptyAndChoosesIt)
    {
        panel->FillKeys(GetParam().chosenKey);
        AddKey(QStringLiteral("  NEWKEY "));
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Name of the New Key:"));
        EXPECT_EQ(dialogs.asked[0].title, GetParam().newKeyTitle);
        ExpectOnlyChange(File(), before, GetParam().lastLine, GetParam().lastLine + "NEWKEY=\r\n");
        EXPECT_EQ(Entries().last(), QStringLiteral("NEWKEY"));
        EXPECT_EQ(panel->ChosenKey(), QStringLiteral("NEWKEY"));
        EXPECT_TRUE(panel->ValueField()->text().isEmpty());
        EXPECT_FALSE(state.ThemeChanged);
    }

    TEST_P(KeyPanelsTest, AddingAnExistingKeyOrABrokenNameIsRefused)
    {
        struct Case {
            std::optional<QString> typed;
            QString message; // empty: the command ends without one
        };
        const Case cases[] = {
            // The existing value would otherwise be erased.
            { GetParam().chosenKey, QStringLiteral("Key already exist!") },
            { QStringLiteral(" ") + GetParam().chosenKey.toLower(), QStringLiteral("Key already exist!") },
            { QStringLiteral("A=B"), QStringLiteral("A name cannot hold \"=\".") },
            { QStringLiteral("[Skin]"), QStringLiteral("A name cannot begin with \"[\".") },
            { QStringLiteral(";x"), QStringLiteral("A name cannot begin with \";\".") },
            { QStringLiteral("#x"), QStringLiteral("A name cannot begin with \"#\".") },
            { QStringLiteral("a\r\nb"), QStringLiteral("A name cannot hold a line break.") },
            { QString(), QString() },
            { std::nullopt, QString() },
        };
        panel->FillKeys(GetParam().chosenKey);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.value_or(QStringLiteral("(cancelled)")).toStdString());
            dialogs.asked.clear();
            AddKey(c.typed);
            if (c.message.isEmpty()) {
                EXPECT_EQ(dialogs.asked.size(), 1);
            } else {
                ASSERT_EQ(dialogs.asked.size(), 2);
                EXPECT_EQ(dialogs.asked[1].text, c.message);
                EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Error"));
                EXPECT_EQ(dialogs.asked[1].icon, Dialogs::Icon::Critical);
            }
            EXPECT_EQ(test::readBytes(File()), before);
            EXPECT_EQ(panel->ChosenKey(), GetParam().chosenKey);
            EXPECT_EQ(panel->ValueField()->text(), GetParam().chosenValue);
        }
    }

    TEST_P(KeyPanelsTest, RemovingAKeyAsksFirst)
    {
        panel->FillKeys(GetParam().chosenKey);
        const int entries = panel->KeyChooser()->count();
        panel->RemoveButton()->click(); // answered No
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Really delete this Key?\r\n\r\n") + GetParam().chosenKey);
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Delete Key"));
        EXPECT_EQ(dialogs.asked[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.asked[0].icon, Dialogs::Icon::Critical);
        EXPECT_EQ(test::readBytes(File()), before);
        EXPECT_EQ(panel->ChosenKey(), GetParam().chosenKey);

        dialogs.answers.push_back(Answer::Yes);
        panel->RemoveButton()->click();
        ExpectOnlyChange(File(), before, GetParam().chosenLine, "");
        EXPECT_EQ(panel->KeyChooser()->count(), entries - 1);
        EXPECT_FALSE(Entries().contains(GetParam().chosenKey));
        EXPECT_EQ(panel->ChosenKey(), std::nullopt);
        EXPECT_TRUE(panel->ValueField()->text().isEmpty());

        panel->RemoveButton()->click(); // nothing chosen: nothing asked
        EXPECT_EQ(dialogs.asked.size(), 2);
        EXPECT_FALSE(state.ThemeChanged);
    }

    INSTANTIATE_TEST_SUITE_P(Twins, KeyPanelsTest, ::testing::ValuesIn(Twins),
        [](const ::testing::TestParamInfo<Twin>& info) { return std::string(info.param.name); });

    // Key names outside ASCII go into the language file in its own encoding.
    class TextKeyEncodingTest : public test::DemoSessionFixture { };

    TEST_F(TextKeyEncodingTest, NamesAreWrittenInTheFilesEncodingOrRefused)
    {
        Open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("Deutsch"));
        TextsPanel panel(state, dialogs);
        panel.FillTextKeys(QStringLiteral("HINT_SOLO"));
        const QByteArray before = test::readBytes(state.LanguageFile);
        const QByteArray last = before.mid(before.lastIndexOf("\r\n", before.size() - 3) + 2);

        dialogs.inputs.push_back(QStringLiteral("GR\u00DC\u00DFE")); // held by Windows-1252
        panel.AddButton()->click();
        ExpectOnlyChange(state.LanguageFile, before, last, last + "GR\xDC\xDF" "E=\r\n");
        EXPECT_EQ(panel.ChosenKey(), QStringLiteral("GR\u00DC\u00DFE"));

        const QByteArray added = test::readBytes(state.LanguageFile);
        dialogs.inputs.push_back(QStringLiteral("\u0141\u00D3D\u0179")); // Polish letters it cannot hold
        panel.AddButton()->click();
        ASSERT_EQ(dialogs.asked.size(), 3);
        EXPECT_EQ(dialogs.asked[2].title, QStringLiteral("Error"));
        EXPECT_TRUE(dialogs.asked[2].text.startsWith(QStringLiteral("The key cannot be added: ")))
            << dialogs.asked[2].text.toStdString();
        EXPECT_EQ(test::readBytes(state.LanguageFile), added);
        EXPECT_EQ(panel.ChosenKey(), QStringLiteral("GR\u00DC\u00DFE"));
    }

    class ChangeFilenameTest : public test::DemoSessionFixture {
    protected:
        void SetUp() override
        {
            DemoSessionFixture::SetUp();
            panel = std::make_unique<TexturePanel>(state, dialogs);
            panel->FillTextureKeys(QStringLiteral("MainBG"));
            before = test::readBytes(state.SkinFile);
        }
        std::unique_ptr<TexturePanel> panel;
        QByteArray before;
    };

    TEST_F(ChangeFilenameTest, OnlyAnImageInTheSkinFolderIsTaken)
    {
        const QString skin = state.SkinDirectory;
        struct Case {
            QString picked;
            bool refused;
            QString shown; // Text3 afterwards
        };
        const Case cases[] = {
            { skin + QStringLiteral("/[bg]day-song.jpg"), false, QStringLiteral("[bg]day-song.jpg") },
            { skin + QStringLiteral("/PHOTO.JPG"), false, QStringLiteral("PHOTO.JPG") },
            { skin + QStringLiteral("/sub/[bg]day-song.jpg"), true, QStringLiteral("PHOTO.JPG") },
            { dir.path() + QStringLiteral("/elsewhere.png"), true, QStringLiteral("PHOTO.JPG") },
            { QString(), false, QStringLiteral("PHOTO.JPG") }, // cancelled
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.picked.toStdString());
            dialogs.asked.clear();
            dialogs.files.push_back(c.picked);
            panel->changeFilenameButton()->click();
            ASSERT_GE(dialogs.asked.size(), 1);
            EXPECT_EQ(dialogs.asked[0].kind, QStringLiteral("OpenFile"));
            EXPECT_EQ(dialogs.asked[0].title, skin); // the initial folder
            if (c.refused) {
                ASSERT_EQ(dialogs.asked.size(), 2);
                EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("Image must be in ") + skin);
                EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Error"));
                EXPECT_EQ(dialogs.asked[1].buttons, Dialogs::Buttons::Ok);
                EXPECT_EQ(dialogs.asked[1].icon, Dialogs::Icon::Critical);
            } else {
                EXPECT_EQ(dialogs.asked.size(), 1);
            }
            EXPECT_EQ(panel->ValueField()->text(), c.shown);
            EXPECT_EQ(panel->ChosenKey(), QStringLiteral("MainBG"));
        }
        // Written by "&Update" only.
        EXPECT_EQ(test::readBytes(state.SkinFile), before);
    }

    TEST_F(ChangeFilenameTest, TheFilterTakesImagesInEitherLetterCase)
    {
        panel->changeFilenameButton()->click();
        ASSERT_EQ(dialogs.asked.size(), 1);
        const QString filter = dialogs.asked[0].text;
        EXPECT_TRUE(filter.startsWith(QStringLiteral("All supported image files (*.bmp,*.gif,*.jpg,*.png)|")));
        const QStringList patterns = filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'));
        // Some file dialogs match patterns with regard to letter case.
        for (const char* name : { "[bg]day-main.jpg", "[BG]Day-Main.JPG", "A.PNG", "b.gif", "C.BMP" }) {
            const bool matched = std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& pattern) {
                return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(QString::fromLatin1(name))
                    .hasMatch();
            });
            EXPECT_TRUE(matched) << name;
        }
    }

} // namespace
} // namespace mte
