// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolWindow.h"

#include "ColorPanel.h"
#include "EditorHost.h"
#include "NumbersPanel.h"
#include "SelectionPanel.h"
#include "TextsPanel.h"
#include "TexturePanel.h"
#include "Twips.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/StatusLine.h"
#include "core/TagIndex.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

namespace mte {

ToolWindow::ToolWindow(EditorState& state, ThemeDocument& document, EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , document_(document)
    , host_(host)
    , screenChooser_(new QComboBox(this))
    , tagList_(new QListWidget(this))
    , keyList_(new QTreeWidget(this))
    , editorFrame_(new QGroupBox(QStringLiteral("Edit Value"), this))
    , updateButton_(new QPushButton(QStringLiteral("&Update"), this))
    , numbersPanel_(new NumbersPanel(editorFrame_))
    , floatNumbersPanel_(new FloatNumbersPanel(editorFrame_))
    , selectionPanel_(new SelectionPanel(editorFrame_))
    , colorPanel_(new ColorPanel(state, document, host.dialogs(), editorFrame_))
    , texturePanel_(new TexturePanel(state, document, host.dialogs(), editorFrame_))
    , textsPanel_(new TextsPanel(state, document, host.dialogs(), editorFrame_))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tool"));
    screenChooser_->setObjectName(QStringLiteral("Combo1"));
    tagList_->setObjectName(QStringLiteral("List1"));
    keyList_->setObjectName(QStringLiteral("ListView1"));
    editorFrame_->setObjectName(QStringLiteral("Frame1"));
    updateButton_->setObjectName(QStringLiteral("Command1"));

    screenChooser_->setEditable(false);
    screenChooser_->setGeometry(twipsRect(0, 0, 5770, 315));
    tagList_->setGeometry(twipsRect(0, 360, 2895, 2385));
    tagList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row height for all: a screen with thousands of tags must not lay
    // out every row again for each one listed.
    tagList_->setUniformItemSizes(true);
    keyList_->setGeometry(twipsRect(2925, 360, 2840, 2385));
    editorFrame_->setGeometry(twipsRect(0, 2760, 4815, 4335));
    updateButton_->setGeometry(twipsRect(4920, 2880, 855, 375));

    // Every panel sits at the same place in the frame; one is shown at a time.
    const QRect numbersPlace = twipsRect(120, 240, 4575, 400);
    numbersPanel_->setGeometry(numbersPlace);
    floatNumbersPanel_->setGeometry(numbersPlace);
    selectionPanel_->setGeometry(numbersPlace);
    colorPanel_->move(numbersPlace.topLeft());
    texturePanel_->move(numbersPlace.topLeft());
    textsPanel_->move(numbersPlace.topLeft());
    hideEditors();

    // Designed client area, then the window only as tall as the lists need.
    resize(twipsToPixels(5775), twipsToPixels(3105));
    editorFrame_->resize(editorFrame_->width(), twipsToPixels(735));
    // The frame is out of view until an editor is shown.
    editorFrame_->hide();
    updateButton_->hide();

    keyList_->setColumnCount(2);
    keyList_->setHeaderLabels({ QStringLiteral("Item"), QStringLiteral("Value") });
    keyList_->setColumnWidth(0, twipsToPixels(950));
    keyList_->setColumnWidth(1, twipsToPixels(1300));
    keyList_->setRootIsDecorated(false);
    keyList_->setItemsExpandable(false);
    keyList_->setSelectionMode(QAbstractItemView::SingleSelection);
    keyList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    keyList_->setAllColumnsShowFocus(true);
    keyList_->viewport()->installEventFilter(this);

    state_.screens.fill();
    for (const ScreenRow& row : state_.screens.rows()) {
        if (!row.displayName.isEmpty())
            screenChooser_->addItem(row.displayName);
    }

    screenChooser_->setEnabled(false);
    tagList_->setEnabled(false);
    keyList_->setEnabled(false);

    // The lists set the selection; what the selection holds, whoever set it,
    // is shown here. Only the author's own choice of a screen lists it again.
    Selection& selection = document_.selection();
    connect(screenChooser_, &QComboBox::activated, this, [this] {
        relistScreen_ = true;
        document_.selection().setScreen(screenChooser_->currentText());
    });
    connect(tagList_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = tagList_->selectedItems();
        if (!chosen.isEmpty())
            document_.selection().setTag(chosen.first()->text());
    });
    connect(keyList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* item = selectedKeyItem())
            document_.selection().setKey(item->text(0));
    });
    connect(&selection, &Selection::screenChanged, this, &ToolWindow::showScreen);
    connect(&selection, &Selection::tagChanged, this, &ToolWindow::showTag);
    connect(&selection, &Selection::keyChanged, this, &ToolWindow::showKey);
    // A click on the row already chosen opens its editor again.
    connect(keyList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == selectedBeforePress_)
            onKeyClicked(item);
        selectedBeforePress_ = nullptr;
    });
    connect(updateButton_, &QPushButton::clicked, this, &ToolWindow::onUpdateClicked);
    // Enter in any value field applies it as "&Update" does.
    connect(numbersPanel_, &NumbersPanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(floatNumbersPanel_, &FloatNumbersPanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(selectionPanel_, &SelectionPanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(colorPanel_, &ColorPanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(texturePanel_, &TexturePanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(textsPanel_, &TextsPanel::applyRequested, this, &ToolWindow::onUpdateClicked);
    connect(&document_, &ThemeDocument::changed, this, &ToolWindow::onDocumentChanged);

    layOutControls();
    orderTabs();
}

QWidget* ToolWindow::panel(EditorPanel panel) const
{
    return dynamic_cast<QWidget*>(valueEditor(panel));
}

void ToolWindow::prepareEditor()
{
    host_.hideVersionLabels();
    loadColors(state_);
    host_.fillSkinColorChooser(skinColorNames());

    screenChooser_->setEnabled(true);
    tagList_->setEnabled(true);
    keyList_->setEnabled(true);
    if (focusWhenEnabled_) {
        focusWhenEnabled_ = false;
        screenChooser_->setFocus();
    }

    if (screenChooser_->count() == 0)
        return;
    relistScreen_ = true;
    document_.selection().setScreen(screenChooser_->itemText(0));
}

void ToolWindow::selectScreen()
{
    // Listing and drawing yield to the event loop, where the author may
    // choose another screen: that choice runs once this one is done, so the
    // tag list never mixes two screens.
    if (selecting_) {
        reselect_ = true;
        return;
    }
    selecting_ = true;
    do {
        reselect_ = false;
        listAndDrawScreen();
    } while (reselect_);
    selecting_ = false;
}

void ToolWindow::listAndDrawScreen()
{
    host_.relistSelects();
    state_.listing.clear();
    {
        const QSignalBlocker blocker(tagList_);
        tagList_->clear();
    }
    const QString screen = screenChooser_->currentText();

    // The list widget is brought up to date a few times a second, not after
    // every tag: each update makes the next event pass lay out the whole
    // list, which made a screen of many thousand tags take minutes.
    QElapsedTimer sinceSync;
    sinceSync.start();
    const bool listed = listScreenTags(state_, screen, [this, &sinceSync] {
        if (sinceSync.elapsed() >= 40) {
            syncTagList();
            sinceSync.restart();
        }
        host_.yield();
    });
    syncTagList();
    if (listed && tagList_->count() > 0)
        document_.selection().setTag(tagList_->item(0)->text());

    host_.drawScreen();
}

// The tag list shows state.listing.tags(); a listing adds to it one tag at a time.
void ToolWindow::syncTagList()
{
    const QSignalBlocker blocker(tagList_);
    const QStringList& tags = state_.listing.tags();
    // The list is either the start of tags or from an earlier listing, which
    // differs at its first or its last entry; comparing every entry on each
    // call would make a screen of many thousand tags take minutes.
    const int shown = tagList_->count();
    const bool same = shown <= tags.size()
        && (shown == 0
            || (tagList_->item(0)->text() == tags.at(0)
                && tagList_->item(shown - 1)->text() == tags.at(shown - 1)));
    if (!same)
        tagList_->clear();
    for (int i = tagList_->count(); i < tags.size(); ++i)
        tagList_->addItem(tags.at(i));
}

void ToolWindow::onTagClicked()
{
    const QList<QListWidgetItem*> chosen = tagList_->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString unapplied = unappliedKey();
    const QString statusBefore = state_.status.text();
    showTagKeys(chosen.first()->text(), false);

    if (editorShown_)
        showEditor(false);
    if (state_.preview.highlightOn)
        host_.showHighlight();
    reportUnapplied(unapplied, statusBefore);
}

void ToolWindow::showTagKeys(const QString& tag, bool keepChosenKey)
{
    const QTreeWidgetItem* chosenRow = keepChosenKey ? selectedKeyItem() : nullptr;
    const QString chosenKey = chosenRow ? chosenRow->text(0) : QString();
    readTagKeys(state_, tag, keys_);
    const QSignalBlocker blocker(keyList_);
    // The same keys: only their values change, and the rows stay.
    bool same = keepChosenKey && keyList_->topLevelItemCount() == keys_.rows.size();
    for (int i = 0; same && i < keyList_->topLevelItemCount(); ++i)
        same = keyList_->topLevelItem(i)->text(0) == keys_.rows.at(i).key;
    if (same && keyList_->topLevelItemCount() > 0) {
        for (int i = 0; i < keyList_->topLevelItemCount(); ++i)
            keyList_->topLevelItem(i)->setText(1, keys_.rows.at(i).value);
        fitKeyColumns();
        return;
    }
    keyList_->clear();
    selectedBeforePress_ = nullptr;
    QSet<QString> written;
    const QBrush unread = keyList_->palette().brush(QPalette::Disabled, QPalette::Text);
    for (const KeyRow& row : keys_.rows) {
        auto* item = new QTreeWidgetItem(QStringList { row.key, row.value });
        item->setToolTip(0, row.key.trimmed());
        // The game reads the first of a key written twice; the others count for nothing.
        const QString folded = row.key.trimmed().toUpper();
        if (written.contains(folded)) {
            const QString why = tr("%1 is written more than once in this tag: the first one counts, the "
                                   "game does not read this one")
                                    .arg(row.key.trimmed());
            for (int column = 0; column < 2; ++column) {
                item->setForeground(column, unread);
                item->setToolTip(column, why);
            }
        }
        written.insert(folded);
        keyList_->addTopLevelItem(item);
        if (!chosenKey.isEmpty() && row.key == chosenKey && !keyList_->currentItem())
            keyList_->setCurrentItem(item);
    }
    if (chosenKey.isEmpty())
        keyList_->setCurrentItem(nullptr);
    fitKeyColumns();
}

void ToolWindow::fitKeyColumns()
{
    // What the Value column keeps in view of each value: its first characters,
    // then the ellipsis of the rest.
    constexpr int ValueCharacters = 12;
    const QFontMetrics metrics(keyList_->font());
    const int margins
        = 2 * (keyList_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, keyList_) + 1);
    // Long key names are shown whole where there is room; the designed width is the least.
    int whole = twipsToPixels(950);
    int valueWidth = keyList_->header()->sectionSizeHint(1);
    for (const KeyRow& row : keys_.rows) {
        // A name of hundreds of characters is wider than any window already.
        whole = std::max(whole, metrics.horizontalAdvance(row.key.left(256)) + margins + 1);
        const QString start = row.value.size() > ValueCharacters
            ? row.value.left(ValueCharacters) + QChar(0x2026)
            : row.value;
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(start) + margins + 1);
    }
    const int room = keyList_->viewport()->width() - valueWidth;
    const int item = std::max(std::min(whole, room), keyList_->header()->sectionSizeHint(0));
    keyList_->setColumnWidth(0, item);
    // The Value column, the last, stretches over the rest, but no narrower than it was set.
    keyList_->setColumnWidth(1, std::max(valueWidth, keyList_->viewport()->width() - item));
}

void ToolWindow::showTag(const QString& tag)
{
    if (restoring_)
        return;
    if (tag.isEmpty()) {
        const QSignalBlocker blocker(tagList_);
        tagList_->clearSelection();
        return;
    }
    for (int i = 0; i < tagList_->count(); ++i) {
        if (tagList_->item(i)->text().trimmed().compare(tag.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        {
            const QSignalBlocker blocker(tagList_);
            tagList_->setCurrentRow(i);
        }
        tagList_->scrollToItem(tagList_->item(i));
        onTagClicked();
        return;
    }
    // This screen lists no such tag: the choice stays what the lists show.
    restoring_ = true;
    const QList<QListWidgetItem*> rows = tagList_->selectedItems();
    document_.selection().setTag(rows.isEmpty() ? QString() : rows.first()->text());
    if (const QTreeWidgetItem* keyRow = selectedKeyItem())
        document_.selection().setKey(keyRow->text(0));
    restoring_ = false;
}

void ToolWindow::showScreen(const QString& displayName)
{
    const bool relist = std::exchange(relistScreen_, false);
    const int index = screenChooser_->findText(displayName);
    if (index < 0)
        return;
    if (relist || index != screenChooser_->currentIndex() || state_.listing.screen() != displayName) {
        screenChooser_->setCurrentIndex(index);
        selectScreen();
    }
}

void ToolWindow::showKey(const QString& key)
{
    if (key.isEmpty() || restoring_)
        return;
    for (int i = 0; i < keyList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = keyList_->topLevelItem(i);
        if (item->text(0).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        {
            const QSignalBlocker blocker(keyList_);
            keyList_->setCurrentItem(item);
        }
        onKeyClicked(item);
        return;
    }
}

void ToolWindow::onKeyClicked(QTreeWidgetItem* item)
{
    const QString unapplied = unappliedKey();
    const QString statusBefore = state_.status.text();
    openEditor_ = nullptr;
    hideEditors();
    const QString value = item->text(1);
    const KeyEditor editor = keyEditorFor(item->text(0));
    if (editor.panel == EditorPanel::None) {
        if (editorShown_)
            showEditor(false);
    } else if (preparePanel(editor, value)) {
        showEditor(true, panel(editor.panel));
        openEditor_ = valueEditor(editor.panel);
        openKey_ = item->text(0).trimmed();
        openValue_ = openEditor_->typedValue();
    }
    reportUnapplied(unapplied, statusBefore);
}

QString ToolWindow::unappliedKey() const
{
    return openEditor_ && openEditor_->typedValue() != openValue_ ? openKey_ : QString();
}

void ToolWindow::reportUnapplied(const QString& key, const QString& statusBefore)
{
    if (key.isEmpty())
        return;
    QString note = tr("The value typed for %1 was not applied").arg(key);
    // A message the move gave (a value that cannot be shown) is kept after it.
    const QString& now = state_.status.text();
    if (now != statusBefore) {
        const qsizetype time = now.indexOf(QStringLiteral("] "));
        note += QStringLiteral("; ") + (time >= 0 ? now.mid(time + 2) : now);
    }
    showStatus(state_, note);
}

bool ToolWindow::preparePanel(const KeyEditor& editor, const QString& value)
{
    ValueEditor* valueEditor = this->valueEditor(editor.panel);
    QString why;
    if (!valueEditor)
        return false;
    if (!valueEditor->showKeyValue(editor, value, &why)) {
        showFailure(state_, Failure::ReadingValue, why);
        return false;
    }
    return true;
}

ValueEditor* ToolWindow::valueEditor(EditorPanel panel) const
{
    switch (panel) {
    case EditorPanel::Numbers:
        return numbersPanel_;
    case EditorPanel::FloatNumbers:
        return floatNumbersPanel_;
    case EditorPanel::Selection:
        return selectionPanel_;
    case EditorPanel::Color:
        return colorPanel_;
    case EditorPanel::Texture:
        return texturePanel_;
    case EditorPanel::Texts:
        return textsPanel_;
    case EditorPanel::None:
        break;
    }
    return nullptr;
}

QTreeWidgetItem* ToolWindow::selectedKeyItem() const
{
    const QList<QTreeWidgetItem*> selected = keyList_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool ToolWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QWidget::event(event);
}

void ToolWindow::onActivated()
{
    if (activated_)
        return;
    activated_ = true;
    // Before prepareEditor the chooser is still disabled; it gets the focus
    // once it is enabled.
    if (screenChooser_->isEnabled())
        screenChooser_->setFocus();
    else
        focusWhenEnabled_ = true;
}

bool ToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == keyList_->viewport() && event->type() == QEvent::MouseButtonPress)
        selectedBeforePress_ = selectedKeyItem();
    if (watched == keyList_->viewport() && event->type() == QEvent::Resize)
        fitKeyColumns();
    return QWidget::eventFilter(watched, event);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    // The author's close box is refused; the program's own closes go through.
    if (event->spontaneous() && !unloading_) {
        event->ignore();
        return;
    }
    activated_ = false;
    event->accept();
}

void ToolWindow::unload()
{
    unloading_ = true;
    // Until it is deleted the window follows nothing: an Open in the same
    // turn of the event loop must not have it list a screen, whose yields
    // would delete it in the middle.
    QList<QObject*> receivers = findChildren<QObject*>();
    receivers.append(this);
    for (QObject* receiver : std::as_const(receivers)) {
        disconnect(&document_, nullptr, receiver, nullptr);
        disconnect(&document_.selection(), nullptr, receiver, nullptr);
    }
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

} // namespace mte
