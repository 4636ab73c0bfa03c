// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mte {

// One file of a zip archive: its name inside ("Skins/Aurora/Midnight.ini",
// separated by "/"), its bytes and its time.
struct ZipEntry {
    QString name;
    QByteArray bytes;
    QDateTime modified;
};

// Writes a zip archive of the entries, in their order, through libzip; the
// file is replaced whole or not at all (writeFileAtomically).
WriteResult writeZipArchive(const QString& path, const QList<ZipEntry>& entries);

// Reads every entry of a zip archive, checking its consistency; nothing,
// with *error set, for a file that is no readable archive.
std::optional<QList<ZipEntry>> readZipArchive(const QString& path, QString* error = nullptr);

} // namespace mte
