// MainWindow's theme commands: Open, Save, Close and the end of the program.
#include "Dialogs.h"
#include "HighlightFrame.h"
#include "MainWindow.h"
#include "OpenThemeDialog.h"
#include "ToolWindow.h"
#include "Twips.h"
#include "Workspace.h"
#include "core/EditorState.h"
#include "core/Settings.h"
#include "core/ThemeSession.h"
#include "preview/Renderer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

namespace mte {

void MainWindow::open()
{
    const bool found = findGameDirectory(state_, [this] {
        return dialogs_.openFile(
            QStringLiteral("Melodrex (Melx.exe)|Melx.exe"), QString(), QStringLiteral("Melx.exe"));
    });
    if (!found)
        return;

    OpenThemeDialog dialog(state_, this);
    if (dialog.themeCount() == 0) {
        dialogs_.messageBox(QStringLiteral("No Themes Found"), QStringLiteral("Error"), Dialogs::Buttons::Ok,
            Dialogs::Icon::Critical);
        return;
    }
    // Confirming makes fresh working copies, which would throw away unsaved
    // edits (of the same files, for good): ask first, as Close does.
    if (!mayDiscardChanges())
        return;
    if (dialog.exec() == QDialog::Accepted && state_.themeChanged) {
        state_.themeChanged = false;
        setButtonEnabled(2, false);
    }
    // A cancel while a theme is open goes on with the open theme.
    if (!state_.themeLoaded)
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
    // Only names the game folder lists, so a name cannot lead elsewhere.
    if (!listThemes(state_).contains(theme))
        return fail(QStringLiteral("unknown theme \"%1\"").arg(theme));
    if (!listSkins(state_, theme).contains(skin))
        return fail(QStringLiteral("unknown skin \"%1\" of theme \"%2\"").arg(skin, theme));
    if (!listLanguages(state_).contains(language))
        return fail(QStringLiteral("unknown language \"%1\"").arg(language));

    ThemeChoice choice;
    choice.themeFile = themeFilePath(state_, theme);
    choice.skinDirectory = skinDirectoryPath(state_, theme);
    choice.skinFile = skinFilePath(choice.skinDirectory, skin);
    choice.languageFile = languageFilePath(state_, language);
    if (!confirmTheme(state_, choice))
        return fail(state_.statusText);
    showThemeView();
    return true;
}

void MainWindow::showThemeView()
{
    if (!renderer_->isDrawing())
        newPreview();
    workspace_->showSurface(surface_.get());

    if (!toolWindow_)
        toolWindow_ = new ToolWindow(state_, *this, this);
    toolWindow_->show();
    placeToolWindow();
    toolWindow_->prepareEditor();

    setButtonEnabled(3, true);
    setButtonEnabled(4, true);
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
    if (!state_.themeLoaded)
        return;
    // On a failure the status line tells why and Save stays enabled.
    if (saveTheme(state_))
        setButtonEnabled(2, false);
}

bool MainWindow::mayDiscardChanges()
{
    if (!state_.themeChanged)
        return true;
    return dialogs_.messageBox(QStringLiteral("Something changed. Close without saving?"),
               QStringLiteral("Save"), Dialogs::Buttons::YesNo, Dialogs::Icon::Critical)
        == Dialogs::Answer::Yes;
}

bool MainWindow::closeTheme()
{
    if (!mayDiscardChanges())
        return false;
    stopDrawing();
    mte::closeTheme(state_);
    highlightFrame_->hideMark();
    skinColorChooser_->hide();
    selectChooser_->hide();
    unloadToolWindow();
    showStartView();
    for (int i = 2; i <= 4; ++i)
        setButtonEnabled(i, false);
    return true;
}

// The window deletes itself once back in the event loop; the next Open
// makes a fresh one.
void MainWindow::unloadToolWindow()
{
    if (ToolWindow* tool = toolWindow_.data()) {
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

// Closing the window with unsaved edits asks first, as Close does; No keeps
// the program running.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    stopDrawing();
    unloadToolWindow();
    event->accept();
}

} // namespace mte
