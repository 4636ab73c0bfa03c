#pragma once

#include <QHash>
#include <QString>

namespace mte {

// The files and choices the game look draws a screen from. The paths are
// the ones everything reads (the working copies of an open theme, or the
// real files for the commands).
struct GameSource {
    QString gameDirectory; // ends with the platform separator
    QString themeFile;
    QString skinDirectory; // no trailing separator
    QString skinFile;
    QString languageFile;
    QString skinColorName; // the skin colour shown ("Blue" ... "Black")
    // Values taken instead of the theme file's while the author drags an
    // element: "SECTION\nKEY", both upper-cased, to the value.
    QHash<QString, QString> overrides;

    // The theme's value of a key (letter case of section and key ignored, as
    // the profile reader does), or missing when the key is absent.
    QString value(const QString& section, const QString& key, const QString& missing = {}) const;
};

} // namespace mte
