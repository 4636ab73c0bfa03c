#pragma once

#include "GameFolder.h"
#include "StatusLine.h"
#include "ThemeFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace mte {

// A named colour: name and colour value ("71 175 247").
struct ColorRow {
    QString name;
    QString value;
};

// One row of the screen catalogue.
struct ScreenRow {
    QString displayName;
    QString prefix;
};

// One row of the key list: the key as written and its trimmed value.
struct KeyRow {
    QString key;
    QString value;
};

// The four variant filters that hide sections of other screen variants
// while a screen's tags are listed. Items are separated by commas.
struct ScreenFilters {
    QString hideExact;
    QString hideContaining;
    QString showExact;
    QString showContaining;
};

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

    // Screen catalogue and the chosen screen.
    std::array<ScreenRow, 32> screenTable {}; // rows 1..32 at indexes 0..31
    ScreenFilters filters;
    QString chosenScreen; // display name shown by the screen chooser

    // Tag list of the chosen screen (the chosen tag is the document's selection).
    QStringList tagList;

    // Key list of the chosen tag and its current-tag values.
    QVector<KeyRow> keyList;
    QString tagX, tagY, tagW, tagH, tagText;
    std::int16_t tagSize = 0;
    std::uint8_t tagFont = 0;

    // Colour tables.
    std::array<ColorRow, 100> themeColors {};
    std::array<ColorRow, 18> playerColors {};
    std::array<ColorRow, 27> skinColors {};

    // How the preview is shown; the main window (or a command) sets it.
    PreviewSettings preview;

    // The status line.
    StatusLine status;
};

} // namespace mte
