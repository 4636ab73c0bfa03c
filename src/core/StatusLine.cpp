#include "StatusLine.h"

#include "EditorState.h"

#include <QTime>

namespace mte {

void ShowStatus(EditorState& state, const QString& message)
{
    state.setStatusText(QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
        + QStringLiteral("] ") + message);
}

void ShowFailure(EditorState& state, const QString& text, const QString& description)
{
    ShowStatus(state, text + description + QLatin1Char(']'));
}

} // namespace mte
