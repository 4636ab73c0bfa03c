// SPDX-License-Identifier: GPL-3.0-or-later
#include "Skins.h"

#include "Artwork.h"
#include "IniDocument.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace demogame {
namespace {

// A texture of a skin. Files on disk are lower case; `spelling`, when set, is
// how the skin file writes the name (Windows does not care about case).
struct Texture {
    // Key in the skin's Textures section, and the name by which a theme's Tex refers to the
    // texture.
    QString name;
    // Name on disk, relative to the skin's folder. It also goes into the skin file when spelling
    // is empty.
    QString file;
    // Called by writeSkin when the file is due, after the function that built the list has
    // returned, so lambdas must capture by value.
    std::function<QImage()> draw;
    QString spelling = {};
    QColor matte = Qt::black; // behind the transparent parts, in a skin of JPEG files
};

// One skin file with its textures. The name goes into the Skin section and also becomes the ini
// file's name.
struct Skin {
    QString name;
    QString author;
    std::vector<Texture> textures;
    // The game decodes every texture as JPEG whatever its name: a skin
    // made for it holds JPEG files only.
    bool forTheGame = false;
};

struct Palette {
    QColor top, bottom, accent;
};

// Replaces an existing file. Empty input succeeds once the file is open, since 0 bytes written
// equals a size of 0.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Collects the texture keys and writes the images in one pass, then the skin file last. A failed
// image therefore ends the run without writing the ini, while images already written stay in the
// folder.
bool writeSkin(const QString& folder, const Skin& skin)
{
    IniDocument doc;
    doc.section(u"Skin"_s).key(u"Name"_s, skin.name).key(u"Autor"_s, skin.author);
    doc.section(u"Textures"_s);
    for (const Texture& texture : skin.textures) {
        // Only the skin file gets the odd spelling; the path below keeps the lower-case name. For
        // example, the ini says [BG]Day-Main.JPG while the disk holds [bg]day-main.jpg.
        doc.key(texture.name, texture.spelling.isEmpty() ? texture.file : texture.spelling);
        const QString path = folder + u'/' + texture.file;
        const QImage image = texture.draw();
        // In a skin for the game even [font]star.png goes through writeJpeg. The matte counts only
        // there; writeImage is not given it.
        if (!(skin.forTheGame ? writeJpeg(path, image, texture.matte) : writeImage(path, image)))
            return false;
    }
    return writeFile(folder + u'/' + skin.name + u".ini"_s, doc.bytes(IniDocument::Encoding::Ascii));
}

// The ten backgrounds of the rich theme; most screens share one. The
// popups' is a photo, so that what lies over it shows whether it lets the
// photo through.
std::vector<Texture> auroraBackgrounds(const QString& stem, const Palette& palette)
{
    // The position in this list is the motif number, from 0 for LoadingBG to 9 for MenuBG, so
    // reordering the names changes the pictures.
    const QString names[] = { u"LoadingBG"_s, u"MainBG"_s, u"SongBG"_s, u"SingBG"_s, u"ScoreBG"_s,
        u"OptionsBG"_s, u"PartyBG"_s, u"StatsBG"_s, u"PopupBG"_s, u"MenuBG"_s };
    std::vector<Texture> out;
    int motif = 0;
    for (const QString& name : names) {
        // Dropping the last two characters removes "BG": MainBG with the stem "day" becomes
        // [bg]day-main.jpg. A name without that ending would lose part of itself.
        const QString file = u"[bg]"_s + stem + u'-' + name.chopped(2).toLower() + u".jpg"_s;
        if (name == u"PopupBG"_s)
            out.push_back(
                { name, file, [palette, motif] {
                     // The motif is copied at its current value, 8 for PopupBG, so the increment
                     // below does not affect it.
                     return artwork::photo(palette.top, palette.bottom, palette.accent, motif, { 400, 300 });
                 } });
        else
            out.push_back({ name, file, [palette, motif] {
                               return artwork::background(palette.top, palette.bottom, palette.accent, motif);
                           } });
        ++motif;
    }
    return out;
}

// Glyphs for "Font Black" and pictures for "Transparent" statics lie on
// white; buttons, for a black key, and the rest on black.
std::vector<Texture> auroraCommon()
{
    // In the entries below, {} before white leaves the spelling empty. Entries that stop earlier
    // keep the black default.
    const QColor white = Qt::white;
    return {
        { u"ButtonGrey"_s, u"[main]button-grey.jpg"_s, artwork::greyButton },
        { u"ButtonGlyph"_s, u"[font]button-frame.jpg"_s, artwork::glyphFrame, {}, white },
        { u"Panel"_s, u"[panel]box.jpg"_s,
            [] {
                return artwork::greyPanel({ 256, 64 });
            } },
        { u"PopupBox"_s, u"[panel]popup.jpg"_s,
            [] {
                return artwork::greyPanel({ 256, 128 });
            } },
        { u"Bar"_s, u"[panel]bar.jpg"_s,
            [] {
                return artwork::greyBar({ 256, 32 });
            } },
        { u"SelectBar"_s, u"[select]bar.jpg"_s, artwork::selectBar },
        { u"SelectArrows"_s, u"[font]arrows.jpg"_s, artwork::selectStrip },
        { u"StarGlyph"_s, u"[font]star.png"_s, artwork::starGlyph, {}, white },
        { u"LevelBar"_s, u"[score]level.jpg"_s, artwork::greyLevel },
        { u"SingBar"_s, u"[sing]bar.jpg"_s, artwork::singBar },
        { u"Ribbon"_s, u"[deco]ribbon.jpg"_s, artwork::ribbon, {}, white },
        { u"Cover"_s, u"[deco]cover.jpg"_s, artwork::cover },
        { u"VideoIcon"_s, u"[icon]video.bmp"_s, artwork::videoIcon },
    };
}

// Starts from the shared backgrounds, changes two of them by name, then adds its own textures and
// the common ones. The loop variable is a reference, so the changes land in the skin itself.
Skin daylight()
{
    const Palette palette { QColor(120, 180, 240), QColor(250, 230, 200), QColor(255, 255, 255) };
    Skin skin { u"Daylight"_s, u"Melodrex Demo Team"_s, auroraBackgrounds(u"day"_s, palette), true };
    for (Texture& t : skin.textures) {
        if (t.name == u"MainBG"_s)
            t.spelling = u"[BG]Day-Main.JPG"_s;
        // The score screen is as heavy as the heaviest screens of real
        // themes: a background photo at the game's own resolution.
        if (t.name == u"ScoreBG"_s)
            t = { t.name, u"[bg]day-score.jpg"_s,
                [palette] {
                    // Motif 4 is ScoreBG's own place in the list of auroraBackgrounds. The file
                    // name is also the one made there, so only the picture and the spelling
                    // change.
                    return artwork::photo(palette.top, palette.bottom, palette.accent, 4, { 1024, 768 });
                },
                u"[BG]Day-Score.JPG"_s };
    }
    // The palette swap between the two Aurora skins works because midnight() uses the same texture
    // names, here Button, with another file and colour.
    skin.textures.push_back({ u"Button"_s, u"[main]button.png"_s,
        [] { return artwork::keyedButton(QColor(60, 130, 220)); }, u"[Main]Button.PNG"_s });
    skin.textures.push_back({ u"Logo"_s, u"[deco]logo-day.png"_s,
        [] { return artwork::logo(QColor(250, 200, 40), QColor(40, 110, 200)); }, {}, Qt::white });
    skin.textures.push_back({ u"Note"_s, u"[font]note.png"_s, artwork::noteGlyph, {}, Qt::white });
    skin.textures.push_back({ u"Star"_s, u"[icon]star.jpg"_s, artwork::starIcon, {}, Qt::white });
    // The score screen's other textures too, as skins written on Windows
    // often spell them.
    const std::pair<QString, QString> spellings[] = {
        { u"Panel"_s, u"[Panel]Box.jpg"_s },
        { u"Bar"_s, u"[panel]Bar.JPG"_s },
        { u"LevelBar"_s, u"[Score]Level.jpg"_s },
        { u"StarGlyph"_s, u"[Font]Star.PNG"_s },
    };
    // Moving is fine here, as the list is a temporary that nothing else reads.
    for (Texture& t : auroraCommon())
        skin.textures.push_back(std::move(t));
    // Has to run after the common textures are added: all four names in the table come from
    // auroraCommon, and an earlier pass would match none. Textures not in the table keep their
    // spelling.
    for (Texture& t : skin.textures) {
        for (const auto& [name, spelling] : spellings) {
            if (t.name == name)
                t.spelling = spelling;
        }
    }
    return skin;
}

// Supplies the same texture names as daylight(), so a theme can use either skin. Both go to one
// folder: the backgrounds, button and logo have their own file names, while the note, star and
// common files are written twice, with the same drawing and matte.
Skin midnight()
{
    Skin skin { u"Midnight"_s, u"Melodrex Demo Team"_s,
        auroraBackgrounds(u"night"_s, { QColor(10, 10, 40), QColor(40, 20, 70), QColor(120, 200, 255) }),
        true };
    skin.textures.push_back({ u"Button"_s, u"[main]button-night.jpg"_s,
        [] { return artwork::keyedButton(QColor(110, 60, 180)); } });
    skin.textures.push_back({ u"Logo"_s, u"[deco]logo-night.jpg"_s,
        [] { return artwork::logo(QColor(120, 220, 255), QColor(200, 120, 255)); }, {}, Qt::white });
    skin.textures.push_back(
        { u"Note"_s, u"[font]note.png"_s, artwork::noteGlyph, u"[Font]Note.png"_s, Qt::white });
    skin.textures.push_back(
        { u"Star"_s, u"[icon]star.jpg"_s, artwork::starIcon, u"[ICON]star.jpg"_s, Qt::white });
    for (Texture& t : auroraCommon())
        skin.textures.push_back(std::move(t));
    return skin;
}

// Leaves forTheGame at false, so its files go through writeImage. The four names are the ones
// plainTheme() refers to.
Skin plainBasic()
{
    return { u"Basic"_s, u"Demo Author"_s,
        {
            { u"Background"_s, u"[plain]bg-light.png"_s,
                [] {
                    return artwork::background(
                        QColor(250, 250, 250), QColor(220, 220, 220), QColor(180, 180, 180), 0);
                } },
            { u"Button"_s, u"[plain]button.png"_s, [] { return artwork::button(QColor(200, 200, 200)); } },
            { u"Box"_s, u"[plain]box.gif"_s,
                [] {
                    return artwork::greyPanel({ 128, 128 });
                },
                u"[Plain]Box.GIF"_s },
            { u"Dot"_s, u"[plain]dot.png"_s, artwork::dotGlyph },
        } };
}

// Shares [plain]box.gif and [plain]dot.png with plainBasic(). This skin is written second and
// replaces them, so both must draw the same picture.
Skin plainContrast()
{
    return { u"Contrast"_s, u"Demo Author"_s,
        {
            { u"Background"_s, u"[plain]bg-dark.jpg"_s,
                [] {
                    return artwork::background(QColor(0, 0, 0), QColor(40, 40, 40), QColor(255, 255, 0), 3);
                } },
            { u"Button"_s, u"[plain]button-contrast.gif"_s,
                [] { return artwork::button(QColor(255, 220, 0)); } },
            { u"Box"_s, u"[plain]box.gif"_s,
                [] {
                    // Keep this size equal to the Box in plainBasic(), which uses the same file.
                    return artwork::greyPanel({ 128, 128 });
                } },
            { u"Dot"_s, u"[plain]dot.png"_s, artwork::dotGlyph },
        } };
}

} // namespace

bool writeSkins(const QString& gameDir)
{
    const QString aurora = gameDir + u"/Skins/Aurora"_s;
    const QString plain = gameDir + u"/Skins/Plain"_s;
    // Both folders must exist before writing, because opening a file does not create its folder.
    // mkpath also succeeds when the folder is already there, so a second run works.
    if (!QDir().mkpath(aurora) || !QDir().mkpath(plain))
        return false;
    // Stops at the first skin that fails; those before it remain on disk.
    return writeSkin(aurora, daylight()) && writeSkin(aurora, midnight()) && writeSkin(plain, plainBasic())
        && writeSkin(plain, plainContrast());
}

} // namespace demogame
