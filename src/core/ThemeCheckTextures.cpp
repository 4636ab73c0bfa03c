// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRules.h"
#include "GamePaths.h"
#include "ThemeCheck.h"
#include "ThemeCheckRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <span>

namespace mte {

namespace {

// Checks each skin against the texture uses collected from the theme file, so theme_ and
// textureUses_ must be filled before checkSkin runs. checkSkin outlines the skin file, then
// checkTextureNames matches every use to an entry of [Textures] and counts the uses of each entry.
// With those counts checkSkinTextures reports the entries no tag names and passes the rest to
// checkTextureFile, which finds the file, compares its spelling and looks at the picture in it.
// Folder listings and picture probes are kept in folders_ and probes_, so skins that share files
// do not read them again.
const QString TexturesSection = QStringLiteral("Textures");

// The parts of a name from the skin, as the lookup walks them.
QStringList nameParts(const QString& name)
{
    // Both separators count, and empty and "." parts fall away: ".\pics//back.jpg" gives "pics"
    // and "back.jpg". A ".." part stays in the list.
    QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// The count is of uses, the named tag's own included: 3 gives "used by [X] and 2 more", 1 names
// the tag alone.
QString usedBy(const QString& tag, qsizetype count)
{
    return count > 1 ? QStringLiteral("used by [%1] and %2 more").arg(tag).arg(count - 1)
                     : QStringLiteral("used by [%1]").arg(tag);
}

} // namespace

// The name as the entries on disk spell it, walking from folder: the exact
// entry where there is one, else the first that equals it ignoring case (in
// the order the editor's lookup takes). Listing the folders tells the true
// spelling also where the file system itself ignores case; each is listed
// once, for a skin may name thousands of files in one.
QString ThemeCheckRun::spellingOnDisk(const QString& folder, const QStringList& parts)
{
    // Absolute, because this path is the key into folders_ and must mean the same folder for each
    // skin.
    QString path = QDir(folder).absolutePath();
    QStringList spelled;
    for (const QString& part : parts) {
        auto listed = folders_.find(path);
        if (listed == folders_.end()) {
            QStringList entries
                = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            // Ignoring case first, then by code unit, so that names differing only in case have a
            // fixed order: "Back.jpg" comes before "back.jpg". The loop below keeps the first of
            // each folded name, here "Back.jpg".
            std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
                const int folded = a.compare(b, Qt::CaseInsensitive);
                return folded != 0 ? folded < 0 : a < b;
            });
            FolderEntries folderEntries;
            for (const QString& entry : std::as_const(entries)) {
                folderEntries.names.insert(entry);
                const QString folded = entry.toCaseFolded();
                if (!folderEntries.firstByFold.contains(folded))
                    folderEntries.firstByFold.insert(folded, entry);
            }
            listed = folders_.insert(path, folderEntries);
        }
        QString entry = part;
        if (!listed->names.contains(part)) {
            // An entry on disk is never empty, so an empty answer means that nothing matches. The
            // parts then go back as they were asked for, and the caller, comparing the two, sees
            // no difference in case. A ".." part ends here too, since the listing leaves it out.
            entry = listed->firstByFold.value(part.toCaseFolded());
            if (entry.isEmpty())
                return parts.join(u'/');
        }
        spelled << entry;
        // The walk goes on under the spelling found on disk, for the asked one may not open where
        // letter case counts.
        path += u'/' + entry;
    }
    return spelled.join(u'/');
}

// The outline must live until the end of this method: the sections and keys handed on point into
// it. A skin that cannot be read gets no further checks here.
void ThemeCheckRun::checkSkin(const Skin& skin)
{
    std::shared_ptr<const ProfileOutline> outline;
    if (!readFile(skin.file, outline))
        return;
    checkDuplicates(skin.file, *outline, false);
    const OutlineSection* textures = outline->section(TexturesSection);
    std::vector<EntryUses> uses(textures ? textures->keyCount : 0); // by the entry's place in textures
    // Runs without a [Textures] section too: the index is then empty and every use of a texture is
    // reported as missing, unless a skin of the same name was told of it before.
    checkTextureNames(skin, *outline, textures, uses);
    if (textures)
        checkSkinTextures(skin, *outline, *textures, uses);
}

