// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorHost.h"
#include "ToolWindow.h"
#include "ValueEditor.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/StatusLine.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace mte {

void ToolWindow::onUpdateClicked()
{
    const auto fail = [&](const QString& why) { showFailure(state_, Failure::WritingTempfile, why); };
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

    ValueEditor* valueEditor = this->valueEditor(editor.panel);
    // Everything one "&Update" writes is one step of the history; what is
    // written stays written even when a later part fails, so Save can take
    // it and Close asks about it.
    const int stepsBefore = document_.history().index();
    const bool done = document_.edit(
        key + QStringLiteral(" of ") + tag, { tag, key }, [&](ThemeDocument::Recorder& change) {
            if (!valueEditor)
                return true;
            QString why;
            const std::optional<QString> value = valueEditor->valueToWrite(&why);
            if (!value || !valueEditor->writeOwnValue(change, &why)) {
                fail(why);
                return false;
            }
            if (!write(change, Part::Theme, tag, key, *value))
                return false;
            if (key == QLatin1String("SIZE") && !toInt16(roundHalfEven(leadingNumber(*value)))) {
                fail(QStringLiteral("SIZE value %1 is outside -32768 to 32767").arg(*value));
                return false;
            }
            return true;
        });
    // What was written is applied, even when a later part failed.
    if (openEditor_ == valueEditor && (done || document_.history().index() != stepsBefore))
        openValue_ = valueEditor->typedValue();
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
            showTagKeys(tag, true);
        host_.drawScreen();
        host_.showHighlight();
        return;
    }
    // What the open editor shows now is the step's, not typed: choosing the
    // key anew below must not report it as a value left unapplied.
    if (openEditor_)
        openValue_ = openEditor_->typedValue();
    // The step's tag is chosen anew when this screen lists it, with the
    // step's key when that is another tag than the one chosen; the chosen tag
    // and key otherwise.
    Selection& selection = document_.selection();
    QString tag = selection.tag();
    QString key = selection.key();
    const bool listed = !change.target.tag.isEmpty()
        && std::any_of(
            state_.listing.tags().cbegin(), state_.listing.tags().cend(), [&](const QString& listedTag) {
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
