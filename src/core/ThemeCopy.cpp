// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeCopy.h"

#include "Colors.h"
#include "FileCodePages.h"
#include "FileIo.h"
#include "GamePaths.h"
#include "IniFile.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mte {

namespace {

// Copies a whole theme with its skins and pictures, or a single skin, under a new name. Both
// copies first check the name and read their sources, then write into a hidden staging folder
// beside the destination, and at last rename the result into place without replacing anything. A
// failure on the way therefore leaves the staged files to be removed and the originals untouched.
// Maker carries the outcome and the last error through these steps, and Staging removes what was
// not moved out. The functions that judge a name return an empty string when it will do, else the
// text to show.
const QString IniExtension = QStringLiteral(".ini");
const QString ThemeSection = QStringLiteral("Theme");
const QString SkinSection = QStringLiteral("Skin");
const QString NameKey = QStringLiteral("Name");

// The most the editor adds to a theme or skin file's name: the temporary of
// an atomic write of its lock, ".NAME.ini.lock.mte-save-XXXXXX".
constexpr int EditorAddition = 26;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A path as messages show it: relative to the game folder when inside it.
QString shown(const QString& game, const QString& path)
{
    const QString root = QDir(game).absolutePath();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The slash is part of the comparison, so that "/games/mt2/a.ini" does not pass as inside
    // "/games/mt".
    if (absolute.startsWith(root + u'/'))
        return absolute.mid(root.size() + 1);
    return QDir::toNativeSeparators(absolute);
}

// pathconf gives -1 both for a failure, such as a folder that is not there, and for no limit; 255
// stands in for either.
long nameLimit(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

// Windows keeps these names for devices whatever extension follows, so only the part before the
// first dot counts: "con.old" gives "CON" and is refused, while "Console" is not.
bool isWindowsDevice(const QString& name)
{
    const QString base = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QSet<QString> Devices = [] {
        QSet<QString> names { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
            QStringLiteral("NUL") };
        for (int n = 1; n <= 9; ++n) {
            names << QStringLiteral("COM%1").arg(n) << QStringLiteral("LPT%1").arg(n);
        }
        return names;
    }();
    return Devices.contains(base);
}

// A hidden folder beside where the new files go, removed with whatever is in
// it unless its content was moved out.
class Staging {
public:
    // On failure path() is empty and error() tells why, so the caller must look at path() before
    // using it. The parent is the folder the result will be moved into, which keeps the later
    // rename within one file system.
    explicit Staging(const QString& parent)
    {
        // Not mkdtemp: the folder becomes the new skins' folder, with the mode
        // any new folder gets.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Always six digits, so 42 makes ".mte-new-000042".
            const QString path = parent + QStringLiteral("/.mte-new-")
                + QString::number(QRandomGenerator::global()->generate() % 1000000).rightJustified(6, u'0');
            // mkdir is itself the test for a free name: it fails if the name exists, so no other
            // program's folder is ever taken over. The process's umask cuts the mode down as
            // usual.
            if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) {
                path_ = path;
                return;
            }
            // Only a taken name is worth another try; a folder that may not be written to would
            // fail a hundred times the same way.
            if (errno != EEXIST)
                break;
        }
        error_ = QStringLiteral("cannot make a folder in %1: %2")
                     .arg(QDir::toNativeSeparators(parent), systemError(errno));
    }
    ~Staging()
    {
        // The test matters: an empty path would make QDir mean the working directory, and that
        // would be removed with all it holds.
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
    }
    // Two copies would both remove the same folder.
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    const QString& path() const { return path_; }
    const QString& error() const { return error_; }
    // The folder itself was moved to its place: nothing to remove.
    void release() { path_.clear(); }

private:
    QString path_;
    QString error_;
};

// Renames without ever replacing what has the new name meanwhile.
QString renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    // The kernel checks the new name and renames in one step, so nothing can take the name in
    // between.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return {};
    // EINVAL and ENOSYS say that the file system or the kernel lacks the flag, and the way below
    // is tried. Other errors, a taken name among them, are the real answer.
    if (errno != EINVAL && errno != ENOSYS)
        return systemError(errno);
