// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DrawingPrimitives.h"

#include "controls/SystemColors.h"

#include <QPainter>
#include <array>
#include <vector>

namespace mte::controls {

namespace {

// Paints on QImage surfaces what the controls are built from: blended colours, gradients, grey
// pictures and tiled backgrounds. Colours arrive as 0x00BBGGRR or system colours; blendColors and
// fillGradient resolve them, while gradientRamp expects them resolved already. fillGradient builds
// its gradient from one or two gradientRamp blocks that paintRamp copies in. paintGrayScale sends
// a picture through PixelRows24 and greyPixelRows and back, then writes it to the target pixel by
// pixel.
std::array<int, 3> channels(quint32 bgr)
{
    return { int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF) };
}

QRgb toRgb32(const std::array<int, 3>& c)
{
    return qRgb(c[0], c[1], c[2]);
}

} // namespace

quint32 blendColors(quint32 a, quint32 b, int weight)
{
    const auto ca = channels(resolveControlColorRgb(a));
    const auto cb = channels(resolveControlColorRgb(b));
    quint32 out = 0;
    for (int i = 0; i < 3; ++i) {
        // Each channel is weighed apart and rounded once at the end: 200 over 100 with weight 51
        // gives 40 + 80 = 120. The clamp below holds the result within a byte for weights outside
        // 0 to 255.
        const double v = ca[i] * double(weight) / 255.0 + cb[i] * double(255 - weight) / 255.0;
        out |= quint32(qBound(0, nearest(v), 255)) << (8 * i);
    }
    return out;
}

QImage gradientRamp(int w, int h, quint32 a, quint32 b, GradientKind kind)
{
    if (w < 1 || h < 1)
        return {};
    // A diagonal has one colour for each r + c, so a 4 x 3 block needs 4 + 3 - 1 = 6 entries.
    const int n = kind == GradientKind::Horizontal ? w : kind == GradientKind::Vertical ? h : w + h - 1;
    const int d = n - 1;
    const auto ca = channels(a);
    const auto cb = channels(b);
    std::vector<QRgb> table(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::array<int, 3> c {};
        // Multiplying before dividing keeps the steps in whole numbers: 0 to 255 over four pixels
        // gives 0, 85, 170, 255, and the last entry is exactly b. A single entry has d = 0 and
        // takes the middle colour instead of dividing by zero.
        for (int k = 0; k < 3; ++k)
            c[k] = d == 0 ? ca[k] / 2 + cb[k] / 2 : ca[k] + (cb[k] - ca[k]) * i / d;
        table[size_t(i)] = toRgb32(c);
    }

    QImage block(w, h, QImage::Format_RGB32);
    block.fill(qRgb(0, 0, 0));
    for (int r = 0; r < h; ++r) {
        auto* line = reinterpret_cast<QRgb*>(block.scanLine(r));
        for (int c = 0; c < w; ++c) {
            switch (kind) {
            case GradientKind::Horizontal:
                line[c] = table[size_t(c)];
                break;
            case GradientKind::Vertical:
                line[c] = table[size_t(r)];
                break;
            case GradientKind::DiagonalDown:
                line[c] = table[size_t(r + c)];
                break;
            case GradientKind::DiagonalUp:
                // Index 0 falls on the bottom-left pixel (r = h - 1, c = 0) and the last one, n -
                // 1, on the top-right.
                line[c] = table[size_t(h - 1 - r + c)];
                break;
            default:
                break; // other kinds stay black
            }
        }
    }
    return block;
}

namespace {

void paintRamp(QImage& surface, int x, int y, int w, int h, quint32 a, quint32 b, GradientKind kind)
{
    const QImage block = gradientRamp(w, h, a, b, kind);
    if (block.isNull())
        return;
    QPainter p(&surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, block);
}

} // namespace

void fillGradient(QImage& surface, int x, int y, int w, int h, quint32 c1, quint32 c2, GradientKind kind)
{
    if (kind == GradientKind::None || surface.isNull())
        return;
    // Equal colours give one flat fill whatever the kind, so a kind without a name is painted in
    // the colour here, not black.
    if (c1 == c2) {
        if (w > 0 && h > 0) {
            QPainter p(&surface);
            p.fillRect(QRect(x, y, w, h), resolveControlColor(c1));
        }
        return;
    }
    const quint32 a = resolveControlColorRgb(c2);
    const quint32 b = resolveControlColorRgb(c1);
    switch (kind) {
    case GradientKind::HorizontalMirrored:
        paintRamp(surface, x, y, nearest(w / 2.0), h, a, b, GradientKind::Horizontal);
        paintRamp(surface, nearest(x + w / 2.0 - 1), y, nearest(w / 2.0), h, b, a, GradientKind::Horizontal);
        break;
    case GradientKind::VerticalMirrored:
        paintRamp(surface, x, y, w, nearest(h / 2.0), a, b, GradientKind::Vertical);
        // The lower half starts on the last row of the upper one: with y = 0 and h = 10 the first
        // covers rows 0 to 4 and the second rows 4 to 9, back from b to a.
        paintRamp(
            surface, x, nearest(y + h / 2.0 - 1), w, nearest(h / 2.0 + 1), b, a, GradientKind::Vertical);
        break;
    default:
        paintRamp(surface, x, y, w, h, a, b, kind);
        break;
    }
}

