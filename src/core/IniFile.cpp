#include "IniFile.h"

#include "FileCodePages.h"
#include "FileIo.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <variant>
#include <vector>

namespace mte {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool isBlank(QChar c)
{
    return c.unicode() < 0x80 && isBlank(char(c.unicode()));
}

QString trimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// The first of several equal names wins.
void keepFirst(QHash<QString, int>& index, const QString& name, int position)
{
    const QString folded = fold(name);
    if (!index.contains(folded))
        index.insert(folded, position);
}

// One line of the file as byte offsets: content [start, contentEnd), ending [contentEnd, end).
struct Line {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

struct Key {
    QString name;
    QString value;
    int line = 0;
    qsizetype valueFrom = 0; // the value's bytes, blanks around it excluded
    qsizetype valueTo = 0;
};

struct Section {
    QString name;
    int headerLine = 0;
    int endLine = 0; // the next header's line, or the line count
    std::vector<Key> keys;
    QHash<QString, int> firstKey; // folded name -> index into keys
};

struct ParsedIni {
    QByteArray bytes;
    EncodingRule rule; // what the encoding was decided under
    TextEncoding encoding;
    qsizetype bodyStart = 0; // after a byte-order mark
    std::vector<Line> lines;
    std::vector<Section> sections;
    QHash<QString, int> firstSection; // folded name -> index into sections

    const Section* findSection(const QString& name) const
    {
        const auto it = firstSection.constFind(fold(name));
        return it == firstSection.cend() ? nullptr : &sections[std::size_t(*it)];
    }
};

const Key* findKey(const Section& section, const QString& name)
{
    const auto it = section.firstKey.constFind(fold(name));
    return it == section.firstKey.cend() ? nullptr : &section.keys[std::size_t(*it)];
}

QString decodeRange(const QByteArray& bytes, qsizetype from, qsizetype to, const TextEncoding& encoding)
{
    // The whole file's encoding holds for every piece: CR, LF, "=", "[" and
    // blanks never occur inside a UTF-8 sequence, and are themselves in
    // every code page.
    const QByteArray piece = QByteArray::fromRawData(bytes.constData() + from, to - from);
    if (encoding.form == TextForm::Utf8Bom)
        return decodeText(piece, TextEncoding { TextForm::Utf8, encoding.codePage });
    return decodeText(piece, encoding);
}

std::shared_ptr<ParsedIni> parse(QByteArray bytes, const EncodingRule& rule)
{
    auto ini = std::make_shared<ParsedIni>();
    ini->rule = rule;
    ini->encoding = detectEncoding(bytes, rule);
    ini->bodyStart = ini->encoding.form == TextForm::Utf8Bom ? 3 : 0;
    ini->bytes = std::move(bytes);
    const QByteArray& b = ini->bytes;
    const char* data = b.constData();
    const qsizetype size = b.size();

    for (qsizetype start = ini->bodyStart; start < size;) {
        qsizetype contentEnd = start;
        while (contentEnd < size && data[contentEnd] != '\r' && data[contentEnd] != '\n')
            ++contentEnd;
        qsizetype end = contentEnd;
        if (end < size)
            end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        ini->lines.push_back({ start, contentEnd, end });
        start = end;
    }

    std::optional<std::size_t> current; // the section being read
    const auto trimmedRange = [&](qsizetype& from, qsizetype& to) {
        while (from < to && isBlank(data[from]))
            ++from;
        while (to > from && isBlank(data[to - 1]))
            --to;
    };
    for (int index = 0; index < int(ini->lines.size()); ++index) {
        const Line& line = ini->lines[std::size_t(index)];
        qsizetype from = line.start, to = line.contentEnd;
        trimmedRange(from, to);
        if (from == to || data[from] == ';' || data[from] == '#')
            continue;
        const char* lineEnd = data + line.contentEnd;
        if (data[from] == '[') {
            const char* close = std::find(data + from + 1, lineEnd, ']');
            if (close == lineEnd)
                continue; // a broken header opens nothing
            qsizetype nameFrom = from + 1, nameTo = close - data;
            trimmedRange(nameFrom, nameTo);
            if (current)
                ini->sections[*current].endLine = index;
            Section section;
            section.name = decodeRange(b, nameFrom, nameTo, ini->encoding);
            section.headerLine = index;
            section.endLine = int(ini->lines.size());
            keepFirst(ini->firstSection, section.name, int(ini->sections.size()));
            ini->sections.push_back(std::move(section));
            current = ini->sections.size() - 1;
            continue;
        }
        if (!current)
            continue;
        const char* equals = std::find(data + from, lineEnd, '=');
        if (equals == lineEnd)
            continue;
        qsizetype nameFrom = from, nameTo = equals - data;
        trimmedRange(nameFrom, nameTo);
        if (nameFrom == nameTo)
            continue;
        qsizetype valueFrom = (equals - data) + 1, valueTo = line.contentEnd;
        trimmedRange(valueFrom, valueTo);
        Key key;
        key.name = decodeRange(b, nameFrom, nameTo, ini->encoding);
        key.value = decodeRange(b, valueFrom, valueTo, ini->encoding);
        key.line = index;
        key.valueFrom = valueFrom;
        key.valueTo = valueTo;
        Section& owner = ini->sections[*current];
        keepFirst(owner.firstKey, key.name, int(owner.keys.size()));
        owner.keys.push_back(std::move(key));
    }
    return ini;
}

// What identifies one version of a file on disk.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::int64_t nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t nowNs()
{
    timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp { st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim) };
}

// File times are coarse (a clock tick, two seconds on FAT): a change made
// this soon after a file's last stamp may keep the stamp, so such entries
// are checked against the file's bytes again.
constexpr std::int64_t RacyWindowNs = std::int64_t(3) * 1'000'000'000;

// The parsed forms of the files read most recently, newest first.
class IniCache {
public:
    std::shared_ptr<const ParsedIni> get(const QString& path)
    {
        if (scopeDepth_ > 0) {
            QMutexLocker lock(&mutex_);
            const std::uint64_t setting = codePageSettingGeneration();
            const auto seen = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
                return e.checkedInScope == scopeGeneration_ && e.path == path
                    && e.settingGeneration == setting;
            });
            if (seen != entries_.end())
                return seen->parsed;
        }
        std::shared_ptr<const ParsedIni> parsed = load(path);
        return parsed;
    }

    void openScope()
    {
        QMutexLocker lock(&mutex_);
        if (scopeDepth_++ == 0)
            ++scopeGeneration_;
    }

    void closeScope()
    {
        QMutexLocker lock(&mutex_);
        --scopeDepth_;
    }

