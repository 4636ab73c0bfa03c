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

private:
    QList<DrawnElement> elements_;
};

QString kindName(ElementKind kind);

} // namespace mte
