// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeCatalog.h"

#include "GamePaths.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mte {

namespace {

// Lists the themes, skins and languages found in a game folder and turns chosen names into real
// file paths. Each listing resolves its folder with gameFolder, collects the files through
// iniFiles, which drops whatever leads out of the canonical game root, and sorts the result. The
// find functions and findChoice look names up in such a listing through findByName. Nothing is
// cached: a call reads the folders again, and skinsOf also reads the skin files to learn their
// theme.
const QString IniExtension = QStringLiteral(".ini");

// The game folder with its links resolved, which everything listed must stay inside.
QString canonicalRoot(const QString& game)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing game folder gives an
    // empty root, which staysInside refuses.
    return game.isEmpty() ? QString() : QFileInfo(game).canonicalFilePath();
}

bool staysInside(const QString& root, const QString& path)
{
    // Both sides must be canonical: a link inside the game folder that points elsewhere shows its
    // target only once resolved.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty())
        return false;
    // The separator is part of the comparison: without it, root "/games/melx" would also accept
    // "/games/melx2/a.ini". A root of "/" already ends in one.
    return real.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// A listed name stands for a folder or a file of its own: "." and ".."
// (from "...ini") are none, and a backslash would be a separator to the game.
bool isUsableName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'\\');
}

// One of the game's folders ("Themes"), its letter case forgiven; empty when missing.
QString gameFolder(const QString& game, const QString& name)
{
    const QString folder = game.isEmpty() ? QString() : resolveInFolder(game, name);
    // Only existence is checked here. A folder linked to a place outside the game still passes,
    // and its files are then dropped one by one by staysInside.
    return QFileInfo(folder).isDir() ? folder : QString();
}

struct ListedFile {
    QString name; // without the extension
    QString path;
};

QList<ListedFile> iniFiles(const QString& root, const QString& folder)
{
    QList<ListedFile> files;
    if (folder.isEmpty())
        return files;
    for (const QString& file : listFilesWithExtension(folder, IniExtension)) {
        // Cut by length, not by text, so "Up.INI" gives "Up" just as "Up.ini" does. The path keeps
        // the file's real spelling.
        const QString name = file.chopped(IniExtension.size());
        const QString path = folder + u'/' + file;
        if (isUsableName(name) && QFileInfo(path).isFile() && staysInside(root, path))
            files.append({ name, path });
    }
    return files;
}

bool nameLess(const QString& a, const QString& b)
{
    // Names equal but for case are ordered by a plain comparison, so "Up" comes before "up" and
    // two different names never tie.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

template <typename Entry> void sortEntries(QList<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // "Up.ini" and "Up.INI" can exist side by side, both named "Up"; the path then decides
        // their order.
        if (a.name != b.name)
            return nameLess(a.name, b.name);
        return nameLess(a.file, b.file);
    });
}

template <typename Entry> std::optional<Entry> findByName(const QList<Entry>& entries, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The whole list is searched for the exact spelling before case is ignored. With "Up" and "up"
    // listed, "up" finds the second, and "UP" finds the first.
    for (const Qt::CaseSensitivity sensitivity : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
        const auto found = std::find_if(entries.cbegin(), entries.cend(),
            [&](const Entry& entry) { return entry.name.compare(name, sensitivity) == 0; });
        if (found != entries.cend())
            return *found;
    }
    return std::nullopt;
}

template <typename Entry> QString namesOf(const QList<Entry>& entries)
{
    QStringList names;
    for (const Entry& entry : entries)
        names << entry.name;
    return names.join(QStringLiteral(", "));
}

QString shown(const QString& game, const QString& folder)
{
    return QDir::toNativeSeparators(joinPath(game, folder));
}

} // namespace

QList<ThemeEntry> listThemes(const QString& game)
{
    QList<ThemeEntry> themes;
    for (const ListedFile& file : iniFiles(canonicalRoot(game), gameFolder(game, QStringLiteral("Themes"))))
        themes.append({ file.name, file.path });
    sortEntries(themes);
    return themes;
}

std::optional<ThemeEntry> findTheme(const QString& game, const QString& name)
{
    return findByName(listThemes(game), name);
}

QList<SkinEntry> skinsOf(const QString& game, const ThemeEntry& theme)
{
    QList<SkinEntry> skins;
    const QString root = canonicalRoot(game);
    const QString skinsFolder = gameFolder(game, QStringLiteral("Skins"));
    if (skinsFolder.isEmpty() || theme.name.isEmpty())
        return skins;
    // Only direct subfolders are visited: a skin file lying in Skins itself, or two levels down,
    // is not found.
    const QStringList folders = QDir(skinsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folderName : folders) {
        const QString folder = skinsFolder + u'/' + folderName;
        if (!isUsableName(folderName) || !staysInside(root, folder))
            continue;
        const bool namedLikeTheTheme = folderName.compare(theme.name, Qt::CaseInsensitive) == 0;
        for (const ListedFile& file : iniFiles(root, folder)) {
            const QString owner
                = readIni(QStringLiteral("Skin"), QStringLiteral("Theme"), {}, file.path, 1024);
            // A Theme key that names a theme outweighs the folder: a file in Skins/Aurora whose
            // key says "Night" belongs to Night alone. The folder's name counts only when the key
            // is empty or missing.
            const bool belongs
                = owner.isEmpty() ? namedLikeTheTheme : owner.compare(theme.name, Qt::CaseInsensitive) == 0;
            if (belongs)
                skins.append({ file.name, file.path, folder });
        }
    }
    // Skins in different folders may share a name, so the folder breaks the tie. findByName
    // returns the first of them, which makes this order decide which skin a name means.
    std::stable_sort(skins.begin(), skins.end(), [](const SkinEntry& a, const SkinEntry& b) {
        if (a.name != b.name)
            return nameLess(a.name, b.name);
        return nameLess(a.folder, b.folder);
    });
    return skins;
}

