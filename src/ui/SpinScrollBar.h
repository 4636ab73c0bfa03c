// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QTimer>

namespace mte {

// A vertical scroll bar used as a spin control: its upper arrow raises the
// value and its lower arrow lowers it (a plain scroll bar's arrows do the
// opposite), holding an arrow repeats. Everything else is the scroll bar's.
class SpinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SpinScrollBar(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void step();

    QTimer repeat_;
    SliderAction action_ = SliderNoAction;
};

} // namespace mte
