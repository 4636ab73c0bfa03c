// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementMap.h"

#include <algorithm>

namespace mte {

namespace {

// Answers which drawn elements lie under a point and which of them belong together. Searches for
// hits, tags and owners walk elements_ from its end, so a later element comes before an earlier
// one. picksAt builds on hitsAt and ownerOf to offer a button ahead of the text that belongs to
// it. Results are indexes or pointers into elements_, so they hold only while that list stays
// unchanged.
bool sameTag(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Whether text is a text section of owner: owner itself (a button drawn
// with a text of its own) or owner + "Text" + a number.
bool ownsText(const QString& owner, const QString& text)
{
    const QString name = owner.trimmed();
    const QString section = text.trimmed();
    if (section.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    if (!section.startsWith(name, Qt::CaseInsensitive))
        return false;
    // The prefix test above guarantees that the section is at least as long as the name, which
    // sliced() requires.
    const QStringView rest = QStringView(section).sliced(name.size());
    // At least one digit must follow: for owner Play, PlayText2 matches, while PlayText and
    // PlayTextA do not.
    if (!rest.startsWith(u"TEXT", Qt::CaseInsensitive) || rest.size() == 4)
        return false;
    return std::all_of(
        rest.begin() + 4, rest.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

QList<qsizetype> ElementMap::hitsAt(QPointF point) const
{
    QList<qsizetype> hits;
    for (qsizetype i = elements_.size() - 1; i >= 0; --i) {
        if (elements_.at(i).rect.contains(point))
            hits.append(i);
    }
    return hits;
}

// Unlike frameOf, this compares the tag without trimming blanks. Gives null when no element has
// it.
const DrawnElement* ElementMap::find(const QString& tag) const
{
    for (qsizetype i = elements_.size() - 1; i >= 0; --i) {
        if (elements_.at(i).tag.compare(tag, Qt::CaseInsensitive) == 0)
            return &elements_.at(i);
    }
    return nullptr;
}

QRectF ElementMap::frameOf(const QString& tag) const
{
    QRectF frame;
    for (const DrawnElement& element : elements_) {
        // The first match replaces the null frame and later ones widen it, so a tag drawn in
        // several pieces gets one rectangle around them all. Without a match the frame stays null.
        if (sameTag(element.tag, tag))
            frame = frame.isNull() ? element.rect : frame.united(element.rect);
    }
    return frame;
}

qsizetype ElementMap::ownerOf(qsizetype index) const
{
    // Only button texts have an owner; other kinds and indexes out of range give -1.
    if (index < 0 || index >= elements_.size() || elements_.at(index).kind != ElementKind::ButtonText)
        return -1;
    const QString& text = elements_.at(index).tag;
    for (qsizetype i = elements_.size() - 1; i >= 0; --i) {
        const DrawnElement& element = elements_.at(i);
        const bool owns = element.kind == ElementKind::Button || element.kind == ElementKind::Select
            || element.kind == ElementKind::Name;
        if (i != index && owns && ownsText(element.tag, text))
            return i;
    }
    return -1;
}

QList<qsizetype> ElementMap::picksAt(QPointF point) const
{
    QList<qsizetype> picks;
    const auto add = [&](qsizetype index) {
        // Picks are unique by tag, not by index, so a button text with the very tag of its button
        // is represented by the button alone.
        const bool known = std::any_of(picks.cbegin(), picks.cend(),
            [&](qsizetype pick) { return sameTag(elements_.at(pick).tag, elements_.at(index).tag); });
        if (!known)
            picks.append(index);
    };
    for (const qsizetype hit : hitsAt(point)) {
        // The owner goes in first, even when the point misses its own rectangle. With PlayText1
        // lying over Play, the picks are Play, then PlayText1; the later hit on Play itself is
        // dropped.
        if (const qsizetype owner = ownerOf(hit); owner >= 0)
            add(owner);
        add(hit);
    }
    return picks;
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
    // Reached only by a value outside the enumerators; the name is then a null string.
    return {};
}

} // namespace mte
