// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindow's theme commands: Open, Save, Close and the end of the program.
#include "CheckWindow.h"
#include "Dialogs.h"
#include "EditOverlay.h"
#include "HighlightFrame.h"
#include "MainWindow.h"
#include "OpenThemeDialog.h"
#include "ToolWindow.h"
#include "Twips.h"
#include "Workspace.h"
#include "core/EditorState.h"
#include "core/Settings.h"
#include "core/ThemeDocument.h"
#include "core/ThemeSession.h"
#include "preview/Renderer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QWindow>

namespace mte {

void MainWindow::open()
{
    const bool found = findGameDirectory(state_, [this] {
        return dialogs_.openFile(
            QStringLiteral("Melodrex (Melx.exe)|Melx.exe"), QString(), QStringLiteral("Melx.exe"));
    });
    if (!found)
        return;

    OpenThemeDialog dialog(
        state_, [this](const ThemeChoice& choice) { return openChoice(choice); }, this);
    if (document_.isOpen())
        dialog.startAt(document_.choice());
    if (dialog.themeCount() == 0) {
        dialogs_.messageBox(QStringLiteral("No Themes Found"), QStringLiteral("Error"), Dialogs::Buttons::Ok,
            Dialogs::Icon::Critical);
        return;
    }
    // Confirming makes fresh working copies, which would throw away unsaved
    // edits (of the same files, for good): ask first, as Close does.
    if (!mayDiscardChanges())
        return;
    dialog.exec();
    // A cancel while a theme is open goes on with the open theme.
    if (!state_.files.loaded())
        return;
    showThemeView();
}

void MainWindow::useGameDirectory(const QString& folder)
{
    setGameDirectory(state_, folder);
}

bool MainWindow::openTheme(const QString& theme, const QString& skin, const QString& language, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!findGameDirectory(state_, {}))
        return fail(QStringLiteral("no game folder is set"));
    // Only names the game folder lists, found as the open dialog finds them.
    QString unknown;
    const std::optional<ThemeChoice> choice
        = findChoice(state_.game.directory(), theme, skin, language, &unknown);
    if (!choice)
        return fail(unknown);
    QString refusal;
    if (!openChoice(*choice, &refusal))
        return fail(refusal);
    showThemeView();
    return true;
}

