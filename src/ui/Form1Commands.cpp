// Form1's theme commands: Open, Save, Close and the end of the program.
#include "Form1.h"

#include "Dialogs.h"
#include "Form2.h"
#include "Form3.h"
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

void Form1::Open()
{
    const bool found = FindGameDirectory(state_, [this] {
        return dialogs_.OpenFile(QStringLiteral("Melodrex (Melx.exe)|Melx.exe"), QString(), QStringLiteral("Melx.exe"));
    });
    if (!found)
        return;

    Form3 dialog(state_, this);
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

void Form1::UseGameDirectory(const QString& folder) { SetGameDirectory(state_, folder); }

bool Form1::OpenTheme(const QString& theme, const QString& skin, const QString& language, QString* why)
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

void Form1::ShowThemeView()
{
    if (!renderer_->IsDrawing())
        NewPreview();
    workspace_->ShowSurface(surface_.get());

    if (!form2_)
        form2_ = new Form2(state_, *this, this);
    form2_->show();
    PlaceToolWindow();
    form2_->PrepareEditor();

    SetButtonEnabled(3, true);
    SetButtonEnabled(4, true);
    combo1_->show();
}

// The tool window sits at the main window's lower right corner.
void Form1::PlaceToolWindow()
{
    const QRect main = frameGeometry();
    const QRect tool = form2_->frameGeometry();
    form2_->move(main.left() + main.width() - tool.width() - TwipsToPixels(200),
        main.top() + main.height() - tool.height() - TwipsToPixels(450));
}

void Form1::Save()
{
    if (!state_.ThemeLoaded)
        return;
    // On a failure the status line tells why and Save stays enabled.
    if (SaveTheme(state_))
        SetButtonEnabled(2, false);
}

bool Form1::MayDiscardChanges()
{
    if (!state_.ThemeChanged)
        return true;
    return dialogs_.MessageBox(QStringLiteral("Something changed. Close without saving?"), QStringLiteral("Save"),
               Dialogs::Buttons::YesNo, Dialogs::Icon::Critical)
        == Dialogs::Answer::Yes;
}

bool Form1::CloseTheme()
{
    if (!MayDiscardChanges())
        return false;
    StopDrawing();
    mte::CloseTheme(state_);
    hl_->HideMark();
    combo1_->hide();
    combo2_->hide();
    UnloadToolWindow();
    ShowStartView();
    for (int i = 2; i <= 4; ++i)
        SetButtonEnabled(i, false);
    return true;
}

// The window deletes itself once back in the event loop; the next Open
// makes a fresh one.
void Form1::UnloadToolWindow()
{
    if (Form2* tool = form2_.data()) {
        form2_.clear();
        tool->unloadForm();
    }
}

void Form1::ShowStartView()
{
    workspace_->ShowSurface(nullptr);
    label1_->show();
    label2_->show();
}

// Closing the window with unsaved edits asks first, as Close does; No keeps
// the program running.
void Form1::closeEvent(QCloseEvent* event)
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
