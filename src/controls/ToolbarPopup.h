// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace mte::controls {

// The overflow pop-up: a borderless top-level tool window that shows the
// image its toolbar paints into it. Its pointer input is watched by the
// toolbar through an event filter.
class ToolbarPopup : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarPopup(QWidget* owner);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace mte::controls
