// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckSnapshot.h"

#include "FileCodePages.h"
#include "ParsedProfile.h"
#include "ThemeCheckOutline.h"

namespace mte {

QList<Finding> SnapshotCheck::run(const CheckSnapshot& snapshot)
{
    snapshot_ = &snapshot;
    QList<Finding> findings = checkTheme(snapshot.gameDirectory, { snapshot.choice }, *this);
    snapshot_ = nullptr;
    // Only the files of this snapshot are kept: a theme opened after
    // another does not hold the first one's memory.
    const std::array<QString, 3> paths
        = { snapshot.choice.themeFile, snapshot.choice.skinFile, snapshot.choice.languageFile };
    for (auto it = files_.begin(); it != files_.end();) {
        if (std::find(paths.cbegin(), paths.cend(), it.key()) == paths.cend())
            it = files_.erase(it);
        else
            ++it;
    }
    return findings;
}

std::shared_ptr<const ProfileOutline> SnapshotCheck::outline(const QString& path, QString* error)
{
    const std::array<QString, 3> paths
        = { snapshot_->choice.themeFile, snapshot_->choice.skinFile, snapshot_->choice.languageFile };
    const auto at = std::find(paths.cbegin(), paths.cend(), path);
    if (at == paths.cend())
        return CheckFiles::outline(path, error);
    const QByteArray& bytes = snapshot_->bytes[std::size_t(at - paths.cbegin())];
    Kept& kept = files_[path];
    // The same bytes are mostly the same array, shared with the document.
    const bool same = kept.outline
        && (kept.bytes.constData() == bytes.constData() ? kept.bytes.size() == bytes.size()
                                                        : kept.bytes == bytes);
    if (!same) {
        kept.outline.reset(); // its memory goes before the new one is made
        kept.bytes = bytes;
        kept.outline = std::make_shared<const ProfileOutline>(
            ProfileOutline::of(ParsedProfile::parse(bytes, encodingRuleOf(path))));
    }
    return kept.outline;
}

TextureProbe SnapshotCheck::probe(const QString& path)
{
    const std::optional<FileStamp> stamp = stampOf(path);
    auto it = probes_.find(path);
    if (it != probes_.end() && stamp && it->stamp == stamp)
        return it->probe;
    const TextureProbe probe = CheckFiles::probe(path);
    probes_.insert(path, { stamp, probe });
    return probe;
}

} // namespace mte
