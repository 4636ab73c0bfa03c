#include "TextFile.h"

#include "FileIo.h"

#include <array>
#include <cstdint>

namespace mte {

namespace {

const QByteArray Bom("\xEF\xBB\xBF", 3);

// Code points of the bytes 0x80..0x9F; the unassigned ones keep their C1 control.
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

std::optional<char> windows1252Byte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < Windows1252High.size(); ++i) {
        if (Windows1252High[i] == unit)
            return char(0x80 + i);
    }
    return std::nullopt;
}

QString describe(const QString& text, qsizetype at, qsizetype length)
{
    const QString character = text.mid(at, length);
    const char32_t code
        = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || QChar::isSurrogate(code))
        return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('\'') + character + QLatin1Char('\'');
}

std::optional<QByteArray> refuse(
    QString* error, const QString& text, qsizetype at, qsizetype length, TextEncoding encoding)
{
    if (error) {
        *error = QStringLiteral("the character %1 cannot be stored in this file's encoding (%2)")
                     .arg(describe(text, at, length), encodingName(encoding));
    }
    return std::nullopt;
}

} // namespace

TextEncoding detectEncoding(const QByteArray& bytes)
{
    // Qt's check is strict: no overlong forms, no surrogates, nothing above U+10FFFF.
    if (bytes.startsWith(Bom))
        return QByteArrayView(bytes).sliced(3).isValidUtf8() ? TextEncoding::Utf8Bom
                                                             : TextEncoding::Windows1252;
    return bytes.isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString encodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1252 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
}

QString decodeText(const QByteArray& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        if (bytes.startsWith(Bom))
            return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
        [[fallthrough]];
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Windows1252:
        break;
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? Windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

std::optional<QByteArray> encodeText(const QString& text, TextEncoding encoding, QString* error)
{
    if (encoding == TextEncoding::Windows1252) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const std::optional<char> b = windows1252Byte(text.at(i).unicode());
            if (!b) {
                const bool pair
                    = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
                return refuse(error, text, i, pair ? 2 : 1, encoding);
            }
            bytes[i] = *b;
        }
        return bytes;
    }
    // A lone surrogate has no UTF-8 form; QString::toUtf8 would put '?' in its place.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return refuse(error, text, i, 1, encoding);
    }
    return text.toUtf8();
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = readWholeFile(path, error);
    if (!bytes)
        return std::nullopt;
    return splitLines(decodeText(*bytes, detectEncoding(*bytes)));
}

} // namespace mte
