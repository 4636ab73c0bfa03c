#pragma once

#include <QString>

namespace mte {

class EditorState;

// Sets the status line to "[" time of day "] " message.
void showStatus(EditorState& state, const QString& message);

// What failed, each with its conventional text ("Error while writing tempfile [").
enum class Failure {
    ReadingTags,
    ReadingColors,
    ReadingValue,
    ReadingSettings,
    EditingValue,
    WritingTempfile,
    WritingSettings,
    AddingColors,
    SavingFiles,
    SavingTemporaryFiles,
    DrawingHighlight,
};
QString failureText(Failure failure);

// The conventional failure line: the failure's text + description + "]".
void showFailure(EditorState& state, Failure failure, const QString& description);

} // namespace mte
