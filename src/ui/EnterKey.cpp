// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace mte {

namespace {

// Calls a stored function when Enter is pressed in the watched widget and consumes that key press.
// The widget is its parent and so deletes it.
class EnterFilter : public QObject {
public:
    EnterFilter(QWidget* widget, std::function<void()> apply)
        : QObject(widget)
        , apply_(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The keypad's Enter carries the keypad modifier, which is masked out here.
            // Ctrl+Return keeps its Control bit and is passed on unhandled.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                apply_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> apply_;
};

} // namespace

void applyOnEnter(QWidget* widget, std::function<void()> apply)
{
    new EnterFilter(widget, std::move(apply));
}

} // namespace mte
