// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace mte {

// Larger files are refused: no profile or image of a theme comes near it, and
// reading one whole must not exhaust memory.
inline constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

struct WriteOptions {
    // A symbolic link at the path is refused instead of written through.
    bool refuseLinks = false;
    // Permission bits of the written file; by default those of the file it
    // replaces (the process default for a new file).
    std::optional<unsigned> mode;
};

// Replaces a file's content atomically: a temporary file in the same folder
// (".NAME.mte-save-XXXXXX") synced and renamed over the old one, then the
// folder synced so the rename lasts. A
// failed write leaves the old file whole. The replaced file's permissions are
// kept, and its owner and group where the process may set them; a symbolic
// link stays a link to the file it names. A read-only target (no write
// permission for anyone) or a folder that cannot be written is refused.
WriteResult writeFileAtomically(
    const QString& path, const QByteArray& bytes, const WriteOptions& options = {});

// Removes what interrupted atomic writes of path left beside it; the number
// removed. Only for a file no one else writes now (one this editor locked).
int removeOwnTemporaries(const QString& path);

// Copies source over target atomically (target replaced whole or not at all).
WriteResult copyFileAtomically(
    const QString& source, const QString& target, const WriteOptions& options = {});

// Reads a whole regular file; empty with *error set on failure. Folders,
// FIFOs and devices are refused without blocking, and so are files larger
// than MaxFileSize.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error = nullptr);

// Whether new files can be made in folder: it exists, the process may write
// it, and it is not marked read-only (no write permission for anyone).
bool isWritableFolder(const QString& folder);

// A POSIX file descriptor, closed whatever way its scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Seam for tests: when set, every atomic write calls it with the target path
// and the bytes that would be written; returning false makes the write fail
// half way (the temporary file is discarded, the target stays whole).
using WriteFaultHook = std::function<bool(const QString& path, const QByteArray& bytes)>;
void setWriteFaultHook(WriteFaultHook hook);
// Seam for tests and measurements: when set, every readWholeFile calls it
// with the path it reads.
using ReadHook = std::function<void(const QString& path)>;
void setReadHook(ReadHook hook);

} // namespace mte
