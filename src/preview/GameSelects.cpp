// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSelects.h"

#include "GameColors.h"
#include "GameFonts.h"
#include "GameOptions.h"
#include "GameText.h"
#include "GameWords.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mte {

namespace {

// The width of every select's value strip, and of a slide's when SBGW is missing.
constexpr int SelectStripWidth = 450;

// The default is black, which tint relies on when it returns an empty value.
struct Tint {
    float red = 0, green = 0, blue = 0;
};

// A colour by name times its Int key (default 1), clamped; unknown or missing names are black.
Tint tint(const GameSource& source, const QString& section, const char* colorKey, const char* intKey)
{
    const QString name = source.value(section, QLatin1String(colorKey));
    const auto color = name.isEmpty() ? std::nullopt : gameColor(source, name);
    if (!color)
        return {};
    // With Int 1.5, a part of 0.4 becomes 0.6 and one of 0.8 stops at 1.
    const double factor = readGameFloat(source, section, QLatin1String(intKey), 1);
    const auto part = [&](float value) { return float(std::clamp(value * factor, 0.0, 1.0)); };
    return { part(color->red), part(color->green), part(color->blue) };
}

// Leaves depth at 0. FontBlack is only the type the part asks for: the scene reader may replace it
// with the one its file already has.
GameSprite sprite(const QString& section, const QString& texture, const QRectF& rect, const Tint& tint, int z)
{
    GameSprite s;
    s.tag = section;
    s.kind = ElementKind::Select;
    s.textureName = texture;
    s.type = GameTextureType::FontBlack;
    s.rect = rect;
    s.red = tint.red;
    s.green = tint.green;
    s.blue = tint.blue;
    s.z = z;
    return s;
}

// Font, alignment and wrap width keep their defaults: font 0, left aligned, breaking only at line
// ends. The width measuring in selectItems counts on font 0.
GameText text(const QString& section, const QString& wording, QPointF at, double size, const Tint& tint)
{
    GameText t;
    t.tag = section;
    t.kind = ElementKind::Select;
    t.wording = wording;
    t.x = at.x();
    t.y = at.y();
    t.size = size;
    t.red = tint.red;
    t.green = tint.green;
    t.blue = tint.blue;
    return t;
}

// Sprites hold whole depths; one outside the drawn range -100..1 stays outside it.
int wholeZ(double z)
{
    // The limits are tested before rounding, since 1.2 would round to 1 and -100.3 to -100, both
    // back inside the range. This also keeps huge values away from lround.
    if (z > 1)
        return 2;
    if (z < -100)
        return -101;
    return int(std::lround(z));
}

bool isSlideByName(const QString& screenPrefix, const QString& section)
{
    const QString name = section.trimmed();
    return name.startsWith(screenPrefix, Qt::CaseInsensitive)
        && name.sliced(screenPrefix.size()).startsWith(QLatin1String("SelectSlide"), Qt::CaseInsensitive);
}

// True for slides too, as their names also begin with Select after the prefix; a caller that must
// tell them apart asks isSlideByName as well.
bool isSelectByName(const QString& screenPrefix, const QString& section)
{
    const QString name = section.trimmed();
    return name.startsWith(screenPrefix, Qt::CaseInsensitive)
        && name.sliced(screenPrefix.size()).startsWith(QLatin1String("Select"), Qt::CaseInsensitive);
}

// Where a slide's shown values start in its list and where each is placed.
struct SlideWindow {
    // Index into the full value list; the place i in lefts belongs to value first + i.
    int first = 0;
    QList<double> lefts; // relative to the strip's left
};

// Needs at least one width, as it reads the largest without a check; selectItems returns earlier
// when there are no values. The window keeps the chosen value near its middle and stops at both
// ends of the list.
SlideWindow slideWindow(const QList<double>& widths, int chosen, double stripWidth)
{
    const int count = int(widths.size());
    const double widest = *std::max_element(widths.cbegin(), widths.cend());
    // With a strip of 450 and a widest value of 75, 410 / 82 gives 5 places. At least one value is
    // shown, even if it is wider than the strip, and never more than there are.
    const double fitting = std::floor((stripWidth - 40) / (widest + 7));
    const int shown = int(std::clamp(fitting, 1.0, double(count)));
    const int halfLeft = shown / 2; // (shown - 1) / 2 rounded up
    const int halfRight = shown - 1 - halfLeft;
    const int last = count - 1;

    SlideWindow window;
    // With 9 values, 5 places and 2 on each side, choosing 1 starts at 0, choosing 6 starts at 4,
    // and choosing 7 or 8 also starts at 4, so the window never runs past the last value.
    if (chosen <= 0 || chosen <= halfLeft)
        window.first = 0;
    else if (chosen >= last || chosen > last - halfRight)
        window.first = count - shown;
    else
        window.first = chosen - halfLeft;
    for (int i = 0; i < shown; ++i) {
        // Even steps from 20 on: five places in 450 give 20, 110, 200, 290 and 380.
        double left = 20 + stripWidth / shown * i;
        // When some values are left out, the last place moves so that the widest value would end
        // at the strip's right edge: 450 - 75 gives 375 instead of 380.
        if (shown < count && i == shown - 1)
            left = stripWidth - widest;
        // The second of exactly two values ends 20 before the right edge, by its own width.
        if (count == 2 && i == 1)
            left = stripWidth - 20 - widths[1];
        window.lefts << left;
    }
    return window;
}

const char* const OptionsScreens[] = { "Options", "OptionsGame", "OptionsGraphics", "OptionsSound",
    "OptionsLyrics", "OptionsThemes", "OptionsRecord", "OptionsAdvanced" };

} // namespace

