// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeSession.h"

#include "Colors.h"
#include "EditorState.h"
#include "GamePaths.h"
#include "ScreenCatalogue.h"
#include "Settings.h"

#include <QDir>

namespace mte {

namespace {

// Builds the paths of theme, skin and language files from the folders in the editor state, and
// points that state at a theme's files or clears it again.
const QString IniExtension = QStringLiteral(".ini");
const QString WorkingCopySuffix = QStringLiteral(".tmp");

// Joins a name onto a folder as one literal path component.
QString child(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QString themesFolder(const EditorState& state)
{
    // Resolved on each call from the state's current game folder, so a path built before that
    // folder changes still names the old one.
    return joinPath(state.game.directory(), QStringLiteral("Themes"));
}

} // namespace

QString themeFilePath(const EditorState& state, const QString& theme)
{
    return child(themesFolder(state), theme + IniExtension);
}

QString skinDirectoryPath(const EditorState& state, const QString& theme)
{
    return child(joinPath(state.game.directory(), QStringLiteral("Skins")), theme);
}

QString skinFilePath(const QString& skinDirectory, const QString& skin)
{
    return child(skinDirectory, skin + IniExtension);
}

QString languageFilePath(const EditorState& state, const QString& language)
{
    return child(state.game.languagesDirectory(), language + IniExtension);
}

QString workingCopyPath(const QString& realFile)
{
    // The suffix is added after the extension, not in its place: Blue.ini gives Blue.ini.tmp,
    // beside the real file.
    return realFile + WorkingCopySuffix;
}

void pointAt(EditorState& state, const ThemeChoice& files)
{
    state.files = ThemeFiles(files);
}

void closeTheme(EditorState& state)
{
    useGameFolder(state, QString());
    // An empty choice goes through pointAt as well, so clearing the paths and setting them share
    // one route.
    pointAt(state, {});
    forgetThemeColors(state);
    state.screens.clear();
}

} // namespace mte
