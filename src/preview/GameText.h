// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameScene.h"
#include "GameSource.h"

#include <QImage>
#include <QPointF>
#include <optional>

namespace mte {

// What a screen shows that the game fills in at run time.
struct GameTextContext {
    QString screenPrefix; // "Main", "OptionsGame", ...
    QString chosenTag; // the element drawn as chosen
};

// The text of a section as the game shows it, offset by a button's place;
// empty when the game draws nothing for it (no size, font 4 and above, no wording).
// A button's text (kind ButtonText) breaks only at "\n", whatever its W.
std::optional<GameText> readGameText(const GameSource& source, const QString& section, QPointF offset,
    ElementKind kind, const GameTextContext& context);

// Paints the text into an 800 x 600 image (null: measures only) and gives the
// rectangle its lines cover: each line's cell, 3 x Size high.
QRectF paintGameText(QImage* target, const GameText& text);

// The lines a text shows: its wording broken at "\n", and where W is given,
// before the word that would make a line wider than W.
QStringList gameTextLines(const GameText& text);

// A theme's number as the game reads it: a whole number (an optional sign
// and digits), or a decimal one; fallback when the key is missing or holds
// anything else.
int readGameInt(const GameSource& source, const QString& section, const QString& key, int fallback);
double readGameFloat(const GameSource& source, const QString& section, const QString& key, double fallback);

} // namespace mte
