// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeSession.h"

#include <QList>
#include <QString>
#include <optional>

namespace mte {

// The one way to find a game's themes, a theme's skins and the languages,
// shared by the open dialog, --open and every command. Each entry carries
// its real file, found by listing the folder: paths are never rebuilt from a
// name. Names are compared ignoring letter case; a lookup prefers the exact
// name and otherwise takes the first entry in listing order.
//
// Listings hold the ordinary, non-hidden ".ini" files (letter case of the
// extension ignored) that stay inside the game folder with their links
// followed; working copies (".ini.tmp"), locks (".ini.lock"), other special
// files and names holding a backslash (the game's separator) are never
// listed. They are sorted by name ignoring case, for an order that is the
// same on every machine.

struct ThemeEntry {
    QString name; // the file's name without ".ini": "Up" for "Up.INI"
    QString file; // <game>/Themes/<file>
    bool operator==(const ThemeEntry&) const = default;
};

struct SkinEntry {
    QString name; // the file's name without ".ini"
    QString file; // <folder>/<file>
    QString folder; // <game>/Skins/<folder>, the skin's own folder, no trailing separator
    bool operator==(const SkinEntry&) const = default;
};

struct LanguageEntry {
    QString name;
    QString file; // <game>/Languages/<file>
    bool operator==(const LanguageEntry&) const = default;
};

// The themes: the files in "Themes".
QList<ThemeEntry> listThemes(const QString& game);
std::optional<ThemeEntry> findTheme(const QString& game, const QString& name);

// A theme's skins, as the game assigns them: the skin files one folder below
// "Skins" whose key "Theme" of section "Skin" names the theme, and those
// without that key (or with an empty one) in the folder named like the
// theme. Sorted by name, then folder.
QList<SkinEntry> skinsOf(const QString& game, const ThemeEntry& theme);
std::optional<SkinEntry> findSkin(const QString& game, const ThemeEntry& theme, const QString& name);
// Where the game looks for a theme's skins, for a message about a theme that
// has none: "no skin file in a folder of Skins names it in [Skin] Theme=, ...".
QString whyNoSkins(const ThemeEntry& theme);

// The languages: the files in "Languages".
QList<LanguageEntry> listLanguages(const QString& game);
std::optional<LanguageEntry> findLanguage(const QString& game, const QString& name);

// The language chosen when none is named: "English" (letter case ignored),
// else the first; -1 when there is none.
qsizetype defaultLanguageIndex(const QList<LanguageEntry>& languages);

// The real files a theme, skin and language name stand for; an empty
// language name stands for the default language. Without a match none, and
// why in *why ("unknown skin \"Night\" of theme \"Aurora\" ...").
std::optional<ThemeChoice> findChoice(const QString& game, const QString& theme, const QString& skin,
    const QString& language, QString* why = nullptr);

} // namespace mte
