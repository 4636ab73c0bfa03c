// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ProgressBar.h"

#include "controls/PropertyBag.h"
#include "controls/SystemColors.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mte::controls {

namespace {

// Read defaults of the stored settings that differ from the creation values.
constexpr auto StoredTextStyle = ProgressBar::TextStyle::Value;
constexpr auto StoredTextEffect = ProgressBar::TextEffect::Plain;
constexpr quint32 StoredTextEffectColor = 0x00C8C8C8u;

constexpr quint32 White = 0x00FFFFFFu;
constexpr quint32 Black = 0x00000000u;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Band limits, fill length and
// caption position all depend on this.
int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode sends halves to even
}

QRgb resolve(quint32 controlColor)
{
    return resolveControlColor(controlColor).rgb();
}

// How far each row of a rounded rectangle starts inside its left (and
// right) edge; a pixel belongs to the shape when its centre lies inside.
std::vector<int> rowInsets(int width, int height, int rounding)
{
    // Zero insets describe a plain rectangle. That is the result for a rounding of 0 or less and
    // for an empty width, and a height of 0 or less gives an empty list.
    std::vector<int> insets(std::size_t(std::max(height, 0)), 0);
    // The rounding is the full width and height of the corner ellipse, so the radii are half of
    // it, limited by the size of the bar.
    const double rx = std::min(rounding, width) / 2.0;
    const double ry = std::min(rounding, height) / 2.0;
    if (rx <= 0 || ry <= 0)
        return insets;
    for (int y = 0; y < height; ++y) {
        const double cy = y + 0.5;
        // Vertical distance from the row's centre to the centre of the nearer corner ellipse; 0
        // for the straight rows between the corners.
        const double dy = cy < ry ? ry - cy : (height - cy < ry ? ry - (height - cy) : 0.0);
        if (dy <= 0)
            continue;
        const double t = dy / ry;
        // Half the ellipse's width at this row. With rounding 5 the radius is 2.5: row 0 has dy =
        // 2 and dx = 1.5, so its inset is 1. Row 1 has dy = 1 and dx about 2.29, which gives 0.
        const double dx = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
        insets[std::size_t(y)] = std::max(0, int(std::ceil(rx - dx - 0.5)));
    }
    return insets;
}

void setPixel(QImage& image, int x, int y, QRgb color)
{
    // There is no range check: x and y must lie inside the image. The direct write avoids the cost
    // of QImage::setPixel for 32-bit images.
    if (image.depth() == 32)
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = color;
    else
        image.setPixel(x, y, color);
}

// Opaque colours, so they serve premultiplied and plain 32-bit formats alike.
void writeRow(QImage& image, int x, int y, const std::vector<QRgb>& colours)
{
    // The row must fit into the image from x on. Both gradient functions ensure this by clipping
    // their area to the target first.
    if (image.depth() == 32) {
        std::copy(colours.begin(), colours.end(), reinterpret_cast<QRgb*>(image.scanLine(y)) + x);
        return;
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        image.setPixel(x + int(i), y, colours[i]);
}

int lerp(int from, int to, qint64 step, qint64 steps)
{
    // The product is formed in 64 bits because step is a qint64, so long runs do not overflow.
    // steps must not be 0, and the division cuts towards zero.
    return int(from + (to - from) * step / steps);
}

} // namespace

ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent)
{
    // The range is set before the value, since setValue clamps to the limits in force at that
    // moment. The setters are used so that their rules apply from the start.
    setMax(100);
    setMin(0);
    setValue(50);
    setRoundedValue(5);
    setEnabled(true);
    setTheme(Theme::Gold);
    setTextForeColor(Black);
    setText(QStringLiteral("Qelt ProgressBar"));
    setTextAlignment(TextAlignment::Center);
    setTextEffect(TextEffect::DropShadow);
    setTextEffectColor(White);
    setTextStyle(TextStyle::Text);
    setOrientation(Orientation::Horizontal);
    setTextFont(ambientFont());
}

void ProgressBar::setValue(int value)
{
    // std::clamp needs min_ <= max_, which setMax and setMin maintain. The change is announced
    // even when the value stays the same.
    value_ = std::clamp(value, min_, max_);
    changed(QStringLiteral("Value"));
}

