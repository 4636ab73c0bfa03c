#include "FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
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

// Closes the descriptor whatever way the read ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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
    // chown may drop set-id bits, so the mode comes after it.
    if (const std::optional<unsigned> mode = options.mode ? options.mode
            : replaces                                    ? std::optional<unsigned>(old.st_mode & 07777)
                                                          : std::nullopt) {
        if (::fchmod(fd, mode_t(*mode)) != 0)
            return systemError(errno);
    }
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

} // namespace

bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && !markedReadOnly(info);
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes, const WriteOptions& options)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!isWritableFolder(folder))
        return failure(QStringLiteral("the folder %1 is missing or not writable").arg(quoted(folder)));
    if (options.refuseLinks && target.isSymLink())
        return failure(QStringLiteral("%1 is a symbolic link").arg(quoted(path)));
    if (target.exists() && !target.isFile())
        return failure(QStringLiteral("%1 is not an ordinary file").arg(quoted(path)));
    if (target.exists() && (markedReadOnly(target) || !target.isWritable()))
        return failure(QStringLiteral("the file %1 is read-only").arg(quoted(path)));

    QSaveFile out(path);
    out.setDirectWriteFallback(false); // never write the target in place
    if (!out.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), out.errorString()));
    if (const QString problem = takeOver(out.handle(), path, options); !problem.isEmpty()) {
        out.cancelWriting();
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), problem));
    }

    const qint64 half = bytes.size() / 2;
    if (out.write(bytes.constData(), half) != half) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), reason));
    }
    if (const WriteFaultHook& hook = faultHook(); hook && !hook(path, bytes)) {
        out.cancelWriting();
        return failure(QStringLiteral("the write of %1 was interrupted").arg(quoted(path)));
    }
    if (out.write(bytes.constData() + half, bytes.size() - half) != bytes.size() - half) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), reason));
    }
    // commit() does not notice a failed flush of the buffered rest (a full
    // disk) and would put a short file in the target's place.
    if (!out.flush()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), reason));
    }
    if (!out.commit())
        return failure(QStringLiteral("cannot write %1: %2").arg(quoted(path), out.errorString()));
    syncFolderOf(path);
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

void setWriteFaultHook(WriteFaultHook hook)
{
    faultHook() = std::move(hook);
}

} // namespace mte
