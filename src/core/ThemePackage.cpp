// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemePackage.h"

#include "FileIo.h"
#include "GamePaths.h"
#include "ThemeCatalog.h"
#include "ThemePackageZip.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace mte {

namespace {

// Collects what goes into a theme's archive, composes its readme and hands both to the zip writer.
// packageContents looks the theme up in the catalogue, then sends its profiles, and after them the
// pictures of its skins, through one ContentsBuilder, which turns files into archive paths and
// notes what it leaves out. The resulting PackageContents is plain data that the readme and
// writePackage work from. The bytes to pack are read only in writePackage, so a file changed in
// between goes in as it then stands.
const QString TexturesSection = QStringLiteral("Textures");

// What the editor leaves beside a file while it works: a working copy, a
// lock, the temporary of an unfinished save.
bool isEditorFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The suffixes count in any letter case, but a save's temporary needs both its marks:
    // ".a.mte-save-1" is one, "a.mte-save-1" without the leading dot is not.
    return name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".lock"), Qt::CaseInsensitive)
        || (name.startsWith(u'.') && name.contains(QLatin1String(".mte-save-")));
}

// "/x", "\\x", "C:x": a place on the author's machine only.
bool isAbsoluteName(const QString& name)
{
    // The size check keeps at(1) inside a one-letter name. "C:x" counts although it holds no
    // separator; "1:x" does not, since a drive is a letter.
    return name.startsWith(u'/') || name.startsWith(u'\\')
        || (name.size() > 1 && name.at(1) == u':' && name.front().isLetter());
}

// The file a skin's texture entry names, as the game opens it: inside the
// skin's folder, or elsewhere in the game folder ("..\\Shared\\x.jpg");
// empty when there is no such regular file there.
QString picturePath(const QString& root, const QString& skinFolder, const QString& name)
{
    // The skin's own folder comes first; the whole game folder is tried only when this gives
    // nothing.
    QString path = resolveInFolder(skinFolder, name);
    if (path.isEmpty()) {
        // QDir does not take "\" for a separator on every platform, hence the replace. cleanPath
        // then folds the "..": from <game>/Skins/Aurora, "..\Shared\x.jpg" becomes
        // <game>/Skins/Shared/x.jpg, and inGame is "Skins/Shared/x.jpg".
        const QString target
            = QDir::cleanPath(QDir(skinFolder).absoluteFilePath(QString(name).replace(u'\\', u'/')));
        const QString inGame = QDir(root).relativeFilePath(target);
        if (!inGame.startsWith(QLatin1String("../")) && inGame != QLatin1String("..")
            && !QDir::isAbsolutePath(inGame))
            path = resolveInFolder(root, inGame);
    }
    // An empty path is no file either, so this one test covers a failed lookup as well as a name
    // that leads to a folder.
    return QFileInfo(path).isFile() ? path : QString();
}

class ContentsBuilder {
public:
    // Keeps a reference to contents, which must outlive the builder. The order of the add calls
    // becomes the order of contents.files.
    ContentsBuilder(const QString& game, PackageContents& contents)
        : root_(QDir::cleanPath(QDir(game).absolutePath()))
        , contents_(contents)
    {
    }

    // The archive path of a file of the game folder, or empty (with a note)
    // for one that must not go in.
    QString add(const QString& file)
    {
        // Both sides are absolute and cleaned, so a file outside shows as a leading "../", or as
        // an absolute path when it is on another drive.
        const QString inGame
            = QDir(root_).relativeFilePath(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
        if (inGame.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(inGame)) {
            contents_.notes << QStringLiteral("%1 lies outside the game folder: not in the archive")
                                   .arg(QDir::toNativeSeparators(file));
            return {};
        }
        if (isEditorFile(file)) {
            contents_.notes << QStringLiteral("%1 is a file of the editor's: not in the archive").arg(inGame);
            return {};
        }
        // A repeated path adds nothing but is still returned: a picture two skins share goes in
        // once, and the second call does not look refused.
        if (!paths_.contains(inGame)) {
            paths_.insert(inGame);
            contents_.files << PackageFile { inGame, file };
        }
        return inGame;
    }

    // A profile the editor has open is packed as last saved.
    void noteOpen(const QString& file, const QString& inGame)
    {
        if (QFileInfo::exists(file + QStringLiteral(".lock")))
            contents_.notes
                << QStringLiteral("%1 is open in the editor: the archive holds it as last saved").arg(inGame);
    }

    void addPictures(const SkinEntry& skin)
    {
        QSet<QString> keys;
        for (const QString& key : profileKeyNames(TexturesSection, skin.file)) {
            // A key written twice names the file of its first line.
            const QString folded = key.toCaseFolded();
            if (keys.contains(folded))
                continue;
            // Marked before the value is read, so a first line without a value also hides later
            // ones: after "Button=", a "BUTTON=x.png" is skipped.
            keys.insert(folded);
            const QString name = readIni(TexturesSection, key, {}, skin.file, NoSizeLimit);
            if (name.isEmpty())
                continue;
            // Has to come before picturePath: an absolute name that points into the game folder on
            // this machine could resolve there, and the package would look complete though the
            // name fails elsewhere.
            if (isAbsoluteName(name)) {
                contents_.notes << QStringLiteral(
                    "texture \"%1\" of skin \"%2\" names \"%3\", a place on this "
                    "machine only: not in the archive")
                                       .arg(key, skin.name, name);
                continue;
            }
            const QString path = picturePath(root_, skin.folder, name);
            if (path.isEmpty()) {
                contents_.notes << QStringLiteral(
                    "texture \"%1\" of skin \"%2\" names \"%3\", which is no file "
                    "in the game folder: not in the archive")
                                       .arg(key, skin.name, name);
                continue;
            }
            // The returned path is not needed, as add itself drops repeats and notes a refused
            // file.
            add(path);
        }
    }

private:
    QString root_;
    PackageContents& contents_;
    QSet<QString> paths_;
};

} // namespace

