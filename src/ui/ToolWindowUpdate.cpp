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

namespace {

QString numberText(double number)
{
    return QString::number(number, 'g', 15);
}

} // namespace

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
                setSelectedValue(value);
                if (!refreshTagValue(key, value)) {
                    fail(QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value));
                    return false;
                }
                return true;
            }
            case EditorPanel::FloatNumbers: {
                const QString value = floatNumbersPanel_->decimalField()->text();
                if (!write(change, Part::Theme, tag, key, value))
                    return false;
                setSelectedValue(value);
                return true;
            }
            case EditorPanel::Selection: {
                const QComboBox* chooser = selectionPanel_->choiceChooser();
                if (chooser->currentIndex() < 0) {
                    fail(QStringLiteral("no choice is chosen"));
                    return false;
                }
                const QString value = choiceValue(chooser->currentText());
                if (!write(change, Part::Theme, tag, key, value))
                    return false;
                setSelectedValue(value);
                return true;
            }
            case EditorPanel::Color: {
                // With no name chosen (a value no source holds) the tag's own value
                // would be replaced by an empty one.
                const std::optional<QString> name = colorPanel_->chosenName();
                if (!name) {
                    fail(QStringLiteral("no colour is chosen"));
                    return false;
                }
                if (!write(change, Part::Theme, tag, key, *name))
                    return false;
                setSelectedValue(*name);
                return true;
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
                if (!write(change, Part::Theme, tag, key, *chosen))
                    return false;
                setSelectedValue(*chosen);
                return true;
            }
            case EditorPanel::None:
                break;
            }
            return true;
        });
    if (!done)
        return;

    host_.drawScreen();
    host_.showHighlight();
    keyList_->setFocus();
}

// An undo or redo put other bytes into the working copies: everything shown
// from them is read again, on the step's tag when this screen lists it.
void ToolWindow::onDocumentChanged(const ThemeDocument::Change& change)
{
    // Edits still refresh what they showed themselves.
    if (change.cause == ThemeDocument::Change::Cause::Edit)
        return;
    const IniReadScope oneReadPerFile;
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

// The highlight follows the element's new geometry at once.
bool ToolWindow::refreshTagValue(const QString& key, const QString& value)
{
    const double number = leadingNumber(value);
    if (key == QLatin1String("X"))
        state_.tagX = numberText(number);
    else if (key == QLatin1String("Y"))
        state_.tagY = numberText(number);
    else if (key == QLatin1String("W"))
        state_.tagW = numberText(number);
    else if (key == QLatin1String("H"))
        state_.tagH = numberText(number);
    else if (key == QLatin1String("SIZE")) {
        const std::optional<std::int16_t> size = toInt16(roundHalfEven(number));
        if (!size)
            return false;
        state_.tagSize = *size;
    }
    return true;
}

void ToolWindow::setSelectedValue(const QString& value)
{
    QTreeWidgetItem* row = selectedKeyItem();
    if (!row)
        return;
    row->setText(1, value);
    const int index = keyList_->indexOfTopLevelItem(row);
    if (index >= 0 && index < state_.keyList.size())
        state_.keyList[index].value = value;
}

} // namespace mte
