// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckRules.h"

#include "ThemeCheckKeys.h"

#include <QFile>
#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <vector>

namespace mte {

namespace {

// Sorts tags, keys and texture types by their names, and reads a texture file's first bytes for
// its format and size. No state changes between calls: each answer comes from the arguments, a
// fixed word list or the file named. The kind tagKindOf finds is what isUnreadKey switches on, and
// nearestTextureType measures closeness through squeezed and editDistance. Prefixes and keys must
// arrive upper-cased, while tags are upper-cased here.
bool contains(const QString& upper, const char* part)
{
    return upper.contains(QLatin1StringView(part));
}

// Letter case and blanks aside.
QString squeezed(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            out += c.toLower();
    }
    return out;
}

// Counts the insertions, deletions and replacements of single characters that turn a into b,
// holding one row of the table at a time: "fnt" against "font" gives 1, and an empty a gives b's
// length.
qsizetype editDistance(const QString& a, const QString& b)
{
    std::vector<qsizetype> row(std::size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[std::size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[std::size_t(j)];
            const qsizetype cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            // In order: drop a character of a, insert one of b, or keep or replace. The diagonal
            // is saved beforehand because row[j - 1] already holds this round's value.
            row[std::size_t(j)] = std::min({ above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost });
            diagonal = above;
        }
    }
    return row[std::size_t(b.size())];
}

quint32 bigEndian16(const uchar* p)
{
    return (quint32(p[0]) << 8) | quint32(p[1]);
}

} // namespace

// The order of the tests decides: a name can hold several of the words, and the first test that
// fits wins. After the prefix, "BUTTONSOLOTEXT1" is ButtonText, but "TEXTBUTTON" is Button, as
// only a TEXT behind BUTTON counts.
TagKind tagKindOf(const QString& tag, const QStringList& upperPrefixes)
{
    QString rest = tag.toUpper();
    qsizetype longest = 0;
    for (const QString& prefix : upperPrefixes) {
        // The longest matching prefix wins whatever the list's order: with "SONG" and "SONGMENU",
        // "SongMenuText1" leaves "TEXT1". Without a match the whole tag is judged.
        if (prefix.size() > longest && rest.startsWith(prefix))
            longest = prefix.size();
    }
    rest.remove(0, longest);
    if (rest == QLatin1StringView("BACKGROUND"))
        return TagKind::Background;
    if (const qsizetype at = rest.indexOf(QLatin1StringView("BUTTON")); at >= 0) {
        if (rest.indexOf(QLatin1StringView("TEXT"), at) >= 0)
            return TagKind::ButtonText;
        return contains(rest, "BUTTONCOLLECTION") ? TagKind::Collection : TagKind::Button;
    }
    // A name field ("Team1Name") is a button with texts of its own; a text
    // that names something ("TextName1") is a text.
    const qsizetype name = rest.indexOf(QLatin1StringView("NAME"));
    const qsizetype text = rest.indexOf(QLatin1StringView("TEXT"));
    if (name >= 0 && (text < 0 || name < text) && !contains(rest, "STATIC") && !contains(rest, "SELECT"))
        return text >= 0 ? TagKind::ButtonText : TagKind::Name;
    if (contains(rest, "SELECT"))
        return TagKind::Select;
    // Tested before TEXT, so a name with both words is a Static.
    if (contains(rest, "STATIC") || contains(rest, "SONGVIDEOICON"))
        return TagKind::Static;
    if (contains(rest, "TEXT"))
        return TagKind::Text;
    return TagKind::Other;
}

const QStringList& knownTextureTypes()
{
    static const QStringList types = { QStringLiteral("Plain"), QStringLiteral("Transparent"),
        QStringLiteral("Font Black"), QStringLiteral("Transparent Range"), QStringLiteral("Font"),
        QStringLiteral("Font Outline"), QStringLiteral("Font Outline 2"),
        QStringLiteral("Alpha Black Colored"), QStringLiteral("Font Gray"), QStringLiteral("Arrow"),
        QStringLiteral("Note Plain"), QStringLiteral("Note Transparent") };
    return types;
}

bool isKnownTextureType(const QString& type)
{
    return knownTextureTypes().contains(type);
}

// A match but for case and blanks returns at once; otherwise the one type fewer than three edits
// away is taken. "Transparant" is 1 from "Transparent" and gives that.
std::optional<QString> nearestTextureType(const QString& type)
{
    const QString wanted = squeezed(type);
    // So short a text lies within two edits of a short type by chance: "fo" is 2 from "font".
    if (wanted.size() < 3)
        return std::nullopt;
    for (const QString& known : knownTextureTypes()) {
        if (squeezed(known) == wanted)
            return known;
    }
    std::optional<QString> best;
    qsizetype bestDistance = 3; // more is no slip of the keyboard
    bool tie = false;
    for (const QString& known : knownTextureTypes()) {
        const qsizetype distance = editDistance(squeezed(known), wanted);
        if (distance < bestDistance) {
            best = known;
            bestDistance = distance;
            tie = false;
        } else if (distance == bestDistance) {
            // "Font Outline 3" is 1 from both "Font Outline" and "Font Outline 2", so it gives
            // nothing. A strictly nearer type found later clears the tie.
            tie = true;
        }
    }
    if (tie)
        return std::nullopt;
    return best;
}

