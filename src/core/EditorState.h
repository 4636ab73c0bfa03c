#pragma once

#include "ColorTables.h"
#include "GameFolder.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"
#include "TagListing.h"
#include "ThemeFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace mte {

// How the author has the preview shown: what is behind the screen, the skin
// colour, and whether choosing a tag marks it.
struct PreviewSettings {
    std::uint32_t backgroundColor = 0xFFFFFF; // red + 256 green + 65536 blue
    QString skinColorName; // text of the skin colour chooser
    bool highlightOn = false;
};

// Everything the editor knows about the open theme and the preview. One
// object lives for the whole run and is handed to whatever needs it; the
// windows observe it through its signals.
class EditorState : public QObject {
    Q_OBJECT
public:
    explicit EditorState(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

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
