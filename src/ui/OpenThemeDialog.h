// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ThemeCatalog.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace mte {

struct EditorState;

// The open dialog: a theme, one of its skins and a language. It works on
// its own choice; only "&Open" hands it to confirm (the main window's open
// of the document), so a Cancel leaves everything as it was. The dialog
// stays open when confirm refuses.
class OpenThemeDialog : public QDialog {
    Q_OBJECT
public:
    using Confirm = std::function<bool(const ThemeChoice& choice)>;

    OpenThemeDialog(EditorState& state, Confirm confirm, QWidget* parent = nullptr);

    // Themes listed at load; none means the dialog is not worth showing.
    int themeCount() const;
    // Shows the theme, skin and language of open (the files as listed)
    // chosen at first, where they are listed; else the first theme and skin.
    void startAt(const ThemeChoice& open);
    const ThemeChoice& choice() const { return choice_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadChoices();
    void onActivated();
    void onThemeChosen();
    void onSkinChosen();
    void onOpenClicked();
    void updateOpenEnabled();
    QLabel* addLabel(const QString& name, const QString& text);

    EditorState& state_;
    Confirm confirm_;
    ThemeChoice choice_;
    // The rows of the theme list, the skin list and the language chooser.
    QList<ThemeEntry> themes_;
    QList<SkinEntry> skins_;
    QList<LanguageEntry> languages_;
    bool activated_ = false;
    ThemeChoice start_; // chosen at first; emptied once shown

    QListWidget* themeList_;
    QListWidget* skinList_;
    QComboBox* languageChooser_;
    QLabel* themeNameLabel_;
    QLabel* themeCreatorLabel_;
    QLabel* skinNameLabel_;
    QLabel* skinAuthorLabel_;
    QLabel* openHintLabel_;
    QPushButton* openButton_;
    QPushButton* cancelButton_;
};

} // namespace mte
