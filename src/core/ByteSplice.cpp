// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteSplice.h"

#include <algorithm>
#include <cstring>

namespace mte {

namespace {

// How many bytes of a and b are alike from their starts (forward) or their
// ends, at most limit: whole blocks go through memcmp, which is many times
// faster than comparing byte by byte.
qsizetype commonRun(const char* a, const char* b, qsizetype limit, bool forward)
{
    constexpr qsizetype Block = 4096;
    qsizetype same = 0;
    while (same + Block <= limit) {
        const qsizetype at = forward ? same : -same - Block;
        if (std::memcmp(a + at, b + at, Block) != 0)
            break;
        same += Block;
    }
    while (same < limit && (forward ? a[same] == b[same] : a[-same - 1] == b[-same - 1]))
        ++same;
    return same;
}

// The splice between two pieces that sit at at, with suffix bytes after them.
ByteSplice trimmed(qsizetype at, QByteArrayView before, QByteArrayView after, qsizetype suffix)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype prefix = commonRun(before.data(), after.data(), shorter, true);
    const qsizetype common
        = commonRun(before.data() + before.size(), after.data() + after.size(), shorter - prefix, false);
    return { at + prefix, before.sliced(prefix, before.size() - prefix - common).toByteArray(),
        after.sliced(prefix, after.size() - prefix - common).toByteArray(), suffix + common };
}

std::optional<QByteArray> replaced(
    const QByteArray& bytes, qsizetype at, const QByteArray& expected, const QByteArray& replacement)
{
    if (at + expected.size() > bytes.size() || QByteArrayView(bytes).sliced(at, expected.size()) != expected)
        return std::nullopt;
    QByteArray result;
    result.reserve(bytes.size() - expected.size() + replacement.size());
    result.append(QByteArrayView(bytes).first(at));
    result.append(replacement);
    result.append(QByteArrayView(bytes).sliced(at + expected.size()));
    return result;
}

} // namespace

ByteSplice spliceBetween(const QByteArray& before, const QByteArray& after)
{
    return trimmed(0, before, after, 0);
}

std::optional<QByteArray> applySplice(const ByteSplice& splice, const QByteArray& bytes)
{
    if (bytes.size() != splice.beforeSize())
        return std::nullopt;
    return replaced(bytes, splice.at, splice.removed, splice.inserted);
}

std::optional<ByteSplice> joinSplices(
    const ByteSplice& first, const ByteSplice& second, const QByteArray& after)
{
    if (after.size() != second.afterSize() || first.afterSize() != second.beforeSize())
        return std::nullopt;
    // Nothing before the earlier change or after the later one moved.
    const qsizetype at = std::min(first.at, second.at);
    const qsizetype suffix = std::min(first.suffix, second.suffix);
    const QByteArrayView last = QByteArrayView(after).sliced(at, after.size() - at - suffix);
    if (last.sliced(second.at - at, second.inserted.size()) != second.inserted)
        return std::nullopt;
    QByteArray middle; // the version between, over the same span
    middle.append(last.first(second.at - at));
    middle.append(second.removed);
    middle.append(last.sliced(second.at - at + second.inserted.size()));
    if (QByteArrayView(middle).sliced(first.at - at, first.inserted.size()) != first.inserted)
        return std::nullopt;
    QByteArray earliest;
    earliest.append(QByteArrayView(middle).first(first.at - at));
    earliest.append(first.removed);
    earliest.append(QByteArrayView(middle).sliced(first.at - at + first.inserted.size()));
    return trimmed(at, earliest, last, suffix);
}

} // namespace mte
