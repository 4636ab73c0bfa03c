// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParsedProfile.h"

#include "FileIo.h"

#include <algorithm>
#include <atomic>

namespace mte {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

void trim(const char* data, qsizetype& from, qsizetype& to)
{
    while (from < to && isBlank(data[from]))
        ++from;
    while (to > from && isBlank(data[to - 1]))
        --to;
}

// What folding makes of an ASCII character.
constexpr char16_t asciiLower(char16_t c)
{
    return (c >= 'A' && c <= 'Z') ? char16_t(c + ('a' - 'A')) : c;
}

// FNV-1a over the UTF-16 units of a folded name. An ASCII name's units are
// its bytes lower-cased, so those hash without being decoded.
constexpr quint32 FnvBasis = 2166136261u;
constexpr quint32 FnvPrime = 16777619u;

constexpr quint32 hashUnit(quint32 hash, char16_t unit)
{
    return (hash ^ unit) * FnvPrime;
}

quint32 hashUnits(QStringView folded)
{
    quint32 hash = FnvBasis;
    for (const QChar c : folded)
        hash = hashUnit(hash, c.unicode());
    return hash;
}

} // namespace

// A name asked for, folded once. An ASCII name stays as it is and is
// compared without regard to ASCII case, which is what folding does to it.
struct ParsedProfile::Wanted {
    QString name;
    bool ascii = true;
    quint32 hash = FnvBasis;

    explicit Wanted(const QString& asked)
    {
        for (const QChar c : asked) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
            hash = hashUnit(hash, asciiLower(c.unicode()));
        }
        name = ascii ? asked : asked.toCaseFolded();
        if (!ascii)
            hash = hashUnits(name);
    }
};

bool ParsedProfile::nameIs(qsizetype from, qsizetype to, const Wanted& wanted) const
{
    const char* data = bytes_.constData();
    if (isAscii(QByteArrayView(data + from, to - from))) {
        // Folding lower-cases ASCII and leaves it ASCII.
        if (to - from != wanted.name.size())
            return false;
        for (qsizetype i = 0; i < to - from; ++i) {
            if (asciiLower(char16_t(data[from + i])) != asciiLower(wanted.name[i].unicode()))
                return false;
        }
        return true;
    }
    const QString folded = decode(from, to).toCaseFolded();
    return folded == (wanted.ascii ? wanted.name.toCaseFolded() : wanted.name);
}

quint64 ParsedProfile::nextVersion()
{
    static std::atomic<quint64> last = 0;
    return ++last;
}

std::shared_ptr<ParsedProfile> ParsedProfile::parse(QByteArray bytes, const EncodingRule& rule)
{
    auto parsed = std::make_shared<ParsedProfile>();
    parsed->rule_ = rule;
    parsed->encoding_ = detectEncoding(bytes, rule);
    parsed->bodyStart_ = parsed->encoding_.form == TextForm::Utf8Bom ? 3 : 0;
    parsed->bytes_ = std::move(bytes);
    parsed->index();
    return parsed;
}

quint32 ParsedProfile::flagsOf(QByteArrayView content)
{
    if (isAscii(content))
        return 0;
    return NonAscii | (content.isValidUtf8() ? 0 : InvalidUtf8);
}

void ParsedProfile::index()
{
    lines_.clear();
    keys_.clear();
    sections_.clear();
    sectionOrder_.clear();
    bracketLines_.clear();
    counts_ = {};
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    // Room for every line, and a key on each, at once: growing by doubling
    // would at times hold half as much again.
    std::size_t lineCount = 1;
    for (qsizetype i = bodyStart_; i < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++lineCount;
    }
    lines_.reserve(lineCount);
    keys_.reserve(lineCount);

    for (qsizetype start = bodyStart_; start < size;) {
        qsizetype end = start;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        const quint32 flags = flagsOf(QByteArrayView(data + start, end - start));
        counts_.count(flags, +1);
        lines_.push_back({ quint32(start), quint32(end) | flags });
        if (end < size)
            end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        start = end;
    }

    Section* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        qsizetype from = lines_[i].start, to = contentEnd(i);
        if (from < to && data[from] == '[')
            bracketLines_.push_back(quint32(i));
        trim(data, from, to);
        if (from == to || data[from] == ';' || data[from] == '#')
            continue;
        if (data[from] == '[') {
            if (std::find(data + from + 1, data + to, ']') == data + to)
                continue; // a broken header opens nothing
            qsizetype nameFrom = 0, nameTo = 0;
            headerName(i, nameFrom, nameTo);
            if (current)
                current->endLine = quint32(i);
            sections_.push_back({ quint32(i), quint32(lines_.size()), foldedHash(nameFrom, nameTo),
                quint32(keys_.size()), 0 });
            current = &sections_.back();
            continue;
        }
        if (!current)
            continue;
        const KeyParts parts = keyParts(i);
        if (parts.nameFrom == parts.nameTo)
            continue;
        keys_.push_back({ quint32(i), foldedHash(parts.nameFrom, parts.nameTo) });
        ++current->keyCount;
    }
    sectionOrder_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionOrder_.emplace_back(sections_[i].hash, quint32(i));
    std::sort(sectionOrder_.begin(), sectionOrder_.end());
}

