// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "FileCodePages.h"
#include "FileIo.h"
#include "FileStamp.h"
#include "ParsedProfile.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace mte {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool isBlank(QChar c)
{
    // The range test comes first because the cast keeps only the low byte: U+0120 would become
    // 0x20 and pass for a space.
    return c.unicode() < 0x80 && isBlank(char(c.unicode()));
}

// Unlike QString::trimmed(), this leaves line breaks at the ends, so checkNames() still sees and
// refuses them.
QString trimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// The parsed forms of the files read most recently, newest first.
class IniCache {
public:
    std::shared_ptr<const ParsedProfile> get(const QString& path, QString* error)
    {
        QMutexLocker lock(&mutex_);
        if (scopeDepth_ > 0) {
            const std::uint64_t setting = codePageSettingGeneration();
            const auto seen = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
                return e.checkedInScope == scopeGeneration_ && e.path == path
                    && e.settingGeneration == setting;
            });
            if (seen != entries_.end())
                return seen->parsed;
        }
        const auto it = load(path, error);
        return it == entries_.end() ? nullptr : it->parsed;
    }

    void openScope()
    {
        QMutexLocker lock(&mutex_);
        // Only the outermost scope starts a generation, so nested ones share its checks. The first
        // is 1, which leaves 0 to mean checked outside a scope.
        if (scopeDepth_++ == 0)
            ++scopeGeneration_;
    }

    void closeScope()
    {
        QMutexLocker lock(&mutex_);
        --scopeDepth_;
    }

    struct Taken {
        std::shared_ptr<ParsedProfile> parsed;
        FileStamp stamp;
        qint64 readAtNs = 0;
        bool ownWrite = false;
    };
    // The parsed form of the file as it is on disk, handed over for a write:
    // the cache forgets it until put() or giveBack() returns it.
    std::optional<Taken> take(const QString& path, QString* error)
    {
        QMutexLocker lock(&mutex_);
        const auto it = load(path, error);
        if (it == entries_.end())
            return std::nullopt;
        const FileStamp stamp = it->stamp;
        const qint64 readAt = it->readAtNs;
        const bool ownWrite = it->ownWrite;
        return Taken { handOver(it), stamp, readAt, ownWrite };
    }

    // What take() handed over, unchanged.
    void giveBack(const QString& path, Taken taken, std::uint64_t setting)
    {
        QMutexLocker lock(&mutex_);
        forget(path, taken.stamp);
        insert({ taken.stamp, std::move(taken.parsed), taken.readAtNs, path, 0, 0, taken.ownWrite });
        markChecked(entries_.front(), path, setting);
    }

    // After our own write: the bytes on disk are known.
    void put(const QString& path, std::shared_ptr<ParsedProfile> parsed, std::uint64_t setting)
    {
        const qint64 writtenAt = wallClockNs();
        const std::optional<FileStamp> stamp = stampOf(path);
        QMutexLocker lock(&mutex_);
        forget(path, stamp);
        if (stamp) {
            insert({ *stamp, std::move(parsed), writtenAt, path, 0, 0, true });
            markChecked(entries_.front(), path, setting);
        }
    }

    // The parsed form kept for path, whatever the file now holds; the cache
    // forgets it until put() gives one back.
    std::shared_ptr<ParsedProfile> takeKept(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        const auto it
            = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
        return it == entries_.end() ? nullptr : handOver(it);
    }

    std::optional<QByteArray> keptBytes(const QString& path, const FileStamp& stamp)
    {
        QMutexLocker lock(&mutex_);
        const auto it = std::find_if(entries_.cbegin(), entries_.cend(),
            [&](const Entry& e) { return e.path == path && e.stamp == stamp; });
        if (it == entries_.cend())
            return std::nullopt;
        return it->parsed->bytes();
    }

    void forget(const QString& path)
    {
        const std::optional<FileStamp> stamp = stampOf(path);
        QMutexLocker lock(&mutex_);
        forget(path, stamp);
    }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<ParsedProfile> parsed;
        qint64 readAtNs = 0;
        QString path; // as last asked for
        std::uint64_t checkedInScope = 0; // generation of the read scope that last checked it
        std::uint64_t settingGeneration = 0; // of the code page setting when last checked
        // The bytes are the ones we wrote, replacing the file (a new inode):
        // while the stamp holds, they are not compared again however young.
        bool ownWrite = false;
    };
    using Entries = std::vector<Entry>;

    // The file's entry, checked against the disk (the front one then), or
    // the end when the file cannot be read. Called with the mutex held.
    Entries::iterator load(const QString& path, QString* error)
    {
        const std::optional<FileStamp> stamp = stampOf(path);
        if (!stamp) {
            (void)readWholeFile(path, error); // for its reason
            return entries_.end();
        }
        const std::uint64_t setting = codePageSettingGeneration();
        const EncodingRule rule = encodingRuleOf(path);
        const auto it = std::find_if(entries_.begin(), entries_.end(),
            [&](const Entry& e) { return e.stamp.device == stamp->device && e.stamp.inode == stamp->inode; });
        if (it != entries_.end() && it->stamp == *stamp
            && (it->ownWrite || isSettled(it->stamp, it->readAtNs)) && it->parsed->rule() == rule) {
            std::rotate(entries_.begin(), it, it + 1);
            markChecked(entries_.front(), path, setting);
            return entries_.begin();
        }

        const qint64 readAt = wallClockNs();
        std::optional<QByteArray> bytes = readWholeFile(path, error);
        if (!bytes) {
            if (it != entries_.end())
                entries_.erase(it);
            return entries_.end();
        }
        std::shared_ptr<ParsedProfile> parsed;
        if (it != entries_.end() && it->parsed->bytes() == *bytes && it->parsed->rule() == rule)
            parsed = std::move(it->parsed);
        else
            parsed = ParsedProfile::parse(std::move(*bytes), rule);
        if (it != entries_.end())
            entries_.erase(it);
        insert({ *stamp, std::move(parsed), readAt, path });
        markChecked(entries_.front(), path, setting);
        return entries_.begin();
    }

    // The entry's parsed form, for the caller alone to change (a reader
    // still holding it keeps its own); the entry goes.
    std::shared_ptr<ParsedProfile> handOver(Entries::iterator it)
    {
        // Moved out first, so the count below covers readers alone: 1 means nobody else holds the
        // form, and more means the caller gets a copy to change.
        std::shared_ptr<ParsedProfile> parsed = std::move(it->parsed);
        entries_.erase(it);
        if (parsed.use_count() > 1)
            parsed = std::make_shared<ParsedProfile>(*parsed);
        return parsed;
    }

    // Called with the mutex held. The path finds an entry whose file has since been replaced by a
    // new one; device and inode find one last asked for under another name.
    void forget(const QString& path, const std::optional<FileStamp>& stamp)
    {
        const auto same = [&](const Entry& e) {
            return e.path == path
                || (stamp && e.stamp.device == stamp->device && e.stamp.inode == stamp->inode);
        };
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
    }

    void markChecked(Entry& e, const QString& path, std::uint64_t setting) const
    {
        e.path = path;
        e.checkedInScope = scopeDepth_ > 0 ? scopeGeneration_ : 0;
        e.settingGeneration = setting;
    }

    static constexpr std::size_t Capacity = 16;

    void insert(Entry entry)
    {
        entries_.insert(entries_.begin(), std::move(entry));
        if (entries_.size() > Capacity)
            entries_.pop_back();
    }

    QRecursiveMutex mutex_;
    Entries entries_;
    // Counts the open scopes of all threads together, so a scope opened on one also serves reads
    // on the others.
    int scopeDepth_ = 0;
    std::uint64_t scopeGeneration_ = 0;
};

