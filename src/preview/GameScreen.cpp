#include "GameScreen.h"

namespace mte {

// Placeholders until the game's drawing rules land.
GameScene readGameScene(const GameSource&, const QString&, const QStringList&, const QString&)
{
    return {};
}

GamePicture drawGameScene(const GameSource&, const GameScene& scene, TextureCache&)
{
    GamePicture picture;
    picture.image = QImage(800, 600, QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::white);
    picture.scene = scene;
    return picture;
}

} // namespace mte
