#pragma once

#include "IniFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace mte {

// Replaces a file's content atomically: a temporary file in the same folder
// renamed over the old one. A failed write leaves the old file whole.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Copies source over target atomically (target replaced whole or not at all).
WriteResult CopyFileAtomically(const QString& source, const QString& target);

// Reads a whole regular file; empty with *error set on failure.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr);

// Seam for tests: when set, every atomic write calls it with the target path
// and the bytes that would be written; returning false makes the write fail
// half way (the temporary file is discarded, the target stays whole).
using WriteFaultHook = std::function<bool(const QString& path, const QByteArray& bytes)>;
void SetWriteFaultHook(WriteFaultHook hook);

} // namespace mte