IniCache& cache()
{
    static IniCache instance;
    return instance;
}

} // namespace

IniReadScope::IniReadScope()
{
    cache().openScope();
}
IniReadScope::~IniReadScope()
{
    cache().closeScope();
}

namespace {

QString cut(const QString& text, int size)
{
    // A size of 4 keeps 3 UTF-16 units, and 0 or 1 keeps none.
    const qsizetype limit = std::max(0, size - 1);
    if (text.size() <= limit)
        return text;
    // The text is longer than limit here, so at(n) is in range. With size 3, "a" and one surrogate
    // pair (3 units) are cut to "a".
    qsizetype n = limit;
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n; // never half a character
    return text.left(n);
}

WriteResult refused(const QString& message)
{
    return WriteResult { false, message };
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Expects trimmed names. The tests bar names that would not read back as themselves; the first
// also makes sure that front() below has a character.
std::optional<QString> checkNames(const QString& section, const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("the key name is empty");
    if (hasLineBreak(key) || hasLineBreak(section))
        return QStringLiteral("a section or key name cannot hold a line break");
    if (key.contains(QChar(0)) || section.contains(QChar(0)))
        return QStringLiteral("a section or key name cannot hold a NUL character");
    // Key "a=b" with value "c" would give the line a=b=c, read back as key "a" with value "b=c".
    if (key.contains(u'='))
        return QStringLiteral("the key name \"%1\" cannot hold \"=\"").arg(key);
    if (key.startsWith(u'[') || key.startsWith(u';') || key.startsWith(u'#'))
        return QStringLiteral("the key name \"%1\" cannot begin with \"%2\"").arg(key, key.front());
    // "a]b" would read back as "a", as a header's name ends at the first "]".
    if (section.contains(u']'))
        return QStringLiteral("the section name \"%1\" cannot hold \"]\"").arg(section);
    return std::nullopt;
}

} // namespace

std::shared_ptr<const ParsedProfile> readProfile(const QString& file, QString* error)
{
    return cache().get(file, error);
}

std::optional<QByteArray> keptProfileBytes(const QString& file, const FileStamp& stamp)
{
    return cache().keptBytes(file, stamp);
}

void keepProfileBytes(const QString& file, const QByteArray& bytes)
{
    cache().put(file, ParsedProfile::parse(bytes, encodingRuleOf(file)), codePageSettingGeneration());
}

void keepProfileBytes(
    const QString& file, const QByteArray& bytes, qsizetype at, qsizetype length, const QByteArray& inserted)
{
    // Whatever the kept form was, it is used only when the patch gives
    // exactly these bytes.
    std::shared_ptr<ParsedProfile> parsed = cache().takeKept(file);
    if (!parsed || parsed->rule() != encodingRuleOf(file)
        || !parsed->replaceInValue(at, length, inserted, bytes)) {
        keepProfileBytes(file, bytes);
        return;
    }
    cache().put(file, std::move(parsed), codePageSettingGeneration());
}

QString readIni(
    const QString& section, const QString& key, const QString& defaultValue, const QString& file, int size)
{
    const std::shared_ptr<const ParsedProfile> ini = cache().get(file, nullptr);
    if (!ini)
        return cut(defaultValue, size);
    return cut(ini->value(trimBlanks(section), trimBlanks(key)).value_or(defaultValue), size);
}

QStringList profileKeyNames(const QString& section, const QString& file)
{
    const std::shared_ptr<const ParsedProfile> ini = cache().get(file, nullptr);
    return ini ? ini->keyNames(trimBlanks(section)) : QStringList();
}

WriteResult writeIni(
    const QString& section, const QString& key, const std::optional<QString>& value, const QString& file)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (const std::optional<QString> problem = checkNames(sectionName, keyName))
        return refused(*problem);
    // The value "1" followed by a line break and "b=2" would add a second key b.
    if (value && hasLineBreak(*value))
        return refused(QStringLiteral("a value cannot hold a line break"));

