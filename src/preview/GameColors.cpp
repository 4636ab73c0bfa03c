// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameColors.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace mte {

namespace {

struct SkinColor {
    const char16_t* name;
    int red, green, blue;
};

const std::array<SkinColor, 9> SkinColors { {
    { u"Blue", 71, 175, 247 },
    { u"Green", 63, 191, 63 },
    { u"Pink", 255, 175, 247 },
    { u"Red", 247, 71, 71 },
    { u"Violet", 230, 63, 230 },
    { u"Orange", 255, 144, 0 },
    { u"Yellow", 230, 230, 95 },
    { u"Brown", 192, 127, 31 },
    { u"Black", 0, 0, 0 },
} };

// The players' colours P1 ... P6 as skin colours.
const std::array<const char16_t*, 6> PlayerColors { u"Blue", u"Red", u"Green", u"Violet", u"Orange",
    u"Yellow" };

GameColor shade(GameColor dark, int lighter)
{
    for (int n = 0; n < lighter; ++n)
        dark = lighterShade(dark);
    return dark;
}

// "Dark", "Light" or "Lightest" at the end of name after its first from
// characters: how many times lighter than Dark; -1 for anything else.
int shadeOf(QStringView rest)
{
    if (rest == u"Dark")
        return 0;
    if (rest == u"Light")
        return 1;
    if (rest == u"Lightest")
        return 2;
    return -1;
}

std::optional<GameColor> builtInColor(const GameSource& source, const QString& name)
{
    if (name.startsWith(u"Color")) {
        const int lighter = shadeOf(QStringView(name).sliced(5));
        if (lighter < 0)
            return std::nullopt;
        // A skin colour the game does not know shows as its first, blue.
        const GameColor dark = skinColor(source.skinColorName).value_or(*skinColor(QStringLiteral("Blue")));
        return shade(dark, lighter);
    }
    if (name.size() > 2 && name.at(0) == u'P' && name.at(1) >= u'1' && name.at(1) <= u'6') {
        const int lighter = shadeOf(QStringView(name).sliced(2));
        if (lighter < 0)
            return std::nullopt;
        const auto player = std::size_t(name.at(1).unicode() - u'1');
        return shade(*skinColor(QString::fromUtf16(PlayerColors[player])), lighter);
    }
    return std::nullopt;
}

// "R G B" of 0..255 each, as the theme writes its colours.
GameColor parseThemeColor(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    float channels[3] = { 0, 0, 0 };
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        channels[i] = float(parts.at(i).toInt()) / 255.0f;
    return { channels[0], channels[1], channels[2] };
}

} // namespace

std::optional<GameColor> skinColor(const QString& name)
{
    for (const SkinColor& color : SkinColors) {
        if (name == QStringView(color.name))
            return GameColor { float(color.red) / 255.0f, float(color.green) / 255.0f,
                float(color.blue) / 255.0f };
    }
    return std::nullopt;
}

GameColor lighterShade(GameColor color)
{
    return { std::sqrt(color.red), std::sqrt(color.green), std::sqrt(color.blue) };
}

std::optional<GameColor> gameColor(const GameSource& source, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (const auto builtIn = builtInColor(source, name))
        return builtIn;
    if (const auto value = source.themeColor(name))
        return parseThemeColor(*value);
    return std::nullopt;
}

} // namespace mte