// Keeps max_ at 1 or more and above min_, so the divisions by max_ in caption and paintBuffer
// cannot be by zero. With min_ = 10 a call with 5 gives 11. The current value is pulled down if
// needed, but only "Max" is announced.
void ProgressBar::setMax(int value)
{
    if (value < 1)
        value = 1;
    if (value <= min_)
        value = min_ + 1; // min_ stays below max_, so this cannot overflow
    max_ = value;
    value_ = std::min(value_, max_);
    changed(QStringLiteral("Max"));
}

void ProgressBar::setMin(int value)
{
    // A minimum at or above the maximum is lowered rather than moving the maximum: with max_ = 100
    // a call with 200 gives 99 and raises a smaller value to 99. As max_ is at least 1, the result
    // is not negative.
    if (value >= max_)
        value = max_ - 1;
    if (value < 0)
        value = 0;
    min_ = value;
    value_ = std::max(value_, min_);
    changed(QStringLiteral("Min"));
}

void ProgressBar::setRoundedValue(int value)
{
    // changed() looks for exactly this name to rebuild the window mask.
    assign(roundedValue_, value, QStringLiteral("RoundedValue"));
}

void ProgressBar::setTheme(Theme value)
{
    assign(theme_, value, QStringLiteral("Theme"));
}

void ProgressBar::setTextStyle(TextStyle value)
{
    assign(textStyle_, value, QStringLiteral("TextStyle"));
}

void ProgressBar::setOrientation(Orientation value)
{
    // The announced name is the stored key, plural included; the other setters also use their key
    // in the property bag as the name.
    assign(orientation_, value, QStringLiteral("Orientations"));
}

void ProgressBar::setTextAlignment(TextAlignment value)
{
    assign(textAlignment_, value, QStringLiteral("TextAlignment"));
}

void ProgressBar::setText(const QString& value)
{
    assign(text_, value, QStringLiteral("Text"));
}

void ProgressBar::setTextEffectColor(quint32 value)
{
    assign(textEffectColor_, value, QStringLiteral("TextEffectColor"));
}

void ProgressBar::setTextEffect(TextEffect value)
{
    assign(textEffect_, value, QStringLiteral("TextEffect"));
}

void ProgressBar::setTextForeColor(quint32 value)
{
    assign(textForeColor_, value, QStringLiteral("TextForeColor"));
}

void ProgressBar::setTextFont(const QFont& value)
{
    // setFont can itself cause a FontChange event that marks the bar. The second marking through
    // changed() then does nothing, but the announcement still has to be made here.
    setFont(value);
    changed(QStringLiteral("TextFont"));
}

void ProgressBar::setCustomColor1(quint32 value)
{
    assign(customColor1_, value, QStringLiteral("PBSCustomeColor1"));
}

void ProgressBar::setCustomColor2(quint32 value)
{
    assign(customColor2_, value, QStringLiteral("PBSCustomeColor2"));
}

void ProgressBar::changed(const QString& name)
{
    // Listeners run first, before the mask is rebuilt and the buffer is marked, so a slot that
    // changes another property nests inside this call.
    emit propertyChanged(name);
    if (name == QLatin1String("RoundedValue"))
        updateShape();
    markStale();
}

void ProgressBar::markStale()
{
    // A bar already marked has its repaint asked for: asking again for each
    // of a pass's hundreds of changes costs more than the drawing.
    if (stale_)
        return;
    // The mark stays until paintBuffer clears it, so a series of changes leads to one drawing with
    // the last values.
    stale_ = true;
    update();
}

void ProgressBar::updateShape()
{
    const QRegion shape = roundedShape(width(), height(), roundedValue_);
    // A mask equal to the whole rectangle would have no effect, so it is removed instead, as it is
    // for an empty widget. This is the case when the rounding is 0.
    if (width() <= 0 || height() <= 0 || shape == QRegion(rect()))
        clearMask();
    else
        setMask(shape);
}

// Callable from const code because it refreshes only the cached picture, not a property.
void ProgressBar::paintIfStale() const
{
    if (stale_)
        paintBuffer();
}

