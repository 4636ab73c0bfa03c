// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/MovedRegion.h"

#include <algorithm>
#include <cmath>

namespace mte {

QRect inkOf(const DrawnElement& element)
{
    // The smallest whole-pixel rectangle that holds the fractional one, so partly covered edge
    // pixels count.
    const QRect box = element.rect.toAlignedRect();
    if (element.kind == ElementKind::Text || element.kind == ElementKind::ButtonText) {
        // A text box 20.5 high reaches 21 + 2 = 23 pixels past each side. A negative height counts
        // as 0.
        const int reach = int(std::ceil(std::max(element.rect.height(), 0.0))) + 2;
        return box.adjusted(-reach, -reach, reach, reach);
    }
    return box;
}

std::optional<QRegion> movedRegion(const ElementMap& before, const ElementMap& after)
{
    const QList<DrawnElement>& was = before.elements();
    const QList<DrawnElement>& is = after.elements();
    if (was.size() != is.size())
        return std::nullopt;
    QRegion changed;
    // Elements are paired by position in the lists, so a changed order shows up as a differing
    // kind or tag.
    for (qsizetype i = 0; i < was.size(); ++i) {
        if (was[i].kind != is[i].kind || was[i].tag != is[i].tag)
            return std::nullopt;
        if (was[i].rect != is[i].rect) {
            changed += inkOf(was[i]);
            changed += inkOf(is[i]);
        }
    }
    // An empty region means that nothing moved, which differs from the empty optional above.
    return changed;
}

} // namespace mte
