// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace mte {

// An installed face standing in for a face that the theme or the editor names.
struct MappedFace {
    QString family;
    QFont::Weight weight = QFont::Normal;
    int stretch = QFont::Unstretched; // percent of the normal width
};

// The named face when it is installed (letters' case ignored); otherwise a
// fixed stand-in: "Eurostar Regular Extended", "Eurostar Black", "Courier New",
// "Arial Black" and "MS Sans Serif" each have their own, every other face
// becomes "DejaVu Sans".
MappedFace mapFontFace(const QString& face);

// A font for the face at a size in points, with fixed hinting and
// antialiasing so that text renders the same on every run. The size must be
// positive.
QFont makePreviewFont(const QString& face, double points);

} // namespace mte
