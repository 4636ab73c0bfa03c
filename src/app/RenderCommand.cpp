// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderCommand.h"

#include "CommandLine.h"
#include "Commands.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/ScreenCatalogue.h"
#include "core/Settings.h"
#include "core/TagKeys.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/ScreenSheet.h"
#include "preview/TextureCache.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSemaphore>
#include <QStringConverter>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <optional>
#include <vector>

namespace {

using namespace mte;

// Command-line failures: the message goes to stderr, the exit code to main.
struct CommandFailure {
    QString message;
    // 2 when the arguments are at fault, which also makes renderInApplication point at the help;
    // failures to read, draw or write set 1.
    int exitCode = 2;
};

const char* const RenderUsage
    = R"(usage: melodrex-theme-edit render --game DIR --theme NAME --skin NAME [--language NAME]
                           (--screen "DISPLAY NAME" | --all) [--skin-color NAME]
                           [--look editor|game] [--background R,G,B] [--select N]
                           [--quality N] [--quiet] [--jobs N] --out PATH [--sheet FILE]

Draws screens of a theme, 800 x 600, as the editor's preview shows them: one
screen into an image file (PNG, JPEG or BMP, after the extension of PATH), or
with --all every screen into the folder PATH as "DISPLAY NAME.png", one
progress line per screen on stderr. With --all, --sheet FILE (PNG, JPEG or
BMP) writes one picture of every screen at half size in a grid, each with its
name, and a caption naming the theme, skin and language; --out may then be
left out. Nothing in the game folder is changed.
The editing look (the default) shows every element, also those the game
hides; the game look draws what the game draws.

)";

// The command line after checking. parseOptions fills it, and run then puts the catalogue's
// spelling into screen; from there on it is passed as const and shared by all drawing threads. The
// values set here hold when an option is absent, so they must agree with the defaults told in
// RenderParser's help texts.
struct RenderOptions {
    QString game;
    QString theme;
    QString skin;
    QString language; // empty: English, else the first language
    QString screen;
    bool all = false;
    QString skinColor;
    PreviewLook look = PreviewLook::Editing;
    // Red is in the lowest byte, then green, then blue (0xBBGGRR), not the order of QRgb.
    std::uint32_t background = 0xFFFFFF;
    // Counted from 1; 1 means the screen as first drawn, with no further step.
    int select = 1;
    // A file for one screen, a folder with all; empty only when all is set and a sheet is asked
    // for.
    QString out;
    QByteArray format = "png"; // Qt's name of the image format
    QString sheet; // with all: the picture of every screen
    // Empty unless a sheet is asked for, which the check of --quality relies on.
    QByteArray sheetFormat;
    int quality = 90; // of JPEG
    bool quiet = false;
    int jobs = std::max(1, QThread::idealThreadCount()); // screens drawn and encoded at once
};

constexpr int MaxJobs = 256;

// The one definition of the options, for parsing and for help alike: parseOptions asks its parser
// by these members, and runRender prints them. A new member must be added to options() as well, or
// the parser refuses it as unknown.
struct RenderParser {
    QCommandLineOption game { QStringLiteral("game"), QStringLiteral("the game folder"),
        QStringLiteral("DIR") };
    QCommandLineOption theme { QStringLiteral("theme"),
        QStringLiteral("the theme file's name without \".ini\" (in DIR/Themes)"), QStringLiteral("NAME") };
    QCommandLineOption skin { QStringLiteral("skin"), QStringLiteral("one of the theme's skins"),
        QStringLiteral("NAME") };
    QCommandLineOption language { QStringLiteral("language"),
        QStringLiteral("the language (in DIR/Languages); default: English"), QStringLiteral("NAME") };
    QCommandLineOption screen { QStringLiteral("screen"),
        QStringLiteral("the screen's display name, for example \"Main Screen\" (see list-screens)"),
        QStringLiteral("NAME") };
    QCommandLineOption all { QStringLiteral("all"), QStringLiteral("every screen, into the folder --out") };
    QCommandLineOption skinColor { QStringLiteral("skin-color"),
        QStringLiteral("the skin colour, for example Blue; default: the skin's own"),
        QStringLiteral("NAME") };
    QCommandLineOption look { QStringLiteral("look"),
        QStringLiteral("editor (every element) or game (what the game draws); default: editor"),
        QStringLiteral("LOOK") };
    QCommandLineOption background { QStringLiteral("background"),
        QStringLiteral("behind the screen, each 0 to 255; default: 255,255,255"), QStringLiteral("R,G,B") };
    QCommandLineOption select { QStringLiteral("select"),
        QStringLiteral("draw the Nth select element as chosen; default: 1"), QStringLiteral("N") };
    QCommandLineOption out { QStringLiteral("out"),
        QStringLiteral("the .png, .jpg, .jpeg or .bmp file; with --all a folder"), QStringLiteral("PATH") };
    QCommandLineOption sheet { QStringLiteral("sheet"),
        QStringLiteral("with --all, one .png, .jpg, .jpeg or .bmp picture of every screen"),
        QStringLiteral("FILE") };
    QCommandLineOption quality { QStringLiteral("quality"),
        QStringLiteral("the quality of a JPEG file, 0 to 100; default: 90"), QStringLiteral("N") };
    QCommandLineOption quiet { QStringLiteral("quiet"), QStringLiteral("no progress lines with --all") };
    QCommandLineOption jobs { QStringLiteral("jobs"),
        QStringLiteral(
            "with --all, the screens drawn and encoded at once, 1 to 256; default: the machine's cores"),
        QStringLiteral("N") };

