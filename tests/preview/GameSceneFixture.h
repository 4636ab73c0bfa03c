// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/GameScreen.h"
#include "preview/TextureCache.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <initializer_list>

namespace mte::test {

// A game folder with one theme and one skin for the game look's tests:
// textures are written as JPEG (quality 100, flat areas of whole 16 px
// blocks, so they decode to the very colours written).
class GameSceneFixture {
public:
    GameSceneFixture()
    {
        source.gameDirectory = dir.path() + QLatin1Char('/');
        source.themeFile = dir.file(QStringLiteral("Themes/T.ini"));
        source.skinDirectory = dir.file(QStringLiteral("Skins/S"));
        source.skinFile = dir.file(QStringLiteral("Skins/S/S.ini"));
        source.languageFile = dir.file(QStringLiteral("Languages/English.ini"));
        source.skinColorName = QStringLiteral("Blue");
        QDir().mkpath(source.skinDirectory);
        QDir().mkpath(dir.file(QStringLiteral("Themes")));
    }

    // Colour blocks of 16 x 16 from the top left, a row of blocks per list.
    static QImage blocks(std::initializer_list<std::initializer_list<QRgb>> rows)
    {
        const int width = int(std::data(rows)[0].size());
        QImage image(16 * width, 16 * int(rows.size()), QImage::Format_RGB32);
        int y = 0;
        for (const auto& row : rows) {
            int x = 0;
            for (const QRgb colour : row) {
                for (int py = 0; py < 16; ++py)
                    for (int px = 0; px < 16; ++px)
                        image.setPixel(16 * x + px, 16 * y + py, colour);
                ++x;
            }
            ++y;
        }
        return image;
    }

    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format, 100)) << format;
        return bytes;
    }

    // A skin file of the skin folder, JPEG unless said otherwise.
    void texture(const QString& file, const QImage& image, const char* format = "JPG")
    {
        dir.write(QStringLiteral("Skins/S/") + file, encoded(image, format));
    }

    void skin(const QByteArray& text) { dir.write(QStringLiteral("Skins/S/S.ini"), text); }
    void theme(const QByteArray& text) { dir.write(QStringLiteral("Themes/T.ini"), text); }

    // The theme's sections that start with the prefix, in file order.
    QStringList tags(const QString& prefix) const
    {
        QStringList found;
        const QString text = QString::fromUtf8(readBytes(source.themeFile));
        static const QRegularExpression header(
            QStringLiteral("^\\[([^\\]]+)\\]"), QRegularExpression::MultilineOption);
        for (auto it = header.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (name.startsWith(prefix))
                found << name;
        }
        return found;
    }

    GameScene scene(const QString& prefix, const QString& chosen = {})
    {
        return readGameScene(source, prefix, tags(prefix), chosen);
    }

    GamePicture draw(const QString& prefix, const QString& chosen = {})
    {
        return drawGameScene(source, scene(prefix, chosen), cache);
    }

    TempDir dir;
    GameSource source;
    TextureCache cache;
};

// The sprites of a scene, in drawing order.
inline QList<GameSprite> spritesOf(const GameScene& scene)
{
    QList<GameSprite> sprites;
    for (const GameItem& item : scene.items) {
        if (const auto* sprite = std::get_if<GameSprite>(&item))
            sprites << *sprite;
    }
    return sprites;
}

inline QStringList tagsOf(const QList<DrawnElement>& elements)
{
    QStringList tags;
    for (const DrawnElement& element : elements)
        tags << element.tag;
    return tags;
}

// Colour channels within tolerance of each other, for what passes through JPEG.
inline bool near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace mte::test
