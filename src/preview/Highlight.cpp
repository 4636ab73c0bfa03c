#include "Highlight.h"

#include "PreviewSurface.h"

#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/StatusLine.h"

#include <cmath>
#include <limits>

namespace mte {

namespace {

    // Lenient number in single precision, as the frame's coordinates are kept.
    double number(const QString& value) { return static_cast<float>(LeadingNumber(value)); }

    bool fitsCoordinate(double value)
    {
        return std::isfinite(value) && value >= std::numeric_limits<std::int16_t>::min()
            && value <= std::numeric_limits<std::int16_t>::max();
    }

    bool fitsSize(double value) { return fitsCoordinate(value) && value >= 0; }

    std::optional<Highlight> fail(EditorState& state, const QString& description)
    {
        ShowFailure(state, QStringLiteral("Error while drawing highlighting cursor ["), description);
        return std::nullopt;
    }

} // namespace

std::optional<Highlight> ComputeHighlight(EditorState& state, PreviewSurface& surface)
{
    const bool hasX = !state.TagX.isEmpty();
    const bool hasY = !state.TagY.isEmpty();
    const bool hasW = !state.TagW.isEmpty();
    const bool hasH = !state.TagH.isEmpty();

    if (hasX && hasY && hasW && hasH) {
        const Highlight frame { Highlight::Kind::Frame, number(state.TagX), number(state.TagY), number(state.TagW),
            number(state.TagH) };
        if (!fitsCoordinate(frame.left) || !fitsCoordinate(frame.top) || !fitsSize(frame.width)
            || !fitsSize(frame.height))
            return fail(state, QStringLiteral("Invalid property value"));
        return frame;
    }

    if (hasX && hasY && !hasW && !hasH) {
        const QString tag = state.currentTag();
        double left = number(state.TagX);
        double top = number(state.TagY);
        const QString upper = tag.toUpper();
        if (upper.contains(QLatin1String("BUTTON")) || upper.contains(QLatin1String("NAME"))) {
            // The text belongs to the element named by the tag without "TEXTn".
            if (tag.size() < 5)
                return fail(state, QStringLiteral("Invalid procedure call or argument"));
            const QString element = tag.left(tag.size() - 5);
            left += number(ReadIni(element, QStringLiteral("X"), QString(), state.ThemeFile));
            top += number(ReadIni(element, QStringLiteral("Y"), QString(), state.ThemeFile));
        }
        if (!fitsCoordinate(left) || !fitsCoordinate(top) || state.TagSize < 0)
            return fail(state, QStringLiteral("Invalid property value"));

        if (state.TagFont == 0)
            surface.SetFontName(QStringLiteral("Courier New"));
        else if (state.TagFont == 1)
            surface.SetFontName(QStringLiteral("Arial Black"));
        surface.SetFontSize(state.TagSize);

        return Highlight { Highlight::Kind::Cursor, left, top, 0, 1.5 * surface.TextHeight(state.TagText) };
    }

    return Highlight {};
}

} // namespace mte