void ThemeCheckRun::checkTextureNames(const Skin& skin, const ProfileOutline& outline,
    const OutlineSection* textures, std::vector<EntryUses>& uses)
{
    // The index can answer with an entry spelled in another letter case; exactNames then tells
    // whether the wanted spelling exists as well.
    const OutlineKeyIndex entries = textures ? OutlineKeyIndex(outline, *textures) : OutlineKeyIndex();
    // The game compares texture names with letter case; every copy counts.
    QSet<QString> exactNames;
    if (textures) {
        for (const OutlineKey& key : outline.keys(*textures))
            exactNames.insert(outline.name(key));
    }
    const QString skinName = baseNameOf(skin.file);
    // One flag for each use, kept from skin to skin of the same base name and shared by both
    // findings below. The resize gives a new name its flags, all false, and leaves those of a
    // known name as they are.
    std::vector<bool>& told = missingTold_[skinName];
    told.resize(textureUses_.size());
    for (std::size_t i = 0; i < textureUses_.size(); ++i) {
        const TextureUse& use = textureUses_[i];
        const OutlineSection& tag = theme_->sections()[use.tag];
        const OutlineKey& key = theme_->keys(tag)[use.key];
        const QString texture = theme_->value(key);
        if (const OutlineKey* entry = entries.find(texture)) {
            // The index returns a pointer into the outline's keys, so its distance from the first
            // key is the entry's place in uses. The use is counted even when only the letter case
            // differs; otherwise the entry would also be reported as unused and its file never
            // looked at.
            EntryUses& entryUses = uses[std::size_t(entry - outline.keys(*textures).data())];
            if (entryUses.count++ == 0)
                entryUses.first = &use;
            if (exactNames.contains(texture) || told[i])
                continue;
            told[i] = true; // for the skins of the same name
            const QString spelled = outline.name(*entry);
            // Filed under the theme file at the key's line, since the fix changes the value there
            // and leaves the skin's entry alone.
            add(CheckId::TextureNameCase, choice_.themeFile, key.line, [&](Finding& f) {
                f.message = QStringLiteral(
                    "texture \"%1\" is \"%2\" in section [Textures] of skin \"%3\": the game compares "
                    "texture names with letter case, so it finds none and draws nothing there")
                                .arg(texture, spelled, skinName);
                f.tag = theme_->name(tag);
                f.key = theme_->name(key);
                f.fix.action = FindingFix::Action::SetValue;
                f.fix.section = f.tag;
                f.fix.key = f.key;
                f.fix.value = spelled;
                f.fix.description = QStringLiteral("%1 names \"%2\"").arg(f.key, spelled);
            });
            continue;
        }
        if (told[i])
            continue; // by a skin of the same name
        told[i] = true;
        add(CheckId::MissingTexture, choice_.themeFile, key.line, [&](Finding& f) {
            f.message = QStringLiteral("texture \"%1\" is not in section [Textures] of skin \"%2\"")
                            .arg(texture, skinName);
            f.tag = theme_->name(tag);
            f.key = theme_->name(key);
        });
    }
}

void ThemeCheckRun::checkSkinTextures(const Skin& skin, const ProfileOutline& outline,
    const OutlineSection& textures, const std::vector<EntryUses>& uses)
{
    const QString texturesName = outline.name(textures);
    const std::span<const OutlineKey> entries = outline.keys(textures);
    // By index, because uses runs parallel to entries; a skipped entry still takes up its place.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const OutlineKey& entry = entries[i];
        if (!entry.isRead())
            continue;
        // An entry without uses has no first use to name, so it must not reach checkTextureFile,
        // which reads uses.first unasked.
        if (uses[i].count == 0) {
            add(CheckId::UnusedTexture, skin.file, entry.line, [&](Finding& f) {
                f.key = outline.name(entry);
                f.message = QStringLiteral("texture \"%1\" is used by no tag of theme \"%2\"")
                                .arg(f.key, themeName_);
                f.tag = texturesName;
            });
            continue;
        }
        checkTextureFile(skin, outline, texturesName, entry, uses[i]);
    }
}