private:
    std::shared_ptr<const ParsedIni> load(const QString& path)
    {
        const std::optional<FileStamp> stamp = stampOf(path);
        if (!stamp)
            return nullptr;
        const std::uint64_t setting = codePageSettingGeneration();
        const EncodingRule rule = encodingRuleOf(path);
        QMutexLocker lock(&mutex_);
        const auto it = std::find_if(entries_.begin(), entries_.end(),
            [&](const Entry& e) { return e.stamp.device == stamp->device && e.stamp.inode == stamp->inode; });
        if (it != entries_.end() && it->stamp == *stamp && !isRacy(*it) && it->parsed->rule == rule) {
            std::rotate(entries_.begin(), it, it + 1);
            markChecked(entries_.front(), path, setting);
            return entries_.front().parsed;
        }

        const std::int64_t readAt = nowNs();
        const std::optional<QByteArray> bytes = readWholeFile(path);
        if (!bytes) {
            if (it != entries_.end())
                entries_.erase(it);
            return nullptr;
        }
        std::shared_ptr<const ParsedIni> parsed;
        if (it != entries_.end() && it->parsed->bytes == *bytes && it->parsed->rule == rule)
            parsed = it->parsed;
        else
            parsed = parse(*bytes, rule);
        if (it != entries_.end())
            entries_.erase(it);
        insert({ *stamp, parsed, readAt, path });
        markChecked(entries_.front(), path, setting);
        return parsed;
    }