QFont ProgressBar::ambientFont() const
{
    // The font the bar would have without one of its own. It is the fallback for the stored
    // TextFont on both reading and writing.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

QString ProgressBar::caption() const
{
    switch (textStyle_) {
    case TextStyle::Value:
        return QString::number(value_);
    // The share is taken of max_ alone; min_ does not enter. A value of 50 with a maximum of 150
    // shows 33.3333333333333%.
    case TextStyle::Percentage: {
        // General number format: up to 15 significant digits, as 33.3333333333333.
        const double percentage = double(value_) * 100.0 / max_;
        return QString::number(percentage, 'g', 15).replace(u'e', u'E') + u'%';
    }
    case TextStyle::Text:
        return text_;
    default:
        // For a style outside the three known ones paintBuffer draws no caption at all.
        return {};
    }
}

QPoint ProgressBar::captionOrigin(
    TextAlignment alignment, int width, int height, int textWidth, int textHeight)
{
    if (alignment < TextAlignment::TopLeft || alignment > TextAlignment::BottomRight)
        return { 0, 0 };
    const double w = width, h = height, tw = textWidth, th = textHeight;
    // Returns the top left corner of the text. In a bar 200 x 20 with text 50 x 14, the centre
    // gives x = 100 - 25 - 1 = 74 and y = 10 - 7 - 1 = 2. Text wider than the bar gets a negative
    // x when centred or right-aligned.
    const double xs[] = { 1.0, w / 2 - tw / 2 - 1, w - tw - 3 };
    const double ys[] = { 0.0, h / 2 - th / 2 - 1, h - th - 1 };
    const int index = int(alignment) - int(TextAlignment::TopLeft);
    // The alignments count down the columns, not along the rows: the sixth has index 5, so column
    // 1 and row 2, the bottom centre.
    const int column = index / 3;
    const int row = index % 3;
    return { roundHalfEven(xs[column]), roundHalfEven(ys[row]) };
}

// Joins neighbouring rows with the same inset into one rectangle, which keeps the region small. A
// bar 20 high with rounding 5 needs three: row 0, rows 1 to 18 and row 19.
QRegion ProgressBar::roundedShape(int width, int height, int rounding)
{
    QRegion shape;
    const std::vector<int> insets = rowInsets(width, height, rounding);
    int runStart = 0;
    // The loop goes one step past the last row, so that the final run is closed as well.
    for (int y = 1; y <= height; ++y) {
        const int inset = insets[std::size_t(runStart)];
        if (y < height && insets[std::size_t(y)] == inset)
            continue;
        if (width - 2 * inset > 0)
            shape += QRect(inset, runStart, width - 2 * inset, y - runStart);
        runStart = y;
    }
    return shape;
}

void ProgressBar::gradientTwoColour(QImage& target, GradientDirection direction, QRgb start, QRgb end,
    int left, int top, int right, int bottom)
{
    const bool across = direction == GradientDirection::Across;
    // right and bottom are exclusive. An unknown direction or an empty band draws nothing, which
    // also keeps steps above 0.
    if ((!across && direction != GradientDirection::Down) || right <= left || bottom <= top)
        return;
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & target.rect();
    if (area.isEmpty())
        return;
    // The steps cover the full band and not the clipped area, so clipping does not shift the
    // shades. The end colour itself is not reached: from 0 to 200 over 10 rows, the last row has
    // 180.
    const qint64 steps = across ? qint64(right) - left : qint64(bottom) - top;
    const auto colourAt = [&](qint64 step) {
        // Eight extra bits make falling channels round down like rising ones. From 200 to 0 at
        // step 1 of 3 this gives 133, where lerp on the plain values would cut the negative part
        // and give 134.
        const auto mix = [&](int from, int to) { return lerp(from * 256, to * 256, step, steps) >> 8; };
        return qRgb(
            mix(qRed(start), qRed(end)), mix(qGreen(start), qGreen(end)), mix(qBlue(start), qBlue(end)));
    };
    std::vector<QRgb> row(std::size_t(area.width()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!across) {
            // A downward gradient has one colour per row. An across gradient has the same row
            // throughout, so it is worked out once at the top and then reused.
            std::fill(row.begin(), row.end(), colourAt(y - top));
        } else if (y == area.top()) {
            for (int x = area.left(); x <= area.right(); ++x)
                row[std::size_t(x - area.left())] = colourAt(x - left);
        }
        writeRow(target, area.left(), y, row);
    }
}

void ProgressBar::drawGradientFourColour(QImage& target, int left, int top, int width, int height,
    QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    if (width <= 0 || height <= 0)
        return;
    const QRect area = QRect(left, top, width, height) & target.rect();
    if (area.isEmpty())
        return;
    // One step less than the size lets the last row and column reach the far corner colours
    // exactly. The minimum of 1 avoids a division by zero for an area one pixel high or wide.
    const qint64 down = std::max(height - 1, 1);
    const qint64 across = std::max(width - 1, 1);
    const auto mixColour = [](QRgb a, QRgb b, qint64 step, qint64 steps) {
        return qRgb(lerp(qRed(a), qRed(b), step, steps), lerp(qGreen(a), qGreen(b), step, steps),
            lerp(qBlue(a), qBlue(b), step, steps));
    };
    std::vector<QRgb> row(std::size_t(area.width()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Blends down the left and right edges first and then between those two results along the
        // row. Positions count from left and top even when the area is clipped.
        const QRgb rowLeft = mixColour(topLeft, bottomLeft, y - top, down);
        const QRgb rowRight = mixColour(topRight, bottomRight, y - top, down);
        for (int x = area.left(); x <= area.right(); ++x)
            row[std::size_t(x - area.left())] = mixColour(rowLeft, rowRight, x - left, across);
        writeRow(target, area.left(), y, row);
    }
}

// Draws at once instead of waiting for the next paint event as markStale does; the update then
// shows the new buffer.
void ProgressBar::drawBar()
{
    updateShape();
    paintBuffer();
    update();
}

// Builds the picture in layers: background, unfilled bands, filled part, outline, caption, and
// last the cut outside the rounded shape. Each layer covers those before it, so the order decides
// what is seen. paintEvent only copies the result.
void ProgressBar::paintBuffer() const
{
    // Cleared before the return for an empty size, so that a later resize can mark the bar again;
    // markStale ignores a bar that is already marked.
    stale_ = false;
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) {
        buffer_ = QImage();
        return;
    }
    const QRegion shape = roundedShape(w, h, roundedValue_);

    const double percentage = double(value_) * 100.0 / max_;
    // Length of the filled part in pixels. A value of 50 out of 100 on a bar 201 wide gives 100.5,
    // rounded to 100.
    const int fill = roundHalfEven(percentage * (orientation_ == Orientation::Vertical ? h : w) / 100.0);

    fillBarColors(barColors_, theme_, resolve(customColor1_), resolve(customColor2_));
    // isEnabled() also counts a disabled parent, so the bar greys together with its surroundings.
    // The table is filled anew before each drawing, so greying does not add up.
    if (!isEnabled())
        std::transform(barColors_.begin(), barColors_.end(), barColors_.begin(), greyed);
    const BarColorTable& c = barColors_;

    // The image is kept while the size stays the same; filling it wipes the previous drawing.
    if (buffer_.size() != size())
        buffer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    buffer_.fill(palette().color(backgroundRole()));

    // The bands run across the bar: a horizontal bar's two bands lie one
    // above the other and shade downwards.
    if (orientation_ == Orientation::Horizontal) {
        const auto down = GradientDirection::Down;
        // With an odd height of 21 half is 10, so the upper band has rows 0 to 9 and the lower one
        // rows 10 to 20. The bands share this limit and leave no gap.
        const int half = roundHalfEven(h / 2.0);
        gradientTwoColour(buffer_, down, c[0], c[2], 0, 0, w, half);
        gradientTwoColour(buffer_, down, c[4], c[6], 0, half, w, h);
        if (value_ >= 1) {
            // The filled part has the same vertical limits as the bands under it, so its shading
            // does not depend on the value.
            gradientTwoColour(buffer_, down, c[8], c[10], 0, 0, fill, half);
            gradientTwoColour(buffer_, down, c[12], c[14], 0, half, fill, h);
        }
    } else if (orientation_ == Orientation::Vertical) {
        const auto across = GradientDirection::Across;
        const int half = roundHalfEven(w / 2.0);
        gradientTwoColour(buffer_, across, c[0], c[2], 0, 0, half, h);
        gradientTwoColour(buffer_, across, c[4], c[6], half, 0, w, h);
        if (value_ >= 1) {
            // A vertical bar fills from the top down, since the filled part starts at y = 0.
            gradientTwoColour(buffer_, across, c[8], c[10], 0, 0, half, fill);
            gradientTwoColour(buffer_, across, c[12], c[14], half, 0, w, fill);
        }
    }

    // The outline is the shape's own edge: every pixel of it with a
    // neighbour outside, so it follows the rounded corners exactly.
    const std::vector<int> insets = rowInsets(w, h, roundedValue_);
    for (int y = 0; y < h; ++y) {
        const int inset = insets[std::size_t(y)];
        if (w - 2 * inset <= 0)
            continue;
        // A row's edge runs as far in as the row above or below is narrower;
        // the first and last rows are edge all along.
        int run = w - inset;
        if (y > 0 && y < h - 1)
            run = std::clamp(
                std::max(insets[std::size_t(y - 1)], insets[std::size_t(y + 1)]), inset + 1, w - inset);
        for (int x = inset; x < run; ++x) {
            setPixel(buffer_, x, y, c[16]);
            setPixel(buffer_, w - 1 - x, y, c[16]);
        }
    }

    const QString text = caption();
    if (textStyle_ >= TextStyle::Value && textStyle_ <= TextStyle::Text)
        drawCaption(text, textAlignment_);

    // Outside the shape the buffer is transparent, for hosts that show it
    // without the window mask (a grab, an image of the bar).
    QPainter painter(&buffer_);
    // The clip is what remains of the rectangle outside the shape, so only the corners are
    // emptied. As this comes after the caption, text that reaches into a corner is cut off too.
    painter.setClipRegion(QRegion(rect()).subtracted(shape));
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect(), Qt::transparent);
}

