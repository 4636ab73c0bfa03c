#include "ColorPanel.h"
#include "EditorHost.h"
#include "NumbersPanel.h"
#include "SelectionPanel.h"
#include "TextsPanel.h"
#include "TexturePanel.h"
#include "ToolWindow.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/StatusLine.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace mte {

void ToolWindow::onUpdateClicked()
{
    const auto fail = [&](const QString& why) {
        showFailure(state_, QStringLiteral("Error while writing tempfile ["), why);
    };
    using Part = ThemeDocument::Part;
    const auto write = [&](ThemeDocument::Recorder& change, Part part, const QString& section,
                           const QString& key, const QString& value) {
        const WriteResult result = change.set(part, section, key, value);
        if (!result.ok)
            fail(result.error);
        return result.ok;
    };

    const QList<QListWidgetItem*> tags = tagList_->selectedItems();
    const QTreeWidgetItem* row = selectedKeyItem();
    if (tags.isEmpty() || !row) {
        fail(QStringLiteral("no tag and key are chosen"));
        return;
    }
    const QString tag = tags.first()->text().trimmed();
    const QString key = row->text(0).trimmed().toUpper();
    const KeyEditor editor = keyEditorFor(key);

    // Everything one "&Update" writes is one step of the history; what is
    // written stays written even when a later part fails, so Save can take
    // it and Close asks about it.
    const bool done = document_.edit(
        key + QStringLiteral(" of ") + tag, { tag, key }, [&](ThemeDocument::Recorder& change) {
            switch (editor.panel) {
            case EditorPanel::Numbers: {
                const QString value = numbersPanel_->integerField()->text();
                if (!write(change, Part::Theme, tag, key, value))
                    return false;
                // Written all the same, so Save takes it and Close asks about it.
                if (key == QLatin1String("SIZE") && !toInt16(roundHalfEven(leadingNumber(value)))) {
                    fail(QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value));
                    return false;
                }
                return true;
            }
            case EditorPanel::FloatNumbers: {
                const QString value = floatNumbersPanel_->decimalField()->text();
                return write(change, Part::Theme, tag, key, value);
            }
            case EditorPanel::Selection: {
                const QComboBox* chooser = selectionPanel_->choiceChooser();
                if (chooser->currentIndex() < 0) {
                    fail(QStringLiteral("no choice is chosen"));
                    return false;
                }
                const QString value = choiceValue(chooser->currentText());
                return write(change, Part::Theme, tag, key, value);
            }
            case EditorPanel::Color: {
                // With no name chosen (a value no source holds) the tag's own value
                // would be replaced by an empty one.
                const std::optional<QString> name = colorPanel_->chosenName();
                if (!name) {
                    fail(QStringLiteral("no colour is chosen"));
                    return false;
                }
                return write(change, Part::Theme, tag, key, *name);
            }
            case EditorPanel::Texts:
            case EditorPanel::Texture: {
                const bool text = editor.panel == EditorPanel::Texts;
                const SectionKeyPanel& panel
                    = text ? static_cast<const SectionKeyPanel&>(*textsPanel_) : *texturePanel_;
                // An empty key name would add a nameless key to the file.
                const std::optional<QString> chosen = panel.chosenKey();
                if (!chosen || chosen->isEmpty()) {
                    fail(text ? QStringLiteral("no text key is chosen")
                              : QStringLiteral("no texture key is chosen"));
                    return false;
                }
                // The text first: when the file's encoding cannot hold it, nothing
                // is written at all.
                if (!write(change, text ? Part::Language : Part::Skin,
                        text ? QStringLiteral("Text") : QStringLiteral("Textures"), *chosen,
                        panel.valueText()))
                    return false;
                return write(change, Part::Theme, tag, key, *chosen);
            }
            case EditorPanel::None:
                break;
            }
            return true;
        });
    if (done)
        keyList_->setFocus();
}

// The one refresh after an edit, undo or redo. After an edit the chosen
// tag's keys are shown as written; after an undo or redo everything shown
// from the working copies is read again, on the step's tag when this screen
// lists it.
void ToolWindow::onDocumentChanged(const ThemeDocument::Change& change)
{
    const IniReadScope oneReadPerFile;
    if (change.cause == ThemeDocument::Change::Cause::Edit) {
        // The chosen key and its editor stay; what the edit wrote is shown.
        const QString& tag = document_.selection().tag();
        if (!tag.isEmpty() && change.touchesSection(ThemeDocument::Part::Theme, tag))
            showTagKeys(tag);
        host_.drawScreen();
        host_.showHighlight();
        return;
    }
    loadColors(state_);
    // The step's tag is chosen anew when this screen lists it, with the
    // step's key when that is another tag than the one chosen; the chosen tag
    // and key otherwise.
    Selection& selection = document_.selection();
    QString tag = selection.tag();
    QString key = selection.key();
    const bool listed = !change.target.tag.isEmpty()
        && std::any_of(state_.tagList.cbegin(), state_.tagList.cend(), [&](const QString& listedTag) {
               return listedTag.trimmed().compare(change.target.tag, Qt::CaseInsensitive) == 0;
           });
    if (listed) {
        if (!selection.isTag(change.target.tag))
            key = change.target.key;
        tag = change.target.tag;
    }
    if (!tag.isEmpty()) {
        selection.setTag(tag);
        if (selection.isTag(tag) && !key.isEmpty())
            selection.setKey(key);
    }
    host_.drawScreen();
    host_.showHighlight();
}

} // namespace mte
