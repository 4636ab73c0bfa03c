#include "TextsPanel.h"

#include "core/EditorState.h"

namespace mte {

namespace {

SectionKeyPanelDesign textsDesign()
{
    return { "Texts", QStringLiteral("Text"), ThemeDocument::Part::Language, "Combo5", "Text2", "Command6",
        "Command7", QStringLiteral("New TextKey"), QStringLiteral("TextKey"),
        QStringLiteral("no text key is chosen"), 4215, 240, 4005, true };
}

} // namespace

TextsPanel::TextsPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent)
    : SectionKeyPanel(state, document, dialogs, textsDesign(), parent)
{
}

} // namespace mte
