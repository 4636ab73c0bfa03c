// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ways to spoil a copy of the demo game, shared by the render command's and
// the windows' hostile tables: each case changes the copy in place.

#include "support/HostileSupport.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace mte::test::hostile {

inline const QString Theme = QStringLiteral("Themes/Aurora.ini");
inline const QString Skin = QStringLiteral("Skins/Aurora/Daylight.ini");

// The seed is fixed, so the same size gives the same bytes in every run and a failing case can be
// repeated.
inline QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(17);
    // The bound is exclusive, so values run from 0 to 255 and the noise can hold NUL bytes and
    // line breaks. The loop also fills the memory that was left uninitialized above.
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Points every texture the first screens use at the same entry.
inline void allTexturesAre(const QString& game, const QByteArray& entry)
{
    // The skin is replaced, not edited, so its former keys are gone. The entry goes in as it is:
    // "fifo.png" gives the line "LoadingBG=fifo.png".
    QByteArray skin = "[Skin]\r\nName=Daylight\r\n[Textures]\r\n";
    for (const char* name :
        { "LoadingBG", "MainBG", "SongBG", "Button", "Logo", "Panel", "Bar", "Ribbon", "ButtonGrey" })
        skin += QByteArray(name) + "=" + entry + "\r\n";
    writeBytes(game + Skin, skin);
}

// Changes all occurrences of from; if there are none, the same bytes are written back. A pattern
// that begins with a line break matches a key only at the start of a line, so "\r\nX=" leaves a
// key such as MaxX alone. As byte arrays, both texts may hold NUL bytes.
inline void replace(const QString& file, const QByteArray& from, const QByteArray& to)
{
    // The old content is read before writeBytes is entered, which matters because opening the file
    // there truncates it.
    writeBytes(file, readBytes(file).replace(from, to));
}

struct Game {
    // CaseName turns this into a test name, "skin of noise" into "skin_of_noise", so names must
    // still differ once other characters have become underscores.
    const char* name;
    std::function<void(const QString& game)> spoil;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Game.
inline void PrintTo(const Game& game, std::ostream* os)
{
    *os << game.name;
}

inline const std::vector<Game>& games()
{
    static const std::vector<Game> games = {
        { "theme of noise", [](const QString& g) { writeBytes(g + Theme, noise(64 * 1024)); } },
        { "theme with NUL bytes",
            [](const QString& g) { replace(g + Theme, "\r\nX=", bytes("\r\nX\0=\0")); } },
        { "theme with a line of megabytes",
            [](const QString& g) {
                // 4 << 20 is 4194304 bytes of text in a single value; the original theme follows
                // after it.
                writeBytes(g + Theme,
                    "[Main]\r\n[MainText1]\r\nText=" + QByteArray(4 << 20, 'A') + "\r\n"
                        + readBytes(g + Theme));
            } },
        { "theme with a hundred thousand tags on one screen",
            [](const QString& g) {
                QByteArray bytes = "[Main]\r\n";
                // The remainder keeps X between 0 and 799: tag 799 gets 799 and tag 800 starts
                // again at 0.
                for (int i = 0; i < 100000; ++i)
                    bytes += "[MainStatic" + QByteArray::number(i) + "]\r\nX=" + QByteArray::number(i % 800)
                        + "\r\n";
                writeBytes(g + Theme, bytes);
            } },
        { "theme with numbers beyond 16 and 32 bits",
            [](const QString& g) {
                // The new text goes in front of the old value, whose digits stay behind it: "X=10"
                // becomes "X=7000010" and "H=20" becomes "H=1e30920".
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace("\r\nX=", "\r\nX=70000")
                    .replace("\r\nY=", "\r\nY=-5000000000")
                    .replace("\r\nW=", "\r\nW=-")
                    .replace("\r\nSize=", "\r\nSize=99999999999")
                    .replace("\r\nH=", "\r\nH=1e309")
                    .replace("\r\nFont=", "\r\nFont=300");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with colours that are no colours",
            [](const QString& g) {
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace(QByteArray("[Colors]\r\n"), QByteArray("[Colors]\r\nBad=1e309 -5 NaN\r\n"));
                // The old value moves to a key of its own: "Color=Ink" becomes "Color=Bad"
                // followed by "X=Ink". The leading line break keeps this pattern from matching
                // inside DColor.
                bytes.replace("\r\nColor=", "\r\nColor=Bad\r\nX=")
                    .replace("\r\nDColor=", "\r\nDColor=1e309 -5 NaN\r\nY=");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with broken headers",
            [](const QString& g) {
                // The closing brackets are cut from the old theme only, before it is joined on, so
                // the four headers in front stay as written here.
                writeBytes(g + Theme,
                    "[\r\n[]\r\n[Main\r\n[Main]   \r\n" + readBytes(g + Theme).replace("]\r\n", "\r\n"));
            } },
        { "theme with blanks after its headers",
            [](const QString& g) { replace(g + Theme, "]\r\n", "] \r\n"); } },
        { "skin of noise", [](const QString& g) { writeBytes(g + Skin, noise(32 * 1024)); } },
        { "language of noise",
            [](const QString& g) { writeBytes(g + "Languages/English.ini", noise(32 * 1024)); } },
        { "empty theme, skin and language",
            [](const QString& g) {
                // The files still exist but hold no bytes, which is a different case from missing
                // files.
                writeBytes(g + Theme, {});
                writeBytes(g + Skin, {});
                writeBytes(g + "Languages/English.ini", {});
            } },
        { "textures that are FIFOs",
            [](const QString& g) {
                ::mkfifo(QFile::encodeName(g + "Skins/Aurora/fifo.png").constData(), 0644);
                // Opening a FIFO for reading normally blocks until a writer opens it, and nothing
                // here does.
                allTexturesAre(g, "fifo.png");
            } },
        { "textures naming a device", [](const QString& g) { allTexturesAre(g, "/dev/zero"); } },
        { "textures naming a folder",
            [](const QString& g) {
                QDir().mkpath(g + "Skins/Aurora/folder.png");
                allTexturesAre(g, "folder.png");
            } },
        { "textures linked out of the skin folder",
            [](const QString& g) {
                // The first argument is the target and the second the link, so the entry is a
                // plain name inside the skin folder while its content lies outside.
                QFile::link(g + "Skins/Plain/[plain]button.png", g + "Skins/Aurora/out.png");
                allTexturesAre(g, "out.png");
            } },
        { "textures going up", [](const QString& g) { allTexturesAre(g, "../Plain/[plain]button.png"); } },
        { "textures by absolute path",
            [](const QString& g) { allTexturesAre(g, (g + "Skins/Plain/[plain]button.png").toUtf8()); } },
        { "textures that are truncated, empty or misnamed",
            [](const QString& g) {
                const QString skin = g + "Skins/Aurora/";
                writeBytes(skin + "[main]button.png", readBytes(skin + "[main]button.png").left(60));
                writeBytes(skin + "[deco]logo-day.png", {});
                // The extension says GIF while the content comes from a .jpg file.
                QFile::copy(skin + "[bg]day-main.jpg", skin + "misnamed.gif");
                allTexturesAre(g, "misnamed.gif");
            } },
    };
    return games;
}

} // namespace mte::test::hostile
