// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeFiles.h"

#include <QString>

namespace mte {

struct EditorState;

// Literal paths for callers that know a file's exact name and folder (test
// fixtures). They look nothing up: the program finds its files through
// ThemeCatalog.h. A name is one path component, so it cannot point outside
// its folder.
QString themeFilePath(const EditorState& state, const QString& theme);
QString skinDirectoryPath(const EditorState& state, const QString& theme);
QString skinFilePath(const QString& skinDirectory, const QString& skin);
QString languageFilePath(const EditorState& state, const QString& language);

// The working copy of a real file.
QString workingCopyPath(const QString& realFile);

// Points the state at the files everything reads: the document at the
// working copies of an open theme, the commands that only read at the real
// files of their choice. The one place that sets the state's paths; a theme
// is loaded while they name one.
void pointAt(EditorState& state, const ThemeChoice& files);

// Forgets the open theme's part of the editor state: paths, flags, theme
// colours and screen catalogue (ThemeDocument::close, which also removes the
// files).
void closeTheme(EditorState& state);

} // namespace mte
