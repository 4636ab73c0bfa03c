// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace mte {

struct GameLists;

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
    // The theme's [Colors] and the skin's [Textures] as the game reads them,
    // kept while those files are unchanged.
    mutable std::shared_ptr<GameLists> lists;

    // The theme's value of a key (letter case of section and key ignored, as
    // the profile reader does), or missing when the key is absent.
    QString value(const QString& section, const QString& key, const QString& missing = {}) const;

    // The game's lists match names with their letter case, and the last of
    // two equal names wins.
    // The value of a colour of the theme's [Colors]; empty when it has none.
    std::optional<QString> themeColor(const QString& name) const;
    // The file a texture name of the skin's [Textures] stands for, inside the
    // skin folder; empty when the skin has no such name or the file is missing.
    QString texturePath(const QString& name) const;
};

} // namespace mte
