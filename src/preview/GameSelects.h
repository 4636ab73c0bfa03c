#pragma once

#include "GameScene.h"
#include "GameSource.h"

namespace mte {

// The items of a select or a select slide, in drawing order: its bar (Tex),
// its strip (TexSBG), its caption and its option values.
QList<GameItem> selectItems(
    const GameSource& source, const QString& screenPrefix, const QString& section, bool chosen);

// The text a button without texts of its own shows (an options screen's
// exit button), placed inside the button at (x, y).
std::optional<GameText> buttonOwnText(
    const GameSource& source, const QString& screenPrefix, const QString& section, double x, double y);

// The section the game shows chosen on a screen when the author chose none
// (the first select or slide of an options screen), from its listed tags.
QString defaultChosen(const QString& screenPrefix, const QStringList& tags);

} // namespace mte