#endif
    // A file system without it: the name is looked at just before.
    struct stat st { };
    // lstat and not stat, so that a link pointing nowhere also counts as taken; rename would
    // replace it.
    if (::lstat(target.constData(), &st) == 0)
        return systemError(EEXIST);
    if (::rename(source.constData(), target.constData()) != 0)
        return systemError(errno);
    return {};
}

// Makes the renames in the folder last through a power cut. The result is ignored because the
// files are already in place by then.
void syncFolder(const QString& folder)
{
    const FileDescriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

// One file to make: its bytes come from source, the keys are then written.
struct Source {
    QString real; // the catalogue's file, as messages name it
    QString read; // the file read: the real one or its working copy
    QByteArray bytes;
};

// The steps that can fail return false and leave their text in error(); the caller hands it to
// fail(). Refused is for a request that cannot be met as asked, such as a name already in use, and
// Failed for a read or write that went wrong.
class Maker {
public:
    explicit Maker(const QString& game)
        : game_(game)
    {
    }

    CopyResult refuse(const QString& message)
    {
        result_.status = CopyResult::Status::Refused;
        return finish(message);
    }
    CopyResult fail(const QString& message)
    {
        result_.status = CopyResult::Status::Failed;
        return finish(message);
    }
    // Sets no status: a successful copy returns the one the result was made with.
    CopyResult done() { return result_; }

    bool read(const QString& real, const ReadFrom& readFrom, Source& source)
    {
        source.real = real;
        // A file with a working copy in readFrom is read from there, any other from its own path.
        // Messages go on naming the real file.
        source.read = readFrom.value(real, real);
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(source.read, &error);
        if (!bytes) {
            error_ = QStringLiteral("cannot read %1: %2").arg(shown(game_, real), error);
            return false;
        }
        source.bytes = *bytes;
        return true;
    }

    // Whether the name can be written in the file's own code page.
    QString codePageProblem(const Source& source, const QString& name) const
    {
        // The encoding rule goes by the real path, since the file read may be a working copy in
        // another place.
        const TextEncoding encoding = detectEncoding(source.bytes, encodingRuleOf(source.real));
        if (encodeText(name, encoding))
            return {};
        return QStringLiteral("%1 is written in %2, which cannot hold the name \"%3\"; choose a name of "
                              "characters it holds")
            .arg(shown(game_, source.real), encoding.name(), name);
    }

    // Writes the source's bytes to target, then each key (section, key, value).
    bool write(const Source& source, const QString& target, const QList<QStringList>& keys)
    {
        if (const WriteResult written = writeFileAtomically(target, source.bytes); !written) {
            error_ = written.error;
            return false;
        }
        // The keys are written into the copy one after the other, and each list must hold section,
        // key and value. A failure may leave the file with some of them changed, which does no
        // harm as long as the target lies in a staging folder.
        for (const QStringList& key : keys) {
            if (const WriteResult written = writeIni(key.at(0), key.at(1), key.at(2), target); !written) {
                error_ = QStringLiteral("cannot write %1 into the copy of %2: %3")
                             .arg(key.at(0) + u'/' + key.at(1), shown(game_, source.real), written.error);
                return false;
            }
        }
        return true;
    }

    const QString& error() const { return error_; }
    CopyResult& result() { return result_; }

private:
    // Empties the lists as well, because picturesOf may have filled missing before the copy was
    // given up; a refused or failed copy then names no files.
    CopyResult finish(const QString& message)
    {
        result_.message = message;
        result_.made.clear();
        result_.missing.clear();
        result_.themeFile.clear();
        result_.skinFiles.clear();
        return result_;
    }

    QString game_;
    QString error_;
    CopyResult result_;
};

// The pictures of one skin's [Textures], found as the game finds them.
struct Picture {
    QString relative; // below the skin folder, the names found on disk
    QString path;
};

// The entries come from the file read, perhaps a working copy, but the pictures are looked up in
// the real skin's folder. One that is not found does not stop the copy: it is added to missing
// with the skin, key and value, for the result to show.
QList<Picture> picturesOf(
    const QString& game, const SkinEntry& skin, const Source& source, QStringList& missing)
{
    QList<Picture> pictures;
    const QString textures = QStringLiteral("Textures");
    // Absolute, because the relative names below are cut from the found paths by this folder's
    // length.
    const QString folder = QDir(skin.folder).absolutePath();
    QSet<QString> seen;
    for (const QString& key : profileKeyNames(textures, source.read)) {
        if (seen.contains(key.toUpper()))
            continue; // the game reads the first of a repeated key
        seen.insert(key.toUpper());
        const QString value = readIni(textures, key, QString(), source.read, NoSizeLimit);
        // A key without a value names no picture, so it is not counted as missing either.
        if (value.isEmpty())
            continue;
        const QString path = resolveInFolder(folder, value);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            missing << QStringLiteral("%1: %2=%3").arg(shown(game, skin.file), key, value);
            continue;
        }
        // With the folder /g/Skins/A, the path /g/Skins/A/pics/back.jpg leaves "pics/back.jpg",
        // the place the picture gets below the new folder.
        pictures.append({ path.mid(folder.size() + 1), path });
    }
    return pictures;
}

