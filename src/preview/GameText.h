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
std::optional<GameText> readGameText(const GameSource& source, const QString& section, QPointF offset,
    ElementKind kind, const GameTextContext& context);

// Paints the text into an 800 x 600 image (null: measures only) and gives the
// rectangle its lines cover.
QRectF paintGameText(QImage* target, const GameText& text);

} // namespace mte