// Returns the parts in drawing order: the box, the strip behind the values, the caption, then the
// values. A section the game doesn't know is told apart by its name and still gets its box, strip
// and caption. Depths are whole here; the scene reader sets the exact ones.
QList<GameItem> selectItems(
    const GameSource& source, const QString& screenPrefix, const QString& section, bool chosen)
{
    const auto info = gameSelectInfo(screenPrefix, section);
    // A select the game hides at first yields no items at all.
    if (info && !info->shown)
        return {};
    const bool slide = info ? info->kind == GameSelectKind::Slide : isSlideByName(screenPrefix, section);

    const double x = readGameInt(source, section, QStringLiteral("X"), 0);
    const double y = readGameInt(source, section, QStringLiteral("Y"), 0);
    const double w = readGameInt(source, section, QStringLiteral("W"), 0);
    const double h = readGameInt(source, section, QStringLiteral("H"), 0);
    const double skipX = readGameInt(source, section, QStringLiteral("SkipX"), 0);
    const double stripWidth
        = slide ? readGameInt(source, section, QStringLiteral("SBGW"), SelectStripWidth) : SelectStripWidth;
    const int z = slide ? wholeZ(readGameFloat(source, section, QStringLiteral("Z"), 0)) : 0;
    // The values' strip starts SkipX to the right of the box.
    const double stripLeft = x + w + skipX;

    QList<GameItem> items;
    items << sprite(section, source.value(section, QStringLiteral("Tex")), QRectF(x, y, w, h),
        chosen ? tint(source, section, "Color", "Int") : tint(source, section, "DColor", "DInt"), z);
    items << sprite(section, source.value(section, QStringLiteral("TexSBG")),
        QRectF(stripLeft, y, stripWidth, h),
        chosen ? tint(source, section, "SBGColor", "SBGInt") : tint(source, section, "SBGDColor", "SBGDInt"),
        z);

    // Only slides read TextSize, capped at the largest size; selects use 10. A size of 0 or less
    // leaves just the two rectangles.
    const double size = slide
        ? std::min(readGameInt(source, section, QStringLiteral("TextSize"), 10), MaxGameTextSize)
        : 10;
    if (size <= 0)
        return items;
    const QString caption = gameWord(source, source.value(section, QStringLiteral("Text")));
    if (!caption.isEmpty()) {
        // A slide's caption follows the box's height: at Y 100 and H 50 it starts at 110. A
        // select's starts 20 below the top whatever the height.
        const QPointF at = slide ? QPointF(x + 20, y + h / 2 - 15) : QPointF(x + 20, y + 20);
        items << text(section, caption, at, size,
            chosen ? tint(source, section, "TColor", "TInt") : tint(source, section, "TDColor", "TDInt"));
    }

    const auto options = gameOptionValues(source, screenPrefix, section);
    if (!options || options->values.isEmpty())
        return items;
    // These two mark the option value that is set, whether or not the element itself is the chosen
    // one.
    const Tint chosenTint = tint(source, section, "STColor", "STInt");
    const Tint otherTint = tint(source, section, "STDColor", "STDInt");
    const auto value = [&](int index, QPointF at) {
        const QString& wording = options->values[index];
        // An empty value draws nothing but keeps its place, because positions come from the index.
        if (!wording.isEmpty())
            items << text(section, wording, at, size, index == options->chosen ? chosenTint : otherTint);
    };
    if (!slide) {
        // Values stand 100 apart whatever their widths, so the third starts 220 from the strip's
        // left.
        for (int i = 0; i < options->values.size(); ++i)
            value(i, QPointF(stripLeft + 20 + 100.0 * i, y + 20));
        return items;
    }
    // Measured with the font and size the values are drawn in; otherwise the window would fit the
    // wrong number of them.
    QList<double> widths;
    for (const QString& wording : options->values)
        widths << gameTextWidth(0, size, wording);
    const SlideWindow window = slideWindow(widths, options->chosen, stripWidth);
    for (int i = 0; i < window.lefts.size(); ++i)
        value(window.first + i, QPointF(stripLeft + window.lefts[i], y + h / 2 - 1.5 * size));
    return items;
}

