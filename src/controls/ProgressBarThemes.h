// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <array>

namespace mte::controls {

// The progress bar's 17 drawing colours. Entries 0/2 and 4/6 are the start
// and end of the two track bands, 8/10 and 12/14 those of the two filled
// bands, 16 the outline; each odd entry repeats the even one before it.
using BarColorTable = std::array<QRgb, 17>;

// The bar's colour themes, named by the colour of the filled part; the
// values are the numbers stored designs use. Custom is built from the two
// custom colours.
enum class BarTheme : int {
    Gold = 1,
    Olive = 2,
    Green = 3,
    Teal = 4,
    Indigo = 5,
    Magenta = 6,
    Red = 7,
    Azure = 8,
    Lime = 9,
    Custom = 10,
};

// Adds amount to each of red, green and blue, capped at 255.
QRgb lighten(QRgb color, int amount);
// The mean of red, green and blue as a grey.
QRgb greyed(QRgb color);

// Fills colors from theme (Custom is built from custom1, the filled part,
// and custom2, the track); gives false and leaves colors as they were for a
// theme without a name.
bool fillBarColors(BarColorTable& colors, BarTheme theme, QRgb custom1, QRgb custom2);

} // namespace mte::controls
