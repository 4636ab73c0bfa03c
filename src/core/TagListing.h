// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace mte {

// The tags of one screen as a listing finds them (listScreenTags, TagIndex.h):
// the screen they belong to and its sections in file order. The renderer
// draws these tags; the tool window lists them.
class TagListing {
public:
    const QString& screen() const { return screen_; }
    const QStringList& tags() const { return tags_; }

    void setScreen(const QString& screen) { screen_ = screen; }
    void append(const QString& tag) { tags_.append(tag); }
    // Empties the tags, before a fresh listing; the screen stays.
    void clear() { tags_.clear(); }
    // Tags chosen by hand: the commands and tests that draw given sections.
    void setTags(const QStringList& tags) { tags_ = tags; }

private:
    QString screen_;
    QStringList tags_;
};

} // namespace mte