    QList<QCommandLineOption> options() const
    {
        return { game, theme, skin, language, screen, all, skinColor, look, background, select, out, sheet,
            quality, quiet, jobs, mte::app::helpOption() };
    }
};

// Both bounds belong to the range. Text that is no whole decimal number, empty text and a number
// too large for an int all give nothing, since toInt reports each through ok. Spaces around the
// number are dropped, so a quoted "10, 20, 30" works for --background.
std::optional<int> parseNumber(const QString& text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// Qt's name of the image format an output file's extension stands for.
QByteArray formatOf(const QString& path)
{
    // Lowered first, so "SHOT.JPG" is known too. Both JPEG spellings give the one name "jpeg",
    // which the later comparisons look for; any other extension gives an empty name, which the
    // callers turn into a failure.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp"))
        return suffix.toLatin1();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    return {};
}

// Checks all that can be told without the game folder; whether the theme, skin, language, colour
// and screen exist is left to openTheme and run. An empty result means success. The first fault
// ends the parsing and may leave options half filled, so they must not be used after a failure.
std::optional<CommandFailure> parseOptions(const QStringList& args, RenderOptions& options)
{
    const RenderParser names;
    QCommandLineParser parser;
    parser.addOptions(names.options());
    if (!parser.parse(QStringList { QStringLiteral("render") } + args))
        return CommandFailure { parser.errorText() };
    if (!parser.positionalArguments().isEmpty())
        return CommandFailure {
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first())
        };
    // values() has one entry for each time an option was given with a value. Flags such as --all
    // have no values, so giving one of them twice passes.
    for (const QCommandLineOption& option : names.options()) {
        if (parser.values(option).size() > 1)
            return CommandFailure { QStringLiteral("--%1 given twice").arg(option.names().constLast()) };
    }
    for (const QCommandLineOption* required : { &names.game, &names.theme, &names.skin }) {
        if (!parser.isSet(*required))
            return CommandFailure { QStringLiteral("--%1 is required").arg(required->names().first()) };
    }
    options.all = parser.isSet(names.all);
    // Equal means that both or neither were given, so one test refuses both cases.
    if (options.all == parser.isSet(names.screen))
        return CommandFailure { QStringLiteral("give either --screen \"DISPLAY NAME\" or --all") };
    if (parser.isSet(names.sheet) && !options.all)
        return CommandFailure { QStringLiteral("--sheet is for --all") };
    // A sheet without --all is refused just above, so here a missing --out is let through only for
    // --all with --sheet.
    if (!parser.isSet(names.out) && !parser.isSet(names.sheet))
        return CommandFailure { options.all ? QStringLiteral("--out or --sheet is required")
                                            : QStringLiteral("--out is required") };

    options.game = parser.value(names.game);
    options.theme = parser.value(names.theme);
    options.skin = parser.value(names.skin);
    options.language = parser.value(names.language);
    options.screen = parser.value(names.screen);
    options.skinColor = parser.value(names.skinColor);
    options.out = parser.value(names.out);
    options.sheet = parser.value(names.sheet);
    options.quiet = parser.isSet(names.quiet);

    if (parser.isSet(names.look)) {
        const QString look = parser.value(names.look);
        if (look == QLatin1String("game"))
            options.look = PreviewLook::Game;
        else if (look != QLatin1String("editor"))
            return CommandFailure { QStringLiteral("--look wants editor or game: %1").arg(look) };
    }
    if (parser.isSet(names.background)) {
        const QString text = parser.value(names.background);
        const QStringList parts = text.split(QLatin1Char(','));
        // These stay empty when there are not exactly three parts, so the one test below covers a
        // wrong count as well as a bad number.
        std::optional<int> r, g, b;
        if (parts.size() == 3) {
            r = parseNumber(parts[0], 0, 255);
            g = parseNumber(parts[1], 0, 255);
            b = parseNumber(parts[2], 0, 255);
        }
        if (!r || !g || !b)
            return CommandFailure { QStringLiteral("--background wants R,G,B, each 0 to 255: %1").arg(text) };
        // For 255,128,0 this is 255 + 32768 + 0 = 33023, that is 0x0080FF.
        options.background = static_cast<std::uint32_t>(*r + 256 * *g + 65536 * *b);
    }
    if (parser.isSet(names.select)) {
        // Only the range is checked here; whether the screen has that many select elements is
        // known once renderScreen has drawn it.
        const auto n = parseNumber(parser.value(names.select), 1, 255);
        if (!n)
            return CommandFailure {
                QStringLiteral("--select wants a number from 1 to 255: %1").arg(parser.value(names.select))
            };
        options.select = *n;
    }
    // Every screen of --all is a PNG file.
    if (!options.all) {
        options.format = formatOf(options.out);
        if (options.format.isEmpty())
            return CommandFailure {
                QStringLiteral("--out wants a .png, .jpg, .jpeg or .bmp file: %1").arg(options.out)
            };
    }
    if (parser.isSet(names.sheet)) {
        options.sheetFormat = formatOf(options.sheet);
        if (options.sheetFormat.isEmpty())
            return CommandFailure {
                QStringLiteral("--sheet wants a .png, .jpg, .jpeg or .bmp file: %1").arg(options.sheet)
            };
    }
    if (parser.isSet(names.quality)) {
        // With --all the screens are PNG, so only the sheet can be a JPEG; for one screen it is
        // --out that counts. Both formats must be settled before this, so the block has to stay
        // below the two that set them. "--all --out shots --quality 80" is refused, as its
        // sheetFormat is empty.
        const bool jpeg = options.all ? options.sheetFormat == "jpeg" : options.format == "jpeg";
        if (!jpeg)
            return CommandFailure { QStringLiteral("--quality is for a .jpg or .jpeg file") };
        const auto n = parseNumber(parser.value(names.quality), 0, 100);
        if (!n)
            return CommandFailure {
                QStringLiteral("--quality wants a number from 0 to 100: %1").arg(parser.value(names.quality))
            };
        options.quality = *n;
    }
    if (parser.isSet(names.jobs)) {
        const auto n = parseNumber(parser.value(names.jobs), 1, MaxJobs);
        if (!n)
            return CommandFailure { QStringLiteral("--jobs wants a number from 1 to %1: %2")
                                        .arg(MaxJobs)
                                        .arg(parser.value(names.jobs)) };
        options.jobs = *n;
    }
    return std::nullopt;
}

