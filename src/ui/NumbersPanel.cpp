// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumbersPanel.h"

#include "SpinScrollBar.h"
#include "Twips.h"
#include "core/Numbers.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <memory>

namespace mte {

// A number field shows the key's value whole: cut, "&Update" would write
// another number back.
constexpr int NumberFieldLength = std::numeric_limits<int>::max();

// The field becomes the parent, so it deletes the filter and callers need not keep the pointer.
NumberKeyFilter::NumberKeyFilter(bool allowPoint, QLineEdit* field)
    : QObject(field)
    , allowPoint_(allowPoint)
    , field_(field)
{
    field->installEventFilter(this);
    // Dropped text would enter the field without passing through allowed, so drops are turned off.
    field->setAcceptDrops(false);
}

// Judges each character by itself and closes the gaps: "-1.5e3" becomes "1.53" with the point
// allowed and "153" without. Only the ASCII digits count, not those of other scripts.
QString NumberKeyFilter::allowed(const QString& text) const
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (allowPoint_ && c == QLatin1Char('.')))
            kept.append(c);
    }
    return kept;
}

void NumberKeyFilter::paste(QClipboard::Mode mode)
{
    // insert replaces the selected text, as an ordinary paste does, and can be undone.
    field_->insert(allowed(QGuiApplication::clipboard()->text(mode)));
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Returning true keeps the field from pasting the unfiltered text as well.
        if (key->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        // Only printable characters are typed; control keys edit.
        const QString typed = key->text();
        // The test for empty text is needed because all_of is true of an empty range; arrow keys
        // carry no text and must pass.
        const bool printable = !typed.isEmpty()
            && std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isPrint(); });
        // True swallows the key. In the integer field "5" comes back from allowed unchanged and
        // passes, while "." comes back empty and is stopped.
        return printable && !(key->modifiers() & Qt::ControlModifier) && allowed(typed) != typed;
    }
    // A line edit pastes the selection when the middle button is released, not when it is pressed,
    // so this is the event to take over.
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            paste(QClipboard::Selection);
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        // The field's own menu, with its Paste going through the filter.
        std::unique_ptr<QMenu> menu(field_->createStandardContextMenu());
        // The field's own connection has to go first, or one click would paste twice, once
        // unfiltered. A menu without this action is shown as it is.
        if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            pasteAction->disconnect();
            connect(pasteAction, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
        }
        menu->exec(static_cast<const QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

NumbersPanel::NumbersPanel(QWidget* parent)
    : QWidget(parent)
    , integerField_(new QLineEdit(this))
    , spinControl_(new SpinScrollBar(this))
{
    setObjectName(QStringLiteral("Numbers"));
    integerField_->setObjectName(QStringLiteral("Text1"));
    spinControl_->setObjectName(QStringLiteral("VScroll1"));
    integerField_->setGeometry(twipsRect(120, 10, 855, 285));
    spinControl_->setGeometry(twipsRect(960, 10, 255, 285));
    new NumberKeyFilter(false, integerField_);
    integerField_->setMaxLength(NumberFieldLength);
    connect(integerField_, &QLineEdit::returnPressed, this, &NumbersPanel::applyRequested);

    // Set before the signals are connected, so setting up the range cannot write into the field.
    spinControl_->setRange(SpinMinimum, SpinMaximum);
    spinControl_->setSingleStep(1);
    spinControl_->setPageStep(1);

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
        // Unblocked, this would reach onSpinMoved, which would turn a typed 12000 into 10000.
        spinControl_->setValue(SpinMaximum);
        return;
    }
    // The number is at most SpinMaximum here and is raised to SpinMinimum before the cast, so it
    // fits an int.
    spinControl_->setValue(static_cast<int>(std::max<std::int64_t>(number, SpinMinimum)));
}

void NumbersPanel::onSpinMoved(int position)
{
    // A negative position climbs back to 0; set it there at once rather than
    // one nested change per step.
    if (position < 0) {
        // This calls onSpinMoved again with 0, and that inner call writes "0" to the field.
        spinControl_->setValue(0);
        return;
    }
    // As an edit of its own, so the field's undo history survives the
    // exchange.
    const QString text = QString::number(position);
    // Ends the exchange between the two controls: typing 7 moves the spin control to 7, which
    // comes back here and finds "7" already there.
    if (integerField_->text() == text)
        return;
    integerField_->selectAll();
    integerField_->insert(text);
}

FloatNumbersPanel::FloatNumbersPanel(QWidget* parent)
    : QWidget(parent)
    , decimalField_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FloatNumbers"));
    decimalField_->setObjectName(QStringLiteral("Text4"));
    decimalField_->setGeometry(twipsRect(120, 10, 855, 285));
    new NumberKeyFilter(true, decimalField_);
    decimalField_->setMaxLength(NumberFieldLength);
    connect(decimalField_, &QLineEdit::returnPressed, this, &FloatNumbersPanel::applyRequested);
}

bool NumbersPanel::showKeyValue(const KeyEditor&, const QString& value, QString*)
{
    // setText goes past the key filter, so the value arrives with whatever characters it has, and
    // textChanged then moves the spin control. It also clears the undo history, so undo cannot
    // bring back another key's value.
    integerField_->setText(value);
    return true;
}

std::optional<QString> NumbersPanel::valueToWrite(QString*) const
{
    // Taken from the field, not the spin control, which stands at 10000 for any larger number.
    return integerField_->text();
}

bool NumbersPanel::layOutWidth(double twips)
{
    return setTwipsWidth(this, twips);
}

bool FloatNumbersPanel::showKeyValue(const KeyEditor&, const QString& value, QString*)
{
    decimalField_->setText(value);
    return true;
}

std::optional<QString> FloatNumbersPanel::valueToWrite(QString*) const
{
    // Returned as typed, with no parsing or rounding: "1.50" stays "1.50".
    return decimalField_->text();
}

bool FloatNumbersPanel::layOutWidth(double)
{
    return true;
}

} // namespace mte
