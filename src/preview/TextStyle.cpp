#include "TextStyle.h"

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"

namespace mte {

namespace {

// A fraction 0..1 scaled to a colour component, halves to even.
std::optional<std::uint32_t> component(const QString& value)
{
    const auto scaled = roundHalfEven(leadingNumber(value) * 255.0);
    if (scaled < 0 || scaled > 255)
        return std::nullopt;
    return static_cast<std::uint32_t>(scaled);
}

} // namespace

std::optional<TextStyle> readTextStyle(const EditorState& state, const QString& section)
{
    const auto value = [&](const char* key) {
        return readIni(section, QString::fromLatin1(key), QString(), state.themeFile);
    };

    TextStyle style;
    style.x = leadingNumber(value("X"));
    style.y = leadingNumber(value("Y"));

    const QString colorName = value("Color");
    if (!colorName.isEmpty()) {
        // An unknown name resolves to nothing and gives black; a malformed
        // value leaves the text out.
        const auto color = tryParseColor(resolveColor(state, colorName));
        if (!color)
            return std::nullopt;
        style.color = *color;
    } else {
        const auto r = component(value("ColR"));
        const auto g = component(value("ColG"));
        const auto b = component(value("ColB"));
        if (!r || !g || !b)
            return std::nullopt;
        style.color = *r + 256 * *g + 65536 * *b;
    }

    style.font = leadingNumber(value("Font"));
    style.size = leadingNumber(value("Size"));
    if ((style.font == 0 || style.font == 1) && (style.size < 0 || style.size > 32767))
        return std::nullopt;

    const QString textKey = readIni(section, QStringLiteral("Text"), section, state.themeFile);
    style.wording
        = textKey.isEmpty() ? section : readIni(QStringLiteral("Text"), textKey, textKey, state.languageFile);

    const double align = leadingNumber(value("Align"));
    style.align = align == 1 ? 1 : (align == 2 ? 2 : 0);
    return style;
}

} // namespace mte
