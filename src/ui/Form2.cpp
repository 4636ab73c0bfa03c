#include "Form2.h"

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
#include <QSignalBlocker>
#include <QTreeWidget>

namespace mte {

Form2::Form2(EditorState& state, EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , host_(host)
    , combo1_(new QComboBox(this))
    , list1_(new QListWidget(this))
    , listView1_(new QTreeWidget(this))
    , frame1_(new QGroupBox(QStringLiteral("Edit Value"), this))
    , command1_(new QPushButton(QStringLiteral("&Update"), this))
    , numbers_(new NumbersPanel(frame1_))
    , floatNumbers_(new FloatNumbersPanel(frame1_))
    , selection_(new SelectionPanel(frame1_))
    , color_(new ColorPanel(state, host.dialogs(), frame1_))
    , texture_(new TexturePanel(state, host.dialogs(), frame1_))
    , texts_(new TextsPanel(state, host.dialogs(), frame1_))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Tool"));
    combo1_->setObjectName(QStringLiteral("Combo1"));
    list1_->setObjectName(QStringLiteral("List1"));
    listView1_->setObjectName(QStringLiteral("ListView1"));
    frame1_->setObjectName(QStringLiteral("Frame1"));
    command1_->setObjectName(QStringLiteral("Command1"));

    combo1_->setEditable(false);
    combo1_->setGeometry(TwipsRect(0, 0, 5770, 315));
    list1_->setGeometry(TwipsRect(0, 360, 2895, 2385));
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One row height for all: a screen with thousands of tags must not lay
    // out every row again for each one listed.
    list1_->setUniformItemSizes(true);
    listView1_->setGeometry(TwipsRect(2925, 360, 2840, 2385));
    frame1_->setGeometry(TwipsRect(0, 2760, 4815, 4335));
    command1_->setGeometry(TwipsRect(4920, 2880, 855, 375));

    // Every panel sits at the same place in the frame; one is shown at a time.
    const QRect numbersPlace = TwipsRect(120, 240, 4575, 400);
    numbers_->setGeometry(numbersPlace);
    floatNumbers_->setGeometry(numbersPlace);
    selection_->setGeometry(numbersPlace);
    color_->move(numbersPlace.topLeft());
    texture_->move(numbersPlace.topLeft());
    texts_->move(numbersPlace.topLeft());
    HideEditors();

    // Designed client area, then the window only as tall as the lists need.
    resize(TwipsToPixels(5775), TwipsToPixels(3105));
    frame1_->resize(frame1_->width(), TwipsToPixels(735));
    // The frame is out of view until an editor is shown.
    frame1_->hide();
    command1_->hide();

    listView1_->setColumnCount(2);
    listView1_->setHeaderLabels({ QStringLiteral("Item"), QStringLiteral("Value") });
    listView1_->setColumnWidth(0, TwipsToPixels(950));
    listView1_->setColumnWidth(1, TwipsToPixels(1300));
    listView1_->setRootIsDecorated(false);
    listView1_->setItemsExpandable(false);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setAllColumnsShowFocus(true);
    listView1_->viewport()->installEventFilter(this);

    FillScreenTable(state_);
    for (const ScreenRow& row : state_.ScreenTable) {
        if (!row.displayName.isEmpty())
            combo1_->addItem(row.displayName);
    }

    combo1_->setEnabled(false);
    list1_->setEnabled(false);
    listView1_->setEnabled(false);

    // Only the author's own choice of a screen runs SelectScreen.
    connect(combo1_, &QComboBox::activated, this, [this] { SelectScreen(); });
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!list1_->selectedItems().isEmpty())
            List1_Click();
    });
    connect(listView1_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* item = SelectedKeyItem())
            ListView1_ItemClick(item);
    });
    // A click on the row already chosen opens its editor again.
    connect(listView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == selectedBeforePress_)
            ListView1_ItemClick(item);
        selectedBeforePress_ = nullptr;
    });
    connect(command1_, &QPushButton::clicked, this, &Form2::Command1_Click);

    Form_Resize();
}

QWidget* Form2::Panel(EditorPanel panel) const
{
    switch (panel) {
    case EditorPanel::Numbers:
        return numbers_;
    case EditorPanel::FloatNumbers:
        return floatNumbers_;
    case EditorPanel::Selection:
        return selection_;
    case EditorPanel::Color:
        return color_;
    case EditorPanel::Texture:
        return texture_;
    case EditorPanel::Texts:
        return texts_;
    case EditorPanel::None:
        break;
    }
    return nullptr;
}

void Form2::PrepareEditor()
{
    host_.HideVersionLabels();
    LoadColors(state_);
    host_.FillSkinColorChooser(SkinColorNames());
    state_.SkinColorName = SkinColorNames().value(0);

    combo1_->setEnabled(true);
    list1_->setEnabled(true);
    listView1_->setEnabled(true);
    if (focusWhenEnabled_) {
        focusWhenEnabled_ = false;
        combo1_->setFocus();
    }

    if (combo1_->count() == 0)
        return;
    combo1_->setCurrentIndex(0);
    SelectScreen();
}

