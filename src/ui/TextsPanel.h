// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SectionKeyPanel.h"

class QPushButton;

namespace mte {

class LanguageTextsView;

// The text key editor: a chooser of the keys of the language working copy's
// section "Text", the chosen key's text (editable), and buttons to add and
// remove keys. A key is added to the open language only or to every
// language of the game, as the author says; a second window shows the
// chosen key's text in every language.
class TextsPanel : public SectionKeyPanel {
    Q_OBJECT
public:
    TextsPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

    void fillTextKeys(const QString& value) { fillKeys(value); }

    // Shows and hides the texts of every language.
    QPushButton* languagesButton() const { return languagesButton_; }
    LanguageTextsView* languagesView() const { return languagesView_; }

    bool layOutWidth(double twips) override;

protected:
    std::optional<QString> addNewKey(const QString& name) override;

private:
    void onLanguagesClicked();

    QPushButton* languagesButton_;
    LanguageTextsView* languagesView_;
};

} // namespace mte
