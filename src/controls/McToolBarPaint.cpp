// SPDX-License-Identifier: GPL-3.0-or-later
// Painting of McToolBar: background, border, button faces in the seven
// looks, icons, captions, separators and the chevron button.
#include "controls/DrawingPrimitives.h"
#include "controls/McToolBar.h"
#include "controls/SystemColors.h"
#include "controls/ToolbarCaption.h"
#include "controls/ToolbarPopup.h"

#include <QFontMetrics>
#include <QPainter>

namespace mte::controls {

namespace {

constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Black = 0;
constexpr quint32 DisabledText = 0x80000011;
// Character 187 is the double right-pointing angle mark, drawn as ordinary caption text.
const QString ChevronCaption = QString(QChar(187));

QRgb rgbOf(quint32 controlColor)
{
    // QColor::rgb() sets the alpha to 255, so the result can be written straight into a 32-bit
    // image.
    return resolveControlColor(controlColor).rgb();
}

// A one-pixel run from (x1, y1) to (x2, y2), both ends included; the run is
// horizontal or vertical.
void run(QImage& img, int x1, int y1, int x2, int y2, quint32 colour)
{
    const QRgb c = rgbOf(colour);
    // Clipping to the image lets callers pass runs that leave it. Reversed ends are tested on
    // their own, because QRect's intersection may turn swapped corners round and yield a rectangle
    // that was not asked for.
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).intersected(img.rect());
    if (x2 < x1 || y2 < y1 || r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // Pixels are written as 32-bit values, which holds for the Format_RGB32 images that
        // drawSurface creates.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = c;
    }
}

// Outline and inside of [left, right) x [top, bottom).
void filledRect(QImage& img, int left, int top, int right, int bottom, quint32 pen, quint32 brush)
{
    if (right <= left || bottom <= top)
        return;
    QPainter p(&img);
    p.fillRect(QRect(left, top, right - left, bottom - top), resolveControlColor(brush));
    // The painter ends before the outline, since run() writes to the image memory directly. The
    // outline goes over the fill, and its far edges are at right - 1 and bottom - 1 because run()
    // includes both ends.
    p.end();
    run(img, left, top, right - 1, top, pen);
    run(img, left, bottom - 1, right - 1, bottom - 1, pen);
    run(img, left, top, left, bottom - 1, pen);
    run(img, right - 1, top, right - 1, bottom - 1, pen);
}

void roundedRect(QImage& img, int left, int top, int right, int bottom, quint32 pen, quint32 brush)
{
    if (right <= left || bottom <= top)
        return;
    QPainter p(&img);
    p.setPen(QPen(resolveControlColor(pen), 1));
    p.setBrush(resolveControlColor(brush));
    // A one-pixel pen reaches one pixel beyond the rectangle's width and height, so the size is
    // reduced by one to stay inside the exclusive right and bottom.
    p.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), 3, 3);
}

void drawPicture(QImage& img, const ToolbarPicture& picture, int x, int y)
{
    QPainter p(&img);
    p.drawImage(x, y, picture.image());
}

// The picture's opaque shape in one colour: an icon's visible pixels, a
// bitmap's whole rectangle.
void drawSilhouette(QImage& img, const ToolbarPicture& picture, int x, int y, QRgb colour)
{
    const QImage& src = picture.image();
    for (int r = 0; r < src.height(); ++r) {
        if (y + r < 0 || y + r >= img.height())
            continue;
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(r));
        auto* d = reinterpret_cast<QRgb*>(img.scanLine(y + r));
        for (int c = 0; c < src.width(); ++c) {
            if (x + c < 0 || x + c >= img.width())
                continue;
            // An icon pixel counts as visible from half opacity (128) up. The colour replaces the
            // target pixel without blending, so soft icon edges become hard ones.
            if (!picture.isIcon() || qAlpha(s[c]) >= 128)
                d[x + c] = colour;
        }
    }
}

} // namespace

QWidget* McToolBar::surfaceWidget(Surface s)
{
    // The result is null for the chevron surface while there is no pop-up; drawSurface checks for
    // that before it draws.
    return s == Surface::Main ? static_cast<QWidget*>(this) : popup_;
}

QImage& McToolBar::surfaceImage(Surface s)
{
    // Falls back to the bar's own image so that a reference can be returned even without a pop-up.
    return s == Surface::Main || !popup_ ? mainImage_ : popup_->image();
}

