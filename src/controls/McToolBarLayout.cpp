// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of McToolBar: cells filled row by row on the bar, buttons that do
// not fit moved into the pop-up.
#include "controls/McToolBar.h"
#include "controls/ToolbarPopup.h"

namespace mte::controls {

namespace {

constexpr int ChevronZone = 12;

} // namespace

// Walks the cells before cell n (counted from 1) and adds up their widths, starting a new row
// after every perRow cells; separators count as cells too. With 32 x 32 cells, three plain buttons
// to a row and no border, n = 4 gives (0, 32). In the pop-up n is a place in the overflow list,
// not a button number, so the separator width is not used there.
std::optional<QPoint> McToolBar::getButtonPosition(int n, bool inPopup) const
{
    const int perRow = inPopup ? buttonsPerRowChevron_ : buttonsPerRow_;
    const QPoint origin = (inPopup || borderStyle_ != BorderStyle::None) ? QPoint(2, 5) : QPoint(0, 0);
    QPoint p = origin;
    for (int k = 1; k <= n - 1; ++k) {
        const bool separator = k <= buttons_.size() && buttons_.at(k - 1).type != ToolbarButton::Type::Button;
        p.rx() += (!separator || inPopup) ? buttonsWidth_ : buttonsSeparatorWidth_;
        if (perRow == 0)
            return std::nullopt;
        if (k % perRow == 0) {
            p.ry() += buttonsHeight_;
            p.setX(origin.x());
        }
    }
    return p;
}

void McToolBar::layoutButtons()
{
    const int count = int(buttons_.size());
    // A row width below 1 cannot lay anything out; everything stays as it was.
    if (count == 0 || buttonsPerRow_ < 1)
        return;

    // Division rounded up: 7 cells at 3 per row give 6 / 3 + 1 = 3 rows.
    const int rows = (count - 1) / buttonsPerRow_ + 1;
    const int barHeight = rows * buttonsHeight_ + (borderStyle_ != BorderStyle::None ? 7 : 0);
    // setFixedHeight can deliver a resize event at once; the flag keeps resizeEvent from starting
    // a second layout inside this one.
    inLayout_ = true;
    if (height() != barHeight || minimumHeight() != barHeight || maximumHeight() != barHeight)
        setFixedHeight(barHeight);
    inLayout_ = false;

    overflow_.clear();
    const bool mayOverflow = mode_ == Mode::User && showChevron_;
    for (int i = 1; i <= count; ++i) {
        ToolbarButton& b = buttons_[i - 1];
        // The position has a value here because buttonsPerRow_ was checked to be at least 1 above.
        const QPoint p = *getButtonPosition(i, false);
        // Separators stay on the bar even when they do not fit. On a bar 100 wide the limit is 88,
        // so a button at x = 64 with width 32 ends at 96 and moves to the pop-up.
        if (mayOverflow && b.type == ToolbarButton::Type::Button
            && p.x() + buttonsWidth_ > width() - ChevronZone) {
            overflow_.append(i);
            const auto inPopup = getButtonPosition(int(overflow_.size()), true);
            if (!inPopup)
                return;
            b.left = inPopup->x();
            b.top = inPopup->y();
            b.inOverflow = true;
        } else {
            b.left = p.x();
            b.top = p.y();
            b.inOverflow = false;
        }
    }

    const int n = int(overflow_.size());
    if (n > 0 && popup_) {
        if (buttonsPerRowChevron_ < 1)
            return;
        popup_->resize(buttonsWidth_ * qMin(n, buttonsPerRowChevron_) + 4,
            ((n - 1) / buttonsPerRowChevron_ + 1) * buttonsHeight_ + 7);
    }

    invalidateBackground();
    drawSurface(Surface::Main);
}

void McToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!inLayout_)
        layoutButtons();
}

} // namespace mte::controls
