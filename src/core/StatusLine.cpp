// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusLine.h"

#include "EditorState.h"

#include <QTime>

namespace mte {

// Builds the timestamped messages of the status bar and stores them in the state's StatusLine,
// whose setText signals the change. A failure gets its opening words from failureText, the
// description and closing bracket from showFailure, and the local time from showStatus:
// "[14:05:09] Error while reading Tags [no such file]". Each message replaces the one before.
void showStatus(EditorState& state, const QString& message)
{
    state.status.setText(QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral("] ") + message);
}

QString failureText(Failure failure)
{
    const auto text = [](const char* what) {
        return QStringLiteral("Error while ") + QLatin1String(what) + QStringLiteral(" [");
    };
    switch (failure) {
    case Failure::ReadingTags:
        return text("reading Tags");
    case Failure::ReadingColors:
        return text("reading Colors");
    case Failure::ReadingValue:
        return text("reading Value");
    case Failure::ReadingSettings:
        return text("reading Settings");
    case Failure::EditingValue:
        return text("editing Value");
    case Failure::WritingTempfile:
        return text("writing tempfile");
    case Failure::WritingSettings:
        return text("writing Settings");
    case Failure::AddingColors:
        return text("adding colors");
    case Failure::SavingFiles:
        return text("saving files");
    case Failure::SavingTemporaryFiles:
        return text("saving temporary files");
    case Failure::DrawingHighlight:
        return text("drawing highlighting cursor");
    }
    // Reached only by a value without a case above: a new Failure needs its own case, or it reads
    // "Error while working [".
    return text("working");
}

void showFailure(EditorState& state, Failure failure, const QString& description)
{
    showStatus(state, failureText(failure) + description + QLatin1Char(']'));
}

} // namespace mte