// An unknown theme or one without skins ends the call; a refused skin or a missing picture only
// leaves a smaller package with a note. why may be null.
std::optional<PackageContents> packageContents(const QString& game, const QString& theme, QString* why)
{
    const std::optional<ThemeEntry> entry = findTheme(game, theme);
    if (!entry) {
        QString unknown; // the catalogue's message, which lists the themes
        // Run only to fill unknown; its result is dropped.
        findChoice(game, theme, QString(), QString(), &unknown);
        if (why)
            *why = unknown;
        return std::nullopt;
    }
    const QList<SkinEntry> skins = skinsOf(game, *entry);
    if (skins.isEmpty()) {
        if (why)
            *why = QStringLiteral("theme \"%1\" has no skin: a skin belongs to it through the key Theme of "
                                  "its section [Skin]")
                       .arg(entry->name);
        return std::nullopt;
    }

    PackageContents contents;
    contents.theme = entry->name;
    contents.themeName = readIni(QStringLiteral("Theme"), QStringLiteral("Name"), {}, entry->file);
    contents.creator = readIni(QStringLiteral("Theme"), QStringLiteral("Creator"), {}, entry->file);
    ContentsBuilder builder(game, contents);
    const QString themePath = builder.add(entry->file);
    builder.noteOpen(entry->file, themePath);
    QList<SkinEntry> packed;
    for (const SkinEntry& skin : skins) {
        const QString skinPath = builder.add(skin.file);
        // A refused skin stays out of packed too, so the readme does not list it and its pictures
        // are not gathered.
        if (skinPath.isEmpty())
            continue;
        builder.noteOpen(skin.file, skinPath);
        contents.skins << PackageSkin { skin.name,
            readIni(QStringLiteral("Skin"), QStringLiteral("Color"), {}, skin.file), skinPath };
        packed << skin;
    }
    // Marks where the profiles end. Pictures are added in a second pass, so none lands between two
    // profiles, and the sort below starts at this index and leaves the theme and its skins in
    // front.
    const qsizetype profiles = contents.files.size();
    for (const SkinEntry& skin : std::as_const(packed))
        builder.addPictures(skin);
    std::stable_sort(contents.files.begin() + profiles, contents.files.end(),
        [](const PackageFile& a, const PackageFile& b) {
            // Letter case decides only between paths otherwise equal, which keeps the order
            // independent of the texture lines: "Skins/a.png" comes before "Skins/B.png", though
            // plain character order would put "B" first.
            const int folded = a.archivePath.compare(b.archivePath, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a.archivePath < b.archivePath;
        });
    return contents;
}

QString packageReadmeName(const PackageContents& contents)
{
    // The theme's name keeps the readmes of several themes apart when they are unpacked into the
    // same game folder.
    return QStringLiteral("README-%1.txt").arg(contents.theme);
}

QByteArray packageReadme(const PackageContents& contents)
{
    QStringList lines;
    lines << QStringLiteral("%1, a theme for Melodrex").arg(contents.theme);
    if (!contents.themeName.isEmpty() && contents.themeName != contents.theme)
        lines << QStringLiteral("Its name in the game: %1").arg(contents.themeName);
    if (!contents.creator.isEmpty())
        lines << QStringLiteral("By %1").arg(contents.creator);
    lines << QString();
    QStringList skins;
    for (const PackageSkin& skin : contents.skins)
        skins << (skin.color.isEmpty() ? skin.name : QStringLiteral("%1 (%2)").arg(skin.name, skin.color));
    lines << QStringLiteral("Skins: %1").arg(skins.join(QStringLiteral(", "))) << QString();
    lines << QStringLiteral("Files:");
    for (const PackageFile& file : contents.files)
        lines << QStringLiteral("  ") + file.archivePath;
    lines << QString() << QStringLiteral("To install it, unpack this archive into the game's folder, the one")
          << QStringLiteral("that holds the folders Themes and Skins.") << QString()
          << QStringLiteral("Packed by Melodrex Theme Edit.");
    // join sets line ends only between the lines, so the last one is added here.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

WriteResult writePackage(const PackageContents& contents, const QString& zipPath)
{
    QList<ZipEntry> entries;
    // Stands first and without a time as yet; entries.first() below relies on that place.
    entries << ZipEntry { packageReadmeName(contents), packageReadme(contents), {} };
    QDateTime newest;
    for (const PackageFile& file : contents.files) {
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(file.file, &error);
        // One unreadable file ends the whole package, and zipPath is still untouched then.
        if (!bytes)
            return { false, error };
        const QDateTime modified = QFileInfo(file.file).lastModified();
        entries << ZipEntry { file.archivePath, *bytes, modified };
        if (!newest.isValid() || modified > newest)
            newest = modified;
    }
    // The readme is as old as the newest file: the same theme gives the same archive.
    entries.first().modified = newest;
    return writeZipArchive(zipPath, entries);
}

} // namespace mte
