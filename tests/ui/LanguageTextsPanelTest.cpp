// SPDX-License-Identifier: GPL-3.0-or-later
// A text key for every language of the game at once, from the text keys
// panel, and one key's text in all languages side by side.
#include "DemoSessionFixture.h"
#include "core/IniFile.h"
#include "ui/LanguageTextsView.h"
#include "ui/TextsPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace mte {
namespace {

// Drives a TextsPanel with scripted dialogs and compares the bytes of the three demo languages
// before and after. Adding a key asks for its name and, if another language lacks it, where it
// should go; the outcome is one history step over the files concerned, or no change at all. The
// side-by-side view follows both the panel's chosen key and the document's history. Replies have
// to be queued before a button is clicked, because the dialogs take them during the click.
class LanguageTextsPanelTest : public test::DemoSessionFixture {
protected:
    QString language(const char* name) const { return languageFilePath(state_, QString::fromLatin1(name)); }
    // Every language file as the editor has it, by name.
    QMap<QString, QByteArray> languageBytes() const
    {
        QMap<QString, QByteArray> bytes;
        for (const char* name : { "Deutsch", "English", "Polski" })
            bytes.insert(QString::fromLatin1(name), test::readBytes(document_.languageText(language(name))));
        return bytes;
    }
    // An empty answer queues nothing for the question of where to add the key, which the scripted
    // box treats as being closed.
    void addKey(TextsPanel& panel, const QString& name, const QString& answer)
    {
        dialogs_.inputs.push_back(name);
        if (!answer.isEmpty())
            dialogs_.chosen.push_back(answer);
        panel.addButton()->click();
    }
    // Joins each row into "language=text", so a whole table can be compared with one list. Both
    // cells of a row must hold an item, since item() returns null for an empty cell.
    static QStringList rows(const LanguageTextsView& view)
    {
        QStringList shown;
        for (int row = 0; row < view.table()->rowCount(); ++row)
            shown << view.table()->item(row, 0)->text() + QLatin1Char('=')
                    + view.table()->item(row, 1)->text();
        return shown;
    }
};

TEST_F(LanguageTextsPanelTest, AddingATextKeyAsksWhereAndEveryLanguageIsOneStep)
{
    struct Case {
        const char* answer; // empty: the box is closed
        QStringList added; // the languages that get the key
    };
    const Case cases[] = {
        { "Every Language", { "Deutsch", "English", "Polski" } },
        { "Only English", { "English" } },
        { "Cancel", {} },
        { "", {} },
    };
    // One panel serves the four cases, so a pass that adds the key has to take it out again before
    // the next one starts.
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    const QMap<QString, QByteArray> before = languageBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs_.asked.clear();
        addKey(panel, QStringLiteral("NEW_HINT"), QString::fromLatin1(c.answer));
        ASSERT_EQ(dialogs_.asked.size(), 2);
        const test::ScriptedDialogs::Asked& question = dialogs_.asked[1];
        EXPECT_EQ(question.kind, QStringLiteral("Choose"));
        EXPECT_EQ(question.title, QStringLiteral("New TextKey"));
        EXPECT_EQ(question.choices, QStringList({ "Every Language", "Only English", "Cancel" }));
        EXPECT_EQ(question.defaultChoice, 0);
        EXPECT_TRUE(question.text.contains(QStringLiteral("Without it: Deutsch, Polski.")))
            << question.text.toStdString();

        const QMap<QString, QByteArray> after = languageBytes();
        for (const QString& name : before.keys()) {
            const bool added = c.added.contains(name);
            // Checks both directions at once: a language in the list must have changed, and one
            // outside it must be byte for byte the same.
            EXPECT_EQ(after.value(name) != before.value(name), added) << name.toStdString();
            // The default "?" tells a missing key from one that is present with an empty value,
            // which reads as "".
            EXPECT_EQ(readIni("Text", "NEW_HINT", "?", document_.languageText(language(name.toLatin1()))),
                added ? "" : "?")
                << name.toStdString();
        }
        if (c.added.isEmpty()) {
            EXPECT_EQ(document_.history().count(), 0);
            EXPECT_EQ(panel.chosenKey(), QStringLiteral("HINT_SOLO"));
            continue;
        }
        // Three files may have changed, but the history has one entry, which is why a single undo
        // below is enough.
        EXPECT_EQ(document_.history().count(), 1);
        EXPECT_EQ(panel.chosenKey(), QStringLiteral("NEW_HINT"));
        ASSERT_TRUE(document_.undo());
        EXPECT_EQ(languageBytes(), before) << "one undo takes it from every file";
        // Undo removes the chosen key itself, and the panel then chooses nothing instead of
        // falling back to HINT_SOLO.
        EXPECT_EQ(panel.chosenKey(), std::nullopt);
        ASSERT_TRUE(document_.redo());
        EXPECT_EQ(languageBytes(), after);
        ASSERT_TRUE(document_.undo());
        panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
        open( // a fresh start for the next answer
            QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"));
        panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    }
}

TEST_F(LanguageTextsPanelTest, NothingIsAskedWhenEveryOtherLanguageHasTheKey)
{
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    // Deutsch holds a key English lacks.
    test::writeBytes(language("Polski"), test::readBytes(language("Polski")) + "ONLY_THERE=x\r\n");
    test::writeBytes(language("Deutsch"), test::readBytes(language("Deutsch")) + "ONLY_THERE=y\r\n");
    // Typed in lower case on purpose: the other two languages hold ONLY_THERE, and the lookup
    // ignores case. So only the name prompt appears, and the key goes into the open English file.
    addKey(panel, QStringLiteral("only_there"), QString());
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(readIni("Text", "ONLY_THERE", "?", state_.files.language()), "");
    EXPECT_EQ(document_.otherLanguages(), QStringList {});
}

TEST_F(LanguageTextsPanelTest, EveryLanguageIsRefusedWholeAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* openLanguage;
        QString key;
        // Runs once the session is open and the panel filled, but before the snapshot of the files
        // is taken.
        std::function<void()> before;
        QStringList named; // in the error box
    };
    // The second editor is declared outside the loop because the case's function captures it by
    // reference and it must still hold its language file when the key is added.
    EditorState otherState;
    test::useGameFolder(otherState, game_);
    ThemeDocument other(otherState);
    const Case cases[] = {
        // Polski.ini is UTF-8; the others are Windows-1252.
        { "a name two code pages cannot hold", "Polski", QStringLiteral("\u0141\u00D3D\u0179"), [] {},
            { "English.ini", "Deutsch.ini" } },
        { "a language another editor holds", "English", QStringLiteral("NEW_HINT"),
            [&] {
                ThemeChoice choice = document_.choice();
                // The second editor gets a theme and a skin of its own, so Deutsch.ini is the file
                // that stands in the way. The first editor has English open and needs Deutsch only
                // for "Every Language".
                choice.themeFile = game_ + QStringLiteral("Themes/Other.ini");
                test::writeBytes(choice.themeFile, "[Theme]\r\nName=Other\r\n");
                choice.skinFile = game_ + QStringLiteral("Skins/Aurora/Other.ini");
                test::writeBytes(choice.skinFile, "[Skin]\r\nName=Other\r\n");
                choice.languageFile = language("Deutsch");
                // ASSERT_TRUE returns from the enclosing void function, which here is just this
                // lambda; the test body itself goes on after a failure.
                ASSERT_TRUE(other.open(choice).ok);
            },
            { "Deutsch.ini" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QString::fromLatin1(c.openLanguage));
        TextsPanel panel(state_, document_, dialogs_);
        panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
        c.before();
        // Taken after before(), so that whatever this step does in the folder is not mistaken for
        // an effect of the refused command.
        const QMap<QString, QByteArray> files = test::snapshotFiles(game_ + QStringLiteral("Languages"));
        dialogs_.asked.clear();
        addKey(panel, c.key, QStringLiteral("Every Language"));
        // The name prompt, the question of where, and the error box.
        ASSERT_EQ(dialogs_.asked.size(), 3);
        const QString error = dialogs_.asked[2].text;
        EXPECT_EQ(dialogs_.asked[2].title, QStringLiteral("Error"));
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("The key cannot be added to every language, so it was added to none: ")))
            << error.toStdString();
        // The message has to name each language file that failed, not just the first: in the first
        // case both Windows-1252 files are expected.
        for (const QString& name : c.named)
            EXPECT_TRUE(error.contains(name)) << error.toStdString();
        // Also covers the languages that could have taken the key, such as Polski in the first
        // case: one failure keeps it out of every file.
        EXPECT_EQ(test::snapshotFiles(game_ + QStringLiteral("Languages")), files);
        EXPECT_EQ(document_.history().count(), 0);
        EXPECT_EQ(panel.chosenKey(), QStringLiteral("HINT_SOLO"));
    }
}

