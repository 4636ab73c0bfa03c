// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFile.h"

#include "FileCodePages.h"
#include "FileIo.h"

#include <algorithm>

namespace mte {

namespace {

// Detects how a file's bytes hold text, decodes and encodes them, and splits text into lines.
// detectEncoding picks a TextEncoding from the bytes and the rule; decodeText and encodeText must
// be given the same one for text to go back in the form it came from. readTextLines chains
// reading, detection, decoding and splitting. When encodeText meets a character the encoding
// cannot hold, refuse builds the message and describe names the character in it.
QString describe(const QString& text, qsizetype at, qsizetype length)
{
    const QString character = text.mid(at, length);
    const char32_t code
        = length == 2 ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
    // Control characters and lone surrogates have no readable shape, so they are shown by number:
    // a tab gives U+0009, while é gives 'é'.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) || QChar::isSurrogate(code))
        return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('\'') + character + QLatin1Char('\'');
}

std::optional<QByteArray> refuse(
    QString* error, const QString& text, qsizetype at, const TextEncoding& encoding)
{
    if (error) {
        // Both halves of a pair are named as one character; a lone half is named by its own
        // number.
        const bool pair
            = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        *error = QStringLiteral("the character %1 cannot be stored in this file's encoding (%2)")
                     .arg(describe(text, at, pair ? 2 : 1), encoding.name());
    }
    return std::nullopt;
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    // Where char is signed, the byte 0xE9 is negative and would pass as below 0x80 without the
    // cast.
    return std::all_of(
        bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString TextEncoding::name() const
{
    return form == TextForm::CodePage ? codePage.displayName() : QStringLiteral("UTF-8");
}

TextEncoding detectEncoding(const QByteArray& bytes, const EncodingRule& rule)
{
    // Also the answer for a mark followed by invalid UTF-8: the mark's three bytes are then
    // decoded as ordinary code page characters.
    const TextEncoding inCodePage { TextForm::CodePage, rule.codePage };
    // Qt's check is strict: no overlong forms, no surrogates, nothing above U+10FFFF.
    if (bytes.startsWith(Utf8ByteOrderMark))
        return QByteArrayView(bytes).sliced(3).isValidUtf8()
            ? TextEncoding { TextForm::Utf8Bom, rule.codePage }
            : inCodePage;
    // Plain ASCII says nothing of its encoding: it is the code page's, as
    // the game reads it.
    if (isAscii(bytes))
        return rule.asciiIsUtf8 ? TextEncoding { TextForm::Utf8, rule.codePage } : inCodePage;
    // Only bytes outside ASCII get here: é as C3 A9 is valid and gives Utf8, while a file ending
    // in a single E9 is not and gives the code page.
    return bytes.isValidUtf8() ? TextEncoding { TextForm::Utf8, rule.codePage } : inCodePage;
}

QString decodeText(const QByteArray& bytes, const TextEncoding& encoding)
{
    switch (encoding.form) {
    case TextForm::Utf8Bom:
        if (bytes.startsWith(Utf8ByteOrderMark))
            return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
        // Without a mark there is nothing to drop, so all the bytes are decoded.
        [[fallthrough]];
    case TextForm::Utf8:
        return QString::fromUtf8(bytes);
    case TextForm::CodePage:
        break;
    }
    return encoding.codePage.decode(bytes);
}

std::optional<QByteArray> encodeText(const QString& text, const TextEncoding& encoding, QString* error)
{
    if (encoding.form == TextForm::CodePage) {
        qsizetype failedAt = 0;
        std::optional<QByteArray> bytes = encoding.codePage.encode(text, &failedAt);
        if (!bytes)
            return refuse(error, text, failedAt, encoding);
        return bytes;
    }
    // A lone surrogate has no UTF-8 form; QString::toUtf8 would put '?' in its place.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Steps over the low half too, or the next round would take it for a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return refuse(error, text, i, encoding);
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
        // CR LF is one ending; without this step "a\r\nb" would give an empty line between "a" and
        // "b".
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
    return splitLines(decodeText(*bytes, detectEncoding(*bytes, encodingRuleOf(path))));
}

} // namespace mte
