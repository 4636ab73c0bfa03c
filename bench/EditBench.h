// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's real windows, offscreen: an "&Update" of one key timed from
// the click until the redraw and its pending paints are done, on games the
// bench makes for itself, and the resident memory it takes.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace mte::bench {

// Copies the folder source into dest (made when missing); dest with a
// trailing separator, as the editor keeps its game folder. Empty on a failure.
QString copyGame(const QString& source, const QString& dest);

// The theme file of a game's theme Aurora; empty when there is none.
QString auroraThemeFile(const QString& game);

// Puts count statics of the screen with this prefix ("Main") right before
// the header stopBefore ("[Song]"), where the next screen's group begins:
// "<prefix>Static1" to "<prefix>Static<count>", each with the keys of the
// static shapeSection, placed on a grid over the screen.
bool addStatics(const QString& themeFile, const QString& shapeSection, const QString& prefix,
    const QString& stopBefore, int count, QString* why);

// Appends statics of the given screens (prefixes) to the theme file, about
// ten keys each, until it holds at least size bytes. They come after every
// screen's group, so no screen lists them; they are parsed, read and written
// with the rest of the file.
bool growTheme(const QString& themeFile, const QStringList& prefixes, qint64 size, QString* why);

// A value of /proc/self/status ("VmRSS:    1234 kB") in bytes; -1 when unknown.
qint64 statusBytes(const char* name);
// Makes VmHWM start again from the present VmRSS (Linux 4.0 and later).
bool resetPeak();

// Resident memory of the process in bytes, from /proc/self/status.
struct Memory {
    bool peakReset = false; // the peak was reset before the baseline
    qint64 baseline = -1; // VmRSS before the theme was opened
    qint64 peak = -1; // VmHWM after the edits
    qint64 afterEdits = -1; // VmRSS then
    qint64 afterOpen = -1; // VmRSS with the theme open and the screen chosen, before the edits
    qint64 peakAfterOpen = -1; // VmHWM then
};

struct EditRun {
    bool ok = false;
    QString problem; // why not, when !ok
    std::vector<double> seconds; // of each timed click, click to paints done
    double median = 0;
    double openSeconds = 0; // Open until its first picture is painted
    double undoMedian = 0; // of the Undos and Redos after the clicks, when asked for
    double saveMedian = 0; // of the Saves after the clicks, when asked for
    // The same bytes written once to a file beside the theme, as a synced
    // atomic write (the floor of a Save).
    double writeSeconds = 0;
    qint64 themeSize = 0; // bytes of the theme file opened
    int tagsListed = 0; // by the tool window for the screen
    std::optional<Memory> memory;
};

struct EditPlan {
    QString game; // a game folder holding the theme Aurora, skin Daylight, English
    QString screen; // display name in the screen chooser
    QString tag; // a tag of that screen with a key X
    int warmUps = 2; // clicks before the timed ones
    int clicks = 15;
    bool measureMemory = false;
    // The Check window open (its first check done before the clicks), and
    // this long between the clicks, untimed: longer than the window's wait
    // for the edits to settle, so its check runs beside the next click.
    bool checkWindow = false;
    int pauseMs = 0;
    int undoRedos = 0; // Undo then Redo this many times after the clicks, each timed
    int saves = 0; // an edit (untimed) and a Save (timed) this many times after them
    // Before the memory's peak is read: every screen chosen in turn, then the
    // Check window shown and its check done.
    bool visitScreens = false;
};

struct DragRun {
    bool ok = false;
    QString problem;
    std::vector<double> seconds; // of each move, until a picture shows it
    double median = 0;
    double lateShare = 0; // of the moves shown later than a 60 Hz frame
};

// Opens the game, chooses the screen and drags the tag to the right, one
// pixel a move at 60 Hz, as a mouse sends them; each move is timed until the
// preview paints a picture drawn with it.
DragRun measureDrag(const EditPlan& plan, int moves = 90);

// Opens the game in a fresh MainWindow, chooses the screen, the tag and its
// key X, then clicks "&Update" with X alternating between two new values.
EditRun measureEdits(const EditPlan& plan);

} // namespace mte::bench