qsizetype ParsedProfile::lineEnd(std::size_t line) const
{
    return line + 1 < lines_.size() ? qsizetype(lines_[line + 1].start) : bytes_.size();
}

QByteArrayView ParsedProfile::lineBytes(qsizetype line) const
{
    const qsizetype start = lines_[std::size_t(line)].start;
    return QByteArrayView(bytes_.constData() + start, contentEnd(std::size_t(line)) - start);
}

QString ParsedProfile::lineText(qsizetype line) const
{
    return decode(lines_[std::size_t(line)].start, contentEnd(std::size_t(line)));
}

QString ParsedProfile::decode(qsizetype from, qsizetype to) const
{
    // The whole file's encoding holds for every piece: CR, LF, "=", "[" and
    // blanks never occur inside a UTF-8 sequence, and are themselves in
    // every code page.
    const QByteArray piece = QByteArray::fromRawData(bytes_.constData() + from, to - from);
    if (encoding_.form == TextForm::Utf8Bom)
        return decodeText(piece, TextEncoding { TextForm::Utf8, encoding_.codePage });
    return decodeText(piece, encoding_);
}

quint32 ParsedProfile::foldedHash(qsizetype from, qsizetype to) const
{
    const char* data = bytes_.constData();
    quint32 hash = FnvBasis;
    for (qsizetype i = from; i < to; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x80)
            return hashUnits(decode(from, to).toCaseFolded());
        hash = hashUnit(hash, asciiLower(c));
    }
    return hash;
}

ParsedProfile::KeyParts ParsedProfile::keyParts(std::size_t line) const
{
    const char* data = bytes_.constData();
    KeyParts parts;
    qsizetype from = lines_[line].start, to = contentEnd(line);
    trim(data, from, to);
    const char* equals = std::find(data + from, data + to, '=');
    if (equals == data + to)
        return parts;
    parts.nameFrom = from;
    parts.nameTo = equals - data;
    trim(data, parts.nameFrom, parts.nameTo);
    parts.valueFrom = (equals - data) + 1;
    parts.valueTo = contentEnd(line);
    trim(data, parts.valueFrom, parts.valueTo);
    return parts;
}

void ParsedProfile::headerName(std::size_t line, qsizetype& from, qsizetype& to) const
{
    const char* data = bytes_.constData();
    from = lines_[line].start;
    to = contentEnd(line);
    trim(data, from, to);
    to = std::find(data + from + 1, data + to, ']') - data;
    ++from;
    trim(data, from, to);
}

const ParsedProfile::Section* ParsedProfile::findSection(const QString& name) const
{
    const Wanted wanted(name);
    const quint32 hash = wanted.hash;
    for (auto it = std::lower_bound(sectionOrder_.cbegin(), sectionOrder_.cend(), std::pair(hash, 0u));
         it != sectionOrder_.cend() && it->first == hash; ++it) {
        const Section& section = sections_[it->second];
        qsizetype from = 0, to = 0;
        headerName(section.headerLine, from, to);
        if (nameIs(from, to, wanted))
            return &section;
    }
    return nullptr;
}

const ParsedProfile::Key* ParsedProfile::findKey(const Section& section, const QString& name) const
{
    const Wanted wanted(name);
    const quint32 hash = wanted.hash;
    for (const Key& key : keysOf(section)) {
        if (key.hash != hash)
            continue;
        const KeyParts parts = keyParts(key.line);
        if (nameIs(parts.nameFrom, parts.nameTo, wanted))
            return &key;
    }
    return nullptr;
}

