// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniDocument.h"

#include <QString>
#include <utility>
#include <vector>

namespace demogame {

using Keys = std::vector<std::pair<QString, QString>>;

// A static image, drawn in list order.
struct Image {
    QString tex;
    int x = 0, y = 0, w = 0, h = 0;
    QString type = {}; // "", "Plain", "Colorized", "Font Black"
    QString color = {}; // a colour name
};

// A printed text. Either a colour name or the ColR/ColG/ColB fractions.
struct Label {
    int x = 0, y = 0;
    QString text = {}; // language key; empty leaves the key out
    int font = 0;
    int size = 10;
    int align = 0;
    QString color = {};
    QString colR = {}, colG = {}, colB = {};
};

// A button or name element; its texts follow as <name>Text1, <name>Text2 ...
struct Button {
    QString tex;
    int x = 0, y = 0, w = 0, h = 0;
    QString type = {};
    QString color = QStringLiteral("ColorDark");
    QString dcolor = QStringLiteral("ColorLight");
    QString intensity = QStringLiteral("1");
    QString dintensity = QStringLiteral("0.5");
    int selectH = 0;
    bool visible = true;
};

// A select element (option switcher); its label is a language key.
struct Select {
    int x = 0, y = 0, w = 0, h = 0;
    QString text = {};
    QString tex = QStringLiteral("SelectBar");
    int skipX = 20;
};

// Writes theme sections in the key spelling that hand-made themes use.
class ThemeBuilder {
public:
    explicit ThemeBuilder(IniDocument& doc)
        : doc_(doc)
    {
    }

    void header(const QString& name, const QString& creator);
    void colors(const Keys& colors);
    // The screen's main section and its background section.
    void screen(const QString& prefix, const QString& displayName, const QString& backgroundTex);
    void image(const QString& name, const Image& image, const Keys& extra = {});
    void text(const QString& name, const Label& label, const Keys& extra = {});
    void button(const QString& name, const Button& button, const std::vector<Label>& texts = {},
        const Keys& extra = {});
    void select(const QString& name, const Select& select, const Keys& extra = {});
    void raw(const QString& name, const Keys& keys);

    // What an image without its own type and colour is given: the game draws
    // a static without a colour black, and one of a type it does not know flat.
    void setImageDefaults(const QString& type, const QString& color)
    {
        defaultType_ = type;
        defaultColor_ = color;
    }

private:
    void keys(const Keys& keys);

    IniDocument& doc_;
    QString defaultType_;
    QString defaultColor_;
};

} // namespace demogame
