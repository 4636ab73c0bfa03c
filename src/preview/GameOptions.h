// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameSource.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

enum class GameSelectKind { Select, Slide };

// What the game knows of one of its selects: a select or a slide, and its
// place among the screen's selects.
struct GameSelectInfo {
    GameSelectKind kind = GameSelectKind::Select;
    int order = 0;
    bool shown = true; // false: the game hides it at first (party options' third team)
};

// The select a section of a screen stands for: the screen's prefix, then
// "Select" or "SelectSlide", then the option's name (letter case ignored).
// Empty for a section that is none of the game's selects.
std::optional<GameSelectInfo> gameSelectInfo(const QString& screenPrefix, const QString& section);

// The option values a select shows at first with the game's default settings.
struct GameOptionValues {
    QStringList values;
    int chosen = 0; // index into values
};

// The values of one of the game's selects (options screens, party options,
// song jumpto); empty for any other section. The folder-dependent ones come
// from the source: the game folder's languages (English chosen), the themes
// some skin belongs to and the open theme's skins (the open ones chosen), the
// skin colours (the shown one chosen).
std::optional<GameOptionValues> gameOptionValues(
    const GameSource& source, const QString& screenPrefix, const QString& section);

} // namespace mte
