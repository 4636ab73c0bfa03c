// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameScene.h"

#include <QImage>
#include <vector>

namespace mte {

// The game's 800 x 600 picture with its depth buffer: sprites are composited
// scanline by scanline, texel x clamp(colour x Int), alpha = texel alpha x
// the element's, blended over what is drawn.
class GameCanvas {
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    // The Z range the game draws.
    static constexpr double NearestZ = 1;
    static constexpr double FarthestZ = -100;

    GameCanvas(); // cleared white, no depth yet

    // Draws a sprite from its texture sampled over the pixels it covers
    // (sample()), or as a flat area of its colour when sampled is null. A
    // pixel is drawn only where the sprite's depth is at least that of every
    // earlier sprite covering it; the whole rectangle then takes its depth,
    // transparent texels included. False when no pixel was drawn.
    bool draw(const GameSprite& sprite, const QImage& sampled);

    // The sprite's part of its texels (premultiplied ARGB32) as it shows over
    // the pixels it covers, filtered linearly: what draw() takes. Kept
    // between draws, as it depends only on the texels, the crop and the
    // sprite's size and place within a pixel (sampleKey()).
    static QImage sample(const GameSprite& sprite, const QImage& texels);
    static QString sampleKey(const GameSprite& sprite);

    QImage& image() { return image_; }

    // The pixels a rectangle covers (pixel centres inside it; a negative
    // width or height mirrors), within the canvas.
    static QRect coveredPixels(const QRectF& rect);

private:
    QImage image_;
    std::vector<float> depth_;
};

} // namespace mte