// The game's "Skins" folder, its letter case forgiven; where it would be when missing.
QString skinsFolderOf(const QString& game)
{
    const QString found = resolveInFolder(game, QStringLiteral("Skins"));
    return QFileInfo(found.isEmpty() ? game + QStringLiteral("/Skins") : found).absoluteFilePath();
}

} // namespace

// The texts are written to follow a colon in the caller's message. The test for an empty name must
// stay first, since front() and back() below need a character.
QString fileNameProblem(const QString& name, const QString& folder)
{
    if (name.isEmpty())
        return QStringLiteral("a name is needed");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("it holds a control character");
        if (QStringLiteral("/\\<>:\"|?*").contains(c))
            return QStringLiteral(
                "it holds \"%1\", which no file name of the game's system (Windows) may hold")
                .arg(c);
    }
    if (name.front().isSpace())
        return QStringLiteral("it starts with a blank, which the game's keys drop");
    if (name.startsWith(u'.'))
        return QStringLiteral("it starts with a dot, which hides the file");
    if (name.endsWith(u'.') || name.back().isSpace())
        return QStringLiteral("it ends with a dot or a blank, which Windows drops from file names");
    if (isWindowsDevice(name))
        return QStringLiteral("%1 is the name of a device on Windows").arg(name.section(u'.', 0, 0));
    // Encoding and decoding must give the same name back; otherwise the file on disk would be
    // called something else than what was asked for.
    const QByteArray encoded = QFile::encodeName(name);
    if (QFile::decodeName(encoded) != name)
        return QStringLiteral("it holds characters no file name can hold");
    // The limit is in bytes of the encoded name, so a letter such as "ü" takes two in UTF-8. With
    // a limit of 255 the name may have 255 - 26 - 4 = 225 bytes.
    const long limit = nameLimit(folder) - EditorAddition - long(IniExtension.size());
    if (encoded.size() > limit)
        return QStringLiteral("it is too long for the file system of %1 (at most %2 bytes)")
            .arg(QDir::toNativeSeparators(folder))
            .arg(limit);
    return {};
}

