// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFonts.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QTransform>
#include <array>

namespace mte {

namespace {

// Glyphs are read at this pixel size and scaled linearly (no hinting).
constexpr double ReferencePixels = 100;
// The game's capitals span 0.8 to 2.15 Size below the cell top.
constexpr double CapHeightPerSize = 1.35;
constexpr double BaselinePerSize = 2.15;

// Widths the game's fonts give at Size 10.
struct MeasuredWidths {
    double sing;
    double mainMenu;
    double digits;
};
constexpr MeasuredWidths RegularWidths { 45, 121.5, 162 };
constexpr MeasuredWidths BoldWidths { 51, 140, 180 };

struct Glyph {
    quint32 index = 0;
    double advance = 0; // at ReferencePixels
    QPainterPath path; // at ReferencePixels, the pen at the origin
};

// One of our faces fitted to one of the game's fonts. The game's digits are
// much wider against its letters than ours, so the letters are widened by a
// common factor fitted to the two words, and each digit gains a fixed
// advance on top so that the row of digits comes out as wide as the game's.
class Face {
public:
    Face(bool bold, const MeasuredWidths& widths)
        : bold_(bold)
    {
        const QRawFont raw = rawFont();
        const double capHeight = raw.isValid() ? raw.capHeight() : 0;
        pixelsPerSize_ = capHeight > 0 ? CapHeightPerSize * ReferencePixels / capHeight : BaselinePerSize;

        // Least squares over the two words, then the digits' extra advance.
        const double sing = plainWidth(raw, u"sing", 10);
        const double mainMenu = plainWidth(raw, u"Main Menu", 10);
        const double squares = sing * sing + mainMenu * mainMenu;
        xScale_ = squares > 0 ? (widths.sing * sing + widths.mainMenu * mainMenu) / squares : 1;
        digitExtraPerSize_ = (widths.digits - xScale_ * plainWidth(raw, u"0123456789", 10)) / 10 / 10;
    }

    double width(double size, QStringView line)
    {
        const QMutexLocker lock(&mutex_);
        double pen = 0;
        for (const char32_t c : line.toUcs4())
            pen += advance(c, glyph(c), size);
        return pen;
    }

    QPainterPath path(double size, QStringView line, QPointF start)
    {
        const QMutexLocker lock(&mutex_);
        const double scale = pixelsPerSize_ * size / ReferencePixels;
        QPainterPath result;
        double pen = start.x();
        for (const char32_t c : line.toUcs4()) {
            const Glyph& g = glyph(c);
            const double extra = isDigit(c) ? digitExtraPerSize_ * size : 0;
            if (!g.path.isEmpty()) {
                QTransform place;
                place.translate(pen + extra / 2, start.y());
                place.scale(xScale_ * scale, scale);
                result.addPath(place.map(g.path));
            }
            pen += advance(c, g, size);
        }
        return result;
    }

private:
    static bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

    double advance(char32_t c, const Glyph& g, double size) const
    {
        const double scale = pixelsPerSize_ * size / ReferencePixels;
        return g.advance * xScale_ * scale + (isDigit(c) ? digitExtraPerSize_ * size : 0);
    }

    // A raw font may be used only on the thread that made it, and the faces
    // serve every thread that draws: one is made (from the thread's own font
    // cache) whenever a glyph is new.
    QRawFont rawFont() const
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(bold_);
        font.setPixelSize(int(ReferencePixels));
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        return QRawFont::fromFont(font);
    }

    // Without the fitted widening: for the fit itself (the mutex is not held).
    double plainWidth(const QRawFont& raw, QStringView line, double size)
    {
        double pen = 0;
        for (const char32_t c : line.toUcs4())
            pen += glyph(c, &raw).advance;
        return pen * pixelsPerSize_ * size / ReferencePixels;
    }

    const Glyph& glyph(char32_t c, const QRawFont* made = nullptr)
    {
        auto it = glyphs_.find(c);
        if (it != glyphs_.end())
            return *it;
        const QRawFont raw = made ? *made : rawFont();
        Glyph g;
        if (raw.isValid()) {
            const QString text = QString::fromUcs4(&c, 1);
            const QList<quint32> indexes = raw.glyphIndexesForString(text);
            if (!indexes.isEmpty()) {
                g.index = indexes.first();
                const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32> { g.index });
                g.advance = advances.isEmpty() ? 0 : advances.first().x();
                g.path = raw.pathForGlyph(g.index);
            }
        }
        return *glyphs_.insert(c, g);
    }

    QMutex mutex_;
    const bool bold_;
    double pixelsPerSize_ = BaselinePerSize;
    double xScale_ = 1;
    double digitExtraPerSize_ = 0;
    QHash<char32_t, Glyph> glyphs_;
};

// The faces do not change while the program runs: made on first use, by
// whichever thread draws first, and kept to the end.
Face& faceFor(int font)
{
    static Face* const regular = new Face(false, RegularWidths);
    static Face* const bold = new Face(true, BoldWidths);
    return font == 1 ? *bold : *regular;
}

} // namespace

bool isGameFont(int font)
{
    return font >= 0 && font <= 3;
}

double gameBaselineOffset(double size)
{
    return BaselinePerSize * size;
}

double gameLineStep(int font, double size)
{
    return (font == 1 ? 2.8 : 2.15) * size;
}

double gameTextWidth(int font, double size, QStringView line)
{
    if (!isGameFont(font) || size <= 0 || line.isEmpty())
        return 0;
    return faceFor(font).width(size, line);
}

QPainterPath gameTextPath(int font, double size, QStringView line, QPointF start)
{
    if (!isGameFont(font) || size <= 0 || line.isEmpty())
        return {};
    return faceFor(font).path(size, line, start);
}

} // namespace mte
