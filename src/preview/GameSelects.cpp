#include "GameSelects.h"

namespace mte {

// Placeholders until the game's select rules land.
QList<GameItem> selectItems(const GameSource&, const QString&, const QString&, bool)
{
    return {};
}

std::optional<GameText> buttonOwnText(const GameSource&, const QString&, const QString&, double, double)
{
    return std::nullopt;
}

QString defaultChosen(const QString&, const QStringList&)
{
    return {};
}

} // namespace mte
