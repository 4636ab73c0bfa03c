// SPDX-License-Identifier: GPL-3.0-or-later
#include "Numbers.h"

#include <cmath>
#include <limits>

namespace mte {

// Turns text into numbers and fits numbers into narrower integers without wrapping. The parser
// moves i past blanks, sign, digits, fraction and exponent, then converts only that span, so
// trailing text cannot spoil the result.
double leadingNumber(QStringView value)
{
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && (value[i] == u' ' || value[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (value[i] == u'-' || value[i] == u'+'))
        ++i;
    const qsizetype digitsStart = i;
    // isDigit also accepts digits of other scripts, so the bound of 128 keeps this to 0-9.
    while (i < n && value[i].isDigit() && value[i].unicode() < 128)
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && value[i] == u'.') {
        const qsizetype afterPoint = i + 1;
        qsizetype j = afterPoint;
        while (j < n && value[j].isDigit() && value[j].unicode() < 128)
            ++j;
        // "5." and ".5" both count, while a lone "." leaves anyDigit false and gives 0.
        if (j > afterPoint || anyDigit) {
            anyDigit = anyDigit || j > afterPoint;
            i = j;
        }
    }
    if (!anyDigit)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (value[i] == u'e' || value[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (value[j] == u'-' || value[j] == u'+'))
            ++j;
        const qsizetype expDigits = j;
        while (j < n && value[j].isDigit() && value[j].unicode() < 128)
            ++j;
        // In "2em" no digit follows the e, so i stays before it and the result is 2; "1e3x" gives
        // 1000.
        if (j > expDigits)
            i = j;
    }
    bool ok = false;
    const double result = value.mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(result))
        return 0.0;
    return result;
}

std::int64_t roundHalfEven(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Slightly under 2^63 (about 9.223e18), so whatever passes both tests fits the cast; values
    // from here up give the maximum.
    constexpr double Limit = 9.2e18;
    if (value >= Limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -Limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(
        std::nearbyint(value)); // default rounding mode: to nearest, ties to even
}

std::optional<std::int16_t> toInt16(std::int64_t value)
{
    // Tested before the cast, which would turn 40000 into -25536.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<std::uint8_t> toUInt8(std::int64_t value)
{
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace mte
