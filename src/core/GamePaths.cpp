// SPDX-License-Identifier: GPL-3.0-or-later
#include "GamePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace mte {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isAbsoluteName(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (isSeparator(name.front()))
        return true;
    return name.size() >= 2 && name.at(1) == u':' && name.front().isLetter(); // "C:..."
}

bool caseInsensitiveLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

enum class EntryKind { Missing, Folder, Other, LinkToFolder, LinkToOther, BrokenLink };

bool isLink(EntryKind kind)
{
    return kind == EntryKind::LinkToFolder || kind == EntryKind::LinkToOther || kind == EntryKind::BrokenLink;
}

EntryKind kindOf(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::lstat(native.constData(), &info) != 0)
        return EntryKind::Missing;
    if (!S_ISLNK(info.st_mode))
        return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
    if (::stat(native.constData(), &info) != 0)
        return EntryKind::BrokenLink;
    return S_ISDIR(info.st_mode) ? EntryKind::LinkToFolder : EntryKind::LinkToOther;
}

std::int64_t nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// File times are coarse (a clock tick, two seconds on FAT): a folder whose
// entries changed this soon before it was listed may change again without a
// new modification time.
constexpr std::int64_t RacyWindowNs = std::int64_t(3) * 1'000'000'000;

// Listings of folders for the lookups that ignore letter case, sorted as the
// lookup chooses among names that differ only in case. A listing is kept
// while the folder's identity and times stay the same, so a skin's textures
// cost one listing and not one per lookup.
class FolderListings {
public:
    QString findIgnoringCase(const QString& dir, const QString& component)
    {
        const std::optional<Stamp> stamp = stampOf(dir);
        if (!stamp)
            return {};
        std::optional<QStringList> entries;
        {
            const QMutexLocker lock(&mutex_);
            if (const auto it = listings_.constFind(dir); it != listings_.cend() && it->stamp == *stamp
                && (it->scope == 0 || (scopeDepth_ > 0 && it->scope == scopeGeneration_)))
                entries = it->entries;
        }
        if (!entries) {
            timespec now {};
            ::clock_gettime(CLOCK_REALTIME, &now);
            entries = list(dir);
            const QMutexLocker lock(&mutex_);
            ++listingCount_;
            listings_.remove(dir);
            const bool settled = nanoseconds(now) - stamp->modifiedNs >= RacyWindowNs;
            if (settled || scopeDepth_ > 0) {
                if (listings_.size() >= Capacity)
                    listings_.clear();
                listings_.insert(dir, Listing { *stamp, *entries, settled ? 0 : scopeGeneration_ });
            }
        }
        // The entries that equal component ignoring case stand together in
        // this order, the one to choose first.
        const auto found = std::lower_bound(
            entries->cbegin(), entries->cend(), component, [](const QString& entry, const QString& wanted) {
                return entry.compare(wanted, Qt::CaseInsensitive) < 0;
            });
        if (found == entries->cend() || found->compare(component, Qt::CaseInsensitive) != 0)
            return {};
        return *found;
    }

    int listingCount()
    {
        const QMutexLocker lock(&mutex_);
        return listingCount_;
    }

    void openScope()
    {
        const QMutexLocker lock(&mutex_);
        if (scopeDepth_++ == 0)
            ++scopeGeneration_;
    }

    void closeScope()
    {
        const QMutexLocker lock(&mutex_);
        --scopeDepth_;
    }

private:
    static constexpr qsizetype Capacity = 64;

    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Listing {
        Stamp stamp;
        QStringList entries;
        quint64 scope = 0; // a young folder's: the scope it serves; 0 for a settled one
    };

    static std::optional<Stamp> stampOf(const QString& dir)
    {
        struct stat info { };
        if (::stat(QFile::encodeName(dir).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            return std::nullopt;
        return Stamp { info.st_dev, info.st_ino, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim) };
    }

    // Every entry but "." and "..", hidden ones and links included.
    static QStringList list(const QString& dir)
    {
        QStringList entries;
        DIR* stream = ::opendir(QFile::encodeName(dir).constData());
        if (!stream)
            return entries;
        while (const dirent* entry = ::readdir(stream)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                entries.append(QFile::decodeName(name));
        }
        ::closedir(stream);
        std::sort(entries.begin(), entries.end(), caseInsensitiveLess);
        return entries;
    }

    QMutex mutex_;
    QHash<QString, Listing> listings_;
    int listingCount_ = 0;
    int scopeDepth_ = 0;
    quint64 scopeGeneration_ = 0;
};

FolderListings& folderListings()
{
    static FolderListings instance;
    return instance;
}

} // namespace

FolderListingScope::FolderListingScope()
{
    folderListings().openScope();
}

FolderListingScope::~FolderListingScope()
{
    folderListings().closeScope();
}

QString joinPath(const QString& folder, const QString& relative)
{
    // The game writes its names with backslashes; only the platform's separator reaches the file system.
    const QString name = QString(relative).replace(u'\\', u'/');
    const QString joined = folder.isEmpty() ? name : name.isEmpty() ? folder : folder + u'/' + name;
    QString result;
    result.reserve(joined.size());
    for (const QChar c : joined) {
        if (c != u'/' || !result.endsWith(u'/'))
            result += c;
    }
    return result;
}

QString resolveInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || isAbsoluteName(name))
        return {};
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return {};

    QString path = QDir(folder).absolutePath();
    const EntryKind rootKind = kindOf(path);
    bool isDir = rootKind == EntryKind::Folder || rootKind == EntryKind::LinkToFolder;
    bool linked = false;
    bool any = false;
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (!isDir)
            return {};
        QString next = path + u'/' + part;
        EntryKind kind = kindOf(next);
        if (kind == EntryKind::Missing || kind == EntryKind::BrokenLink) {
            const QString entry = folderListings().findIgnoringCase(path, part);
            if (entry.isEmpty())
                return {};
            next = path + u'/' + entry;
            kind = kindOf(next);
            if (kind == EntryKind::Missing)
                return {};
        }
        linked = linked || isLink(kind);
        isDir = kind == EntryKind::Folder || kind == EntryKind::LinkToFolder;
        path = next;
        any = true;
    }
    if (!any)
        return {};
    // Without a link below folder, a path of real names and no ".." stays inside it.
    if (!linked)
        return path;

    // Symbolic links may point anywhere; only what stays inside folder counts.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty())
        return {};
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!real.startsWith(prefix))
        return {};
    return path;
}

int folderListingCount()
{
    return folderListings().listingCount();
}

QStringList listFilesWithExtension(const QString& folder, const QString& extension)
{
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        if (file.size() > extension.size() && file.endsWith(extension, Qt::CaseInsensitive))
            names.append(file);
    }
    std::sort(names.begin(), names.end(), caseInsensitiveLess);
    return names;
}

} // namespace mte
