#include "GameColors.h"

namespace mte {

// Placeholder until the game's colour rules land.
std::optional<GameColor> gameColor(const GameSource&, const QString&)
{
    return std::nullopt;
}

} // namespace mte
