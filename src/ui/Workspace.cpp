// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workspace.h"

#include "preview/PreviewSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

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
    if (surface)
        refreshConnection_ = connect(surface, &PreviewSurface::refreshed, this, &Workspace::onRefreshed);
    building_ = false;
    shownUnfinished_ = QRegion();
    update();
}

// The author watches the screen being built element by element, so a
// refresh paints now rather than at the next idle moment. Painted at most
// once a frame while a pass runs; a refresh within the frame waits for the
// pass's end, which paints only what changed, or else for the next round of
// events.
void Workspace::onRefreshed()
{
    if (sincePaint_.isValid() && sincePaint_.elapsed() < FrameInterval) {
        if (!refreshWaits_) {
            refreshWaits_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (std::exchange(refreshWaits_, false))
                        update();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    sincePaint_.start();
    refreshWaits_ = false;
    repaint();
}

void Workspace::startFrame()
{
    sincePaint_.start();
    building_ = true;
    shownUnfinished_ = QRegion();
}

void Workspace::showPicture()
{
    showPicture(rect());
}

void Workspace::showPicture(const QRegion& changed)
{
    const QRegion region = (changed + std::exchange(shownUnfinished_, QRegion())) & rect();
    building_ = false;
    refreshWaits_ = false;
    if (!region.isEmpty())
        repaint(region);
}

void Workspace::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (surface_) {
        if (building_)
            shownUnfinished_ += event->region();
        // The preview is opaque: copied, not blended, and only where asked,
        // not over the region's bounding rectangle.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : event->region())
            painter.drawImage(part, surface_->image(), part);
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
