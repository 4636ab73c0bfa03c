// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mte {

namespace {

WriteFaultHook& faultHook()
{
    static WriteFaultHook hook;
    return hook;
}

ReadHook& readHook()
{
    static ReadHook hook;
    return hook;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString quoted(const QString& path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Like the read-only attribute elsewhere: nobody may write it, whoever we are.
bool markedReadOnly(const QFileInfo& info)
{
    // WriteUser is left out: it says what access() grants us, which is everything for root.
    constexpr auto AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & AnyWrite);
}

WriteResult failure(const QString& message)
{
    return WriteResult { false, message };
}

unsigned processUmask()
{
    // Read, not set: umask() would change it for every thread a moment.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mask & 0777;
            }
        }
    }
    return 022;
}

// Gives the temporary file the mode asked for and the owner and group of the
// file it replaces. Ownership is kept where the process may set it (root, or
// a group it is in); otherwise the file becomes the writer's, as any editor's
// save does.
QString takeOver(int fd, const QString& path, const WriteOptions& options)
{
    struct stat old { };
    const bool replaces = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    if (replaces && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
    }
    // chown may drop set-id bits, so the mode comes after it. A new file
    // gets what creat() would give it; the temporary starts at 0600.
    const unsigned mode = options.mode ? *options.mode
        : replaces                     ? unsigned(old.st_mode & 07777)
                                       : 0666u & ~processUmask();
    if (::fchmod(fd, mode_t(mode)) != 0)
        return systemError(errno);
    return {};
}

// After a rename the folder entry itself must reach the disk, or a crash can
// bring the old file back.
void syncFolderOf(const QString& path)
{
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const FileDescriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

QString writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);
        }
        data += done;
        size -= done;
    }
    return {};
}

} // namespace

bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && !markedReadOnly(info);
}

QString temporaryPrefix(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".mte-save-");
}

int removeOwnTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = temporaryPrefix(info.fileName());
    int removed = 0;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        struct stat st { };
        const QByteArray local = QFile::encodeName(folder.filePath(name));
        if (::lstat(local.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(local.constData()) == 0)
            ++removed;
    }
    return removed;
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes, const WriteOptions& options)
{
    QFileInfo target(path);
    if (options.refuseLinks && target.isSymLink())
        return failure(QStringLiteral("%1 is a symbolic link").arg(quoted(path)));
    // A link stays a link: the file it names is replaced.
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    const QString finalPath = target.absoluteFilePath();
    const QString folder = target.absolutePath();
    if (!isWritableFolder(folder))
        return failure(QStringLiteral("the folder %1 is missing or not writable").arg(quoted(folder)));
    if (target.exists() && !target.isFile())
        return failure(QStringLiteral("%1 is not an ordinary file").arg(quoted(path)));
    if (target.exists() && (markedReadOnly(target) || !target.isWritable()))
        return failure(QStringLiteral("the file %1 is read-only").arg(quoted(path)));

    // A name the editor knows as its own, so the next Open of the folder can
    // remove one that a kill left behind.
    QByteArray temporary = QFile::encodeName(
        QDir(folder).filePath(temporaryPrefix(target.fileName()) + QStringLiteral("XXXXXX")));
    const FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), systemError(errno)));
    const auto fail = [&](const QString& reason) {
        ::unlink(temporary.constData());
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), reason));
    };
    if (const QString problem = takeOver(fd.get(), finalPath, options); !problem.isEmpty())
        return fail(problem);

    const qint64 half = bytes.size() / 2;
    if (const QString problem = writeAll(fd.get(), bytes.constData(), half); !problem.isEmpty())
        return fail(problem);
    if (const WriteFaultHook& hook = faultHook(); hook && !hook(path, bytes)) {
        ::unlink(temporary.constData());
        return failure(QStringLiteral("the write of %1 was interrupted").arg(quoted(path)));
    }
    if (const QString problem = writeAll(fd.get(), bytes.constData() + half, bytes.size() - half);
        !problem.isEmpty())
        return fail(problem);
    // A full disk may only show here, and a short file must never replace the old one.
    if (::fsync(fd.get()) != 0)
        return fail(systemError(errno));
    if (::rename(temporary.constData(), QFile::encodeName(finalPath).constData()) != 0)
        return fail(systemError(errno));
    syncFolderOf(finalPath);
    return {};
}

WriteResult copyFileAtomically(const QString& source, const QString& target, const WriteOptions& options)
{
    QString error;
    const std::optional<QByteArray> bytes = readWholeFile(source, &error);
    if (!bytes)
        return failure(error);
    return writeFileAtomically(target, *bytes, options);
}

std::optional<QByteArray> readWholeFile(const QString& path, QString* error)
{
    const auto fail = [&](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (const ReadHook& hook = readHook())
        hook(path);
    if (path.isEmpty())
        return fail(QStringLiteral("no file name given"));

    // Non-blocking open: a FIFO without a writer must not hang us. The type
    // is checked on the open descriptor, so a swap after a stat cannot fool it.
    const QByteArray name = QFile::encodeName(path);
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return fail(QStringLiteral("%1 (%2)").arg(systemError(errno), quoted(path)));
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0)
        return fail(QStringLiteral("%1 (%2)").arg(systemError(errno), quoted(path)));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("%1 is not an ordinary file").arg(quoted(path)));
    if (st.st_size > MaxFileSize)
        return fail(QStringLiteral("%1 is too large (over %2 MB)").arg(quoted(path)).arg(MaxFileSize >> 20));

    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("%1 (%2)").arg(systemError(errno), quoted(path)));
        }
        if (got == 0)
            break;
        if (bytes.size() + got > MaxFileSize) // grew while we read
            return fail(
                QStringLiteral("%1 is too large (over %2 MB)").arg(quoted(path)).arg(MaxFileSize >> 20));
        bytes.append(buffer, qsizetype(got));
    }
    return bytes;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void setWriteFaultHook(WriteFaultHook hook)
{
    faultHook() = std::move(hook);
}

void setReadHook(ReadHook hook)
{
    readHook() = std::move(hook);
}

} // namespace mte
