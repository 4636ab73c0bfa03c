#pragma once

#include <QString>
#include <QStringList>

namespace mte {

class EditorState;

// The real files of one theme, skin and language choice. The open dialog
// keeps its own choice while the author clicks through it; only
// ConfirmTheme hands it to the editor state.
struct ThemeChoice {
    QString themeFile; // <game>/Themes/<theme>.ini
    QString skinDirectory; // <game>/Skins/<theme>, no trailing separator
    QString skinFile; // <SkinDirectory>/<skin>.ini
    QString languageFile; // <LanguagesDirectory>/<language>.ini
};

// Names of the game's themes, of a theme's skins and of the languages: the
// ".ini" files of each folder without their extension, in listing order.
QStringList listThemes(const EditorState& state);
QStringList listSkins(const EditorState& state, const QString& theme);
QStringList listLanguages(const EditorState& state);

// Paths of a choice. Names are joined literally, so a name from the game
// folder can never point outside its folder.
QString themeFilePath(const EditorState& state, const QString& theme);
QString skinDirectoryPath(const EditorState& state, const QString& theme);
QString skinFilePath(const QString& skinDirectory, const QString& skin);
QString languageFilePath(const EditorState& state, const QString& language);

// The working copy of a real file.
QString workingCopyPath(const QString& realFile);

// Copies the three files to their working copies and points the state at
// them; ThemeLoaded becomes true. On a failed copy the status line tells
// why and the state stays as it was (copies already made stay on disk).
bool confirmTheme(EditorState& state, const ThemeChoice& choice);

// Copies each working copy over its real file, each replaced whole or not
// at all. Clears ThemeChanged on success; on failure the status line tells
// why, the remaining files are not copied and ThemeChanged is kept.
bool saveTheme(EditorState& state);

// Forgets the open theme: paths, flags, theme colours and screen catalogue.
// The working copies stay on disk.
void closeTheme(EditorState& state);

} // namespace mte
