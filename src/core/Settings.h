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

// Uses dir as the game folder (command line --game): sets GameDirectory with
// its trailing separator and LanguagesDirectory, stores it in config.ini.
void setGameDirectory(EditorState& state, const QString& dir);

} // namespace mte
