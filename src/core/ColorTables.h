// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace mte {

// A colour value's three parts as drawing reads them.
struct ColorParts {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// A named colour: name and colour value ("71 175 247"), and the value's
// parts as parsed when the table was filled (partsOf the value they came
// from), so that a redraw does not parse a colour per element.
struct ColorRow {
    QString name;
    QString value;
    std::optional<ColorParts> parts = {};
    QString partsOf = {};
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
