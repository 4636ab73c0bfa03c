// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/Highlight.h"

#include <QColor>
#include <QRectF>
#include <QTimer>
#include <QWidget>

namespace mte {

// The frame that marks the chosen tag. It is a child widget laid over
// the preview raster, so showing, moving or hiding it never touches the
// picture. The blink timer swaps its outline between its two colours while shown.
class HighlightFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int BlinkInterval = 100; // milliseconds
    static constexpr int OutlineWidth = 2;

    explicit HighlightFrame(QWidget* parent);

    // Places and shows the frame for a mark; a hidden mark hides it.
    void showMark(const Highlight& mark);
    // Stops the blinking and hides the frame.
    void hideMark();

    // The marked rectangle in preview pixels (width 0 for a text cursor).
    QRectF mark() const { return mark_; }
    QColor outlineColor() const { return outline_; }
    QColor backColor() const { return backColor_; }
    QColor fillColor() const { return fillColor_; }
    bool blinkPhase() const { return blinkPhase_; }
    // A dashed outline, which does not blink: the element is not drawn.
    bool dashed() const { return dashed_; }
    const QTimer& blinkTimer() const { return blinkTimer_; }

    // One tick of the blink timer.
    void blink();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor backColor_ { 255, 255, 0 };
    const QColor fillColor_ { 0, 0, 0 };
    QColor outline_ = backColor_;
    QRectF mark_;
    bool blinkPhase_ = false;
    bool dashed_ = false;
    QTimer blinkTimer_ { this }; // a child, so it is found by name; it leaves before the frame goes
};

} // namespace mte
