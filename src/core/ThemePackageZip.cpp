// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemePackageZip.h"

#include "FileIo.h"

#include <memory>
#include <zip.h>

namespace mte {

namespace {

// Writes and reads whole zip archives through libzip, both by way of memory. writeZipArchive lets
// libzip build the archive in a buffer source, takes the finished bytes back through sourceBytes
// and passes them to writeFileAtomically; readZipArchive loads the file first and opens the
// archive on those bytes. Ownership sets the order of the calls: a source belongs to libzip once
// an open or add has succeeded, and until then the code here has to free it.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

QString errorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// The bytes libzip left in a buffer source after closing the archive on it.
std::optional<QByteArray> sourceBytes(zip_source_t* source, QString* error)
{
    if (zip_source_open(source) < 0) {
        *error = errorText(zip_source_error(source));
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    QByteArray bytes;
    // The size counts only if libzip marks it valid, and the limit is tested before resize
    // allocates that much.
    bool ok = zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
        && stat.size <= zip_uint64_t(MaxFileSize);
    if (ok) {
        bytes.resize(qsizetype(stat.size));
        // A short read is a failure, so the caller gets the whole archive or nothing.
        ok = zip_source_read(source, bytes.data(), stat.size) == zip_int64_t(stat.size);
    }
    if (!ok)
        *error = errorText(zip_source_error(source));
    zip_source_close(source);
    return ok ? std::optional(bytes) : std::nullopt;
}

} // namespace

WriteResult writeZipArchive(const QString& path, const QList<ZipEntry>& entries)
{
    const auto failed = [&](const QString& why) {
        return WriteResult { false, QStringLiteral("cannot write %1: %2").arg(path, why) };
    };
    // libzip removes an archive left without entries instead of writing one.
    if (entries.isEmpty())
        return failed(QStringLiteral("nothing to put in it"));

    zip_error_t error;
    zip_error_init(&error);
    // Made in memory, so that the file is written once, atomically, our way.
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        return failed(errorText(&error));
    // Makes two references: one goes to the archive, the other stays with buffer, which still has
    // to hand out the bytes after the close.
    zip_source_keep(buffer.get()); // the archive's close must not free it
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        zip_source_free(buffer.get()); // the reference the archive did not take
        return failed(errorText(&error));
    }
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // The entries' bytes outlive the archive's close, where libzip reads them.
        zip_source_t* data
            = zip_source_buffer(archive.get(), entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        if (!data)
            return failed(QString::fromLocal8Bit(zip_strerror(archive.get())));
        const zip_int64_t index = zip_file_add(archive.get(), name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // Only a successful zip_file_add takes data over; after a failed one it is still ours
            // to free.
            zip_source_free(data);
            return failed(QStringLiteral("%1: %2").arg(
                entry.name, QString::fromLocal8Bit(zip_strerror(archive.get()))));
        }
        // Without a valid time the entry keeps the one libzip gives it.
        if (entry.modified.isValid())
            zip_file_set_mtime(
                archive.get(), zip_uint64_t(index), time_t(entry.modified.toSecsSinceEpoch()), 0);
    }
    // The entries are read and the archive is built only here. If that fails the handle stays
    // open, and archive discards it on return.
    if (zip_close(archive.get()) < 0)
        return failed(QString::fromLocal8Bit(zip_strerror(archive.get())));
    // A successful zip_close has freed the handle, so the deleter must not run on it again.
    archive.release(); // closed: nothing left to discard

    QString why;
    const std::optional<QByteArray> bytes = sourceBytes(buffer.get(), &why);
    if (!bytes)
        return failed(why);
    // Path is first touched here; a failure further up leaves an existing archive as it was.
    return writeFileAtomically(path, *bytes);
}

std::optional<QList<ZipEntry>> readZipArchive(const QString& path, QString* error)
{
    const auto failed = [&](const QString& why) -> std::optional<QList<ZipEntry>> {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, why);
        return std::nullopt;
    };
    QString readError;
    const std::optional<QByteArray> bytes = readWholeFile(path, &readError);
    if (!bytes) {
        // This message goes out as it is, without the prefix that failed puts in front.
        if (error)
            *error = readError;
        return std::nullopt;
    }

    zip_error_t zipError;
    zip_error_init(&zipError);
    // The source only points into bytes, and the 0 tells libzip not to free them. bytes is
    // declared before archive, so it is destroyed after it.
    zip_source_t* source
        = zip_source_buffer_create(bytes->constData(), zip_uint64_t(bytes->size()), 0, &zipError);
    if (!source)
        return failed(errorText(&zipError));
    // ZIP_CHECKCONS makes the open itself fail for an inconsistent archive. On success archive
    // owns source and no call here may free it.
    const Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        zip_source_free(source);
        return failed(errorText(&zipError));
    }
    QList<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The size is what the archive states, so it is held against the limit, entry by entry,
        // before the resize below relies on it.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE)
            || stat.size > zip_uint64_t(MaxFileSize))
            return failed(QString::fromLocal8Bit(zip_strerror(archive.get())));
        ZipEntry entry;
        entry.name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (stat.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(stat.mtime);
        entry.bytes.resize(qsizetype(stat.size));
        zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        // A null file skips the read and counts as failed. An empty entry reads 0 of 0 bytes and
        // passes.
        const bool read = file && zip_fread(file, entry.bytes.data(), stat.size) == zip_int64_t(stat.size);
        if (file)
            zip_fclose(file);
        // One entry that cannot be read drops those read before it: the caller gets the full list
        // or nothing.
        if (!read)
            return failed(QStringLiteral("%1: %2").arg(
                entry.name, QString::fromLocal8Bit(zip_strerror(archive.get()))));
        entries << entry;
    }
    return entries;
}

} // namespace mte
