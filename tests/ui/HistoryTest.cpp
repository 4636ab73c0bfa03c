// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of every kind of edit on the real windows: the working
// copies byte for byte, and everything the windows show from them.
#include "EndToEndSupport.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "ui/ColorPanel.h"
#include "ui/HighlightFrame.h"
#include "ui/NumbersPanel.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace mte::test {
namespace {

// What one state of the theme looks like to the author.
struct Seen {
    // Holds the theme, skin and language working copies first, then the other languages in the
    // document's order. The list is compared by position, so a language that appears, vanishes or
    // moves counts as a difference.
    QList<QByteArray> files;
    // Sorted "name=value" entries, so the order of the colour table does not count.
    QStringList colors;
    // "key=value" for each top-level row of the key list, in the order shown, so a row that moves
    // counts as a difference.
    QStringList keys;
    QStringList panel; // the shown value editor's choosers: entries and the chosen one
    QImage preview;
    QRectF highlight;
    bool operator==(const Seen&) const = default;
};

// Which part differs, for a readable failure. The value editor is compared
// only where the same key was chosen the same way: after a step the key is
// chosen anew and shows its value, not what the edit left chosen.
void expectSeen(const Seen& actual, const Seen& expected, const char* when, bool valueEditorToo = false)
{
    // Each part has its own non-fatal check, so one failing step reports all the parts that
    // differ, not just the first.
    EXPECT_EQ(actual.files, expected.files) << when << ": working copies";
    EXPECT_EQ(actual.colors, expected.colors) << when << ": theme colours";
    EXPECT_EQ(actual.keys, expected.keys) << when << ": key list";
    // Only a state taken right after the key was chosen can ask for this. An edit may leave
    // another entry chosen in a combo box, and choosing the key anew does not bring that back.
    if (valueEditorToo)
        EXPECT_EQ(actual.panel.join(" | ").toStdString(), expected.panel.join(" | ").toStdString())
            << when << ": value editor";
    // The comparison is made inside EXPECT_TRUE because a failed EXPECT_EQ has no readable way to
    // print an image.
    EXPECT_TRUE(actual.preview == expected.preview) << when << ": preview pixels";
    EXPECT_EQ(actual.highlight, expected.highlight) << when << ": highlight";
}

// One row of the table both parameterised tests run over. The edit must make exactly one history
// step and send one change notice, since the tests undo it once and count the notices.
struct EditKind {
    const char* name;
    // GoogleTest finds this through the argument's type and prints the row's name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const EditKind& kind, std::ostream* out) { *out << kind.name; }
    // Has to be a tag of the Loading Screen, the screen both tests choose before clicking it.
    const char* tag; // chosen with its key before the edit
    const char* key;
    // Takes the fixture as an argument because the table is built at start-up, before any fixture
    // exists.
    std::function<void(EditorFixture&)> edit;
    // Compared exactly, case included: the key chosen as "Color" has to appear as "Undo COLOR of
    // LoadingStaticSpinner" in the menu text.
    const char* step; // the step's name in the history
};

// Chooses an entry as a user would. Setting the index from code does not make Qt emit activated,
// so a slot listening for the user's choice would not run without the explicit emit.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    // A missing entry leaves only this function. The calling edit still goes on to its Update
    // click, but the test is already marked as failed.
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// In these rows a dialog's answer is queued before the button is clicked, because click() runs the
// handler at once and the dialog would be asked for before a later line could supply the answer.
const EditKind Kinds[] = {
    { "update of a number", "LoadingStaticSpinner", "X",
        [](EditorFixture& f) {
            f.tool().numbersPanel()->integerField()->setText(QStringLiteral("333"));
            f.clickUpdate();
        },
        "X of LoadingStaticSpinner" },
    { "update of a colour key", "LoadingStaticSpinner", "Color",
        [](EditorFixture& f) {
            choose(f.tool().colorPanel()->colorNameChooser(), QStringLiteral("Mint"));
            f.clickUpdate();
        },
        "COLOR of LoadingStaticSpinner" },
    { "change colour", "LoadingStaticSpinner", "Color",
        [](EditorFixture& f) {
            // The step is named after the colour, Glow, and not after the chosen tag: the edit
            // changes the colour's definition, which other tags may share.
            f.dialogs.colors.push_back(0x0000FFu);
            f.tool().colorPanel()->swatchButton()->click();
        },
        "Change Color Glow" },
    { "add colour", "LoadingStaticSpinner", "Color",
        [](EditorFixture& f) {
            f.dialogs.inputs.push_back(QStringLiteral("Sky"));
            f.tool().colorPanel()->addColorButton()->click();
        },
        "Add Color Sky" },
    { "remove colour", "LoadingStaticSpinner", "Color",
        [](EditorFixture& f) {
            f.dialogs.answers.push_back(Dialogs::Answer::Yes);
            f.tool().colorPanel()->removeColorButton()->click();
        },
        "Remove Color Glow" },
    { "text update", "LoadingTextStatus", "Text",
        [](EditorFixture& f) {
            f.tool().textsPanel()->valueField()->setText(QStringLiteral("Almost there"));
            f.clickUpdate();
        },
        "TEXT of LoadingTextStatus" },
    { "add text key", "LoadingTextStatus", "Text",
        [](EditorFixture& f) {
            f.dialogs.inputs.push_back(QStringLiteral("NEWKEY"));
            f.dialogs.chosen.push_back(QStringLiteral("Only English"));
            f.tool().textsPanel()->addButton()->click();
        },
        "Add TextKey NEWKEY" },
    { "add text key to every language", "LoadingTextStatus", "Text",
        [](EditorFixture& f) {
            f.dialogs.inputs.push_back(QStringLiteral("NEWKEY"));
            // Same key name as the row before, but this answer makes the edit reach every
            // language. It must still be a single step, so one undo has to restore all the
            // language files together.
            f.dialogs.chosen.push_back(QStringLiteral("Every Language"));
            f.tool().textsPanel()->addButton()->click();
        },
        "Add TextKey NEWKEY to every language" },
    { "remove text key", "LoadingTextStatus", "Text",
        [](EditorFixture& f) {
            f.dialogs.answers.push_back(Dialogs::Answer::Yes);
            f.tool().textsPanel()->removeButton()->click();
        },
        "Remove TextKey LOADING_PLEASE_WAIT" },
    { "texture update", "LoadingStaticSpinner", "Tex",
        [](EditorFixture& f) {
            choose(f.tool().texturePanel()->keyChooser(), QStringLiteral("Star"));
            f.clickUpdate();
        },
        "TEX of LoadingStaticSpinner" },
    { "add texture key", "LoadingStaticSpinner", "Tex",
        [](EditorFixture& f) {
            f.dialogs.inputs.push_back(QStringLiteral("Moon"));
            f.tool().texturePanel()->addButton()->click();
        },
        "Add TextureKey Moon" },
    { "remove texture key", "LoadingStaticSpinner", "Tex",
        [](EditorFixture& f) {
            f.dialogs.answers.push_back(Dialogs::Answer::Yes);
            f.tool().texturePanel()->removeButton()->click();
        },
        "Remove TextureKey Note" },
    { "nudge on the preview", "LoadingStaticSpinner", "X",
        [](EditorFixture& f) {
            // Sent straight to the preview, so the nudge does not depend on which widget has the
            // focus. sendEvent delivers before it returns and takes no ownership, which is why the
            // event can live on the stack.
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
            QApplication::sendEvent(f.form->workspace(), &right);
        },
        "Nudge LoadingStaticSpinner" },
    { "change filename", "LoadingStaticSpinner", "Tex",
        [](EditorFixture& f) {
            // The scripted answer is a full path inside the skin's own directory.
            f.dialogs.files.push_back(f.state.files.skinDirectory() + QStringLiteral("/[font]star.png"));
            f.tool().texturePanel()->changeFilenameButton()->click();
        },
        "Change Filename of Note" },
};

class HistoryTest : public EditorFixture, public ::testing::WithParamInterface<EditKind> {
protected:
    // Takes the snapshot from the files on disk and from the live widgets. The chosen tag and key
    // affect the key list, the panel and the highlight, so two snapshots compare only if the same
    // tag and key are chosen.
    Seen seen() const
    {
        Seen s;
        for (const QString& file : { state.files.theme(), state.files.skin(), state.files.language() })
            s.files << readBytes(file);
        // The game's other languages, as the editor has them.
        for (const LanguageEntry& language : document.gameLanguages()) {
            // The open language is already in the list through its working copy, so it is skipped
            // here. For the others languageText gives a path, which is read like the rest.
            if (language.file != document.realFile(ThemeDocument::Part::Language))
                s.files << readBytes(document.languageText(language.file));
        }
        // Rows without a name carry no colour and are left out.
        for (const ColorRow& row : state.colors.theme) {
            if (!row.name.isEmpty())
                s.colors << row.name + QLatin1Char('=') + row.value;
        }
        // The colours may be listed in another order after a redo or a fresh open; sorting keeps
        // that from counting as a difference.
        s.colors.sort();
        for (int i = 0; i < tool().findChild<QTreeWidget*>("ListView1")->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = tool().findChild<QTreeWidget*>("ListView1")->topLevelItem(i);
            s.keys << row->text(0) + QLatin1Char('=') + row->text(1);
        }
        for (EditorPanel p : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
                 EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts }) {
            QWidget* panel = tool().panel(p);
            // Asks whether the panel would show if the tool window did, so the result does not
            // depend on the tool window itself being on the screen.
            if (!panel->isVisibleTo(&tool()))
                continue;
            for (const QComboBox* chooser : panel->findChildren<QComboBox*>()) {
                QStringList entries;
                for (int i = 0; i < chooser->count(); ++i)
                    entries << chooser->itemText(i);
                // A chooser named Box with entries a and b and b chosen gives "Box:a,b@b". With
                // nothing chosen the text ends at the "@".
                s.panel << chooser->objectName() + QLatin1Char(':') + entries.join(QLatin1Char(','))
                        + QLatin1Char('@') + chooser->currentText();
            }
        }
        s.preview = workspacePixels();
        s.highlight = form->highlightFrame()->mark();
        return s;
    }

