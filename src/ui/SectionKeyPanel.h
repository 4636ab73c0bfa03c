#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mte {

class Dialogs;
class EditorState;
class ThemeDocument;

// What tells the text key editor from its texture key twin.
struct SectionKeyPanelDesign {
    const char* panelName; // "Texts"
    QString section; // "Text"
    QString EditorState::*file; // &EditorState::LanguageFile
    const char* chooserName; // objectNames of the controls
    const char* fieldName;
    const char* addName;
    const char* removeName;
    QString newKeyTitle; // "New TextKey"
    QString stepName; // "TextKey", as the history names its steps
    int fieldWidth; // twips
    int removeLeft; // twips
    bool fieldEditable;
};

// A chooser of the keys of one section of a working copy, a field with the
// chosen key's value, and buttons that add and remove keys. Keys are added
// and removed in the file at once, each one step of the document's history;
// the field's value is written by "&Update" only.
class SectionKeyPanel : public QWidget {
    Q_OBJECT
public:
    SectionKeyPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs,
        const SectionKeyPanelDesign& design, QWidget* parent);

    // Lists the section's keys, read fresh from the file, with the key named
    // value chosen (exact match) and its value shown.
    void fillKeys(const QString& value);

    // The chosen key; empty when none is chosen.
    std::optional<QString> chosenKey() const;
    // What the field holds for the chosen key.
    QString valueText() const;

    QComboBox* keyChooser() const { return chooser_; }
    QLineEdit* valueField() const { return field_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }

signals:
    // The section's keys in the working copy changed: what is drawn from
    // them may have too.
    void keysEdited();

protected:
    EditorState& state() const { return state_; }
    ThemeDocument& document() const { return document_; }
    Dialogs& dialogs() const { return dialogs_; }

private:
    void onKeyChosen();
    void onAddClicked();
    void onRemoveClicked();

    QString file() const;
    void select(int index);
    void showError(const QString& text) const;

    EditorState& state_;
    ThemeDocument& document_;
    Dialogs& dialogs_;
    QString section_;
    QString EditorState::*file_;
    QString newKeyTitle_;
    QString stepName_;
    QComboBox* chooser_;
    QLineEdit* field_;
    QPushButton* add_;
    QPushButton* remove_;
};

} // namespace mte