public:
    // After our own write: the bytes on disk are known.
    void put(const QString& path, std::shared_ptr<const ParsedIni> parsed, std::uint64_t setting)
    {
        const std::int64_t writtenAt = nowNs();
        const std::optional<FileStamp> stamp = stampOf(path);
        QMutexLocker lock(&mutex_);
        const auto same = [&](const Entry& e) {
            return stamp && e.stamp.device == stamp->device && e.stamp.inode == stamp->inode;
        };
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return same(e) || e.path == path; }),
            entries_.end());
        if (stamp) {
            insert({ *stamp, std::move(parsed), writtenAt, path });
            markChecked(entries_.front(), path, setting);
        }
    }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const ParsedIni> parsed;
        std::int64_t readAtNs = 0;
        QString path; // as last asked for
        std::uint64_t checkedInScope = 0; // generation of the read scope that last checked it
        std::uint64_t settingGeneration = 0; // of the code page setting when last checked
    };

    void markChecked(Entry& e, const QString& path, std::uint64_t setting) const
    {
        e.path = path;
        e.checkedInScope = scopeDepth_ > 0 ? scopeGeneration_ : 0;
        e.settingGeneration = setting;
    }

    static constexpr std::size_t Capacity = 16;

    static bool isRacy(const Entry& e)
    {
        return e.readAtNs - std::max(e.stamp.modifiedNs, e.stamp.changedNs) < RacyWindowNs;
    }

    void insert(Entry entry)
    {
        entries_.insert(entries_.begin(), std::move(entry));
        if (entries_.size() > Capacity)
            entries_.pop_back();
    }

    QRecursiveMutex mutex_;
    std::vector<Entry> entries_;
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
    const qsizetype limit = std::max(0, size - 1);
    if (text.size() <= limit)
        return text;
    qsizetype n = limit;
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n; // never half a character
    return text.left(n);
}

QByteArray lineEndingOf(const ParsedIni& ini)
{
    for (const Line& line : ini.lines) {
        if (line.end > line.contentEnd)
            return ini.bytes.mid(line.contentEnd, line.end - line.contentEnd);
    }
    return QByteArrayLiteral("\r\n");
}

