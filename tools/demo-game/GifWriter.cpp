// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifWriter.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace demogame {
namespace {

// Turns an image into GIF bytes in three steps: toIndexed reduces the pixels to palette indices,
// lzwEncode packs those indices into a bit stream, and encodeGif wraps both in the header, colour
// table and data blocks. Palette index 0 is set aside for transparent pixels throughout, so
// colours start at 1. No state is kept between calls.
constexpr int PaletteSize = 256;
constexpr int TransparentIndex = 0;

struct IndexedImage {
    std::array<QRgb, PaletteSize> palette {};
    std::vector<std::uint8_t> pixels;
    bool hasTransparency = false;
};

bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

// Colours are counted in 15-bit buckets; the 255 fullest buckets' mean
// colours form the palette, and every bucket maps to its nearest entry.
int bucketOf(QRgb pixel)
{
    // Keeps the top five bits of each channel: red 255, green 128, blue 8 become 31, 16 and 1, so
    // the bucket is 31744 + 512 + 1 = 32257.
    return ((qRed(pixel) >> 3) << 10) | ((qGreen(pixel) >> 3) << 5) | (qBlue(pixel) >> 3);
}

// Fills the palette and returns a table from bucket to palette index. Buckets without opaque
// pixels keep a placeholder index, so look up only opaque pixels of the same image.
std::vector<std::uint8_t> popularPalette(const QImage& image, std::array<QRgb, PaletteSize>& palette)
{
    constexpr int Buckets = 1 << 15;
    struct Sum {
        long long r = 0, g = 0, b = 0, count = 0;
    };
    std::vector<Sum> sums(Buckets);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isTransparent(pixel))
                continue;
            Sum& sum = sums[std::size_t(bucketOf(pixel))];
            sum.r += qRed(pixel);
            sum.g += qGreen(pixel);
            sum.b += qBlue(pixel);
            ++sum.count;
        }
    }
    // The exact attempt in toIndexed has already stored colours here; they would otherwise survive
    // in entries that no bucket fills.
    palette.fill(0);
    std::vector<int> order(Buckets);
    std::iota(order.begin(), order.end(), 0);
    // Stable sorting leaves equally full buckets in bucket order, so the same image gives the same
    // palette.
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return sums[std::size_t(a)].count > sums[std::size_t(b)].count; });
    int used = 0;
    // Stopping at the first empty bucket also prevents a division by zero below. Fewer than 255
    // entries may result, since one bucket can hold up to 512 different colours.
    for (int i = 0; i < PaletteSize - 1 && sums[std::size_t(order[std::size_t(i)])].count > 0; ++i) {
        const Sum& sum = sums[std::size_t(order[std::size_t(i)])];
        palette[std::size_t(i + 1)]
            = qRgb(int(sum.r / sum.count), int(sum.g / sum.count), int(sum.b / sum.count));
        ++used;
    }

    std::vector<std::uint8_t> nearest(Buckets, 1);
    for (int bucket = 0; bucket < Buckets; ++bucket) {
        if (sums[std::size_t(bucket)].count == 0)
            continue;
        const Sum& sum = sums[std::size_t(bucket)];
        const long long r = sum.r / sum.count, g = sum.g / sum.count, b = sum.b / sum.count;
        long long best = -1;
        // A bucket with its own entry finds it at distance 0. On a tie the lower index wins, which
        // belongs to a bucket at least as full.
        for (int i = 1; i <= used; ++i) {
            const QRgb c = palette[std::size_t(i)];
            const long long d = (qRed(c) - r) * (qRed(c) - r) + (qGreen(c) - g) * (qGreen(c) - g)
                + (qBlue(c) - b) * (qBlue(c) - b);
            if (best < 0 || d < best) {
                best = d;
                nearest[std::size_t(bucket)] = std::uint8_t(i);
            }
        }
    }
    return nearest;
}

