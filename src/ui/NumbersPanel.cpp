#include "NumbersPanel.h"

#include "Twips.h"
#include "core/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace mte {

NumberKeyFilter::NumberKeyFilter(bool allowPoint, QObject* parent)
    : QObject(parent)
    , allowPoint_(allowPoint)
{
}

bool NumberKeyFilter::IsAllowed(QChar typed, bool allowPoint)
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
    return !std::all_of(typed.cbegin(), typed.cend(), [this](QChar c) { return IsAllowed(c, allowPoint_); });
}

NumbersPanel::NumbersPanel(QWidget* parent)
    : QWidget(parent)
    , text1_(new QLineEdit(this))
    , vscroll1_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("Numbers"));
    text1_->setObjectName(QStringLiteral("Text1"));
    vscroll1_->setObjectName(QStringLiteral("VScroll1"));
    text1_->setGeometry(TwipsRect(120, 10, 855, 285));
    vscroll1_->setGeometry(TwipsRect(960, 10, 255, 285));
    text1_->installEventFilter(new NumberKeyFilter(false, text1_));

    vscroll1_->setRange(SpinMinimum, SpinMaximum);
    vscroll1_->setSingleStep(1);
    vscroll1_->setPageStep(1);
    // Up arrow raises the number, as a spin control does.
    vscroll1_->setInvertedAppearance(true);
    vscroll1_->setInvertedControls(false);

    connect(text1_, &QLineEdit::textChanged, this, &NumbersPanel::Text1_Change);
    connect(vscroll1_, &QScrollBar::valueChanged, this, &NumbersPanel::VScroll1_Change);
}

void NumbersPanel::Text1_Change()
{
    const std::int64_t number = RoundHalfEven(LeadingNumber(text1_->text()));
    if (number > SpinMaximum) {
        // The spin control cannot hold it: it parks at its top and the field
        // keeps the number as typed or read.
        const QSignalBlocker blocker(vscroll1_);
        vscroll1_->setValue(SpinMaximum);
        return;
    }
    vscroll1_->setValue(static_cast<int>(std::max<std::int64_t>(number, SpinMinimum)));
}

void NumbersPanel::VScroll1_Change(int position)
{
    // A negative position climbs back to 0; set it there at once rather than
    // one nested change per step.
    if (position < 0) {
        vscroll1_->setValue(0);
        return;
    }
    text1_->setText(QString::number(position));
}

FloatNumbersPanel::FloatNumbersPanel(QWidget* parent)
    : QWidget(parent)
    , text4_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FloatNumbers"));
    text4_->setObjectName(QStringLiteral("Text4"));
    text4_->setGeometry(TwipsRect(120, 10, 855, 285));
    text4_->installEventFilter(new NumberKeyFilter(true, text4_));
}

} // namespace mte
