// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ProgressBarThemes.h"

#include <algorithm>

namespace mte::controls {

namespace {

// Turns a theme number into the 17-entry colour table a bar is drawn with. fillBarColors() takes
// nine base colours, either a row of the fixed table or shades that lighten() makes from two
// custom colours, and spreads them over the even and odd entries. A number without a theme is
// turned away before the table is touched. greyed() stands apart and works on one colour at a
// time.
constexpr int BuiltInThemes = 9; // BarTheme::Gold to BarTheme::Lime
constexpr int ThemeEntries = 9; // entries 0, 2, ..., 16

constexpr QRgb rgb(int r, int g, int b)
{
    return 0xFF000000u | QRgb(r) << 16 | QRgb(g) << 8 | QRgb(b);
}

// Row n - 1 belongs to theme number n and column i to table entry 2 * i, so the rows must stay in
// the order of the BarTheme values.
constexpr std::array<std::array<QRgb, ThemeEntries>, BuiltInThemes> Themes { {
    { rgb(248, 246, 242), rgb(233, 227, 211), rgb(226, 215, 182), rgb(239, 233, 215), rgb(251, 244, 223),
        rgb(239, 213, 133), rgb(203, 166, 57), rgb(237, 224, 187), rgb(204, 168, 62) },
    { rgb(247, 248, 242), rgb(231, 233, 211), rgb(222, 226, 182), rgb(237, 239, 215), rgb(249, 251, 223),
        rgb(230, 239, 133), rgb(190, 203, 57), rgb(233, 237, 187), rgb(192, 204, 62) },
    { rgb(242, 248, 243), rgb(211, 233, 213), rgb(182, 226, 186), rgb(215, 239, 217), rgb(223, 251, 225),
        rgb(133, 239, 142), rgb(57, 203, 70), rgb(187, 237, 191), rgb(62, 204, 74) },
    { rgb(242, 248, 247), rgb(211, 233, 231), rgb(182, 226, 222), rgb(215, 239, 237), rgb(223, 251, 249),
        rgb(133, 239, 230), rgb(57, 203, 190), rgb(187, 237, 233), rgb(62, 204, 192) },
    { rgb(243, 242, 248), rgb(213, 211, 233), rgb(186, 182, 226), rgb(217, 215, 239), rgb(225, 223, 251),
        rgb(142, 133, 239), rgb(70, 57, 203), rgb(191, 187, 237), rgb(74, 62, 204) },
    { rgb(248, 242, 247), rgb(233, 211, 231), rgb(226, 182, 222), rgb(239, 215, 237), rgb(251, 223, 249),
        rgb(239, 133, 230), rgb(203, 57, 190), rgb(237, 187, 233), rgb(204, 62, 192) },
    { rgb(248, 242, 242), rgb(233, 211, 211), rgb(226, 182, 182), rgb(239, 215, 215), rgb(251, 223, 223),
        rgb(239, 133, 133), rgb(203, 57, 57), rgb(237, 187, 187), rgb(204, 62, 62) },
    { rgb(250, 253, 254), rgb(228, 243, 252), rgb(199, 230, 249), rgb(237, 247, 253), rgb(225, 247, 255),
        rgb(67, 208, 255), rgb(63, 112, 233), rgb(63, 226, 246), rgb(23, 139, 211) },
    { rgb(231, 243, 232), rgb(225, 219, 225), rgb(179, 189, 179), rgb(226, 238, 226), rgb(223, 251, 223),
        rgb(108, 255, 108), rgb(26, 228, 26), rgb(217, 244, 217), rgb(188, 184, 188) },
} };

} // namespace

QRgb lighten(QRgb color, int amount)
{
    // A component of 100 raised by 180 gives 255 instead of wrapping round to 24; the lower bound
    // matters only for a negative amount.
    const auto up = [amount](int c) { return std::clamp(c + amount, 0, 255); };
    return qRgb(up(qRed(color)), up(qGreen(color)), up(qBlue(color)));
}

QRgb greyed(QRgb color)
{
    // A third of an integer sum never ends in .5, so adding 1 before the
    // division rounds it to the nearest whole number.
    const int mean = (qRed(color) + qGreen(color) + qBlue(color) + 1) / 3;
    // Components 10, 11 and 11 add up to 32, and (32 + 1) / 3 gives 11 for a mean of 10.67.
    return qRgb(mean, mean, mean);
}

bool fillBarColors(BarColorTable& colors, BarTheme theme, QRgb custom1, QRgb custom2)
{
    std::array<QRgb, ThemeEntries> entries {};
    const int number = int(theme);
    if (number >= 1 && number <= BuiltInThemes) {
        entries = Themes[std::size_t(number - 1)];
    } else if (theme == BarTheme::Custom) {
        // Four track shades from custom2, four shades of the filled part from custom1, then the
        // outline, which is custom1 itself.
        entries = { lighten(custom2, 180), lighten(custom2, 50), custom2, lighten(custom2, 80),
            lighten(custom1, 180), lighten(custom1, 50), custom1, lighten(custom1, 80), custom1 };
    } else {
        return false;
    }
    for (std::size_t i = 0; i < ThemeEntries; ++i) {
        // custom1 and custom2 enter the list as passed, perhaps without alpha, so opacity is
        // forced here.
        colors[2 * i] = entries[i] | 0xFF000000u;
        // For i = 8 the odd partner would be entry 17, one past the end of the table.
        if (2 * i + 1 < colors.size())
            colors[2 * i + 1] = colors[2 * i];
    }
    return true;
}

} // namespace mte::controls