TEST_F(LanguageTextsPanelTest, TheChosenKeysTextIsShownInEveryLanguageEachInItsCodePage)
{
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    LanguageTextsView& view = *panel.languagesView();
    EXPECT_FALSE(view.isVisible());
    panel.languagesButton()->click();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(rows(view),
        QStringList({ "Deutsch=Allein singen", "English=Sing alone", "Polski=\u015Apiewaj sam" }));
    // Row 1 is English because the rows are in the order of the language names.
    EXPECT_TRUE(view.table()->item(1, 0)->font().bold()) << "the open language";

    // Another key chosen; Deutsch is Windows-1252, Polski UTF-8.
    const int index = panel.keyChooser()->findText(QStringLiteral("LOADING_PLEASE_WAIT"));
    panel.keyChooser()->setCurrentIndex(index);
    emit panel.keyChooser()->activated(index);
    EXPECT_EQ(rows(view).at(0), QStringLiteral("Deutsch=L\u00E4dt, bitte warten..."));

    // Every step of the history shows, in each file touched.
    addKey(panel, QStringLiteral("NEW_HINT"), QStringLiteral("Every Language"));
    // The view was opened for another key and must move on to the new one without the button being
    // clicked again.
    EXPECT_EQ(view.key(), QStringLiteral("NEW_HINT"));
    EXPECT_EQ(rows(view), QStringList({ "Deutsch=", "English=", "Polski=" }));
    // The change goes through the document and not the panel, so the row is right only if the view
    // follows the document's own changes.
    ASSERT_TRUE(document_.edit("Text in Polski", {}, [&](ThemeDocument::Recorder& change) {
        return change
            .setIn(language("Polski"), "Text", "NEW_HINT", QStringLiteral("Nowa \u0142\u00F3d\u017A"))
            .ok;
    }));
    EXPECT_EQ(rows(view).at(2), QStringLiteral("Polski=Nowa \u0142\u00F3d\u017A"));
    ASSERT_TRUE(document_.undo());
    EXPECT_EQ(rows(view).at(2), QStringLiteral("Polski="));
    // The first undo took back the Polish text and left the key in place. This one takes back the
    // adding of the key, so the view has nothing left to show.
    ASSERT_TRUE(document_.undo());
    EXPECT_TRUE(view.key().isEmpty()) << "the key went with the step";
    EXPECT_EQ(view.table()->rowCount(), 0);
    // A key only some languages hold.
    panel.fillTextKeys(QStringLiteral("VERSION_TAG"));
    // A language without the key is marked as such, which keeps it apart from one whose text is
    // empty and shows as "Deutsch=".
    EXPECT_EQ(rows(view).at(0), QStringLiteral("Deutsch=(no such key)"));

    panel.languagesButton()->click();
    EXPECT_FALSE(view.isVisible());
}

} // namespace
} // namespace mte
