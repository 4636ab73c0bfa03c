#include "RenderCommand.h"

#include "Commands.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/ScreenCatalogue.h"
#include "core/ThemeCatalog.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/TextureCache.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageWriter>
#include <QSemaphore>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <optional>
#include <vector>

namespace {

using namespace mte;

// Command-line failures: the message goes to stderr, the exit code to main.
struct Failure {
    QString message;
    int exitCode = 2;
};

struct RenderOptions {
    QString game;
    QString theme;
    QString skin;
    QString language; // empty: English, else the first language
    QString screen;
    bool all = false;
    QString skinColor;
    std::uint32_t background = 0xFFFFFF;
    int select = 1;
    QString out;
    int jobs = std::max(1, QThread::idealThreadCount()); // images encoded at once
};

constexpr int MaxJobs = 256;
// zlib's fastest level (the PNG writer maps qualities 80 to 89 to level 1):
// about half the time of the default level for files a quarter larger.
constexpr int PngQuality = 80;

std::optional<int> parseByte(const QString& text, int minimum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > 255)
        return std::nullopt;
    return value;
}

std::optional<Failure> parseOptions(const QStringList& args, RenderOptions& options)
{
    static const QStringList valued = { "--game", "--theme", "--skin", "--language", "--screen",
        "--skin-color", "--background", "--select", "--out", "--jobs" };
    QHash<QString, QString> given;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--all")) {
            options.all = true;
            continue;
        }
        if (!valued.contains(arg))
            return Failure { QStringLiteral("unknown option: %1").arg(arg) };
        if (i + 1 >= args.size())
            return Failure { QStringLiteral("%1 needs a value").arg(arg) };
        if (given.contains(arg))
            return Failure { QStringLiteral("%1 given twice").arg(arg) };
        given.insert(arg, args.at(++i));
    }
    for (const char* required : { "--game", "--theme", "--skin", "--out" }) {
        if (!given.contains(QString::fromLatin1(required)))
            return Failure { QStringLiteral("%1 is required").arg(QString::fromLatin1(required)) };
    }
    if (options.all == given.contains(QStringLiteral("--screen")))
        return Failure { QStringLiteral("give either --screen \"DISPLAY NAME\" or --all") };

    options.game = given.value("--game");
    options.theme = given.value("--theme");
    options.skin = given.value("--skin");
    options.language = given.value("--language", options.language);
    options.screen = given.value("--screen");
    options.skinColor = given.value("--skin-color");
    options.out = given.value("--out");

    if (given.contains("--background")) {
        const QStringList parts = given.value("--background").split(QLatin1Char(','));
        std::optional<int> r, g, b;
        if (parts.size() == 3) {
            r = parseByte(parts[0], 0);
            g = parseByte(parts[1], 0);
            b = parseByte(parts[2], 0);
        }
        if (!r || !g || !b)
            return Failure {
                QStringLiteral("--background wants R,G,B, each 0 to 255: %1").arg(given.value("--background"))
            };
        options.background = static_cast<std::uint32_t>(*r + 256 * *g + 65536 * *b);
    }
    if (given.contains("--select")) {
        const auto n = parseByte(given.value("--select"), 1);
        if (!n)
            return Failure {
                QStringLiteral("--select wants a number from 1 to 255: %1").arg(given.value("--select"))
            };
        options.select = *n;
    }
    if (given.contains("--jobs")) {
        bool ok = false;
        const int jobs = given.value("--jobs").trimmed().toInt(&ok);
        if (!ok || jobs < 1 || jobs > MaxJobs)
            return Failure { QStringLiteral("--jobs wants a number from 1 to %1: %2")
                                 .arg(MaxJobs)
                                 .arg(given.value("--jobs")) };
        options.jobs = jobs;
    }
    return std::nullopt;
}

// Points a fresh editor state at the game's real files; nothing is copied.
std::optional<Failure> openTheme(const RenderOptions& options, EditorState& state)
{
    const QFileInfo game(options.game);
    if (!game.isDir())
        return Failure { QStringLiteral("game folder not found: %1").arg(options.game) };
    state.gameDirectory = QDir::cleanPath(game.absoluteFilePath()) + QLatin1Char('/');
    state.languagesDirectory = joinPath(state.gameDirectory, QStringLiteral("Languages"));

    QString unknown;
    const std::optional<ThemeChoice> choice
        = findChoice(state.gameDirectory, options.theme, options.skin, options.language, &unknown);
    if (!choice)
        return Failure { unknown };
    state.themeFile = choice->themeFile;
    state.skinDirectory = choice->skinDirectory;
    state.skinFile = choice->skinFile;
    state.languageFile = choice->languageFile;

    const QStringList& colorNames = skinColorNames();
    if (options.skinColor.isEmpty()) {
        // The skin's own colour: key "Color" of its section "Skin", when it
        // names one of the skin colours.
        const QString own
            = readIni(QStringLiteral("Skin"), QStringLiteral("Color"), QString(), state.skinFile);
        state.skinColorName = QStringLiteral("Blue");
        for (const QString& name : colorNames) {
            if (name.compare(own, Qt::CaseInsensitive) == 0)
                state.skinColorName = name;
        }
    } else if (colorNames.contains(options.skinColor)) {
        state.skinColorName = options.skinColor;
    } else {
        return Failure { QStringLiteral("unknown skin colour \"%1\" (one of: %2)")
                             .arg(options.skinColor, colorNames.join(", ")) };
    }

    state.backgroundColor = options.background;
    state.highlightOn = true;
    state.themeLoaded = true;
    fillScreenTable(state);
    loadColors(state);
    return std::nullopt;
}

bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb alphas = 0xFF000000u;
        for (int x = 0; x < image.width(); ++x)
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
    EditorState state;
    if (openTheme(options, state))
        return {};
    PreviewSurface surface;
    NullRenderHost host;
    Renderer renderer(state, surface, host, textures);

    const QString first = state.screenTable.front().displayName;
    renderScreenAsChosen(renderer, first);
    if (screen != first)
        renderScreenAsChosen(renderer, screen);
    selectDrawn = options.select == 1 || options.select <= state.selectCount;
    if (options.select > 1 && selectDrawn)
        renderSelectAsChosen(renderer, options.select);
    QImage picture = surface.image().copy();
    // Screens are drawn over an opaque ground: as RGB the file holds no
    // alpha channel to write, and the pixels are the same.
    if (isOpaque(picture))
        picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

std::optional<Failure> save(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "PNG");
    writer.setQuality(PngQuality);
    if (image.isNull() || !writer.write(image))
        return Failure { QStringLiteral("cannot write %1").arg(path), 1 };
    return std::nullopt;
}

// Draws the screens one after another on this thread and encodes the
// pictures on a pool of jobs threads; the bytes of a file do not depend on
// how many there are. After a failed write no further screen is drawn; the
// first failure in screen order is told.
std::optional<Failure> renderAll(
    const RenderOptions& options, TextureCache& textures, const QStringList& screens)
{
    std::vector<std::optional<Failure>> failures(std::size_t(screens.size()));
    std::atomic<bool> failed = false;
    QSemaphore room(2 * options.jobs); // pictures drawn and not yet written
    QThreadPool pool; // last, so that it is gone first
    pool.setMaxThreadCount(options.jobs);
    for (qsizetype i = 0; i < screens.size() && !failed; ++i) {
        // Screens with fewer select elements than asked for are written as
        // first drawn.
        bool selectDrawn = false;
        const QImage image = renderScreen(options, textures, screens.at(i), selectDrawn);
        const QString path = QDir(options.out).filePath(screens.at(i) + QStringLiteral(".png"));
        room.acquire();
        pool.start([&, image, path, slot = std::size_t(i)] {
            failures[slot] = save(image, path);
            if (failures[slot])
                failed = true;
            room.release();
        });
    }
    pool.waitForDone();
    for (const std::optional<Failure>& failure : failures) {
        if (failure)
            return failure;
    }
    return std::nullopt;
}

std::optional<Failure> run(const QStringList& args)
{
    RenderOptions options;
    if (auto failure = parseOptions(args, options))
        return failure;
    EditorState probe;
    if (auto failure = openTheme(options, probe))
        return failure;

    QStringList screens;
    for (const ScreenRow& row : probe.screenTable) {
        if (!row.displayName.isEmpty())
            screens << row.displayName;
    }
    if (!options.all && !screens.contains(options.screen))
        return Failure { QStringLiteral("unknown screen \"%1\"; the screens are:\n  %2")
                             .arg(options.screen, screens.join("\n  ")) };

    TextureCache textures; // shared: every result equals decoding anew
    if (!options.all) {
        bool selectDrawn = false;
        const QImage image = renderScreen(options, textures, options.screen, selectDrawn);
        if (!selectDrawn)
            return Failure { QStringLiteral("screen \"%1\" has fewer than %2 select elements")
                                 .arg(options.screen)
                                 .arg(options.select) };
        return save(image, options.out);
    }

    if (!QDir().mkpath(options.out))
        return Failure { QStringLiteral("cannot create folder %1").arg(options.out), 1 };
    return renderAll(options, textures, screens);
}

} // namespace

int renderInApplication(const QStringList& args)
{
    if (const auto failure = run(args)) {
        QTextStream(stderr) << "render: " << failure->message << "\n";
        return failure->exitCode;
    }
    return 0;
}

int runRender(const QStringList& args)
{
    // Drawing needs no window: without a display, use the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "melodrex-theme-edit";
    static char* argv[] = { name, nullptr };
    QGuiApplication app(argc, argv);
    return renderInApplication(args);
}
