// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeBuilder.h"

namespace demogame {

// Turns theme elements into ini sections and keys, written directly into the document the caller
// owns. Each public method opens a section, and the keys that follow go to the section opened
// last, so the order of calls matters. Several optional values are left out when empty or zero.
// The image defaults are the only state kept between calls, and only image() reads them.
void ThemeBuilder::header(const QString& name, const QString& creator)
{
    doc_.section(QStringLiteral("Theme"))
        .key(QStringLiteral("Name"), name)
        .key(QStringLiteral("Creator"), creator);
}

void ThemeBuilder::colors(const Keys& colors)
{
    doc_.section(QStringLiteral("Colors"));
    keys(colors);
}

void ThemeBuilder::screen(const QString& prefix, const QString& displayName, const QString& backgroundTex)
{
    // The prefix "Main" gives the sections Main and MainBackground; the second one is left open.
    doc_.section(prefix).comment(displayName);
    doc_.section(prefix + QStringLiteral("Background")).key(QStringLiteral("Tex"), backgroundTex);
}

void ThemeBuilder::image(const QString& name, const Image& image, const Keys& extra)
{
    doc_.section(name)
        .key(QStringLiteral("Tex"), image.tex)
        .key(QStringLiteral("X"), image.x)
        .key(QStringLiteral("Y"), image.y)
        .key(QStringLiteral("W"), image.w)
        .key(QStringLiteral("H"), image.h);
    // The image's own value wins over the default. Defaults apply from the call that sets them, so
    // set them before the images that need them. If both are empty, the key is left out.
    const QString color = image.color.isEmpty() ? defaultColor_ : image.color;
    const QString type = image.type.isEmpty() ? defaultType_ : image.type;
    if (!color.isEmpty())
        doc_.key(QStringLiteral("Color"), color);
    if (!type.isEmpty())
        doc_.key(QStringLiteral("Type"), type);
    keys(extra);
}

void ThemeBuilder::text(const QString& name, const Label& label, const Keys& extra)
{
    doc_.section(name).key(QStringLiteral("X"), label.x).key(QStringLiteral("Y"), label.y);
    if (!label.text.isEmpty())
        doc_.key(QStringLiteral("Text"), label.text);
    doc_.key(QStringLiteral("Font"), label.font).key(QStringLiteral("Size"), label.size);
    if (label.align != 0)
        doc_.key(QStringLiteral("Align"), label.align);
    if (!label.color.isEmpty())
        doc_.key(QStringLiteral("Color"), label.color);
    // colR alone decides for all three keys, so a label using fractions must fill it.
    if (!label.colR.isEmpty())
        doc_.key(QStringLiteral("ColR"), label.colR)
            .key(QStringLiteral("ColG"), label.colG)
            .key(QStringLiteral("ColB"), label.colB);
    keys(extra);
}

void ThemeBuilder::button(
    const QString& name, const Button& button, const std::vector<Label>& texts, const Keys& extra)
{
    doc_.section(name);
    // Written only for hidden buttons; a visible one has no such key.
    if (!button.visible)
        doc_.key(QStringLiteral("Visible"), 0);
    doc_.key(QStringLiteral("Tex"), button.tex)
        .key(QStringLiteral("X"), button.x)
        .key(QStringLiteral("Y"), button.y)
        .key(QStringLiteral("W"), button.w)
        .key(QStringLiteral("H"), button.h);
    if (!button.type.isEmpty())
        doc_.key(QStringLiteral("TYPE"), button.type);
    // Unlike image(), this writes the colours unconditionally and takes its fallbacks from the
    // Button struct, not from the image defaults.
    doc_.key(QStringLiteral("Color"), button.color)
        .key(QStringLiteral("DColor"), button.dcolor)
        .key(QStringLiteral("INT"), button.intensity)
        .key(QStringLiteral("DINT"), button.dintensity);
    if (button.selectH != 0)
        doc_.key(QStringLiteral("SelectH"), button.selectH);
    // The count matches the number of label sections written by the loop below, since both come
    // from the same list.
    if (!texts.empty())
        doc_.key(QStringLiteral("Texts"), int(texts.size()));
    // Must come before the labels: text() opens a new section, and keys added later would end up
    // in the last label.
    keys(extra);
    // Numbering starts at 1, so the single label of MainButtonSolo becomes MainButtonSoloText1.
    for (std::size_t i = 0; i < texts.size(); ++i)
        text(name + QStringLiteral("Text") + QString::number(i + 1), texts[i]);
}

// Most of the look is fixed here. A theme that uses it needs the colours ColorDark, ColorLightest,
// ColorLight, Paper, Glow, Frame and Gold, and its skin needs the SelectArrows texture, which
// auroraCommon() provides.
void ThemeBuilder::select(const QString& name, const Select& select, const Keys& extra)
{
    doc_.section(name)
        .key(QStringLiteral("Tex"), select.tex)
        .key(QStringLiteral("TYPE"), QStringLiteral("Colorized"))
        .key(QStringLiteral("X"), select.x)
        .key(QStringLiteral("Y"), select.y)
        .key(QStringLiteral("W"), select.w)
        .key(QStringLiteral("H"), select.h)
        .key(QStringLiteral("Color"), QStringLiteral("ColorDark"))
        .key(QStringLiteral("DColor"), QStringLiteral("ColorLightest"))
        .key(QStringLiteral("INT"), QStringLiteral("1"))
        .key(QStringLiteral("DINT"), QStringLiteral("0.6"))
        .key(QStringLiteral("TColor"), QStringLiteral("Paper"))
        .key(QStringLiteral("TDColor"), QStringLiteral("Glow"))
        .key(QStringLiteral("TexSBG"), QStringLiteral("SelectArrows"))
        .key(QStringLiteral("SBGColor"), QStringLiteral("ColorLight"))
        .key(QStringLiteral("SBGDColor"), QStringLiteral("Frame"))
        .key(QStringLiteral("STColor"), QStringLiteral("Gold"))
        .key(QStringLiteral("STDColor"), QStringLiteral("Paper"))
        .key(QStringLiteral("SkipX"), select.skipX);
    if (!select.text.isEmpty())
        doc_.key(QStringLiteral("Text"), select.text);
    keys(extra);
}

// For sections that fit none of the other methods; the keys are written as given, in list order.
void ThemeBuilder::raw(const QString& name, const Keys& values)
{
    doc_.section(name);
    keys(values);
}

void ThemeBuilder::keys(const Keys& values)
{
    for (const auto& [name, value] : values)
        doc_.key(name, value);
}

} // namespace demogame
