// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindow's New Theme: a new theme from the open one, a new skin of it.
#include "Dialogs.h"
#include "MainWindow.h"
#include "NewThemeDialog.h"
#include "ToolWindow.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/StatusLine.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeCopy.h"
#include "core/ThemeDocument.h"

#include <QFileInfo>

namespace mte {

namespace {

// The catalogue's entries of the open files (the real ones, not the copies).
ThemeEntry themeEntryOf(const QString& game, const ThemeChoice& real)
{
    // Paths are compared as whole strings, so the open file has to be spelled exactly as the
    // catalogue spells it.
    for (const ThemeEntry& theme : listThemes(game)) {
        if (theme.file == real.themeFile)
            return theme;
    }
    // An open theme the catalogue does not list still gets an entry, named after its file:
    // "Blue.Sky.ini" gives "Blue.Sky".
    return { QFileInfo(real.themeFile).completeBaseName(), real.themeFile };
}

SkinEntry skinEntryOf(const ThemeChoice& real)
{
    return { QFileInfo(real.skinFile).completeBaseName(), real.skinFile, real.skinDirectory };
}

// Turns a bare reason into a sentence: "name is taken" becomes "Name is taken." Empty text stays
// empty, as front() must not be called on it.
QString sentence(const QString& text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1) + u'.';
}

} // namespace

void MainWindow::newFromThis()
{
    if (!document_.isOpen())
        return;
    const ThemeChoice& real = document_.choice();
    const QString game = state_.game.directory();
    const ThemeEntry theme = themeEntryOf(game, real);
    const SkinEntry skin = skinEntryOf(real);
    const QString ownColor
        = readIni(QStringLiteral("Skin"), QStringLiteral("Color"), QString(), state_.files.skin());
    // Judges a request without making anything; the text is either what would be made or why it
    // cannot be. The entries are captured by value, so they stay those of the theme open when the
    // dialog started.
    const auto check = [this, game, theme, skin](const NewThemeDialog::Request& asked) {
        NewThemeDialog::Verdict verdict;
        if (asked.kind == NewThemeDialog::Kind::Theme) {
            const QString problem = newThemeNameProblem(game, theme, asked.name);
            verdict.ok = problem.isEmpty();
            verdict.text = verdict.ok
                ? tr("Makes Themes/%1.ini and Skins/%1 with a copy of each skin of %2 and the pictures they "
                     "name, then opens %1.")
                      .arg(asked.name, theme.name)
                : sentence(problem);
            // Only a new theme needs this notice: makeNewTheme copies from the working copies and
            // then switches to the result, while a new skin leaves the current theme open.
            if (verdict.ok && document_.isModified())
                verdict.text += QLatin1Char(' ')
                    + tr("The edits not saved go into %1; %2 stays as it was last saved.")
                          .arg(asked.name, theme.name);
        } else {
            const QString problem = newSkinNameProblem(game, theme, skin, asked.name);
            verdict.ok = problem.isEmpty();
            verdict.text = verdict.ok ? tr("Makes the skin %1 of %2 from %3, in %4, sharing its pictures; "
                                           "Open lists it.")
                                            .arg(asked.name, theme.name, skin.name, asked.color)
                                      : sentence(problem);
        }
        return verdict;
    };
    const auto make = [this](const NewThemeDialog::Request& asked) {
        return asked.kind == NewThemeDialog::Kind::Theme ? makeNewTheme(asked.name)
                                                         : makeNewSkin(asked.name, asked.color);
    };
    // A skin without a Color of its own starts the dialog with the colour name the preview uses.
    NewThemeDialog dialog(
        { theme.name, skin.name, ownColor.isEmpty() ? state_.preview.skinColorName : ownColor },
        NewThemeDialog::Kind::Theme, check, make, this);
    // The result is not looked at, because the making happens inside the dialog, through make.
    dialog.exec();
}

QString MainWindow::makeNewTheme(const QString& name)
{
    // Checked here too, since this is public and can be called without newFromThis.
    if (!document_.isOpen())
        return tr("No theme is open.");
    const ThemeChoice real = document_.choice();
    const QString game = state_.game.directory();
    const ThemeEntry theme = themeEntryOf(game, real);
    // The copy holds what the author sees, unsaved edits included.
    const ReadFrom readFrom = { { real.themeFile, document_.workingCopy(ThemeDocument::Part::Theme) },
        { real.skinFile, document_.workingCopy(ThemeDocument::Part::Skin) } };
    const CopyResult made = copyTheme(game, theme, name, readFrom);
    // Returning before openChoice keeps the current theme open when the copy fails.
    if (!made)
        return sentence(made.message);

    // The picture count is what remains after the theme file and the skins: 12 files with 3 skins
    // give 12 - 1 - 3 = 8 pictures.
    QString report = tr("Made theme %1 from %2: %3 files (the theme, %4 skins, %5 pictures)")
                         .arg(name, theme.name)
                         .arg(made.made.size())
                         .arg(made.skinFiles.size())
                         .arg(made.made.size() - 1 - made.skinFiles.size());
    if (!made.missing.isEmpty())
        report += tr("; %1 pictures the skins name were not there to copy: %2")
                      .arg(made.missing.size())
                      .arg(made.missing.join(QStringLiteral(", ")));
    // The open skin's copy, with the open language.
    const QString skinName = QFileInfo(real.skinFile).fileName();
    // The first skin stands in when none matches below; value(0) gives an empty string for an
    // empty list.
    QString skinFile = made.skinFiles.value(0);
    for (const QString& file : made.skinFiles) {
        // Only file names are compared, because the copy lies in another folder than the open
        // skin.
        if (QFileInfo(file).fileName() == skinName)
            skinFile = file;
    }
    // The language file is passed on as it is, not copied.
    const ThemeChoice fresh { made.themeFile, QFileInfo(skinFile).absolutePath(), skinFile,
        real.languageFile };
    QString why;
    // Unlike open(), this does not ask about unsaved edits first: the copy already holds them.
    // Passing why brings a refusal back here instead of into openChoice's own message box.
    if (!openChoice(fresh, &why)) {
        // Made all the same: the dialog has nothing left to do.
        showStatus(state_, report);
        // An empty why means the author cancelled, so only the status line reports.
        if (!why.isEmpty())
            dialogs_.messageBox(tr("%1 was made, but cannot be opened: %2").arg(name, why), tr("New Theme"),
                Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
        return {};
    }
    showThemeView();
    // Written after showThemeView, so that the report is the last text put on the status line.
    showStatus(state_, report);
    return {};
}

// Copies the open skin and leaves the document as it is, so nothing is reopened or redrawn here.
QString MainWindow::makeNewSkin(const QString& name, const QString& color)
{
    if (!document_.isOpen())
        return tr("No theme is open.");
    const ThemeChoice& real = document_.choice();
    const QString game = state_.game.directory();
    // The open skin is read from its working copy, which brings its unsaved edits into the new
    // skin.
    const CopyResult made = copySkin(game, themeEntryOf(game, real), skinEntryOf(real), name, color,
        { { real.skinFile, document_.workingCopy(ThemeDocument::Part::Skin) } });
    if (!made)
        return sentence(made.message);
    showStatus(state_,
        tr("Made skin %1 of %2 in %3: %4; Open lists it")
            .arg(name, themeEntryOf(game, real).name, color, made.made.join(QStringLiteral(", "))));
    return {};
}

} // namespace mte
