// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeCatalog.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace mte {

// New themes and skins made from existing ones, as authors start theirs.
// Each is made whole or not at all: everything is written into a hidden
// folder beside its place and moved there only when complete, so a failure
// leaves nothing behind. The files keep their bytes, code page and line
// endings; only the keys that name the new theme or skin change.

struct CopyResult {
    enum class Status {
        Made,
        Refused, // a name that exists, that no file can have, or that a file's code page cannot hold
        Failed, // a file that could not be read or written
    };
    Status status = Status::Made;
    QString message; // why not, naming the file and what to do
    // What was made, relative to the game folder with "/" ("Themes/Mine.ini"):
    // the theme file, then the skin files, then the pictures.
    QStringList made;
    // Pictures a skin names that are not in its folder, so were not copied
    // ("Skins/Aurora/Daylight.ini: Logo=[deco]logo.jpg").
    QStringList missing;
    QString themeFile; // the new theme's file (absolute), for a new theme
    QStringList skinFiles; // the new skin files (absolute)
    explicit operator bool() const { return status == Status::Made; }
};

// Why name cannot name a theme or skin file that the game and the editor can
// use everywhere: empty when it can. Names are refused that are empty, hold
// a separator, a control character or one of <>:"|?* (which Windows, the
// game's system, refuses), start with a dot (hidden), end with a dot or a
// blank, start with a blank, are a device name of Windows (CON, COM1 ...),
// or are too long for folder's file system with the editor's additions
// (".ini.lock", the temporaries of its writes).
QString fileNameProblem(const QString& name, const QString& folder);

// Why copyTheme and copySkin would refuse name, looked at without reading
// or writing any file, for a dialog that says it while the name is typed:
// empty when they would not (a copy may still refuse a name its files'
// code page cannot hold).
QString newThemeNameProblem(const QString& game, const ThemeEntry& theme, const QString& name);
QString newSkinNameProblem(
    const QString& game, const ThemeEntry& theme, const SkinEntry& skin, const QString& name);

// Files read in place of real ones (real file -> file to read): the open
// theme's working copies, so that a copy holds its unsaved edits.
using ReadFrom = QHash<QString, QString>;

// A new theme called name from theme: Themes/<name>.ini, and Skins/<name>/
// with each of the theme's skin files and the pictures their [Textures]
// name. The new theme file's [Theme] Name= and each skin's [Skin] Theme=
// become name, and a skin's [Skin] Name= too where it named the old theme.
// Refused when a theme or a folder of Skins has that name (letter case
// ignored), or when skins already name it in [Skin] Theme=.
CopyResult copyTheme(
    const QString& game, const ThemeEntry& theme, const QString& name, const ReadFrom& readFrom = {});

// A new skin called name from skin, of the same theme and in its folder
// (the pictures are shared): <folder>/<name>.ini with [Skin] Name=name and
// Color=color (one of skinColorNames(), letter case ignored). Refused when
// the theme has a skin of that name or the folder a file of it.
CopyResult copySkin(const QString& game, const ThemeEntry& theme, const SkinEntry& skin, const QString& name,
    const QString& color, const ReadFrom& readFrom = {});

} // namespace mte