// Points a fresh editor state at the game's real files; nothing is copied.
std::optional<CommandFailure> openTheme(const RenderOptions& options, EditorState& state)
{
    const QFileInfo game(options.game);
    if (!game.isDir())
        return CommandFailure { QStringLiteral("game folder not found: %1").arg(options.game) };
    useGameFolder(state, QDir::cleanPath(game.absoluteFilePath()) + QLatin1Char('/'));

    QString unknown;
    const std::optional<ThemeChoice> choice
        = findChoice(state.game.directory(), options.theme, options.skin, options.language, &unknown);
    if (!choice)
        return CommandFailure { unknown };
    // Must come before the skin's colour is read, since that goes through state.files.skin().
    pointAt(state, *choice);

    const QStringList& colorNames = skinColorNames();
    if (options.skinColor.isEmpty()) {
        // The skin's own colour: key "Color" of its section "Skin", when it
        // names one of the skin colours.
        const QString own
            = readIni(QStringLiteral("Skin"), QStringLiteral("Color"), QString(), state.files.skin());
        // Stands unless the loop finds a match, so a skin with no colour, or one not in the list,
        // is drawn in Blue. Letter case is ignored, but the list's own spelling is stored: "BLUE"
        // in the skin becomes "Blue".
        state.preview.skinColorName = QStringLiteral("Blue");
        for (const QString& name : colorNames) {
            if (name.compare(own, Qt::CaseInsensitive) == 0)
                state.preview.skinColorName = name;
        }
    } else if (colorNames.contains(options.skinColor)) {
        // Unlike the skin's own key, the option must match a name's letter case exactly, and an
        // unknown name is a failure instead of falling back to Blue.
        state.preview.skinColorName = options.skinColor;
    } else {
        return CommandFailure { QStringLiteral("unknown skin colour \"%1\" (one of: %2)")
                                    .arg(options.skinColor, colorNames.join(", ")) };
    }

    state.preview.backgroundColor = options.background;
    state.preview.highlightOn = true;
    state.preview.look = options.look;
    // run and renderScreen read state.screens.rows() as soon as this function returns, so the rows
    // have to be filled here.
    state.screens.fill();
    loadColors(state);
    return std::nullopt;
}

