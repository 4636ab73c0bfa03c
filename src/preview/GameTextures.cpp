// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameTextures.h"

#include "GameCompositor.h"
#include "TextureCache.h"

#include <array>

namespace mte {

namespace {

// Types the game knows and draws here as Plain.
const std::array<const char16_t*, 9> PlainLike { u"Transparent Range", u"Font", u"Font Outline",
    u"Font Outline 2", u"Alpha Black Colored", u"Font Gray", u"Arrow", u"Note Plain", u"Note Transparent" };

constexpr QRgb KeyGrey = 0xFEFEFE; // transparent under every key

QImage keyed(const QImage& decoded, QRgb key)
{
    // Gives a 32-bit image of its own, so the loop can write whole pixels without touching
    // decoded.
    QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off because both keys are plain colours without it.
            const QRgb rgb = line[x] & 0xFFFFFF;
            // Matches are exact: with the white key, FFFFFF and FEFEFE vanish while FDFDFD stays.
            // A vanished pixel is all zero, since premultiplied colour may not exceed its alpha;
            // every other pixel becomes opaque.
            line[x] = rgb == KeyGrey || rgb == key ? 0 : (line[x] | 0xFF000000u);
        }
    }
    return image;
}

// Reads decoded as 32-bit pixels without converting, so it must arrive in such a format.
QImage fontBlack(const QImage& decoded)
{
    QImage image(decoded.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only blue counts: 0 gives opaque white, 255 gives nothing, and 55 gives alpha 200 in
            // all four channels.
            const QRgb a = 255 - qBlue(from[x]);
            to[x] = (a << 24) | (a << 16) | (a << 8) | a; // white, premultiplied
        }
    }
    return image;
}

} // namespace

GameTextureType gameTextureType(const QString& type)
{
    if (type == u"Plain")
        return GameTextureType::Plain;
    if (type == u"Transparent")
        return GameTextureType::Transparent;
    if (type == u"Font Black")
        return GameTextureType::FontBlack;
    for (const char16_t* known : PlainLike) {
        if (type == QStringView(known))
            return GameTextureType::Plain;
    }
    // Flat leaves the sprite without texels, so gameTexels and gameSampled both give a null image.
    return GameTextureType::Flat;
}

QImage gameTexels(const QImage& decoded, GameTextureType type, bool whiteKey)
{
    switch (type) {
    case GameTextureType::Plain:
        return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    case GameTextureType::Transparent:
        // The only type for which whiteKey changes the texels.
        return keyed(decoded, whiteKey ? 0xFFFFFF : 0x000000);
    case GameTextureType::FontBlack:
        return fontBlack(decoded);
    case GameTextureType::Flat:
        break;
    }
    return {};
}

QImage gameSampled(TextureCache& textures, const QString& path, const GameSprite& sprite)
{
    if (sprite.type == GameTextureType::Flat)
        return {};
    // The variant has to name everything the result depends on: type, key colour and sampling.
    // Anything new that alters the texels belongs here too, or sprites that differ would share one
    // kept image.
    const QString variant = QStringLiteral("game %1 %2 ").arg(int(sprite.type)).arg(sprite.whiteKey ? 1 : 0)
        + GameCanvas::sampleKey(sprite);
    // The callback holds sprite by reference, so it must not outlive the caller's sprite.
    return textures.derivedJpeg(path, GameTextureLimit, variant, [&sprite](const QImage& decoded) {
        return GameCanvas::sample(sprite, gameTexels(decoded, sprite.type, sprite.whiteKey));
    });
}

} // namespace mte
