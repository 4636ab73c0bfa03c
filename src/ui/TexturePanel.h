#pragma once

#include "SectionKeyPanel.h"

class QPushButton;

namespace mte {

// The texture key editor: keys of the skin working copy's section
// "Textures" (Combo6), the chosen key's file name (Text3, shown only),
// Command8 and Command9 to add and remove keys, and Command4 to pick the
// image file, which must lie in the skin's folder.
class TexturePanel : public SectionKeyPanel {
    Q_OBJECT
public:
    TexturePanel(EditorState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    void FillTextureKeys(const QString& value) { FillKeys(value); }

    QPushButton* Command4() const { return command4_; }

private:
    void Command4_Click();

    QPushButton* command4_;
};

} // namespace mte
