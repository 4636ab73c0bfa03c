#pragma once

#include <QString>
#include <QStringList>

namespace mte {

// Joins a name written the game's way (backslashes) onto a folder path with
// the platform's separator: JoinPath("/g/", "Themes\\a.ini") = "/g/Themes/a.ini".
QString JoinPath(const QString& folder, const QString& relative);

// The existing path that a name from theme, skin or language data stands for
// inside folder: the exact name when it exists, else the entry whose name
// matches ignoring letter case, component by component. Empty when missing,
// and for absolute names or names with a ".." part: nothing outside folder.
// Names are literal ("[main]button.jpg" is no pattern).
QString ResolveInFolder(const QString& folder, const QString& name);

// The ordinary files of a folder whose names end with the given extension
// (".ini"), ignoring letter case; in the order the listing returns them.
QStringList ListFilesWithExtension(const QString& folder, const QString& extension);

} // namespace mte