    // The toolbar addresses its buttons by number, so the enum's value is passed as an int.
    QString toolTip(ToolButton button) const
    {
        return form->toolBar()
            ->getButtonValue(int(button), controls::McToolBar::ButtonField::ToolTip)
            .toString();
    }
};

TEST_P(HistoryTest, UndoPutsBackTheBytesAndWhatIsShownAndRedoDoesTheStepAgain)
{
    const EditKind& kind = GetParam();
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QString::fromLatin1(kind.tag));
    clickKey(QString::fromLatin1(kind.key));
    // Taken only after the tag and key are chosen, so that undo, which chooses the key again, can
    // be held to the same highlight and value editor.
    const Seen before = seen();
    // The later checks that undo returns to an unmodified document with nothing left to undo mean
    // something only if the test starts that way.
    ASSERT_FALSE(document.isModified());
    ASSERT_FALSE(form->undoAction()->isEnabled());

    kind.edit(*this);
    const Seen after = seen();
    // Fatal, because with an edit that changed no file the comparisons after undo and redo would
    // pass without proving anything.
    ASSERT_NE(after.files, before.files) << "the edit wrote nothing";
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(buttonEnabled(ToolButton::Save)) << "Save";
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(form->undoAction()->text(), QStringLiteral("Undo ") + kind.step);
    EXPECT_TRUE(buttonEnabled(ToolButton::Undo)) << "Undo";
    EXPECT_FALSE(buttonEnabled(ToolButton::Redo)) << "Redo";
    EXPECT_EQ(toolTip(ToolButton::Undo), QStringLiteral("Undo ") + kind.step + QStringLiteral(" (Ctrl+Z)"));

    clickButton(ToolButton::Undo);
    // The value editor is compared too: the earlier snapshot was taken with the key freshly
    // chosen, just as undo leaves it.
    expectSeen(seen(), before, "after undo", true);
    // The step's own message: choosing its key again is no value left unapplied.
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Undone: ") + kind.step))
        << state.status.text().toStdString();
    // Being modified depends on the distance from the saved state, not on whether any step was
    // ever made.
    EXPECT_FALSE(document.isModified()) << "undone back to the opened state";
    EXPECT_FALSE(buttonEnabled(ToolButton::Save));
    EXPECT_FALSE(form->isWindowModified());

    // The edit was the only step, so the two buttons have now swapped: nothing is left to undo and
    // one step is waiting to be redone.
    EXPECT_FALSE(buttonEnabled(ToolButton::Undo));
    EXPECT_TRUE(buttonEnabled(ToolButton::Redo));
    EXPECT_EQ(
        toolTip(ToolButton::Redo), QStringLiteral("Redo ") + kind.step + QStringLiteral(" (Ctrl+Shift+Z)"));

    clickButton(ToolButton::Redo);
    // The value editor is left out here, since the snapshot after the edit shows whatever the edit
    // left chosen.
    expectSeen(seen(), after, "after redo");
    EXPECT_TRUE(document.isModified());
}

