#include "DemoSessionFixture.h"
#include "FakeEditorHost.h"

#include "ui/ColorPanel.h"
#include "ui/ToolWindow.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace mte {
namespace {

    // "&Update" of the colour, text and texture keys in the tool window on
    // the demo theme's Loading screen.
    class PanelUpdateTest : public test::DemoSessionFixture {
    protected:
        void OpenTool()
        {
            form = std::make_unique<ToolWindow>(state, host);
            form->show();
            form->PrepareEditor();
            theme = test::readBytes(state.ThemeFile);
            skin = test::readBytes(state.SkinFile);
            language = test::readBytes(state.LanguageFile);
        }

        // Changes the theme working copy as another edit would have.
        void EditTheme(const QByteArray& from, const QByteArray& to)
        {
            QByteArray bytes = test::readBytes(state.ThemeFile);
            ASSERT_EQ(bytes.count(from), 1);
            test::writeBytes(state.ThemeFile, bytes.replace(from, to));
        }

        void ClickTagAndKey(const QString& tag, const QString& key)
        {
            auto* tags = form->findChild<QListWidget*>(QStringLiteral("List1"));
            const QList<QListWidgetItem*> found = tags->findItems(tag, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << tag.toStdString();
            tags->setCurrentItem(found.first());
            auto* keys = form->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
            const QList<QTreeWidgetItem*> rows = keys->findItems(key, Qt::MatchFixedString);
            ASSERT_EQ(rows.size(), 1) << key.toStdString();
            keys->setCurrentItem(rows.first());
        }

        QString ShownValue() const
        {
            const QList<QTreeWidgetItem*> rows
                = form->findChild<QTreeWidget*>(QStringLiteral("ListView1"))->selectedItems();
            return rows.isEmpty() ? QString() : rows.first()->text(1);
        }

        static void Choose(QComboBox* combo, const QString& text)
        {
            const int index = combo->findText(text);
            ASSERT_GE(index, 0) << text.toStdString();
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }

        void Update() { form->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

        void ExpectNothingWritten(const QString& why)
        {
            EXPECT_EQ(test::readBytes(state.ThemeFile), theme);
            EXPECT_EQ(test::readBytes(state.SkinFile), skin);
            EXPECT_EQ(test::readBytes(state.LanguageFile), language);
            EXPECT_FALSE(state.ThemeChanged);
            EXPECT_FALSE(host.calls.contains(QStringLiteral("EnableSave")));
            EXPECT_TRUE(state.StatusText.contains(QStringLiteral("Error while writing tempfile [") + why))
                << state.StatusText.toStdString();
        }

        void ExpectSaved()
        {
            EXPECT_TRUE(state.ThemeChanged);
            EXPECT_TRUE(host.calls.contains(QStringLiteral("EnableSave")));
        }

        static QByteArray LineOf(const QByteArray& bytes, const QByteArray& key)
        {
            const qsizetype from = bytes.indexOf("\r\n" + key + '=') + 2;
            return bytes.mid(from, bytes.indexOf("\r\n", from) + 2 - from);
        }

        test::FakeEditorHost host { state };
        std::unique_ptr<ToolWindow> form;
        QByteArray theme, skin, language;
    };

    const QByteArray SpinnerColor = "H=32\r\nColor=Glow\r\n";

    TEST_F(PanelUpdateTest, AColourKeyTakesTheChosenName)
    {
        OpenTool();
        ClickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Color"));
        ASSERT_TRUE(form->colorPanel()->isVisibleTo(form.get()));
        EXPECT_EQ(form->colorPanel()->ChosenName(), QStringLiteral("Glow"));

        Choose(form->colorPanel()->colorNameChooser(), QStringLiteral("Mint"));
        Update();
        ExpectOnlyChange(state.ThemeFile, theme, SpinnerColor, "H=32\r\nColor=Mint\r\n");
        EXPECT_EQ(ShownValue(), QStringLiteral("Mint"));
        ExpectSaved();
    }

    TEST_F(PanelUpdateTest, AColourNoSourceHoldsIsNotWrittenOver)
    {
        ASSERT_NO_FATAL_FAILURE(EditTheme(SpinnerColor, "H=32\r\nColor=GLOW\r\n"));
        OpenTool();
        ClickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Color"));
        EXPECT_EQ(form->colorPanel()->colorNameChooser()->count(), 0);
        Update();
        ExpectNothingWritten(QStringLiteral("no colour is chosen"));
        EXPECT_EQ(ShownValue(), QStringLiteral("GLOW"));
    }

    TEST_F(PanelUpdateTest, TextWritesTheKeyIntoTheTagAndTheTextIntoTheLanguage)
    {
        OpenTool();
        ClickTagAndKey(QStringLiteral("LoadingTextStatus"), QStringLiteral("Text"));
        ASSERT_TRUE(form->textsPanel()->isVisibleTo(form.get()));
        EXPECT_EQ(form->textsPanel()->ChosenKey(), QStringLiteral("LOADING_PLEASE_WAIT"));
        EXPECT_EQ(form->textsPanel()->ValueText(), QStringLiteral("Loading, please wait..."));

        Choose(form->textsPanel()->KeyChooser(), QStringLiteral("TITLE_MAIN"));
        EXPECT_EQ(form->textsPanel()->ValueText(), QStringLiteral("Melodrex"));
        form->textsPanel()->ValueField()->setText(QStringLiteral("Melodrex Deluxe"));
        Update();
        ExpectOnlyChange(state.ThemeFile, theme, "Text=LOADING_PLEASE_WAIT\r\n", "Text=TITLE_MAIN\r\n");
        ExpectOnlyChange(state.LanguageFile, language, "TITLE_MAIN=Melodrex\r\n", "TITLE_MAIN=Melodrex Deluxe\r\n");
        EXPECT_EQ(test::readBytes(state.SkinFile), skin);
        EXPECT_EQ(ShownValue(), QStringLiteral("TITLE_MAIN"));
        ExpectSaved();
    }

    TEST_F(PanelUpdateTest, TextIsWrittenInTheLanguagesEncodingOrRefused)
    {
        struct Case {
            const char* language;
            QString typed;
            QByteArray written; // empty: refused
        };
        const Case cases[] = {
            { "Deutsch", QStringLiteral("Gr\u00FC\u00DFe \u201ES\u00E4nger\u201C"), "Gr\xFC\xDF" "e \x84S\xE4nger\x93" },
            { "Deutsch", QStringLiteral("\u0141\u00F3d\u017A"), {} },
            { "Polski", QStringLiteral("\u0141\u00F3d\u017A"), "\xC5\x81\xC3\xB3" "d\xC5\xBA" },
            { "English", QStringLiteral("Caf\u00E9"), "Caf\xC3\xA9" }, // plain ASCII reads as UTF-8
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.language);
            host.calls.clear();
            state.ThemeChanged = false;
            Open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QString::fromLatin1(c.language));
            OpenTool();
            ClickTagAndKey(QStringLiteral("LoadingTextStatus"), QStringLiteral("Text"));
            form->textsPanel()->ValueField()->setText(c.typed);
            Update();
            if (c.written.isEmpty()) {
                ExpectNothingWritten(QStringLiteral("the character"));
                EXPECT_TRUE(state.StatusText.contains(QStringLiteral("Windows-1252")));
                continue;
            }
            const QByteArray line = LineOf(language, "LOADING_PLEASE_WAIT");
            ExpectOnlyChange(state.LanguageFile, language, line, "LOADING_PLEASE_WAIT=" + c.written + "\r\n");
            EXPECT_EQ(test::readBytes(state.ThemeFile), theme);
            ExpectSaved();
        }
    }

