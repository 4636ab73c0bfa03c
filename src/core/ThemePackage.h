// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// One file of a theme's package: where it lies in the game folder, and so
// in the archive ("Skins/Aurora/[bg]night-main.jpg", spelled as on disk),
// and the real file.
struct PackageFile {
    QString archivePath;
    QString file;
};

struct PackageSkin {
    QString name; // the skin file's name without ".ini"
    QString color; // its key Color of section [Skin]
    QString archivePath;
};

// What a theme's package holds: the theme file, the files of its skins (as
// the catalogue finds them) and the pictures their section [Textures] names,
// each once, and no file of the editor's (working copies, locks, unfinished
// saves). Pictures that are missing, or lie outside the game folder, are left
// out with a note.
struct PackageContents {
    QString theme; // the theme file's name without ".ini"
    QString themeName; // its key Name of section [Theme]
    QString creator; // its key Creator of section [Theme]
    QList<PackageSkin> skins;
    QList<PackageFile> files; // the theme file, the skins' files, then the pictures by archive path
    QStringList notes;
};

// Nothing, with *why set, for an unknown theme (the catalogue's message) or
// a theme without skins.
std::optional<PackageContents> packageContents(const QString& game, const QString& theme, QString* why);

// The archive's own readme: the theme, its skins, the files and how to
// install them. CR LF line ends, UTF-8.
QString packageReadmeName(const PackageContents& contents);
QByteArray packageReadme(const PackageContents& contents);

// Writes the package as a zip archive: the readme, then the files with their
// times. The archive is replaced whole or not at all.
WriteResult writePackage(const PackageContents& contents, const QString& zipPath);

} // namespace mte