std::optional<QString> ParsedProfile::value(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    const Key* match = found ? findKey(*found, key) : nullptr;
    if (!match)
        return std::nullopt;
    const KeyParts parts = keyParts(match->line);
    return decode(parts.valueFrom, parts.valueTo);
}

QStringList ParsedProfile::keyNames(const QString& section) const
{
    const Section* found = findSection(section);
    if (!found)
        return {};
    QStringList names;
    names.reserve(found->keyCount);
    for (const Key& key : keysOf(*found)) {
        const KeyParts parts = keyParts(key.line);
        names << decode(parts.nameFrom, parts.nameTo);
    }
    return names;
}

QByteArray ParsedProfile::lineEnding() const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lineEnd(i) > contentEnd(i))
            return bytes_.mid(contentEnd(i), lineEnd(i) - contentEnd(i));
    }
    return QByteArrayLiteral("\r\n");
}

TextEncoding ParsedProfile::encodingFor(bool startsWithBom, const LineCounts& counts) const
{
    // As detectEncoding decides it: UTF-8 validity and ASCII hold for a
    // whole file exactly when they hold for each of its lines.
    const TextEncoding inCodePage { TextForm::CodePage, rule_.codePage };
    const TextEncoding utf8 { TextForm::Utf8, rule_.codePage };
    if (startsWithBom)
        return counts.invalid == 0 ? TextEncoding { TextForm::Utf8Bom, rule_.codePage } : inCodePage;
    if (counts.nonAscii == 0)
        return rule_.asciiIsUtf8 ? utf8 : inCodePage;
    return counts.invalid == 0 ? utf8 : inCodePage;
}

void ParsedProfile::shiftLines(std::size_t from, int by)
{
    // Sections, their keys and bracket lines are in file order: only the tail moves.
    for (auto section = sections_.rbegin(); section != sections_.rend() && section->endLine >= from;
         ++section) {
        section->endLine += by;
        if (section->headerLine >= from)
            section->headerLine += by;
    }
    for (auto key = keys_.rbegin(); key != keys_.rend() && key->line >= from; ++key)
        key->line += by;
    for (auto line = bracketLines_.rbegin(); line != bracketLines_.rend() && *line >= from; ++line)
        *line += by;
}

void ParsedProfile::moveLines(std::size_t from, qsizetype delta)
{
    static_assert(MaxFileSize < EndMask, "line ends must stay below the flag bits");
    // Ends stay below the flag bits, so both offsets move by a plain
    // addition, many lines at a time.
    const auto by = quint32(delta);
    for (std::size_t i = from; i < lines_.size(); ++i) {
        lines_[i].start += by;
        lines_[i].info += by;
    }
}

void ParsedProfile::LineCounts::count(quint32 flags, int sign)
{
    nonAscii += (flags & NonAscii) ? sign : 0;
    invalid += (flags & InvalidUtf8) ? sign : 0;
}

// Where a write's change goes, found before any text is encoded: the bytes
// [from, to) it replaces.
struct ParsedProfile::Plan {
    enum class Kind {
        Nothing, // no such key to remove
        Value, // an existing key's value, between the blanks around it
        Remove, // an existing key's line
        AddKey, // a new line after the last non-blank line of the section
        AddSection, // a new section at the end
    };
    Kind kind = Kind::Nothing;
    std::size_t section = 0; // into sections_: the first matching one
    std::size_t key = 0; // into keys_: its first matching key
    std::size_t line = 0; // the key's line, or the one a new key follows
    qsizetype from = 0, to = 0;
    bool endsLastLine = false; // the new lines first end the file's last line
    quint32 keyHash = 0, sectionHash = 0; // of a new key's and a new section's names
};

// What a planned change puts in, once nothing refuses it.
struct ParsedProfile::Edit {
    std::optional<Change> verdict; // the write ends here: refused, or nothing to change
    QByteArray insert; // in place of [from, to)
    QByteArray keyLine, headerLine; // the new lines, without endings
    qsizetype lead = 0; // bytes of insert before the first new line
    qsizetype eolLength = 0;
    quint32 lineFlags = 0; // of the key line changed or added
    quint32 headerFlags = 0;
    LineCounts counts; // after the change
    bool reparse = false; // the file reads in another encoding, with the same text: parsed anew
    QByteArray whole; // the file after the change, when parsed anew

    static Edit ending(Change verdict)
    {
        Edit edit;
        edit.verdict = std::move(verdict);
        return edit;
    }
};

