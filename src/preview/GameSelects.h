// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameScene.h"
#include "GameSource.h"

namespace mte {

// The items of a select or a select slide, in drawing order: its bar (Tex),
// its strip (TexSBG), both Font Black, its caption and its option values
// (GameOptions.h). Slides carry their Z, selects 0; colours come from names
// only. Empty for a select the game does not show.
QList<GameItem> selectItems(
    const GameSource& source, const QString& screenPrefix, const QString& section, bool chosen);

// The text a button without texts of its own shows (an options screen's
// exit button: the language's SING_OPTIONS_EXIT), for the button placed at (x, y).
std::optional<GameText> buttonOwnText(
    const GameSource& source, const QString& screenPrefix, const QString& section, double x, double y);

// The section the game shows chosen on a screen when the author chose none
// (the first select or slide of an options screen, in the game's order), from
// its listed tags; empty on the other screens.
QString defaultChosen(const QString& screenPrefix, const QStringList& tags);

} // namespace mte