QString newThemeNameProblem(const QString& game, const ThemeEntry& theme, const QString& name)
{
    const QString themesFolder = QFileInfo(theme.file).absolutePath();
    const QString skinsFolder = skinsFolderOf(game);
    // The name becomes a file in the themes' folder and a folder among the skins, and the two may
    // lie on file systems with different limits.
    for (const QString& folder : { themesFolder, skinsFolder }) {
        if (const QString problem = fileNameProblem(name, folder); !problem.isEmpty())
            return QStringLiteral("a theme cannot be called \"%1\": %2").arg(name, problem);
    }
    if (const std::optional<ThemeEntry> existing = findTheme(game, name))
        return QStringLiteral("there is a theme called \"%1\" already (%2); choose another name")
            .arg(existing->name, shown(game, existing->file));
    if (const QString folder = resolveInFolder(skinsFolder, name); !folder.isEmpty())
        return QStringLiteral(
            "%1 exists already, and its skins would belong to the new theme; choose another "
            "name")
            .arg(shown(game, folder));
    // The theme does not exist yet, so the catalogue is asked with an entry of the name alone.
    // Skins that already name it would otherwise join the new theme uninvited.
    if (const QList<SkinEntry> claimed = skinsOf(game, { name, QString() }); !claimed.isEmpty()) {
        QStringList files;
        for (const SkinEntry& skin : claimed)
            files << shown(game, skin.file);
        return QStringLiteral("skins name a theme \"%1\" already in [Skin] Theme= (%2); choose another name")
            .arg(name, files.join(QStringLiteral(", ")));
    }
    return {};
}