void Form2::SelectScreen()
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
        ListAndDrawScreen();
    } while (reselect_);
    selecting_ = false;
}

void Form2::ListAndDrawScreen()
{
    state_.SelectsListed = false;
    state_.TagList.clear();
    state_.TagListIndex = -1;
    {
        const QSignalBlocker blocker(list1_);
        list1_->clear();
    }
    state_.ChosenScreen = combo1_->currentText();
    SetScreenFilters(state_, state_.ChosenScreen);

    // The list widget is brought up to date a few times a second, not after
    // every tag: each update makes the next event pass lay out the whole
    // list, which made a screen of many thousand tags take minutes.
    QElapsedTimer sinceSync;
    sinceSync.start();
    const bool listed = ListScreenTags(state_, [this, &sinceSync] {
        if (sinceSync.elapsed() >= 40) {
            SyncTagList();
            sinceSync.restart();
        }
        host_.Yield();
    });
    SyncTagList();
    if (listed && list1_->count() > 0) {
        {
            const QSignalBlocker blocker(list1_);
            list1_->setCurrentRow(0);
        }
        List1_Click();
    }

    ClearScreenFilters(state_);
    host_.DrawScreen();
}

// The tag list shows state.TagList; a listing adds to it one tag at a time.
void Form2::SyncTagList()
{
    const QSignalBlocker blocker(list1_);
    const QStringList& tags = state_.TagList;
    // The list is either the start of tags or from an earlier listing, which
    // differs at its first or its last entry; comparing every entry on each
    // call would make a screen of many thousand tags take minutes.
    const int shown = list1_->count();
    const bool same = shown <= tags.size()
        && (shown == 0 || (list1_->item(0)->text() == tags.at(0) && list1_->item(shown - 1)->text() == tags.at(shown - 1)));
    if (!same)
        list1_->clear();
    for (int i = list1_->count(); i < tags.size(); ++i)
        list1_->addItem(tags.at(i));
}

void Form2::List1_Click()
{
    const QList<QListWidgetItem*> chosen = list1_->selectedItems();
    if (chosen.isEmpty())
        return;
    state_.TagListIndex = list1_->row(chosen.first());
    ReadTagKeys(state_, chosen.first()->text());

    {
        const QSignalBlocker blocker(listView1_);
        listView1_->clear();
        for (const KeyRow& row : state_.KeyList)
            listView1_->addTopLevelItem(new QTreeWidgetItem(QStringList { row.key, row.value }));
    }
    selectedBeforePress_ = nullptr;

    if (editorShown_)
        ShowEditor(false);
    if (state_.HighlightOn)
        host_.ShowHighlight();
}

void Form2::ListView1_ItemClick(QTreeWidgetItem* item)
{
    HideEditors();
    const QString value = item->text(1);
    const KeyEditor editor = KeyEditorFor(item->text(0));
    if (editor.panel == EditorPanel::None) {
        if (editorShown_)
            ShowEditor(false);
        return;
    }
    if (!PreparePanel(editor, value))
        return;
    ShowEditor(true, Panel(editor.panel));
}

bool Form2::PreparePanel(const KeyEditor& editor, const QString& value)
{
    switch (editor.panel) {
    case EditorPanel::Numbers:
        numbers_->Text1()->setText(value);
        return true;
    case EditorPanel::FloatNumbers:
        floatNumbers_->Text4()->setText(value);
        return true;
    case EditorPanel::Selection: {
        selection_->SetChoices(editor.choices);
        const std::optional<int> index = ChoiceIndexFor(editor, value);
        if (!index) {
            ShowFailure(state_, QStringLiteral("Error while reading Value ["),
                QStringLiteral("Invalid property value: %1 is not one of the %2 choices")
                    .arg(value)
                    .arg(editor.choices.size()));
            return false;
        }
        selection_->Combo2()->setCurrentIndex(*index);
        return true;
    }
    case EditorPanel::Color:
        color_->FillColorChooser(value);
        return true;
    case EditorPanel::Texts:
        texts_->FillTextKeys(value);
        return true;
    case EditorPanel::Texture:
        texture_->FillTextureKeys(value);
        return true;
    case EditorPanel::None:
        break;
    }
    return false;
}

QTreeWidgetItem* Form2::SelectedKeyItem() const
{
    const QList<QTreeWidgetItem*> selected = listView1_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool Form2::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void Form2::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    // Before PrepareEditor the chooser is still disabled; it gets the focus
    // once it is enabled.
    if (combo1_->isEnabled())
        combo1_->setFocus();
    else
        focusWhenEnabled_ = true;
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listView1_->viewport() && event->type() == QEvent::MouseButtonPress)
        selectedBeforePress_ = SelectedKeyItem();
    return QWidget::eventFilter(watched, event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // The author's close box is refused; the program's own closes go through.
    if (event->spontaneous() && !unloading_) {
        event->ignore();
        return;
    }
    activated_ = false;
    event->accept();
}

void Form2::unloadForm()
{
    unloading_ = true;
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

} // namespace mte
