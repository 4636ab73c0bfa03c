// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace mte {

struct EditorState;
class ParsedProfile;
class ScreenCatalogue;
struct TagKeys;

// The tags screen (a display name) lists in a theme file, in file order, as
// listScreenTags lists them: take gets each tag and the line of its header.
void forEachScreenTag(const ScreenCatalogue& screens, const ParsedProfile& theme, const QString& screen,
    const std::function<void(const QString& tag, quint32 headerLine)>& take);

// Makes screen (a display name) the listed one (state.listing, which the
// renderer draws) and appends its tags from the theme file, leaving out those
// of the screen's other variants (ScreenCatalogue::filtersFor); yield runs
// after each listed tag. False after a failure, which is reported through
// showStatus.
bool listScreenTags(EditorState& state, const QString& screen, const std::function<void()>& yield = {});

// Fills keys with the rows of the tag and its values.
// An unreadable file, or a SIZE / FONT that does not fit its type, is reported
// through showStatus; an out-of-range value leaves its current-tag value as it was.
void readTagKeys(EditorState& state, const QString& name, TagKeys& keys);

} // namespace mte
