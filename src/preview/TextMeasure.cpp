// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TextMeasure.h"

#include "preview/PreviewSurface.h"

#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QMutex>
#include <QMutexLocker>

namespace mte {

namespace {

struct ExtentKey {
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QString text;
    bool operator==(const ExtentKey&) const = default;
};

size_t qHash(const ExtentKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpiX, key.dpiY, key.text);
}

// Kept extents by font (with the surface's resolution) and wording. Fonts
// and their metrics do not change while the program runs.
class KeptExtents {
public:
    TextExtent get(const PreviewSurface& surface, const QString& text)
    {
        if (surface.fontSize() <= 0)
            return {}; // no font prints at that size, and none measures
        const ExtentKey key { surface.font(), surface.image().logicalDpiX(), surface.image().logicalDpiY(),
            text };
        {
            const QMutexLocker lock(&mutex_);
            if (const auto it = kept_.constFind(key); it != kept_.cend())
                return *it;
        }
        const TextExtent extent { surface.textWidth(text), surface.textHeight(text) };
        const QMutexLocker lock(&mutex_);
        if (kept_.size() >= Capacity)
            kept_.clear();
        kept_.insert(key, extent);
        return extent;
    }

private:
    static constexpr qsizetype Capacity = 4096;

    QMutex mutex_;
    QHash<ExtentKey, TextExtent> kept_;
};

} // namespace

TextExtent measureText(const PreviewSurface& surface, const QString& text)
{
    static KeptExtents kept;
    return kept.get(surface, text);
}

} // namespace mte
