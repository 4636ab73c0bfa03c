/*
 * Edits a theme through working copies beside its real files and writes those back on save. open()
 * locks the files, makes the copies and points the editor state at them; edit() runs a writer,
 * compares the copies before and after, and pushes the differences as one undo step, which
 * applyChanges() later plays in either direction. save() writes a copy over its real file when its
 * hash differs from the one in records_, which describes the real files. known_ and knownStamps_
 * describe the working copies and must change together, since a matching stamp lets the bytes be
 * used without a read.
 */
#include "ThemeDocument.h"

#include "ByteSplice.h"
#include "EditorState.h"
#include "FileIo.h"
#include "IniFile.h"
#include "StatusLine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUndoCommand>
#include <sys/stat.h>

namespace mte {

namespace {

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The defaults stand for nothing at the path: exists is false and the size is -1, which no file
// has.
struct LinkStat {
    bool exists = false;
    bool regular = false;
    bool link = false;
    unsigned mode = 0;
    qint64 size = -1;
    qint64 modifiedNs = -1;
};

// What is at path: with followLinks what a symbolic link names, else the
// link itself; nothing when there is nothing.
std::optional<LinkStat> statAt(const QString& path, bool followLinks)
{
    struct stat st { };
    const QByteArray name = QFile::encodeName(path);
    // stat() fails on a link whose target is gone, while lstat() still describes the link.
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return std::nullopt;
    // The mask 07777 keeps the permission, set-id and sticky bits without the file type. Time is
    // one count of nanoseconds: 2 s and 5 ns give 2000000005.
    return LinkStat { true, S_ISREG(st.st_mode), S_ISLNK(st.st_mode), unsigned(st.st_mode & 07777),
        qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

LinkStat linkStat(const QString& path)
{
    return statAt(path, false).value_or(LinkStat {});
}

std::optional<LinkStat> fileStat(const QString& path)
{
    return statAt(path, true);
}

// "a", "a and b", "a, b and c".
QString spokenList(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// open() finds the locks it already holds by comparing this exact name, so lock names must all be
// built here.
QString lockPath(const QString& realFile)
{
    return realFile + QStringLiteral(".lock");
}

QString holderOf(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QStringLiteral("another editor");
    return QStringLiteral("%1 (process %2 on %3)")
        .arg(application.isEmpty() ? QStringLiteral("another editor") : application)
        .arg(pid)
        .arg(host.isEmpty() ? QStringLiteral("this computer") : host);
}

} // namespace

// One step of the history: how it changed each working copy, as the bytes
// that differ.
class ThemeDocument::FileStep : public QUndoCommand {
public:
    // Made by edit() after the files are written. An entry of changes is empty for a working copy
    // the step left alone.
    FileStep(ThemeDocument& document, const QString& text, const StepTarget& target, int mergeId,
        std::array<std::optional<ByteSplice>, PartCount> changes)
        : QUndoCommand(text)
        , document_(document)
        , target_(target)
        , mergeId_(mergeId)
        , changes_(std::move(changes))
    {
    }

    // QUndoStack tries to merge only steps with equal ids other than -1, so a step made without a
    // mergeId stands alone.
    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* command) override
    {
        // The cast holds only while every command on this stack that has a mergeId is a FileStep.
        const auto* next = static_cast<const FileStep*>(command);
        if (next->target_.tag.compare(target_.tag, Qt::CaseInsensitive) != 0)
            return false;
        // Joined in a copy, so that a refusal half way leaves this step as it was.
        std::array<std::optional<ByteSplice>, PartCount> joined = changes_;
        for (int i = 0; i < PartCount; ++i) {
            if (!next->changes_[i])
                continue;
            if (!joined[i]) {
                joined[i] = next->changes_[i];
                continue;
            }
            // The next step has just been written: the file holds what it made.
            const std::optional<QByteArray> now = document_.currentBytes(i);
            joined[i] = now ? joinSplices(*joined[i], *next->changes_[i], *now) : std::nullopt;
            if (!joined[i])
                return false; // changed outside meanwhile: a step of its own
        }
        changes_ = std::move(joined);
        // A run that ends where it began changes nothing.
        setObsolete(std::all_of(changes_.cbegin(), changes_.cend(),
            [](const std::optional<ByteSplice>& change) { return !change || change->isEmpty(); }));
        // QUndoStack then deletes next, and this step too if it was just marked obsolete.
        return true;
    }

    // The status is set only on full success, so a failure shown by applyChanges() stays visible.
    void undo() override
    {
        if (document_.applyChanges(changes_, false, target_))
            showStatus(document_.state_, QStringLiteral("Undone: ") + text());
    }
    void redo() override
    {
        // The edit itself wrote the files before the step was pushed.
        if (done_ && document_.applyChanges(changes_, true, target_))
            showStatus(document_.state_, QStringLiteral("Redone: ") + text());
        // push() calls redo() once by itself; from then on a call is a real redo.
        done_ = true;
    }

private:
    ThemeDocument& document_;
    StepTarget target_;
    int mergeId_;
    std::array<std::optional<ByteSplice>, PartCount> changes_;
    bool done_ = false;
};

ThemeDocument::ThemeDocument(EditorState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
{
    // isModified() is sent in place of the stack's own flag because a closed theme counts as
    // unchanged whatever the stack says.
    connect(&history_, &QUndoStack::cleanChanged, this, [this] { emit modifiedChanged(isModified()); });
}

ThemeDocument::~ThemeDocument() = default;

QString ThemeDocument::realFile(Part part) const
{
    switch (part) {
    case Part::Theme:
        return choice_.themeFile;
    case Part::Skin:
        return choice_.skinFile;
    case Part::Language:
        return choice_.languageFile;
    }
    return {};
}

// Empty while no theme is open, which is why open() builds its paths with workingCopyPath() before
// open_ is set.
QString ThemeDocument::workingCopy(Part part) const
{
    return open_ ? workingCopyPath(realFile(part)) : QString();
}

bool ThemeDocument::isModified() const
{
    return open_ && !history_.isClean();
}

// Nothing when either the read or the stat fails; save() counts that as a change on disk. Only the
// read is given error to fill.
std::optional<ThemeDocument::Record> ThemeDocument::recordOf(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, error);
    const std::optional<LinkStat> st = fileStat(path);
    if (!bytes || !st)
        return std::nullopt;
    return Record { hashOf(*bytes), st->size, st->modifiedNs };
}

// The order matters: refusals, locks, reads and questions come before the first write, and the
// members change only once all writes have succeeded. New locks wait in a local array, so each
// early return drops them by itself and leaves the old ones held. An empty message on failure
// means that the status line has the reason or the author cancelled.
ThemeDocument::Outcome ThemeDocument::open(const ThemeChoice& choice, const OpenQuestions& questions)
{
    const std::array<QString, PartCount> reals { choice.themeFile, choice.skinFile, choice.languageFile };

    // A working-copy name that is a link or a folder is never written through.
    for (const QString& real : reals) {
        const QString copy = workingCopyPath(real);
        const LinkStat st = linkStat(copy);
        if (st.exists && !st.regular) {
            return { false,
                QStringLiteral("The working copy %1 is %2; remove it to open this theme.")
                    .arg(native(copy),
                        st.link ? QStringLiteral("a symbolic link")
                                : QStringLiteral("not an ordinary file")) };
        }
    }

    // One owner per file: locks we already hold (the same theme opened
    // again) carry over, the others must be free.
    QHash<QString, QLockFile*> held;
    for (const auto& lock : locks_) {
        if (lock)
            held.insert(lock->fileName(), lock.get());
    }
    std::array<std::unique_ptr<QLockFile>, PartCount> fresh;
    std::array<bool, PartCount> ours {};
    for (int i = 0; i < PartCount; ++i) {
        const QString name = lockPath(reals[i]);
        if (held.contains(name)) {
            ours[i] = true;
            continue;
        }
        auto lock = std::make_unique<QLockFile>(name);
        lock->setStaleLockTime(0); // only a dead holder makes a lock stale, never its age
        // Zero means no waiting. LockFailedError is a lock held elsewhere; other errors, such as a
        // folder without write permission, take the path below.
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) {
                return { false,
                    QStringLiteral("The file %1 is already open in %2. It can be opened again when that "
                                   "editor has closed it.")
                        .arg(native(reals[i]), holderOf(*lock)) };
            }
            const QString why
                = QStringLiteral("the file %1 cannot be locked for editing").arg(native(reals[i]));
            showFailure(state_, QStringLiteral("Error while saving temporary files ["), why);
            return { false, {} };
        }
        fresh[i] = std::move(lock);
    }

