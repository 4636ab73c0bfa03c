// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameSource.h"

#include <optional>

namespace mte {

struct GameColor {
    float red = 0, green = 0, blue = 0; // 0..1
};

// A colour name as the game resolves it: its built-in names (ColorDark,
// ColorLight, ColorLightest, the players' and the fixed ones) first, then the
// theme's [Colors]; names match case-sensitively. Empty when unknown.
std::optional<GameColor> gameColor(const GameSource& source, const QString& name);

// One of the game's nine skin colours ("Blue" ... "Black"), as its Dark
// shade; empty for any other name.
std::optional<GameColor> skinColor(const QString& name);

// The next lighter shade: the square root of each channel.
GameColor lighterShade(GameColor color);

} // namespace mte
