#pragma once

#include <QString>

namespace mte {

class EditorState;

// Writes the 32 rows of the screen catalogue into state.ScreenTable.
void FillScreenTable(EditorState& state);
// Empties the catalogue (Close).
void ClearScreenTable(EditorState& state);

// The section prefix of a display name: the first catalogue row whose display
// name equals it exactly, else the name itself.
QString ScreenPrefix(const EditorState& state, const QString& displayName);

void SetScreenFilters(EditorState& state, const QString& displayName);
void ClearScreenFilters(EditorState& state);
bool IsTagFiltered(const EditorState& state, const QString& name);

} // namespace mte
