// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColorTables.h"
#include "GameFolder.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"
#include "TagListing.h"
#include "ThemeFiles.h"

#include <QString>
#include <cstdint>

namespace mte {

// Which rules the preview draws by: the editing look shows every element,
// also those the game hides; the game look draws what the game draws.
enum class PreviewLook { Editing, Game };

// How the author has the preview shown: what is behind the screen, the skin
// colour, whether choosing a tag marks it, and the look.
struct PreviewSettings {
    std::uint32_t backgroundColor = 0xFFFFFF; // red + 256 green + 65536 blue
    QString skinColorName; // text of the skin colour chooser
    bool highlightOn = false;
    PreviewLook look = PreviewLook::Editing;
};

// The models everything reads, each a value of its own that one place
// writes: the game folder (Settings.h), the open theme's files (pointAt), the
// screen catalogue and the tags listed (TagIndex.h), the colour tables
// (Colors.h, kept up to every change by the document), how the preview is
// shown (the main window or a command) and the status line. The selection
// and the history belong to the document; what a drawing pass finds to the
// renderer; a tag's keys to whoever reads them (TagKeys.h).
struct EditorState {
    // Where the game and the settings are (Settings.h), and the files of the
    // open theme (pointAt, ThemeSession.h).
    GameFolder game;
    ThemeFiles files;

    // The screen catalogue (filled while a theme is open).
    ScreenCatalogue screens;

    // The tags of the screen listed last.
    TagListing listing;

    // The colour tables (Colors.h reads them; the document keeps them up to
    // every change of the theme).
    ColorTables colors;

    // How the preview is shown; the main window (or a command) sets it.
    PreviewSettings preview;

    // The status line.
    StatusLine status;
};

} // namespace mte
