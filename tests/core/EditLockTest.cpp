// SPDX-License-Identifier: GPL-3.0-or-later
// The lock beside each real file of an open theme: refused when it is no lock of ours or its
// holder runs, taken over (its payload handed back) when its holder has ended, and never a
// reason to hang.

#include "core/EditLock.h"

#include "support/HostileSupport.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mte::test {
namespace {

// Drives EditLock with real files and real processes. A typical test puts a lock into a temporary
// folder, lets an EditLock try to acquire it, and then checks the outcome, the message and the
// bytes left on disk. Locks of other holders are forged by lockOf or left by forked children,
// because whether a lock is stale depends on whether its holder still runs. The life of a lock is
// acquire, perhaps setPayload, then release or abandon, and only an abandoned one stays for the
// next editor. Paths expected in messages go through this conversion first.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A lock as another holder wrote it: this process with some of its fields changed.
QByteArray lockOf(const std::function<void(EditLock::Holder&)>& change, const QByteArray& payload)
{
    // Starting from a true description of this process means that the fields changed by the caller
    // are the sole difference from a lock made here. With no change at all, the lock names this
    // very process.
    EditLock::Holder holder = EditLock::thisProcess();
    change(holder);
    return EditLock::format({ holder, payload });
}

// The id of a process that has ended and been reaped.
qint64 endedPid()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of buffers that the child copied from the
    // test program; a normal exit would run them a second time.
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A child process that does work, then waits until this object goes.
class LiveProcess {
public:
    // Two pipes connect parent and child: ready carries the result of the work back, and hold
    // keeps the child alive. The constructor returns after the work is done, so a lock taken by it
    // is already on disk. If a pipe cannot be made, ok() stays false.
    explicit LiveProcess(const std::function<bool()>& work = [] { return true; })
    {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            // Runs after the fork, so whatever the work acquires belongs to the child's process
            // id.
            const char done = work() ? '1' : '0';
            (void)::write(ready[1], &done, 1);
            char c;
            // Nothing is written to this pipe. The read ends when the last write end closes, which
            // is why the child closed its own copy above; a signal that interrupts the wait starts
            // it again.
            while (::read(hold[0], &c, 1) < 0 && errno == EINTR) { }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char done = '0';
        // A child that dies before reporting closes the pipe, the read returns 0, and ok() is
        // false instead of the parent hanging.
        ok_ = pid_ > 0 && ::read(ready[0], &done, 1) == 1 && done == '1';
        ::close(ready[0]);
    }
    // The pipe must be closed before the wait: the child leaves when it sees the end of the pipe,
    // so the reverse order would block for ever.
    ~LiveProcess()
    {
        if (hold_ >= 0)
            ::close(hold_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;
    pid_t pid() const { return pid_; }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
    bool ok_ = false;
};

// A child that has ended and is not reaped yet: its process is still listed, with its start time.
class EndedChild {
public:
    EndedChild()
    {
        int told[2];
        if (::pipe(told) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Asked for in the child, because the parent needs the start time that belongs to the
            // child's process id.
            const quint64 start = EditLock::thisProcess().startTime;
            (void)::write(told[1], &start, sizeof start);
            ::_exit(0);
        }
        ::close(told[1]);
        // A short or failed read leaves 0, which the test using this class refuses as a failed
        // setup.
        if (::read(told[0], &startTime_, sizeof startTime_) != sizeof startTime_)
            startTime_ = 0;
        ::close(told[0]);
        // WNOWAIT waits for the end of the child but leaves it unreaped, so its process id stays
        // taken and its entry stays listed until the destructor collects it.
        siginfo_t info {};
        ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT);
    }
    ~EndedChild() { ::waitpid(pid_, nullptr, 0); }
    EndedChild(const EndedChild&) = delete;
    EndedChild& operator=(const EndedChild&) = delete;
    pid_t pid() const { return pid_; }
    quint64 startTime() const { return startTime_; }

private:
    pid_t pid_ = -1;
    quint64 startTime_ = 0;
};

bool haveProc()
{
    return QFileInfo::exists(QStringLiteral("/proc/self/stat"));
}

QStringList tempFilesIn(const QString& dir)
{
    // The Hidden flag also finds names that begin with a dot. An empty list shows that replacing a
    // lock left no temporary file behind.
    return QDir(dir).entryList({ QStringLiteral("*.mte-save-*") }, QDir::Files | QDir::Hidden);
}

TEST(EditLockTest, ALockThatIsNoRegularFileIsRefusedAtOnceNamingItAndItsKind)
{
    const Watchdog watchdog(30); // a FIFO opened for reading would block for ever
    struct Case {
        const char* kind;
        std::function<bool(const TempDir&, const QString& lock)> make;
    };
    const Case cases[] = {
        { "a folder", [](const TempDir&, const QString& lock) { return QDir().mkdir(lock); } },
        // Even to a lock that would be taken over: a link is never followed.
        { "a symbolic link",
            [](const TempDir& dir, const QString& lock) {
                // The target is an empty file, and an empty lock counts as stale. If the link were
                // followed, the takeover would go ahead and change the target, which the last
                // check would see.
                return QFile::link(dir.write("elsewhere", {}), lock);
            } },
        { "a FIFO",
            [](const TempDir&, const QString& lock) {
                return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        ASSERT_TRUE(c.make(dir, lock));
        // lstat describes the link itself, where stat would describe its target. Inode and mode
        // are compared after the refusal to show that the same object is still there.
        struct stat before { };
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &before), 0);

        EditLock editLock(lock);
        const EditLock::Outcome outcome = editLock.acquire("mine");
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(editLock.isHeld());
        EXPECT_FALSE(outcome.abandonedPayload);
        EXPECT_EQ(outcome.message.toStdString(),
            QStringLiteral(
                "The lock file %1 is %2, not a lock this editor made; remove it to open this theme.")
                .arg(native(lock), QLatin1String(c.kind))
                .toStdString());
        struct stat after { };
        ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &after), 0);
        EXPECT_TRUE(after.st_ino == before.st_ino && after.st_mode == before.st_mode)
            << "the refused file was replaced";
        if (QFileInfo::exists(dir.file("elsewhere"))) {
            EXPECT_EQ(readBytes(dir.file("elsewhere")), QByteArray()) << "the link was followed";
        }
    }
}

