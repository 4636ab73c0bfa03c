// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileStamp.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>
#include <time.h>

namespace mte {

namespace {

// Puts a file's stat times and the real-time clock on one nanosecond scale, so that a stamp's age
// at the moment of reading is a plain subtraction.
qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

constexpr qint64 RacyWindowNs = qint64(3) * 1'000'000'000;

} // namespace

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat info { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
        nanoseconds(info.st_mtim), nanoseconds(info.st_ctim) };
}

qint64 wallClockNs()
{
    timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

bool isSettled(const std::optional<FileStamp>& stamp, qint64 readAtNs)
{
    // The later of the two times counts: changed at 10 s and read at 12 s is unsettled, read at 13
    // s settled.
    return !stamp || readAtNs - std::max(stamp->modifiedNs, stamp->changedNs) >= RacyWindowNs;
}

} // namespace mte
