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
        const auto scaled = RoundHalfEven(LeadingNumber(value) * 255.0);
        if (scaled < 0 || scaled > 255)
            return std::nullopt;
        return static_cast<std::uint32_t>(scaled);
    }

} // namespace

std::optional<TextStyle> ReadTextStyle(const EditorState& state, const QString& section)
{
    const auto value = [&](const char* key) { return ReadIni(section, QString::fromLatin1(key), QString(), state.ThemeFile); };

    TextStyle style;
    style.x = LeadingNumber(value("X"));
    style.y = LeadingNumber(value("Y"));

    const QString colorName = value("Color");
    if (!colorName.isEmpty()) {
        // An unknown name resolves to nothing and gives black; a malformed
        // value leaves the text out.
        const auto color = TryParseColor(ResolveColor(state, colorName));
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

    style.font = LeadingNumber(value("Font"));
    style.size = LeadingNumber(value("Size"));
    if ((style.font == 0 || style.font == 1) && (style.size < 0 || style.size > 32767))
        return std::nullopt;

    const QString textKey = ReadIni(section, QStringLiteral("Text"), section, state.ThemeFile);
    style.wording = textKey.isEmpty() ? section : ReadIni(QStringLiteral("Text"), textKey, textKey, state.LanguageFile);

    const double align = LeadingNumber(value("Align"));
    style.align = align == 1 ? 1 : (align == 2 ? 2 : 0);
    return style;
}

} // namespace mte