// Index 0 is kept for transparency, so at most 255 colours fit exactly.
IndexedImage toIndexed(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage out;
    out.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));

    QHash<QRgb, int> exact;
    bool fits = true;
    for (int y = 0; y < image.height() && fits; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isTransparent(pixel))
                continue;
            // Partly transparent pixels count as opaque from alpha 128 up, so 0xC0102030 and
            // 0xFF102030 share one entry.
            const QRgb opaque = pixel | 0xFF000000u;
            if (!exact.contains(opaque)) {
                // Tested before inserting, so the 256th distinct colour gives up and the highest
                // index stays 255, which fits a byte. The break leaves only this row; the outer
                // loop stops on fits.
                if (exact.size() == PaletteSize - 1) {
                    fits = false;
                    break;
                }
                const int index = int(exact.size()) + 1;
                exact.insert(opaque, index);
                out.palette[std::size_t(index)] = opaque;
            }
        }
    }
    std::vector<std::uint8_t> bucketIndex;
    if (!fits)
        bucketIndex = popularPalette(image, out.palette);

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isTransparent(pixel)) {
                // Set in this pass because the first one can stop before it reaches a transparent
                // pixel.
                out.hasTransparency = true;
                out.pixels.push_back(TransparentIndex);
            } else if (fits) {
                out.pixels.push_back(std::uint8_t(exact.value(pixel | 0xFF000000u)));
            } else {
                out.pixels.push_back(bucketIndex[bucketOf(pixel)]);
            }
        }
    }
    return out;
}

// Packs variable-width codes least significant bit first.
class BitPacker {
public:
    // Fewer than 8 bits remain between calls, so a 12-bit code needs at most 19 bits of the
    // buffer. Putting 256 and then 257 at width 9 gives 0x00, 0x03 and, after finish, 0x02.
    void put(int code, int width)
    {
        buffer_ |= std::uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray finish()
    {
        if (bits_ > 0)
            bytes_.append(char(buffer_ & 0xFF));
        buffer_ = 0;
        bits_ = 0;
        return bytes_;
    }

private:
    QByteArray bytes_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

// Writes the longest known run as one code and learns that run plus the next byte. Four pixels of
// value 7 give the codes 256, 7, 258, 7, 257, where 258 stands for the pair 7 7.
QByteArray lzwEncode(const std::vector<std::uint8_t>& pixels)
{
    // Must match the minimum code size byte that encodeGif writes.
    constexpr int MinCodeSize = 8;
    constexpr int ClearCode = 1 << MinCodeSize;
    constexpr int EndCode = ClearCode + 1;
    constexpr int MaxCode = 4095;

    BitPacker out;
    QHash<std::uint32_t, int> table; // (prefix code << 8 | byte) -> code
    int width = MinCodeSize + 1;
    int nextCode = EndCode + 1;
    out.put(ClearCode, width);

    if (pixels.empty()) {
        out.put(EndCode, width);
        return out.finish();
    }

    int prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint8_t byte = pixels[i];
        const std::uint32_t key = (std::uint32_t(prefix) << 8) | byte;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        out.put(prefix, width);
        if (nextCode <= MaxCode) {
            table.insert(key, nextCode);
            // The decoder widens its codes one step later than the encoder adds them.
            if (nextCode == (1 << width) && width < 12)
                ++width;
            ++nextCode;
        } else {
            // The table is full. The clear code still goes out at the old width, because the
            // decoder resets only after reading it.
            out.put(ClearCode, width);
            table.clear();
            width = MinCodeSize + 1;
            nextCode = EndCode + 1;
        }
        prefix = byte;
    }
    // The loop writes a prefix only on a miss, so the last run is still pending here.
    out.put(prefix, width);
    out.put(EndCode, width);
    return out.finish();
}

// Low byte first, as GIF stores its numbers: 800 is 0x0320 and becomes 0x20, 0x03.
void putWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage& image)
{
    const IndexedImage indexed = toIndexed(image);
    QByteArray out("GIF89a");
    putWord(out, image.width());
    putWord(out, image.height());
    out.append(char(0xF7)); // global colour table, 8 bits per colour, 256 entries
    out.append(char(0)); // background colour index
    out.append(char(0)); // square pixels
    for (const QRgb colour : indexed.palette) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    if (indexed.hasTransparency) {
        // The length comes from sizeof because the zero bytes would end a C string early. This
        // block must precede the image it applies to.
        const char control[]
            = { '\x21', '\xF9', '\x04', '\x01', '\x00', '\x00', char(TransparentIndex), '\x00' };
        out.append(control, sizeof control);
    }
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width());
    putWord(out, image.height());
    out.append(char(0)); // no local table, not interlaced
    out.append(char(8)); // LZW minimum code size

    const QByteArray data = lzwEncode(indexed.pixels);
    // A block's length must fit one byte, so 600 bytes become blocks of 255, 255 and 90.
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - pos);
        out.append(char(length));
        out.append(data.constData() + pos, length);
    }
    out.append(char(0)); // block terminator
    out.append(';');
    return out;
}

} // namespace demogame
