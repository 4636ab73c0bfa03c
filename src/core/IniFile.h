// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <climits>
#include <memory>
#include <optional>

namespace mte {

class ParsedProfile;
struct FileStamp;

// Result of a write; callers that follow the profile semantics may ignore it.
struct WriteResult {
    bool ok = true;
    QString error; // human-readable reason when !ok
    explicit operator bool() const { return ok; }
};

// How a profile file's lines are read (blanks are spaces, tabs, vertical
// tabs and form feeds; lines end with CR LF, LF or a lone CR):
// - header: the trimmed line starts with "[" and holds a "]"; the section's
//   name is the text between them, trimmed ("[ Main ] ; x" opens "Main").
//   A line starting with "[" without "]" opens nothing and is no key.
// - key: any other line whose trimmed text does not start with ";" or "#"
//   and holds "=" with a non-empty name before it; the name is the text
//   before the first "=" trimmed, the value the text after it trimmed.
// - lines before the first header belong to no section.
// Requested section and key names are trimmed too and compared without
// regard to case; the first matching section and its first matching key win.

// Reads one value of a profile file: the first matching key of the first
// matching section (names without regard to case), text after its first "=",
// trimmed; default when the file, section or key is missing.
// The result is cut to size - 1 characters; a caller that must not lose
// text (one that may write it back) reads with NoSizeLimit and refuses what
// is too long for it.
// Parsed files are kept in a small cache checked against the file's identity,
// size and times on every call, so repeated reads of the same file are cheap
// and a change on disk is seen at the next call.
QString readIni(const QString& section, const QString& key, const QString& defaultValue, const QString& file,
    int size = 256);

// The names of the keys of the first matching section, in file order and
// whole (a repeated name as often as it occurs); empty for a missing file or
// section. Served from the same cache as readIni.
QStringList profileKeyNames(const QString& section, const QString& file);

// The parsed form readIni reads (from the same cache), for readers that go
// through a file's lines; nothing, with *error set, when it cannot be read.
std::shared_ptr<const ParsedProfile> readProfile(const QString& file, QString* error = nullptr);

// The bytes the cache holds for file while the file has this stamp (what our
// last write or read of it found), shared with the parsed form; nothing
// when it holds none.
std::optional<QByteArray> keptProfileBytes(const QString& file, const FileStamp& stamp);

// After file was written whole with bytes (not through writeIni): the cache
// parses them instead of reading the file again, and shares them; while the
// file's stamp holds they are trusted without comparing the file's bytes.
void keepProfileBytes(const QString& file, const QByteArray& bytes);
// The same, for bytes made from what the cache holds for file by replacing
// [at, at + length) with inserted: a change within one value (an undone or
// redone edit of a value) is patched into the parsed form, anything else
// parsed anew.
void keepProfileBytes(
    const QString& file, const QByteArray& bytes, qsizetype at, qsizetype length, const QByteArray& inserted);

// A size for readIni that cuts nothing.
inline constexpr int NoSizeLimit = INT_MAX;

// While one lives, each file is checked on disk at most once and then served
// from its parsed form: for the hundreds of reads of one drawing pass. Our own
// writes during the scope are seen at once; other programs' changes at the
// next scope.
class IniReadScope {
public:
    IniReadScope();
    ~IniReadScope();
    IniReadScope(const IniReadScope&) = delete;
    IniReadScope& operator=(const IniReadScope&) = delete;
};

// Writes one key of a profile file. An existing key's value is replaced in
// its own line; a missing key is added after the last non-blank line of its
// section; a missing section is appended; a missing file is created. With no
// value (std::nullopt) the key's line is removed; an empty string keeps the
// key with nothing after "=". Every other byte of the file stays as it was.
// Names or values with line breaks, key names with "=" or starting with "[",
// ";" or "#", and text the file's encoding cannot hold are refused.
// The file is replaced atomically.
// An updated line keeps everything but the value itself: its text up to
// the first "=", and the blanks before and after the value. Removing a file's
// last line, when it has no ending, takes the ending of the line before, so
// adding a key and removing it again gives back the same bytes. New lines end
// the way the file's first line does (CR LF for a new file). Each file is
// read and written in its encoding (see TextFile.h; its code page from
// FileCodePages.h), a new file too. Also refused:
// an empty key name, a section name holding "]", names holding NUL (no text
// file's name), and a change after which the file's text would be read in
// another encoding (code page bytes that happen to form UTF-8).
WriteResult writeIni(
    const QString& section, const QString& key, const std::optional<QString>& value, const QString& file);

} // namespace mte
