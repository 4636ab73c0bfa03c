// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ElementMap.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <variant>

namespace mte {

// How the game look turns a texel into a pixel.
enum class GameTextureType {
    Plain, // opaque
    Transparent, // 254,254,254 and the key colour transparent, the rest opaque
    FontBlack, // white with alpha 255 - blue
    Flat, // a type the game does not know: the rectangle in the colour, untextured
};

// One textured (or flat) rectangle, as the game draws it.
struct GameSprite {
    QString tag; // the section it belongs to, for the element map
    ElementKind kind = ElementKind::Static;
    QString textureName; // the name in the skin's [Textures]; empty with Flat
    GameTextureType type = GameTextureType::Plain;
    bool whiteKey = false; // Transparent keys out white (statics) instead of black
    QRectF rect; // X, Y, W, H; a negative W or H mirrors
    QRectF crop { 0, 0, 1, 1 }; // the texture's part, 0..1 (TexX1, TexY1, TexX2 - TexX1, TexY2 - TexY1)
    float red = 1, green = 1, blue = 1; // colour x Int, each clamped to 0..1
    float alphaTop = 1, alphaBottom = 1; // the element's alpha, at the top and bottom rows (reflections)
    int z = 0;
    bool pickable = true; // recorded in the element map (a reflection or fade strip is not)
    // The Z the depth test uses, as the game reads it (a fraction); readGameScene
    // sets it, for the sprites of selects and slides too.
    double depth = 0;
    bool resizable = true; // sized by W and H (a chosen button by SelectW and SelectH is not)
};

// One text, as the game draws it.
struct GameText {
    QString tag;
    ElementKind kind = ElementKind::Text;
    QString wording; // what shows, "\n" breaking lines
    double x = 0, y = 0; // the first line's cell top, and X as Align takes it
    int font = 0;
    double size = 0;
    int align = 0; // 0 left, 1 centred on x, 2 ending at x
    double wrapWidth = 0; // W; 0 breaks only at "\n"
    float red = 0, green = 0, blue = 0;
};

using GameItem = std::variant<GameSprite, GameText>;

// A screen in the game's drawing order.
struct GameScene {
    QList<GameItem> items;
    // Elements the game hides (a collection's child, Visible not 1, a text of
    // size 0), at the place they would take: outlined when chosen in the tag list.
    QList<DrawnElement> hidden;
    // The elements the select chooser lists, in its order, and the one the
    // game shows chosen (index into it; -1 with none).
    QStringList selectable;
    int chosen = -1;
};

} // namespace mte
