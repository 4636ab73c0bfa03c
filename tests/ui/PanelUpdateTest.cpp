// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoSessionFixture.h"
#include "FakeEditorHost.h"
#include "ui/ColorPanel.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"
#include "ui/ToolWindow.h"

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
    // Builds the window, then takes the snapshots that expectNothingWritten and the
    // expectOnlyChange calls compare against. Edits to the files that set up a test must therefore
    // come before this call, or they would count as changes made by the update. Called again in a
    // loop, it replaces the window and renews all three snapshots.
    void openTool()
    {
        form_ = std::make_unique<ToolWindow>(state_, document_, host_);
        form_->show();
        form_->prepareEditor();
        theme_ = test::readBytes(state_.files.theme());
        skin_ = test::readBytes(state_.files.skin());
        language_ = test::readBytes(state_.files.language());
    }

    // The text to replace must occur exactly once, so the edit cannot land in another tag. A
    // failed ASSERT leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void editTheme(const QByteArray& from, const QByteArray& to)
    {
        QByteArray bytes = test::readBytes(state_.files.theme());
        ASSERT_EQ(bytes.count(from), 1);
        rewrite(ThemeDocument::Part::Theme, bytes.replace(from, to));
    }

    // Selects through the widgets' current item, not with mouse events. The key rows are looked up
    // after the tag is set, so they are those of the chosen tag. MatchFixedString ignores case, so
    // a key is found however the theme spells it.
    void clickTagAndKey(const QString& tag, const QString& key)
    {
        auto* tags = form_->findChild<QListWidget*>(QStringLiteral("List1"));
        const QList<QListWidgetItem*> found = tags->findItems(tag, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << tag.toStdString();
        tags->setCurrentItem(found.first());
        auto* keys = form_->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        const QList<QTreeWidgetItem*> rows = keys->findItems(key, Qt::MatchFixedString);
        ASSERT_EQ(rows.size(), 1) << key.toStdString();
        keys->setCurrentItem(rows.first());
    }

    // Column 1 holds the value. With no row selected the result is an empty string, not a crash.
    QString shownValue() const
    {
        const QList<QTreeWidgetItem*> rows
            = form_->findChild<QTreeWidget*>(QStringLiteral("ListView1"))->selectedItems();
        return rows.isEmpty() ? QString() : rows.first()->text(1);
    }

    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand to stand for one.
        emit combo->activated(index);
    }

    void update() { form_->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }

    // The reason is matched right after the opening bracket, so callers may pass just its first
    // words. The files must equal the snapshots of openTool, and the document must not count as
    // modified.
    void expectNothingWritten(const QString& why)
    {
        EXPECT_EQ(test::readBytes(state_.files.theme()), theme_);
        EXPECT_EQ(test::readBytes(state_.files.skin()), skin_);
        EXPECT_EQ(test::readBytes(state_.files.language()), language_);
        EXPECT_FALSE(document_.isModified());
        EXPECT_TRUE(state_.status.text().contains(QStringLiteral("Error while writing tempfile [") + why))
            << state_.status.text().toStdString();
    }

    // Looks at the modified flag alone; what was written is checked by comparing the files.
    void expectSaved() { EXPECT_TRUE(document_.isModified()); }

    // Returns the whole line with its line break. Searching for the break before the key keeps a
    // longer key with the same ending from matching, so the key must be present and not on the
    // first line. In "[A]\r\nK=v\r\n" the match is at 3, the line starts at 5 and the next break
    // is at 8, which gives the 5 bytes "K=v\r\n".
    static QByteArray lineOf(const QByteArray& bytes, const QByteArray& key)
    {
        const qsizetype from = bytes.indexOf("\r\n" + key + '=') + 2;
        return bytes.mid(from, bytes.indexOf("\r\n", from) + 2 - from);
    }

    // Declared before form_, so the window that was given this host is destroyed first.
    test::FakeEditorHost host_ { state_, document_.selection() };
    std::unique_ptr<ToolWindow> form_;
    QByteArray theme_, skin_, language_;
};

// The H line is part of the match to pin down one place in the theme, as editTheme demands.
const QByteArray SpinnerColor = "H=32\r\nColor=Glow\r\n";

TEST_F(PanelUpdateTest, AColourKeyTakesTheChosenName)
{
    openTool();
    clickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Color"));
    ASSERT_TRUE(form_->colorPanel()->isVisibleTo(form_.get()));
    EXPECT_EQ(form_->colorPanel()->chosenName(), QStringLiteral("Glow"));

    choose(form_->colorPanel()->colorNameChooser(), QStringLiteral("Mint"));
    update();
    expectOnlyChange(state_.files.theme(), theme_, SpinnerColor, "H=32\r\nColor=Mint\r\n");
    EXPECT_EQ(shownValue(), QStringLiteral("Mint"));
    expectSaved();
}

