/*
 * Checks a theme's textures against a skin in both directions: a texture that a tag uses must be a
 * key in the skin's [Textures] section, and a key there must be used and name an existing file.
 * Uses are gathered first through noteTextureUse(), into a list that keeps their order and a hash
 * under the case-folded name. checkSkin() then reads both, so a use noted after it goes
 * unreported. The file check tries the editor's lookup, then the game folder, and last compares
 * the spelling on disk.
 */
#include "GamePaths.h"
#include "IniFile.h"
#include "KeyNames.h"
#include "ThemeCheck.h"
#include "ThemeCheckRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace mte {

namespace {

const QString TexturesSection = QStringLiteral("Textures");

// The parts of a name from the skin, as the lookup walks them.
QStringList nameParts(const QString& name)
{
    // Skipping empty parts and dropping "." turn equal paths into equal lists: "sub\.\Logo.png"
    // gives "sub" and "Logo.png". A ".." part stays.
    QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// The name as the entries on disk spell it, walking from folder: the exact
// entry where there is one, else the first that equals it ignoring case (in
// the order the editor's lookup takes). Listing the folders tells the true
// spelling also where the file system itself ignores case.
QString spellingOnDisk(const QString& folder, const QStringList& parts)
{
    QString path = QDir(folder).absolutePath();
    QStringList spelled;
    for (const QString& part : parts) {
        QStringList entries
            = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString entry;
        if (entries.contains(part)) {
            entry = part;
        } else {
            // Sorting by folded name, then by code unit, makes the pick independent of the
            // listing's order: for "LOGO.png" with "logo.png" and "Logo.png" on disk, "Logo.png"
            // wins, as capitals sort first.
            std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
                const int folded = a.compare(b, Qt::CaseInsensitive);
                return folded != 0 ? folded < 0 : a < b;
            });
            const auto it = std::find_if(entries.cbegin(), entries.cend(),
                [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
            // With no match, as for a ".." part, the parts go back unchanged, so
            // checkTextureFile() sees no difference in spelling.
            if (it == entries.cend())
                return parts.join(u'/');
            entry = *it;
        }
        spelled << entry;
        path += u'/' + entry;
    }
    return spelled.join(u'/');
}

// count includes the tag shown, so it must be at least 1: a count of 3 reads "used by [A] and 2
// more".
QString usedBy(const QString& tag, qsizetype count)
{
    return count > 1 ? QStringLiteral("used by [%1] and %2 more").arg(tag).arg(count - 1)
                     : QStringLiteral("used by [%1]").arg(tag);
}

} // namespace

void ThemeCheckRun::noteTextureUse(
    const OutlineSection& tag, const OutlineKey& key, const QString& textureName)
{
    const TextureUse use { textureName, tag.name, key.name, key.line };
    textureUses_.append(use);
    usesByTexture_[textureName.toCaseFolded()].append(use);
}

void ThemeCheckRun::checkSkin(const QString& skinFile)
{
    std::optional<ProfileOutline> skin;
    if (!readFile(skinFile, skin))
        return;
    checkDuplicates(skinFile, *skin, false);
    checkTextureNames(skinFile);
    checkSkinTextures(skinFile, *skin);
}

// Reports once per use, not per texture: two tags that use the same absent name give two findings,
// each at the line of its own key in the theme file.
void ThemeCheckRun::checkTextureNames(const QString& skinFile)
{
    QSet<QString> keys; // folded, as profile keys are matched
    for (const QString& key : sectionKeyNames(TexturesSection, skinFile))
        keys.insert(key.toCaseFolded());
    for (const TextureUse& use : std::as_const(textureUses_)) {
        if (keys.contains(use.texture.toCaseFolded()))
            continue;
        add(CheckId::MissingTexture, choice_.themeFile, use.line,
            QStringLiteral("texture \"%1\" is not in section [Textures] of skin \"%2\"")
                .arg(use.texture, baseNameOf(skinFile)),
            use.tag, use.key);
    }
}

void ThemeCheckRun::checkSkinTextures(const QString& skinFile, const ProfileOutline& skin)
{
    const OutlineSection* textures = skin.section(TexturesSection);
    if (!textures)
        return;
    for (const OutlineKey& entry : textures->keys) {
        if (!entry.isRead())
            continue;
        // value() gives an empty list for a name without uses; past the check below,
        // checkTextureFile() can rely on a first use.
        const QList<TextureUse> uses = usesByTexture_.value(entry.name.toCaseFolded());
        if (uses.isEmpty()) {
            add(CheckId::UnusedTexture, skinFile, entry.line,
                QStringLiteral("texture \"%1\" is used by no tag of theme \"%2\"")
                    .arg(entry.name, themeName_),
                textures->name, entry.name);
            continue;
        }
        checkTextureFile(skinFile, *textures, entry, uses);
    }
}

// Adds at most one finding for the entry, as each failed stage returns before the next. folder,
// parts and path have to describe the same lookup, because the spelling check at the end walks
// parts from folder.
void ThemeCheckRun::checkTextureFile(const QString& skinFile, const OutlineSection& textures,
    const OutlineKey& entry, const QList<TextureUse>& uses)
{
    const QString fileName = readIni(TexturesSection, entry.name, QString(), skinFile);
    const QString where = usedBy(uses.constFirst().tag, uses.size());
    if (fileName.isEmpty()) {
        add(CheckId::MissingTexture, skinFile, entry.line,
            QStringLiteral("texture \"%1\" names no file (%2)").arg(entry.name, where), textures.name,
            entry.name);
        return;
    }
    // The editor's own lookup: the exact name, else one that differs in case.
    QString folder = choice_.skinDirectory;
    QStringList parts = nameParts(fileName);
    QString path = resolveInFolder(folder, fileName);
    if (path.isEmpty()) {
        // The editor reads only the skin's folder; the game opens any path, so a
        // file of a neighbouring folder ("..\\Shared\\x.png", a link to it)
        // counts where it lies inside the game folder.
        const QString target
            = QDir::cleanPath(QDir(folder).absoluteFilePath(QString(fileName).replace(u'\\', u'/')));
        // With the skin in Skins/A, "..\Shared\x.png" becomes Skins/Shared/x.png relative to the
        // game folder. A leading "../" means that the target lies outside, and an absolute result
        // that no relative path leads there, as between Windows drives.
        const QString inGame = QDir(gameDirectory_).relativeFilePath(target);
        if (!inGame.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(inGame)) {
            folder = gameDirectory_;
            parts = nameParts(inGame);
            path = resolveInFolder(folder, inGame);
        }
        if (path.isEmpty() && QFileInfo(target).isFile()) {
            add(CheckId::MissingTexture, skinFile, entry.line,
                QStringLiteral("texture \"%1\" names \"%2\", a file outside the game folder (%3)")
                    .arg(entry.name, fileName, where),
                textures.name, entry.name);
            return;
        }
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Tells a folder or other special entry from nothing at all; without a path the name is
        // tried as written under the folder last searched.
        const bool exists
            = QFileInfo::exists(path.isEmpty() ? QDir(folder).absoluteFilePath(parts.join(u'/')) : path);
        add(CheckId::MissingTexture, skinFile, entry.line,
            QStringLiteral("texture \"%1\" names \"%2\", %3 (%4)")
                .arg(entry.name, fileName,
                    exists ? QStringLiteral("which is no regular file")
                           : QStringLiteral("and there is no such file"),
                    where),
            textures.name, entry.name);
        return;
    }
    // Both sides are parts joined with "/", so a backslash or "." in the entry is not taken for a
    // difference in case.
    const QString onDisk = spellingOnDisk(folder, parts);
    if (onDisk == parts.join(u'/'))
        return;
    add(CheckId::TextureCase, skinFile, entry.line,
        QStringLiteral("texture \"%1\" names \"%2\", but the file is \"%3\": found only where file names "
                       "ignore letter case (%4)")
            .arg(entry.name, fileName, onDisk, where),
        textures.name, entry.name);
}

} // namespace mte
