// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>
#include <optional>

namespace mte {

// Laid over the whole preview, drawn over the picture without touching it:
// the resize handles of the chosen element and the guide lines of a snap.
// The pointer goes through to the preview.
class EditOverlay : public QWidget {
    Q_OBJECT
public:
    explicit EditOverlay(QWidget* parent);

    // Handles around frame; none for an empty frame.
    void showHandles(const QRect& frame);
    void setGuides(std::optional<int> x, std::optional<int> y);

    QRect handlesFrame() const { return frame_; }
    std::optional<int> guideX() const { return guideX_; }
    std::optional<int> guideY() const { return guideY_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect frame_;
    std::optional<int> guideX_;
    std::optional<int> guideY_;
};

} // namespace mte
