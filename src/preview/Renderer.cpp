// SPDX-License-Identifier: GPL-3.0-or-later
#include "Renderer.h"

#include "DrawTexture.h"
#include "PreviewSurface.h"
#include "RenderHost.h"
#include "TextMeasure.h"
#include "TextStyle.h"
#include "TextureCache.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/ScreenCatalogue.h"

#include <algorithm>
#include <limits>

namespace mte {

namespace {

// NaN fails both comparisons and so counts as not fitting.
bool fitsInt16(double value)
{
    return value >= std::numeric_limits<std::int16_t>::min()
        && value <= std::numeric_limits<std::int16_t>::max();
}

// Counts nested drawScreen calls for the lifetime of one call.
class DepthGuard {
public:
    explicit DepthGuard(int& depth)
        : depth_(depth)
    {
        ++depth_;
    }
    // Being a destructor, this also runs on an early return or an exception, so isDrawing() cannot
    // stay true after the call has ended.
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

} // namespace

Renderer::Renderer(EditorState& state, PreviewSurface& surface, RenderHost& host, TextureCache& textures)
    : state_(state)
    , surface_(surface)
    , host_(host)
    , textures_(textures)
{
}

void Renderer::drawScreen()
{
    // A nested call draws nothing itself. It leaves a request that the running pass notices
    // through interrupted(), and a Stop already made is not downgraded to a Restart.
    if (depth_ > 0) {
        // Asked for from an event handled during one of our yields. The
        // program's own choice in the select chooser never redraws.
        if (!choosingSelect_ && pending_ != Pending::Stop)
            pending_ = Pending::Restart;
        return;
    }
    const DepthGuard guard(depth_);
    // Each round clears the request before drawing, so requests made during a pass lead to one
    // more round, and those made during that round to another.
    do {
        pending_ = Pending::None;
        drawPass();
    } while (pending_ == Pending::Restart);
    // A stopped pass returns before its own line that hides the progress bar, so it is hidden
    // here.
    if (pending_ == Pending::Stop)
        host_.setProgressVisible(false);
    pending_ = Pending::None;
}

void Renderer::stop()
{
    // With no pass running there is nothing to end, and no request is left behind.
    if (depth_ > 0)
        pending_ = Pending::Stop;
}

// Handlers run inside the host's yield may call drawScreen() or stop(), so the request is looked
// at only after it returns.
bool Renderer::yield()
{
    host_.yield();
    return !interrupted();
}

void Renderer::drawPass()
{
    // These three scopes last until the function returns, so they cover the game look's pass and
    // every yield as well.
    const IniReadScope oneCheckPerFile; // the pass reads the same three files hundreds of times
    const FolderListingScope oneListingPerFolder; // and looks up a skin folder's textures in it
    const TextureCache::Pass texturePass(textures_); // what the screen draws stays decoded while it draws
    if (state_.preview.look == PreviewLook::Game) {
        drawGamePass();
        return;
    }
    hidden_.clear();
    texturePaths_.clear();
    building_.clear();
    host_.setProgressValue(0);
    host_.setProgressVisible(true);

    const auto tags = state_.listing.tags().size();
    // The share of one tag in 100, rounded: 7 tags give 14.29, so 14. With more than 200 tags the
    // share is below one half and the step is 0. No tags give 0 instead of a division by zero.
    progressStep_ = tags == 0 ? std::int16_t { 0 }
                              : static_cast<std::int16_t>(roundHalfEven(100.0 / static_cast<double>(tags)));
    advanceProgress(progressStep_);
    // advanceProgress yields too, so a request may already be waiting before the second yield.
    if (interrupted() || !yield())
        return;

    const QString prefix = state_.screens.prefix(state_.listing.screen());
    // The order of the four steps is the stacking order, as each paints over the ones before. Each
    // step can return early from a yield, hence the check after every one.
    drawBackground(prefix);
    if (interrupted())
        return;
    drawStatics();
    if (interrupted())
        return;
    drawTexts();
    if (interrupted())
        return;

    // The chooser already holds this screen's entries, so only the count starts again and the
    // chosen number is kept.
    if (selectsListed_) {
        selectCount_ = 0;
        drawButtons();
        if (interrupted())
            return;
    } else {
        // First listing of the screen: the buttons are drawn with number 1 chosen, which also
        // counts them, and the chooser is filled from that count.
        selectIndex_ = 1;
        selectCount_ = 0;
        host_.clearSelectChooser();
        drawButtons();
        if (interrupted())
            return;
        // selectsListed_ stays false here, so the next pass tries the listing again.
        if (selectCount_ == 0) {
            host_.setSelectChooserVisible(false);
        } else {
            for (int n = 1; n <= selectCount_; ++n)
                host_.addSelectEntry(QStringLiteral("Select Button ") + QString::number(n));
            // Setting the choice may call back into drawScreen. The flag makes that call return
            // without asking for a restart, which would otherwise draw the screen again. Index 0
            // is element number 1.
            choosingSelect_ = true;
            host_.setSelectChosen(0);
            choosingSelect_ = false;
            host_.setSelectChooserVisible(true);
            selectsListed_ = true;
        }
    }
    // Reached only by a pass that was not interrupted, so elementMap() keeps the previous complete
    // map while a pass runs or after it is cut short.
    map_ = building_;
    host_.setProgressVisible(false);
}

void Renderer::chooseSelect(int n)
{
    // The number is kept in eight bits, so a larger one would wrap: 256 would become 0. A number
    // out of range leaves the old choice.
    if (n < 1 || n > 255)
        return;
    selectIndex_ = static_cast<std::uint8_t>(n);
    // Without this the next pass would list anew and set the choice back to 1. Nothing is drawn
    // here; the caller asks for the pass.
    selectsListed_ = true; // the chooser keeps its entries
}

void Renderer::advanceProgress(std::int16_t step)
{
    host_.setProgressValue(host_.progressValue() + step);
    // The value is read back because the host clamps it: 98 plus a step of 14 shows "100%".
    host_.setProgressText(QString::number(host_.progressValue()) + QLatin1Char('%'));
    // Events run here, so a caller inside a pass has to check interrupted() afterwards.
    host_.yield();
}

QString Renderer::themeValue(const QString& section, const QString& key, const QString& missing) const
{
    // Checked first so that sections without overrides skip building the joined key. A section
    // with an override for another key still falls through to the theme file.
    if (overridden(section)) {
        const auto it
            = overrides_.constFind(section.trimmed().toUpper() + QLatin1Char('\n') + key.trimmed().toUpper());
        if (it != overrides_.constEnd())
            return it.value();
    }
    return readIni(section, key, missing, state_.files.theme());
}

bool Renderer::overridden(const QString& section) const
{
    // Outside a drag this is the whole cost of the check.
    if (overrides_.isEmpty())
        return false;
    const QString trimmed = section.trimmed();
    return std::any_of(overrideSections_.cbegin(), overrideSections_.cend(),
        [&](const QString& kept) { return kept.compare(trimmed, Qt::CaseInsensitive) == 0; });
}

void Renderer::setOverride(const QString& section, const QString& key, const QString& value)
{
    // Section " Start " and key "x" are stored as "START\nX", the form themeValue and drawText
    // look up. Setting the same pair again replaces the value, while the section is listed once.
    overrides_.insert(section.trimmed().toUpper() + QLatin1Char('\n') + key.trimmed().toUpper(), value);
    if (!overridden(section))
        overrideSections_.append(section.trimmed());
}

void Renderer::clearOverrides()
{
    // Both go together, since a section left in the list would make each read of it try a useless
    // lookup.
    overrides_.clear();
    overrideSections_.clear();
}

QString Renderer::texturePath(const QString& textureName)
{
    if (textureName.isEmpty())
        return {};
    // Screens name the same textures many times; one lookup per pass.
    if (const auto known = texturePaths_.constFind(textureName); known != texturePaths_.cend())
        return *known;
    const QString fileName = readIni(QStringLiteral("Textures"), textureName, QString(), state_.files.skin());
    const QString path
        = fileName.isEmpty() ? QString() : resolveInFolder(state_.files.skinDirectory(), fileName);
    // A name without a file is remembered too, as an empty path, so it is not read again in this
    // pass. drawPass empties the table, which lets the next pass see a changed skin.
    texturePaths_.insert(textureName, path);
    return path;
}

// Empty when the rounded number does not fit 16 bits, for example 40000; the drawing loops then
// leave the element out.
std::optional<std::int16_t> Renderer::themeInt16(const QString& section, const QString& key) const
{
    return toInt16(roundHalfEven(leadingNumber(themeValue(section, key))));
}

void Renderer::drawBackground(const QString& prefix)
{
    const QString path
        = texturePath(themeValue(prefix + QStringLiteral("Background"), QStringLiteral("Tex")));
    if (!path.isEmpty()) {
        // Kept in a format the surface draws without converting: an opaque
        // picture as it was decoded, any other premultiplied, as the surface is.
        const TextureCache::View stretched { TextureCache::View::Fit::Scaled,
            QSize(PreviewSurface::Width, PreviewSurface::Height) };
        const QImage picture
            = textures_
                  .texture(path, QStringLiteral("picture"), stretched,
                      [](const QImage& decoded) {
                          if (decoded.format() == QImage::Format_RGB32)
                              return decoded;
                          return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                      })
                  .image;
        // An unreadable picture comes back null and falls through to the colour below. Only the
        // picture path advances the progress.
        if (!picture.isNull()) {
            surface_.paintPictureStretched(picture);
            advanceProgress(progressStep_);
            return;
        }
    }
    // No picture, or one that cannot be read: the background colour.
    surface_.clear(state_.preview.backgroundColor);
}

void Renderer::drawStatics()
{
    const QStringList tags = state_.listing.tags(); // the list may be refilled during a yield
    for (const QString& tag : tags) {
        const QString upper = tag.toUpper();
        // The words may stand anywhere in the tag, in any letter case.
        if (!upper.contains(QLatin1String("STATIC")) && !upper.contains(QLatin1String("SONGVIDEOICON")))
            continue;
        const QString path = texturePath(themeValue(tag, QStringLiteral("Tex")));
        if (path.isEmpty())
            continue;
        const auto x = themeInt16(tag, QStringLiteral("X"));
        const auto y = themeInt16(tag, QStringLiteral("Y"));
        const auto w = themeInt16(tag, QStringLiteral("W"));
        const auto h = themeInt16(tag, QStringLiteral("H"));
        if (!x || !y || !w || !h)
            continue;
        const ResolvedColor color = resolveColorParts(state_, themeValue(tag, QStringLiteral("Color")));
        const QString type = themeValue(tag, QStringLiteral("TYPE")).toUpper();
        const QRect drawn = drawTexture(surface_, textures_, path, type, *x, *y, *w, *h, color, -1.0f);
        if (!drawn.isEmpty()) {
            // An X or Y of -1 clears both flags of the map entry; a W or H of -1 clears only the
            // second.
            const bool placed = *x != -1 && *y != -1;
            building_.add({ tag, ElementKind::Static, drawn, placed, placed && *w != -1 && *h != -1 });
        }
        advanceProgress(progressStep_);
        if (interrupted())
            return;
        // The refresh comes before the yield, so a repaint it queues can run and show this element
        // before the next is drawn.
        surface_.refresh();
        if (!yield())
            return;
    }
}

void Renderer::drawTexts()
{
    const QStringList tags = state_.listing.tags();
    for (const QString& tag : tags) {
        const QString upper = tag.toUpper();
        // Texts of buttons and names need their element's position as an offset, so drawButtons
        // draws them. TEXTURES is ruled out because it also contains TEXT.
        if (upper.contains(QLatin1String("BUTTON")) || upper.contains(QLatin1String("NAME"))
            || upper.contains(QLatin1String("TEXTURES")))
            continue;
        if (!upper.contains(QLatin1String("TEXT")))
            continue;
        drawText(tag, 0, 0, ElementKind::Text);
        if (interrupted())
            return;
    }
}

void Renderer::drawText(const QString& section, std::int16_t offsetX, std::int16_t offsetY, ElementKind kind)
{
    auto style = readTextStyle(state_, section);
    if (!style)
        return; // a value the surface cannot take: the text is left out
    // readTextStyle is not given the overrides, so X and Y are replaced afterwards. Other
    // overridden keys have no effect on a text.
    if (overridden(section)) {
        // A text being dragged is drawn where the drag has it, as statics are.
        for (auto [key, place] :
            { std::pair(QStringLiteral("X"), &style->x), std::pair(QStringLiteral("Y"), &style->y) }) {
            const auto it = overrides_.constFind(section.trimmed().toUpper() + QLatin1Char('\n') + key);
            if (it != overrides_.constEnd())
                *place = leadingNumber(it.value());
        }
    }

    double x = style->x + offsetX;
    double y = style->y + offsetY;
    // The sum is tested, not its parts: an offset of 32000 and an X of 1000 leave the text out.
    if (!fitsInt16(x) || !fitsInt16(y))
        return;

    surface_.setForeColor(style->color);
    // Size 10 becomes 14 points for font 0 and 20 for font 1. With another font number the surface
    // keeps the face and size set before, so the order in which texts are drawn matters.
    if (style->font == 0) {
        surface_.setFontName(QStringLiteral("Eurostar Regular Extended"));
        surface_.setFontSize(style->size * 1.4);
    } else if (style->font == 1) {
        surface_.setFontName(QStringLiteral("Eurostar Black"));
        surface_.setFontSize(style->size * 2.0);
    }

    // Measured only after the font is set, as the alignment below depends on the width.
    const TextExtent extent = measureText(surface_, style->wording);
    const double width = extent.width;
    // A text 100 wide at X 400 starts at 350 when align is 1, at 300 when it is 2, and at 400
    // otherwise.
    if (style->align == 1)
        x -= width / 2;
    else if (style->align == 2)
        x -= width;
    // A text 30 high is moved down by 6.
    y += extent.height / 5;

    surface_.currentX = x;
    surface_.currentY = y;
    surface_.print(style->wording);
    // The map gets the place after alignment and shift, where the text was really printed, not the
    // X and Y of the theme.
    building_.add({ section, kind, QRectF(x, y, width, extent.height), true, false });

    advanceProgress(progressStep_);
    if (interrupted())
        return;
    yield();
}

void Renderer::drawButtons()
{
    const QStringList tags = state_.listing.tags();
    // Kept as an int because selectCount_ stops at 255, and counting on from that would give later
    // elements the same number.
    int counted = selectCount_;
    for (const QString& tag : tags) {
        const QString upper = tag.toUpper();
        if (!upper.contains(QLatin1String("BUTTON")) && !upper.contains(QLatin1String("SELECT"))
            && !upper.contains(QLatin1String("NAME")))
            continue;
        // These sections belong to an element and are drawn with it in the inner loop below.
        if (upper.contains(QLatin1String("TEXT")))
            continue;
        // A hidden element takes no number. One without a usable texture or position does, since
        // it is counted before those checks.
        if (themeValue(tag, QStringLiteral("Visible")) == QLatin1String("0"))
            continue;

        // The chooser holds at most 255 entries; elements beyond are drawn
        // but can never be the chosen one.
        ++counted;
        selectCount_ = static_cast<std::uint8_t>(std::min(counted, 255));
        const bool chosen = counted == selectIndex_;

        const QString path = texturePath(themeValue(tag, QStringLiteral("Tex")));
        if (path.isEmpty())
            continue;

        const auto x = themeInt16(tag, QStringLiteral("X"));
        const auto y = themeInt16(tag, QStringLiteral("Y"));
        const auto w = themeInt16(tag, QStringLiteral("W"));
        auto h = themeInt16(tag, QStringLiteral("H"));
        const auto texts = themeInt16(tag, QStringLiteral("TEXTS"));
        if (!x || !y || !w || !h || !texts)
            continue;

        ResolvedColor color;
        float tint = 0.0f;
        int textOffset = 0;
        bool sizedBySelectH = false;
        // The chosen element takes Color and INT, the others DColor and DINT.
        if (!chosen) {
            color = resolveColorParts(state_, themeValue(tag, QStringLiteral("DColor")));
            // The game reads a missing tint as 1, full colour; a written 0 stays 0.
            tint = static_cast<float>(
                leadingNumber(themeValue(tag, QStringLiteral("DINT"), QStringLiteral("1"))));
        } else {
            color = resolveColorParts(state_, themeValue(tag, QStringLiteral("Color")));
            tint = static_cast<float>(
                leadingNumber(themeValue(tag, QStringLiteral("INT"), QStringLiteral("1"))));
            const auto selectH = themeInt16(tag, QStringLiteral("SelectH"));
            if (!selectH)
                continue;
            // With H 50 and SelectH 80 the element is drawn 80 high and its text moves down by 30.
            // A COLLECTION element changes height but keeps its text in place. A SelectH of 0
            // leaves H in force.
            if (*selectH != 0) {
                if (!upper.contains(QLatin1String("COLLECTION")))
                    textOffset = *selectH - *h;
                h = *selectH;
                sizedBySelectH = true;
            }
        }

        const QString type = themeValue(tag, QStringLiteral("TYPE")).toUpper();
        const QRect drawn = drawTexture(surface_, textures_, path, type, *x, *y, *w, *h, color, tint);
        if (!drawn.isEmpty()) {
            // SELECT is tested before NAME, so a tag holding both counts as a select.
            const ElementKind kind = upper.contains(QLatin1String("SELECT")) ? ElementKind::Select
                : upper.contains(QLatin1String("NAME"))                      ? ElementKind::Name
                                                                             : ElementKind::Button;
            const bool placed = *x != -1 && *y != -1;
            // Resized by W and H, which SelectH stands in for while chosen.
            building_.add({ tag, kind, drawn, placed, placed && *w != -1 && *h != -1 && !sizedBySelectH });
        }

        // Sections are numbered from 1, so BUTTON1 with TEXTS 2 looks at BUTTON1TEXT1 and
        // BUTTON1TEXT2. Zero or less draws no text.
        for (int n = 1; n <= *texts; ++n) {
            const QString textSection = tag + QStringLiteral("TEXT") + QString::number(n);
            if (themeValue(textSection, QStringLiteral("X")).isEmpty())
                continue;
            // The shift can push the position out of 16 bits: 32760 + 30 is more than 32767, and
            // that text is skipped.
            const auto offsetY = toInt16(*y + textOffset);
            if (!offsetY)
                continue;
            drawText(textSection, *x, *offsetY, ElementKind::ButtonText);
            if (interrupted())
                return;
            // The shift applies to the first text handed to drawText; later ones use the plain Y.
            // Sections skipped above do not use it up.
            textOffset = 0;
        }

        advanceProgress(progressStep_);
        if (interrupted())
            return;
        surface_.refresh();
        // The last yield for this element. Returning here leaves the rest undrawn, and drawPass
        // then ends without publishing the map.
        if (!yield())
            return;
    }
}

} // namespace mte
