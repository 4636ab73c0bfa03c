#include "GifWriter.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <vector>

namespace demogame {
namespace {

constexpr int kPaletteSize = 256;
constexpr int kTransparentIndex = 0;

struct IndexedImage {
    std::array<QRgb, kPaletteSize> palette{};
    std::vector<std::uint8_t> pixels;
    bool hasTransparency = false;
};

bool isTransparent(QRgb pixel) { return qAlpha(pixel) < 128; }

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
            const QRgb opaque = pixel | 0xFF000000u;
            if (!exact.contains(opaque)) {
                if (exact.size() == kPaletteSize - 1) {
                    fits = false;
                    break;
                }
                const int index = int(exact.size()) + 1;
                exact.insert(opaque, index);
                out.palette[std::size_t(index)] = opaque;
            }
        }
    }
    if (!fits) {
        for (int i = 1; i < kPaletteSize; ++i) {
            const int r = (i >> 5) & 7, g = (i >> 2) & 7, b = i & 3;
            out.palette[std::size_t(i)] = qRgb(r * 255 / 7, g * 255 / 7, b * 255 / 3);
        }
    }

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isTransparent(pixel)) {
                out.hasTransparency = true;
                out.pixels.push_back(kTransparentIndex);
            } else if (fits) {
                out.pixels.push_back(std::uint8_t(exact.value(pixel | 0xFF000000u)));
            } else {
                // 3-3-2 quantisation; index 0 (black) is taken by transparency,
                // so black maps to the nearest dark blue entry instead.
                const int index = ((qRed(pixel) >> 5) << 5) | ((qGreen(pixel) >> 5) << 2) | (qBlue(pixel) >> 6);
                out.pixels.push_back(std::uint8_t(index == 0 ? 1 : index));
            }
        }
    }
    return out;
}

// Packs variable-width codes least significant bit first.
class BitPacker {
public:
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

QByteArray lzwEncode(const std::vector<std::uint8_t>& pixels)
{
    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    constexpr int maxCode = 4095;

    BitPacker out;
    QHash<std::uint32_t, int> table; // (prefix code << 8 | byte) -> code
    int width = minCodeSize + 1;
    int nextCode = endCode + 1;
    out.put(clearCode, width);

    if (pixels.empty()) {
        out.put(endCode, width);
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
        if (nextCode <= maxCode) {
            table.insert(key, nextCode);
            // The decoder widens its codes one step later than the encoder adds them.
            if (nextCode == (1 << width) && width < 12)
                ++width;
            ++nextCode;
        } else {
            out.put(clearCode, width);
            table.clear();
            width = minCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = byte;
    }
    out.put(prefix, width);
    out.put(endCode, width);
    return out.finish();
}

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
    out.append(char(0));    // background colour index
    out.append(char(0));    // square pixels
    for (const QRgb colour : indexed.palette) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    if (indexed.hasTransparency) {
        const char control[] = {'\x21', '\xF9', '\x04', '\x01', '\x00', '\x00', char(kTransparentIndex), '\x00'};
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
