#include "TextsPanel.h"

#include "core/EditorState.h"

namespace mte {

namespace {

    SectionKeyPanelDesign TextsDesign()
    {
        return { "Texts", QStringLiteral("Text"), &EditorState::LanguageFile, "Combo5", "Text2", "Command6",
            "Command7", QStringLiteral("New TextKey"), 4215, 4005, true };
    }

} // namespace

TextsPanel::TextsPanel(EditorState& state, Dialogs& dialogs, QWidget* parent)
    : SectionKeyPanel(state, dialogs, TextsDesign(), parent)
{
}

} // namespace mte
