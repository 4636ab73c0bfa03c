#pragma once

#include <QString>
#include <functional>

namespace mte {

class EditorState;

// Makes screen (a display name) the chosen one (state.chosenScreen, which
// the renderer draws) and appends its tags from state.files.theme() to
// state.tagList; yield runs after each listed tag. False after a failure,
// which is reported through showStatus.
bool listScreenTags(EditorState& state, const QString& screen, const std::function<void()>& yield = {});
// Empties state.tagList, before a fresh listing.
void forgetScreenTags(EditorState& state);

// Fills state.KeyList with the rows of the tag and sets the current-tag values.
// An unreadable file, or a SIZE / FONT that does not fit its type, is reported
// through showStatus; an out-of-range value leaves its current-tag value as it was.
void readTagKeys(EditorState& state, const QString& name);

} // namespace mte