// True when each pixel has alpha 255. A row is ANDed into one value whose top byte stays 0xFF only
// if no pixel has an alpha bit cleared; a single pixel of alpha 0x80 leaves 0x80000000, and the
// scan ends after that row. Pixels are read as QRgb, so the image must hold 32 bits a pixel with
// alpha in the top byte.
bool isOpaque(const QImage& image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb alphas = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            alphas &= row[x];
        if (alphas != 0xFF000000u)
            return false;
    }
    return true;
}

// The picture the preview shows when the author opens the theme and then
// chooses the screen (and the select element): the editor first draws its
// first screen, whose fonts and colours later texts may inherit.
QImage renderScreen(
    const RenderOptions& options, TextureCache& textures, const QString& screen, bool& selectDrawn)
{
    // Made anew for each picture, so that nothing carries over from an earlier screen of --all and
    // calls can run side by side; textures is the only object passed in that several draws use.
    EditorState state;
    // run has already opened the theme with the same options, so this fails only when something on
    // disk has changed since; the result is then a null image and selectDrawn is left as it was.
    if (openTheme(options, state))
        return {};
    PreviewSurface surface;
    NullRenderHost host;
    Renderer renderer(state, surface, host, textures);
    TagKeys keys;

    const QString first = state.screens.rows().front().displayName;
    renderScreenAsChosen(renderer, first, keys);
    // The first screen is not drawn twice when it is the one wanted. Otherwise the same renderer
    // and keys go on to the second draw, which is how the first one can affect it.
    if (screen != first)
        renderScreenAsChosen(renderer, screen, keys);
    // Must follow the draw, as selectCount() is about the screen just drawn. 1 always passes, even
    // on a screen without select elements. Asking for 3 where there are 2 gives false, and the
    // picture stays as first drawn.
    selectDrawn = options.select == 1 || options.select <= renderer.selectCount();
    if (options.select > 1 && selectDrawn)
        renderSelectAsChosen(renderer, options.select);
    // A deep copy: the picture must not depend on the memory of surface, which ends with this
    // function.
    QImage picture = surface.image().copy();
    // Screens are drawn over an opaque ground: as RGB the file holds no
    // alpha channel to write, and the pixels are the same.
    if (isOpaque(picture))
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

// The file is replaced whole or not at all.
std::optional<CommandFailure> save(
    const QImage& image, const QString& path, const QByteArray& format, const RenderOptions& options)
{
    // QSaveFile writes to a temporary file and puts it in the place of path at commit. Leaving
    // without a commit drops the temporary file and keeps what was there.
    QSaveFile file(path);
    QImageWriter writer(&file, format);
    // BMP gets no setting. PNG loses nothing, so its quality changes the size of the file and the
    // time taken, not the pixels.
    if (format == "jpeg")
        writer.setQuality(options.quality);
    else if (format == "png")
        writer.setQuality(RenderPngQuality);
    // The order matters: a null image stops before a file is opened, and commit is reached only
    // after a complete write, so a failed encoding cannot replace an earlier picture.
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit())
        return CommandFailure { QStringLiteral("cannot write %1").arg(path), 1 };
    return std::nullopt;
}

// The sheet's caption: what was drawn, as the catalogue spells it.
QString sheetCaption(const EditorState& state)
{
    // All four names go in with a single arg call, so a theme whose name contains "%2" is not
    // filled in a second time. completeBaseName cuts only the last extension: "Dark.v2.ini" gives
    // "Dark.v2".
    return QStringLiteral("%1 \u2014 skin %2 (%3), language %4")
        .arg(QFileInfo(state.files.theme()).completeBaseName(),
            QFileInfo(state.files.skin()).completeBaseName(), state.preview.skinColorName,
            QFileInfo(state.files.language()).completeBaseName());
}

