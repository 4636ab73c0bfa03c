#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// How a profile file's bytes map to text, decided per file.
enum class TextEncoding {
    Utf8, // valid UTF-8 without a byte-order mark
    Utf8Bom, // valid UTF-8 after a byte-order mark, which is kept
    Windows1252, // anything else
};

TextEncoding detectEncoding(const QByteArray& bytes);

// The encoding's name as shown in messages ("UTF-8", "Windows-1252").
QString encodingName(TextEncoding encoding);

// Decodes the bytes in the given encoding; a leading byte-order mark is
// dropped for Utf8Bom. Windows-1252 decoding is byte-exact both ways: its
// five unassigned bytes stand for the C1 controls of the same number.
QString decodeText(const QByteArray& bytes, TextEncoding encoding);

// Encodes text in the given encoding (no byte-order mark added). Empty
// result with *error set when a character cannot be held by the encoding;
// nothing is ever replaced.
std::optional<QByteArray> encodeText(const QString& text, TextEncoding encoding, QString* error = nullptr);

// Splits text into lines, each without its ending; CR LF, LF and a lone CR
// all end a line. A last line without ending counts; a text ending with a
// line break has no empty line after it.
QStringList splitLines(const QString& text);

// Reads a text file and splits it into lines, each without its ending;
// CR LF, LF and a lone CR all end a line. Empty with *error set when the
// file cannot be read (missing, not a regular file, unreadable, too large).
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

} // namespace mte
