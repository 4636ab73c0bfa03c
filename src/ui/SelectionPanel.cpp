// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectionPanel.h"

#include "EnterKey.h"
#include "Twips.h"

#include <QComboBox>

namespace mte {

// Lets the author pick a key's value from a fixed list: showKeyValue refills the chooser and
// chooses the entry that matches the value, and valueToWrite turns the chosen entry back into the
// value to store.
SelectionPanel::SelectionPanel(QWidget* parent)
    : QWidget(parent)
    , choiceChooser_(new QComboBox(this))
{
    setObjectName(QStringLiteral("Selection"));
    choiceChooser_->setObjectName(QStringLiteral("Combo2"));
    choiceChooser_->setEditable(false);
    choiceChooser_->setGeometry(twipsRect(120, 10, 4215, 315));
    applyOnEnter(choiceChooser_, [this] { emit applyRequested(); });
}

void SelectionPanel::setChoices(const QStringList& choices)
{
    choiceChooser_->clear();
    choiceChooser_->addItems(choices);
    // A combo box that is not editable picks its first entry when an empty one is filled, so the
    // choice has to be cleared after the entries are added.
    choiceChooser_->setCurrentIndex(-1);
}

bool SelectionPanel::showKeyValue(const KeyEditor& editor, const QString& value, QString* why)
{
    setChoices(editor.choices);
    const std::optional<int> index = choiceIndexFor(editor, value);
    // The new entries stay listed with none chosen, so valueToWrite refuses as well.
    if (!index) {
        *why = QStringLiteral("Invalid property value: %1 is not one of the %2 choices")
                   .arg(value)
                   .arg(editor.choices.size());
        return false;
    }
    choiceChooser_->setCurrentIndex(*index);
    return true;
}

std::optional<QString> SelectionPanel::valueToWrite(QString* why) const
{
    if (choiceChooser_->currentIndex() < 0) {
        *why = QStringLiteral("no choice is chosen");
        return std::nullopt;
    }
    return choiceValue(choiceChooser_->currentText());
}

bool SelectionPanel::layOutWidth(double twips)
{
    // The chooser follows the panel's new width: 4575 twips leave it about 4275.
    return setTwipsWidth(this, twips) && setTwipsWidth(choiceChooser_, twipsWidth(this) - 300);
}

} // namespace mte