// The theme names GLOW where the sources have Glow. The chooser then offers nothing, and Update
// must refuse instead of replacing the name with an empty one.
TEST_F(PanelUpdateTest, AColourNoSourceHoldsIsNotWrittenOver)
{
    ASSERT_NO_FATAL_FAILURE(editTheme(SpinnerColor, "H=32\r\nColor=GLOW\r\n"));
    openTool();
    clickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Color"));
    EXPECT_EQ(form_->colorPanel()->colorNameChooser()->count(), 0);
    update();
    expectNothingWritten(QStringLiteral("no colour is chosen"));
    EXPECT_EQ(shownValue(), QStringLiteral("GLOW"));
}

TEST_F(PanelUpdateTest, TextWritesTheKeyIntoTheTagAndTheTextIntoTheLanguage)
{
    openTool();
    clickTagAndKey(QStringLiteral("LoadingTextStatus"), QStringLiteral("Text"));
    ASSERT_TRUE(form_->textsPanel()->isVisibleTo(form_.get()));
    EXPECT_EQ(form_->textsPanel()->chosenKey(), QStringLiteral("LOADING_PLEASE_WAIT"));
    EXPECT_EQ(form_->textsPanel()->valueText(), QStringLiteral("Loading, please wait..."));

    choose(form_->textsPanel()->keyChooser(), QStringLiteral("TITLE_MAIN"));
    // Choosing a key loads its text into the field, so the new text has to be set after the
    // choice.
    EXPECT_EQ(form_->textsPanel()->valueText(), QStringLiteral("Melodrex"));
    form_->textsPanel()->valueField()->setText(QStringLiteral("Melodrex Deluxe"));
    update();
    expectOnlyChange(state_.files.theme(), theme_, "Text=LOADING_PLEASE_WAIT\r\n", "Text=TITLE_MAIN\r\n");
    expectOnlyChange(
        state_.files.language(), language_, "TITLE_MAIN=Melodrex\r\n", "TITLE_MAIN=Melodrex Deluxe\r\n");
    EXPECT_EQ(test::readBytes(state_.files.skin()), skin_);
    EXPECT_EQ(shownValue(), QStringLiteral("TITLE_MAIN"));
    expectSaved();
}

TEST_F(PanelUpdateTest, TextIsWrittenInTheLanguagesEncodingOrRefused)
{
    // A Windows-1250 language beside the demo's, as a Polish game has it.
    const QByteArray english = test::readBytes(game_ + QStringLiteral("Languages/English.ini"));
    // The byte 9C is a Polish letter in Windows-1250 and cannot stand alone in UTF-8, so this file
    // is neither plain ASCII nor UTF-8.
    test::writeBytes(game_ + QStringLiteral("Languages/Polish.ini"),
        QByteArray(english).replace("=Loading, please wait...", "=\x9Cpiewaj"));
    struct Case {
        const char* language;
        QString typed;
        QByteArray written; // empty: refused
        QString refusedBy {}; // the encoding named when refused
    };
    // The same Polish word is refused in Deutsch, written as UTF-8 in Polski and as single bytes
    // in Polish. Some literals are split, and one d is written as \x64, because a hex escape
    // swallows every hex digit that follows: "\xDFe" would be read as one character.
    const Case cases[] = {
        { "Deutsch", QStringLiteral("Gr\u00FC\u00DFe \u201ES\u00E4nger\u201C"),
            "Gr\xFC\xDF"
            "e \x84S\xE4nger\x93" },
        { "Deutsch", QStringLiteral("\u0141\u00F3d\u017A"), {}, QStringLiteral("Windows-1252") },
        { "Polski", QStringLiteral("\u0141\u00F3d\u017A"),
            "\xC5\x81\xC3\xB3"
            "d\xC5\xBA" }, // UTF-8 stays UTF-8
        // Plain ASCII is the code page's, as the game reads it.
        { "English", QStringLiteral("Caf\u00E9"), "Caf\xE9" },
        { "English", QStringLiteral("\u015Apiewaj"), {}, QStringLiteral("Windows-1252") },
        { "Polish", QStringLiteral("\u015Apiewaj \u0141\u00F3d\u017A"), "\x8Cpiewaj \xA3\xF3\x64\x9F" },
        { "Polish", QStringLiteral("\u0416"), {}, QStringLiteral("Windows-1250") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        host_.calls.clear();
        open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QString::fromLatin1(c.language));
        // A new window and new snapshots for each pass, so that what an earlier pass wrote is not
        // taken for a change of this one.
        openTool();
        clickTagAndKey(QStringLiteral("LoadingTextStatus"), QStringLiteral("Text"));
        form_->textsPanel()->valueField()->setText(c.typed);
        update();
        if (c.written.isEmpty()) {
            expectNothingWritten(QStringLiteral("the character"));
            EXPECT_TRUE(state_.status.text().contains(c.refusedBy)) << state_.status.text().toStdString();
            continue;
        }
        // The old line comes from the snapshot, as its text differs from language to language.
        const QByteArray line = lineOf(language_, "LOADING_PLEASE_WAIT");
        expectOnlyChange(
            state_.files.language(), language_, line, "LOADING_PLEASE_WAIT=" + c.written + "\r\n");
        EXPECT_EQ(test::readBytes(state_.files.theme()), theme_);
        expectSaved();
    }
}

