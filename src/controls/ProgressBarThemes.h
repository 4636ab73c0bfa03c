#pragma once

#include <QRgb>
#include <array>

namespace mte::controls {

// The progress bar's 17 drawing colours. Entries 0/2 and 4/6 are the start
// and end of the two track bands, 8/10 and 12/14 those of the two filled
// bands, 16 the outline; each odd entry repeats the even one before it.
using BarColorTable = std::array<QRgb, 17>;

// Adds amount to each of red, green and blue, capped at 255.
QRgb lighten(QRgb color, int amount);
// The mean of red, green and blue as a grey.
QRgb greyed(QRgb color);

// Fills colors from theme 1 to 10 (10 is built from custom1, the filled
// part, and custom2, the track); gives false and leaves colors as they were
// for any other theme.
bool fillBarColors(BarColorTable& colors, int theme, QRgb custom1, QRgb custom2);

} // namespace mte::controls