// One notice for the edit, its undo and its redo, naming the same parts and
// keys; and what the windows show then is what a fresh open of those files
// shows.
TEST_P(HistoryTest, TheNoticeIsTheSameForTheEditItsUndoAndRedoAndWhatIsShownIsWhatAFreshOpenShows)
{
    const EditKind& kind = GetParam();
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QString::fromLatin1(kind.tag));
    clickKey(QString::fromLatin1(kind.key));
    // Attached after the screen, tag and key are chosen, so that only the notices of the edit, the
    // undo and the redo are counted.
    QSignalSpy notices(&document, &ThemeDocument::changed);

    kind.edit(*this);
    form->undoAction()->trigger();
    form->redoAction()->trigger();
    const Seen shown = seen();

    // Fatal, because the lookups below index the notices 0 to 2 and would run past the end of a
    // shorter list.
    ASSERT_EQ(notices.count(), 3);
    using Cause = ThemeDocument::Change::Cause;
    const auto notice = [&](int i) { return notices.at(i).at(0).value<ThemeDocument::Change>(); };
    // Turns a notice's keys into sorted, upper-cased lines, so "Tex" and "TEX" in one section are
    // the same key and the order in which they were recorded does not count.
    const auto named = [](const ThemeDocument::Change& change) {
        QStringList keys;
        for (const ThemeDocument::Change::Key& key : change.keys)
            keys << QStringLiteral("%1 [%2] %3")
                        .arg(int(key.part))
                        .arg(key.section.toUpper(), key.key.toUpper());
        keys.sort();
        return keys;
    };
    EXPECT_EQ(notice(0).cause, Cause::Edit);
    EXPECT_EQ(notice(1).cause, Cause::Undo);
    EXPECT_EQ(notice(2).cause, Cause::Redo);
    EXPECT_FALSE(named(notice(0)).isEmpty());
    // Undo and redo are each held against the edit's own notice, which leaves the cause as the
    // only part allowed to differ.
    for (const int i : { 1, 2 }) {
        EXPECT_EQ(notice(i).parts, notice(0).parts) << i;
        EXPECT_EQ(notice(i).files, notice(0).files) << i;
        EXPECT_EQ(named(notice(i)), named(notice(0))) << i;
    }

    // Saved first, so that the reopened theme contains the edit and closing has no unsaved change
    // to ask about.
    ASSERT_TRUE(document.save());
    clickButton(ToolButton::Close);
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QString::fromLatin1(kind.tag));
    clickKey(QString::fromLatin1(kind.key));
    expectSeen(seen(), shown, "after a fresh open");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HistoryTest, ::testing::ValuesIn(Kinds), [](const ::testing::TestParamInfo<EditKind>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "update of a number" becomes "update_of_a_number". A row's name with other
        // punctuation would need more replacing here.
        return QString::fromLatin1(info.param.name).replace(' ', '_').toStdString();
    });

