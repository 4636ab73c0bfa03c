// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ToolTipWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace mte::controls {

namespace {

// Measures, shapes, places and paints a tooltip whose content is fixed at construction. The
// constructor turns the measured text and title into bodySize_, from which bodyRect() and
// outline() derive the geometry for both the window mask and the painting. paintEvent() lays out
// the same rows with the same constants and fonts, so a change to the spacing has to be made in
// both places.
constexpr int Margin = 6;
constexpr int IconSize = 16;
constexpr int Stem = 10; // height of the balloon's stem
constexpr int Radius = 8;

// Shared by measuring and painting: a bold title measured in the plain font could come out wider
// than its window.
QFont titleFont(const QFont& base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}

bool hasTitle(const ToolTipWindow::Content& c)
{
    return !c.title.isEmpty();
}

QIcon iconFor(ToolTipWindow::Icon icon, const QStyle* style)
{
    switch (icon) {
    case ToolTipWindow::Icon::Information:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case ToolTipWindow::Icon::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case ToolTipWindow::Icon::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case ToolTipWindow::Icon::None:
        break;
    }
    return {};
}

} // namespace

ToolTipWindow::ToolTipWindow(QWidget* owner, Content content)
    : QWidget(owner,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::WindowTransparentForInput)
    , content_(std::move(content))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    const QFontMetrics text(font());
    // No prefix handling: an ampersand shows as itself.
    QSize body = text.size(Qt::TextExpandTabs, content_.text);
    if (hasTitle(content_)) {
        const QFontMetrics title(titleFont(font()));
        const int iconWidth = content_.icon == Icon::None ? 0 : IconSize + 4;
        const int titleWidth = iconWidth + title.horizontalAdvance(content_.title);
        // A text of 100 by 15 under a title 90 wide and 15 high with an icon gives a width of
        // max(100, 16 + 4 + 90) = 110 and a height of 15 + max(15, 16) + 4 = 35. The margins make
        // it 122 by 47, and a balloon's stem makes it 57 high.
        body = QSize(qMax(body.width(), titleWidth), body.height() + qMax(title.height(), IconSize) + 4);
    }
    bodySize_ = body + QSize(2 * Margin, 2 * Margin);
    const int stem = content_.style == Style::Balloon ? Stem : 0;
    resize(bodySize_.width(), bodySize_.height() + stem);
    // outline() reads bodySize_, so the mask has to wait until that is set. It cuts off the
    // corners and the strip beside the stem.
    if (content_.style == Style::Balloon)
        setMask(QRegion(outline().toFillPolygon().toPolygon()));
}

QRect ToolTipWindow::bodyRect() const
{
    const int stem = content_.style == Style::Balloon ? Stem : 0;
    return QRect(QPoint(0, stem), bodySize_);
}

QPainterPath ToolTipWindow::outline() const
{
    QPainterPath path;
    const QRect body = bodyRect();
    if (content_.style == Style::Rectangle) {
        path.addRect(QRectF(body).adjusted(0, 0, -1, -1));
        return path;
    }
    path.addRoundedRect(QRectF(body).adjusted(0, 0, -1, -1), Radius, Radius);
    QPainterPath stem;
    // The body starts at y = 10, so the triangle joins (12, 11), the tip (12, 0) and (22, 11). Its
    // base reaches one pixel into the body so that united() merges the two into one outline.
    stem.moveTo(Radius + 4, body.top() + 1);
    stem.lineTo(Radius + 4, 0);
    stem.lineTo(Radius + 4 + Stem, body.top() + 1);
    stem.closeSubpath();
    return path.united(stem);
}

void ToolTipWindow::showAt(QPoint pointer)
{
    // The tip sits below the pointer, never under it, so the owner keeps it.
    const int gap = content_.style == Style::Balloon ? 2 : 20;
    // The stem's tip is 12 pixels in from the left edge: for a pointer at (100, 200) the balloon
    // moves to (88, 202), which puts the tip at (100, 202).
    const int stemX = content_.style == Style::Balloon ? Radius + 4 : 0;
    move(pointer + QPoint(-stemX, gap));
    show();
}

void ToolTipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, content_.style == Style::Balloon);
    p.setPen(content_.foreground);
    p.setBrush(content_.background);
    p.drawPath(outline());

    QRect area = bodyRect().adjusted(Margin, Margin, -Margin, -Margin);
    if (hasTitle(content_)) {
        const QFont tf = titleFont(font());
        const int rowHeight = qMax(QFontMetrics(tf).height(), IconSize);
        int x = area.left();
        if (content_.icon != Icon::None) {
            iconFor(content_.icon, style())
                .paint(&p, QRect(x, area.top() + (rowHeight - IconSize) / 2, IconSize, IconSize));
            x += IconSize + 4;
        }
        p.setFont(tf);
        p.drawText(QRect(x, area.top(), area.right() - x + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            content_.title);
        area.setTop(area.top() + rowHeight + 4);
    }
    p.setFont(font());
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, content_.text);
}

} // namespace mte::controls
