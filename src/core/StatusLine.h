#pragma once

#include <QString>

namespace mte {

class EditorState;

// Sets the status line to "[" time of day "] " message.
void showStatus(EditorState& state, const QString& message);

// The conventional failure line: text (ending in "[") + description + "]".
void showFailure(EditorState& state, const QString& text, const QString& description);

} // namespace mte
