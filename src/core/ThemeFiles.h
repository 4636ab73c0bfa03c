// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace mte {

// The real files of one theme, skin and language choice, as the catalogue
// finds them (ThemeCatalog.h). The open dialog keeps its own choice while the
// author clicks through it; only ThemeDocument::open takes it over.
struct ThemeChoice {
    QString themeFile; // <game>/Themes/<theme file>
    QString skinDirectory; // the chosen skin's own folder, <game>/Skins/<folder>, no trailing separator
    QString skinFile; // <skinDirectory>/<skin file>
    QString languageFile; // <game>/Languages/<language file>
};

// The files everything reads: the working copies of the open theme, or the
// real files a command reads. Changed only as a whole, by pointAt
// (ThemeSession.h): the document's open and close, and the commands.
class ThemeFiles {
public:
    ThemeFiles() = default;
    explicit ThemeFiles(const ThemeChoice& files)
        : files_(files)
    {
    }

    const QString& theme() const { return files_.themeFile; }
    const QString& skin() const { return files_.skinFile; }
    const QString& skinDirectory() const { return files_.skinDirectory; }
    const QString& language() const { return files_.languageFile; }
    const ThemeChoice& choice() const { return files_; }
    // A theme is loaded while they name one.
    bool loaded() const { return !files_.themeFile.isEmpty(); }

private:
    ThemeChoice files_;
};

} // namespace mte
