// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameScene.h"

#include <QImage>
#include <QString>

namespace mte {

class TextureCache;

// The largest texture side the game loads.
inline constexpr int GameTextureLimit = 1024;

// A Type value as the game reads it (the name exactly, blanks and letter case
// included); one it does not know at all is Flat.
GameTextureType gameTextureType(const QString& type);

// The texels of a decoded picture as the game samples them for a type,
// premultiplied ARGB32 (null for Flat, which has none).
QImage gameTexels(const QImage& decoded, GameTextureType type, bool whiteKey);

// What a sprite shows of a skin file over the pixels it covers (see
// GameCanvas::sample), kept in the cache; null when the file is no JPEG
// within the limit, or the sprite is Flat.
QImage gameSampled(TextureCache& textures, const QString& path, const GameSprite& sprite);

} // namespace mte
