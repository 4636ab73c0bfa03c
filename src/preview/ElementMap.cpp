/*
 * Answers which elements lie under a point and where a tag was drawn by walking the list
 * backwards, so that what was painted last is met first.
 */
#include "ElementMap.h"

namespace mte {

QList<qsizetype> ElementMap::hitsAt(QPointF point) const
{
    QList<qsizetype> hits;
    for (qsizetype i = elements_.size() - 1; i >= 0; --i) {
        if (elements_.at(i).rect.contains(point))
            hits.append(i);
    }
    return hits;
}

// The pointer leads into the map's own list, so it must not be kept across a later add or clear.
const DrawnElement* ElementMap::find(const QString& tag) const
{
    for (qsizetype i = elements_.size() - 1; i >= 0; --i) {
        if (elements_.at(i).tag.compare(tag, Qt::CaseInsensitive) == 0)
            return &elements_.at(i);
    }
    return nullptr;
}

QString kindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Static:
        return QStringLiteral("static");
    case ElementKind::Text:
        return QStringLiteral("text");
    case ElementKind::Button:
        return QStringLiteral("button");
    case ElementKind::Select:
        return QStringLiteral("select");
    case ElementKind::Name:
        return QStringLiteral("name");
    case ElementKind::ButtonText:
        return QStringLiteral("button text");
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace mte