void ProgressBar::drawCaption(const QString& caption, TextAlignment alignment) const
{
    QRgb text = resolve(textForeColor_);
    QRgb effect = resolve(textEffectColor_);
    if (!isEnabled()) {
        text = greyed(text);
        effect = greyed(effect);
    }
    const QRgb grey = qRgb(128, 128, 128);

    struct Copy {
        int dx;
        int dy;
        QRgb color;
    };
    // The effects are made by drawing the caption several times with small shifts. The unshifted
    // text comes last so that it lies on top of the others.
    std::vector<Copy> copies;
    switch (textEffect_) {
    case TextEffect::Plain:
        copies = { { 0, 0, text } };
        break;
    case TextEffect::Engraved:
        // The effect colour shines at the top left and grey lies at the bottom right, so the
        // letters look cut in.
        copies = { { -1, -1, effect }, { 1, 1, grey }, { 0, 0, text } };
        break;
    case TextEffect::Embossed:
        copies = { { 1, 1, effect }, { -1, 0, grey }, { 0, 0, text } };
        break;
    case TextEffect::Outlined:
        copies = { { 1, 0, effect }, { -1, 0, effect }, { 0, -1, effect }, { 0, 1, effect }, { 0, 0, text } };
        break;
    case TextEffect::DropShadow:
        copies = { { 1, 1, effect }, { 0, 0, text } };
        break;
    default:
        // An unknown effect draws no caption, not even the plain text.
        return;
    }

    // Measured for the buffer it is drawn on, so that the sizes match its resolution.
    const QFontMetrics metrics(font(), &buffer_);
    const QPoint origin
        = captionOrigin(alignment, width(), height(), metrics.horizontalAdvance(caption), metrics.height());
    QPainter painter(&buffer_);
    painter.setFont(font());
    for (const Copy& copy : copies) {
        painter.setPen(QColor::fromRgb(copy.color));
        // drawText takes the baseline, while captionOrigin gives the top of the text; adding the
        // ascent converts one into the other.
        painter.drawText(origin + QPoint(copy.dx, copy.dy + metrics.ascent()), caption);
    }
}