PixelRows24 PixelRows24::fromImage(const QImage& image)
{
    PixelRows24 rows;
    if (image.isNull())
        return rows;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rows.width = rgb.width();
    rows.height = rgb.height();
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes and get a stride of 16.
    rows.stride = (rows.width * 3 + 3) / 4 * 4;
    rows.bytes = QByteArray(qsizetype(rows.stride) * rows.height, '\0');
    for (int r = 0; r < rows.height; ++r) {
        // Row 0 of the buffer is the bottom row of the image; toImage turns the order back.
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(rows.height - 1 - r));
        char* dst = rows.bytes.data() + qsizetype(r) * rows.stride;
        for (int c = 0; c < rows.width; ++c) {
            dst[3 * c] = char(qBlue(src[c]));
            dst[3 * c + 1] = char(qGreen(src[c]));
            dst[3 * c + 2] = char(qRed(src[c]));
        }
    }
    return rows;
}

QImage PixelRows24::toImage() const
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int r = 0; r < height; ++r) {
        const auto* src
            = reinterpret_cast<const uchar*>(bytes.constData()) + qsizetype(height - 1 - r) * stride;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (int c = 0; c < width; ++c)
            dst[c] = qRgb(src[3 * c + 2], src[3 * c + 1], src[3 * c]);
    }
    return image;
}

void greyPixelRows(PixelRows24& rows)
{
    auto* data = reinterpret_cast<uchar*>(rows.bytes.data());
    for (int r = 0; r < rows.height; ++r) {
        uchar* px = data + qsizetype(r) * rows.stride;
        for (int c = 0; c < rows.width; ++c, px += 3) {
            const auto grey = uchar((px[0] + px[1] + px[2]) / 3);
            px[0] = px[1] = px[2] = grey;
        }
    }
}

bool paintGrayScale(QImage& target, const ToolbarPicture& picture, int left, int top, int width, int height)
{
    if (picture.isNull() || target.isNull())
        return false;
    const QImage& source = picture.image();
    if (width == -1)
        width = source.width();
    if (height == -1)
        height = source.height();
    if (width <= 0 || height <= 0)
        return false;
    // Clipping to the target keeps the copy loop inside both images, since r - top and c - left
    // then stay below height and width.
    const QRect dest = QRect(left, top, width, height).intersected(target.rect());
    if (dest.isEmpty())
        return false;

    // An icon's colour part is black where its mask is set (transparent).
    QImage colour = source.convertToFormat(QImage::Format_RGB32);
    QImage mask;
    if (picture.isIcon()) {
        mask = QImage(source.size(), QImage::Format_RGB32);
        for (int r = 0; r < source.height(); ++r) {
            const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(r));
            auto* col = reinterpret_cast<QRgb*>(colour.scanLine(r));
            auto* msk = reinterpret_cast<QRgb*>(mask.scanLine(r));
            for (int c = 0; c < source.width(); ++c) {
                const bool transparent = qAlpha(src[c]) < 128;
                // White in the mask keeps the target's pixel under the AND and black clears it;
                // the colour is blacked out where the mask is white, so the OR adds nothing there.
                msk[c] = transparent ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                if (transparent)
                    col[c] = qRgb(0, 0, 0);
            }
        }
    }

    PixelRows24 rows = PixelRows24::fromImage(colour);
    greyPixelRows(rows);
    QImage grey = rows.toImage();
    // Colour and mask are stretched by the same nearest-pixel method, so they stay aligned and the
    // mask stays pure black and white.
    if (grey.size() != QSize(width, height)) {
        grey = grey.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!mask.isNull())
            mask = mask.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The loop writes QRgb values straight into the scan lines, which needs 32 bits a pixel. The
    // caller's image itself changes format here.
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = target.convertToFormat(QImage::Format_RGB32);

    for (int r = dest.top(); r <= dest.bottom(); ++r) {
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(r));
        const auto* g = reinterpret_cast<const QRgb*>(grey.constScanLine(r - top));
        const auto* m = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(r - top));
        for (int c = dest.left(); c <= dest.right(); ++c) {
            const QRgb gp = g[c - left];
            // Bitmaps are copied; icons go AND mask, then OR grey.
            dst[c] = m ? (((dst[c] & m[c - left]) | gp) | 0xFF000000u) : gp;
        }
    }
    return true;
}

void tileBackground(QImage& surface, const ToolbarPicture& picture, int left, int top, int right, int bottom)
{
    if (!picture.isBitmap() || surface.isNull() || right <= left || bottom <= top)
        return;
    QPainter p(&surface);
    QBrush brush(picture.image());
    // Shifts the pattern so that its first tile starts at (left, top); an untransformed brush
    // would count tiles from the surface's origin.
    brush.setTransform(QTransform::fromTranslate(left, top));
    p.fillRect(QRect(left, top, right - left, bottom - top), brush);
}

} // namespace mte::controls
