// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

namespace mte {

// One row of the key list: the key as written and its trimmed value.
struct KeyRow {
    QString key;
    QString value;
};

// The keys of one tag as readTagKeys (TagIndex.h) finds them: every row in
// file order, and the values the highlight and the panels use, untrimmed.
struct TagKeys {
    QVector<KeyRow> rows;
    QString x, y, w, h, text;
    std::int16_t size = 0;
    std::uint8_t font = 0; // kept from the tag read before when the tag has none
};

} // namespace mte
