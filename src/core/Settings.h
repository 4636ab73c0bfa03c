// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace mte {

struct EditorState;
enum class PreviewLook;

// Sets the config file to the user's config.ini in the per-user configuration
// folder (~/.config/melodrex-theme-edit), making folder and file when missing.
// A new file starts as a copy of a config.ini beside the program that this
// user owns (what an older editor kept there), else with its two lines
// ("[Setup]", "EXEDirectory="). The one beside the program is never written.
// A file that cannot be made is reported in the status line; the editor goes
// on without keeping its settings.
void ensureConfigFile(EditorState& state, const QString& programFolder);

// The game-folder steps of Open. askForGameExe shows the file dialog for
// "Melx.exe" and returns the chosen full path, or empty when cancelled.
// The folder this session already uses comes first, then the stored one.
// Returns true when the game folder is set; on a cancelled dialog neither the state nor config.ini changes.
bool findGameDirectory(EditorState& state, const std::function<QString()>& askForGameExe);

// Sets the process-wide code page setting (FileCodePages.h) from config.ini's
// [Setup] CodePage, Windows-1252 when it is empty or missing; a name that
// is no single-byte code page is reported in the status line and the
// default used. Run by the functions here whenever config.ini is found or
// the game folder set.
void loadCodePageSetting(EditorState& state);

// Points the state at a game folder (with its trailing separator) and its
// languages folder, storing nothing; an empty folder forgets both.
void useGameFolder(EditorState& state, const QString& folder);

// The look kept in config.ini's [Setup] Look ("editor" or "game"); the
// editing look when the key is missing or holds anything else.
PreviewLook readLookSetting(const EditorState& state);
// Keeps the look for the next start; a refused write is reported in the
// status line and the session keeps the look.
void storeLookSetting(EditorState& state, PreviewLook look);

// Uses dir as the game folder (command line --game): sets the game folder with
// its trailing separator, stores it in config.ini.
// A refused write is reported in the status line; the session keeps the folder.
void setGameDirectory(EditorState& state, const QString& dir);

} // namespace mte
