// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeDocument.h"

#include "ByteSplice.h"
#include "CheckFix.h"
#include "Colors.h"
#include "EditLock.h"
#include "EditorState.h"
#include "FileIo.h"
#include "IniFile.h"
#include "StatusLine.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUndoCommand>
#include <sys/stat.h>

namespace mte {

namespace {

// Only for a record an older version of the editor left, whose stamp
// disagrees with the file.
QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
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

// The same file, by name or, for names written differently, by where it is.
bool sameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The game folder a language file is in: <game>/Languages/<file>.
QString gameOfLanguage(const QString& languageFile)
{
    return QFileInfo(QFileInfo(languageFile).absolutePath()).absolutePath();
}

// Removes a working copy, or a link another program put at its name (never
// what the link names).
void removeWorkingCopy(const QString& copy)
{
    const LinkStat st = linkStat(copy);
    if (st.regular || st.link)
        ::unlink(QFile::encodeName(copy).constData());
}

} // namespace

// One step of the history: how it changed each working copy, as the bytes
// that differ. The document applies it before the history moves, so that a
// step that cannot be applied moves nothing; undo() and redo() here only
// report.
class ThemeDocument::FileStep : public QUndoCommand {
public:
    FileStep(ThemeDocument& document, const QString& text, const StepTarget& target, int mergeId,
        Changes changes, QList<Change::Key> keys)
        : QUndoCommand(text)
        , document_(document)
        , target_(target)
        , mergeId_(mergeId)
        , changes_(std::move(changes))
        , keys_(std::move(keys))
    {
    }

    const Changes& changes() const { return changes_; }
    // What the notice of this step names.
    Change change(Change::Cause cause) const
    {
        Change change { cause, target_, {}, keys_, {} };
        for (int i = 0; i < int(changes_.size()); ++i) {
            if (!changes_[i])
                continue;
            if (i < PartCount)
                change.parts[i] = true;
            change.files.append(document_.realFileAt(i));
        }
        return change;
    }

