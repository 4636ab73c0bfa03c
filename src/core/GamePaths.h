// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace mte {

// Joins a name written the game's way (backslashes) onto a folder path with
// the platform's separator: JoinPath("/g/", "Themes\\a.ini") = "/g/Themes/a.ini".
// Runs of separators become one, so a folder's trailing separator is kept
// without doubling.
QString joinPath(const QString& folder, const QString& relative);

// The existing path that a name from theme, skin or language data stands for
// inside folder: the exact name when it exists, else the entry whose name
// matches ignoring letter case, component by component. Empty when missing,
// and for absolute names ("/x", "\\x", "C:x") or names with a ".." part, and
// when the path found leads outside folder (a symbolic link pointing out).
// Names are literal ("[main]button.jpg" is no pattern). An exact name costs
// no listing; the listings for the others are kept while their folder's
// times are unchanged.
QString resolveInFolder(const QString& folder, const QString& name);

// How often resolveInFolder listed a folder; for checks and measurements.
int folderListingCount();

// While one lives, a listing of a folder that changed a moment ago serves
// every lookup of the scope, so that a drawing pass right after a write
// lists the folder once; outside, only folders that did not change for a
// while keep their listings (file times are too coarse to trust younger).
class FolderListingScope {
public:
    FolderListingScope();
    ~FolderListingScope();
    FolderListingScope(const FolderListingScope&) = delete;
    FolderListingScope& operator=(const FolderListingScope&) = delete;
};

// The names of the ordinary, non-hidden files of a folder whose names end
// with the given extension (".ini"), ignoring letter case, so "a.ini.tmp" is
// not listed. Sorted ignoring letter case, for an order that is the same on
// every machine.
QStringList listFilesWithExtension(const QString& folder, const QString& extension);

} // namespace mte
