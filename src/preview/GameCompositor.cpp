// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameCompositor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mte {

namespace {

using Texel = std::uint32_t; // premultiplied ARGB

// x scaled by a / 255 in every byte.
inline Texel byteMul(Texel x, std::uint32_t a)
{
    // Two bytes are scaled at once, each in a 16-bit lane: blue and red here, green and alpha
    // below. The largest product, 255 x 255 = 65025, still fits its lane.
    std::uint32_t t = (x & 0xff00ffu) * a;
    // Divides by 255 with rounding, without a division. For 255 x 128 = 32640: 32640 + 127 + 128 =
    // 32895, and the shift by 8 gives 128.
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    // These two bytes already end in the upper half of their lanes, where alpha and green belong,
    // so they are masked but not shifted back.
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// a and b mixed, w / 256 of b.
inline Texel mix(Texel a, Texel b, std::uint32_t w)
{
    // w must not exceed 256, or this unsigned difference wraps. As both weights add up to 256, a
    // lane holds at most 255 x 256 and never spills into the next.
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
    const std::uint32_t ag = (((a >> 8) & 0xff00ffu) * v + ((b >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// Where one pixel column or row samples the texture: the two texels around
// the sampling point and the weight of the second (0..256).
struct Tap {
    int first = 0, second = 0;
    std::uint32_t weight = 0;
};

// Linear filtering, clamped at the texture's edges, of the point at
// coordinate (0..1) of a texture size texels long.
Tap tapAt(double coordinate, int size)
{
    // Texel centres lie at half positions, hence the 0.5. With 4 texels, coordinate 0.5 gives 1.5:
    // texels 1 and 2, weight 128. Coordinate 0 would give -0.5 and is held at texel 0.
    const double texel = std::clamp(coordinate * size - 0.5, 0.0, double(size - 1));
    Tap tap;
    tap.first = int(texel);
    tap.second = std::min(tap.first + 1, size - 1);
    tap.weight = std::uint32_t(std::lround((texel - tap.first) * 256));
    // A fraction such as 0.999 rounds to 256, all of the second texel. Moving on to that texel
    // with weight 0 gives the same colour and lets sample() skip the mixing.
    if (tap.weight >= 256) {
        tap.first = tap.second;
        tap.weight = 0;
    }
    return tap;
}

// Byte tables of colour x Int x alpha for the channels, and alpha for alpha.
struct Tint {
    std::array<std::uint8_t, 256> red {}, green {}, blue {}, alpha {};

    void set(float r, float g, float b, float a)
    {
        // 16-bit factors: made for every row of a reflection, so no rounding calls
        const auto factor
            = [a](float c) { return std::uint32_t(std::lround(std::clamp(c, 0.0f, 1.0f) * a * 65536)); };
        // Each colour is clamped before alpha is applied, so an intensity above 1 saturates and
        // does not make up for a low alpha. The channels take alpha as well because the texels are
        // premultiplied. Colour 1 at alpha 0.5 gives 32768, which turns 200 into 100.
        const std::uint32_t fr = factor(r), fg = factor(g), fb = factor(b), fa = factor(1);
        for (std::uint32_t v = 0; v < 256; ++v) {
            red[v] = std::uint8_t((v * fr + 32768) >> 16);
            green[v] = std::uint8_t((v * fg + 32768) >> 16);
            blue[v] = std::uint8_t((v * fb + 32768) >> 16);
            alpha[v] = std::uint8_t((v * fa + 32768) >> 16);
        }
    }
    Texel apply(Texel t) const
    {
        return (Texel(alpha[t >> 24]) << 24) | (Texel(red[(t >> 16) & 0xff]) << 16)
            | (Texel(green[(t >> 8) & 0xff]) << 8) | Texel(blue[t & 0xff]);
    }
};

inline Texel over(Texel source, Texel target)
{
    // Both texels are premultiplied, so the source is added as it is and only the target is
    // scaled. The sum cannot overflow a byte as long as no source channel exceeds the source's
    // alpha: at alpha 128, white below adds 127, giving 255.
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255)
        return source;
    return source + byteMul(target, 255 - alpha);
}

} // namespace

// A depth of minus infinity lets the first sprite over a pixel pass the test in draw(), whatever
// its Z.
GameCanvas::GameCanvas()
    : image_(Width, Height, QImage::Format_ARGB32_Premultiplied)
    , depth_(std::size_t(Width) * Height, -std::numeric_limits<float>::infinity())
{
    image_.fill(Qt::white);
}

QRect GameCanvas::coveredPixels(const QRectF& rect)
{
    // A mirrored rectangle has its right edge left of its left one, so the edges are put in order
    // first.
    const double left = std::min(rect.left(), rect.right()), right = std::max(rect.left(), rect.right());
    const double top = std::min(rect.top(), rect.bottom()), bottom = std::max(rect.top(), rect.bottom());
    const auto edge
        = [](double at, int limit) { return int(std::clamp(std::ceil(at - 0.5), 0.0, double(limit))); };
    // Pixel i counts when its centre i + 0.5 is at or after the first edge and before the second.
    // From 10.2 to 12.6 that is pixels 10, 11 and 12. Rectangles sharing an edge never both take a
    // pixel there. The clamp comes before the conversion to int, so far-off coordinates cannot
    // overflow it.
    const int x0 = edge(left, Width), x1 = edge(right, Width);
    const int y0 = edge(top, Height), y1 = edge(bottom, Height);
    if (x0 >= x1 || y0 >= y1)
        return {};
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QString GameCanvas::sampleKey(const GameSprite& sprite)
{
    // Places are taken relative to the first covered pixel, so sprites of one size at x = 10.25
    // and x = 40.25 share a key. The covered size is part of it because the canvas edge may cut
    // the sprite. The texture is not, so keys compare only among sprites of the same texels.
    const QRect pixels = coveredPixels(sprite.rect);
    QString key;
    for (const double part : { sprite.rect.x() - pixels.x(), sprite.rect.y() - pixels.y(),
             sprite.rect.width(), sprite.rect.height(), double(pixels.width()), double(pixels.height()),
             sprite.crop.x(), sprite.crop.y(), sprite.crop.width(), sprite.crop.height() })
        key += QString::number(part, 'g', 17) + QLatin1Char(' ');
    return key;
}

QImage GameCanvas::sample(const GameSprite& sprite, const QImage& texels)
{
    const QRectF& rect = sprite.rect;
    const QRect pixels = coveredPixels(rect);
    // The loops below read raw 32-bit texels, so other formats are refused. draw() takes a null
    // image as a flat area, so a caller has to tell the two cases apart.
    if (pixels.isEmpty() || texels.isNull() || texels.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    std::vector<Tap> columns(std::size_t(pixels.width()));
    for (int i = 0; i < pixels.width(); ++i) {
        // With a negative width, x() is the right edge and the fraction runs backwards, which
        // mirrors the picture: for x = 100 and width -50, pixel 60 lies at 0.79. The width cannot
        // be 0 here, as such a rectangle covers no pixels.
        const double along = (pixels.left() + i + 0.5 - rect.x()) / rect.width();
        columns[std::size_t(i)] = tapAt(sprite.crop.x() + along * sprite.crop.width(), texels.width());
    }
    QImage sampled(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const double along = (pixels.top() + y + 0.5 - rect.y()) / rect.height();
        const Tap row = tapAt(sprite.crop.y() + along * sprite.crop.height(), texels.height());
        const auto* upper = reinterpret_cast<const Texel*>(texels.constScanLine(row.first));
        const auto* lower = reinterpret_cast<const Texel*>(texels.constScanLine(row.second));
        auto* target = reinterpret_cast<Texel*>(sampled.scanLine(y));
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const Tap& column = columns[x];
            Texel texel = upper[column.first];
            if (column.weight != 0)
                texel = mix(texel, upper[column.second], column.weight);
            if (row.weight != 0) {
                Texel below = lower[column.first];
                if (column.weight != 0)
                    below = mix(below, lower[column.second], column.weight);
                texel = mix(texel, below, row.weight);
            }
            target[x] = texel;
        }
    }
    return sampled;
}

bool GameCanvas::draw(const GameSprite& sprite, const QImage& sampled)
{
    const QRectF& rect = sprite.rect;
    const QRect pixels = coveredPixels(rect);
    if (pixels.isEmpty())
        return false;
    const bool flat = sampled.isNull();
    if (!flat && (sampled.size() != pixels.size() || sampled.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const auto depth = float(sprite.depth);
    const bool untinted = sprite.red >= 1 && sprite.green >= 1 && sprite.blue >= 1;
    Tint tint;
    // Outside the clamped range, so the first row always builds the tables. After that they are
    // rebuilt only when alpha changes from row to row.
    float tintAlpha = -1;
    bool drawn = false;
    for (int y = 0; y < pixels.height(); ++y) {
        const int py = pixels.top() + y;
        // Measured from y(), so a negative height turns the alpha gradient over along with the
        // picture.
        const double along = (py + 0.5 - rect.y()) / rect.height();
        const float alpha
            = std::clamp(float(sprite.alphaTop + (sprite.alphaBottom - sprite.alphaTop) * along), 0.0f, 1.0f);
        if (alpha != tintAlpha) {
            tint.set(sprite.red, sprite.green, sprite.blue, alpha);
            tintAlpha = alpha;
        }
        const bool asIs = untinted && alpha >= 1;
        const Texel* from = flat ? nullptr : reinterpret_cast<const Texel*>(sampled.constScanLine(y));
        auto* target = reinterpret_cast<Texel*>(image_.scanLine(py)) + pixels.left();
        float* depths = depth_.data() + std::size_t(py) * Width + pixels.left();
        // An opaque white texel, tinted, is the premultiplied flat colour: pure red at alpha 0.5
        // becomes 0x80800000.
        const Texel flatTexel = tint.apply(0xffffffffu);
        for (int x = 0; x < pixels.width(); ++x) {
            if (depth < depths[x])
                continue;
            depths[x] = depth;
            drawn = true;
            if (flat)
                target[x] = over(flatTexel, target[x]);
            else
                target[x] = over(asIs ? from[x] : tint.apply(from[x]), target[x]);
        }
    }
    return drawn;
}

} // namespace mte