using HistoryKeysTest = EditorFixture;

// The keys work in both windows, and Save is the new saved state.
TEST_F(HistoryKeysTest, CtrlZAndCtrlYOrCtrlShiftZInEitherWindowAndSaveMovesTheSavedState)
{
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QStringLiteral("LoadingStaticSpinner"));
    clickKey(QStringLiteral("X"));
    const QString openedX = keyRow(QStringLiteral("X"))->text(1);
    // The bytes before and after the edit are kept, so each key press below can be checked against
    // one exact state of the file.
    const QByteArray opened = readBytes(state.files.theme());
    tool().numbersPanel()->integerField()->setText(QStringLiteral("333"));
    clickUpdate();
    const QByteArray edited = readBytes(state.files.theme());

    // Shortcuts reach only the active window, so the press waits for activation. A failed wait
    // leaves just this lambda, and the test carries on marked as failed.
    const auto press = [](QWidget* window, QKeyCombination keys) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
    };
    press(&tool(), Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(readBytes(state.files.theme()), opened);
    press(form.get(), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(readBytes(state.files.theme()), edited);
    // A second undo, so that Ctrl+Y has a step to redo; the first one was already redone with
    // Ctrl+Shift+Z.
    press(form.get(), Qt::CTRL | Qt::Key_Z);
    press(&tool(), Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(readBytes(state.files.theme()), edited);
    EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1), QStringLiteral("333"));

    clickButton(ToolButton::Save);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(readBytes(game + QStringLiteral("Themes/Aurora.ini")), edited);
    // Saving keeps the history, so undo still works afterwards. It now leads away from the saved
    // state and makes the document modified, and the redo leads back to it.
    form->undoAction()->trigger();
    EXPECT_TRUE(document.isModified()) << "the saved state is the edited one now";
    EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1), openedX);
    form->redoAction()->trigger();
    EXPECT_FALSE(document.isModified());
}