bool isUnreadKey(TagKind kind, const QString& upperKey)
{
    if (upperKey == QLatin1StringView("SBGTEX"))
        return true; // the selects' strip is TexSBG
    // Compares whole keys, so "X" does not catch a longer key that contains it.
    const auto any = [&](std::initializer_list<const char*> keys) {
        return std::any_of(
            keys.begin(), keys.end(), [&](const char* k) { return upperKey == QLatin1StringView(k); });
    };
    switch (kind) {
    case TagKind::Background:
        return any({ "X", "Y", "W", "H", "TYPE", "COLOR" }); // stretched, Plain, untinted
    case TagKind::Static:
        return any({ "COLR", "COLG", "COLB", "INT", "DINT" }); // its colour is its Color name alone
    case TagKind::Text:
        return any({ "Z", "INT", "DINT" });
    case TagKind::ButtonText:
        return any({ "Z", "INT", "DINT", "W" }); // only "\n" breaks a button's text
    case TagKind::Select:
        return any({ "TYPE" }); // always Font Black
    case TagKind::Collection:
        return any({ "VISIBLE" }); // always drawn
    case TagKind::Button:
    case TagKind::Name:
    case TagKind::Other:
        break;
    }
    return false;
}

bool isTeamStatic(const QString& tag)
{
    const QString upper = tag.toUpper();
    for (const char* team : { "1", "2", "3" }) {
        const QString name = QStringLiteral("PARTYWINSTATICTEAM") + QLatin1StringView(team);
        if (upper == name || upper == name + QLatin1StringView("BG"))
            return true;
    }
    return false;
}

bool isUnreadSection(const QString& tag)
{
    const QString upper = tag.toUpper();
    return upper.startsWith(QLatin1StringView("PARTYWIN")) && contains(upper, "RANK") && isStaticTag(tag);
}

// "MainStatic3" with the prefix "MAIN" gives "MAINSTATIC" and 3. What stands before STATIC or TEXT
// must be a whole prefix from the list, so "MainFooStatic3" gives nothing unless "MAINFOO" is one
// too.
std::optional<NumberedTag> numberedTagOf(const QString& tag, const QStringList& upperPrefixes)
{
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts; the bound at 0x80 keeps to 0 to 9.
    while (digits < tag.size() && tag.at(tag.size() - 1 - digits).isDigit()
        && tag.at(tag.size() - 1 - digits).unicode() < 0x80)
        ++digits;
    // Six digits at most keep the number well inside an int. A leading zero is refused, so
    // "MainStatic03" is not taken for "MainStatic3", and neither is the number 0 accepted.
    if (digits == 0 || digits > 6 || tag.at(tag.size() - digits) == u'0')
        return std::nullopt;
    const QString family = tag.first(tag.size() - digits).toUpper();
    for (const char* kind : { "STATIC", "TEXT" }) {
        if (!family.endsWith(QLatin1StringView(kind)))
            continue;
        const QString prefix = family.chopped(qsizetype(qstrlen(kind)));
        if (upperPrefixes.contains(prefix))
            return NumberedTag { family, tag.last(digits).toInt() };
    }
    return std::nullopt;
}

TextureProbe probeTexture(const QString& path)
{
    TextureProbe probe;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return probe;
    probe.readable = true;
    // The frame header comes before the picture's data; a few kilobytes of
    // markers (an embedded thumbnail may take 64) lie before it.
    const QByteArray head = file.read(256 * 1024);
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const qsizetype size = head.size();
    // A JPEG starts with FF D8 and the FF of its next marker. Other files get a format name at
    // most, and their width and height stay 0.
    if (size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        if (head.startsWith("\x89PNG"))
            probe.format = QStringLiteral("PNG");
        else if (head.startsWith("GIF8"))
            probe.format = QStringLiteral("GIF");
        else if (head.startsWith("BM"))
            probe.format = QStringLiteral("BMP");
        else if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
            probe.format = QStringLiteral("WebP");
        return probe;
    }
    probe.jpeg = true;
    // Starts behind the FF D8. Each round needs four bytes, the marker and its length, so a file
    // cut short ends the loop with the size still 0.
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF)
            break; // not a marker: a broken header
        const uchar marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // These markers stand alone, with no length behind them; reading one would take the next
        // bytes for a length and lose the way.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            break; // the end, or the picture's data before any frame
        const quint32 length = bigEndian16(bytes + at + 2);
        // C4, C8 and CC lie in the frame markers' range but start no frame.
        const bool frame
            = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Behind the marker come length (2 bytes), precision (1), height (2) and width (2), which
        // puts height at 5 and width at 7 and needs nine bytes in all.
        if (frame && at + 9 <= size && length >= 7) {
            probe.height = int(bigEndian16(bytes + at + 5));
            probe.width = int(bigEndian16(bytes + at + 7));
            break;
        }
        // The length counts its own two bytes, so less is broken. A length of 16 moves on by 18,
        // the marker included.
        if (length < 2)
            break;
        at += 2 + qsizetype(length);
    }
    return probe;
}

} // namespace mte