// Nothing is composed here: drawSurface has already built the image and this copies it. The fill
// covers the area the image does not reach when the widget's size has changed since the last
// drawing.
void McToolBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (mainImage_.size() != size())
        p.fillRect(rect(), resolveControlColor(backColor_));
    p.drawImage(0, 0, mainImage_);
}

void McToolBar::drawToolbar()
{
    drawSurface(activeSurface_);
}

// The index counts from 1. A button whose own pressed flag is set shows as down wherever the
// pointer is; the second half is the momentary press.
bool McToolBar::isDown(int index) const
{
    // Down only over the pressed button, where a release would run it.
    return buttons_.at(index - 1).pressed || (index == buttonIndex_ && pressed_ && index == pressedButton_);
}

// Rebuilds the whole image of one surface in layers: background, outer border, then the cells,
// with the chevron last on the bar. It ends by asking the widget to repaint, and for the bar
// paintEvent then copies the image. Cell positions come from layoutButtons, so that must have run
// after a change of the buttons or their sizes.
void McToolBar::drawSurface(Surface s)
{
    QWidget* widget = surfaceWidget(s);
    if (!widget)
        return;
    QImage& img = surfaceImage(s);
    const QSize size = widget->size();
    if (size.isEmpty()) {
        img = QImage();
        return;
    }
    SurfaceCache& cache = cache_[size_t(s)];
    if (img.size() != size)
        img = QImage(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();

    // The background is computed once and kept, so hover repaints are cheap.
    if (!cache.valid || cache.background.size() != size) {
        img.fill(resolveControlColor(backColor_));
        // A gradient takes the place of the background picture, and a picture is tiled only when
        // it is a bitmap. The plain colour lies underneath in either case.
        if (backGradient_ == GradientKind::None && background_.isBitmap())
            tileBackground(img, background_, 0, 0, w, h);
        if (backGradient_ != GradientKind::None)
            fillGradient(img, 0, 0, w, h, backColor_, backGradientColor_, backGradient_);
        // Stored before the border and buttons are drawn, so the cache holds the bare background.
        // QImage shares its data until one side is written to, so the next drawing step detaches
        // img and leaves the cached pixels as they are.
        cache.background = img;
        cache.valid = true;
    } else {
        img = cache.background;
    }

    // The pop-up gets a raised border whatever border style the bar has.
    if (s == Surface::Chevron || borderStyle_ == BorderStyle::Raised)
        drawBevelFrame(img, backColor_, 0, 0, w, h, false, Frame::Thin);
    else if (borderStyle_ == BorderStyle::Sunken)
        drawBevelFrame(img, backColor_, 0, 0, w, h, true, Frame::Thin);

    if (s == Surface::Chevron) {
        // The pop-up shows the buttons layoutButtons put in overflow_. The list holds button
        // numbers counted from 1, and b.left and b.top of these buttons are already pop-up
        // coordinates.
        for (const int i : std::as_const(overflow_)) {
            const ToolbarButton& b = buttons_.at(i - 1);
            drawToolButton(img, s, i, b.icon, b.caption, isDown(i), b.enabled);
        }
        widget->update();
        return;
    }

    for (int i = 1; i <= buttons_.size(); ++i) {
        const ToolbarButton& b = buttons_.at(i - 1);
        // The stored position of this button belongs to the pop-up and would land in the wrong
        // place on the bar.
        if (b.inOverflow)
            continue;
        if (b.type != ToolbarButton::Type::Button) {
            drawSeparator(img, i);
            // Separators get their design number here; for buttons drawToolButton adds it.
            if (mode_ == Mode::Design)
                drawIndexMarker(img, i);
        } else {
            drawToolButton(img, s, i, b.icon, b.caption, isDown(i), b.enabled);
        }
    }
    // The chevron has index 0, which no button uses as they count from 1. It appears only when at
    // least one button has moved to the pop-up.
    if (!overflow_.isEmpty())
        drawToolButton(img, s, 0, {}, ChevronCaption, buttonIndex_ == 0 && pressed_, true);
    widget->update();
}

// Draws one cell as face, icon and caption, in that order so that the later parts lie on top.
// Index 0 stands for the chevron, which has no entry in buttons_ and gets its place from the image
// size instead.
void McToolBar::drawToolButton(QImage& img, Surface, int index, const ToolbarPicture& icon,
    const QString& caption, bool down, bool enabled)
{
    // Disabling the whole bar greys every button, including the chevron, without changing the
    // buttons' own flags.
    if (!controlEnabled_)
        enabled = false;
    const int imageWidth = img.width();
    const int imageHeight = img.height();
    int x = 0, y = 0, w = 0;
    // The chevron's caption is placed as a button's with an icon above.
    auto alignment = ToolbarButton::IconAlignment::Above;
    if (index == 0) {
        // The strip is 12 wide, as layoutButtons reserves: on a bar 200 wide the chevron covers
        // 188 to 197 and leaves two pixels free. With a border, one row and cells 32 high the bar
        // is 39 high, so y = 39 - 32 - 2 = 5, the same top as the buttons.
        x = imageWidth - 12;
        y = imageHeight - buttonsHeight_ - (borderStyle_ != BorderStyle::None ? 2 : 0);
        w = 10;
    } else {
        const ToolbarButton& b = buttons_.at(index - 1);
        x = b.left;
        y = b.top;
        w = buttonsWidth_;
        alignment = b.iconAlignment;
    }
    const int h = buttonsHeight_;
    const bool hover = index == buttonIndex_;

    // Two ways to show the state on the icon: offset moves it one pixel down and right while
    // pressed, raised lifts it over a grey shadow while hovered. A look sets at most one of them,
    // and the caption does not move with either.
    int offset = 0;
    bool raised = false;
    switch (buttonsMode_) {
    case ButtonsMode::Flat:
        if (hover || down)
            drawBevelFrame(img, buttonsBackColor_, x, y, w, h, down, Frame::Thin);
        offset = down ? 1 : 0;
        break;
    case ButtonsMode::Raised:
        drawBevelFrame(img, buttonsBackColor_, x, y, w, h, down, Frame::Thin);
        offset = down ? 1 : 0;
        break;
    case ButtonsMode::Outlined:
        drawBevelFrame(img, buttonsBackColor_, x, y, w, h, down, Frame::Outlined);
        offset = down ? 1 : 0;
        break;
    case ButtonsMode::Classic3D:
        drawBevelFrame(img, buttonsBackColor_, x, y, w, h, down, Frame::Classic3D);
        offset = down ? 1 : 0;
        break;
    case ButtonsMode::Highlight:
        if (hover || down)
            drawHoverRect(img, hoverColor_, x + 1, y + 1, w - 2, h - 2, down);
        raised = hover && !down;
        break;
    case ButtonsMode::Rounded:
        drawRoundFace(img, ButtonsMode::Rounded, x, y, w - 1, h - 1, hover, down);
        raised = hover && !down;
        break;
    case ButtonsMode::RoundedMenu:
        drawRoundFace(img, ButtonsMode::RoundedMenu, x, y, w - 1, h - 1, hover, down);
        offset = down ? 1 : 0;
        break;
    default:
        break; // no face
    }

    // Icon band and caption area by the icon alignment.
    const int iw = icon.isNull() ? 0 : icon.size().width() + 10;
    const int ih = icon.isNull() ? 0 : icon.size().height() + 10;
    QRect band(x, y, w, h);
    QRect area(x, y, w, h);
    QString text = caption;
    int lineShift = 0;
    switch (alignment) {
    case ToolbarButton::IconAlignment::Above:
        // In a cell 48 high a 16-pixel icon takes a band of 26, which leaves 22 for the caption.
        band = QRect(x, y, w, ih);
        area = QRect(x, y + ih, w, h - ih);
        // Centring as if there were one line more moves the text up half a line, towards the icon
        // above it. The -1 used for an icon below moves it down half a line in the same way.
        lineShift = 1;
        break;
    case ToolbarButton::IconAlignment::Below:
        band = QRect(x, y + h - ih, w, ih);
        area = QRect(x, y, w, h - ih);
        lineShift = -1;
        break;
    case ToolbarButton::IconAlignment::Left:
        band = QRect(x, y, iw, h);
        area = QRect(x + iw, y, w - iw, h);
        text = caption + u' ';
        break;
    case ToolbarButton::IconAlignment::Right:
        band = QRect(x + w - iw, y, iw, h);
        area = QRect(x, y, w - iw, h);
        text = u' ' + caption;
        break;
    default:
        break; // centred on the whole face
    }

    if (!icon.isNull())
        drawButtonIcon(
            img, icon, band.x() + offset, band.y() + offset, band.width(), band.height(), enabled, raised);
    drawButtonText(img, text, area.x(), area.y(), area.width(), area.height(), enabled, lineShift);

    if (mode_ == Mode::Design && index > 0)
        drawIndexMarker(img, index);

    // Drawing the chevron in its pressed state is also what opens the pop-up. A repaint of the bar
    // while it is still pressed therefore gets here again, which matters when adding calls to
    // drawSurface.
    if (index == 0 && down) {
        invalidateBackground();
        showChevronPopup();
    }
}

void McToolBar::drawButtonText(
    QImage& img, const QString& text, int x, int y, int w, int h, bool enabled, int lineShift) const
{
    // Captions wrap at 5 pixels less than the area, so the text keeps a little distance from the
    // edges.
    const QStringList lines = wrapCaption(text, w - 5, captionFont_);
    if (lines.isEmpty())
        return;
    const QFontMetrics metrics(captionFont_);
    const int lh = metrics.height();
    // Centres the block of lines. In an area 32 high with one line of 14, lineShift 0 starts at y
    // + 9, 1 at y + 2 and -1 at y + 16. A block taller than the area starts above it.
    int top = nearest(y + (h - (int(lines.size()) + lineShift) * lh) / 2.0);

    QPainter p(&img);
    p.setFont(captionFont_);
    p.setPen(resolveControlColor(enabled ? foreColor_ : DisabledText));
    for (const QString& line : lines) {
        if (top >= img.height())
            break;
        // The rectangle reaches down to the edge of the image, not of the cell, so text that is
        // too tall for its cell is still drawn.
        p.drawText(
            QRect(x, top, w, img.height() - top), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, line);
        top += lh;
    }
}

void McToolBar::drawButtonIcon(
    QImage& img, const ToolbarPicture& icon, int x, int y, int w, int h, bool enabled, bool raised) const
{
    const int iw = icon.size().width();
    const int ih = icon.size().height();
    // An icon larger than its band stays centred and sticks out evenly on both sides.
    const int ix = nearest(x + (w - iw) / 2.0);
    const int iy = nearest(y + (h - ih) / 2.0);
    // Disabled comes first, so a greyed icon is not lifted while hovered.
    if (!enabled) {
        controls::paintGrayScale(img, icon, ix, iy, iw, ih);
    } else if (raised) {
        // The shadow goes one pixel down and right and the picture one pixel up and left, so they
        // lie two pixels apart around the resting place.
        drawSilhouette(img, icon, ix + 1, iy + 1, qRgb(128, 128, 128));
        drawPicture(img, icon, ix - 1, iy - 1);
    } else {
        drawPicture(img, icon, ix, iy);
    }
}

// Draws the edge of a cell or of a whole surface, lit from the top left. Pressing swaps the light
// and dark sides, which makes the frame look sunken.
void McToolBar::drawBevelFrame(
    QImage& img, quint32 colour, int x, int y, int w, int h, bool down, Frame frame) const
{
    const int r = w - 1;
    const int b = h - 1;
    const quint32 light = blendColors(colour, White, 128);
    const quint32 dark = blendColors(colour, Black, 128);
    const quint32 tl = down ? dark : light;
    const quint32 br = down ? light : dark;

    if (frame == Frame::Thin) {
        // The top and left runs stop one pixel early, so the top right and bottom left corners
        // belong to the right and bottom runs.
        run(img, x, y, x + r - 1, y, tl);
        run(img, x, y, x, y + b - 1, tl);
        run(img, x + r, y, x + r, y + b, br);
        run(img, x, y + b, x + r, y + b, br);
    } else {
        // Thicker frames have an outer ring and the bevel one pixel further in. Outlined keeps
        // black at the top left in both states; Classic3D has black at the bottom right when up
        // and at the top left when down.
        const bool blackFirst = frame == Frame::Outlined || down;
        const quint32 o1 = blackFirst ? Black : colour;
        const quint32 o2 = blackFirst ? colour : Black;
        run(img, x, y, x + r - 1, y, o1);
        run(img, x, y, x, y + b - 1, o1);
        run(img, x + r, y, x + r, y + b, o2);
        run(img, x, y + b, x + r, y + b, o2);
        run(img, x + 1, y + 1, x + r - 2, y + 1, tl);
        run(img, x + 1, y + 1, x + 1, y + b - 2, tl);
        run(img, x + r - 1, y + 1, x + r - 1, y + b - 1, br);
        run(img, x + 1, y + b - 1, x + r - 1, y + b - 1, br);
    }

    // The outer border at (0, 0) gets no fill, nor do cells touching it.
    if (x != 0 && y != 0) {
        const int d = frame == Frame::Thin ? 1 : 2;
        fillGradient(
            img, x + d, y + d, r - d, b - d - 1, buttonsBackColor_, buttonsGradientColor_, buttonsGradient_);
    }
}

void McToolBar::drawHoverRect(QImage& img, quint32 colour, int x, int y, int w, int h, bool down) const
{
    // The outline is either a darkened hover colour or the separately set border colour. The
    // inside is lightened while hovering and takes the full colour when pressed.
    const quint32 outline = rectBorderColorAutoBlend_ ? blendColors(colour, Black, 128) : rectBorderColor_;
    const quint32 inside = down ? colour : blendColors(colour, White, 128);
    filledRect(img, x, y, x + w - 1, y + h - 1, outline, inside);
}

void McToolBar::drawRoundFace(
    QImage& img, ButtonsMode look, int x, int y, int w, int h, bool hover, bool down) const
{
    const quint32 outline = blendColors(buttonsBackColor_, Black, 128);
    const bool lit = hover && !down;
    // Sets how much of the base colour shows around the gradient. Besides the one-pixel outline, a
    // hovered button keeps a ring two pixels wide in the hover colour, and any other a ring one
    // pixel wide in the button colour.
    const int d = lit ? 3 : 2;
    roundedRect(img, x, y, x + w, y + h, outline, lit ? hoverColor_ : buttonsBackColor_);
    if (look == ButtonsMode::Rounded) {
        // When pressed, both ends of the gradient get the same colour, so the face turns flat.
        fillGradient(img, x + d, y + d, w - 2 * d, h - 2 * d, buttonsBackColor_,
            down ? buttonsBackColor_ : buttonsGradientColor_, buttonsGradient_);
    } else if (down) {
        fillGradient(
            img, x + d, y + d, w - 2 * d, h - 2 * d, buttonsBackColor_, buttonsBackColor_, buttonsGradient_);
    } else {
        // This look fills almost the full width. Hovering passes the gradient colour for both ends
        // instead of running from the button colour.
        fillGradient(img, x + 1, y + d, w - 2, h - 2 * d, hover ? buttonsGradientColor_ : buttonsBackColor_,
            buttonsGradientColor_, buttonsGradient_);
    }
}

void McToolBar::drawSeparator(QImage& img, int index) const
{
    if (!showSeparator_)
        return;
    const ToolbarButton& b = buttons_.at(index - 1);
    // A dark and a light line side by side look like a groove. With a separator 10 wide at left =
    // 64 they are at x = 69 and 70.
    const int sx = nearest(b.left + buttonsSeparatorWidth_ / 2.0);
    const int top = b.top + 2;
    const int bottom = b.top + buttonsHeight_ - 5;
    run(img, sx, top, sx, bottom, blendColors(backColor_, Black, 128));
    run(img, sx + 1, top, sx + 1, bottom, blendColors(backColor_, White, 128));
}

void McToolBar::drawIndexMarker(QImage& img, int index) const
{
    const ToolbarButton& b = buttons_.at(index - 1);
    const int cell = b.type == ToolbarButton::Type::Button ? buttonsWidth_ : buttonsSeparatorWidth_;
    const bool marksSelection = buttonsMode_ == ButtonsMode::Flat || buttonsMode_ == ButtonsMode::Outlined
        || buttonsMode_ == ButtonsMode::Classic3D;
    // Marks the current button with a strip three pixels high along its top, in these three looks
    // only.
    if (index == buttonIndex_ && marksSelection)
        filledRect(img, b.left + 1, b.top + 1, b.left + cell - 2, b.top + 4, foreColor_, foreColor_);
    QPainter p(&img);
    p.setFont(captionFont_);
    p.setPen(resolveControlColor(foreColor_));
    // Clipping is off because a number can be wider than a narrow separator cell.
    p.drawText(QRect(b.left, b.top + 2, cell, buttonsHeight_),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::number(index));
}

} // namespace mte::controls
