// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndToEndSupport.h"
#include "core/ThemeSession.h"
#include "preview/Renderer.h"
#include "ui/HighlightFrame.h"
#include "ui/NumbersPanel.h"
#include "ui/OpenThemeDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace mte::test {
namespace {

using EndToEnd = EditorFixture;

// Drives the real main window through its toolbar, choosers and lists, then compares the files on
// disk, the shared editor state and the painted pixels with what a step should leave. An edit goes
// from the number field into a ".tmp" working copy beside the real file, and the real file changes
// at Save. Message, file and colour questions take their answers from lists in `dialogs`, which
// have to be filled before the click. The theme dialog is a real modal window, so a zero timer set
// before the click answers it from inside its event loop. Paths are joined to `game` without a
// separator, so `game` has to end in one.
const QString Theme = QStringLiteral("Themes/Aurora.ini");
const QString Skin = QStringLiteral("Skins/Aurora/Daylight.ini");
const QString Language = QStringLiteral("Languages/English.ini");

// The road of one edit: a tag, its key X, 250, "&Update".
void editSoloButtonX(EditorFixture& f)
{
    // The order matters: after opening, the Loading Screen is listed, so the Main Screen has to be
    // chosen before the tag is looked up, and the tag before its key. A failed ASSERT in a helper
    // leaves only that helper, not the calling test.
    f.chooseScreen(QStringLiteral("Main Screen"));
    f.clickTag(QStringLiteral("MainButtonSolo"));
    f.clickKey(QStringLiteral("X"));
    QLineEdit* integerField = f.tool().numbersPanel()->integerField();
    ASSERT_TRUE(integerField->isVisible());
    // With the old value selected, the typed digits replace it. Without this they would be
    // inserted into the 300 already in the field.
    integerField->selectAll();
    QTest::keyClicks(integerField, QStringLiteral("250"));
    f.clickUpdate();
}

// No game is known at the start, so Open first asks for the program file and then shows the theme
// dialog. Confirming that dialog without touching its lists has to open Aurora.
TEST_F(EndToEnd, OpenThroughTheDialogsMakesWorkingCopiesAndShowsTheFirstScreen)
{
    // Only the path of the program is given. The game directory checked further down has to be
    // derived from it.
    dialogs.files.push_back(game + QStringLiteral("Melx.exe"));
    // The open dialog is modal: confirm it once it runs.
    QTimer::singleShot(0, form.get(), [this] {
        auto* dialog = form->findChild<OpenThemeDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    clickButton(ToolButton::Open);

    // The single recorded question is the file dialog. The theme dialog is a window of the editor
    // and does not pass through the script.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).kind, QStringLiteral("OpenFile"));
    EXPECT_EQ(dialogs.asked.at(0).text, QStringLiteral("Melodrex (Melx.exe)|Melx.exe"));
    EXPECT_TRUE(state.files.loaded());
    EXPECT_EQ(state.files.theme(), game + Theme + QStringLiteral(".tmp"));
    // A fresh working copy is byte for byte the real file, so a later difference between the two
    // can only come from an edit.
    EXPECT_EQ(readBytes(state.files.theme()), readBytes(game + Theme));
    EXPECT_EQ(state.game.directory(), game);

    ASSERT_NE(form->toolWindow(), nullptr);
    EXPECT_TRUE(tool().isVisible());
    EXPECT_EQ(tool().parentWidget(), form.get());
    // At the main window's lower right corner, 200 and 450 twips in.
    EXPECT_EQ(tool().frameGeometry().right(), form->frameGeometry().right() - 13);
    // A twip is 1/1440 inch, which makes 15 to a pixel at 96 dpi: 200 / 15 gives 13 after dropping
    // the fraction, and 450 / 15 gives 30.
    EXPECT_EQ(tool().frameGeometry().bottom(), form->frameGeometry().bottom() - 30);
    EXPECT_EQ(state.listing.screen(), QStringLiteral("Loading Screen"));
    EXPECT_FALSE(form->versionLabel()->isVisible());
    EXPECT_FALSE(form->creditLabel()->isVisible());
    EXPECT_TRUE(form->skinColorChooser()->isVisible());
    EXPECT_EQ(form->skinColorChooser()->currentText(), QStringLiteral("Blue"));
    EXPECT_FALSE(form->workspace()->showsStartPicture());
    // Both vectors list Open, Save, Close and BackgroundColor in that order. Save is off because
    // nothing has been edited yet.
    EXPECT_EQ(std::vector<bool>({ buttonEnabled(ToolButton::Open), buttonEnabled(ToolButton::Save),
                  buttonEnabled(ToolButton::Close), buttonEnabled(ToolButton::BackgroundColor) }),
        std::vector<bool>({ true, false, true, true }));
}

// Covers both places where opening can be cancelled: the file question, which finds no scripted
// answer here, and the theme dialog, whose Command2 button is its Cancel.
TEST_F(EndToEnd, CancelledDialogsOpenNothing)
{
    clickButton(ToolButton::Open);
    EXPECT_FALSE(state.files.loaded());

    // With the game directory already set, Open skips the file question and goes straight to the
    // theme dialog.
    form->useGameDirectory(game);
    QTimer::singleShot(0, form.get(), [this] {
        form->findChild<OpenThemeDialog*>()->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    clickButton(ToolButton::Open);
    EXPECT_FALSE(state.files.loaded());
    EXPECT_EQ(form->toolWindow(), nullptr);
    EXPECT_TRUE(form->workspace()->showsStartPicture());
    EXPECT_TRUE(state.files.theme().isEmpty());
}

// The open dialog's clicks never reach the editor state: a cancel while a
// theme is open keeps the editor on its working copies.
TEST_F(EndToEnd, ACancelWhileAThemeIsOpenKeepsItsWorkingCopies)
{
    openDemo();
    // Leaves the first screen on purpose. The last check can then tell a theme that was prepared
    // again, which is back at the Loading Screen, from a window that was not touched.
    chooseScreen(QStringLiteral("Main Screen"));
    const QString themeCopy = state.files.theme();
    QTimer::singleShot(0, form.get(), [this] {
        auto* dialog = form->findChild<OpenThemeDialog*>();
        auto* themes = dialog->findChild<QListWidget*>(QStringLiteral("List1"));
        themes->setCurrentRow(themes->count() - 1); // another theme, then Cancel
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    clickButton(ToolButton::Open);

    EXPECT_EQ(state.files.theme(), themeCopy);
    EXPECT_TRUE(state.files.skin().endsWith(QStringLiteral("Daylight.ini.tmp")));
    EXPECT_TRUE(state.files.loaded());
    ASSERT_NE(form->toolWindow(), nullptr);
    EXPECT_TRUE(tool().isVisible());
    EXPECT_EQ(state.listing.screen(), QStringLiteral("Loading Screen")); // the open theme is prepared again
}

TEST_F(EndToEnd, AGameWithoutThemesSaysSo)
{
    // The folder is made again after the removal, so the case tested is an empty theme folder and
    // not a missing one.
    QDir(game + QStringLiteral("Themes")).removeRecursively();
    QDir().mkpath(game + QStringLiteral("Themes"));
    form->useGameDirectory(game);
    clickButton(ToolButton::Open);
    // The error is the only question. No timer is set here to answer a theme dialog, because none
    // may open when there is nothing to list.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).text, QStringLiteral("No Themes Found"));
    EXPECT_EQ(dialogs.asked.at(0).title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.asked.at(0).icon, Dialogs::Icon::Critical);
    EXPECT_FALSE(state.files.loaded());
}

TEST_F(EndToEnd, TheRoadOfOneEdit)
{
    openDemo();
    // Taken before the edit, these bytes serve twice: as the base of the expected working copy and
    // as the expected content of the untouched real file.
    const QByteArray before = readBytes(state.files.theme());
    editSoloButtonX(*this);

    // Only that one value changed in the working copy.
    QByteArray expected = before;
    // The section header and the line before X are part of the search text, so an X=300 in another
    // section is not replaced along with it. The CRLF ends also check that the edit keeps the
    // file's line endings.
    const QByteArray old = "[MainButtonSolo]\r\nTex=ButtonGrey\r\nX=300\r\n";
    // replace() does nothing when the text is not found, so without this check a changed demo
    // theme would show up as a confusing difference in the comparison below.
    ASSERT_TRUE(expected.contains(old));
    expected.replace(old, "[MainButtonSolo]\r\nTex=ButtonGrey\r\nX=250\r\n");
    EXPECT_EQ(readBytes(state.files.theme()), expected);
    EXPECT_EQ(readBytes(game + Theme), before); // the real file waits for Save

    ASSERT_NE(keyRow(QStringLiteral("X")), nullptr);
    EXPECT_EQ(keyRow(QStringLiteral("X"))->text(1), QStringLiteral("250"));
    EXPECT_EQ(tool().tagKeys().x, QStringLiteral("250"));
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(buttonEnabled(ToolButton::Save));
    EXPECT_TRUE(form->highlightFrame()->isVisible());
    // The rectangle is x, y, width and height: the left edge has followed the edit from 300 to
    // 250, and the frame has the same geometry as the mark.
    EXPECT_EQ(form->highlightFrame()->mark(), QRectF(250, 130, 200, 40));
    EXPECT_EQ(form->highlightFrame()->geometry(), QRect(250, 130, 200, 40));

    // The redraw shows the button at its new place, as rendering the edited
    // theme from scratch does.
    writeBytes(game + Theme, readBytes(state.files.theme()));
    // The command is given the game, theme and skin and not the working copy. It can draw the edit
    // only because the edited bytes were put into the real file just before.
    EXPECT_EQ(workspacePixels(), renderCommand({ "--screen", "Main Screen", "--skin-color", "Blue" }));
}

TEST_F(EndToEnd, SaveMakesEachRealFileEqualItsWorkingCopy)
{
    openDemo();
    editSoloButtonX(*this);
    clickButton(ToolButton::Save);

    // A session has three working copies, and Save has to bring over each one, not just the theme
    // that was edited. The copies still exist after Save, which makes this comparison possible.
    for (const QString& file : { Theme, Skin, Language })
        EXPECT_EQ(readBytes(game + file), readBytes(game + file + QStringLiteral(".tmp")))
            << file.toStdString();
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(buttonEnabled(ToolButton::Save));

    clickButton(ToolButton::Close);
    // The list was never cleared, so its being empty shows that neither Save nor the Close after
    // it asked anything.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_FALSE(state.files.loaded());
}

TEST_F(EndToEnd, AFailedSaveKeepsTheRealFileWholeAndSaveEnabled)
{
    openDemo();
    editSoloButtonX(*this);
    const QByteArray real = readBytes(game + Theme);
    // Only the file is made read-only. Its bytes were read before, so the check after the failed
    // Save compares against the untouched state.
    QFile::setPermissions(game + QStringLiteral("Themes/Aurora.ini"), QFileDevice::ReadOwner);

    form->save();
    // The message has the form "[...] Error while saving files [...]". The text inside the
    // brackets is not compared, only the fixed words and the closing bracket.
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("] Error while saving files [")))
        << state.status.text().toStdString();
    EXPECT_TRUE(state.status.text().endsWith(QLatin1Char(']')));
    EXPECT_EQ(form->statusPanel(1)->text(), state.status.text());
    EXPECT_EQ(readBytes(game + Theme), real);
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(buttonEnabled(ToolButton::Save));
}

TEST_F(EndToEnd, CloseAsksOnlyAfterAnUnsavedUpdate)
{
    openDemo();
    clickButton(ToolButton::Close);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_FALSE(state.files.loaded());

    // Close has also forgotten the game directory, so the theme is opened again from the start,
    // this time to be edited.
    openDemo();
    const QByteArray real = readBytes(game + Theme);
    editSoloButtonX(*this);
    // One answer for two clicks on Close: the first question uses up Cancel, and the second finds
    // the list empty and counts as dismissed.
    dialogs.chosen = { QStringLiteral("Cancel") };
    clickButton(ToolButton::Close);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).kind, QStringLiteral("Choose"));
    EXPECT_EQ(dialogs.asked.at(0).text, QStringLiteral("Something changed. Close without saving?"));
    EXPECT_EQ(dialogs.asked.at(0).choices, (QStringList { "Save", "Discard", "Cancel" }));
    // The default is an index into the choices, so 0 stands for "Save".
    EXPECT_EQ(dialogs.asked.at(0).defaultChoice, 0) << "Enter saves";
    EXPECT_EQ(dialogs.asked.at(0).title, QStringLiteral("Save"));
    EXPECT_TRUE(state.files.loaded()); // Cancel keeps everything
    EXPECT_TRUE(document.isModified());
    EXPECT_NE(form->toolWindow(), nullptr);
    clickButton(ToolButton::Close); // the box closed, as Escape does
    EXPECT_TRUE(state.files.loaded());

    dialogs.chosen = { QStringLiteral("Discard") };
    clickButton(ToolButton::Close);
    // Objects given to deleteLater() go away only when an event loop handles the deletion. No loop
    // runs here, so the pending deletions are carried out by hand before the tool window is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(state.files.loaded());
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(state.game.directory().isEmpty());
    EXPECT_EQ(form->toolWindow(), nullptr);
    EXPECT_FALSE(form->skinColorChooser()->isVisible());
    EXPECT_FALSE(form->highlightFrame()->isVisible());
    // Hiding the frame is not enough: its timer has to stop too, or it would go on firing with no
    // theme open.
    EXPECT_FALSE(form->highlightFrame()->blinkTimer().isActive());
    EXPECT_TRUE(form->versionLabel()->isVisible());
    EXPECT_TRUE(form->workspace()->showsStartPicture());
    EXPECT_EQ(std::vector<bool>({ buttonEnabled(ToolButton::Open), buttonEnabled(ToolButton::Save),
                  buttonEnabled(ToolButton::Close), buttonEnabled(ToolButton::BackgroundColor) }),
        std::vector<bool>({ true, false, false, false }));
    // The edit is thrown away with the working copy and its lock.
    EXPECT_EQ(readBytes(game + Theme), real);
    EXPECT_FALSE(QFileInfo::exists(game + Theme + QStringLiteral(".tmp")));
    EXPECT_FALSE(QFileInfo::exists(game + Theme + QStringLiteral(".lock")));
}

TEST_F(EndToEnd, ClosingTheWindowWithUnsavedEditsAsksAndCancelKeepsItOpen)
{
    // Taken before the theme is opened, so it holds no ".tmp" or ".lock" file. An equal snapshot
    // after closing shows that both are gone and that the real files are unchanged.
    const QMap<QString, QByteArray> before = snapshotFiles(game);
    openDemo();
    EXPECT_TRUE(form->close()); // nothing changed: no question
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(snapshotFiles(game), before) << "nothing of the editor stays in the game folder";

    // Closing hides the window but does not destroy it, so the same object can be shown and used
    // for a second theme.
    form->show();
    openDemo();
    editSoloButtonX(*this);
    dialogs.chosen = { QStringLiteral("Cancel") };
    // QWidget::close() returns false when the window refuses the close event, which is what the
    // answer Cancel has to bring about.
    EXPECT_FALSE(form->close());
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).text, QStringLiteral("Something changed. Close without saving?"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(state.files.loaded());
    EXPECT_TRUE(tool().isVisible());

    dialogs.chosen = { QStringLiteral("Discard") };
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(snapshotFiles(game), before) << "the discarded edit stayed behind";
}

// Save in the question of Close, Exit and Open saves and goes on; a Save that
// does not finish (a file another program changed, left out) stays, and
// nothing is lost.
TEST_F(EndToEnd, SaveInTheCloseQuestionSavesAndGoesOn)
{
    enum class Command { Close, Exit, Open };
    const QByteArray real = readBytes(game + Theme);
    for (const Command command : { Command::Close, Command::Exit, Command::Open }) {
        SCOPED_TRACE(int(command));
        // The round before ended with its edit saved into the real theme. Putting the first bytes
        // back lets each round start from X=300, and show() brings back the window that the Exit
        // round closed.
        writeBytes(game + Theme, real);
        form->show();
        openDemo();
        editSoloButtonX(*this);
        const QByteArray edited = readBytes(state.files.theme());
        // Changing the real file after the theme was opened is what makes Save ask a second
        // question, Overwrite or Cancel.
        const QByteArray outside = readBytes(game + Theme) + "[Extra]\r\nK=1\r\n";
        writeBytes(game + Theme, outside);
        bool openDialogShown = false;
        const auto run = [&] {
            openDialogShown = false;
            if (command == Command::Close)
                clickButton(ToolButton::Close);
            else if (command == Command::Exit)
                form->close();
            else {
                // When the Save is left unfinished, no theme dialog opens and this callback finds
                // nothing to reject. That is an expected case, hence the test for null.
                QTimer::singleShot(0, form.get(), [&] {
                    if (auto* dialog = form->findChild<OpenThemeDialog*>()) {
                        openDialogShown = true;
                        dialog->reject();
                    }
                });
                clickButton(ToolButton::Open);
                // If no dialog ran, the timer is still pending. It is let go here, or it would
                // fire during a later step and touch the flag then.
                QCoreApplication::processEvents();
            }
        };

        dialogs.asked.clear();
        // The answers are used in order: "Save" for the unsaved changes, then "Cancel" for the
        // file that was changed outside.
        dialogs.chosen = { QStringLiteral("Save"), QStringLiteral("Cancel") };
        run();
        ASSERT_EQ(dialogs.asked.size(), 2);
        EXPECT_EQ(dialogs.asked.at(1).choices, (QStringList { "Overwrite", "Cancel" }));
        EXPECT_TRUE(state.files.loaded()) << "a Save left unfinished stays";
        EXPECT_FALSE(openDialogShown);
        EXPECT_TRUE(document.isModified());
        EXPECT_EQ(readBytes(state.files.theme()), edited);
        // Two versions now exist side by side, the edit in the working copy and the outside change
        // in the real file, and the cancelled Save must have mixed or lost neither.
        EXPECT_EQ(readBytes(game + Theme), outside);

        // The same command again, now confirmed: the real file becomes the edited copy, and the
        // outside [Extra] section is gone with it.
        dialogs.chosen = { QStringLiteral("Save"), QStringLiteral("Overwrite") };
        run();
        EXPECT_EQ(readBytes(game + Theme), edited);
        // Open goes on to the theme dialog, which the timer rejects, so the saved theme stays
        // open. It is closed here so that the checks below hold for all three commands.
        if (command == Command::Open) {
            EXPECT_TRUE(openDialogShown) << "Save goes on";
            EXPECT_FALSE(document.isModified());
            clickButton(ToolButton::Close);
        }
        EXPECT_FALSE(state.files.loaded());
        EXPECT_FALSE(QFileInfo::exists(game + Theme + QStringLiteral(".tmp")));
    }
}

// What Workspace shows equals what the render command writes for the same
// screen, skin colour, background and select choice.
TEST_F(EndToEnd, WorkspacePixelsEqualTheRenderCommand)
{
    openDemo();
    EXPECT_EQ(workspacePixels(), renderCommand({ "--screen", "Loading Screen", "--skin-color", "Blue" }));

    chooseScreen(QStringLiteral("Main Screen"));
    const QImage mainScreen = workspacePixels();
    EXPECT_EQ(mainScreen, renderCommand({ "--screen", "Main Screen", "--skin-color", "Blue" }));

    // Skin colour chosen by the author.
    const int red = form->skinColorChooser()->findText(QStringLiteral("Red"));
    ASSERT_GE(red, 0);
    form->skinColorChooser()->setCurrentIndex(red);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand.
    emit form->skinColorChooser()->activated(red);
    EXPECT_EQ(state.preview.skinColorName, QStringLiteral("Red"));
    const QImage redScreen = workspacePixels();
    // Equality with the command alone would also hold if both sides ignored the colour. This shows
    // that the choice changes the picture.
    EXPECT_NE(redScreen, mainScreen);
    EXPECT_EQ(redScreen, renderCommand({ "--screen", "Main Screen", "--skin-color", "Red" }));

    // Third select element.
    ASSERT_TRUE(form->selectChooser()->isVisible());
    ASSERT_GE(form->selectChooser()->count(), 3);
    EXPECT_EQ(form->selectChooser()->itemText(2), QStringLiteral("Select Button 3"));
    // Counted before the choice, because the redraw that follows must neither add entries to the
    // chooser nor move it back to another row.
    const int entries = form->selectChooser()->count();
    form->selectChooser()->setCurrentIndex(2);
    emit form->selectChooser()->activated(2);
    // The chooser counts rows from 0, while the renderer and the --select option count from 1: row
    // 2 is "Select Button 3" and is drawn with --select 3.
    EXPECT_EQ(form->renderer()->chosenSelect(), 3);
    EXPECT_EQ(form->selectChooser()->count(), entries);
    EXPECT_EQ(form->selectChooser()->currentIndex(), 2);
    const QImage third = workspacePixels();
    EXPECT_NE(third, redScreen);
    EXPECT_EQ(third, renderCommand({ "--screen", "Main Screen", "--skin-color", "Red", "--select", "3" }));

    // Background colour black, then a cancelled dialog that changes nothing.
    chooseScreen(QStringLiteral("Song Screen (Single)"));
    // A single colour is scripted. The first click takes it, and the second finds the list empty
    // and so acts as a cancelled dialog.
    dialogs.colors = { 0x000000u };
    clickButton(ToolButton::BackgroundColor);
    EXPECT_EQ(state.preview.backgroundColor, 0u);
    const QImage black = workspacePixels();
    EXPECT_EQ(black,
        renderCommand(
            { "--screen", "Song Screen (Single)", "--skin-color", "Red", "--background", "0,0,0" }));
    clickButton(ToolButton::BackgroundColor);
    EXPECT_EQ(state.preview.backgroundColor, 0u);
    EXPECT_EQ(workspacePixels(), black);
}

// Confirming the open dialog makes fresh working copies; with unsaved edits
// the author is asked first, so reopening the same theme cannot lose them.
TEST_F(EndToEnd, OpenOverUnsavedEditsAsksFirst)
{
    openDemo();
    editSoloButtonX(*this);
    const QByteArray edited = readBytes(state.files.theme());

    dialogs.chosen = { QStringLiteral("Cancel") };
    clickButton(ToolButton::Open);
    ASSERT_FALSE(dialogs.asked.isEmpty());
    EXPECT_EQ(dialogs.asked.last().text, QStringLiteral("Something changed. Close without saving?"));
    // No timer is set for this click: Cancel has to stop Open before the theme dialog appears.
    EXPECT_EQ(form->findChild<OpenThemeDialog*>(), nullptr);
    EXPECT_EQ(readBytes(state.files.theme()), edited);
    EXPECT_TRUE(document.isModified());

    // After Discard the theme dialog does open, and confirming it replaces the edited working copy
    // with a fresh one of the real file.
    dialogs.chosen = { QStringLiteral("Discard") };
    QTimer::singleShot(0, form.get(), [this] {
        form->findChild<OpenThemeDialog*>()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    clickButton(ToolButton::Open);
    EXPECT_EQ(readBytes(state.files.theme()), readBytes(game + Theme));
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(buttonEnabled(ToolButton::Save));
}

} // namespace
} // namespace mte::test
