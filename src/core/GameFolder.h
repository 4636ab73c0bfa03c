// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace mte {

// Where the game and the editor's settings are: the game folder (ending with
// the platform separator, as the settings store it), its languages folder,
// and config.ini. Settings.h sets them.
class GameFolder {
public:
    const QString& directory() const { return directory_; }
    const QString& languagesDirectory() const { return languagesDirectory_; }
    const QString& configFile() const { return configFile_; }

    // The languages folder follows the game folder; an empty folder clears both.
    void setDirectory(const QString& folder);
    void setConfigFile(const QString& file) { configFile_ = file; }

private:
    QString directory_;
    QString languagesDirectory_;
    QString configFile_;
};

} // namespace mte