    // Read everything before the first write, so a refusal changes nothing.
    std::array<QByteArray, PartCount> realBytes;
    std::array<LinkStat, PartCount> realStats;
    std::array<bool, PartCount> keep {};
    for (int i = 0; i < PartCount; ++i) {
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(reals[i], &error);
        const std::optional<LinkStat> st = fileStat(reals[i]);
        if (!bytes || !st) {
            showFailure(state_, QStringLiteral("Error while saving temporary files ["), error);
            return { false, {} };
        }
        realBytes[i] = *bytes;
        realStats[i] = *st;
    }
    for (int i = 0; i < PartCount; ++i) {
        // Our own copies (the same theme opened again) were given up when
        // the author agreed to leave the changes.
        const QString copy = workingCopyPath(reals[i]);
        if (ours[i] || !linkStat(copy).exists)
            continue;
        const std::optional<QByteArray> bytes = readWholeFile(copy);
        if (!bytes || *bytes == realBytes[i])
            continue;
        const Recovery answer = questions.recover ? questions.recover(copy, QFileInfo(copy).lastModified())
                                                  : Recovery::Cancel; // never overwritten without asking
        if (answer == Recovery::Cancel)
            return { false, {} };
        // Discard leaves keep false, and the loop below then replaces the copy with the real
        // file's bytes.
        keep[i] = answer == Recovery::Recover;
    }

