// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ToolbarPopup.h"

#include <QPainter>

namespace mte::controls {

ToolbarPopup::ToolbarPopup(QWidget* owner)
    : QWidget(
        owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("picChevron"));
    // Opening it must not take the focus from the bar, which would close it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void ToolbarPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

} // namespace mte::controls