WriteResult refused(const QString& message)
{
    return WriteResult { false, message };
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

std::optional<QString> checkNames(const QString& section, const QString& key)
{
    if (key.isEmpty())
        return QStringLiteral("the key name is empty");
    if (hasLineBreak(key) || hasLineBreak(section))
        return QStringLiteral("a section or key name cannot hold a line break");
    if (key.contains(QChar(0)) || section.contains(QChar(0)))
        return QStringLiteral("a section or key name cannot hold a NUL character");
    if (key.contains(u'='))
        return QStringLiteral("the key name \"%1\" cannot hold \"=\"").arg(key);
    if (key.startsWith(u'[') || key.startsWith(u';') || key.startsWith(u'#'))
        return QStringLiteral("the key name \"%1\" cannot begin with \"%2\"").arg(key, key.front());
    if (section.contains(u']'))
        return QStringLiteral("the section name \"%1\" cannot hold \"]\"").arg(section);
    return std::nullopt;
}

// The file's bytes with the one change made, or a refusal.
std::variant<QByteArray, WriteResult> applyWrite(
    const ParsedIni& ini, const QString& section, const QString& key, const std::optional<QString>& value)
{
    QByteArray bytes = ini.bytes;
    QString error;
    std::optional<QByteArray> encodedValue;
    if (value) {
        encodedValue = encodeText(*value, ini.encoding, &error);
        if (!encodedValue)
            return refused(error);
    }
    const auto keyLine = [&]() -> std::optional<QByteArray> {
        const std::optional<QByteArray> name = encodeText(key, ini.encoding, &error);
        if (!name)
            return std::nullopt;
        return *name + '=' + *encodedValue;
    };

    const Section* found = ini.findSection(section);
    const Key* existing = found ? findKey(*found, key) : nullptr;
    if (existing) {
        const Line& line = ini.lines[std::size_t(existing->line)];
        if (value) {
            // The blanks around the value stay: columns lined up after "=" stay lined up.
            bytes.replace(existing->valueFrom, existing->valueTo - existing->valueFrom, *encodedValue);
            return bytes;
        }
        // The file's last line, without ending: the line before gives up its
        // ending, as adding the key after it gave it one.
        const Line* before = existing->line > 0 ? &ini.lines[std::size_t(existing->line - 1)] : nullptr;
        if (line.end == line.contentEnd && before && before->contentEnd > before->start)
            bytes.remove(before->contentEnd, line.end - before->contentEnd);
        else
            bytes.remove(line.start, line.end - line.start);
        return bytes;
    }
    if (!value)
        return bytes; // nothing to remove
    const QByteArray eol = lineEndingOf(ini);
    const std::optional<QByteArray> newLine = keyLine();
    if (!newLine)
        return refused(error);

    if (found) {
        int last = found->headerLine;
        for (int i = found->endLine - 1; i > found->headerLine; --i) {
            const Line& line = ini.lines[std::size_t(i)];
            const bool blank = std::all_of(bytes.constData() + line.start,
                bytes.constData() + line.contentEnd, [](char c) { return isBlank(c); });
            if (!blank) {
                last = i;
                break;
            }
        }
        const Line& after = ini.lines[std::size_t(last)];
        if (after.end == after.contentEnd) // the file's last line, without ending
            bytes.insert(after.end, eol + *newLine);
        else
            bytes.insert(after.end, *newLine + eol);
        return bytes;
    }

    const std::optional<QByteArray> name = encodeText(section, ini.encoding, &error);
    if (!name)
        return refused(error);
    if (bytes.size() > ini.bodyStart && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += eol;
    bytes += '[' + *name + ']' + eol + *newLine + eol;
    return bytes;
}

} // namespace

QString readIni(const QString& section, const std::optional<QString>& key, const QString& defaultValue,
    const QString& file, int size)
{
    const std::shared_ptr<const ParsedIni> ini = cache().get(file);
    const Section* found = ini ? ini->findSection(trimBlanks(section)) : nullptr;
    if (!found)
        return cut(defaultValue, size);
    if (!key) {
        if (found->keys.empty())
            return cut(defaultValue, size);
        QString list;
        for (const Key& k : found->keys) {
            list += k.name;
            list += QChar(0);
        }
        return cut(list, size);
    }
    const Key* match = findKey(*found, trimBlanks(*key));
    return cut(match ? match->value : defaultValue, size);
}

WriteResult writeIni(
    const QString& section, const QString& key, const std::optional<QString>& value, const QString& file)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (const std::optional<QString> problem = checkNames(sectionName, keyName))
        return refused(*problem);
    if (value && hasLineBreak(*value))
        return refused(QStringLiteral("a value cannot hold a line break"));

    QByteArray old;
    const bool exists = QFileInfo::exists(file);
    if (exists) {
        QString error;
        std::optional<QByteArray> bytes = readWholeFile(file, &error);
        if (!bytes)
            return refused(error);
        old = std::move(*bytes);
    } else if (!value) {
        return {}; // nothing to remove from a file that is not there
    }

    const std::uint64_t setting = codePageSettingGeneration();
    const EncodingRule rule = encodingRuleOf(file);
    std::shared_ptr<const ParsedIni> ini = exists ? cache().get(file) : nullptr;
    if (!ini || ini->bytes != old || ini->rule != rule)
        ini = parse(old, rule);
    auto changed = applyWrite(*ini, sectionName, keyName, value);
    if (auto* failure = std::get_if<WriteResult>(&changed))
        return *failure;
    QByteArray& bytes = std::get<QByteArray>(changed);
    if (exists && bytes == old)
        return {};
    // Replacing or removing the only bytes that are not UTF-8 would make the
    // whole file read as UTF-8 from then on, changing every other text in it;
    // so would new code page bytes that happen to form UTF-8.
    if (const TextEncoding now = detectEncoding(bytes, rule);
        now != ini->encoding && decodeText(bytes, now) != decodeText(bytes, ini->encoding))
        return refused(QStringLiteral("the change would make this %1 file read as %2")
                           .arg(ini->encoding.name(), now.name()));
    if (WriteResult written = writeFileAtomically(file, bytes); !written)
        return written;
    cache().put(file, parse(std::move(bytes), rule), setting);
    return {};
}

} // namespace mte