// Draws and writes the screens on jobs threads, each taking the next screen
// in order when it is free; every draw has its own editor state and
// painter, and the texture cache is shared. The bytes of a file do not
// depend on how many threads there are. A screen's progress line is told as
// its draw begins, so the lines keep the screens' order. After a failure no
// further screen is begun; the first failure in screen order is told. The
// sheet is written last, and only when every screen was.
std::optional<CommandFailure> renderAll(
    const RenderOptions& options, TextureCache& textures, const QStringList& screens, const QString& caption)
{
    const std::size_t count = std::size_t(screens.size());
    // Empty without a sheet, which the workers test to see whether pictures are to be kept. The
    // size is fixed before the threads start and each writes only to the slots of the screens it
    // took, so no lock is needed.
    std::vector<QImage> pictures(options.sheet.isEmpty() ? 0 : count); // for the sheet
    // One slot for each screen, because threads can fail in any order; the scan at the end still
    // finds the first in screen order.
    std::vector<std::optional<CommandFailure>> failures(count);
    QMutex order; // over next, failed and the progress lines
    std::size_t next = 0;
    bool failed = false;
    QTextStream progress(stderr);
    progress.setEncoding(QStringConverter::Utf8);

    // The loop each worker runs until the screens are used up or one has failed. The lock is held
    // to take a screen and to record a failure, never while drawing or saving; otherwise the
    // threads would work one after another.
    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                // Taking the index and writing its line belong under one lock: between two locks
                // another thread could slip in and print "6/12" before "5/12".
                const QMutexLocker lock(&order);
                if (failed || next == count)
                    return;
                i = next++;
                if (!options.quiet)
                    progress << i + 1 << '/' << count << ' ' << screens.at(qsizetype(i)) << '\n' << Qt::flush;
            }
            const QString& screen = screens.at(qsizetype(i));
            // Screens with fewer select elements than asked for are written
            // as first drawn.
            bool selectDrawn = false;
            const QImage image = renderScreen(options, textures, screen, selectDrawn);
            std::optional<CommandFailure> failure;
            if (image.isNull()) {
                failure = CommandFailure {
                    QStringLiteral("cannot draw \"%1\": the theme's files changed while drawing").arg(screen),
                    1
                };
            } else {
                // QImage shares its pixels until one side changes them, so keeping the picture
                // does not double the memory. All kept pictures do stay in memory until the sheet
                // is written.
                if (!pictures.empty())
                    pictures[i] = image;
                // Without --out only the sheet is wanted, and no file is written for the screen.
                if (!options.out.isEmpty())
                    failure = save(image, QDir(options.out).filePath(screen + QStringLiteral(".png")),
                        options.format, options);
            }
            if (failure) {
                // Setting failed keeps workers from taking another screen; those already drawing
                // finish theirs and save it.
                const QMutexLocker lock(&order);
                failures[i] = std::move(failure);
                failed = true;
            }
        }
    };
    // On Qt's own pool: Qt's painter hands parts of a large scaling to that
    // pool only from threads outside it, so the draws do not wait for one
    // another's parts; and its threads, with the fonts each has loaded, stay
    // for a later run in the process.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // More workers than screens would find nothing to do: 8 jobs and 3 screens give 3. No screens
    // give 0, and the wait below then returns at once.
    const int workers = int(std::min<std::size_t>(std::size_t(options.jobs), count));
    // The pool belongs to the whole process, so its limit is raised when too low and never
    // lowered. A larger limit does not break --jobs, as only this many workers are started.
    if (pool.maxThreadCount() < workers)
        pool.setMaxThreadCount(workers);
    QSemaphore done;
    for (int n = 0; n < workers; ++n) {
        // Captures the locals of renderAll by reference, so that function must not return before
        // each worker has released the semaphore.
        pool.start([&] {
            work();
            done.release();
        });
    }
    // Waits for every worker. After this no thread touches the vectors any more, so they are read
    // without the lock; a return placed before this line would leave threads using locals that are
    // gone.
    done.acquire(workers);
    for (const std::optional<CommandFailure>& failure : failures) {
        if (failure)
            return failure;
    }
    if (options.sheet.isEmpty())
        return std::nullopt;
    QList<SheetScreen> sheet;
    // Every slot holds a picture by now: a screen that could not be drawn is a failure and has
    // returned above.
    for (std::size_t i = 0; i < count; ++i)
        sheet << SheetScreen { screens.at(qsizetype(i)), pictures[i] };
    return save(drawScreenSheet(sheet, caption), options.sheet, options.sheetFormat, options);
}

