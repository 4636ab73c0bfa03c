#pragma once

#include <QString>
#include <QStringList>

namespace mte {

class EditorState;

// The real files of one theme, skin and language choice. The open dialog
// keeps its own choice while the author clicks through it; only
// ThemeDocument::open takes it over.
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

// Forgets the open theme's part of the editor state: paths, flags, theme
// colours and screen catalogue (ThemeDocument::close). The working copies
// stay on disk.
void closeTheme(EditorState& state);

} // namespace mte