TEST(EditLockTest, AStaleLockIsTakenOverAndItsPayloadHandedBack)
{
    const Watchdog watchdog(60);
    if (!haveProc())
        GTEST_SKIP() << "start times and boot ids are read from /proc";
    // Lives through the whole test, so that the cases below have a process id that is really in
    // use and differs from the lock in its start time or boot id.
    const LiveProcess live;
    ASSERT_TRUE(live.ok());
    const EndedChild zombie;
    ASSERT_NE(zombie.startTime(), 0u);
    const QByteArray kept = "real=1 2 3\r\nsize=42\r\n";
    struct Case {
        const char* name;
        std::function<void(const QString& lock)> make;
        // The payload that acquire must hand back. It stays empty for locks from which none can be
        // read.
        QByteArray abandoned;
        bool unreadable = false;
    };
    // Builds the step that writes a lock. The bytes are captured by value because the step runs
    // later, in the loop, when the temporary argument is long gone.
    const auto write
        = [](const QByteArray& bytes) { return [bytes](const QString& lock) { writeBytes(lock, bytes); }; };
    const Case cases[] = {
        { "empty, as a crash before it was written leaves it", write({}), {} },
        { "garbage", write(bytes("no lock\n\0\xff\n\n")), {} },
        { "a title but no holder", write("Melodrex Theme Edit edit lock\nprocess: -1\n\n" + kept), {} },
        // Its holder has ended: read, it would hand back its payload.
        { "unreadable", write(lockOf([](EditLock::Holder& h) { h.pid = endedPid(); }, kept)), {}, true },
        { "an ended process", write(lockOf([](EditLock::Holder& h) { h.pid = endedPid(); }, kept)), kept },
        { "an ended process not yet reaped",
            write(lockOf(
                [&](EditLock::Holder& h) {
                    // Process id and start time both match a listed process, so just its state
                    // shows that it has ended.
                    h.pid = zombie.pid();
                    h.startTime = zombie.startTime();
                },
                kept)),
            kept },
        { "a running process with another start time",
            write(lockOf(
                [&](EditLock::Holder& h) {
                    // The process id is in use but the start time differs, as when the number has
                    // gone to a new process after the holder ended.
                    h.pid = live.pid();
                    h.startTime = 1;
                },
                kept)),
            kept },
        { "a running process of another boot",
            write(lockOf(
                [&](EditLock::Holder& h) {
                    // A process id has meaning within one boot, so a lock from another boot is
                    // stale even though the number is in use now.
                    h.pid = live.pid();
                    h.startTime = 0;
                    h.bootId = QStringLiteral("00000000-0000-0000-0000-000000000000");
                },
                kept)),
            kept },
        { "this process, left by abandon()", write(lockOf([](EditLock::Holder&) {}, kept)), kept },
        { "a QLockFile of an ended process",
            [](const QString& lock) {
                const pid_t child = ::fork();
                if (child == 0) {
                    // Leaving by _exit runs no destructor, so the lock file stays on disk as it
                    // would after a crash. The parent reaps the child before the takeover is
                    // tried.
                    QLockFile legacy(lock);
                    ::_exit(legacy.tryLock(0) ? 0 : 1);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
            },
            {} },
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        c.make(lock);
        ASSERT_TRUE(QFileInfo(lock).isFile());
        if (c.unreadable) {
            ASSERT_TRUE(QFile::setPermissions(lock, {}));
        }

        // Used both in this process and in a forked child. A child's failed expectations do not
        // reach the parent's test result, so the outcome is also returned and passed on as an exit
        // status.
        const auto takeOver = [&] {
            EditLock editLock(lock);
            const EditLock::Outcome outcome = editLock.acquire("mine");
            EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
            EXPECT_TRUE(editLock.isHeld());
            // An empty payload is not the same as none: a value, even an empty one, says that a
            // stale lock was taken over, while nullopt says that there was no lock.
            EXPECT_EQ(outcome.abandonedPayload, std::optional<QByteArray>(c.abandoned));
            const std::optional<EditLock::Contents> now = EditLock::parse(readBytes(lock));
            EXPECT_TRUE(now && now->holder.pid == ::getpid() && now->payload == "mine");
            EXPECT_EQ(tempFilesIn(dir.path()), QStringList());
            return !::testing::Test::HasFailure();
        };
        if (!c.unreadable || ::geteuid() != 0) {
            takeOver();
            continue;
        }
        // Root reads anything: the taker runs as nobody, the lock stays root's with no permissions.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to go first, since after giving up root the process may no longer
            // change it. Status 77 tells the parent that the change of user failed, which skips
            // this case and is not an error.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(77);
            // Confirms the conditions of the case for the new user: the lock must be unreadable
            // and the folder writable. Otherwise the takeover would prove nothing, and status 78
            // says so.
            if (::access(QFile::encodeName(lock).constData(), R_OK) == 0
                || ::access(QFile::encodeName(dir.path()).constData(), W_OK | X_OK) != 0)
                ::_exit(78);
            ::_exit(takeOver() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) {
            skipped
                = "unreadable: cannot become an unprivileged user, and root reads a lock without permissions";
            continue;
        }
        if (WEXITSTATUS(status) == 78) {
            skipped
                = "unreadable: to an unprivileged user the lock is still readable or its folder out of reach";
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "taking over the unreadable lock failed in the child";
        // The lock object lives inside takeOver and is destroyed when that returns, before _exit,
        // so the file must already have been released.
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the child's lock stayed after it was released";
    }
    // The skip is reported after the loop, so that one case that cannot run here does not keep the
    // others from running.
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

TEST(EditLockTest, AStaleLockThatAnotherEditorIsReplacingIsLeftToIt)
{
    const TempDir dir;
    // An empty lock is stale and would normally be taken over, so a refusal here comes from the
    // hold on the folder.
    const QString lock = dir.write("Aurora.ini.lock", {});
    // What another editor holds while it checks the stale lock once more and replaces it.
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // flock belongs to the open file, not to the process. A second open of the folder in this same
    // process is therefore shut out just as another editor would be.
    ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);

    EditLock editLock(lock);
    // The folder is let go by this same thread after the call returns, so acquire has to give up
    // in the end; waiting for the folder without a limit would hang the test.
    const EditLock::Outcome outcome = editLock.acquire("mine");
    ::close(folder);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(
        outcome.message.contains(native(lock)) && outcome.message.contains("try opening the theme again"))
        << outcome.message.toStdString();
    EXPECT_EQ(readBytes(lock), QByteArray());
    EXPECT_EQ(tempFilesIn(dir.path()), QStringList());
}

TEST(EditLockTest, ALockOfARunningEditorIsRefusedNamingItsProcess)
{
    struct Case {
        const char* name;
        // Holds the lock until what it returns goes; sets the holder's process id.
        std::function<std::shared_ptr<void>(const QString& lock, qint64* pid)> hold;
    };
    const Case cases[] = {
        { "an editor in another process",
            [](const QString& lock, qint64* pid) {
                // Held until the child ends (never released: the child leaves by _exit).
                auto child = std::make_shared<LiveProcess>(
                    [lock] { return (new EditLock(lock))->acquire("theirs").ok; });
                *pid = child->ok() ? child->pid() : 0;
                // The shared pointer to void remembers the real type, so dropping it runs the
                // LiveProcess destructor, which lets the child go and reaps it.
                return child;
            } },
        { "an editor holding a QLockFile",
            [](const QString& lock, qint64* pid) {
                auto child
                    = std::make_shared<LiveProcess>([lock] { return (new QLockFile(lock))->tryLock(0); });
                *pid = child->ok() ? child->pid() : 0;
                return child;
            } },
        { "another lock object of this process",
            [](const QString& lock, qint64* pid) {
                // The lock names this process, just like the one "left by abandon()" that is taken
                // over in the stale cases. The difference is that another object still holds it,
                // so matching process ids alone must not make a lock stale.
                auto first = std::make_shared<EditLock>(lock);
                *pid = first->acquire("theirs").ok ? ::getpid() : 0;
                return first;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString real = dir.write("Aurora.ini", "[Theme]\r\n");
        const QString lock = real + ".lock";
        qint64 pid = 0;
        const std::shared_ptr<void> holder = c.hold(lock, &pid);
        // A 0 means that the holder could not take the lock in the first place, and the refusal
        // below would then be tested against nothing.
        ASSERT_NE(pid, 0);
        const QByteArray before = readBytes(lock);

        EditLock editLock(lock);
        const EditLock::Outcome outcome = editLock.acquire("mine");
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(editLock.isHeld());
        EXPECT_FALSE(outcome.abandonedPayload);
        EXPECT_EQ(outcome.message.toStdString(),
            QStringLiteral(
                "The file %1 is already open in %2 (process %3 on this computer). It can be opened "
                "again when that editor has closed it.")
                .arg(native(real),
                    // QLockFile names the program file, not the application.
                    QByteArray(c.name).contains("QLockFile")
                        ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                        : QCoreApplication::applicationName())
                .arg(pid)
                .toStdString());
        EXPECT_EQ(readBytes(lock), before);
    }
}

TEST(EditLockTest, ALockOfAnotherComputerIsRefusedNamingTheComputerAndTheLockFile)
{
    const qint64 ended = endedPid(); // here it would be stale; there it may run
    struct Case {
        const char* name;
        std::function<void(EditLock::Holder&)> change;
    };
    const Case cases[] = {
        { "another host name", [](EditLock::Holder& h) { h.host = QStringLiteral("studio-pc"); } },
        { "the same host name on another machine",
            [](EditLock::Holder& h) { h.machineId = QStringLiteral("0123456789abcdef0123456789abcdef"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a machine id of its own this computer has nothing to compare, so the case about
        // the same host name cannot be told from a local lock.
        if (EditLock::thisProcess().machineId.isEmpty() && QByteArray(c.name).contains("machine"))
            continue; // no machine id here to differ from
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        const QByteArray bytes = lockOf(
            [&](EditLock::Holder& h) {
                h.pid = ended;
                c.change(h);
            },
            "theirs");
        writeBytes(lock, bytes);
        // Read back from the lock because one case changes the host name and the other keeps this
        // computer's.
        const QString host = EditLock::parse(bytes)->holder.host;

        EditLock editLock(lock);
        const EditLock::Outcome outcome = editLock.acquire("mine");
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.abandonedPayload);
        // Each arg call fills the lowest placeholders still open, so the calls must follow their
        // numbering. The host fills %4 in both of its places.
        EXPECT_EQ(outcome.message.toStdString(),
            QStringLiteral(
                "The file %1 is already open in %2 (process %3 on %4). It can be opened again when "
                "that editor has closed it; if no editor runs on %4, remove the lock file %5.")
                .arg(native(dir.file("Aurora.ini")), QCoreApplication::applicationName())
                .arg(ended)
                .arg(host, native(lock))
                .toStdString());
        EXPECT_EQ(readBytes(lock), bytes);
    }
}

TEST(EditLockTest, ReleaseRemovesTheLockAbandonLeavesItForTheNextEditorAndTheDestructorReleases)
{
    struct Case {
        const char* name;
        std::function<void(EditLock&)> end;
        bool left;
    };
    const Case cases[] = {
        { "release", [](EditLock& lock) { lock.release(); }, false },
        { "abandon", [](EditLock& lock) { lock.abandon(); }, true },
        { "destructor", [](EditLock&) {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        {
            // The inner block ends the object's life before the file is looked for, which is what
            // the destructor case tests. For the other two it shows that destruction changes
            // nothing after release or abandon.
            EditLock editLock(lock);
            const EditLock::Outcome outcome = editLock.acquire("at open");
            ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
            EXPECT_FALSE(outcome.abandonedPayload) << "there was no lock to take over";
            EXPECT_TRUE(QFileInfo(lock).isFile());
            c.end(editLock);
            // Release and abandon both end the hold at once. In the destructor case nothing has
            // happened yet, so the lock is still held here.
            EXPECT_EQ(editLock.isHeld(), c.name == std::string("destructor"));
        }
        EXPECT_EQ(QFileInfo::exists(lock), c.left);

        EditLock next(lock);
        const EditLock::Outcome outcome = next.acquire("next");
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        // After abandon the next editor receives "at open"; after a release there is nothing to
        // take over and the payload is absent.
        EXPECT_EQ(outcome.abandonedPayload, c.left ? std::optional<QByteArray>("at open") : std::nullopt);
    }
}

TEST(EditLockTest, ThePayloadRoundTripsBehindLinesThatNameTheHolder)
{
    // Several of these imitate the lock's own layout, with blank lines, header fields or the title
    // line. A parser must end the header at the first blank line and take the rest as it is.
    // bytes() serves the literal with a zero byte, where QByteArray's plain constructor from a C
    // string would stop.
    const QByteArray payloads[] = {
        {},
        "C:\\Games\\Melodrex\\Themes\\Aurora.ini\r\n1700000000 4096\r\n",
        "\n\nblank lines first, inside\n\n\nand last\n\n",
        "process: 1\nhost: elsewhere\n",
        "Melodrex Theme Edit edit lock\nprocess: 1\n\n",
        bytes("\0\xff\xfe binary\r without ending"),
    };
    for (const QByteArray& payload : payloads) {
        SCOPED_TRACE(payload.toStdString());
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        // The payload arrives in two ways, given to acquire or put in place of "first" by
        // setPayload, and both must leave the same file.
        for (const bool rewritten : { false, true }) {
            EditLock editLock(lock);
            ASSERT_TRUE(editLock.acquire(rewritten ? QByteArray("first") : payload).ok);
            if (rewritten) {
                ASSERT_TRUE(editLock.setPayload(payload).ok);
            }
            const QByteArray onDisk = readBytes(lock);
            EXPECT_TRUE(onDisk.startsWith(
                "Melodrex Theme Edit edit lock\nprocess: " + QByteArray::number(::getpid()) + "\n"))
                << onDisk.toStdString();
            EXPECT_TRUE(onDisk.contains("\nhost: " + QSysInfo::machineHostName().toUtf8() + "\n"));
            EXPECT_TRUE(onDisk.endsWith("\n\n" + payload));
            // Keeps the file, so that the next acquire reads the payload back by taking the lock
            // over. That second lock is released at the end of the round, which leaves the folder
            // clear for the next one.
            editLock.abandon();

            EditLock next(lock);
            const EditLock::Outcome outcome = next.acquire();
            EXPECT_EQ(outcome.abandonedPayload, std::optional<QByteArray>(payload));
        }
    }
}

TEST(EditLockTest, SetPayloadReplacesTheWholeFile)
{
    const TempDir dir;
    const QString lock = dir.file("Aurora.ini.lock");
    EditLock editLock(lock);
    // Without a successful acquire there is no lock to write to, so the call must fail.
    EXPECT_FALSE(editLock.setPayload("x").ok) << "a lock not held was written";
    ASSERT_TRUE(editLock.acquire("old").ok);
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &before), 0);

    ASSERT_TRUE(editLock.setPayload("new").ok);
    struct stat after { };
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &after), 0);
    // The new file exists beside the old one before it takes its name, so the two cannot share an
    // inode. Equal numbers would mean that the old file had been overwritten.
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, where a crash leaves half a lock";
    EXPECT_EQ(after.st_mode & 0777, 0644u);
    EXPECT_EQ(EditLock::parse(readBytes(lock))->payload, "new");
    EXPECT_EQ(tempFilesIn(dir.path()), QStringList());
    EXPECT_TRUE(editLock.isHeld());
}

TEST(EditLockTest, ALockLostToAnotherEditorIsNeitherRewrittenNorRemoved)
{
    struct Case {
        const char* name;
        std::function<void(EditLock&)> act;
    };
    const Case cases[] = {
        { "setPayload",
            [](EditLock& lock) {
                // The loss is noticed when writing: the call fails, names the file, and the object
                // no longer counts itself as the holder.
                const WriteResult result = lock.setPayload("mine again");
                EXPECT_FALSE(result.ok);
                EXPECT_TRUE(result.error.contains(native(lock.fileName()))) << result.error.toStdString();
                EXPECT_FALSE(lock.isHeld());
            } },
        { "release", [](EditLock& lock) { lock.release(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString lock = dir.file("Aurora.ini.lock");
        EditLock first(lock);
        ASSERT_TRUE(first.acquire("mine").ok);
        // Someone removed it and another editor took the file: it is theirs now.
        ASSERT_TRUE(QFile::remove(lock));
        EditLock other(lock);
        ASSERT_TRUE(other.acquire("theirs").ok);
        // Taken before the first object acts, so the comparison afterwards shows that the other
        // editor's lock kept all its bytes. Having once acquired the path gives no right to a file
        // that now belongs to someone else.
        const QByteArray theirs = readBytes(lock);

        c.act(first);
        EXPECT_EQ(readBytes(lock), theirs);
        EXPECT_EQ(tempFilesIn(dir.path()), QStringList());
    }
}

TEST(EditLockTest, ANewLockIsReadableByOtherEditorsWhateverTheUmask)
{
    // Unreadable locks count as stale, so a private one would be taken from under us.
    const TempDir dir;
    const QString lock = dir.file("Aurora.ini.lock");
    // With this mask a file created as 0644 would end up as 0600. The mask applies to the whole
    // process, so it is put back before the first assertion, which could leave the test early.
    const mode_t old = ::umask(077);
    EditLock editLock(lock);
    const bool ok = editLock.acquire().ok;
    ::umask(old);
    ASSERT_TRUE(ok);
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(lock).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(EditLockTest, ALockThatCannotBeMadeIsRefusedNamingIt)
{
    const TempDir dir;
    // The folder in this path does not exist, so there is nowhere to create the file and acquire
    // fails with no other lock involved.
    const QString lock = dir.file("missing/Aurora.ini.lock");
    EditLock editLock(lock);
    const EditLock::Outcome outcome = editLock.acquire();
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(editLock.isHeld());
    // Just the beginning is compared, as the reason in the brackets may differ between systems.
    EXPECT_TRUE(
        outcome.message.startsWith(QStringLiteral("The lock file %1 cannot be made (").arg(native(lock))))
        << outcome.message.toStdString();
}

} // namespace
} // namespace mte::test