ParsedProfile::Plan ParsedProfile::planChange(const QString& section, const QString& key, bool removes) const
{
    Plan plan;
    const Section* found = findSection(section);
    const Key* existing = found ? findKey(*found, key) : nullptr;
    if (found)
        plan.section = std::size_t(found - sections_.data());
    if (existing) {
        plan.key = std::size_t(existing - keys_.data());
        plan.line = existing->line;
        if (!removes) {
            const KeyParts parts = keyParts(plan.line);
            plan.kind = Plan::Kind::Value;
            plan.from = parts.valueFrom;
            plan.to = parts.valueTo;
            return plan;
        }
        plan.kind = Plan::Kind::Remove;
        // The file's last line, without ending: the line before gives up its
        // ending, as adding the key after it gave it one.
        const std::size_t line = plan.line;
        const bool last = lineEnd(line) == contentEnd(line);
        if (last && line > 0 && contentEnd(line - 1) > lines_[line - 1].start)
            plan.from = contentEnd(line - 1);
        else
            plan.from = lines_[line].start;
        plan.to = lineEnd(line);
        return plan;
    }
    if (removes)
        return plan;

    plan.keyHash = hashUnits(key.toCaseFolded());
    if (found) {
        plan.kind = Plan::Kind::AddKey;
        plan.line = found->headerLine;
        for (std::size_t i = found->endLine - 1; i > found->headerLine; --i) {
            const QByteArrayView content = lineBytes(qsizetype(i));
            if (!std::all_of(content.begin(), content.end(), isBlank)) {
                plan.line = i;
                break;
            }
        }
        plan.from = plan.to = lineEnd(plan.line);
        plan.endsLastLine = lineEnd(plan.line) == contentEnd(plan.line);
    } else {
        plan.kind = Plan::Kind::AddSection;
        plan.sectionHash = hashUnits(section.toCaseFolded());
        plan.from = plan.to = bytes_.size();
        plan.endsLastLine = bytes_.size() > bodyStart_ && !bytes_.endsWith('\n') && !bytes_.endsWith('\r');
    }
    return plan;
}

ParsedProfile::Edit ParsedProfile::checkChange(
    const Plan& plan, const QString& section, const QString& key, const std::optional<QString>& value) const
{
    if (plan.kind == Plan::Kind::Nothing)
        return Edit::ending({}); // nothing to remove
    QString error;
    std::optional<QByteArray> encodedValue;
    if (value) {
        encodedValue = encodeText(*value, encoding_, &error);
        if (!encodedValue)
            return Edit::ending({ false, error });
    }

    Edit edit;
    edit.counts = counts_;
    switch (plan.kind) {
    case Plan::Kind::Nothing:
        break;
    case Plan::Kind::Value: {
        if (QByteArrayView(bytes_).sliced(plan.from, plan.to - plan.from) == *encodedValue)
            return Edit::ending({});
        edit.insert = *encodedValue;
        edit.lineFlags = flagsWithin(plan.line, plan.from, plan.to - plan.from, edit.insert);
        edit.counts.count(lines_[plan.line].info, -1);
        edit.counts.count(edit.lineFlags, +1);
        break;
    }
    case Plan::Kind::Remove:
        edit.counts.count(lines_[plan.line].info, -1);
        break;
    case Plan::Kind::AddKey:
    case Plan::Kind::AddSection: {
        const std::optional<QByteArray> name = encodeText(key, encoding_, &error);
        if (!name)
            return Edit::ending({ false, error });
        edit.keyLine = *name + '=' + *encodedValue;
        const QByteArray eol = lineEnding();
        edit.eolLength = eol.size();
        if (plan.kind == Plan::Kind::AddKey) {
            edit.insert = plan.endsLastLine ? eol + edit.keyLine : edit.keyLine + eol;
        } else {
            const std::optional<QByteArray> header = encodeText(section, encoding_, &error);
            if (!header)
                return Edit::ending({ false, error });
            edit.headerLine = '[' + *header + ']';
            edit.insert
                = (plan.endsLastLine ? eol : QByteArray()) + edit.headerLine + eol + edit.keyLine + eol;
        }
        edit.lead = plan.endsLastLine ? eol.size() : 0;
        edit.lineFlags = flagsOf(edit.keyLine);
        edit.headerFlags = flagsOf(edit.headerLine);
        edit.counts.count(edit.lineFlags, +1);
        edit.counts.count(edit.headerFlags, +1);
        break;
    }
    }

    checkEncodingKept(plan, edit);
    return edit;
}