// Gives a text only for the ButtonExit of a screen in OptionsScreens, and only while its Texts is
// not above 0, so it never doubles a text the theme defines.
std::optional<GameText> buttonOwnText(
    const GameSource& source, const QString& screenPrefix, const QString& section, double x, double y)
{
    const bool optionsScreen
        = std::any_of(std::begin(OptionsScreens), std::end(OptionsScreens), [&](const char* screen) {
              return screenPrefix.compare(QLatin1String(screen), Qt::CaseInsensitive) == 0;
          });
    if (!optionsScreen
        || section.trimmed().compare(screenPrefix + QStringLiteral("ButtonExit"), Qt::CaseInsensitive) != 0
        || readGameInt(source, section, QStringLiteral("Texts"), 0) > 0)
        return std::nullopt;
    GameText t = text(section, gameWord(source, QStringLiteral("SING_OPTIONS_EXIT")), QPointF(x + 14, y + 20),
        10, Tint { 1, 1, 1 });
    // text() marks its result as part of a select, so the kind is put right here.
    t.kind = ElementKind::ButtonText;
    return t;
}

// Tries the selects the game knows first, then the theme's own. An empty result lets the caller
// fall back to the first element it can choose.
QString defaultChosen(const QString& screenPrefix, const QStringList& tags)
{
    static const struct {
        const char* screen;
        GameSelectKind kind;
    } firsts[] = {
        { "OptionsGame", GameSelectKind::Select },
        { "OptionsSound", GameSelectKind::Select },
        { "OptionsLyrics", GameSelectKind::Select },
        { "OptionsAdvanced", GameSelectKind::Select },
        { "OptionsGraphics", GameSelectKind::Slide },
        { "OptionsThemes", GameSelectKind::Slide },
        { "OptionsRecord", GameSelectKind::Slide },
        { "PartyOptions", GameSelectKind::Slide },
    };
    const auto first = std::find_if(std::begin(firsts), std::end(firsts), [&](const auto& f) {
        return screenPrefix.compare(QLatin1String(f.screen), Qt::CaseInsensitive) == 0;
    });
    if (first == std::end(firsts))
        return {};

    // The game's first of that kind, whatever the file's order.
    QString best;
    int bestOrder = INT_MAX;
    for (const QString& tag : tags) {
        const auto info = gameSelectInfo(screenPrefix, tag);
        // The lowest order wins, and the strict comparison keeps the earlier tag when two are
        // equal. Hidden selects are passed over, as choosing one would show nothing.
        if (info && info->shown && info->kind == first->kind && info->order < bestOrder) {
            best = tag;
            bestOrder = info->order;
        }
    }
    if (!best.isEmpty())
        return best;
    // A theme's own selects, of the kind their names say.
    for (const QString& tag : tags) {
        // Selects the game knows were already turned down above, being hidden or of the other
        // kind, so they must not come back in by name.
        if (gameSelectInfo(screenPrefix, tag) || !isSelectByName(screenPrefix, tag))
            continue;
        const bool slide = isSlideByName(screenPrefix, tag);
        // Both sides must agree: a slide is taken on a screen that starts with slides, and a plain
        // select on one that starts with selects.
        if (slide == (first->kind == GameSelectKind::Slide))
            return tag;
    }
    return {};
}

} // namespace mte
