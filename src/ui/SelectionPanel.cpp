/*
 * Builds a drop-down list without free typing and refills it whole for each set of choices.
 */
#include "SelectionPanel.h"

#include "Twips.h"

#include <QComboBox>

namespace mte {

SelectionPanel::SelectionPanel(QWidget* parent)
    : QWidget(parent)
    , choiceChooser_(new QComboBox(this))
{
    setObjectName(QStringLiteral("Selection"));
    choiceChooser_->setObjectName(QStringLiteral("Combo2"));
    choiceChooser_->setEditable(false);
    choiceChooser_->setGeometry(twipsRect(120, 10, 4215, 315));
}

void SelectionPanel::setChoices(const QStringList& choices)
{
    choiceChooser_->clear();
    choiceChooser_->addItems(choices);
    // Filling an empty combo box makes its first entry current; this undoes it.
    choiceChooser_->setCurrentIndex(-1);
}

} // namespace mte