void ParsedProfile::checkEncodingKept(const Plan& plan, Edit& edit) const
{
    // What the lines' flags will be, and so the file's encoding.
    const QByteArray head
        = (bytes_.left(std::min<qsizetype>(plan.from, 3)) + edit.insert + bytes_.mid(plan.to, 3)).left(3);
    const bool bom = plan.from >= 3 ? bytes_.startsWith(Utf8ByteOrderMark) : head == Utf8ByteOrderMark;
    // A value holding a line break cannot be patched into its line.
    const bool breaksLine
        = plan.kind == Plan::Kind::Value && (edit.insert.contains('\r') || edit.insert.contains('\n'));
    if (encodingFor(bom, edit.counts) == encoding_ && !breaksLine)
        return;

    // Replacing or removing the only bytes that are not UTF-8 would make the
    // whole file read as UTF-8 from then on, changing every other text in
    // it; so would new code page bytes that happen to form UTF-8.
    QByteArray whole = bytes_;
    whole.replace(plan.from, plan.to - plan.from, edit.insert);
    const TextEncoding next = detectEncoding(whole, rule_);
    if (next != encoding_ && decodeText(whole, next) != decodeText(whole, encoding_)) {
        edit.verdict = Change {
            false,
            QStringLiteral("the change would make this %1 file read as %2").arg(encoding_.name(), next.name())
        };
        return;
    }
    edit.reparse = true;
    edit.whole = std::move(whole);
}

void ParsedProfile::applyChange(const Plan& plan, Edit edit)
{
    if (edit.reparse) {
        *this = std::move(*parse(std::move(edit.whole), rule_));
        return;
    }
    if (plan.kind == Plan::Kind::Value) {
        patchWithinLine(plan.line, plan.from, plan.to - plan.from, edit.insert, edit.lineFlags);
        counts_ = edit.counts;
        return;
    }

    const qsizetype from = plan.from, to = plan.to;
    const std::size_t line = plan.line;
    const qsizetype delta = edit.insert.size() - (to - from);
    bytes_.replace(from, to - from, edit.insert);
    version_ = nextVersion();
    std::size_t movedFrom = 0; // the first line whose offsets move by delta
    switch (plan.kind) {
    case Plan::Kind::Nothing:
    case Plan::Kind::Value:
        return; // neither comes here: nothing is applied, and a value is patched above
    case Plan::Kind::Remove: {
        keys_.erase(keys_.begin() + qsizetype(plan.key));
        --sections_[plan.section].keyCount;
        for (std::size_t i = plan.section + 1; i < sections_.size(); ++i)
            --sections_[i].firstKey;
        lines_.erase(lines_.begin() + qsizetype(line));
        shiftLines(line + 1, -1);
        movedFrom = line;
        break;
    }
    case Plan::Kind::AddKey: {
        // After a last line without ending the new line follows the ending
        // it gave that line; else it takes the place of the line after.
        const qsizetype start = from + edit.lead;
        const std::size_t added = line + 1;
        lines_.insert(lines_.begin() + qsizetype(added),
            { quint32(start), quint32(start + edit.keyLine.size()) | edit.lineFlags });
        shiftLines(added, +1);
        Section& section = sections_[plan.section];
        keys_.insert(
            keys_.begin() + qsizetype(section.firstKey + section.keyCount), { quint32(added), plan.keyHash });
        ++section.keyCount;
        for (std::size_t i = plan.section + 1; i < sections_.size(); ++i)
            ++sections_[i].firstKey;
        movedFrom = added + 1;
        break;
    }
    case Plan::Kind::AddSection: {
        const qsizetype headerStart = from + edit.lead;
        const qsizetype keyStart = headerStart + edit.headerLine.size() + edit.eolLength;
        const auto headerIndex = quint32(lines_.size());
        lines_.push_back(
            { quint32(headerStart), quint32(headerStart + edit.headerLine.size()) | edit.headerFlags });
        lines_.push_back({ quint32(keyStart), quint32(keyStart + edit.keyLine.size()) | edit.lineFlags });
        bracketLines_.push_back(headerIndex);
        sections_.push_back(
            { headerIndex, quint32(lines_.size()), plan.sectionHash, quint32(keys_.size()), 1 });
        keys_.push_back({ headerIndex + 1, plan.keyHash });
        const std::pair entry(plan.sectionHash, quint32(sections_.size() - 1));
        sectionOrder_.insert(std::upper_bound(sectionOrder_.begin(), sectionOrder_.end(), entry), entry);
        movedFrom = lines_.size();
        break;
    }
    }
    moveLines(movedFrom, delta);
    // A line ending in a lone CR that now meets the LF of an empty line
    // (a key added after it, or the line between them removed) ends in
    // CR LF: the empty line is gone.
    const qsizetype joint = from + edit.insert.size();
    if (plan.kind != Plan::Kind::AddSection && joint > 0 && joint < bytes_.size() && bytes_[joint - 1] == '\r'
        && bytes_[joint] == '\n') {
        const std::size_t empty = plan.kind == Plan::Kind::AddKey ? line + 2 : line;
        lines_.erase(lines_.begin() + qsizetype(empty));
        shiftLines(empty + 1, -1);
    }
    counts_ = edit.counts;
}