    TEST_F(PanelUpdateTest, WithNoKeyChosenNothingIsWritten)
    {
        struct Case {
            const char* tag;
            const char* key;
            QByteArray line, missing; // the tag's line and what it is made to name
            QString why;
        };
        const Case cases[] = {
            { "LoadingTextStatus", "Text", "Text=LOADING_PLEASE_WAIT\r\n", "Text=NO_SUCH_KEY\r\n",
                QStringLiteral("no text key is chosen") },
            { "LoadingStaticSpinner", "Tex", "[LoadingStaticSpinner]\r\nTex=Note\r\n",
                "[LoadingStaticSpinner]\r\nTex=NoSuchTexture\r\n",
                QStringLiteral("no texture key is chosen") },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            Open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"));
            ASSERT_NO_FATAL_FAILURE(EditTheme(c.line, c.missing));
            OpenTool();
            ASSERT_NO_FATAL_FAILURE(ClickTagAndKey(QString::fromLatin1(c.tag), QString::fromLatin1(c.key)));
            SectionKeyPanel* panel = QLatin1String(c.key) == QLatin1String("Text")
                ? static_cast<SectionKeyPanel*>(form->textsPanel())
                : form->texturePanel();
            ASSERT_TRUE(panel->isVisibleTo(form.get()));
            EXPECT_EQ(panel->ChosenKey(), std::nullopt);
            panel->ValueField()->setText(QStringLiteral("typed"));
            Update();
            ExpectNothingWritten(c.why);
        }
    }

    TEST_F(PanelUpdateTest, ATextureKeyTakesThePickedFileIntoTheSkin)
    {
        OpenTool();
        ClickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Tex"));
        ASSERT_TRUE(form->texturePanel()->isVisibleTo(form.get()));
        EXPECT_EQ(form->texturePanel()->ChosenKey(), QStringLiteral("Note"));
        EXPECT_EQ(form->texturePanel()->ValueText(), QStringLiteral("[font]note.png"));

        host.scripted.files.push_back(state.SkinDirectory + QStringLiteral("/[font]star.png"));
        form->texturePanel()->changeFilenameButton()->click();
        EXPECT_EQ(test::readBytes(state.SkinFile), skin); // not before "&Update"
        Update();
        ExpectOnlyChange(state.SkinFile, skin, "Note=[font]note.png\r\n", "Note=[font]star.png\r\n");
        EXPECT_EQ(test::readBytes(state.ThemeFile), theme);
        EXPECT_EQ(ShownValue(), QStringLiteral("Note"));
        ExpectSaved();
    }

} // namespace
} // namespace mte
