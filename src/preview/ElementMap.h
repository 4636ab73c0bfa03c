// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace mte {

// What one drawing pass put where: every element drawn (not the
// background), in drawing order, with the rectangle it covers.
enum class ElementKind { Static, Text, Button, Select, Name, ButtonText };

struct DrawnElement {
    QString tag;
    ElementKind kind = ElementKind::Static;
    QRectF rect;
    // Placed by X and Y, so it can be moved; sized by W and H, so resized.
    bool movable = true;
    bool resizable = true;
};

class ElementMap {
public:
    void clear() { elements_.clear(); }
    void add(const DrawnElement& element) { elements_.append(element); }
    const QList<DrawnElement>& elements() const { return elements_; }

    // Indexes of the elements under point, the topmost (last drawn) first.
    QList<qsizetype> hitsAt(QPointF point) const;
    // The last drawn element of tag; nullptr when the pass drew none.
    const DrawnElement* find(const QString& tag) const;
    // The rectangle all the elements drawn for tag cover together; empty
    // when the pass drew none.
    QRectF frameOf(const QString& tag) const;

    // The button (or select, or name field) a button text at index belongs
    // to, when the pass drew it: its own text, or one of its "TextN"
    // sections. -1 for any other element.
    qsizetype ownerOf(qsizetype index) const;
    // What clicks at point choose in turn, one element per tag: the elements
    // under it, the topmost first, each button text preceded by its button,
    // as a drawing program picks a group before the shape in it.
    QList<qsizetype> picksAt(QPointF point) const;

private:
    QList<DrawnElement> elements_;
};

QString kindName(ElementKind kind);

} // namespace mte
