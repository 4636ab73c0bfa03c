#pragma once

#include <QString>
#include <functional>

namespace mte {

class EditorState;

// config.ini beside the executable, or in the per-user configuration folder
// when the executable's folder is not writable. Creates the file with its two
// lines ("[Setup]", "EXEDirectory=") when missing; sets state.ConfigFile.
void ensureConfigFile(EditorState& state, const QString& executableFolder);

// The game-folder steps of Open. askForGameExe shows the file dialog for
// "Melx.exe" and returns the chosen full path, or empty when cancelled.
// Returns true when GameDirectory and LanguagesDirectory are set; on a
// cancelled dialog neither the state nor config.ini changes.
bool findGameDirectory(EditorState& state, const std::function<QString()>& askForGameExe);

// Sets the process-wide code page setting (FileCodePages.h) from config.ini's
// [Setup] CodePage, Windows-1252 when it is empty or missing; a name that
// is no single-byte code page is reported in the status line and the
// default used. Run by the functions here whenever config.ini is found or
// the game folder set.
void loadCodePageSetting(EditorState& state);

// Uses dir as the game folder (command line --game): sets GameDirectory with
// its trailing separator and LanguagesDirectory, stores it in config.ini.
void setGameDirectory(EditorState& state, const QString& dir);

} // namespace mte
