// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace mte {

// The editor's claim on one real file while a theme is open: a small file beside it naming the
// holding process, and a payload the document keeps there (what the real file was at Open), so
// that an editor that ended without closing leaves it for the next one.
//
// A lock is stale, and taken over, when it is empty, unreadable, names no holder, or names a
// process of this computer that no longer runs; pid reuse is told apart by the boot id and the
// process start time. Nothing here blocks: a lock that is not a regular file is refused unopened.
class EditLock {
public:
    // Who holds a lock, as written in it.
    struct Holder {
        qint64 pid = 0;
        quint64 startTime = 0; // clock ticks after boot (/proc/<pid>/stat); 0 when unknown
        QString bootId; // /proc/sys/kernel/random/boot_id
        QString host;
        QString machineId; // /etc/machine-id
        QString application;
        QString token; // tells this claim from others of the same process on the same file
    };
    struct Contents {
        Holder holder;
        QByteArray payload;
    };

    explicit EditLock(QString lockFile);
    ~EditLock(); // release() when held and not abandoned
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    struct Outcome {
        bool ok = false;
        QString message; // when !ok: for the author; names the lock file, what it is, what to do
        // When a stale lock was taken over: the payload it held (may be empty, e.g. an empty or
        // unreadable lock). nullopt when there was no lock file.
        std::optional<QByteArray> abandonedPayload;
        // When !ok: the file system failed (a folder that cannot be written, a full disk), as
        // opposed to a lock that someone holds or that is no lock.
        bool failed = false;
    };
    // Never blocks: at most, while another editor replaces the same stale lock, it looks again for
    // about a tenth of a second. When held already, changes nothing.
    Outcome acquire(const QByteArray& payload = {});
    WriteResult setPayload(const QByteArray& payload); // rewrites a held lock's payload (atomically)
    void release(); // removes the lock file now
    void abandon(); // leaves the lock file on disk for recovery; the object forgets it
    // Undoes acquire: a stale lock taken over is put back as it was found, for the next editor
    // to recover from; a new one is released.
    void giveBack();
    bool isHeld() const { return held_; }
    QString fileName() const { return lockFile_; }

    // This process as a lock names it.
    static Holder thisProcess();
    // The file's bytes: a title line, the holder's lines, a blank line, then the payload as given.
    static QByteArray format(const Contents& contents);
    // A lock's bytes; also those of the locks QLockFile writes. Nothing when no holder can be read.
    static std::optional<Contents> parse(const QByteArray& bytes);

    // Larger payloads are refused: the document keeps a few short lines.
    static constexpr qsizetype MaxPayload = 1024 * 1024;

private:
    void hold(const Holder& holder);
    void forget();
    // Whether the file at our name is still the lock we made.
    bool stillOurs() const;

    QString lockFile_;
    bool held_ = false;
    Holder holder_;
    std::optional<QByteArray> replaced_; // the bytes of the stale lock taken over
};

} // namespace mte
