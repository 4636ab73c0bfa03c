#include "NumbersPanel.h"

#include "Twips.h"
#include "core/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace mte {

// A number field shows the key's value whole: cut, "&Update" would write
// another number back.
constexpr int NumberFieldLength = std::numeric_limits<int>::max();

NumberKeyFilter::NumberKeyFilter(bool allowPoint, QObject* parent)
    : QObject(parent)
    , allowPoint_(allowPoint)
{
}

bool NumberKeyFilter::isAllowed(QChar typed, bool allowPoint)
{
    return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QChar(8) || typed == QChar(13)
        || (allowPoint && typed == QLatin1Char('.'));
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QString typed = key->text();
    // Keys that type nothing (arrows, Delete) and focus moves keep working.
    if (typed.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    return !std::all_of(typed.cbegin(), typed.cend(), [this](QChar c) { return isAllowed(c, allowPoint_); });
}

NumbersPanel::NumbersPanel(QWidget* parent)
    : QWidget(parent)
    , integerField_(new QLineEdit(this))
    , spinControl_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("Numbers"));
    integerField_->setObjectName(QStringLiteral("Text1"));
    spinControl_->setObjectName(QStringLiteral("VScroll1"));
    integerField_->setGeometry(twipsRect(120, 10, 855, 285));
    spinControl_->setGeometry(twipsRect(960, 10, 255, 285));
    integerField_->installEventFilter(new NumberKeyFilter(false, integerField_));
    integerField_->setMaxLength(NumberFieldLength);

    spinControl_->setRange(SpinMinimum, SpinMaximum);
    spinControl_->setSingleStep(1);
    spinControl_->setPageStep(1);
    // Up arrow raises the number, as a spin control does.
    spinControl_->setInvertedAppearance(true);
    spinControl_->setInvertedControls(false);

    connect(integerField_, &QLineEdit::textChanged, this, &NumbersPanel::onIntegerEdited);
    connect(spinControl_, &QScrollBar::valueChanged, this, &NumbersPanel::onSpinMoved);
}

void NumbersPanel::onIntegerEdited()
{
    const std::int64_t number = roundHalfEven(leadingNumber(integerField_->text()));
    if (number > SpinMaximum) {
        // The spin control cannot hold it: it parks at its top and the field
        // keeps the number as typed or read.
        const QSignalBlocker blocker(spinControl_);
        spinControl_->setValue(SpinMaximum);
        return;
    }
    spinControl_->setValue(static_cast<int>(std::max<std::int64_t>(number, SpinMinimum)));
}

void NumbersPanel::onSpinMoved(int position)
{
    // A negative position climbs back to 0; set it there at once rather than
    // one nested change per step.
    if (position < 0) {
        spinControl_->setValue(0);
        return;
    }
    integerField_->setText(QString::number(position));
}

FloatNumbersPanel::FloatNumbersPanel(QWidget* parent)
    : QWidget(parent)
    , decimalField_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FloatNumbers"));
    decimalField_->setObjectName(QStringLiteral("Text4"));
    decimalField_->setGeometry(twipsRect(120, 10, 855, 285));
    decimalField_->installEventFilter(new NumberKeyFilter(true, decimalField_));
    decimalField_->setMaxLength(NumberFieldLength);
}

} // namespace mte
