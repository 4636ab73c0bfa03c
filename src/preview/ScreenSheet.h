// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace mte {

// One picture of many screens for showing a theme: a caption line on top,
// then the screens at half size in rows of SheetColumns, each with its name
// below it.
inline constexpr int SheetColumns = 4;

struct SheetScreen {
    QString name;
    QImage picture; // a drawn screen, scaled into its cell
};

struct SheetLayout {
    QSize size;
    QRect caption;
    QList<QRect> cells; // where each screen's picture lies, in reading order
    QList<QRect> labels; // the name under each cell
};

SheetLayout sheetLayout(qsizetype screens);

// Names too long for their cell are elided.
QImage drawScreenSheet(const QList<SheetScreen>& screens, const QString& caption);

} // namespace mte
