#pragma once

#include "SectionKeyPanel.h"

namespace mte {

// The text key editor: keys of the language working copy's section "Text"
// (Combo5), the chosen key's text (Text2, editable), Command6 and Command7
// to add and remove keys.
class TextsPanel : public SectionKeyPanel {
    Q_OBJECT
public:
    TextsPanel(EditorState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    void FillTextKeys(const QString& value) { FillKeys(value); }
};

} // namespace mte
