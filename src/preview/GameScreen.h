// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameScene.h"
#include "GameSource.h"

#include <QImage>

namespace mte {

class TextureCache;

// One screen drawn by the game's rules.
struct GamePicture {
    QImage image; // 800 x 600
    ElementMap map; // what is drawn where, pickable
    GameScene scene; // the scene drawn, its hidden elements with the sprites that drew nothing
};

// Reads the screen (its listed tags, in file order) into the game's drawing order.
// chosenTag is the element the author chose with the select chooser (empty: the
// screen's default).
GameScene readGameScene(
    const GameSource& source, const QString& screenPrefix, const QStringList& tags, const QString& chosenTag);

// Draws a scene.
GamePicture drawGameScene(const GameSource& source, const GameScene& scene, TextureCache& textures);

} // namespace mte
