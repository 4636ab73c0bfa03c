// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// How a profile file's bytes map to text, decided per file.
enum class TextForm {
    Utf8, // valid UTF-8 without a byte-order mark
    Utf8Bom, // valid UTF-8 after a byte-order mark, which is kept
    CodePage, // 8-bit text in the file's code page
};

struct TextEncoding {
    TextForm form = TextForm::Utf8;
    CodePage codePage; // of TextForm::CodePage

    // As shown in messages ("UTF-8", "Windows-1250").
    QString name() const;
    bool operator==(const TextEncoding& other) const
    {
        return form == other.form && (form != TextForm::CodePage || codePage == other.codePage);
    }
};

// What decides a file's encoding besides its bytes (see FileCodePages.h).
struct EncodingRule {
    CodePage codePage; // the file's code page
    bool asciiIsUtf8 = false; // plain ASCII counts as UTF-8 (the editor's own settings)
    bool operator==(const EncodingRule&) const = default;
};

// The UTF-8 byte-order mark.
inline constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// No byte outside ASCII.
bool isAscii(QByteArrayView bytes);

// A byte-order mark followed by valid UTF-8, or valid UTF-8 holding bytes
// outside ASCII, is UTF-8; anything else, plain ASCII included, is the
// rule's code page (plain ASCII is UTF-8 when the rule says so). An empty
// file is plain ASCII: a new file's encoding.
TextEncoding detectEncoding(const QByteArray& bytes, const EncodingRule& rule);

// Decodes the bytes in the given encoding; a leading byte-order mark is
// dropped for Utf8Bom. Code pages are byte-exact both ways (see CodePage.h).
QString decodeText(const QByteArray& bytes, const TextEncoding& encoding);

// Encodes text in the given encoding (no byte-order mark added). Empty
// result with *error set when a character cannot be held by the encoding;
// nothing is ever replaced.
std::optional<QByteArray> encodeText(
    const QString& text, const TextEncoding& encoding, QString* error = nullptr);

// Splits text into lines, each without its ending; CR LF, LF and a lone CR
// all end a line. A last line without ending counts; a text ending with a
// line break has no empty line after it.
QStringList splitLines(const QString& text);

// Reads a text file in its encoding (its rule from encodingRuleOf) and
// splits it into lines, each without its ending; CR LF, LF and a lone CR
// all end a line. Empty with *error set when the
// file cannot be read (missing, not a regular file, unreadable, too large).
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

} // namespace mte
