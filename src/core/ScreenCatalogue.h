#pragma once

#include <QString>

namespace mte {

class EditorState;

// Writes the 32 rows of the screen catalogue into state.ScreenTable.
void fillScreenTable(EditorState& state);
// Empties the catalogue (Close).
void clearScreenTable(EditorState& state);

// The section prefix of a display name: the first catalogue row whose display
// name equals it exactly, else the name itself.
QString screenPrefix(const EditorState& state, const QString& displayName);

void setScreenFilters(EditorState& state, const QString& displayName);
void clearScreenFilters(EditorState& state);
bool isTagFiltered(const EditorState& state, const QString& name);

} // namespace mte
