/*
 * Stamps messages with the local time and hands them to the state; showFailure only closes the
 * bracket its text opened.
 */
#include "StatusLine.h"

#include "EditorState.h"

#include <QTime>

namespace mte {

void showStatus(EditorState& state, const QString& message)
{
    state.setStatusText(QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral("] ") + message);
}

void showFailure(EditorState& state, const QString& text, const QString& description)
{
    showStatus(state, text + description + QLatin1Char(']'));
}

} // namespace mte
