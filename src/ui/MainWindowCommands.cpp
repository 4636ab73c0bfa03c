// MainWindow's theme commands: Open, Save, Close and the end of the program.
#include "MainWindow.h"

#include "Dialogs.h"
#include "ToolWindow.h"
#include "OpenThemeDialog.h"
#include "HighlightFrame.h"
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

void MainWindow::Open()
{
    const bool found = FindGameDirectory(state_, [this] {
        return dialogs_.OpenFile(QStringLiteral("Melodrex (Melx.exe)|Melx.exe"), QString(), QStringLiteral("Melx.exe"));
    });
    if (!found)
        return;

    OpenThemeDialog dialog(state_, this);
    if (dialog.ThemeCount() == 0) {
        dialogs_.MessageBox(QStringLiteral("No Themes Found"), QStringLiteral("Error"), Dialogs::Buttons::Ok,
            Dialogs::Icon::Critical);
        return;
    }
    // Confirming makes fresh working copies, which would throw away unsaved
    // edits (of the same files, for good): ask first, as Close does.
    if (!MayDiscardChanges())
        return;
    if (dialog.exec() == QDialog::Accepted && state_.ThemeChanged) {
        state_.ThemeChanged = false;
        SetButtonEnabled(2, false);
    }
    // A cancel while a theme is open goes on with the open theme.
    if (!state_.ThemeLoaded)
        return;
    ShowThemeView();
}

void MainWindow::UseGameDirectory(const QString& folder) { SetGameDirectory(state_, folder); }

bool MainWindow::OpenTheme(const QString& theme, const QString& skin, const QString& language, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!FindGameDirectory(state_, {}))
        return fail(QStringLiteral("no game folder is set"));
    // Only names the game folder lists, so a name cannot lead elsewhere.
    if (!ListThemes(state_).contains(theme))
        return fail(QStringLiteral("unknown theme \"%1\"").arg(theme));
    if (!ListSkins(state_, theme).contains(skin))
        return fail(QStringLiteral("unknown skin \"%1\" of theme \"%2\"").arg(skin, theme));
    if (!ListLanguages(state_).contains(language))
        return fail(QStringLiteral("unknown language \"%1\"").arg(language));

    ThemeChoice choice;
    choice.ThemeFile = ThemeFilePath(state_, theme);
    choice.SkinDirectory = SkinDirectoryPath(state_, theme);
    choice.SkinFile = SkinFilePath(choice.SkinDirectory, skin);
    choice.LanguageFile = LanguageFilePath(state_, language);
    if (!ConfirmTheme(state_, choice))
        return fail(state_.StatusText);
    ShowThemeView();
    return true;
}

void MainWindow::ShowThemeView()
{
    if (!renderer_->IsDrawing())
        NewPreview();
    workspace_->ShowSurface(surface_.get());

    if (!toolWindow_)
        toolWindow_ = new ToolWindow(state_, *this, this);
    toolWindow_->show();
    PlaceToolWindow();
    toolWindow_->PrepareEditor();

    SetButtonEnabled(3, true);
    SetButtonEnabled(4, true);
    skinColorChooser_->show();
}

// The tool window sits at the main window's lower right corner.
void MainWindow::PlaceToolWindow()
{
    const QRect main = frameGeometry();
    const QRect tool = toolWindow_->frameGeometry();
    toolWindow_->move(main.left() + main.width() - tool.width() - TwipsToPixels(200),
        main.top() + main.height() - tool.height() - TwipsToPixels(450));
}

void MainWindow::Save()
{
    if (!state_.ThemeLoaded)
        return;
    // On a failure the status line tells why and Save stays enabled.
    if (SaveTheme(state_))
        SetButtonEnabled(2, false);
}

bool MainWindow::MayDiscardChanges()
{
    if (!state_.ThemeChanged)
        return true;
    return dialogs_.MessageBox(QStringLiteral("Something changed. Close without saving?"), QStringLiteral("Save"),
               Dialogs::Buttons::YesNo, Dialogs::Icon::Critical)
        == Dialogs::Answer::Yes;
}

bool MainWindow::CloseTheme()
{
    if (!MayDiscardChanges())
        return false;
    StopDrawing();
    mte::CloseTheme(state_);
    highlightFrame_->HideMark();
    skinColorChooser_->hide();
    selectChooser_->hide();
    UnloadToolWindow();
    ShowStartView();
    for (int i = 2; i <= 4; ++i)
        SetButtonEnabled(i, false);
    return true;
}

// The window deletes itself once back in the event loop; the next Open
// makes a fresh one.
void MainWindow::UnloadToolWindow()
{
    if (ToolWindow* tool = toolWindow_.data()) {
        toolWindow_.clear();
        tool->unload();
    }
}

void MainWindow::ShowStartView()
{
    workspace_->ShowSurface(nullptr);
    versionLabel_->show();
    creditLabel_->show();
}

// Closing the window with unsaved edits asks first, as Close does; No keeps
// the program running.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!MayDiscardChanges()) {
        event->ignore();
        return;
    }
    StopDrawing();
    UnloadToolWindow();
    event->accept();
}

} // namespace mte