    for (int i = 0; i < PartCount; ++i) {
        const QString copy = workingCopyPath(reals[i]);
        WriteResult result;
        if (keep[i]) {
            if (::chmod(QFile::encodeName(copy).constData(), mode_t(realStats[i].mode)) != 0)
                result = { false, QStringLiteral("cannot set the mode of %1").arg(native(copy)) };
        } else {
            result
                = writeFileAtomically(copy, realBytes[i], { .refuseLinks = true, .mode = realStats[i].mode });
            if (result.ok)
                keepProfileBytes(copy, realBytes[i]);
        }
        if (!result.ok) {
            showFailure(state_, QStringLiteral("Error while saving temporary files ["), result.error);
            return { false, {} };
        }
    }

    // Switch over: locks of files no longer open go, the new ones stay.
    std::array<std::unique_ptr<QLockFile>, PartCount> locks;
    for (int i = 0; i < PartCount; ++i) {
        if (fresh[i]) {
            locks[i] = std::move(fresh[i]);
            continue;
        }
        // A file without a fresh lock is one we held before; its lock is moved over, never let go
        // in between.
        for (auto& old : locks_) {
            if (old && old->fileName() == lockPath(reals[i]))
                locks[i] = std::move(old);
        }
    }
    // Moved locks are null by now, so this frees just those of files no longer open.
    releaseLocks();
    locks_ = std::move(locks);

