// SPDX-License-Identifier: GPL-3.0-or-later
#include "Selection.h"

namespace mte {

// Holds the chosen screen, tag and key, and empties the narrower choices before announcing a wider
// one, so that a slot reading them back finds no stale tag or key.
bool Selection::isTag(const QString& tag) const
{
    // With no tag chosen nothing matches, not even an empty name.
    return !tag_.isEmpty() && tag_.trimmed().compare(tag.trimmed(), Qt::CaseInsensitive) == 0;
}

void Selection::setScreen(const QString& screen)
{
    screen_ = screen;
    tag_.clear();
    key_.clear();
    emit screenChanged(screen_);
}

void Selection::setTag(const QString& tag)
{
    tag_ = tag;
    key_.clear();
    emit tagChanged(tag_);
}

void Selection::setKey(const QString& key)
{
    key_ = key;
    emit keyChanged(key_);
}

void Selection::clear()
{
    // Noted before the fields are emptied: clearing an empty selection announces nothing.
    const bool had = !screen_.isEmpty() || !tag_.isEmpty() || !key_.isEmpty();
    screen_.clear();
    tag_.clear();
    key_.clear();
    if (had)
        emit screenChanged(screen_);
}

} // namespace mte