void ProgressBar::readProperties(const PropertyBag& bag)
{
    // A stored Max below a Min left from earlier use would be raised above
    // it; Min itself is read right after.
    min_ = 0;
    // A missing key gives the fallback, so reading also resets settings that the bag does not
    // mention. All values go through the setters, which clamp and announce them.
    const auto read = [&bag](const char* key, const QVariant& fallback, const auto& assign) {
        if (!bag.contains(QLatin1String(key)))
            assign(fallback);
        else if (const auto stored = bag.value(QLatin1String(key), fallback))
            assign(*stored);
        // a value that does not read as its type is skipped
    };
    // Max, Min and Value have to be read in this order. Were Value first, a stored 300 with a Max
    // of 500 would be cut to the limit still in force, for instance 100.
    read("Max", 100, [this](const QVariant& v) { setMax(v.toInt()); });
    read("Min", 0, [this](const QVariant& v) { setMin(v.toInt()); });
    read("Value", 50, [this](const QVariant& v) { setValue(v.toInt()); });
    read("RoundedValue", 5, [this](const QVariant& v) { setRoundedValue(v.toInt()); });
    read("Enabled", true, [this](const QVariant& v) { setEnabled(v.toBool()); });
    read("Theme", int(Theme::Gold), [this](const QVariant& v) { setTheme(Theme(v.toInt())); });
    // The fallback is the stored default and not the style the constructor sets, so a design
    // without this key shows the value instead of the text.
    read(
        "TextStyle", int(StoredTextStyle), [this](const QVariant& v) { setTextStyle(TextStyle(v.toInt())); });
    read("Orientations", int(Orientation::Horizontal),
        [this](const QVariant& v) { setOrientation(Orientation(v.toInt())); });
    // Without a stored text the bar shows its object name, so the name has to be set before the
    // properties are read.
    read("Text", objectName(), [this](const QVariant& v) { setText(v.toString()); });
    read("TextEffectColor", StoredTextEffectColor,
        [this](const QVariant& v) { setTextEffectColor(v.toUInt()); });
    read("TextEffect", int(StoredTextEffect),
        [this](const QVariant& v) { setTextEffect(TextEffect(v.toInt())); });
    read("TextAlignment", int(TextAlignment::Center),
        [this](const QVariant& v) { setTextAlignment(TextAlignment(v.toInt())); });
    read("TextFont", ambientFont(), [this](const QVariant& v) { setTextFont(v.value<QFont>()); });
    read("TextForeColor", Black, [this](const QVariant& v) { setTextForeColor(v.toUInt()); });
    read("PBSCustomeColor2", 0u, [this](const QVariant& v) { setCustomColor2(v.toUInt()); });
    read("PBSCustomeColor1", 0u, [this](const QVariant& v) { setCustomColor1(v.toUInt()); });
}

