// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditLock.h"

#include "FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mte {

namespace {

constexpr char Title[] = "Melodrex Theme Edit edit lock";
// Room for the title and holder lines besides the largest payload.
constexpr qsizetype MaxLockSize = EditLock::MaxPayload + 64 * 1024;
// Rounds of looking again when the lock changes while we look (another editor took or freed it).
constexpr int Attempts = 5;
// Polls, 100 microseconds apart, for another editor to finish replacing a stale lock.
constexpr int GuardPolls = 200;

// The tokens of the locks EditLock objects of this process hold: a lock naming this process is
// only in use while one of them holds it (one left by abandon() is not).
QMutex& heldMutex()
{
    static QMutex mutex;
    return mutex;
}

std::set<QString>& heldTokens()
{
    static std::set<QString> tokens;
    return tokens;
}

void markHeld(const QString& token, bool held)
{
    const QMutexLocker locker(&heldMutex());
    if (held)
        heldTokens().insert(token);
    else
        heldTokens().erase(token);
}

bool heldHere(const QString& token)
{
    const QMutexLocker locker(&heldMutex());
    return !token.isEmpty() && heldTokens().count(token) != 0;
}

QString newToken()
{
    QRandomGenerator* random = QRandomGenerator::system();
    return QString::number(random->generate64(), 16).rightJustified(16, u'0')
        + QString::number(random->generate64(), 16).rightJustified(16, u'0');
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not an ordinary file");
}

// The same file, unchanged since we looked at it.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Nothing, with errno set, on a failed read or more than limit bytes (EFBIG).
std::optional<QByteArray> readAll(int fd, qsizetype limit)
{
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        if (bytes.size() + got > limit) {
            errno = EFBIG;
            return std::nullopt;
        }
        bytes.append(buffer, qsizetype(got));
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, at, size_t(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += put;
        left -= put;
    }
    return true;
}

struct ProcessStat {
    char state = 0;
    quint64 startTime = 0;
};

std::optional<ProcessStat> readProcessStat(qint64 pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    const std::optional<QByteArray> bytes = readAll(fd.get(), 64 * 1024);
    if (!bytes)
        return std::nullopt;
    // The command name in parentheses may hold blanks and parentheses itself.
    const qsizetype nameEnd = bytes->lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = bytes->mid(nameEnd + 1).simplified().split(' ');
    // fields[0] is the state (field 3 of the line), fields[19] the start time (field 22).
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[19].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcessStat { fields[0][0], start };
}

QString bootId()
{
    static const QString id = [] {
        const std::optional<QByteArray> bytes
            = readWholeFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return bytes ? QString::fromLatin1(bytes->trimmed()) : QString();
    }();
    return id;
}

// A value on one line of the lock.
QByteArray oneLine(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    for (char& c : bytes) {
        if (uchar(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return bytes.trimmed();
}

bool sameHost(const EditLock::Holder& holder, const EditLock::Holder& me)
{
    // The host name alone: machine ids are cloned with images; the machine id alone: a renamed
    // computer would keep its locks.
    return holder.host.compare(me.host, Qt::CaseInsensitive) == 0
        && (holder.machineId.isEmpty() || me.machineId.isEmpty() || holder.machineId == me.machineId);
}

// Whether the holder of a lock of this computer runs.
bool holderRuns(const EditLock::Holder& holder, const EditLock::Holder& me)
{
    if (!holder.bootId.isEmpty() && !me.bootId.isEmpty() && holder.bootId != me.bootId)
        return false; // written before the last reboot
    const bool startKnown = holder.startTime != 0;
    if (holder.pid == me.pid) // no other process has our pid now: us, or one that has ended
        return (!startKnown || me.startTime == 0 || holder.startTime == me.startTime)
            && heldHere(holder.token);
    if (me.startTime != 0) { // /proc is there
        if (const std::optional<ProcessStat> stat = readProcessStat(holder.pid)) {
            return stat->state != 'Z' && stat->state != 'X'
                && (!startKnown || stat->startTime == holder.startTime);
        }
        // Not listed: ended, unless /proc hides other users' processes, which kill() still sees.
    }
    return ::kill(pid_t(holder.pid), 0) == 0 || errno == EPERM;
}

QString holderName(const EditLock::Holder& holder, bool thisComputer)
{
    const QString host = thisComputer ? QStringLiteral("this computer")
        : holder.host.isEmpty()       ? QStringLiteral("another computer")
                                      : holder.host;
    return QStringLiteral("%1 (process %2 on %3)")
        .arg(holder.application.isEmpty() ? QStringLiteral("another editor") : holder.application,
            QString::number(holder.pid), host);
}

void syncFolderOf(const QString& file)
{
    const FileDescriptor fd(
        ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        (void)::fsync(fd.get());
}

// The bytes in a new ".<lock file name>.mte-save-XXXXXX" beside the lock, on disk when durable;
// its name, or nothing with *error set on failure (the temporary file removed).
std::optional<QByteArray> writeTemp(
    const QString& lockFile, const QByteArray& bytes, QString* error, bool durable = true)
{
    const QFileInfo info(lockFile);
    QByteArray path = QFile::encodeName(
                          info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".mte-save-"))
        + "XXXXXX";
    const FileDescriptor fd(::mkostemp(path.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *error = systemError(errno);
        return std::nullopt;
    }
    // Readable by all, whatever the umask: an unreadable lock would be taken for a stale one. Some
    // file systems (FAT) refuse modes; theirs come from the mount.
    (void)::fchmod(fd.get(), 0644);
    if (!writeAll(fd.get(), bytes) || (durable && ::fsync(fd.get()) != 0)) {
        *error = systemError(errno);
        ::unlink(path.constData());
        return std::nullopt;
    }
    return path;
}

enum class Step { Done, Changed, Failed };

// A lock just taken holds no record yet, and no edits exist before the
// document's synced setPayload() gives it one: one lost to a power cut
// loses nothing, so taking it waits for no disk.
constexpr bool TakenDurably = false;

// Makes the lock where there is none. It appears whole, by a link to a written temporary file, so
// no other editor can find it empty and take it for one left by a crash.
Step createLock(const QString& lockFile, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(lockFile);
    const std::optional<QByteArray> temp = writeTemp(lockFile, bytes, error, TakenDurably);
    if (!temp)
        return Step::Failed;
    const int linked = ::link(temp->constData(), name.constData());
    const int code = errno;
    ::unlink(temp->constData());
    if (linked == 0)
        return Step::Done;
    if (code == EEXIST)
        return Step::Changed;
    if (code != EPERM && code != ENOTSUP && code != EOPNOTSUPP && code != ENOSYS && code != EMLINK) {
        *error = systemError(code);
        return Step::Failed;
    }

    // No hard links here (FAT, some network shares): made in place, so for the moment between
    // creating and writing it another editor could find it empty and take it over.
    const FileDescriptor fd(
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        if (errno == EEXIST)
            return Step::Changed;
        *error = systemError(errno);
        return Step::Failed;
    }
    (void)::fchmod(fd.get(), 0644);
    if (!writeAll(fd.get(), bytes)) {
        *error = systemError(errno);
        ::unlink(name.constData());
        return Step::Failed;
    }
    return Step::Done;
}

// Held while a stale lock is checked once more and replaced, so that of two editors that judged it
// stale only the first replaces it and the other finds it changed. An flock of the folder: the
// kernel drops it with the process, so it cannot be left behind, and it makes no file.
class FolderGuard {
public:
    enum State { Held, Busy, Unavailable };
    explicit FolderGuard(const QString& file)
        : fd_(
            ::open(QFile::encodeName(QFileInfo(file).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_.get() < 0)
            state_ = Unavailable;
        else if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)
            state_ = Held;
        else
            state_ = errno == EWOULDBLOCK ? Busy : Unavailable;
    }
    State state() const { return state_; }

private:
    FileDescriptor fd_; // closing it unlocks
    State state_ = Unavailable;
};

// Replaces the stale lock seen (as lstat found it) by ours.
Step takeOver(const QString& lockFile, const QByteArray& bytes, const struct stat& seen, QString* error)
{
    const QByteArray name = QFile::encodeName(lockFile);
    const std::optional<QByteArray> temp = writeTemp(lockFile, bytes, error, TakenDurably);
    if (!temp)
        return Step::Failed;
    Step step = Step::Changed;
    for (int poll = 0; poll <= GuardPolls; ++poll) {
        const FolderGuard guard(lockFile);
        if (guard.state() == FolderGuard::Busy) {
            const timespec pause { 0, 100 * 1000 };
            ::nanosleep(&pause, nullptr);
            continue;
        }
        // What is left where the folder cannot be locked (some network shares): another editor
        // that checks the same stale lock between this check and the rename replaces ours with
        // its own; the caller's look after the rename catches that unless that rename comes later
        // still. Either way release() and setPayload() touch only the file we made.
        struct stat now { };
        if (::lstat(name.constData(), &now) == 0 && sameFile(seen, now)) {
            step = ::rename(temp->constData(), name.constData()) == 0 ? Step::Done : Step::Failed;
            if (step == Step::Failed)
                *error = systemError(errno);
        }
        break;
    }
    if (step != Step::Done)
        ::unlink(temp->constData());
    return step;
}

// The lock at name as it is now, read without blocking or following a link.
std::optional<EditLock::Contents> readLock(const QByteArray& name)
{
    const FileDescriptor fd(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    struct stat st { };
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readAll(fd.get(), MaxLockSize);
    return bytes ? EditLock::parse(*bytes) : std::nullopt;
}

} // namespace

EditLock::EditLock(QString lockFile)
    : lockFile_(std::move(lockFile))
{
}

EditLock::~EditLock()
{
    release();
}

EditLock::Holder EditLock::thisProcess()
{
    Holder holder;
    holder.pid = ::getpid();
    if (const std::optional<ProcessStat> stat = readProcessStat(holder.pid))
        holder.startTime = stat->startTime;
    holder.bootId = bootId();
    holder.host = QSysInfo::machineHostName();
    holder.machineId = QString::fromLatin1(QSysInfo::machineUniqueId());
    holder.application = QCoreApplication::applicationName();
    return holder;
}

QByteArray EditLock::format(const Contents& contents)
{
    const Holder& holder = contents.holder;
    QByteArray bytes = QByteArray(Title) + '\n';
    bytes += "process: " + QByteArray::number(holder.pid) + '\n';
    bytes += "started: " + QByteArray::number(holder.startTime) + '\n';
    bytes += "boot: " + oneLine(holder.bootId) + '\n';
    bytes += "host: " + oneLine(holder.host) + '\n';
    bytes += "machine: " + oneLine(holder.machineId) + '\n';
    bytes += "application: " + oneLine(holder.application) + '\n';
    bytes += "token: " + oneLine(holder.token) + '\n';
    bytes += '\n';
    bytes += contents.payload;
    return bytes;
}

std::optional<EditLock::Contents> EditLock::parse(const QByteArray& bytes)
{
    const auto validPid = [](const QByteArray& text, qint64* pid) {
        bool ok = false;
        *pid = text.toLongLong(&ok);
        // Digits only: toLongLong also takes signs and blanks, and kill() reads 0 and -1 as groups.
        return ok && !text.isEmpty()
            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) && *pid > 0
            && *pid <= INT_MAX;
    };

    Contents contents;
    const QByteArray title = QByteArray(Title) + '\n';
    if (bytes.startsWith(title)) {
        // The holder's lines end at the first blank line; everything after it is the payload.
        const qsizetype blank = bytes.indexOf("\n\n", title.size() - 1);
        if (blank < 0)
            return std::nullopt;
        bool hasPid = false;
        for (const QByteArray& line : bytes.mid(title.size(), blank + 1 - title.size()).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            Holder& holder = contents.holder;
            if (key == "process")
                hasPid = validPid(value, &holder.pid);
            else if (key == "started")
                holder.startTime = value.toULongLong();
            else if (key == "boot")
                holder.bootId = QString::fromUtf8(value);
            else if (key == "host")
                holder.host = QString::fromUtf8(value);
            else if (key == "machine")
                holder.machineId = QString::fromUtf8(value);
            else if (key == "application")
                holder.application = QString::fromUtf8(value);
            else if (key == "token")
                holder.token = QString::fromUtf8(value);
        }
        if (!hasPid)
            return std::nullopt;
        contents.payload = bytes.mid(blank + 2);
        return contents;
    }

    // QLockFile's: process id, application, host, machine id, boot id, one a line.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !validPid(lines[0], &contents.holder.pid) || lines[2].isEmpty())
        return std::nullopt;
    contents.holder.application = QString::fromUtf8(lines[1]);
    contents.holder.host = QString::fromUtf8(lines[2]);
    contents.holder.machineId = QString::fromUtf8(lines.value(3));
    contents.holder.bootId = QString::fromUtf8(lines.value(4));
    return contents;
}

EditLock::Outcome EditLock::acquire(const QByteArray& payload)
{
    if (held_)
        return { true, {}, std::nullopt };
    const QString lock = native(lockFile_);
    const QString realFile
        = native(lockFile_.endsWith(QLatin1String(".lock")) ? lockFile_.chopped(5) : lockFile_);
    const auto refuse = [](const QString& message) { return Outcome { false, message, std::nullopt }; };
    const auto fail = [](const QString& message) { return Outcome { false, message, std::nullopt, true }; };
    if (payload.size() > MaxPayload) {
        return refuse(QStringLiteral("The lock file %1 cannot be made: what it would keep is over %2 MB.")
                          .arg(lock, QString::number(MaxPayload >> 20)));
    }

    Holder me = thisProcess();
    me.token = newToken();
    const QByteArray bytes = format({ me, payload });
    const QByteArray name = QFile::encodeName(lockFile_);
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QString error;
        struct stat seen { };
        if (::lstat(name.constData(), &seen) != 0) {
            if (const int code = errno; code != ENOENT) {
                return fail(QStringLiteral("The lock file %1 cannot be checked (%2); the theme can be opened "
                                           "when its folder can be read.")
                                .arg(lock, systemError(code)));
            }
            const Step step = createLock(lockFile_, bytes, &error);
            if (step == Step::Changed)
                continue;
            if (step == Step::Failed) {
                return fail(QStringLiteral("The lock file %1 cannot be made (%2); the theme can be opened "
                                           "for editing when its folder can be written.")
                                .arg(lock, error));
            }
            hold(me);
            replaced_.reset();
            return { true, {}, std::nullopt };
        }
        if (!S_ISREG(seen.st_mode)) {
            return refuse(QStringLiteral("The lock file %1 is %2, not a lock this editor made; remove it to "
                                         "open this theme.")
                              .arg(lock, kindOf(seen.st_mode)));
        }
        const QString tooLarge
            = QStringLiteral("The lock file %1 is over %2 MB, not a lock this editor made; "
                             "remove it to open this theme.")
                  .arg(lock, QString::number(MaxLockSize >> 20));
        if (seen.st_size > MaxLockSize)
            return refuse(tooLarge);

        // Read without blocking or following a link, and only the file lstat saw.
        std::optional<QByteArray> found;
        {
            const FileDescriptor fd(
                ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
            struct stat opened { };
            if (const int code = errno; fd.get() < 0) {
                if (code == ENOENT || code == ELOOP)
                    continue; // gone or swapped for a link since lstat: look again
                // Unreadable locks are stale; running out of descriptors or memory says nothing of the lock.
                if (code != EACCES && code != EPERM && code != EIO) {
                    return fail(
                        QStringLiteral("The lock file %1 cannot be read (%2); the theme can be opened "
                                       "when it can.")
                            .arg(lock, systemError(code)));
                }
            } else if (::fstat(fd.get(), &opened) != 0 || opened.st_dev != seen.st_dev
                || opened.st_ino != seen.st_ino) {
                continue;
            } else {
                found = readAll(fd.get(), MaxLockSize);
                if (!found && errno == EFBIG)
                    return refuse(tooLarge);
            }
        }

        const std::optional<Contents> contents = found ? parse(*found) : std::nullopt;
        if (contents) {
            const Holder& holder = contents->holder;
            if (!sameHost(holder, me)) {
                return refuse(
                    QStringLiteral("The file %1 is already open in %2. It can be opened again when that "
                                   "editor has closed it; if no editor runs on %3, remove the lock "
                                   "file %4.")
                        .arg(realFile, holderName(holder, false),
                            holder.host.isEmpty() ? QStringLiteral("that computer") : holder.host, lock));
            }
            if (holderRuns(holder, me)) {
                return refuse(
                    QStringLiteral("The file %1 is already open in %2. It can be opened again when that "
                                   "editor has closed it.")
                        .arg(realFile, holderName(holder, true)));
            }
        }

        // Stale: empty, unreadable, no holder we can read, or one that has ended.
        const Step step = takeOver(lockFile_, bytes, seen, &error);
        if (step == Step::Changed)
            continue;
        if (step == Step::Failed) {
            return fail(QStringLiteral("The lock file %1 was left by an editor that has ended, but it cannot "
                                       "be replaced (%2); remove it to open this theme.")
                            .arg(lock, error));
        }
        hold(me);
        if (!stillOurs()) {
            forget();
            continue; // another editor took it over at the same moment
        }
        replaced_ = found.value_or(QByteArray());
        return { true, {}, contents ? contents->payload : QByteArray() };
    }
    return refuse(QStringLiteral(
        "The lock file %1 changed each time it was checked (another editor may be opening this "
        "theme); try opening the theme again.")
                      .arg(lock));
}

WriteResult EditLock::setPayload(const QByteArray& payload)
{
    const QString lock = native(lockFile_);
    if (!held_)
        return { false, QStringLiteral("the lock file %1 is not held by this editor").arg(lock) };
    if (payload.size() > MaxPayload) {
        return { false,
            QStringLiteral("what the lock file %1 would keep is over %2 MB")
                .arg(lock, QString::number(MaxPayload >> 20)) };
    }

    QString error;
    const std::optional<QByteArray> temp = writeTemp(lockFile_, format({ holder_, payload }), &error);
    if (!temp)
        return { false, QStringLiteral("cannot write the lock file %1: %2").arg(lock, error) };
    if (!stillOurs()) {
        ::unlink(temp->constData());
        forget();
        return { false,
            QStringLiteral("the lock file %1 was removed or replaced by another program").arg(lock) };
    }
    if (::rename(temp->constData(), QFile::encodeName(lockFile_).constData()) != 0) {
        error = systemError(errno);
        ::unlink(temp->constData());
        return { false, QStringLiteral("cannot write the lock file %1: %2").arg(lock, error) };
    }
    syncFolderOf(lockFile_);
    return {};
}

void EditLock::release()
{
    if (!held_)
        return;
    // Only the file we made, and not from a forked child, which would remove its parent's lock.
    if (::getpid() == holder_.pid && stillOurs())
        ::unlink(QFile::encodeName(lockFile_).constData());
    forget();
}

void EditLock::abandon()
{
    forget();
}

void EditLock::giveBack()
{
    if (!held_ || !replaced_) {
        release();
        return;
    }
    QString error;
    const std::optional<QByteArray> temp = writeTemp(lockFile_, *replaced_, &error);
    if (temp && (!stillOurs() || ::rename(temp->constData(), QFile::encodeName(lockFile_).constData()) != 0))
        ::unlink(temp->constData());
    else if (temp)
        syncFolderOf(lockFile_);
    forget();
}

bool EditLock::stillOurs() const
{
    const std::optional<Contents> now = readLock(QFile::encodeName(lockFile_));
    return now && now->holder.pid == holder_.pid && now->holder.token == holder_.token;
}

void EditLock::hold(const Holder& holder)
{
    held_ = true;
    holder_ = holder;
    markHeld(holder_.token, true);
}

void EditLock::forget()
{
    if (held_)
        markHeld(holder_.token, false);
    held_ = false;
}

} // namespace mte
