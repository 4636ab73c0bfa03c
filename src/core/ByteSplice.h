// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace mte {

// One version of a file told from the next by the bytes that differ: the
// common beginning and end are left out, so a step of the history holds
// the change, not the file.
struct ByteSplice {
    qsizetype at = 0; // bytes kept before the change
    QByteArray removed; // of the earlier version
    QByteArray inserted; // of the later version
    qsizetype suffix = 0; // bytes kept after the change

    qsizetype beforeSize() const { return at + removed.size() + suffix; }
    qsizetype afterSize() const { return at + inserted.size() + suffix; }
    bool isEmpty() const { return removed.isEmpty() && inserted.isEmpty(); }
    // The way back: from the later version to the earlier.
    ByteSplice reversed() const { return { at, inserted, removed, suffix }; }
    bool operator==(const ByteSplice&) const = default;
};

ByteSplice spliceBetween(const QByteArray& before, const QByteArray& after);

// The later version made from the earlier one; nothing when bytes is not
// the version the splice starts from.
std::optional<QByteArray> applySplice(const ByteSplice& splice, const QByteArray& bytes);

// first followed by second as one splice, given what second made (the
// bytes between the two changes are read from it); nothing when after is
// not what second made.
std::optional<ByteSplice> joinSplices(
    const ByteSplice& first, const ByteSplice& second, const QByteArray& after);

} // namespace mte
