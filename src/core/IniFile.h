#pragma once

#include <QString>

#include <optional>

namespace mte {

// Result of a write; callers that follow the profile semantics may ignore it.
struct WriteResult {
    bool ok = true;
    QString error; // human-readable reason when !ok
    explicit operator bool() const { return ok; }
};

// Reads one value of a profile file, or a section's key list.
// - key given: the first matching key of the first matching section (names
//   without regard to case), text after its first "=", trimmed; default when
//   the file, section or key is missing.
// - key absent (std::nullopt): the names of all keys of the section, each
//   followed by one NUL character, in file order; default when none.
// The result is cut to size - 1 characters.
QString ReadIni(const QString& section, const std::optional<QString>& key, const QString& defaultValue,
    const QString& file, int size = 256);

// Writes one key of a profile file. An existing key's value is replaced in
// its own line; a missing key is added after the last non-blank line of its
// section; a missing section is appended; a missing file is created. With no
// value (std::nullopt) the key's line is removed; an empty string keeps the
// key with nothing after "=". Every other byte of the file stays as it was.
// Names or values with line breaks, key names with "=" or starting with "[",
// ";" or "#", and text the file's encoding cannot hold are refused.
// The file is replaced atomically.
WriteResult WriteIni(const QString& section, const QString& key, const std::optional<QString>& value,
    const QString& file);

} // namespace mte
