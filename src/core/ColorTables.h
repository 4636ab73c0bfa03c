// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace mte {

// A named colour: name and colour value ("71 175 247").
struct ColorRow {
    QString name;
    QString value;
};

// The colours a theme's keys can name: the theme's own [Colors] (one row
// per colour, empty rows free), the players' built-in colours, and the nine
// skin colours' three shades each. Colors.h fills and reads them.
struct ColorTables {
    std::array<ColorRow, 100> theme {};
    std::array<ColorRow, 18> player {};
    std::array<ColorRow, 27> skin {};
};

} // namespace mte