// Uses the same keys as readProperties. The stored text style and effect are compared with the
// shared constants, not with the constructor's choices, so a bar left as created still differs
// from them.
void ProgressBar::writeProperties(PropertyBag& bag) const
{
    bag.writeProperty("Orientations", int(orientation_), int(Orientation::Horizontal));
    bag.writeProperty("Max", max_, 100);
    bag.writeProperty("Min", min_, 0);
    bag.writeProperty("Value", value_, 50);
    bag.writeProperty("RoundedValue", roundedValue_, 5);
    // enabled() is also what changeEvent compares; isEnabled() would store a state that comes from
    // a disabled parent.
    bag.writeProperty("Enabled", enabled(), true);
    bag.writeProperty("Theme", int(theme_), int(Theme::Gold));
    bag.writeProperty("TextStyle", int(textStyle_), int(StoredTextStyle));
    bag.writeProperty("TextFont", font(), ambientFont());
    bag.writeProperty("TextForeColor", textForeColor_, Black);
    bag.writeProperty("TextAlignment", int(textAlignment_), int(TextAlignment::Center));
    bag.writeProperty("Text", text_, QString());
    bag.writeProperty("TextEffectColor", textEffectColor_, StoredTextEffectColor);
    bag.writeProperty("TextEffect", int(textEffect_), int(StoredTextEffect));
    bag.writeProperty("PBSCustomeColor2", customColor2_, 0u);
    bag.writeProperty("PBSCustomeColor1", customColor1_, 0u);
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    // The drawing happens here, at the latest possible moment, after any number of property
    // changes.
    paintIfStale();
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
}

void ProgressBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The mask has the old size and must follow at once, whereas the picture can wait for the next
    // paint event.
    updateShape();
    markStale();
}

void ProgressBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Also sent when only the parent's state changed: not an assignment.
        if (enabled() != enabledNotified_) {
            // Stored before the signal, so a slot that changes the state again compares with the
            // new value.
            enabledNotified_ = enabled();
            emit propertyChanged(QStringLiteral("Enabled"));
        }
        // Marked even when nothing was announced, since a parent's state also decides whether the
        // colours are greyed.
        markStale();
        break;
    case QEvent::FontChange: // an inherited font, or TextFont itself
    case QEvent::PaletteChange: // system colours follow the palette
        markStale();
        break;
    default:
        break;
    }
}

} // namespace mte::controls
