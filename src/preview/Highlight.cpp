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
double number(const QString& value)
{
    return static_cast<float>(leadingNumber(value));
}

bool fitsCoordinate(double value)
{
    return std::isfinite(value) && value >= std::numeric_limits<std::int16_t>::min()
        && value <= std::numeric_limits<std::int16_t>::max();
}

bool fitsSize(double value)
{
    return fitsCoordinate(value) && value >= 0;
}

std::optional<Highlight> fail(EditorState& state, const QString& description)
{
    showFailure(state, Failure::DrawingHighlight, description);
    return std::nullopt;
}

} // namespace

std::optional<Highlight> computeHighlight(EditorState& state, const QString& tag, PreviewSurface& surface)
{
    const bool hasX = !state.tagX.isEmpty();
    const bool hasY = !state.tagY.isEmpty();
    const bool hasW = !state.tagW.isEmpty();
    const bool hasH = !state.tagH.isEmpty();

    if (hasX && hasY && hasW && hasH) {
        const Highlight frame { Highlight::Kind::Frame, number(state.tagX), number(state.tagY),
            number(state.tagW), number(state.tagH) };
        if (!fitsCoordinate(frame.left) || !fitsCoordinate(frame.top) || !fitsSize(frame.width)
            || !fitsSize(frame.height))
            return fail(state, QStringLiteral("Invalid property value"));
        return frame;
    }

    if (hasX && hasY && !hasW && !hasH) {
        double left = number(state.tagX);
        double top = number(state.tagY);
        const QString upper = tag.toUpper();
        if (upper.contains(QLatin1String("BUTTON")) || upper.contains(QLatin1String("NAME"))) {
            // The text belongs to the element named by the tag without "TEXTn".
            if (tag.size() < 5)
                return fail(state, QStringLiteral("Invalid procedure call or argument"));
            const QString element = tag.left(tag.size() - 5);
            left += number(readIni(element, QStringLiteral("X"), QString(), state.files.theme()));
            top += number(readIni(element, QStringLiteral("Y"), QString(), state.files.theme()));
        }
        if (!fitsCoordinate(left) || !fitsCoordinate(top) || state.tagSize < 0)
            return fail(state, QStringLiteral("Invalid property value"));

        if (state.tagFont == 0)
            surface.setFontName(QStringLiteral("Courier New"));
        else if (state.tagFont == 1)
            surface.setFontName(QStringLiteral("Arial Black"));
        surface.setFontSize(state.tagSize);

        return Highlight { Highlight::Kind::Cursor, left, top, 0, 1.5 * surface.textHeight(state.tagText) };
    }

    return Highlight {};
}

} // namespace mte
