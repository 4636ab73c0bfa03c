// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRules.h"
#include "FileStamp.h"
#include "ThemeCheck.h"
#include "ThemeSession.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

namespace mte {

class ProfileOutline;

// What a check of the open theme reads: the bytes the editor last wrote into
// its three working copies, taken at one moment, so a check running beside
// the edits sees one state of them and reads no file the editor writes.
struct CheckSnapshot {
    QString gameDirectory;
    ThemeChoice choice; // the working copies, the skin's folder
    std::array<QByteArray, 3> bytes; // theme, skin, language
};

// Checks snapshot after snapshot, keeping what did not change: a file whose
// bytes are the same is not parsed again, a texture file whose stamp is the
// same is not read again. One at a time, on any one thread.
class SnapshotCheck : public CheckFiles {
public:
    QList<Finding> run(const CheckSnapshot& snapshot);

    std::shared_ptr<const ProfileOutline> outline(const QString& path, QString* error) override;
    TextureProbe probe(const QString& path) override;
    // From any thread: the running check and every later one end early.
    void stop() { stop_ = true; }
    bool stopped() const override { return stop_; }

private:
    struct Kept {
        QByteArray bytes;
        std::shared_ptr<const ProfileOutline> outline;
    };
    struct KeptProbe {
        std::optional<FileStamp> stamp;
        TextureProbe probe;
    };
    const CheckSnapshot* snapshot_ = nullptr;
    QHash<QString, Kept> files_; // by path, of the last snapshot
    QHash<QString, KeptProbe> probes_;
    std::atomic<bool> stop_ = false;
};

} // namespace mte
