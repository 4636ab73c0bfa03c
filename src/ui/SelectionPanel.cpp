#include "SelectionPanel.h"

#include "Twips.h"

#include <QComboBox>

namespace mte {

SelectionPanel::SelectionPanel(QWidget* parent)
    : QWidget(parent)
    , combo2_(new QComboBox(this))
{
    setObjectName(QStringLiteral("Selection"));
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setEditable(false);
    combo2_->setGeometry(TwipsRect(120, 10, 4215, 315));
}

void SelectionPanel::SetChoices(const QStringList& choices)
{
    combo2_->clear();
    combo2_->addItems(choices);
    combo2_->setCurrentIndex(-1);
}

} // namespace mte