// The whole command, in an order that tells faults early: the arguments, the theme and its names,
// whether its files can be read, the screen's name, and only then the output folder and the
// drawing. One screen is drawn and saved right here, while --all goes to renderAll. An empty
// result means success.
std::optional<CommandFailure> run(const QStringList& args)
{
    RenderOptions options;
    if (auto failure = parseOptions(args, options))
        return failure;
    // Serves the checks, the list of screens and the sheet's caption; nothing is drawn with it, as
    // renderScreen opens a state of its own.
    EditorState probe;
    if (auto failure = openTheme(options, probe))
        return failure;
    // A file that cannot be read would be drawn as if empty: a failure, not a picture.
    for (const QString& file : { probe.files.theme(), probe.files.skin(), probe.files.language() }) {
        QString error;
        if (!readProfile(file, &error))
            return CommandFailure { error, 1 };
    }

    // Rows without a display name are left out: the name is what --screen asks for and what the
    // files of --all are called.
    QStringList screens;
    for (const ScreenRow& row : probe.screens.rows()) {
        if (!row.displayName.isEmpty())
            screens << row.displayName;
    }
    if (!options.all) {
        // The catalogue's spelling replaces what was typed, because renderScreen compares the name
        // with that of the first row to decide whether a second draw is needed.
        const QString screen = ScreenCatalogue::displayNameOf(options.screen);
        if (screen.isEmpty())
            return CommandFailure { QStringLiteral("unknown screen \"%1\"; the screens are:\n  %2")
                                        .arg(options.screen, screens.join("\n  ")) };
        options.screen = screen;
    }

    TextureCache textures; // shared by the draws: every result equals decoding anew
    if (!options.all) {
        bool selectDrawn = false;
        const QImage image = renderScreen(options, textures, options.screen, selectDrawn);
        // A single screen must have the element asked for, so nothing is written when it does not;
        // renderAll ignores this result and keeps the picture.
        if (!selectDrawn)
            return CommandFailure { QStringLiteral("screen \"%1\" has fewer than %2 select elements")
                                        .arg(options.screen)
                                        .arg(options.select) };
        return save(image, options.out, options.format, options);
    }

    // mkpath makes missing parent folders too and succeeds when the folder is already there. Done
    // before the drawing, so a bad path costs no work.
    if (!options.out.isEmpty() && !QDir().mkpath(options.out))
        return CommandFailure { QStringLiteral("cannot create folder %1").arg(options.out), 1 };
    return renderAll(options, textures, screens, sheetCaption(probe));
}

} // namespace

// Expects a QGuiApplication to exist already and makes none, so it can be called again within one
// process. It turns the failure of run into the message on stderr and the exit code.
int renderInApplication(const QStringList& args)
{
    if (const auto failure = run(args)) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << "render: " << failure->message << "\n";
        if (failure->exitCode == 2)
            err << "(see: melodrex-theme-edit render --help)\n";
        return failure->exitCode;
    }
    return 0;
}

// Sets up the Qt application around renderInApplication. Help is answered first, so it needs
// neither a display nor the application object.
int runRender(const QStringList& args)
{
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("render"),
            RenderUsage + mte::app::optionsHelp(RenderParser().options()) + QLatin1Char('\n')
                + mte::app::ExitCodesHelp))
        return *done;
    // Drawing needs no window: without a display, use the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv for as long as it lives, hence the static
    // storage. It gets only the program's name, so Qt does not pick options of its own out of the
    // command's arguments.
    static int argc = 1;
    static char name[] = "melodrex-theme-edit";
    static char* argv[] = { name, nullptr };
    // Held in an optional so that reset can end it right after the application is constructed; a
    // plain local would last through the whole rendering.
    std::optional<mte::app::DisplayGuard> guard(std::in_place, QStringLiteral("render"));
    // The platform is chosen in this constructor, so QT_QPA_PLATFORM has to be set before it.
    QGuiApplication app(argc, argv);
    guard.reset();
    return renderInApplication(args);
}
