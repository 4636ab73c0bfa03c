/*
 * Writes the value from a key's editor panel to the theme's files and brings the window, the state
 * and the preview into line with it. Command1_Click finds the tag and key, lets KeyEditorFor pick
 * the panel, reads that panel's control and writes through WriteIni; the shown row and
 * state_.KeyList are updated only after the writes have worked. Number keys may also refresh the
 * tag values in the state. The branches that succeed meet at the end, where the change is marked
 * and the preview redrawn.
 */
#include "Form2.h"

#include "EditorHost.h"
#include "NumbersPanel.h"
#include "SelectionPanel.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/StatusLine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace mte {

namespace {

    // Text of a control of the colour and key panels, which those panels
    // build; empty when the panel holds no such control.
    std::optional<QString> PartText(const QWidget* panel, const char* name)
    {
        // Found at any depth below the panel. A missing control leaves a null pointer, which both
        // casts pass on as null, so the caller gets no value instead of an empty text.
        const QWidget* part = panel->findChild<QWidget*>(QLatin1String(name));
        if (const auto* combo = qobject_cast<const QComboBox*>(part))
            return combo->currentText();
        if (const auto* field = qobject_cast<const QLineEdit*>(part))
            return field->text();
        return std::nullopt;
    }

    QString NumberText(double number) { return QString::number(number, 'g', 15); }

} // namespace

void Form2::Command1_Click()
{
    // Set by a write that succeeds and read by the failure path, which so tells a half-finished
    // change from one that never reached a file.
    bool wrote = false;
    const auto fail = [&](const QString& why) {
        ShowFailure(state_, QStringLiteral("Error while writing tempfile ["), why);
        // What is written stays written: Save must still be able to take it,
        // and Close must still ask about it.
        if (wrote) {
            state_.ThemeChanged = true;
            host_.EnableSave();
        }
    };
    const auto write = [&](const QString& section, const QString& key, const QString& value, const QString& file) {
        const WriteResult result = WriteIni(section, key, value, file);
        if (!result.ok) {
            fail(result.error);
            return false;
        }
        wrote = true;
        return true;
    };

    const QList<QListWidgetItem*> tags = list1_->selectedItems();
    const QTreeWidgetItem* row = SelectedKeyItem();
    if (tags.isEmpty() || !row) {
        fail(QStringLiteral("no tag and key are chosen"));
        return;
    }
    const QString tag = tags.first()->text().trimmed();
    // Upper case because RefreshTagValue compares against upper-case names.
    const QString key = row->text(0).trimmed().toUpper();
    const KeyEditor editor = KeyEditorFor(key);

    switch (editor.panel) {
    case EditorPanel::Numbers: {
        const QString value = numbers_->Text1()->text();
        if (!write(tag, key, value, state_.ThemeFile))
            return;
        // Comes before the range check on SIZE: the file already holds the value, so the row must
        // show it even when the check refuses it.
        SetSelectedValue(value);
        if (!RefreshTagValue(key, value)) {
            fail(QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(value));
            return;
        }
        break;
    }
    case EditorPanel::FloatNumbers: {
        const QString value = floatNumbers_->Text4()->text();
        if (!write(tag, key, value, state_.ThemeFile))
            return;
        SetSelectedValue(value);
        break;
    }
    case EditorPanel::Selection: {
        const QComboBox* combo2 = selection_->Combo2();
        if (combo2->currentIndex() < 0) {
            fail(QStringLiteral("no choice is chosen"));
            return;
        }
        const QString value = ChoiceValue(combo2->currentText());
        if (!write(tag, key, value, state_.ThemeFile))
            return;
        SetSelectedValue(value);
        break;
    }
    case EditorPanel::Color: {
        const std::optional<QString> name = PartText(color_, "Combo3");
        if (!name) {
            fail(QStringLiteral("no colour chooser"));
            return;
        }
        if (!write(tag, key, *name, state_.ThemeFile))
            return;
        SetSelectedValue(*name);
        break;
    }
    case EditorPanel::Texts:
    case EditorPanel::Texture: {
        const bool text = editor.panel == EditorPanel::Texts;
        const QWidget* panel = text ? texts_ : texture_;
        const std::optional<QString> chosen = PartText(panel, text ? "Combo5" : "Combo6");
        const std::optional<QString> content = PartText(panel, text ? "Text2" : "Text3");
        // An empty key name would add a nameless key to the file.
        if (!chosen || !content || chosen->isEmpty()) {
            fail(text ? QStringLiteral("no text key is chosen") : QStringLiteral("no texture key is chosen"));
            return;
        }
        // Two files take part: the theme stores the chosen name for the key, then the Text or
        // Textures section of the language or skin file stores that name's content. If the second
        // write fails, the first one stands and the failure path marks the theme as changed.
        if (!write(tag, key, *chosen, state_.ThemeFile))
            return;
        if (!write(text ? QStringLiteral("Text") : QStringLiteral("Textures"), *chosen, *content,
                text ? state_.LanguageFile : state_.SkinFile))
            return;
        SetSelectedValue(*chosen);
        break;
    }
    case EditorPanel::None:
        break;
    }

    state_.ThemeChanged = true;
    host_.EnableSave();
    host_.DrawScreen();
    host_.ShowHighlight();
    listView1_->setFocus();
}

// The highlight follows the element's new geometry at once.
bool Form2::RefreshTagValue(const QString& key, const QString& value)
{
    const double number = LeadingNumber(value);
    if (key == QLatin1String("X"))
        state_.TagX = NumberText(number);
    else if (key == QLatin1String("Y"))
        state_.TagY = NumberText(number);
    else if (key == QLatin1String("W"))
        state_.TagW = NumberText(number);
    else if (key == QLatin1String("H"))
        state_.TagH = NumberText(number);
    else if (key == QLatin1String("SIZE")) {
        // A half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14; a size of 40000
        // does not fit 16 bits and leaves TagSize as it was.
        const std::optional<std::int16_t> size = ToInt16(RoundHalfEven(number));
        if (!size)
            return false;
        state_.TagSize = *size;
    }
    // Keys without a tag value in the state, such as SPACE, count as handled.
    return true;
}

void Form2::SetSelectedValue(const QString& value)
{
    QTreeWidgetItem* row = SelectedKeyItem();
    if (!row)
        return;
    row->setText(1, value);
    // KeyList runs parallel to the top-level rows, so the row's position is also the index of its
    // entry; a row that is not top-level gives -1 and changes the display only.
    const int index = listView1_->indexOfTopLevelItem(row);
    if (index >= 0 && index < state_.KeyList.size())
        state_.KeyList[index].value = value;
}

} // namespace mte
