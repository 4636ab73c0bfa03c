// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ValueEditor.h"
#include "core/ThemeDocument.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QComboBox;
class QPushButton;

namespace mte {

class Dialogs;
struct EditorState;
class ThemeDocument;

// The colour editor: a colour source chooser, a chooser of the colour names
// of that source with its swatch (a button, which also changes a theme
// colour), and the buttons that add and remove theme colours.
// Changes of the theme's colours go to the theme working copy's section
// "Colors" at once, each one step of the document's history; the document
// keeps the colour table in step and the chooser follows its change notice.
class ColorPanel : public QWidget, public ValueEditor {
    Q_OBJECT
signals:
    // Enter in a chooser: the colour name is to be applied as "&Update" does.
    void applyRequested();

public:
    enum class Source { Theme = 0, Program = 1, Player = 2 };

    ColorPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the source that holds the colour name value, with it chosen.
    void fillColorChooser(const QString& value);

    // The chosen colour name; empty when none is chosen.
    std::optional<QString> chosenName() const;
    QColor swatchColor() const { return swatch_; }

    QComboBox* sourceChooser() const { return sourceChooser_; }
    QComboBox* colorNameChooser() const { return colorNameChooser_; }
    QPushButton* swatchButton() const { return swatchButton_; }
    QPushButton* addColorButton() const { return addColorButton_; }
    QPushButton* removeColorButton() const { return removeColorButton_; }

    bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) override;
    std::optional<QString> valueToWrite(QString* why) const override;
    bool layOutWidth(double twips) override;

private:
    void onSourceChosen();
    void onColorNameChosen();
    void onSwatchClicked();
    void onAddColorClicked();
    void onRemoveColorClicked();
    void onDocumentChanged(const ThemeDocument::Change& change);

    std::optional<Source> chosenSource() const;
    void showSource(Source source);
    void selectName(int index);
    void setSwatch(const QColor& color);
    void setSwatchFromValue(const QString& value);
    int findThemeRow(const QString& name) const;

    EditorState& state_;
    ThemeDocument& document_;
    Dialogs& dialogs_;
    QComboBox* sourceChooser_;
    QComboBox* colorNameChooser_;
    QPushButton* swatchButton_;
    QPushButton* addColorButton_;
    QPushButton* removeColorButton_;
    QColor swatch_;
    std::optional<QString> pendingName_; // a colour being added, chosen once the table holds it
};

} // namespace mte