// Needs at least one use. The steps run from the name to the file to the picture, and the first
// fault that stops the game from showing the texture ends them; a difference in letter case is
// reported and the picture is still looked at.
void ThemeCheckRun::checkTextureFile(const Skin& skin, const ProfileOutline& outline,
    const QString& texturesName, const OutlineKey& entry, const EntryUses& uses)
{
    const QString name = outline.name(entry);
    const QString fileName = outline.value(entry);
    const QString where = usedBy(theme_->name(theme_->sections()[uses.first->tag]), uses.count);
    const auto report = [&](CheckId check, const QString& message) {
        add(check, skin.file, entry.line, [&](Finding& f) {
            f.message = message;
            f.tag = texturesName;
            f.key = name;
        });
    };
    if (fileName.isEmpty()) {
        report(CheckId::MissingTexture, QStringLiteral("texture \"%1\" names no file (%2)").arg(name, where));
        return;
    }
    // The editor's own lookup: the exact name, else one that differs in case.
    QString folder = skin.folder;
    // The folder, parts and path belong together: where the lookup moves to the game folder all
    // three change, because spellingOnDisk later walks these parts from this folder.
    QStringList parts = nameParts(fileName);
    QString path = resolveInFolder(folder, fileName);
    if (path.isEmpty()) {
        // The editor reads only the skin's folder; the game opens any path, so a
        // file of a neighbouring folder ("..\\Shared\\x.png", a link to it)
        // counts where it lies inside the game folder.
        const QString target
            = QDir::cleanPath(QDir(folder).absoluteFilePath(QString(fileName).replace(u'\\', u'/')));
        const QString inGame = QDir(gameDirectory_).relativeFilePath(target);
        // With the game in /g and the skin in /g/Skins/A, "..\Shared\x.jpg" gives
        // /g/Skins/Shared/x.jpg and so "Skins/Shared/x.jpg", which is looked up from /g. A leading
        // "../", or an absolute path where no relative one exists, means that the target lies
        // outside.
        if (!inGame.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(inGame)) {
            folder = gameDirectory_;
            parts = nameParts(inGame);
            path = resolveInFolder(folder, inGame);
        }
        // The target is a real file that neither lookup accepted, so it gets its own message and
        // not "there is no such file".
        if (path.isEmpty() && QFileInfo(target).isFile()) {
            report(CheckId::MissingTexture,
                QStringLiteral("texture \"%1\" names \"%2\", a file outside the game folder (%3)")
                    .arg(name, fileName, where));
            return;
        }
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Tells a folder or other special entry from nothing at all, so the message can say which
        // it is.
        const bool exists
            = QFileInfo::exists(path.isEmpty() ? QDir(folder).absoluteFilePath(parts.join(u'/')) : path);
        report(CheckId::MissingTexture,
            QStringLiteral("texture \"%1\" names \"%2\", %3 (%4)")
                .arg(name, fileName,
                    exists ? QStringLiteral("which is no regular file")
                           : QStringLiteral("and there is no such file"),
                    where));
        return;
    }
    // For the parts "pics/back.jpg" and the file "Pics/Back.jpg" the two differ and the finding
    // offers the second. When some part has no match, the parts come back unchanged and nothing is
    // reported.
    const QString onDisk = spellingOnDisk(folder, parts);
    if (onDisk != parts.join(u'/')) {
        add(CheckId::TextureCase, skin.file, entry.line, [&](Finding& f) {
            f.message
                = QStringLiteral("texture \"%1\" names \"%2\", but the file is \"%3\": found only where "
                                 "file names ignore letter case (%4)")
                      .arg(name, fileName, onDisk, where);
            f.tag = texturesName;
            f.key = name;
            // The entry's own parts respelled, its separators kept; only where
            // they are the parts looked up, and the value is whole.
            if (folder != skin.folder || fileName.size() >= 255)
                return;
            const QStringList spelled = onDisk.split(u'/');
            QString fixed;
            qsizetype part = 0;
            qsizetype from = 0;
            // Runs one step past the end so that the last piece is added too, with no separator
            // after it. The value ".\pics\back.jpg" and the spelling "Pics/Back.jpg" make
            // ".\Pics\Back.jpg": the "." is copied and takes no part of the spelling.
            for (qsizetype i = 0; i <= fileName.size(); ++i) {
                if (i < fileName.size() && fileName.at(i) != u'\\' && fileName.at(i) != u'/')
                    continue;
                const QString piece = fileName.mid(from, i - from);
                if (piece.isEmpty() || piece == QLatin1String("."))
                    fixed += piece;
                else if (part < spelled.size())
                    fixed += spelled.at(part++);
                else
                    return;
                if (i < fileName.size())
                    fixed += fileName.at(i);
                from = i + 1;
            }
            // Parts left over mean that the value and the spelling do not line up; the finding
            // then stays without a fix.
            if (part != spelled.size())
                return;
            f.fix.action = FindingFix::Action::SetValue;
            f.fix.section = texturesName;
            f.fix.key = name;
            f.fix.value = fixed;
            f.fix.description = QStringLiteral("texture \"%1\" names \"%2\"").arg(name, fixed);
        });
    }

    const TextureProbe& probe = probeOf(path);
    if (!probe.readable)
        return;
    if (!probe.jpeg) {
        const QString holds = probe.format.isEmpty()
            ? QStringLiteral("no JPEG picture")
            : QStringLiteral("a %1 picture, not a JPEG one").arg(probe.format);
        report(CheckId::TextureFormat,
            QStringLiteral("texture \"%1\" names \"%2\", which holds %3: the game decodes every texture as "
                           "JPEG and draws nothing there (%4)")
                .arg(name, fileName, holds, where));
        return;
    }
    // A side of exactly MaxTextureSide still passes.
    if (probe.width > MaxTextureSide || probe.height > MaxTextureSide) {
        report(CheckId::TextureSize,
            QStringLiteral("texture \"%1\" names \"%2\", a picture of %3 x %4 pixels: the game refuses "
                           "textures wider or higher than %5 and draws nothing there (%6)")
                .arg(name, fileName)
                .arg(probe.width)
                .arg(probe.height)
                .arg(MaxTextureSide)
                .arg(where));
    }
}

// Probes each path once, however many entries and skins name it. The reference points into
// probes_, so use it before another path is probed, as an insertion may move the values.
const TextureProbe& ThemeCheckRun::probeOf(const QString& path)
{
    auto it = probes_.find(path);
    if (it == probes_.end())
        it = probes_.insert(path, files_.probe(path));
    return *it;
}

} // namespace mte