ParsedProfile::Change ParsedProfile::write(
    const QString& section, const QString& key, const std::optional<QString>& value)
{
    const Plan plan = planChange(section, key, !value);
    Edit edit = checkChange(plan, section, key, value);
    if (edit.verdict)
        return *edit.verdict;
    applyChange(plan, std::move(edit));
    return { true, {} };
}

quint32 ParsedProfile::flagsWithin(
    std::size_t line, qsizetype at, qsizetype length, const QByteArray& inserted) const
{
    const qsizetype start = lines_[line].start;
    const qsizetype end = contentEnd(line);
    return flagsOf(bytes_.mid(start, at - start) + inserted + bytes_.mid(at + length, end - at - length));
}

void ParsedProfile::patchWithinLine(
    std::size_t line, qsizetype at, qsizetype length, const QByteArray& inserted, quint32 flags)
{
    bytes_.replace(at, length, inserted);
    patchIndexWithinLine(line, inserted.size() - length, flags);
}

void ParsedProfile::patchIndexWithinLine(std::size_t line, qsizetype delta, quint32 flags)
{
    version_ = nextVersion();
    lines_[line].info = quint32(contentEnd(line) + delta) | flags;
    moveLines(line + 1, delta);
}

bool ParsedProfile::replaceInValue(
    qsizetype at, qsizetype length, const QByteArray& inserted, const QByteArray& result)
{
    if (at < 0 || length < 0 || at + length > bytes_.size() || inserted.contains('\r')
        || inserted.contains('\n'))
        return false;
    // Compared in place: at 10 MB a patched copy to compare with is a copy too many.
    const QByteArrayView before(bytes_);
    const QByteArrayView after(result);
    if (after.size() != before.size() - length + inserted.size() || after.first(at) != before.first(at)
        || after.sliced(at, inserted.size()) != QByteArrayView(inserted)
        || after.sliced(at + inserted.size()) != before.sliced(at + length))
        return false;
    // The key line holding the change, after its first "=".
    const auto lineAt = std::upper_bound(
        lines_.cbegin(), lines_.cend(), at, [](qsizetype offset, const Line& l) { return offset < l.start; });
    if (lineAt == lines_.cbegin())
        return false;
    const auto line = std::size_t(lineAt - lines_.cbegin() - 1);
    const qsizetype start = lines_[line].start;
    const qsizetype end = contentEnd(line);
    const char* data = bytes_.constData();
    const char* equals = std::find(data + start, data + end, '=');
    const bool isKey = std::binary_search(keys_.cbegin(), keys_.cend(), Key { quint32(line), 0 },
        [](const Key& a, const Key& b) { return a.line < b.line; });
    if (!isKey || equals == data + end || at <= equals - data || at + length > end)
        return false;

    const quint32 flags = flagsWithin(line, at, length, inserted);
    LineCounts counts = counts_;
    counts.count(lines_[line].info, -1);
    counts.count(flags, +1);
    if (encodingFor(bytes_.startsWith(Utf8ByteOrderMark), counts) != encoding_)
        return false; // the file reads otherwise: parsed anew

    bytes_ = result;
    patchIndexWithinLine(line, inserted.size() - length, flags);
    counts_ = counts;
    return true;
}

bool ParsedProfile::operator==(const ParsedProfile& other) const
{
    return bytes_ == other.bytes_ && rule_ == other.rule_ && encoding_ == other.encoding_
        && bodyStart_ == other.bodyStart_ && lines_ == other.lines_ && keys_ == other.keys_
        && sections_ == other.sections_ && sectionOrder_ == other.sectionOrder_
        && bracketLines_ == other.bracketLines_ && counts_ == other.counts_;
}

} // namespace mte
