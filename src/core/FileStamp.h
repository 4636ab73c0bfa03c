// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace mte {

// What tells one version of a file from the next without reading it: a
// write renames a new file into place (another inode) or changes its times.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Nothing for a missing file.
std::optional<FileStamp> stampOf(const QString& path);

// Now, on the clock file times are taken from, in nanoseconds.
qint64 wallClockNs();

// File times are coarse (a clock tick, two seconds on FAT): a file changed
// this soon before it was read may change again and keep its stamp, so what
// was read from it must not be kept on the stamp's word.
bool isSettled(const std::optional<FileStamp>& stamp, qint64 readAtNs);

} // namespace mte
