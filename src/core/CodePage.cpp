// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <utility>

namespace mte {

struct CodePageTable {
    QString name;
    std::array<char16_t, 256> characters {};
    // The characters of the bytes 0x80..0xFF with their byte, sorted by character.
    std::array<std::pair<char16_t, char>, 128> highBytes {};
};

namespace {

using Characters = std::array<char16_t, 256>;

// Bytes 0x80..0x9F of Windows-1252. Qt built without ICU knows only the
// Unicode encodings and Latin-1, and the default code page must still work.
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

// Fewer defined bytes than this above ASCII mark an encoding of several
// bytes per character (UTF-8's relatives) rather than a code page.
constexpr int MinimumDefinedHighBytes = 64;

// The character an undefined byte stands for.
char16_t standIn(int byte)
{
    return byte < 0xA0 ? char16_t(byte) : char16_t(0xF700 + byte);
}

// Null when two bytes would read as the same character: then a read and a
// write would not give back the bytes.
std::shared_ptr<const CodePageTable> makeTable(QString name, const Characters& characters)
{
    auto table = std::make_shared<CodePageTable>();
    table->name = std::move(name);
    table->characters = characters;
    for (int byte = 0x80; byte < 0x100; ++byte)
        table->highBytes[std::size_t(byte - 0x80)] = { characters[std::size_t(byte)], char(byte) };
    std::sort(table->highBytes.begin(), table->highBytes.end());
    const auto repeated = std::adjacent_find(table->highBytes.cbegin(), table->highBytes.cend(),
        [](const auto& a, const auto& b) { return a.first == b.first; });
    const bool asciiTaken = table->highBytes.front().first < 0x80;
    if (repeated != table->highBytes.cend() || asciiTaken)
        return nullptr;
    return table;
}

std::shared_ptr<const CodePageTable> fromQt(const QString& requested)
{
    const QByteArray name = requested.toLatin1();
    // Qt's own converters: only Latin-1 among them is a code page.
    if (const auto builtIn = QStringConverter::encodingForName(name.constData());
        builtIn && *builtIn != QStringConverter::Latin1)
        return nullptr;
    const QStringDecoder probe(name.constData());
    if (!probe.isValid())
        return nullptr;

    Characters characters {};
    int definedHigh = 0;
    for (int byte = 0; byte < 0x100; ++byte) {
        QStringDecoder decoder(name.constData());
        const char c = char(byte);
        const QString one = decoder.decode(QByteArrayView(&c, 1));
        const bool defined
            = !decoder.hasError() && one.size() == 1 && one.at(0) != QChar::ReplacementCharacter;
        if (byte < 0x80 && (!defined || one.at(0).unicode() != byte))
            return nullptr; // the lines' "[", "=" and endings must be the bytes they are in ASCII
        characters[std::size_t(byte)] = defined ? one.at(0).unicode() : standIn(byte);
        definedHigh += defined && byte >= 0x80 ? 1 : 0;
    }
    if (definedHigh < MinimumDefinedHighBytes)
        return nullptr;

    // One byte per character: all bytes decoded at once read the same.
    QByteArray all(0x100, Qt::Uninitialized);
    for (int byte = 0; byte < 0x100; ++byte)
        all[byte] = char(byte);
    QStringDecoder decoder(name.constData());
    const QString text = decoder.decode(all);
    if (text.size() != 0x100)
        return nullptr;
    for (int byte = 0; byte < 0x100; ++byte) {
        const char16_t c = characters[std::size_t(byte)];
        if (c != standIn(byte) && text.at(byte).unicode() != c)
            return nullptr;
    }
    return makeTable(QString::fromLatin1(probe.name()), characters);
}

std::shared_ptr<const CodePageTable> handWrittenWindows1252()
{
    Characters characters {};
    for (int byte = 0; byte < 0x100; ++byte)
        characters[std::size_t(byte)] = char16_t(byte);
    std::copy(Windows1252High.cbegin(), Windows1252High.cend(), characters.begin() + 0x80);
    return makeTable(QStringLiteral("windows-1252"), characters);
}

// Tables are made once per code page and shared, so equal code pages hold
// the same table.
std::shared_ptr<const CodePageTable> lookUp(const QString& requested)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const CodePageTable>> byRequest; // unknown names too
    static QHash<QString, std::shared_ptr<const CodePageTable>> byName;

    const QString key = requested.trimmed().toCaseFolded();
    const QMutexLocker lock(&mutex);
    if (const auto known = byRequest.constFind(key); known != byRequest.cend())
        return *known;
    std::shared_ptr<const CodePageTable> table = fromQt(key);
    if (!table && key == QLatin1String("windows-1252"))
        table = handWrittenWindows1252();
    if (table) {
        const auto same = byName.constFind(table->name);
        if (same != byName.cend())
            table = *same;
        else
            byName.insert(table->name, table);
    }
    byRequest.insert(key, table);
    return table;
}

} // namespace

CodePage::CodePage()
    : table_(lookUp(QStringLiteral("windows-1252")))
{
}

CodePage::CodePage(std::shared_ptr<const CodePageTable> table)
    : table_(std::move(table))
{
}

std::optional<CodePage> CodePage::fromName(const QString& name)
{
    std::shared_ptr<const CodePageTable> table = lookUp(name);
    if (!table)
        return std::nullopt;
    return CodePage(std::move(table));
}

QString CodePage::name() const
{
    return table_->name;
}

QString CodePage::displayName() const
{
    QString shown = table_->name;
    if (shown.startsWith(QLatin1String("windows-")))
        shown[0] = u'W';
    return shown;
}

QString CodePage::decode(QByteArrayView bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(table_->characters[static_cast<unsigned char>(c)]);
    return text;
}

std::optional<QByteArray> CodePage::encode(QStringView text, qsizetype* failedAt) const
{
    const auto& high = table_->highBytes;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes[i] = char(unit);
            continue;
        }
        const auto found = std::lower_bound(high.cbegin(), high.cend(), unit,
            [](const std::pair<char16_t, char>& entry, char16_t u) { return entry.first < u; });
        if (found == high.cend() || found->first != unit) {
            if (failedAt)
                *failedAt = i;
            return std::nullopt;
        }
        bytes[i] = found->second;
    }
    return bytes;
}

} // namespace mte