// All that an edit, an undo or a redo shows again, on the heaviest screen,
// comes from at most one read of each file, and none of the theme's working
// copy: the editor wrote its bytes itself.
TEST_F(HistoryKeysTest, EditUndoAndRedoReadEachFileAtMostOnce)
{
    openDemo();
    chooseScreen(QStringLiteral("Score Screen (3 Player)"));
    clickTag(QStringLiteral("ScorePlayer4Static"));
    clickKey(QStringLiteral("X"));
    // Typed before the counting starts, so the edit step measures only what the Update click
    // causes.
    tool().numbersPanel()->integerField()->setText(QStringLiteral("333"));
    const QString copy = state.files.theme();
    const std::pair<const char*, std::function<void()>> steps[] = {
        { "edit", [&] { clickUpdate(); } },
        { "undo", [&] { form->undoAction()->trigger(); } },
        { "redo", [&] { form->redoAction()->trigger(); } },
    };
    for (const auto& [name, act] : steps) {
        QHash<QString, int> reads;
        // The hook holds a reference to this round's counter, so it has to be removed before the
        // counter goes out of scope.
        setReadHook([&](const QString& path) { ++reads[path]; });
        act();
        // Work the step put off to the event loop is run while the hook is still set, so its reads
        // are counted too.
        QCoreApplication::processEvents();
        // Removed before the checks, because readIni below reads the working copy itself.
        setReadHook({});
        // A path that was never read has no entry, and value() then gives 0.
        EXPECT_EQ(reads.value(copy), 0) << name;
        for (auto it = reads.cbegin(); it != reads.cend(); ++it)
            EXPECT_LE(it.value(), 1) << name << ": " << qPrintable(it.key());
        // Shows that the missing reads did not leave an old value on display: the row must match
        // what the file holds now.
        EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1),
            readIni(QStringLiteral("ScorePlayer4Static"), QStringLiteral("X"), {}, copy))
            << name;
    }
}

// The toolbar's commands have their keys in both windows.
TEST_F(HistoryKeysTest, CtrlSCtrlBAndCtrlWActInEitherWindow)
{
    openDemo();
    chooseScreen(QStringLiteral("Loading Screen"));
    clickTag(QStringLiteral("LoadingStaticSpinner"));
    clickKey(QStringLiteral("X"));
    tool().numbersPanel()->integerField()->setText(QStringLiteral("333"));
    clickUpdate();
    const auto press = [](QWidget* window, QKeyCombination keys) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, keys.key(), keys.keyboardModifiers());
    };
    // Saving comes first, so that Ctrl+W at the end closes a document without unsaved changes.
    press(&tool(), Qt::CTRL | Qt::Key_S);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(readBytes(game + QStringLiteral("Themes/Aurora.ini")), readBytes(state.files.theme()));
    press(form.get(), Qt::CTRL | Qt::Key_B);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_FALSE(dialogs.asked.isEmpty());
    EXPECT_EQ(dialogs.asked.last().kind, QStringLiteral("ChooseColor"));
    press(form.get(), Qt::CTRL | Qt::Key_W);
    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(form->action(MainWindow::ToolButton::Save)->isEnabled());
}

} // namespace
} // namespace mte::test
