// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpinScrollBar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace mte {

namespace {

// The pauses of a held arrow: the first step, then the repeats.
constexpr int FirstRepeatDelay = 300; // milliseconds
constexpr int RepeatInterval = 50;

} // namespace

SpinScrollBar::SpinScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // The thumb climbs as the value does.
    setInvertedAppearance(true);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(RepeatInterval);
        step();
    });
}

void SpinScrollBar::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl hit
        = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    if (event->button() != Qt::LeftButton
        || (hit != QStyle::SC_ScrollBarSubLine && hit != QStyle::SC_ScrollBarAddLine)) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    // The upper arrow is the scroll bar's sub-line control.
    action_ = hit == QStyle::SC_ScrollBarSubLine ? SliderSingleStepAdd : SliderSingleStepSub;
    step();
    repeat_.start(FirstRepeatDelay);
    event->accept();
}

void SpinScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (action_ == SliderNoAction) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    repeat_.stop();
    action_ = SliderNoAction;
    event->accept();
}

void SpinScrollBar::step()
{
    if (action_ != SliderNoAction)
        triggerAction(action_);
}

} // namespace mte