bool MainWindow::openChoice(const ThemeChoice& choice, QString* why)
{
    ThemeDocument::OpenQuestions questions;
    questions.recover = [this](const ThemeDocument::RecoveryQuestion& question) {
        QString text = tr("The working copy %1 holds changes from %2 that were never saved, left by an "
                          "editor that ended without closing the theme.")
                           .arg(QDir::toNativeSeparators(question.workingCopy),
                               QLocale().toString(question.modified, QLocale::ShortFormat));
        if (question.realChangedSince)
            text += QStringLiteral("\n\n")
                + tr("Since then another program changed %1; Save will ask before it overwrites that.")
                      .arg(QDir::toNativeSeparators(question.realFile));
        text += QStringLiteral("\n\n")
            + tr("Recover opens the theme with these changes; Discard replaces them with the game's file; "
                 "Cancel opens nothing and changes nothing.");
        const int answer = dialogs_.choose(
            text, tr("Recover"), { tr("Recover"), tr("Discard"), tr("Cancel") }, Dialogs::Icon::Question, 0);
        return answer == 0 ? ThemeDocument::Recovery::Recover
            : answer == 1  ? ThemeDocument::Recovery::Discard
                           : ThemeDocument::Recovery::Cancel;
    };
    const ThemeDocument::Outcome outcome = document_.open(choice, questions);
    if (!outcome.ok) {
        // A failure the status line reported is said again; a cancel says nothing.
        if (why)
            *why = outcome.cancelled        ? QString()
                : outcome.message.isEmpty() ? state_.status.text()
                                            : outcome.message;
        else if (!outcome.message.isEmpty())
            dialogs_.messageBox(
                outcome.message, QStringLiteral("Open"), Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

void MainWindow::showThemeView()
{
    if (!renderer_->isDrawing())
        newPreview();
    workspace_->showSurface(surface_.get());

    const bool made = !toolWindow_;
    if (made)
        toolWindow_ = new ToolWindow(state_, document_, *this, this);
    toolWindow_->addActions(actions());
    toolWindow_->show();
    // Where the author left it, through Open, New Theme and Close alike;
    // only the first is put at the main window's corner.
    if (made && toolWindowPlace_) {
        toolWindow_->move(*toolWindowPlace_);
    } else if (made) {
        placeToolWindow();
        // Opened before the window manager has placed this window (--open):
        // the tool window follows once it has.
        placeToolWindowOnMove_ = !windowHandle() || !windowHandle()->isExposed();
    }
    toolWindow_->prepareEditor();

    setButtonEnabled(ToolButton::Close, true);
    setButtonEnabled(ToolButton::BackgroundColor, true);
    setButtonEnabled(ToolButton::Check, true);
    setButtonEnabled(ToolButton::NewTheme, true);
    skinColorChooser_->show();
}

// The tool window sits at the main window's lower right corner.
void MainWindow::placeToolWindow()
{
    const QRect main = frameGeometry();
    const QRect tool = toolWindow_->frameGeometry();
    toolWindow_->move(main.left() + main.width() - tool.width() - twipsToPixels(200),
        main.top() + main.height() - tool.height() - twipsToPixels(450));
}

void MainWindow::save()
{
    if (!document_.isOpen())
        return;
    ThemeDocument::SaveQuestions questions;
    questions.overwrite = [this](const QString& real) {
        const int answer = dialogs_.choose(
            tr("%1 was changed by another program since its working copy was made or last saved."
               "\n\nOverwrite replaces those changes with this editor's version; Cancel keeps "
               "the file as it is.")
                .arg(QDir::toNativeSeparators(real)),
            tr("Save"), { tr("Overwrite"), tr("Cancel") }, Dialogs::Icon::Exclamation);
        return answer == 0 ? ThemeDocument::Overwrite::Overwrite : ThemeDocument::Overwrite::Cancel;
    };
    questions.workingCopyChanged = [this](const QString& copy) {
        const int answer = dialogs_.choose(
            tr("The working copy %1 was changed by another program.\n\nSave saves this editor's version "
               "and puts it back into the working copy; Cancel saves nothing of that file.")
                .arg(QDir::toNativeSeparators(copy)),
            tr("Save"), { tr("Save"), tr("Cancel") }, Dialogs::Icon::Exclamation);
        return answer == 0 ? ThemeDocument::Overwrite::Overwrite : ThemeDocument::Overwrite::Cancel;
    };
    // On a failure the status line tells why and Save stays enabled.
    (void)document_.save(questions);
}

// Asked before the open theme goes (Close, Exit, Open of another): Save saves
// and goes on, Discard goes on without saving, Cancel (Escape, the close box)
// stays.
bool MainWindow::mayDiscardChanges()
{
    if (!document_.isModified())
        return true;
    // The question is the editor's fixed text, in every language; the answers are ours.
    const int answer = dialogs_.choose(QStringLiteral("Something changed. Close without saving?"), tr("Save"),
        { tr("Save"), tr("Discard"), tr("Cancel") }, Dialogs::Icon::Exclamation, 0);
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    save();
    // A Save that failed, or left a file out, stays: nothing unsaved is lost.
    return !document_.isModified();
}

bool MainWindow::closeTheme()
{
    if (!mayDiscardChanges())
        return false;
    stopDrawing();
    document_.close();
    highlightFrame_->hideMark();
    editOverlay_->showHandles(QRect());
    skinColorChooser_->hide();
    selectChooser_->hide();
    unloadToolWindow();
    showStartView();
    for (const ToolButton button : { ToolButton::Save, ToolButton::Close, ToolButton::BackgroundColor,
             ToolButton::Check, ToolButton::NewTheme })
        setButtonEnabled(button, false);
    if (CheckWindow* window = checkWindow())
        window->hide();
    return true;
}

// The window deletes itself once back in the event loop; the next Open
// makes a fresh one.
void MainWindow::unloadToolWindow()
{
    if (ToolWindow* tool = toolWindow_.data()) {
        toolWindowPlace_ = tool->pos();
        toolWindow_.clear();
        tool->unload();
    }
}

void MainWindow::showStartView()
{
    workspace_->showSurface(nullptr);
    versionLabel_->show();
    creditLabel_->show();
}

void MainWindow::endWithoutAsking()
{
    stopDrawing();
    unloadToolWindow();
    document_.closeKeepingEdits();
}

// Closing the window with unsaved edits asks first, as Close does; Cancel
// keeps the program running.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    stopDrawing();
    unloadToolWindow();
    document_.close(); // nothing of the editor stays in the game folder
    event->accept();
}

} // namespace mte
