#include "TextsPanel.h"

#include "core/EditorState.h"

namespace mte {

namespace {

SectionKeyPanelDesign textsDesign()
{
    return { "Texts", QStringLiteral("Text"), &EditorState::languageFile, "Combo5", "Text2", "Command6",
        "Command7", QStringLiteral("New TextKey"), 4215, 4005, true };
}

} // namespace

TextsPanel::TextsPanel(EditorState& state, Dialogs& dialogs, QWidget* parent)
    : SectionKeyPanel(state, dialogs, textsDesign(), parent)
{
}

} // namespace mte
