// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageTextsView.h"

#include "core/LanguageKeys.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mte {

// Lists one key's text for each language in a tool window of its own. showKey stores the key, and
// refresh rebuilds the rows from the document, but does so only while the window is visible;
// showEvent makes up for what was skipped. The document's signals drive the rest: opening a theme
// reads again, closing it clears the key, and a change reads again if it concerns a language file.
// The document is held by reference and must outlive the view.
LanguageTextsView::LanguageTextsView(ThemeDocument& document, const QString& section, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , document_(document)
    , section_(section)
    , caption_(new QLabel(this))
    , table_(new QTableWidget(0, 2, this))
{
    setObjectName(QStringLiteral("LanguageTexts"));
    setWindowTitle(tr("Text in Every Language"));
    table_->setObjectName(QStringLiteral("LanguageTextsTable"));
    table_->setHorizontalHeaderLabels({ tr("Language"), tr("Text") });
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(table_);
    resize(420, 260);
    connect(&document_, &ThemeDocument::changed, this, &LanguageTextsView::onDocumentChanged);
    connect(&document_, &ThemeDocument::opened, this, &LanguageTextsView::refresh);
    connect(&document_, &ThemeDocument::closed, this, [this] { showKey(QString()); });
}

void LanguageTextsView::showKey(const QString& key)
{
    key_ = key;
    refresh();
}

void LanguageTextsView::refresh()
{
    // A hidden view reads no files. Qt marks the widget visible before it sends the show event, so
    // the call from showEvent gets past this check.
    if (!isVisible())
        return;
    caption_->setText(key_.isEmpty() ? tr("No text key is chosen.") : tr("The text of %1:").arg(key_));
    // Without a key or an open document the list is empty, which removes the rows of the last key
    // below.
    const QList<LanguageText> texts = key_.isEmpty() || !document_.isOpen()
        ? QList<LanguageText>()
        : languageTexts(document_, section_, key_);
    table_->setRowCount(int(texts.size()));
    for (int row = 0; row < int(texts.size()); ++row) {
        const LanguageText& text = texts.at(row);
        auto* name = new QTableWidgetItem(text.language.name);
        // A missing key gets a note of its own, so it can be told from a key that is present with
        // an empty text.
        auto* value = new QTableWidgetItem(text.present ? text.text : tr("(no such key)"));
        if (text.open) {
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            name->setToolTip(tr("The open language"));
        }
        if (!text.present) {
            QFont italic = value->font();
            italic.setItalic(true);
            value->setFont(italic);
            value->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        } else {
            value->setToolTip(text.text);
        }
        // The table takes ownership of the items and deletes those they replace, so rows left from
        // the last refresh need no clearing.
        table_->setItem(row, 0, name);
        table_->setItem(row, 1, value);
    }
    table_->resizeColumnToContents(0);
}

void LanguageTextsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void LanguageTextsView::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Sent from the close event, which a plain hide() does not cause. The window is still visible
    // at this point, as Qt hides it after the event.
    emit closedByAuthor();
}

void LanguageTextsView::onDocumentChanged(const ThemeDocument::Change& change)
{
    // Any language file: the open one, or another the step wrote.
    const QString theme = document_.realFile(ThemeDocument::Part::Theme);
    const QString skin = document_.realFile(ThemeDocument::Part::Skin);
    // A step that lists just the theme and skin files is skipped unless it touches the section.
    // The paths are compared as plain text, so change.files must spell them as realFile does.
    if (change.touchesLanguageSection(section_)
        || std::any_of(change.files.cbegin(), change.files.cend(),
            [&](const QString& file) { return file != theme && file != skin; }))
        refresh();
}

} // namespace mte
