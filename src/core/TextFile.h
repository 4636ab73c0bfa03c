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

TextEncoding DetectEncoding(const QByteArray& bytes);

// Decodes the bytes (without the byte-order mark) in the given encoding.
QString DecodeText(const QByteArray& bytes, TextEncoding encoding);

// Encodes text in the given encoding (no byte-order mark added). Empty
// result with *error set when a character cannot be held by the encoding.
std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding, QString* error = nullptr);

// Reads a text file and splits it into lines, each without its ending;
// CR LF, LF and a lone CR all end a line. Empty with *error set when the
// file cannot be read (missing, not a regular file, unreadable).
std::optional<QStringList> ReadTextLines(const QString& path, QString* error = nullptr);

} // namespace mte
