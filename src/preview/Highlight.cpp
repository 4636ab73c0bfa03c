// SPDX-License-Identifier: GPL-3.0-or-later
#include "Highlight.h"

#include "PreviewSurface.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/StatusLine.h"
#include "core/TagKeys.h"

#include <cmath>
#include <limits>

namespace mte {

namespace {

// Lenient number in single precision, as the frame's coordinates are kept.
double number(const QString& value)
{
    // Going through float drops digits beyond single precision, so 16777217 becomes 16777216
    // before the range checks see it.
    return static_cast<float>(leadingNumber(value));
}

// Accepts -32768 to 32767. Infinities and NaN are turned away, so later sums and comparisons work
// on real numbers.
bool fitsCoordinate(double value)
{
    return std::isfinite(value) && value >= std::numeric_limits<std::int16_t>::min()
        && value <= std::numeric_limits<std::int16_t>::max();
}

// Zero is a valid size; a negative one makes computeHighlight fail.
bool fitsSize(double value)
{
    return fitsCoordinate(value) && value >= 0;
}

// Returns the empty result so that a caller can report and leave in one statement.
std::optional<Highlight> fail(EditorState& state, const QString& description)
{
    showFailure(state, Failure::DrawingHighlight, description);
    return std::nullopt;
}

} // namespace

std::optional<Highlight> computeHighlight(
    EditorState& state, const TagKeys& keys, const QString& tag, PreviewSurface& surface)
{
    const bool hasX = !keys.x.isEmpty();
    const bool hasY = !keys.y.isEmpty();
    const bool hasW = !keys.w.isEmpty();
    const bool hasH = !keys.h.isEmpty();

    // An element with a full rectangle. This path leaves the surface font alone, unlike the text
    // path below.
    if (hasX && hasY && hasW && hasH) {
        const Highlight frame { Highlight::Kind::Frame, number(keys.x), number(keys.y), number(keys.w),
            number(keys.h) };
        if (!fitsCoordinate(frame.left) || !fitsCoordinate(frame.top) || !fitsSize(frame.width)
            || !fitsSize(frame.height))
            return fail(state, QStringLiteral("Invalid property value"));
        return frame;
    }

    // A position with no size at all means a text. With just one of W and H given, neither branch
    // applies and the mark stays hidden.
    if (hasX && hasY && !hasW && !hasH) {
        double left = number(keys.x);
        double top = number(keys.y);
        const QString upper = tag.toUpper();
        if (upper.contains(QLatin1String("BUTTON")) || upper.contains(QLatin1String("NAME"))) {
            // The text belongs to the element named by the tag without "TEXTn".
            if (tag.size() < 5)
                return fail(state, QStringLiteral("Invalid procedure call or argument"));
            // Such a text stores its place relative to its element. For the tag "BUTTON1TEXT2", 12
            // characters less 5 leaves "BUTTON1", whose X and Y are added.
            const QString element = tag.left(tag.size() - 5);
            left += number(readIni(element, QStringLiteral("X"), QString(), state.files.theme()));
            top += number(readIni(element, QStringLiteral("Y"), QString(), state.files.theme()));
        }
        // Tested after the addition, so 30000 plus an element's 5000 fails although each fits. It
        // also comes before the font calls, so a failure leaves the surface font as it was.
        if (!fitsCoordinate(left) || !fitsCoordinate(top) || keys.size < 0)
            return fail(state, QStringLiteral("Invalid property value"));

        if (keys.font == 0)
            surface.setFontName(QStringLiteral("Courier New"));
        else if (keys.font == 1)
            surface.setFontName(QStringLiteral("Arial Black"));
        surface.setFontSize(keys.size);

        // The height is measured with the font set just above, so this must stay last. At size 0
        // the text measures 0 and so does the cursor.
        return Highlight { Highlight::Kind::Cursor, left, top, 0, 1.5 * surface.textHeight(keys.text) };
    }

    return Highlight {};
}

} // namespace mte