    // Read before the file is: if the setting changes during the write, the entry keeps the old
    // generation and a scoped read checks it again.
    const std::uint64_t setting = codePageSettingGeneration();
    std::optional<IniCache::Taken> taken;
    std::shared_ptr<ParsedProfile> ini;
    // A file that exists but cannot be read is refused with the reason, not overwritten as if it
    // were new.
    if (QFileInfo::exists(file)) {
        QString error;
        taken = cache().take(file, &error);
        if (!taken)
            return refused(error);
        ini = taken->parsed;
    } else if (!value) {
        return {}; // nothing to remove from a file that is not there
    } else {
        // From no bytes, writing key a with value 1 in section Main gives [Main] and a=1, each
        // ended by CR LF.
        ini = ParsedProfile::parse(QByteArray(), encodingRuleOf(file));
    }
    // The parsed form is changed in place: the cache has it back unchanged
    // or as the file holds it after the write, and forgets it otherwise.
    const ParsedProfile::Change change = ini->write(sectionName, keyName, value);
    if (!change.changed) {
        if (taken) {
            ini.reset();
            cache().giveBack(file, std::move(*taken), setting);
        }
        return change.refusal.isEmpty() ? WriteResult {} : refused(change.refusal);
    }
    if (WriteResult written = writeFileAtomically(file, ini->bytes()); !written) {
        cache().forget(file);
        return written;
    }
    cache().put(file, std::move(ini), setting);
    return {};
}

} // namespace mte
