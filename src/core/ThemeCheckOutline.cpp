// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeCheckOutline.h"

#include "IniFile.h"
#include "ParsedProfile.h"
#include "TextFile.h"

#include <QHash>
#include <algorithm>

namespace mte {

namespace {

// The profile reader's blanks; wider Unicode spaces are part of a name.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    // The result is a view into the same bytes, valid only as long as they are. Text of nothing
    // but blanks gives an empty view, since the second loop stops at from.
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

qsizetype indexOf(QByteArrayView text, char c)
{
    const auto it = std::find(text.begin(), text.end(), c);
    return it == text.end() ? -1 : it - text.begin();
}

constexpr char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// FNV-1a over the UTF-16 units of a folded name; an ASCII name's units are
// its bytes lower-cased, so those hash without being decoded.
constexpr quint32 FnvBasis = 2166136261u;
constexpr quint32 FnvPrime = 16777619u;

quint32 hashUnits(QStringView folded)
{
    // Must give the same result as hashAscii for an ASCII name, since one side of a lookup may be
    // hashed from bytes and the other from a QString.
    quint32 hash = FnvBasis;
    for (const QChar c : folded)
        hash = (hash ^ c.unicode()) * FnvPrime;
    return hash;
}

quint32 hashAscii(QByteArrayView name)
{
    quint32 hash = FnvBasis;
    for (const char c : name)
        hash = (hash ^ quint32(static_cast<unsigned char>(asciiLower(c)))) * FnvPrime;
    return hash;
}

bool isAsciiText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// readIni's cut to its default size of 256: 255 characters, never half of one.
QString cutLikeReadIni(QString text)
{
    constexpr qsizetype Limit = 255;
    if (text.size() <= Limit)
        return text;
    // The size is above 255 here, so at(n) exists. When units 254 and 255 are the two halves of
    // one character, the cut moves down to 254 units.
    qsizetype n = Limit;
    if (text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    text.truncate(n);
    return text;
}

using ByHash = std::vector<std::pair<quint32, quint32>>;

// Gives each item of one hash the line of the first item of its name:
// almost always they share it, and names that only share the hash are
// told apart by their folded text.
template <typename Item, typename NameOf, typename Same, typename Folded>
void markFirsts(ByHash::const_iterator from, ByHash::const_iterator to, std::vector<Item>& items,
    const NameOf& nameOf, const Same& same, const Folded& folded)
{
    // The range must not be empty. It is sorted by hash and then by index, and items stand in file
    // order, so its first entry is the earliest line.
    const Item& first = items[from->second];
    const QByteArrayView firstName = nameOf(first);
    QHash<QString, int> others;
    for (auto it = from; it != to; ++it) {
        Item& item = items[it->second];
        const QByteArrayView name = nameOf(item);
        if (it == from || same(name, firstName)) {
            item.firstLine = first.line;
            continue;
        }
        const QString key = folded(name);
        auto known = others.constFind(key);
        if (known == others.cend())
            known = others.insert(key, item.line);
        item.firstLine = *known;
    }
}

template <typename Item, typename NameOf, typename Same, typename Folded>
void markAllFirsts(
    ByHash& byHash, std::vector<Item>& items, const NameOf& nameOf, const Same& same, const Folded& folded)
{
    // Sorting brings equal hashes together, so names are compared only within a run of one hash
    // and not each with every other. Ties fall back to the index, which markFirsts relies on.
    std::sort(byHash.begin(), byHash.end());
    for (auto group = byHash.cbegin(); group != byHash.cend();) {
        const auto end = std::find_if(group, byHash.cend(),
            [&](const std::pair<quint32, quint32>& p) { return p.first != group->first; });
        markFirsts(group, end, items, nameOf, same, folded);
        group = end;
    }
}

} // namespace

quint32 foldedNameHash(const QString& name)
{
    if (isAsciiText(name))
        return hashAscii(name.toLatin1());
    // Folding can turn a name that is not ASCII into one that is: the Kelvin sign folds to "k".
    // Its hash then equals the one hashAscii gives "K", so the two still meet.
    return hashUnits(name.toCaseFolded());
}

std::optional<ProfileOutline> ProfileOutline::read(const QString& path, QString* error)
{
    std::shared_ptr<const ParsedProfile> profile = readProfile(path, error);
    if (!profile)
        return std::nullopt;
    return of(std::move(profile));
}

ProfileOutline ProfileOutline::of(std::shared_ptr<const ParsedProfile> profile)
{
    ProfileOutline outline;
    // Set before anything else, because headerName, keyName and decode all read the lines through
    // profile_.
    outline.profile_ = std::move(profile);
    const ParsedProfile& parsed = *outline.profile_;
    const qsizetype lineCount = parsed.lineCount();
    // Room at once, as the parsed form makes it: growing by doubling would at
    // times hold half as much again, and what is never filled costs no memory.
    outline.sections_.reserve(parsed.bracketLines().size());
    for (qsizetype i = 0; i < lineCount; ++i) {
        const QByteArrayView text = trimBlanks(parsed.lineBytes(i));
        if (text.isEmpty() || text.front() != '[' || indexOf(text, ']') < 0)
            continue; // a broken header opens nothing
        // Text after the "]" does not matter. firstLine stays 0 until markAllFirsts has run;
        // isRead() says nothing useful before that.
        outline.sections_.push_back({ int(i) + 1, 0, 0, 0 });
    }

    {
        ByHash byHash;
        byHash.reserve(outline.sections_.size());
        for (std::size_t s = 0; s < outline.sections_.size(); ++s)
            byHash.emplace_back(outline.hashOf(outline.headerName(outline.sections_[s].line)), quint32(s));
        markAllFirsts(
            byHash, outline.sections_, [&](const OutlineSection& s) { return outline.headerName(s.line); },
            [&](QByteArrayView a, QByteArrayView b) { return outline.sameName(a, b); },
            [&](QByteArrayView name) { return outline.decode(name).toCaseFolded(); });
    }

    // Only the keys of the copies that are read.
    outline.keys_.reserve(std::size_t(lineCount) - outline.sections_.size());
    ByHash byHash; // of one section's keys
    for (std::size_t s = 0; s < outline.sections_.size(); ++s) {
        OutlineSection& section = outline.sections_[s];
        // Set for unread copies too, so that keys() makes an empty span at a valid place for them.
        section.firstKey = quint32(outline.keys_.size());
        if (!section.isRead())
            continue;
        const int endLine
            = s + 1 < outline.sections_.size() ? outline.sections_[s + 1].line : int(lineCount) + 1;
        outline.readKeys(section, endLine, byHash);
    }
    return outline;
}

void ProfileOutline::readKeys(OutlineSection& section, int endLine, ByHash& byHash)
{
    // The lines after the header up to the next one; line numbers from 1.
    for (int line = section.line + 1; line < endLine; ++line) {
        const QByteArrayView text = trimBlanks(profile_->lineBytes(line - 1));
        // A "[" line met here is a broken header: it is no key, even with a "=" in it, and the
        // section goes on after it.
        if (text.isEmpty() || text.front() == ';' || text.front() == '#' || text.front() == '[')
            continue;
        const qsizetype equals = indexOf(text, '=');
        // A line such as "= 5" has no name and is dropped. Each stored key line thus has a "=",
        // which keyName and value count on.
        if (equals < 0 || trimBlanks(text.first(equals)).isEmpty())
            continue;
        keys_.push_back({ line, 0 });
    }
    // Repeated keys are counted too; isRead() tells them from the copy that is read.
    section.keyCount = quint32(keys_.size()) - section.firstKey;

    byHash.clear();
    // These indexes count from the start of keys_, as markAllFirsts is handed the whole vector,
    // but only this section's keys are entered, so equal names in other sections do not affect
    // each other.
    for (quint32 k = section.firstKey; k < section.firstKey + section.keyCount; ++k)
        byHash.emplace_back(hashOf(keyName(keys_[k].line)), k);
    markAllFirsts(
        byHash, keys_, [&](const OutlineKey& k) { return keyName(k.line); },
        [&](QByteArrayView a, QByteArrayView b) { return sameName(a, b); },
        [&](QByteArrayView name) { return decode(name).toCaseFolded(); });
}

QByteArrayView ProfileOutline::headerName(int line) const
{
    // Only for a line that opened a section: without a "]" the length would be negative. In
    // "[Main] x" the bracket is at 5, so 4 bytes from 1 give "Main".
    const QByteArrayView text = trimBlanks(profile_->lineBytes(line - 1));
    return trimBlanks(text.sliced(1, indexOf(text, ']') - 1));
}

QByteArrayView ProfileOutline::keyName(int line) const
{
    // Only for a line stored as a key. The first "=" ends the name, so "a=b=c" has the name "a".
    const QByteArrayView text = trimBlanks(profile_->lineBytes(line - 1));
    return trimBlanks(text.first(indexOf(text, '=')));
}

QString ProfileOutline::decode(QByteArrayView bytes) const
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // "=", "[", "]" and blanks never occur inside a UTF-8 sequence and keep
    // their bytes in every code page, so a piece decodes as the whole file.
    TextEncoding encoding = profile_->encoding();
    // A byte order mark belongs to the start of a file, not to a name or value cut out of it, so
    // the piece is decoded as plain UTF-8.
    if (encoding.form == TextForm::Utf8Bom)
        encoding.form = TextForm::Utf8;
    // The bytes are wrapped without a copy, so they need to stay in place only for this call.
    return decodeText(QByteArray::fromRawData(bytes.data(), bytes.size()), encoding);
}

quint32 ProfileOutline::hashOf(QByteArrayView name) const
{
    // Has to agree with foldedNameHash, or section() and OutlineKeyIndex::find would miss names
    // that are there.
    return isAscii(name) ? hashAscii(name) : hashUnits(decode(name).toCaseFolded());
}

bool ProfileOutline::sameName(QByteArrayView a, QByteArrayView b) const
{
    // Two ASCII names are compared without decoding or allocating. If either is not ASCII both are
    // folded, since a name that is not ASCII can still fold to an ASCII one.
    if (isAscii(a) && isAscii(b))
        return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
    return decode(a).toCaseFolded() == decode(b).toCaseFolded();
}

bool ProfileOutline::sameName(QByteArrayView a, const QString& b) const
{
    if (isAscii(a) && isAsciiText(b)) {
        const QByteArray latin = b.toLatin1();
        return a.size() == latin.size() && qstrnicmp(a.data(), a.size(), latin.data(), latin.size()) == 0;
    }
    return decode(a).toCaseFolded() == b.toCaseFolded();
}

QString ProfileOutline::name(const OutlineSection& section) const
{
    return decode(headerName(section.line));
}

QString ProfileOutline::name(const OutlineKey& key) const
{
    return decode(keyName(key.line));
}

QString ProfileOutline::value(const OutlineKey& key) const
{
    const QByteArrayView text = trimBlanks(profile_->lineBytes(key.line - 1));
    // Everything after the first "=" is the value, so "a = b=c" gives "b=c". Blanks go before the
    // cut and do not count towards the 255 characters.
    return cutLikeReadIni(decode(trimBlanks(text.sliced(indexOf(text, '=') + 1))));
}

const OutlineSection* ProfileOutline::section(const QString& name) const
{
    // The hash passes over most headers cheaply, and sameName settles the rest. The name is not
    // trimmed here, so one with blanks around it finds nothing. The pointer returned leads into
    // sections_ and lasts no longer than the outline.
    const quint32 hash = foldedNameHash(name);
    for (const OutlineSection& s : sections_) {
        if (!s.isRead())
            continue;
        const QByteArrayView header = headerName(s.line);
        if (hashOf(header) == hash && sameName(header, name))
            return &s;
    }
    return nullptr;
}

OutlineKeyIndex::OutlineKeyIndex(const ProfileOutline& outline, const OutlineSection& section)
    : outline_(&outline)
    , keys_(outline.keys_.data() + section.firstKey)
{
    for (quint32 k = 0; k < section.keyCount; ++k) {
        // Here k counts from the section's first key, matching keys_, which already points there.
        // Copies that are not read are left out, so a name occurs at most once.
        if (keys_[k].isRead())
            byHash_.emplace_back(outline.hashOf(outline.keyName(keys_[k].line)), k);
    }
    std::sort(byHash_.begin(), byHash_.end());
}

const OutlineKey* OutlineKeyIndex::find(const QString& name) const
{
    // A default-constructed index has no outline and finds nothing.
    if (!outline_)
        return nullptr;
    const quint32 hash = foldedNameHash(name);
    // 0 is the smallest index, so the search lands on the first entry of this hash. The loop then
    // walks through the names that share it until one is really the same.
    for (auto it = std::lower_bound(byHash_.cbegin(), byHash_.cend(), std::pair(hash, 0u));
         it != byHash_.cend() && it->first == hash; ++it) {
        const OutlineKey& key = keys_[it->second];
        if (outline_->sameName(outline_->keyName(key.line), name))
            return &key;
    }
    return nullptr;
}

} // namespace mte
