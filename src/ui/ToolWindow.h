// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "KeyEditorTable.h"
#include "core/TagKeys.h"
#include "core/ThemeDocument.h"

#include <QSize>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mte {

class EditorHost;
class ColorPanel;
struct EditorState;
class FloatNumbersPanel;
class NumbersPanel;
class SelectionPanel;
class TextsPanel;
class TexturePanel;
class ThemeDocument;
class ValueEditor;

// The tool window "Tool": screen chooser, tag list, key list and the editor
// frame with the value editors. Its close box does nothing; the main window
// unloads it with unload().
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(EditorState& state, ThemeDocument& document, EditorHost& host, QWidget* parent = nullptr);

    // The last step of a successful Open: colours, skin colour chooser,
    // enabled lists and the first screen chosen.
    void prepareEditor();

    // Lists the chosen screen's tags, chooses the first and draws the screen.
    void selectScreen();

    // show true: brings panel into view in the frame and heightens the window
    // for it; false: takes the frame out of view (panel ignored).
    void showEditor(bool show, QWidget* panel = nullptr);
    // Hides all six panels; the frame and the window keep their size.
    void hideEditors();

    // Closes the window for good (the close box cannot); it deletes itself
    // afterwards, so keep it in a QPointer, never in an owning pointer.
    void unload();

    // The keys of the chosen tag, as the key list shows them.
    const TagKeys& tagKeys() const { return keys_; }

    bool editorShown() const { return editorShown_; }
    bool inLayout() const { return inLayout_; }
    bool activated() const { return activated_; }

    QWidget* panel(EditorPanel panel) const;
    ValueEditor* valueEditor(EditorPanel panel) const;
    NumbersPanel* numbersPanel() const { return numbersPanel_; }
    FloatNumbersPanel* floatNumbersPanel() const { return floatNumbersPanel_; }
    SelectionPanel* selectionPanel() const { return selectionPanel_; }
    ColorPanel* colorPanel() const { return colorPanel_; }
    TexturePanel* texturePanel() const { return texturePanel_; }
    TextsPanel* textsPanel() const { return textsPanel_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onActivated();
    void layOutControls();
    void onTagClicked();
    void onKeyClicked(QTreeWidgetItem* item);
    void onUpdateClicked();
    void onDocumentChanged(const ThemeDocument::Change& change);
    // The selection shown: the screen listed and drawn, the tag's keys read
    // and its row chosen, the key's editor opened.
    void showScreen(const QString& displayName);
    void showTag(const QString& tag);
    void showKey(const QString& key);

    void listAndDrawScreen();
    void setWindowHeight(double twips);
    // Screen chooser, tag list, key list, the panels' controls in reading
    // order, "&Update".
    void orderTabs();
    // The Item column as wide as its names, as long as the Value column
    // keeps the first characters of its values in view; else it gives way.
    void fitKeyColumns();
    // The key whose editor holds a value typed but not applied; empty when none.
    QString unappliedKey() const;
    // Says that the value typed for key was not applied (with whatever a
    // move to another key said since statusBefore).
    void reportUnapplied(const QString& key, const QString& statusBefore);
    void syncTagList();
    QTreeWidgetItem* selectedKeyItem() const;
    bool preparePanel(const KeyEditor& editor, const QString& value);
    // Reads tag's keys into the key list; keepChosenKey keeps the chosen
    // key's row (and the rows, when the keys are the same).
    void showTagKeys(const QString& tag, bool keepChosenKey);

    EditorState& state_;
    ThemeDocument& document_;
    EditorHost& host_;

    QComboBox* screenChooser_;
    QListWidget* tagList_;
    TagKeys keys_;
    QTreeWidget* keyList_;
    QGroupBox* editorFrame_;
    QPushButton* updateButton_;
    NumbersPanel* numbersPanel_;
    FloatNumbersPanel* floatNumbersPanel_;
    SelectionPanel* selectionPanel_;
    ColorPanel* colorPanel_;
    TexturePanel* texturePanel_;
    TextsPanel* textsPanel_;

    bool editorShown_ = false;
    bool inLayout_ = false;
    bool activated_ = false;
    bool focusWhenEnabled_ = false;
    bool unloading_ = false;
    bool selecting_ = false;
    bool reselect_ = false;
    bool relistScreen_ = false; // the author chose the screen, maybe the same again
    bool restoring_ = false; // the selection is set back to what the lists show
    QSize laidOutSize_;
    QTreeWidgetItem* selectedBeforePress_ = nullptr;
    // The open editor, its key and what it showed, to tell a value typed
    // but not applied.
    ValueEditor* openEditor_ = nullptr;
    QString openKey_;
    QString openValue_;
};

} // namespace mte
