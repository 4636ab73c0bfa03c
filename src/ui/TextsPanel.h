#pragma once

#include "SectionKeyPanel.h"

namespace mte {

// The text key editor: a chooser of the keys of the language working copy's
// section "Text", the chosen key's text (editable), and buttons to add and
// remove keys.
class TextsPanel : public SectionKeyPanel {
    Q_OBJECT
public:
    TextsPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

    void fillTextKeys(const QString& value) { fillKeys(value); }
};

} // namespace mte
