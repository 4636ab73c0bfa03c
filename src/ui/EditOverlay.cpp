// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditOverlay.h"

#include "preview/ElementDrag.h"

#include <QPainter>

namespace mte {

EditOverlay::EditOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    if (parent)
        setGeometry(parent->rect());
}

void EditOverlay::showHandles(const QRect& frame)
{
    frame_ = frame;
    update();
}

void EditOverlay::setGuides(std::optional<int> x, std::optional<int> y)
{
    guideX_ = x;
    guideY_ = y;
    update();
}

void EditOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!frame_.isEmpty()) {
        for (const auto& [handle, area] : handleRects(frame_)) {
            painter.fillRect(area, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    painter.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
    if (guideX_)
        painter.drawLine(*guideX_, 0, *guideX_, height());
    if (guideY_)
        painter.drawLine(0, *guideY_, width(), *guideY_);
}

} // namespace mte