    choice_ = choice;
    bool recovered = false;
    for (int i = 0; i < PartCount; ++i) {
        // Taken from the real file even when the copy was kept, so that save() finds the kept
        // edits different and writes them.
        records_[i] = { hashOf(realBytes[i]), realStats[i].size, realStats[i].modifiedNs };
        known_[i] = keep[i] ? readWholeFile(workingCopyPath(reals[i])).value_or(QByteArray()) : realBytes[i];
        // Stamped after the write, which lets the first edit() use known_ without reading, as long
        // as the stamp still matches.
        knownStamps_[i] = stampOf(workingCopyPath(reals[i]));
        recovered = recovered || keep[i];
    }
    state_.themeFile = workingCopyPath(choice.themeFile);
    state_.skinDirectory = choice.skinDirectory;
    state_.skinFile = workingCopyPath(choice.skinFile);
    state_.languageFile = workingCopyPath(choice.languageFile);
    state_.themeLoaded = true;
    open_ = true;
    // clear() makes the stack clean, so resetClean() has to come after it.
    history_.clear();
    // Kept edits are not in the real files: changed until saved, and no
    // undo leads back to a saved state.
    if (recovered)
        history_.resetClean();
    emit opened();
    // Sent in any case, as clear() on a stack that is already clean signals nothing.
    emit modifiedChanged(isModified());
    return {};
}

void ThemeDocument::close()
{
    // Read before open_ falls, since isModified() is false from then on.
    const bool wasModified = isModified();
    open_ = false;
    history_.clear();
    releaseLocks();
    choice_ = {};
    known_ = {};
    knownStamps_ = {};
    closeTheme(state_);
    emit closed();
    if (wasModified)
        emit modifiedChanged(false);
}

void ThemeDocument::releaseLocks()
{
    for (auto& lock : locks_)
        lock.reset();
}

// Needs an open theme, because workingCopy() is empty otherwise; edit() checks that first. The
// link itself is examined, so a link to an ordinary file is refused too.
bool ThemeDocument::safeToWrite(QString* why) const
{
    for (int i = 0; i < PartCount; ++i) {
        const QString copy = workingCopy(Part(i));
        const LinkStat st = linkStat(copy);
        // A working copy deleted meanwhile would be made anew holding only
        // the edited key, and Save would then put that over the real file.
        if (!st.exists) {
            *why = QStringLiteral("the working copy %1 is missing").arg(native(copy));
            return false;
        }
        if (!st.regular) {
            *why = QStringLiteral("the working copy %1 is not an ordinary file").arg(native(copy));
            return false;
        }
    }
    return true;
}

bool ThemeDocument::edit(const QString& text, const StepTarget& target, const std::function<bool()>& write)
{
    return edit(text, target, -1, write);
}

bool ThemeDocument::edit(
    const QString& text, const StepTarget& target, int mergeId, const std::function<bool()>& write)
{
    QString why;
    if (!open_) {
        showFailure(
            state_, QStringLiteral("Error while writing tempfile ["), QStringLiteral("no theme is open"));
        return false;
    }
    if (!safeToWrite(&why)) {
        showFailure(state_, QStringLiteral("Error while writing tempfile ["), why);
        return false;
    }
    // A file whose identity and times are those of the bytes we last read or
    // wrote is not read again: an edit reads only what it changed.
    std::array<std::optional<QByteArray>, PartCount> before;
    std::array<std::optional<FileStamp>, PartCount> stampsBefore;
    for (int i = 0; i < PartCount; ++i) {
        stampsBefore[i] = stampOf(workingCopy(Part(i)));
        // Two missing stamps would also compare equal, hence the test that there is one.
        if (stampsBefore[i] && knownStamps_[i] == stampsBefore[i]) {
            before[i] = known_[i];
            continue;
        }
        std::optional<QByteArray> bytes = readWholeFile(workingCopy(Part(i)));
        // Equal bytes share the earlier copy, so the history holds each
        // version of a file once.
        if (bytes && *bytes == known_[i])
            bytes = known_[i];
        before[i] = std::move(bytes);
    }
    // ok and changed are independent: a writer that fails after its first key still gives a step
    // to undo, and one that writes the same value again can succeed without a step.
    const bool ok = write();
    std::array<std::optional<ByteSplice>, PartCount> changes;
    bool changed = false;
    for (int i = 0; i < PartCount; ++i) {
        const QString copy = workingCopy(Part(i));
        const std::optional<FileStamp> stamp = stampOf(copy);
        // An equal stamp means that write() did not touch the file, so the bytes read before are
        // still current.
        if (stamp && stamp == stampsBefore[i] && before[i]) {
            known_[i] = *before[i];
            knownStamps_[i] = stamp;
            continue; // not written
        }
        // What a profile write just put there is known without reading it.
        std::optional<QByteArray> after = stamp ? keptProfileBytes(copy, *stamp) : std::nullopt;
        if (!after)
            after = readWholeFile(copy);
        // Bytes and stamp are replaced together, also when no step comes of it.
        if (after) {
            known_[i] = *after;
            knownStamps_[i] = stamp;
        }
        if (!before[i] || !after)
            continue;
        // Rewriting the same bytes can give a new stamp but an empty splice, and so no step.
        ByteSplice change = spliceBetween(*before[i], *after);
        if (change.isEmpty())
            continue;
        changes[i] = std::move(change);
        changed = true;
    }
    before = {}; // the working copies' earlier bytes are not kept
    // push() may merge this step into the last one at once, which is why known_ was updated above:
    // mergeWith() asks currentBytes() for the file as it is now.
    if (changed)
        history_.push(new FileStep(*this, text, target, mergeId, std::move(changes)));
    // Success is said too, so an earlier error does not seem to last.
    if (ok && changed)
        showStatus(state_, QStringLiteral("Done: ") + text);
    return ok;
}

std::optional<QByteArray> ThemeDocument::currentBytes(int part) const
{
    const QString copy = workingCopy(Part(part));
    // The stamp is taken anew, so a change from outside leads to a read rather than to stale
    // bytes.
    if (const std::optional<FileStamp> stamp = stampOf(copy); stamp && stamp == knownStamps_[part])
        return known_[part];
    return readWholeFile(copy);
}

// Parts are handled one by one: a failure in one is shown and makes the result false, but the
// others are still applied and nothing is rolled back.
bool ThemeDocument::applyChanges(
    const std::array<std::optional<ByteSplice>, PartCount>& changes, bool forward, const StepTarget& target)
{
    bool ok = true;
    for (int i = 0; i < PartCount; ++i) {
        if (!changes[i] || !open_)
            continue;
        const QString copy = workingCopy(Part(i));
        // Undo swaps what was removed and inserted: a step that put 12 for 10 now puts 10 for 12.
        const ByteSplice change = forward ? *changes[i] : changes[i]->reversed();
        const std::optional<QByteArray> now = currentBytes(i);
        // Without bytes, be it a failed read or a splice that does not apply, this file is left as
        // it is.
        const std::optional<QByteArray> bytes = now ? applySplice(change, *now) : std::nullopt;
        if (!bytes) {
            showFailure(state_, QStringLiteral("Error while writing tempfile ["),
                QStringLiteral("the working copy %1 changed outside the editor").arg(native(copy)));
            ok = false;
            continue;
        }
        const WriteResult result
            = writeFileAtomically(copy, *bytes, { .refuseLinks = true, .mode = std::nullopt });
        if (!result.ok) {
            showFailure(state_, QStringLiteral("Error while writing tempfile ["), result.error);
            ok = false;
            continue;
        }
        keepProfileBytes(copy, *bytes, change.at, change.removed.size(), change.inserted);
        known_[i] = *bytes;
        knownStamps_[i] = stampOf(copy);
    }
    // Sent after a failure too, as another part may have changed.
    emit stepApplied(target);
    return ok;
}

bool ThemeDocument::save(const SaveQuestions& questions)
{
    const QString failure = QStringLiteral("Error while saving files [");
    if (!open_) {
        showFailure(state_, failure, QStringLiteral("no theme is open"));
        return false;
    }
    bool wroteAny = false;
    bool keptAny = false;
    QStringList written;
    for (int i = 0; i < PartCount; ++i) {
        const QString real = realFile(Part(i));
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(workingCopy(Part(i)), &error);
        if (!bytes) {
            showFailure(state_, failure, error);
            // An earlier file already holds the new content and this one does not, so no state in
            // the history equals what is on disk.
            if (wroteAny)
                history_.resetClean();
            return false;
        }
        const QByteArray hash = hashOf(*bytes);
        if (hash == records_[i].savedHash)
            continue; // untouched: the real file is not written at all

        const std::optional<Record> now = recordOf(real, nullptr);
        // A file deleted or unreadable counts as changed, and so does one touched with its content
        // intact, since size and time must match besides the hash.
        const bool changedOutside = !now || now->savedHash != records_[i].savedHash
            || now->size != records_[i].size || now->modifiedNs != records_[i].modifiedNs;
        if (changedOutside && (!questions.overwrite || questions.overwrite(real) != Overwrite::Overwrite)) {
            showStatus(state_,
                QStringLiteral("Not saved: %1 changed on disk and was kept as it is").arg(native(real)));
            keptAny = true;
            continue;
        }
        const WriteResult result = writeFileAtomically(real, *bytes);
        if (!result.ok) {
            showFailure(state_, failure, result.error);
            if (wroteAny)
                history_.resetClean();
            return false;
        }
        wroteAny = true;
        written << QFileInfo(real).fileName();
        const std::optional<LinkStat> st = fileStat(real);
        // The size -1 matches no file, so if the stat fails, a later write to this file asks
        // first.
        records_[i] = { hash, st ? st->size : -1, st ? st->modifiedNs : -1 };
    }
    if (keptAny) {
        // Some real files now hold this state and others not: no state of
        // the history is the saved one.
        if (wroteAny)
            history_.resetClean();
        return false;
    }
    // Also reached when nothing was written: one step from 1 to 2 and another back to 1 leave the
    // copy equal to the saved hash, and the theme becomes unchanged.
    history_.setClean();
    showStatus(state_,
        written.isEmpty() ? QStringLiteral("Nothing to save: the game's files hold every edit")
                          : QStringLiteral("Saved ") + spokenList(written));
    return true;
}

} // namespace mte
