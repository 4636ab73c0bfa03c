// SPDX-License-Identifier: GPL-3.0-or-later
// The number and colour parsers, fed the input as UTF-8 and as Latin-1 text.
// Invariants: nothing crashes; numbers are finite; rounding stays within a
// half of the number in range; a colour has no bits above 24.

#include "FuzzSupport.h"
#include "core/Colors.h"
#include "core/Numbers.h"
#include "preview/ColorMath.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace mte;
using namespace mte::fuzz;

void checkText(const QString& text)
{
    const double number = leadingNumber(text);
    check(std::isfinite(number), "a leading number is not finite");
    const std::int64_t rounded = roundHalfEven(number);
    if (std::fabs(number) < 9.0e18)
        check(std::fabs(double(rounded) - number) <= 0.5, "rounding moved more than a half");
    if (const auto narrow = toInt16(rounded))
        check(*narrow == rounded, "int16 narrowing changed the value");
    if (const auto narrow = toUInt8(rounded))
        check(*narrow == rounded, "uint8 narrowing changed the value");
    toByteHalfEven(number);

    const std::optional<std::uint32_t> tried = tryParseColor(text);
    const std::uint32_t color = parseColor(text);
    check(color == tried.value_or(0), "ParseColor and TryParseColor disagree");
    check(color <= 0xFFFFFF, "a colour has bits above 24");

    const Hls hls = rgbToHls(number, number / 2, -number);
    hlsToRgb(hls.hue, hls.lightness, hls.saturation);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkText(QString::fromUtf8(bytes));
    checkText(QString::fromLatin1(bytes));
    return 0;
}
