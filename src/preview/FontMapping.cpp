// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/FontMapping.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <array>

namespace mte {

namespace {

struct StandIn {
    const char* face;
    MappedFace mapped;
};

// Chosen from the Debian packages fonts-dejavu-core, fonts-dejavu-extra and
// fonts-liberation2; docs/fonts.md gives the reasons.
const std::array<StandIn, 5>& standIns()
{
    static const std::array<StandIn, 5> table { {
        { "Eurostar Regular Extended", { QStringLiteral("DejaVu Sans"), QFont::Normal, 125 } },
        { "Eurostar Black", { QStringLiteral("DejaVu Sans"), QFont::Bold, 115 } },
        { "Courier New", { QStringLiteral("Liberation Mono"), QFont::Normal, QFont::Unstretched } },
        { "Arial Black", { QStringLiteral("DejaVu Sans"), QFont::Bold, QFont::Unstretched } },
        { "MS Sans Serif", { QStringLiteral("Liberation Sans"), QFont::Normal, QFont::Unstretched } },
    } };
    return table;
}

MappedFace resolve(const QString& face)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : installed) {
        if (family.compare(face, Qt::CaseInsensitive) == 0)
            return { family, QFont::Normal, QFont::Unstretched };
    }
    for (const StandIn& standIn : standIns()) {
        if (face.compare(QLatin1String(standIn.face), Qt::CaseInsensitive) == 0)
            return standIn.mapped;
    }
    return { QStringLiteral("DejaVu Sans"), QFont::Normal, QFont::Unstretched };
}

} // namespace

MappedFace mapFontFace(const QString& face)
{
    // The font list does not change while the editor runs; asking it for
    // every printed text would cost more than the printing.
    static QMutex mutex;
    static QHash<QString, MappedFace> known;
    // Held through resolve() too, so two threads asking for the same new face do not both search.
    // The result is returned by value and stays valid after the unlock.
    const QMutexLocker lock(&mutex);
    // Folded because resolve() ignores case: "ARIAL BLACK" and "Arial Black" share one entry.
    const QString key = face.toCaseFolded();
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const MappedFace mapped = resolve(face);
    known.insert(key, mapped);
    return mapped;
}

QFont makePreviewFont(const QString& face, double points)
{
    const MappedFace mapped = mapFontFace(face);
    QFont font(mapped.family);
    font.setWeight(mapped.weight);
    font.setStretch(mapped.stretch);
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(true);
    return font;
}

} // namespace mte
