// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameText.h"

#include "GameColors.h"
#include "GameFonts.h"
#include "GameWords.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mte {

namespace {

// Turns a theme section into a text ready to draw, breaks it into lines, and paints or measures
// those lines. readGameText settles size, font, wording, place and colour, and gives nothing as
// soon as one of the first three rules the text out. The result is a GameText that holds all that
// gameTextLines and paintGameText need, so neither goes back to the theme. Measuring and painting
// run through the same loop, which keeps the rectangle given back the same for both.
float fraction(double value)
{
    return float(std::clamp(value, 0.0, 1.0));
}

// Compares the whole prefix, so "Main" does not match a longer name that begins with it.
bool isScreen(const GameTextContext& context, const char* prefix)
{
    return context.screenPrefix.compare(QLatin1String(prefix), Qt::CaseInsensitive) == 0;
}

bool isSection(const QString& section, const char* name)
{
    return section.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The main screen's description names the chosen button's entry.
QString descriptionKey(const QString& chosenTag)
{
    static const struct {
        const char* button;
        const char* key;
    } keys[] = {
        { "MainButtonMulti", "SING_MULTI" },
        { "MainButtonStat", "SING_STATS" },
        { "MainButtonEditor", "SING_EDITOR" },
        { "MainButtonOptions", "SING_GAME_OPTIONS" },
        { "MainButtonExit", "SING_EXIT" },
    };
    for (const auto& k : keys) {
        if (isSection(chosenTag, k.button))
            return QLatin1String(k.key);
    }
    // Any other tag, an empty one included, falls back to this entry.
    return QStringLiteral("SING_SING");
}

// What the game writes into a text when it shows the screen; empty for a
// text that shows the theme's word.
std::optional<QString> runTimeWording(
    const GameSource& source, const QString& section, const GameTextContext& context)
{
    if (isScreen(context, "Main")) {
        if (isSection(section, "MainTextDescription"))
            return gameWord(source, descriptionKey(context.chosenTag));
        // With MainButtonStat chosen, the short text looks up SING_STATS and this one
        // SING_STATS_DESC.
        if (isSection(section, "MainTextDescriptionLong"))
            return gameWord(source, descriptionKey(context.chosenTag) + QStringLiteral("_DESC"));
    }
    // The player's name as the game's settings first hold it.
    if (isScreen(context, "Name") && isSection(section, "NameButtonPlayer1Text1"))
        return QStringLiteral("Player1");
    // Makes readGameText go on to the section's own Text key.
    return std::nullopt;
}

std::optional<double> parseNumber(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Checks the characters itself because toInt alone would let surrounding blanks through. "-12"
// gives -12, while "12.5" stops at the point and gives nothing.
std::optional<int> parseWhole(const QString& value)
{
    qsizetype at = 0;
    if (at < value.size() && (value[at] == u'-' || value[at] == u'+'))
        ++at;
    // Refuses an empty value, which is how a missing key arrives, and a sign standing alone.
    if (at == value.size())
        return std::nullopt;
    for (qsizetype i = at; i < value.size(); ++i) {
        if (value[i] < u'0' || value[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    // Digits alone can still be too large for an int: "3000000000" ends here.
    if (!ok)
        return std::nullopt;
    return number;
}

// Breaks before the word that would make the line wider than W; a word
// wider than W keeps a line of its own.
QStringList wrapLine(const GameText& text, const QString& line)
{
    // Splitting keeps empty words, so there is always a first one and double blanks inside a line
    // survive. The blank at a break is dropped.
    const QStringList words = line.split(u' ');
    QStringList lines;
    QString current = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString longer = current + u' ' + words[i];
        // With W 100, "one two" 80 wide and "one two three" 130 wide, the line breaks before
        // "three".
        if (gameTextWidth(text.font, text.size, longer) > text.wrapWidth) {
            lines << current;
            current = words[i];
        } else {
            current = longer;
        }
    }
    lines << current;
    return lines;
}

// X is the left edge, the centre or the right edge of the line: for X 400 and width 100 the line
// starts at 400, at 350 for align 1 and at 300 for align 2.
double lineLeft(const GameText& text, double width)
{
    switch (text.align) {
    case 1:
        return text.x - width / 2;
    case 2:
        return text.x - width;
    default:
        return text.x;
    }
}

} // namespace

int readGameInt(const GameSource& source, const QString& section, const QString& key, int fallback)
{
    // The value comes through GameSource::value, so an override of a dragged element counts here
    // too.
    return parseWhole(source.value(section, key)).value_or(fallback);
}

double readGameFloat(const GameSource& source, const QString& section, const QString& key, double fallback)
{
    return parseNumber(source.value(section, key)).value_or(fallback);
}

std::optional<GameText> readGameText(const GameSource& source, const QString& section, QPointF offset,
    ElementKind kind, const GameTextContext& context)
{
    GameText text;
    text.tag = section;
    text.kind = kind;
    // Only the upper end is capped; zero and negative sizes are turned away below.
    text.size = std::min(readGameInt(source, section, QStringLiteral("Size"), 0), MaxGameTextSize);
    text.font = readGameInt(source, section, QStringLiteral("Font"), 0);
    if (text.size <= 0 || !isGameFont(text.font))
        return std::nullopt;

    const auto runTime = runTimeWording(source, section, context);
    // A run-time wording replaces the theme's Text altogether, even when it is empty, and then
    // nothing is drawn.
    text.wording = runTime ? *runTime : gameWord(source, source.value(section, QStringLiteral("Text")));
    if (text.wording.isEmpty())
        return std::nullopt;
    // Themes and languages write a line break as the two characters "\n".
    text.wording.replace(QLatin1String("\\n"), QLatin1String("\n"));

    text.x = readGameInt(source, section, QStringLiteral("X"), 0) + offset.x();
    text.y = readGameInt(source, section, QStringLiteral("Y"), 0) + offset.y();
    const int align = readGameInt(source, section, QStringLiteral("Align"), 0);
    // Any other number counts as 0, left-aligned.
    text.align = align == 1 || align == 2 ? align : 0;
    if (kind != ElementKind::ButtonText)
        text.wrapWidth = std::max(readGameInt(source, section, QStringLiteral("W"), 0), 0);

    text.red = fraction(readGameFloat(source, section, QStringLiteral("ColR"), 0));
    text.green = fraction(readGameFloat(source, section, QStringLiteral("ColG"), 0));
    text.blue = fraction(readGameFloat(source, section, QStringLiteral("ColB"), 0));
    const QString colorName = source.value(section, QStringLiteral("Color"));
    // A colour name that resolves wins over ColR, ColG and ColB; otherwise the three read above
    // stay.
    if (const auto named = colorName.isEmpty() ? std::nullopt : gameColor(source, colorName)) {
        text.red = fraction(named->red);
        text.green = fraction(named->green);
        text.blue = fraction(named->blue);
    }
    return text;
}

QStringList gameTextLines(const GameText& text)
{
    QStringList lines;
    // Each written line is wrapped by itself, and an empty one is kept, so "a\n\nb" still takes
    // three lines of height.
    for (const QString& line : text.wording.split(u'\n')) {
        if (text.wrapWidth > 0)
            lines << wrapLine(text, line);
        else
            lines << line;
    }
    return lines;
}

QRectF paintGameText(QImage* target, const GameText& text)
{
    if (!isGameFont(text.font) || text.size <= 0 || text.wording.isEmpty())
        return {};
    // Made only when there is an image; without one the loop below just measures.
    std::optional<QPainter> painter;
    QColor color, outline;
    if (target) {
        painter.emplace(target);
        painter->setRenderHint(QPainter::Antialiasing);
        color = QColor::fromRgbF(text.red, text.green, text.blue);
        // Font 2's outline is the text's colour at half, font 3's near black.
        outline = text.font == 2 ? QColor::fromRgbF(text.red / 2, text.green / 2, text.blue / 2)
                                 : QColor::fromRgbF(0.08f, 0.08f, 0.08f);
    }
    const QRectF screen = target ? QRectF(target->rect()) : QRectF();
    const double step = gameLineStep(text.font, text.size);
    QRectF covered;
    const QStringList lines = gameTextLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = gameTextWidth(text.font, text.size, lines[i]);
        // Line i starts i steps below Y. With Size 10 each cell is 30 high, whatever the step
        // between lines.
        const QRectF cell(lineLeft(text, width), text.y + double(i) * step, width, 3 * text.size);
        covered = i == 0 ? cell : covered.united(cell);
        // The cell has already been added to covered, so lines that are empty or off the image
        // still count in the result.
        if (!painter || lines[i].isEmpty() || !cell.intersects(screen))
            continue;
        // The path is placed by its baseline, hence the offset from the cell's top.
        const QPainterPath path = gameTextPath(
            text.font, text.size, lines[i], QPointF(cell.left(), cell.top() + gameBaselineOffset(text.size)));
        // Fonts 2 and 3 get an outline. The pen runs centred on the glyph's edge and the fill then
        // covers its inner half, so at Size 30 a pen of 6 leaves 3 showing; filling first would
        // thin the letters.
        if (text.font >= 2)
            painter->strokePath(
                path, QPen(outline, 0.2 * text.size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->fillPath(path, color);
    }
    return covered;
}

} // namespace mte
