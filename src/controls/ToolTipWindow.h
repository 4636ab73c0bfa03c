// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <QWidget>

namespace mte::controls {

// The toolbar's tooltip: text under an optional title with an icon, in a
// rectangle or in a balloon with a stem pointing at the pointer. It never
// takes the focus or the pointer.
class ToolTipWindow : public QWidget {
    Q_OBJECT
public:
    enum class Style { Rectangle, Balloon };
    enum class Icon { None = 0, Information = 1, Warning = 2, Error = 3 };

    struct Content {
        QString title; // no title (and no icon) when empty
        Icon icon = Icon::None;
        QString text;
        QColor foreground;
        QColor background;
        Style style = Style::Balloon;
    };

    ToolTipWindow(QWidget* owner, Content content);

    const Content& content() const { return content_; }
    // Shows the tip below the pointer position pointer (global coordinates).
    void showAt(QPoint pointer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect bodyRect() const;
    QPainterPath outline() const;

    Content content_;
    QSize bodySize_;
};

} // namespace mte::controls
