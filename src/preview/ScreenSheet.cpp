// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSheet.h"

#include "FontMapping.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace mte {

namespace {

// Half the game's 800 x 600: 4 columns make a picture about 1700 pixels
// wide, which forums still show whole.
constexpr QSize CellSize(400, 300);
constexpr int Margin = 16;
constexpr int Gap = 16;
constexpr int CaptionHeight = 36;
// Includes the frame's row, so the label's own rectangle is 25 high.
constexpr int LabelHeight = 26;

const QColor Paper(240, 240, 240);
const QColor Ink(30, 30, 30);
const QColor Frame(160, 160, 160);

// setPixelSize replaces the size the font was made with, so the text fits the fixed pixel heights
// whatever the resolution.
QFont sheetFont(int pixels, bool bold)
{
    QFont font = makePreviewFont(QStringLiteral("DejaVu Sans"), 10);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// Five screens give 4 columns and 2 rows: the width is 2 * 16 + 4 * 400 + 3 * 16 = 1680, the cells
// start at y 68 and the height is 68 + 2 * 326 + 16 + 16 = 752. The fifth cell lies at (16, 410).
SheetLayout sheetLayout(qsizetype screens)
{
    SheetLayout layout;
    const int count = int(std::max<qsizetype>(screens, 0));
    // No screens still reserve one column and one row, so the caption has a width, but no cells
    // are listed.
    const int columns = std::clamp(count, 1, SheetColumns);
    const int rows = std::max(1, (count + SheetColumns - 1) / SheetColumns);
    const int rowHeight = CellSize.height() + LabelHeight;
    const int width = 2 * Margin + columns * CellSize.width() + (columns - 1) * Gap;
    layout.caption = QRect(Margin, Margin, width - 2 * Margin, CaptionHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    const int top = layout.caption.bottom() + 1 + Gap;
    layout.size = QSize(width, top + rows * rowHeight + (rows - 1) * Gap + Margin);
    for (int i = 0; i < count; ++i) {
        const QPoint at(Margin + (i % SheetColumns) * (CellSize.width() + Gap),
            top + (i / SheetColumns) * (rowHeight + Gap));
        layout.cells << QRect(at, CellSize);
        // The row right below a cell holds its frame.
        layout.labels << QRect(
            at + QPoint(0, CellSize.height() + 1), QSize(CellSize.width(), LabelHeight - 1));
    }
    return layout;
}

QImage drawScreenSheet(const QList<SheetScreen>& screens, const QString& caption)
{
    const SheetLayout layout = sheetLayout(screens.size());
    QImage sheet(layout.size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the paper must be laid before anything is drawn.
    sheet.fill(Paper);
    QPainter painter(&sheet);

    const QFont captionFont = sheetFont(20, true);
    painter.setFont(captionFont);
    painter.setPen(Ink);
    painter.drawText(layout.caption, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(captionFont).elidedText(caption, Qt::ElideRight, layout.caption.width()));

    const QFont labelFont = sheetFont(15, false);
    const QFontMetrics labelMetrics(labelFont);
    painter.setFont(labelFont);
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect cell = layout.cells.at(i);
        const QImage& picture = screens.at(i).picture;
        // A screen without a picture keeps its place as an empty frame with its name.
        if (!picture.isNull()) {
            painter.drawImage(cell.topLeft(),
                picture.size() == cell.size()
                    ? picture
                    : picture.scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // A frame outside the picture, so that a screen as light as the paper
        // keeps its edge.
        painter.setPen(Frame);
        // A one pixel pen draws the right and bottom edges at x + width and y + height. For a cell
        // at (16, 68) the frame runs from (15, 67) to (416, 368), just clear of the picture's last
        // pixel (415, 367).
        painter.drawRect(cell.adjusted(-1, -1, 0, 0));
        painter.setPen(Ink);
        const QRect label = layout.labels.at(i);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter,
            labelMetrics.elidedText(screens.at(i).name, Qt::ElideMiddle, label.width()));
    }
    return sheet;
}

} // namespace mte