// Runs in three stages whose order matters: read everything and look for clashes, write into two
// staging folders, then move the skins' folder and the theme file into place. A refusal can only
// come from the first stage, when nothing has been written.
CopyResult copyTheme(
    const QString& game, const ThemeEntry& theme, const QString& name, const ReadFrom& readFrom)
{
    Maker maker(game);
    if (const QString problem = newThemeNameProblem(game, theme, name); !problem.isEmpty())
        return maker.refuse(problem);
    const QList<SkinEntry> skins = skinsOf(game, theme);
    if (skins.isEmpty())
        return maker.refuse(
            QStringLiteral("theme \"%1\" has no skin to copy: %2").arg(theme.name, whyNoSkins(theme)));
    const QString themesFolder = QFileInfo(theme.file).absolutePath();
    const QString skinsFolder = skinsFolderOf(game);

    // Everything is read and looked at before anything is written.
    Source themeSource;
    if (!maker.read(theme.file, readFrom, themeSource))
        return maker.fail(maker.error());
    if (const QString problem = maker.codePageProblem(themeSource, name); !problem.isEmpty())
        return maker.refuse(problem);
    // A skin may repeat either the catalogue's name of the theme or the Name= in its file, so both
    // are compared with the skin's own name further down.
    const QStringList oldNames
        = { theme.name, readIni(ThemeSection, NameKey, QString(), themeSource.read, NoSizeLimit) };
    const QString target = skinsFolder + u'/' + name;

    struct SkinCopy {
        Source source;
        QString fileName;
        bool renamed = false; // its Name= named the old theme
        QList<Picture> pictures;
    };
    QList<SkinCopy> copies;
    // The names in the new folder: of skins ignoring case, as the catalogue
    // finds them; of every file as it is, with the real file it copies.
    QHash<QString, QString> skinNames;
    QHash<QString, QString> files;
    for (const SkinEntry& skin : skins) {
        SkinCopy copy;
        if (!maker.read(skin.file, readFrom, copy.source))
            return maker.fail(maker.error());
        if (const QString problem = maker.codePageProblem(copy.source, name); !problem.isEmpty())
            return maker.refuse(problem);
        copy.fileName = QFileInfo(skin.file).fileName();
        // Skins from several folders end up in one, where "Red.ini" and "red.ini" would be the
        // same skin to the catalogue.
        const QString folded = copy.fileName.toLower();
        if (skinNames.contains(folded))
            return maker.refuse(QStringLiteral("%1 and %2 would both become %3; rename one of them first")
                                    .arg(shown(game, skinNames.value(folded)), shown(game, skin.file),
                                        shown(game, target + u'/' + copy.fileName)));
        skinNames.insert(folded, skin.file);
        // The skin files are entered too, so that a picture entry that would land on one of them
        // is noticed. The canonical path follows links, which makes two links to one file count as
        // the same source.
        files.insert(copy.fileName, QFileInfo(skin.file).canonicalFilePath());
        const QString oldName = readIni(SkinSection, NameKey, QString(), copy.source.read, NoSizeLimit);
        // Empty names are passed over: a skin without Name= would otherwise match a theme without
        // one and be given a name it never had.
        copy.renamed = std::any_of(oldNames.cbegin(), oldNames.cend(), [&](const QString& old) {
            return !old.isEmpty() && old.compare(oldName, Qt::CaseInsensitive) == 0;
        });
        copy.pictures = picturesOf(game, skin, copy.source, maker.result().missing);
        copies.append(copy);
    }
    // Pictures of skins from several folders meet in one.
    for (SkinCopy& copy : copies) {
        QList<Picture> kept;
        for (const Picture& picture : std::as_const(copy.pictures)) {
            const QString real = QFileInfo(picture.path).canonicalFilePath();
            const auto it = files.constFind(picture.relative);
            if (it == files.constEnd()) {
                files.insert(picture.relative, real);
                kept.append(picture);
            } else if (*it != real && readWholeFile(*it) != readWholeFile(real)) {
                return maker.refuse(QStringLiteral("%1 and %2 would both become %3; rename one of them first")
                                        .arg(shown(game, *it), shown(game, picture.path),
                                            shown(game, target + u'/' + picture.relative)));
            }
        }
        copy.pictures = kept;
    }

    // Two folders, because a rename cannot cross file systems and the themes and skins may lie on
    // different ones. Each return from here on removes what is still staged.
    Staging themeStage(themesFolder);
    Staging skinStage(skinsFolder);
    for (const Staging* stage : { &themeStage, &skinStage }) {
        if (stage->path().isEmpty())
            return maker.fail(stage->error());
    }
    // Only this file is moved out later, not its folder, so themeStage is never released and its
    // folder goes when the function ends.
    const QString stagedTheme = themeStage.path() + u'/' + name + IniExtension;
    if (!maker.write(themeSource, stagedTheme, { { ThemeSection, NameKey, name } }))
        return maker.fail(maker.error());
    QStringList skinFiles;
    QStringList pictureFiles;
    for (const SkinCopy& copy : std::as_const(copies)) {
        // ThemeSection serves here as the key: this is Theme= in [Skin], which ties the copied
        // skin to the new theme.
        QList<QStringList> keys = { { SkinSection, ThemeSection, name } };
        // A skin that carried the old theme's name takes the new one; a skin with a name of its
        // own keeps it.
        if (copy.renamed)
            keys.append({ SkinSection, NameKey, name });
        if (!maker.write(copy.source, skinStage.path() + u'/' + copy.fileName, keys))
            return maker.fail(maker.error());
        // The final path and not the staged one, for the whole folder is renamed to target later.
        skinFiles << target + u'/' + copy.fileName;
    }
    for (const SkinCopy& copy : std::as_const(copies)) {
        for (const Picture& picture : copy.pictures) {
            const QString staged = skinStage.path() + u'/' + picture.relative;
            // A relative name such as "pics/back.jpg" needs its folder first. If that cannot be
            // made, the copy on the next line fails and reports it.
            QDir().mkpath(QFileInfo(staged).absolutePath());
            if (const WriteResult written = copyFileAtomically(picture.path, staged); !written)
                return maker.fail(written.error);
            pictureFiles << target + u'/' + picture.relative;
        }
    }

    // The skins' folder first: the theme appears only once all it needs is there.
    const QString themeFile = themesFolder + u'/' + name + IniExtension;
    // One rename brings in all skins and pictures together. The name was free when checked, but it
    // may have been taken since, and then this fails without touching what is there.
    if (const QString problem = renameNoReplace(skinStage.path(), target); !problem.isEmpty())
        return maker.fail(QStringLiteral("cannot make %1: %2").arg(shown(game, target), problem));
    skinStage.release();
    // The staging no longer covers the skins' folder once it has been moved, so a failure here
    // must remove it by hand; else skins would remain that name a theme which does not exist.
    if (const QString problem = renameNoReplace(stagedTheme, themeFile); !problem.isEmpty()) {
        QDir(target).removeRecursively(); // made just now, in a place that was free

        return maker.fail(QStringLiteral("cannot make %1: %2").arg(shown(game, themeFile), problem));
    }
    syncFolder(skinsFolder);
    syncFolder(themesFolder);

    // Filled only after both renames, so the result lists just what is really in place: the theme
    // file, then the skins, then the pictures.
    CopyResult& result = maker.result();
    result.themeFile = themeFile;
    result.skinFiles = skinFiles;
    result.made << shown(game, themeFile);
    for (const QString& file : std::as_const(skinFiles))
        result.made << shown(game, file);
    for (const QString& file : std::as_const(pictureFiles))
        result.made << shown(game, file);
    return maker.done();
}

