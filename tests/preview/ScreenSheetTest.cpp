// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ScreenSheet.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace mte {
namespace {

// The default of 800 x 600 is twice a cell's 400 x 300 in both directions, so such a picture is
// drawn at half size.
QImage filled(QColor color, QSize size = QSize(800, 600))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Pixels of rect that differ from the sheet's paper.
int inkIn(const QImage& sheet, const QRect& rect)
{
    // Takes the top left corner as the paper colour, so nothing may be drawn there.
    const QRgb paper = sheet.pixel(0, 0);
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += sheet.pixel(x, y) != paper;
    }
    return ink;
}

TEST(ScreenSheet, CellsFillRowsOfFourBelowTheCaptionWithoutOverlapping)
{
    // Up to four screens share one row. The fifth opens a second row without adding a column, and
    // 32 fill eight rows.
    const struct {
        qsizetype screens;
        int columns;
        int rows;
    } cases[] = { { 1, 1, 1 }, { 3, 3, 1 }, { 4, 4, 1 }, { 5, 4, 2 }, { 32, 4, 8 } };
    for (const auto& c : cases) {
        const SheetLayout layout = sheetLayout(c.screens);
        const QRect sheet(QPoint(0, 0), layout.size);
        // Both lists are indexed up to c.screens below, so a wrong length has to end the test
        // here.
        ASSERT_EQ(layout.cells.size(), c.screens);
        ASSERT_EQ(layout.labels.size(), c.screens);
        // Collect the distinct left and top edges; their counts are the numbers of columns and
        // rows.
        QList<int> lefts, tops;
        for (qsizetype i = 0; i < c.screens; ++i) {
            const QRect cell = layout.cells.at(i);
            const QRect label = layout.labels.at(i);
            EXPECT_EQ(cell.size(), QSize(400, 300));
            EXPECT_TRUE(sheet.contains(cell) && sheet.contains(label)) << c.screens << " #" << i;
            EXPECT_GT(cell.top(), layout.caption.bottom()) << c.screens << " #" << i;
            // QRect::bottom() is the last row inside the cell, so + 2 leaves one row free for the
            // frame: a cell ending at 399 has its label start at 401.
            EXPECT_EQ(label.top(), cell.bottom() + 2) << "the name right below its screen's frame";
            EXPECT_EQ(label.left(), cell.left());
            // Checks each pair once. The united rectangle also covers the strip between a cell and
            // its label, so no other screen may reach into that either.
            for (qsizetype j = 0; j < i; ++j) {
                EXPECT_FALSE(layout.cells.at(j).united(layout.labels.at(j)).intersects(cell.united(label)))
                    << c.screens << ": #" << j << " and #" << i;
            }
            if (!lefts.contains(cell.left()))
                lefts << cell.left();
            if (!tops.contains(cell.top()))
                tops << cell.top();
            // Reading order: along a row, then the next row.
            if (i > 0 && i % SheetColumns != 0) {
                EXPECT_GT(cell.left(), layout.cells.at(i - 1).left());
            }
            // From the second row on, a cell stands straight below the one four places earlier.
            if (i >= SheetColumns) {
                EXPECT_EQ(cell.left(), layout.cells.at(i - SheetColumns).left());
            }
        }
        EXPECT_EQ(lefts.size(), c.columns) << c.screens;
        EXPECT_EQ(tops.size(), c.rows) << c.screens;
        // The paper's margin is the same on the left and the right.
        EXPECT_EQ(
            layout.size.width() - 1 - layout.cells.at(c.columns - 1).right(), layout.cells.first().left())
            << c.screens;
    }
}

TEST(ScreenSheet, EachScreenLiesInItsCellAtHalfSizeWithItsNameBelow)
{
    QImage split = filled(Qt::red);
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is copied into the list.
    QPainter(&split).fillRect(400, 0, 400, 600, Qt::blue);
    // Five screens make two rows: the unnamed white one closes the first and the cyan one opens
    // the second. The cyan picture is already the size of a cell and must fill it to the corners,
    // not shrink to a quarter.
    const QList<SheetScreen> screens = { { "Red and Blue", split }, { "Green", filled(Qt::green) },
        { "A name far too long to fit below its screen, which the sheet shortens in the middle",
            filled(Qt::yellow) },
        { "", filled(Qt::white) }, { "Half drawn", filled(Qt::cyan, QSize(400, 300)) } };
    const QImage sheet = drawScreenSheet(screens, "Aurora, skin Midnight, language English");
    const SheetLayout layout = sheetLayout(screens.size());
    ASSERT_EQ(sheet.size(), layout.size);

    const QRect cell = layout.cells.at(0);
    // The colours meet in the middle of the cell, at 200, so points 100 pixels in from either side
    // lie well within one colour.
    EXPECT_EQ(sheet.pixelColor(cell.left() + 100, cell.center().y()), QColor(Qt::red));
    EXPECT_EQ(sheet.pixelColor(cell.right() - 100, cell.center().y()), QColor(Qt::blue));
    EXPECT_EQ(sheet.pixelColor(layout.cells.at(1).center()), QColor(Qt::green));
    EXPECT_EQ(sheet.pixelColor(layout.cells.at(4).topLeft()), QColor(Qt::cyan));
    EXPECT_EQ(sheet.pixelColor(layout.cells.at(4).bottomRight()), QColor(Qt::cyan));
    // A white screen keeps its edge on the light paper.
    const QRect white = layout.cells.at(3);
    // The column just outside the cell belongs to the frame.
    EXPECT_NE(sheet.pixel(white.left() - 1, white.center().y()), sheet.pixel(0, 0));
    EXPECT_EQ(sheet.pixelColor(white.topLeft()), QColor(Qt::white));

    EXPECT_GT(inkIn(sheet, layout.caption), 0) << "the caption is printed";
    EXPECT_GT(inkIn(sheet, layout.labels.at(0)), 0);
    EXPECT_GT(inkIn(sheet, layout.labels.at(0)), inkIn(sheet, layout.labels.at(1))) << "a longer name";
    EXPECT_EQ(inkIn(sheet, layout.labels.at(3)), 0) << "no name, no ink";
    // The long name stays inside its label: nothing spills into the gap.
    const QRect label = layout.labels.at(2);
    EXPECT_GT(inkIn(sheet, label), 0);
    // The strip starts right after the label and stops two pixels before the next cell, leaving
    // out its frame column. With a label ending at 419 and a cell starting at 440, it covers 420
    // to 438.
    EXPECT_EQ(inkIn(sheet,
                  QRect(label.right() + 1, label.top(), layout.cells.at(3).left() - label.right() - 2,
                      label.height())),
        0);
}

} // namespace
} // namespace mte