// A QLineEdit holds 32767 characters by default, so the text of 40000 and the number of 40001
// characters are both too long for one. Updating without typing anything must leave the files as
// they were, not store the shortened value.
TEST_F(PanelUpdateTest, UpdateNeverWritesACutValue)
{
    const QByteArray longText(40000, 'w');
    const QByteArray longNumber = "3" + QByteArray(40000, '0');
    QByteArray language = test::readBytes(state_.files.language());
    rewrite(ThemeDocument::Part::Language,
        language.replace("LOADING_PLEASE_WAIT=Loading, please wait...", "LOADING_PLEASE_WAIT=" + longText));
    ASSERT_NO_FATAL_FAILURE(editTheme(SpinnerColor, "H=" + longNumber + "\r\nColor=Glow\r\n"));
    openTool();

    clickTagAndKey(QStringLiteral("LoadingTextStatus"), QStringLiteral("Text"));
    EXPECT_EQ(form_->textsPanel()->chosenKey(), QStringLiteral("LOADING_PLEASE_WAIT"));
    update();
    clickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("H"));
    update();
    // Compared once after both updates, so neither the text nor the number may have been cut.
    EXPECT_EQ(test::readBytes(state_.files.language()), language_);
    EXPECT_EQ(test::readBytes(state_.files.theme()), theme_);
    EXPECT_EQ(shownValue(), QString::fromLatin1(longNumber));
}

TEST_F(PanelUpdateTest, WithNoKeyChosenNothingIsWritten)
{
    struct Case {
        const char* tag;
        const char* key;
        QByteArray line, missing; // the tag's line and what it is made to name
        QString why;
    };
    // The texture case includes the section header, which ties the Tex line to this tag.
    const Case cases[] = {
        { "LoadingTextStatus", "Text", "Text=LOADING_PLEASE_WAIT\r\n", "Text=NO_SUCH_KEY\r\n",
            QStringLiteral("no text key is chosen") },
        { "LoadingStaticSpinner", "Tex", "[LoadingStaticSpinner]\r\nTex=Note\r\n",
            "[LoadingStaticSpinner]\r\nTex=NoSuchTexture\r\n", QStringLiteral("no texture key is chosen") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"));
        ASSERT_NO_FATAL_FAILURE(editTheme(c.line, c.missing));
        openTool();
        ASSERT_NO_FATAL_FAILURE(clickTagAndKey(QString::fromLatin1(c.tag), QString::fromLatin1(c.key)));
        // The two panels are different types, so one side is cast to their common base to give the
        // conditional a single type.
        SectionKeyPanel* panel = QLatin1String(c.key) == QLatin1String("Text")
            ? static_cast<SectionKeyPanel*>(form_->textsPanel())
            : form_->texturePanel();
        ASSERT_TRUE(panel->isVisibleTo(form_.get()));
        EXPECT_EQ(panel->chosenKey(), std::nullopt);
        // With a value typed in, the missing key is the only thing left for Update to refuse.
        panel->valueField()->setText(QStringLiteral("typed"));
        update();
        expectNothingWritten(c.why);
    }
}

TEST_F(PanelUpdateTest, ATextureKeyTakesThePickedFileIntoTheSkin)
{
    openTool();
    clickTagAndKey(QStringLiteral("LoadingStaticSpinner"), QStringLiteral("Tex"));
    ASSERT_TRUE(form_->texturePanel()->isVisibleTo(form_.get()));
    EXPECT_EQ(form_->texturePanel()->chosenKey(), QStringLiteral("Note"));
    EXPECT_EQ(form_->texturePanel()->valueText(), QStringLiteral("[font]note.png"));

    // The answer must be queued before the click that asks for a file. It is a full path, yet only
    // the file name reaches the skin.
    host_.scripted.files.push_back(state_.files.skinDirectory() + QStringLiteral("/[font]star.png"));
    // Cleared so that the count below covers just the drawing caused by the pick.
    host_.calls.clear();
    form_->texturePanel()->changeFilenameButton()->click();
    // The pick is written at once, one step of the history, and drawn.
    expectOnlyChange(state_.files.skin(), skin_, "Note=[font]note.png\r\n", "Note=[font]star.png\r\n");
    EXPECT_EQ(host_.calls.count(QStringLiteral("drawScreen")), 1);
    // Update after the pick must add nothing: the skin still differs from the snapshot by that one
    // line, and the theme goes on naming Note.
    update();
    expectOnlyChange(state_.files.skin(), skin_, "Note=[font]note.png\r\n", "Note=[font]star.png\r\n");
    EXPECT_EQ(test::readBytes(state_.files.theme()), theme_);
    EXPECT_EQ(shownValue(), QStringLiteral("Note"));
    expectSaved();
}

} // namespace
} // namespace mte
