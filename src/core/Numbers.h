// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace mte {

// The decimal number at the start of a value after leading blanks, 0 when
// there is none ("12px" gives 12, " -3.5x" gives -3.5, "abc" gives 0).
// Never inf or NaN: a number too large for a double counts as none.
double leadingNumber(QStringView value);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Saturates at the int64 range.
std::int64_t roundHalfEven(double value);

// Range-checked narrowing; empty when the value does not fit.
std::optional<std::int16_t> toInt16(std::int64_t value);
std::optional<std::uint8_t> toUInt8(std::int64_t value);

} // namespace mte