    int id() const override { return mergeId_; }
    bool mergeWith(const QUndoCommand* command) override
    {
        const auto* next = static_cast<const FileStep*>(command);
        if (next->target_.tag.compare(target_.tag, Qt::CaseInsensitive) != 0)
            return false;
        Changes joined = changes_;
        joined.resize(std::max(joined.size(), next->changes_.size()));
        for (int i = 0; i < int(next->changes_.size()); ++i) {
            if (!next->changes_[i])
                continue;
            if (!joined[i]) {
                joined[i] = next->changes_[i];
                continue;
            }
            // The next step has just been written: the document knows what it made.
            joined[i] = joinSplices(*joined[i], *next->changes_[i], document_.known_[i]);
            if (!joined[i])
                return false;
        }
        changes_ = std::move(joined);
        for (const Change::Key& key : next->keys_) {
            const bool known = std::any_of(keys_.cbegin(), keys_.cend(), [&key](const Change::Key& k) {
                return k.part == key.part && k.language == key.language
                    && k.section.compare(key.section, Qt::CaseInsensitive) == 0
                    && k.key.compare(key.key, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                keys_.append(key);
        }
        // A run that ends where it began changes nothing.
        setObsolete(std::all_of(changes_.cbegin(), changes_.cend(),
            [](const std::optional<ByteSplice>& change) { return !change || change->isEmpty(); }));
        return true;
    }

    void undo() override { showStatus(document_.state_, QStringLiteral("Undone: ") + text()); }
    void redo() override
    {
        // The edit itself wrote the files before the step was pushed.
        if (done_)
            showStatus(document_.state_, QStringLiteral("Redone: ") + text());
        done_ = true;
    }

private:
    ThemeDocument& document_;
    StepTarget target_;
    int mergeId_;
    Changes changes_;
    QList<Change::Key> keys_;
    bool done_ = false;
};

bool ThemeDocument::Change::touchesSection(Part part, const QString& section) const
{
    return std::any_of(keys.cbegin(), keys.cend(), [&](const Key& key) {
        return key.part == part && key.language.isEmpty()
            && key.section.compare(section, Qt::CaseInsensitive) == 0;
    });
}

bool ThemeDocument::Change::touchesLanguageSection(const QString& section) const
{
    return std::any_of(keys.cbegin(), keys.cend(), [&](const Key& key) {
        return key.part == Part::Language && key.section.compare(section, Qt::CaseInsensitive) == 0;
    });
}

WriteResult ThemeDocument::Recorder::write(
    Part part, const QString& section, const QString& key, const std::optional<QString>& value)
{
    if (!document_.isOpen())
        return { false, QStringLiteral("no theme is open") };
    const WriteResult result = writeIni(section, key, value, document_.workingCopy(part));
    keys_.append({ part, section, key, {} });
    return result;
}

WriteResult ThemeDocument::Recorder::writeIn(const QString& languageFile, const QString& section,
    const QString& key, const std::optional<QString>& value)
{
    if (!document_.isOpen())
        return { false, QStringLiteral("no theme is open") };
    const int file = document_.languageIndex(languageFile);
    if (file < 0)
        return { false,
            QStringLiteral("the language file %1 is not open for editing").arg(native(languageFile)) };
    if (file < PartCount)
        return write(Part(file), section, key, value);
    const WriteResult result = writeIni(section, key, value, document_.workingCopyAt(file));
    keys_.append({ Part::Language, section, key, document_.realFileAt(file) });
    return result;
}

WriteResult ThemeDocument::Recorder::setIn(
    const QString& languageFile, const QString& section, const QString& key, const QString& value)
{
    return writeIn(languageFile, section, key, value);
}

WriteResult ThemeDocument::Recorder::removeIn(
    const QString& languageFile, const QString& section, const QString& key)
{
    return writeIn(languageFile, section, key, std::nullopt);
}

WriteResult ThemeDocument::Recorder::set(
    Part part, const QString& section, const QString& key, const QString& value)
{
    return write(part, section, key, value);
}

WriteResult ThemeDocument::Recorder::remove(Part part, const QString& section, const QString& key)
{
    return write(part, section, key, std::nullopt);
}

WriteResult ThemeDocument::Recorder::removeLine(
    Part part, const QString& section, const QString& key, int line, const QString& text)
{
    if (!document_.isOpen())
        return { false, QStringLiteral("no theme is open") };
    const WriteResult result = removeProfileLine(document_.workingCopy(part), line, text);
    keys_.append({ part, section, key });
    return result;
}

namespace {

void writeStamp(QByteArray& text, const QByteArray& prefix, const FileStamp& stamp)
{
    text += prefix + "device=" + QByteArray::number(stamp.device) + '\n';
    text += prefix + "inode=" + QByteArray::number(stamp.inode) + '\n';
    text += prefix + "size=" + QByteArray::number(stamp.size) + '\n';
    text += prefix + "modified-ns=" + QByteArray::number(stamp.modifiedNs) + '\n';
    text += prefix + "changed-ns=" + QByteArray::number(stamp.changedNs) + '\n';
}

std::optional<FileStamp> readStamp(const QHash<QByteArray, QByteArray>& values, const QByteArray& prefix)
{
    bool ok[5] {};
    const FileStamp stamp { values.value(prefix + "device").toULongLong(&ok[0]),
        values.value(prefix + "inode").toULongLong(&ok[1]), values.value(prefix + "size").toLongLong(&ok[2]),
        values.value(prefix + "modified-ns").toLongLong(&ok[3]),
        values.value(prefix + "changed-ns").toLongLong(&ok[4]) };
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
        return std::nullopt;
    return stamp;
}

} // namespace

QByteArray ThemeDocument::Record::payload() const
{
    QByteArray text = "# what the real file held when this editor read or last saved it\n";
    if (stamp)
        writeStamp(text, {}, *stamp);
    if (copyStamp)
        writeStamp(text, "copy-", *copyStamp);
    if (!digest.isEmpty())
        text += "sha1=" + digest + '\n';
    return text;
}

std::optional<ThemeDocument::Record> ThemeDocument::Record::fromPayload(const QByteArray& payload)
{
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray& line : payload.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith('#'))
            values.insert(line.left(equals), line.mid(equals + 1).trimmed());
    }
    Record record { readStamp(values, {}), readStamp(values, "copy-"), values.value("sha1") };
    if (record.digest.size() != 40)
        record.digest.clear();
    if (!record.stamp && record.digest.isEmpty())
        return std::nullopt; // says nothing of what the real file held
    return record;
}

bool ThemeDocument::Record::realUnchanged(const QString& real, const QByteArray& realBytes) const
{
    if (stamp && stamp == stampOf(real))
        return true;
    return !digest.isEmpty() && digestOf(realBytes) == digest;
}

bool ThemeDocument::Record::copyEdited(
    const QString& copy, const QByteArray& copyBytes, const QString& real, const QByteArray& realBytes) const
{
    // Every write of a copy renames a new file into place: the same stamp
    // is the same bytes, as for the copies of the running editor.
    if (copyStamp && copyStamp == stampOf(copy))
        return false;
    if (stamp && stamp == stampOf(real))
        return copyBytes != realBytes;
    if (!digest.isEmpty())
        return digestOf(copyBytes) != digest;
    return copyBytes != realBytes; // what the real file held is not known: the copy must match it now
}

ThemeDocument::ThemeDocument(EditorState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
{
    // isModified() is sent in place of the stack's own flag because a closed theme counts as
    // unchanged whatever the stack says.
    connect(&history_, &QUndoStack::cleanChanged, this, [this] { emit modifiedChanged(isModified()); });
}

// The program ends without Close (its event loop was left): what Exit without
// asking leaves.
ThemeDocument::~ThemeDocument()
{
    if (open_)
        closeKeepingEdits();
}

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

QString ThemeDocument::realFileAt(int file) const
{
    return file < PartCount ? realFile(Part(file)) : others_[std::size_t(file - PartCount)];
}

QString ThemeDocument::workingCopyAt(int file) const
{
    return open_ ? workingCopyPath(realFileAt(file)) : QString();
}

int ThemeDocument::languageIndex(const QString& languageFile) const
{
    if (!open_ || languageFile.isEmpty())
        return -1;
    if (sameFile(languageFile, choice_.languageFile))
        return int(Part::Language);
    for (std::size_t i = 0; i < others_.size(); ++i) {
        if (sameFile(languageFile, others_[i]))
            return PartCount + int(i);
    }
    return -1;
}

QList<LanguageEntry> ThemeDocument::gameLanguages() const
{
    return open_ ? listLanguages(gameOfLanguage(choice_.languageFile)) : QList<LanguageEntry>();
}

QStringList ThemeDocument::otherLanguages() const
{
    return QStringList(others_.cbegin(), others_.cend());
}

QString ThemeDocument::languageText(const QString& languageFile) const
{
    const int file = languageIndex(languageFile);
    return file < 0 ? languageFile : workingCopyAt(file);
}

ThemeDocument::Outcome ThemeDocument::takeLanguages(const QStringList& languageFiles)
{
    if (!open_)
        return { false, QStringLiteral("no theme is open") };
    struct Taken {
        QString real;
        std::unique_ptr<EditLock> lock;
        bool copyExisted = false;
        QByteArray bytes;
        unsigned mode = 0;
    };
    std::vector<Taken> taken;
    // A refusal leaves every file as it was found.
    const auto refuse = [&taken](const QString& message) -> Outcome {
        for (Taken& file : taken) {
            if (!file.copyExisted)
                removeWorkingCopy(workingCopyPath(file.real));
            file.lock->giveBack();
        }
        return { false, message };
    };
    for (const QString& real : languageFiles) {
        if (languageIndex(real) >= 0 || std::any_of(taken.cbegin(), taken.cend(), [&](const Taken& t) {
                return sameFile(t.real, real);
            }))
            continue;
        const QString copy = workingCopyPath(real);
        const LinkStat st = linkStat(copy);
        if (st.exists && !st.regular) {
            return refuse(QStringLiteral("The working copy %1 is %2; remove it to edit that language.")
                              .arg(native(copy),
                                  st.link ? QStringLiteral("a symbolic link")
                                          : QStringLiteral("not an ordinary file")));
        }
        auto lock = std::make_unique<EditLock>(lockPath(real));
        const EditLock::Outcome outcome = lock->acquire();
        if (!outcome.ok)
            return refuse(outcome.message);
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(real, &error);
        const std::optional<LinkStat> realStat = fileStat(real);
        if (!bytes || !realStat) {
            lock->giveBack();
            return refuse(error.isEmpty() ? QStringLiteral("%1 cannot be read").arg(native(real)) : error);
        }
        // Edits an editor left here are asked about by Open, never written over.
        if (st.regular && outcome.abandonedPayload) {
            const std::optional<QByteArray> left = readWholeFile(copy);
            const std::optional<Record> record = Record::fromPayload(*outcome.abandonedPayload);
            if (left && record.value_or(Record {}).copyEdited(copy, *left, real, *bytes)) {
                lock->giveBack();
                return refuse(QStringLiteral("The working copy %1 holds edits an editor left without closing "
                                             "the theme; open the theme again to recover or discard them.")
                                  .arg(native(copy)));
            }
        }
        for (const QString& path : { real, copy, lockPath(real) })
            removeOwnTemporaries(path);
        taken.push_back({ real, std::move(lock), st.exists, *bytes, realStat->mode });
    }
    std::vector<Record> records;
    for (Taken& file : taken) {
        const QString copy = workingCopyPath(file.real);
        WriteResult result
            = writeFileAtomically(copy, file.bytes, { .refuseLinks = true, .mode = file.mode });
        if (result.ok)
            keepProfileBytes(copy, file.bytes);
        records.push_back(recordOf(file.real, result.ok ? stampOf(copy) : std::nullopt));
        if (result.ok)
            result = file.lock->setPayload(records.back().payload());
        if (!result.ok)
            return refuse(result.error);
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Taken& file = taken[i];
        others_.push_back(file.real);
        locks_.push_back(std::move(file.lock));
        records_.push_back(records[i]);
        saved_.emplace_back(file.bytes);
        knownStamps_.push_back(stampOf(workingCopyPath(file.real)));
        known_.push_back(std::move(file.bytes));
    }
    return {};
}

bool ThemeDocument::isModified() const
{
    return open_ && !history_.isClean();
}

ThemeDocument::Record ThemeDocument::recordOf(const QString& real, const std::optional<FileStamp>& copyStamp)
{
    return { stampOf(real), copyStamp, {} };
}

// Another language of the game whose lock an editor left: taken over while
// Open decides, then kept with its edits or removed with its copy.
struct ThemeDocument::Leftover {
    QString real;
    std::unique_ptr<EditLock> lock;
    std::optional<QByteArray> kept; // the edits recovered; none: copy and lock go
    Record record;
    unsigned mode = 0;
};

bool ThemeDocument::openLeftovers(const ThemeChoice& choice, const OpenQuestions& questions,
    const QHash<QString, EditLock*>& held, std::vector<Leftover>& leftovers, bool* cancelled)
{
    for (const LanguageEntry& language : listLanguages(gameOfLanguage(choice.languageFile))) {
        const QString real = language.file;
        const QString name = lockPath(real);
        if (sameFile(real, choice.languageFile) || held.contains(name) || !linkStat(name).exists)
            continue;
        auto lock = std::make_unique<EditLock>(name);
        const EditLock::Outcome outcome = lock->acquire();
        if (!outcome.ok)
            continue; // another editor's, which it is working on
        for (const QString& path : { real, workingCopyPath(real), name })
            removeOwnTemporaries(path);
        Leftover left { real, std::move(lock), std::nullopt, {}, 0 };
        const QString copy = workingCopyPath(real);
        const std::optional<QByteArray> realBytes = readWholeFile(real);
        const std::optional<LinkStat> realStat = fileStat(real);
        const std::optional<QByteArray> bytes
            = linkStat(copy).regular && outcome.abandonedPayload ? readWholeFile(copy) : std::nullopt;
        if (realBytes && realStat && bytes) {
            const std::optional<Record> record = Record::fromPayload(*outcome.abandonedPayload);
            const bool edited = record.value_or(Record {}).copyEdited(copy, *bytes, real, *realBytes);
            if (edited) {
                const bool changedSince = record && !record->realUnchanged(real, *realBytes);
                const Recovery answer = questions.recover
                    ? questions.recover({ copy, QFileInfo(copy).lastModified(), real, changedSince })
                    : Recovery::Cancel;
                if (answer == Recovery::Cancel) {
                    leftovers.push_back(std::move(left));
                    *cancelled = true;
                    return false;
                }
                if (answer == Recovery::Recover) {
                    left.kept = *bytes;
                    left.record = record ? *record : recordOf(real, std::nullopt);
                    left.record.copyStamp.reset();
                    left.mode = realStat->mode;
                }
            }
        }
        leftovers.push_back(std::move(left));
    }
    return true;
}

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
    // again) carry over, the others must be free. A lock taken over from an
    // editor that ended without closing keeps what that editor knew.
    QHash<QString, EditLock*> held;
    for (const auto& lock : locks_) {
        if (lock)
            held.insert(lock->fileName(), lock.get());
    }
    std::array<std::unique_ptr<EditLock>, PartCount> fresh;
    std::array<std::optional<QByteArray>, PartCount> abandoned;
    std::array<bool, PartCount> ours {};
    std::array<bool, PartCount> copyExisted {};
    std::vector<Leftover> leftovers;
    // On a refusal the files are left as they were found: a lock taken over
    // is put back as the other editor left it, a new one goes.
    const auto giveBack = [&] {
        for (int i = 0; i < PartCount; ++i) {
            if (!fresh[i])
                continue;
            if (!copyExisted[i] && !ours[i])
                removeWorkingCopy(workingCopyPath(reals[i]));
            fresh[i]->giveBack();
            fresh[i].reset();
        }
        for (Leftover& left : leftovers)
            left.lock->giveBack();
        leftovers.clear();
    };
    for (int i = 0; i < PartCount; ++i) {
        const QString name = lockPath(reals[i]);
        copyExisted[i] = linkStat(workingCopyPath(reals[i])).exists;
        if (held.contains(name)) {
            ours[i] = true;
            continue;
        }
        auto lock = std::make_unique<EditLock>(name);
        const EditLock::Outcome outcome = lock->acquire();
        if (!outcome.ok) {
            giveBack();
            if (outcome.failed) {
                showFailure(state_, Failure::SavingTemporaryFiles, outcome.message);
                return { false, {} };
            }
            return { false, outcome.message };
        }
        abandoned[i] = outcome.abandonedPayload;
        fresh[i] = std::move(lock);
        // What an interrupted save of this file left is ours to remove now.
        for (const QString& path : { reals[i], workingCopyPath(reals[i]), name })
            removeOwnTemporaries(path);
    }

    // Read everything before the first write, so a refusal changes nothing.
    std::array<QByteArray, PartCount> realBytes;
    std::array<LinkStat, PartCount> realStats;
    for (int i = 0; i < PartCount; ++i) {
        QString error;
        const std::optional<QByteArray> bytes = readWholeFile(reals[i], &error);
        const std::optional<LinkStat> st = fileStat(reals[i]);
        if (!bytes || !st) {
            giveBack();
            showFailure(state_, Failure::SavingTemporaryFiles, error);
            return { false, {} };
        }
        realBytes[i] = *bytes;
        realStats[i] = *st;
    }

    // Edits are recovered only from an editor that ended without closing:
    // its lock is still there, and the copy is not what the real file was.
    std::array<std::optional<QByteArray>, PartCount> kept;
    std::array<std::optional<Record>, PartCount> keptRecords;
    for (int i = 0; i < PartCount; ++i) {
        const QString copy = workingCopyPath(reals[i]);
        if (ours[i] || !abandoned[i] || !copyExisted[i])
            continue;
        std::optional<QByteArray> bytes = readWholeFile(copy);
        if (!bytes)
            continue;
        const std::optional<Record> left = Record::fromPayload(*abandoned[i]);
        if (!left.value_or(Record {}).copyEdited(copy, *bytes, reals[i], realBytes[i]))
            continue;
        const bool changedSince = left && !left->realUnchanged(reals[i], realBytes[i]);
        const Recovery answer = questions.recover
            ? questions.recover({ copy, QFileInfo(copy).lastModified(), reals[i], changedSince })
            : Recovery::Cancel; // never thrown away without asking
        if (answer == Recovery::Cancel) {
            giveBack();
            return { false, {}, true };
        }
        if (answer == Recovery::Recover) {
            kept[i] = std::move(bytes);
            // Without a record of what the real file was, the one there now stands in.
            keptRecords[i] = left ? *left : recordOf(reals[i], std::nullopt);
            keptRecords[i]->copyStamp.reset(); // the copy holds the edits, not the record's bytes
        }
    }
    bool cancelled = false;
    if (!openLeftovers(choice, questions, held, leftovers, &cancelled)) {
        giveBack();
        return { false, {}, cancelled };
    }

    std::array<Record, PartCount> records;
    for (int i = 0; i < PartCount; ++i) {
        const QString copy = workingCopyPath(reals[i]);
        WriteResult result;
        if (kept[i]) {
            if (::chmod(QFile::encodeName(copy).constData(), mode_t(realStats[i].mode)) != 0)
                result = { false, QStringLiteral("cannot set the mode of %1").arg(native(copy)) };
        } else {
            result
                = writeFileAtomically(copy, realBytes[i], { .refuseLinks = true, .mode = realStats[i].mode });
            if (result.ok)
                keepProfileBytes(copy, realBytes[i]);
        }
        records[i]
            = keptRecords[i] ? *keptRecords[i] : recordOf(reals[i], result.ok ? stampOf(copy) : std::nullopt);
        if (result.ok && fresh[i])
            result = fresh[i]->setPayload(records[i].payload());
        if (!result.ok) {
            giveBack();
            showFailure(state_, Failure::SavingTemporaryFiles, result.error);
            return { false, {} };
        }
    }
    for (Leftover& left : leftovers) {
        if (!left.kept)
            continue;
        const QString copy = workingCopyPath(left.real);
        WriteResult result = left.lock->setPayload(left.record.payload());
        if (result.ok && ::chmod(QFile::encodeName(copy).constData(), mode_t(left.mode)) != 0)
            result = { false, QStringLiteral("cannot set the mode of %1").arg(native(copy)) };
        if (!result.ok) {
            giveBack();
            showFailure(state_, Failure::SavingTemporaryFiles, result.error);
            return { false, {} };
        }
    }

    // Switch over: the files of the theme no longer open go, locks of the
    // same files carry over.
    std::vector<std::unique_ptr<EditLock>> locks(PartCount);
    for (int i = 0; i < PartCount; ++i) {
        if (fresh[i]) {
            locks[i] = std::move(fresh[i]);
            continue;
        }
        for (auto& old : locks_) {
            if (old && old->fileName() == lockPath(reals[i])) {
                locks[i] = std::move(old);
                (void)locks[i]->setPayload(records[i].payload());
            }
        }
    }
    if (open_) {
        for (int i = 0; i < fileCount(); ++i) {
            const QString real = realFileAt(i);
            if (std::find(reals.cbegin(), reals.cend(), real) == reals.cend())
                removeWorkingCopy(workingCopyPath(real));
        }
    }
    // What a dead editor left without edits, or what the author discarded, goes.
    std::vector<QString> others;
    for (Leftover& left : leftovers) {
        if (left.kept) {
            others.push_back(left.real);
            locks.push_back(std::move(left.lock));
            continue;
        }
        removeWorkingCopy(workingCopyPath(left.real));
        left.lock.reset();
    }
    locks_ = std::move(locks); // the old ones left remove their files

    choice_ = choice;
    others_ = std::move(others);
    selection_.clear();
    bool recovered = false;
    const std::size_t files = std::size_t(fileCount());
    records_.assign(files, {});
    saved_.assign(files, std::nullopt);
    known_.assign(files, {});
    knownStamps_.assign(files, std::nullopt);
    for (int i = 0; i < PartCount; ++i) {
        records_[i] = records[i];
        saved_[i] = kept[i] ? std::nullopt : std::optional<QByteArray>(realBytes[i]);
        known_[i] = kept[i] ? *kept[i] : realBytes[i];
        // The copy's stamp was just taken for the record, unless it holds recovered edits.
        knownStamps_[i] = records[i].copyStamp ? records[i].copyStamp : stampOf(workingCopyPath(reals[i]));
        recovered = recovered || kept[i];
    }
    std::size_t next = PartCount;
    for (const Leftover& left : leftovers) {
        if (!left.kept)
            continue;
        records_[next] = left.record;
        known_[next] = *left.kept;
        knownStamps_[next] = stampOf(workingCopyPath(left.real));
        recovered = true;
        ++next;
    }
    pointAt(state_,
        { workingCopyPath(choice.themeFile), choice.skinDirectory, workingCopyPath(choice.skinFile),
            workingCopyPath(choice.languageFile) });
    open_ = true;
    history_.clear();
    // Kept edits are not in the real files: changed until saved, and no
    // undo leads back to a saved state. (clear() keeps a clean state that
    // was reset.)
    if (recovered)
        history_.resetClean();
    else
        history_.setClean();
    emit opened();
    emit modifiedChanged(isModified());
    return {};
}

// Removes the working copies and locks of the open theme.
void ThemeDocument::forget()
{
    for (int i = 0; i < fileCount(); ++i)
        removeWorkingCopy(workingCopyAt(i));
    for (auto& lock : locks_)
        lock.reset(); // removes the lock file
}

void ThemeDocument::close()
{
    const bool wasModified = isModified();
    if (open_)
        forget();
    open_ = false;
    history_.clear();
    choice_ = {};
    others_ = {};
    locks_.clear();
    records_ = {};
    known_ = {};
    knownStamps_ = {};
    saved_ = {};
    selection_.clear();
    closeTheme(state_);
    emit closed();
    if (wasModified)
        emit modifiedChanged(false);
}

void ThemeDocument::closeKeepingEdits()
{
    if (isModified()) {
        for (auto& lock : locks_) {
            if (lock)
                lock->abandon();
        }
        locks_.clear();
        open_ = false; // nothing is removed
    }
    close();
}

bool ThemeDocument::holdsOurBytes(int part, QString* why)
{
    const QString copy = workingCopyAt(part);
    const LinkStat st = linkStat(copy);
    // A working copy deleted meanwhile would be made anew holding only
    // the edited key, and Save would then put that over the real file.
    if (!st.exists) {
        *why = QStringLiteral("the working copy %1 is missing").arg(native(copy));
        return false;
    }
    if (!st.regular) {
        *why = QStringLiteral("the working copy %1 is %2")
                   .arg(native(copy),
                       st.link ? QStringLiteral("now a symbolic link")
                               : QStringLiteral("not an ordinary file"));
        return false;
    }
    const std::optional<FileStamp> stamp = stampOf(copy);
    if (stamp && stamp == knownStamps_[part])
        return true;
    if (const std::optional<QByteArray> bytes = readWholeFile(copy); bytes && *bytes == known_[part]) {
        knownStamps_[part] = stamp;
        return true;
    }
    *why = QStringLiteral("the working copy %1 was changed by another program").arg(native(copy));
    return false;
}

bool ThemeDocument::ensureOurCopy(int part, QString* why)
{
    if (holdsOurBytes(part, why))
        return true;
    // Refused either way, so nothing is built on what another program wrote.
    // A copy without unsaved edits holds nothing of the author's: it is made
    // again at once. One with edits is left for Save to ask about.
    if (!saved_[part] || *saved_[part] != known_[part]) {
        *why += QStringLiteral("; Save puts back the editor's version");
        return false;
    }
    const WriteResult result = writeOurBytes(part);
    *why += result.ok ? QStringLiteral("; it holds the editor's version again, try once more")
                      : QStringLiteral("; ") + result.error;
    return false;
}

WriteResult ThemeDocument::writeOurBytes(int part)
{
    const QString copy = workingCopyAt(part);
    removeWorkingCopy(copy); // whatever another program put there, a link too
    const WriteResult result
        = writeFileAtomically(copy, known_[part], { .refuseLinks = true, .mode = std::nullopt });
    if (result.ok) {
        keepProfileBytes(copy, known_[part]);
        knownStamps_[part] = stampOf(copy);
    }
    return result;
}

bool ThemeDocument::edit(const QString& text, const StepTarget& target, const Write& write)
{
    return edit(text, target, -1, write);
}

bool ThemeDocument::edit(const QString& text, const StepTarget& target, int mergeId, const Write& write)
{
    if (!open_) {
        showFailure(state_, Failure::WritingTempfile, QStringLiteral("no theme is open"));
        return false;
    }
    QString why;
    for (int i = 0; i < fileCount(); ++i) {
        QString problem;
        if (!ensureOurCopy(i, &problem) && why.isEmpty())
            why = problem;
    }
    if (!why.isEmpty()) {
        showFailure(state_, Failure::WritingTempfile, why);
        return false;
    }
    // Each copy holds known_ now: an edit reads only what it changed.
    const std::vector<std::optional<FileStamp>> stampsBefore = knownStamps_;
    Recorder recorder(*this);
    const bool ok = write(recorder);
    Changes changes(static_cast<std::size_t>(fileCount()));
    bool changed = false;
    for (int i = 0; i < fileCount(); ++i) {
        const QString copy = workingCopyAt(i);
        const std::optional<FileStamp> stamp = stampOf(copy);
        if (stamp && stamp == stampsBefore[i])
            continue; // not written
        // What a profile write just put there is known without reading it.
        std::optional<QByteArray> after = stamp ? keptProfileBytes(copy, *stamp) : std::nullopt;
        if (!after)
            after = readWholeFile(copy);
        if (!after)
            continue;
        ByteSplice change = spliceBetween(known_[i], *after);
        known_[i] = *after;
        knownStamps_[i] = stamp;
        if (change.isEmpty())
            continue;
        changes[i] = std::move(change);
        changed = true;
    }
    if (changed) {
        auto* step = new FileStep(*this, text, target, mergeId, std::move(changes), recorder.keys_);
        const Change change = step->change(Change::Cause::Edit);
        history_.push(step);
        // Success is said too, so an earlier error does not seem to last. A
        // failed edit is not announced: the windows keep what they show and
        // the status line says why, while its step is there to undo or save.
        if (ok) {
            showStatus(state_, QStringLiteral("Done: ") + text);
            announce(change);
        }
    }
    return ok;
}

bool ThemeDocument::applyChanges(const Changes& changes, bool forward)
{
    // Everything is checked and made before the first write.
    const int count = std::min(int(changes.size()), fileCount());
    std::vector<std::optional<QByteArray>> next(static_cast<std::size_t>(count));
    std::vector<ByteSplice> applied(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!changes[i])
            continue;
        QString why;
        if (!ensureOurCopy(i, &why)) {
            showFailure(state_, Failure::WritingTempfile, why);
            return false;
        }
        applied[i] = forward ? *changes[i] : changes[i]->reversed();
        next[i] = applySplice(applied[i], known_[i]);
        if (!next[i]) {
            showFailure(state_, Failure::WritingTempfile,
                QStringLiteral("the working copy %1 does not fit the step").arg(native(workingCopyAt(i))));
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!next[i])
            continue;
        const QString copy = workingCopyAt(i);
        const WriteResult result
            = writeFileAtomically(copy, *next[i], { .refuseLinks = true, .mode = std::nullopt });
        if (!result.ok) {
            // Those written already go back, so the step is applied whole or not at all.
            for (int j = 0; j < i; ++j) {
                if (next[j]) {
                    std::swap(known_[j], *next[j]);
                    (void)writeOurBytes(j);
                }
            }
            showFailure(state_, Failure::WritingTempfile, result.error);
            return false;
        }
        keepProfileBytes(copy, *next[i], applied[i].at, applied[i].removed.size(), applied[i].inserted);
        knownStamps_[i] = stampOf(copy);
        std::swap(known_[i], *next[i]); // next keeps the old bytes for a way back
    }
    return true;
}

bool ThemeDocument::step(bool forward)
{
    if (!open_ || !(forward ? history_.canRedo() : history_.canUndo()))
        return false;
    const auto* next = static_cast<const FileStep*>(history_.command(history_.index() - (forward ? 0 : 1)));
    if (!applyChanges(next->changes(), forward))
        return false; // the history stays where it was
    const Change change = next->change(forward ? Change::Cause::Redo : Change::Cause::Undo);
    if (forward)
        history_.redo();
    else
        history_.undo();
    announce(change);
    return true;
}

void ThemeDocument::announce(const Change& change)
{
    const IniReadScope oneReadPerFile; // the models and every listener read each file once
    // The colour table follows [Colors] before any window hears of the change:
    // an edit keeps each colour in its row, a step reads the table afresh.
    if (change.cause != Change::Cause::Edit)
        loadColors(state_);
    else if (change.touchesSection(Part::Theme, QStringLiteral("Colors")))
        updateColors(state_);
    emit changed(change);
}

bool ThemeDocument::undo()
{
    return step(false);
}

bool ThemeDocument::redo()
{
    return step(true);
}

QAction* ThemeDocument::makeUndoAction(QObject* parent)
{
    return makeHistoryAction(parent, false);
}

QAction* ThemeDocument::makeRedoAction(QObject* parent)
{
    return makeHistoryAction(parent, true);
}

QAction* ThemeDocument::makeHistoryAction(QObject* parent, bool forward)
{
    const QString name = forward ? QStringLiteral("Redo") : QStringLiteral("Undo");
    auto* action = new QAction(name, parent);
    action->setEnabled(forward ? history_.canRedo() : history_.canUndo());
    connect(&history_, forward ? &QUndoStack::canRedoChanged : &QUndoStack::canUndoChanged, action,
        &QAction::setEnabled);
    connect(&history_, forward ? &QUndoStack::redoTextChanged : &QUndoStack::undoTextChanged, action,
        [action, name](const QString& text) {
            action->setText(text.isEmpty() ? name : name + QLatin1Char(' ') + text);
        });
    connect(action, &QAction::triggered, this, [this, forward] { (void)step(forward); });
    return action;
}

// The real file is not what the record of our last read or write says.
bool ThemeDocument::realChangedSince(int part, const QString& real)
{
    const std::optional<FileStamp> now = stampOf(real);
    if (!now)
        return true;
    if (records_[part].stamp == now)
        return false;
    const std::optional<QByteArray> bytes = readWholeFile(real);
    if (!bytes)
        return true;
    const bool same = saved_[part] ? *bytes == *saved_[part] : records_[part].realUnchanged(real, *bytes);
    if (same)
        records_[part].stamp = now; // touched, not changed
    return !same;
}

bool ThemeDocument::save(const SaveQuestions& questions)
{
    const Failure failure = Failure::SavingFiles;
    if (!open_) {
        showFailure(state_, failure, QStringLiteral("no theme is open"));
        return false;
    }
    bool wroteAny = false;
    bool keptAny = false;
    QStringList written;
    for (int i = 0; i < fileCount(); ++i) {
        // Whether a file holds edits comes from what the editor wrote, never
        // from what is on disk now.
        if (saved_[i] && *saved_[i] == known_[i])
            continue; // untouched: the real file is not written at all
        const QString real = realFileAt(i);
        const QString copy = workingCopyAt(i);

        QString why;
        if (!holdsOurBytes(i, &why)) {
            if (!questions.workingCopyChanged || questions.workingCopyChanged(copy) != Overwrite::Overwrite) {
                showStatus(state_,
                    QStringLiteral("Not saved: %1; save again to write the editor's version").arg(why));
                keptAny = true;
                continue;
            }
            // The copy goes back to the editor's version, so later edits build on it.
            (void)writeOurBytes(i);
        }

        if (realChangedSince(i, real)
            && (!questions.overwrite || questions.overwrite(real) != Overwrite::Overwrite)) {
            showStatus(state_,
                QStringLiteral("Not saved: %1 changed on disk and was kept as it is").arg(native(real)));
            keptAny = true;
            continue;
        }
        const WriteResult result = writeFileAtomically(real, known_[i]);
        if (!result.ok) {
            showFailure(state_, failure, result.error);
            if (wroteAny)
                history_.resetClean();
            return false;
        }
        wroteAny = true;
        written << QFileInfo(real).fileName();
        saved_[i] = known_[i];
        records_[i] = recordOf(real, knownStamps_[i]);
        if (locks_[i])
            (void)locks_[i]->setPayload(records_[i].payload());
    }
    if (keptAny) {
        // Some real files now hold this state and others not: no state of
        // the history is the saved one.
        if (wroteAny)
            history_.resetClean();
        return false;
    }
    history_.setClean();
    showStatus(state_,
        written.isEmpty() ? QStringLiteral("Nothing to save: the game's files hold every edit")
                          : QStringLiteral("Saved ") + spokenList(written));
    return true;
}

} // namespace mte