QString newSkinNameProblem(
    const QString& game, const ThemeEntry& theme, const SkinEntry& skin, const QString& name)
{
    const QString folder = QDir(skin.folder).absolutePath();
    if (const QString problem = fileNameProblem(name, folder); !problem.isEmpty())
        return QStringLiteral("a skin cannot be called \"%1\": %2").arg(name, problem);
    // Both this and the next test are needed, because a skin's Name= may differ from its file's
    // name: the first finds a skin called so, the second a file in the way.
    if (const std::optional<SkinEntry> existing = findSkin(game, theme, name))
        return QStringLiteral("theme \"%1\" has a skin called \"%2\" already (%3); choose another name")
            .arg(theme.name, existing->name, shown(game, existing->file));
    if (const QString file = resolveInFolder(folder, name + IniExtension); !file.isEmpty())
        return QStringLiteral("%1 exists already; choose another name").arg(shown(game, file));
    return {};
}

// The copy is put beside the original and keeps its Theme= and [Textures], so it belongs to the
// same theme and finds the same pictures; none has to be copied.
CopyResult copySkin(const QString& game, const ThemeEntry& theme, const SkinEntry& skin, const QString& name,
    const QString& color, const ReadFrom& readFrom)
{
    Maker maker(game);
    if (const QString problem = newSkinNameProblem(game, theme, skin, name); !problem.isEmpty())
        return maker.refuse(problem);
    const QStringList& colors = skinColorNames();
    // The colour is matched ignoring case, but the list's own spelling is what gets written to
    // Color=.
    const auto chosen = std::find_if(colors.cbegin(), colors.cend(),
        [&](const QString& known) { return known.compare(color, Qt::CaseInsensitive) == 0; });
    if (chosen == colors.cend())
        return maker.refuse(QStringLiteral("unknown skin colour \"%1\" (one of: %2)")
                                .arg(color, colors.join(QStringLiteral(", "))));
    const QString folder = QDir(skin.folder).absolutePath();

    Source source;
    if (!maker.read(skin.file, readFrom, source))
        return maker.fail(maker.error());
    if (const QString problem = maker.codePageProblem(source, name); !problem.isEmpty())
        return maker.refuse(problem);

    // Name and colour are written while the file is still hidden, so the skin appears in its
    // folder only when complete. As only the file is moved out, the staging folder is removed at
    // the end in each case.
    Staging stage(folder);
    if (stage.path().isEmpty())
        return maker.fail(stage.error());
    const QString staged = stage.path() + u'/' + name + IniExtension;
    if (!maker.write(source, staged,
            { { SkinSection, NameKey, name }, { SkinSection, QStringLiteral("Color"), *chosen } }))
        return maker.fail(maker.error());
    const QString skinFile = folder + u'/' + name + IniExtension;
    // Checked again by the rename itself, since a file of that name may have appeared after
    // newSkinNameProblem looked.
    if (const QString problem = renameNoReplace(staged, skinFile); !problem.isEmpty())
        return maker.fail(QStringLiteral("cannot make %1: %2").arg(shown(game, skinFile), problem));
    syncFolder(folder);

    CopyResult& result = maker.result();
    result.skinFiles = { skinFile };
    result.made = { shown(game, skinFile) };
    return maker.done();
}

} // namespace mte