std::optional<SkinEntry> findSkin(const QString& game, const ThemeEntry& theme, const QString& name)
{
    return findByName(skinsOf(game, theme), name);
}

QString whyNoSkins(const ThemeEntry& theme)
{
    return QStringLiteral(
        "no skin file in a folder of Skins names it in [Skin] Theme=, and Skins/%1 holds none "
        "without that key")
        .arg(theme.name);
}

QList<LanguageEntry> listLanguages(const QString& game)
{
    QList<LanguageEntry> languages;
    for (const ListedFile& file :
        iniFiles(canonicalRoot(game), gameFolder(game, QStringLiteral("Languages"))))
        languages.append({ file.name, file.path });
    sortEntries(languages);
    return languages;
}

std::optional<LanguageEntry> findLanguage(const QString& game, const QString& name)
{
    return findByName(listLanguages(game), name);
}

qsizetype defaultLanguageIndex(const QList<LanguageEntry>& languages)
{
    // Callers must check for -1 before using the result as an index; findChoice does so by testing
    // for an empty list first.
    if (languages.isEmpty())
        return -1;
    const std::optional<LanguageEntry> english = findByName(languages, QStringLiteral("English"));
    if (!english)
        return 0;
    // findByName returns a copy, not a position, so the entry is located again by its path, which
    // unlike the name differs for each file.
    return std::find_if(languages.cbegin(), languages.cend(), [&](const LanguageEntry& entry) {
        return entry.file == english->file;
    }) - languages.cbegin();
}

std::optional<ThemeChoice> findChoice(
    const QString& game, const QString& theme, const QString& skin, const QString& language, QString* why)
{
    // Writes the reason only if the caller asked for one. On success *why is left as it was, so
    // the returned optional, not the text, tells whether the choice was found.
    const auto fail = [why](const QString& reason) -> std::optional<ThemeChoice> {
        if (why)
            *why = reason;
        return std::nullopt;
    };

    // The list is kept, not just the match, because the message needs it: an empty list names the
    // folder searched, a filled one names what could have been chosen. Both values go to one arg
    // call, so a "%2" typed as a name is not replaced in turn.
    const QList<ThemeEntry> themes = listThemes(game);
    const std::optional<ThemeEntry> themeEntry = findByName(themes, theme);
    if (!themeEntry)
        return fail(themes.isEmpty()
                ? QStringLiteral("unknown theme \"%1\" (no themes in %2)")
                      .arg(theme, shown(game, QStringLiteral("Themes")))
                : QStringLiteral("unknown theme \"%1\" (the themes: %2)").arg(theme, namesOf(themes)));

    // Needs the theme found above, since skins are matched against its listed name and not the
    // spelling the caller used.
    const QList<SkinEntry> skins = skinsOf(game, *themeEntry);
    const std::optional<SkinEntry> skinEntry = findByName(skins, skin);
    if (!skinEntry)
        return fail(skins.isEmpty()
                ? QStringLiteral("unknown skin \"%1\" of theme \"%2\" (it has no skins: %3)")
                      .arg(skin, themeEntry->name, whyNoSkins(*themeEntry))
                : QStringLiteral("unknown skin \"%1\" of theme \"%2\" (its skins: %3)")
                      .arg(skin, themeEntry->name, namesOf(skins)));

    const QList<LanguageEntry> languages = listLanguages(game);
    // An empty name takes the default language. With no languages at all the result stays empty,
    // and the failure below names the Languages folder.
    const std::optional<LanguageEntry> languageEntry = language.isEmpty()
        ? (languages.isEmpty() ? std::nullopt : std::optional(languages.at(defaultLanguageIndex(languages))))
        : findByName(languages, language);
    if (!languageEntry)
        return fail(languages.isEmpty() ? QStringLiteral("unknown language \"%1\" (no languages in %2)")
                                              .arg(language, shown(game, QStringLiteral("Languages")))
                                        : QStringLiteral("unknown language \"%1\" (the languages: %2)")
                                              .arg(language, namesOf(languages)));

    // Filled only once all three lookups have succeeded, so a caller never gets a partial choice.
    ThemeChoice choice;
    choice.themeFile = themeEntry->file;
    choice.skinDirectory = skinEntry->folder;
    choice.skinFile = skinEntry->file;
    choice.languageFile = languageEntry->file;
    return choice;
}

} // namespace mte
