#include "GameText.h"

namespace mte {

// Placeholder until the game's text rules land: draws nothing.
std::optional<GameText> readGameText(
    const GameSource&, const QString&, QPointF, ElementKind, const GameTextContext&)
{
    return std::nullopt;
}

QRectF paintGameText(QImage*, const GameText&)
{
    return {};
}

} // namespace mte
