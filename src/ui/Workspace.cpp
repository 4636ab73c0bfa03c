// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workspace.h"

#include "preview/PreviewSurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace mte {

Workspace::Workspace(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Workspace"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(PreviewSurface::Width, PreviewSurface::Height);
}

void Workspace::showSurface(PreviewSurface* surface)
{
    disconnect(refreshConnection_);
    surface_ = surface;
    // The author watches the screen being built element by element, so a
    // refresh paints now rather than at the next idle moment.
    // Painted at most once a frame while a pass runs; the pass's end paints
    // the rest.
    if (surface) {
        refreshConnection_ = connect(surface, &PreviewSurface::refreshed, this, [this] {
            if (sincePaint_.isValid() && sincePaint_.elapsed() < FrameInterval) {
                update();
                return;
            }
            sincePaint_.start();
            repaint();
        });
    }
    update();
}

void Workspace::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (surface_) {
        // The preview is opaque: copied, not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(event->rect(), surface_->image(), event->rect());
        return;
    }
    // Start view: the button-face colour under the start picture.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!startPicture_.isNull())
        painter.drawImage(rect(), startPicture_);
}

void Workspace::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position().x(), event->position().y());
    QWidget::mouseMoveEvent(event);
}

} // namespace mte
