// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/PreviewSurface.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace mte {

// The preview area: the start picture while no theme is open, else the
// preview surface's raster, shown one to one. Pointer moves are reported
// in preview pixels.
class Workspace : public QWidget {
    Q_OBJECT
public:
    explicit Workspace(QWidget* parent);

    // Shows the raster of surface and repaints at once whenever the surface
    // is refreshed; nullptr goes back to the start view.
    void showSurface(PreviewSurface* surface);
    PreviewSurface* surface() const { return surface_; }
    // A pass begins to draw the surface: a refresh within a frame from now
    // waits for the next paint, and showPicture shows the finished picture.
    void startFrame();
    // Paints the finished picture now: where changed (preview pixels) and
    // wherever the unfinished one was shown since startFrame; all of it
    // without changed.
    void showPicture();
    void showPicture(const QRegion& changed);

    void setStartPicture(const QImage& picture)
    {
        startPicture_ = picture;
        update();
    }
    bool showsStartPicture() const { return !surface_; }

signals:
    void pointerMoved(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void onRefreshed();

    QPointer<PreviewSurface> surface_;
    QMetaObject::Connection refreshConnection_;
    QImage startPicture_;
    static constexpr int FrameInterval = 16; // milliseconds
    QElapsedTimer sincePaint_;
    bool building_ = false; // between startFrame and showPicture
    QRegion shownUnfinished_; // painted from the surface while building_
    bool refreshWaits_ = false; // a refresh within the frame, not painted yet
};

} // namespace mte
