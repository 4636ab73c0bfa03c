// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ValueEditor.h"
#include "core/ThemeDocument.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mte {

class Dialogs;
struct EditorState;

// What tells the text key editor from its texture key twin.
struct SectionKeyPanelDesign {
    const char* panelName; // "Texts"
    QString section; // "Text"
    ThemeDocument::Part part; // the file: ThemeDocument::Part::Language
    const char* chooserName; // objectNames of the controls
    const char* fieldName;
    const char* addName;
    const char* removeName;
    QString newKeyTitle; // "New TextKey"
    QString stepName; // "TextKey", as the history names its steps
    QString noKeyChosen; // "no text key is chosen", when "&Update" finds none
    int fieldWidth; // twips
    int fieldMargin; // twips the field keeps from the panel's right edge
    int removeLeft; // twips
    bool fieldEditable;
};

// A chooser of the keys of one section of a working copy, a field with the
// chosen key's value, and buttons that add and remove keys. Keys are added
// and removed in the file at once, each one step of the document's history;
// the field's value is written by "&Update" only.
// The field holds at most MaxValueLength characters: longer input is refused
// whole with a status line message, and a longer value in the file is not
// shown for editing but kept, so "&Update" writes it back unchanged.
class SectionKeyPanel : public QWidget, public ValueEditor {
    Q_OBJECT
signals:
    // Enter in the chooser or the field: to be applied as "&Update" does.
    void applyRequested();
    // The field shows another key's value, or none.
    void keyShown();

public:
    // The longest value the field takes: what a profile read of 32000
    // characters gives back whole.
    static constexpr int MaxValueLength = 31999;

    SectionKeyPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs,
        const SectionKeyPanelDesign& design, QWidget* parent);

    // Lists the section's keys, read fresh from the file, with the key named
    // value chosen (exact match) and its value shown.
    void fillKeys(const QString& value);

    // The chosen key; empty when none is chosen.
    std::optional<QString> chosenKey() const;
    // What the field holds for the chosen key, or the chosen key's whole
    // value when it is too long for the field.
    QString valueText() const;

    QComboBox* keyChooser() const { return chooser_; }
    QLineEdit* valueField() const { return field_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }

    bool showKeyValue(const KeyEditor& editor, const QString& value, QString* why) override;
    // The chosen key, which the tag names; its value is the panel's own.
    std::optional<QString> valueToWrite(QString* why) const override;
    bool writeOwnValue(ThemeDocument::Recorder& change, QString* why) const override;
    bool layOutWidth(double twips) override;
    // The chosen key and, where the author types it, its text.
    QString typedValue() const override;

protected:
    EditorState& state() const { return state_; }
    ThemeDocument& document() const { return document_; }
    Dialogs& dialogs() const { return dialogs_; }
    const QString& section() const { return section_; }
    const QString& stepName() const { return stepName_; }

    // Adds the new key, checked and not yet in the file, with an empty
    // value, as one step; what the error box says when that failed.
    virtual std::optional<QString> addNewKey(const QString& name);

private:
    void onKeyChosen();
    void onAddClicked();
    void onRemoveClicked();
    void onInputRejected();
    void onValueChanged();
    void onDocumentChanged(const ThemeDocument::Change& change);

    QString file() const;
    void select(int index);
    void showValue(const QString& value);
    void showError(const QString& text) const;

    EditorState& state_;
    ThemeDocument& document_;
    Dialogs& dialogs_;
    QString section_;
    ThemeDocument::Part part_;
    QString newKeyTitle_;
    QString stepName_;
    QString noKeyChosen_;
    int fieldMargin_;
    QComboBox* chooser_;
    QLineEdit* field_;
    QPushButton* add_;
    QPushButton* remove_;
    std::optional<QString> keptValue_; // a value too long for the field
    std::optional<QString> pendingKey_; // a key being added
    bool filled_ = false; // the chooser lists the section's keys
};

} // namespace mte
