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

} // namespace mte
