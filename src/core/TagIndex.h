#pragma once

#include <QString>

#include <functional>

namespace mte {

class EditorState;

// Appends the chosen screen's tags (state.ChosenScreen) from state.ThemeFile
// to state.TagList; yield runs after each listed tag. False after a failure,
// which is reported through ShowStatus.
bool ListScreenTags(EditorState& state, const std::function<void()>& yield = {});

// Fills state.KeyList with the rows of the tag and sets the current-tag values.
void ReadTagKeys(EditorState& state, const QString& name);

} // namespace mte
