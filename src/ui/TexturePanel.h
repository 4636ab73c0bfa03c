// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SectionKeyPanel.h"

class QPushButton;

namespace mte {

// The texture key editor: keys of the skin working copy's section
// "Textures", the chosen key's file name (shown only), buttons to add and
// remove keys, and "Change Filename" to pick the image file, which must lie
// in the skin's folder; the chosen key gets the file name at once.
class TexturePanel : public SectionKeyPanel {
    Q_OBJECT
public:
    TexturePanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

    void fillTextureKeys(const QString& value) { fillKeys(value); }

    QPushButton* changeFilenameButton() const { return changeFilenameButton_; }

    bool layOutWidth(double twips) override;

private:
    void onChangeFilenameClicked();

    QPushButton* changeFilenameButton_;
};

} // namespace mte
