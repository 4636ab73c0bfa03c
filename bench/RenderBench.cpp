// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the demo theme's screens: cold (textures decoded anew), warm (a
// redraw after an edit), the floors of the heaviest screen (decoding,
// compositing its textures unchanged without recolouring, printing its texts
// in fonts made beforehand), and the render command's --all with its floors
// (the 32 draws, encoding the pictures). Then an "&Update" in the real
// windows (EditBench.h) on the demo theme, on a screen of 1 000 statics and
// on a 10 MB theme, over the headless warm redraws and the file's size.

#include "EditBench.h"
#include "app/RenderCommand.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "preview/FontMapping.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/TextMeasure.h"
#include "preview/TextStyle.h"
#include "preview/TextureCache.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace mte;

// A screen with its tags listed once when the demo is opened. The drawing benchmarks hand these
// tags to the state through choose, so listing them is no part of their times.
struct Screen {
    QString name;
    QStringList tags;
};

// One texture draw of a screen as the floor sees it.
struct Placement {
    QString path;
    QRect target; // an empty size: the image's own size at the top-left corner
};

// One text of a screen as the floor prints it: its lines in its font.
struct Print {
    QFont font;
    QColor color;
    QPointF at; // the first line's baseline start
    QStringList lines;
    double lineHeight = 0;
};

// An opened game with what the benchmarks derive from it. openDemo fills the state and the
// screens; the other fields are filled by main, and for the global demo alone. The Demo with the
// added statics leaves them empty.
struct Demo {
    EditorState state;
    std::vector<Screen> screens;
    int heaviest = 0;
    std::vector<Placement> heaviestPlacements; // the background first
    std::vector<Print> heaviestPrints;
    std::vector<QImage> pictures; // of every screen, as render --all writes them
};

// Set up by main before any benchmark runs and read by most of them. Its state is shared, and
// choose changes the listing in it, so a benchmark that draws from it has to choose its own screen
// first.
std::unique_ptr<Demo> demo;

// game ends with a separator.
bool openDemo(Demo& d, const QString& game)
{
    EditorState& s = d.state;
    s.game.setDirectory(game);
    const QString theme = resolveInFolder(joinPath(s.game.directory(), "Themes"), "Aurora.ini");
    const QString skinDirectory = resolveInFolder(joinPath(s.game.directory(), "Skins"), "Aurora");
    // Sorted by name, so the first skin file is the same one in each run and the figures stay
    // comparable.
    const QStringList skins = QDir(skinDirectory).entryList({ "*.ini" }, QDir::Files, QDir::Name);
    if (theme.isEmpty() || skins.isEmpty())
        return false;
    pointAt(s,
        { theme, skinDirectory, QDir(skinDirectory).filePath(skins.first()),
            resolveInFolder(s.game.languagesDirectory(), "English.ini") });
    s.preview.skinColorName = QStringLiteral("Blue");
    s.screens.fill();
    loadColors(s);
    for (const ScreenRow& row : s.screens.rows()) {
        // Emptied before each screen, so that the tags stored for one screen do not mix with those
        // of the screen before it.
        s.listing.clear();
        listScreenTags(s, row.displayName);
        // Kept in the order of the catalogue's rows. The index into this list is what the
        // benchmarks and main pass around to name a screen.
        d.screens.push_back({ row.displayName, s.listing.tags() });
    }
    return true;
}

// Puts the stored tags into the state without reading the theme for them. Both parts are needed:
// the name of the screen and the tags that belong to it.
void choose(EditorState& state, const Screen& screen)
{
    state.listing.setScreen(screen.name);
    state.listing.setTags(screen.tags);
}

// Whether the draw is cold depends on the caller's cache: with an empty one the textures have to
// be decoded. The renderer is made anew, while the surface may be used again.
void drawCold(const Screen& screen, PreviewSurface& surface, TextureCache& textures)
{
    NullRenderHost host;
    Renderer renderer(demo->state, surface, host, textures);
    choose(demo->state, screen);
    renderer.drawScreen();
}

// Gathers the draws in painting order: the background, then the statics, then the buttons and
// their like, so later entries cover earlier ones. The files are read here once, which leaves the
// floors with nothing but decoding and compositing.
std::vector<Placement> placementsOf(const EditorState& state, const Screen& screen)
{
    const auto value = [&](const QString& section, const char* key) {
        return readIni(section, QString::fromLatin1(key), QString(), state.files.theme());
    };
    const auto path = [&](const QString& texture) {
        // A texture goes through two steps: its name is looked up in the skin's [Textures]
        // section, and the file named there is sought in the skin's folder. If a step gives
        // nothing the path is empty and the caller leaves the texture out.
        const QString file
            = texture.isEmpty() ? QString() : readIni("Textures", texture, QString(), state.files.skin());
        return file.isEmpty() ? QString() : resolveInFolder(state.files.skinDirectory(), file);
    };
    const auto number = [](const QString& v) { return int(roundHalfEven(leadingNumber(v))); };

    std::vector<Placement> placements;
    // The background's section is named after the prefix of the screen, not after its display
    // name. Its picture is stretched over the whole 800 by 600.
    const QString background = path(value(state.screens.prefix(screen.name) + "Background", "Tex"));
    if (!background.isEmpty())
        placements.push_back({ background, QRect(0, 0, 800, 600) });
    const auto add = [&](const QString& tag) {
        const QString p = path(value(tag, "Tex"));
        if (p.isEmpty())
            return;
        const int x = number(value(tag, "X")), y = number(value(tag, "Y"));
        const int w = number(value(tag, "W")), h = number(value(tag, "H"));
        // A -1 for X or Y puts the image in its own size at the corner, whatever W and H say. A -1
        // for W or H keeps the image's own size at X,Y: X=30, Y=40, W=-1 gives an empty rectangle
        // at 30,40. With no -1 among them both sizes must be above zero, or the tag is not drawn.
        if (x == -1 || y == -1)
            placements.push_back({ p, QRect(0, 0, 0, 0) });
        else if (w == -1 || h == -1)
            placements.push_back({ p, QRect(x, y, 0, 0) });
        else if (w > 0 && h > 0)
            placements.push_back({ p, QRect(x, y, w, h) });
    };
    for (const QString& tag : screen.tags) {
        const QString upper = tag.toUpper();
        if (upper.contains("STATIC") || upper.contains("SONGVIDEOICON"))
            add(tag);
    }
    // A second walk over the same tags, so that these elements come after all the statics,
    // wherever they stand in the list. Tags with TEXT in their name are left to printsOf, and
    // Visible=0 hides an element.
    for (const QString& tag : screen.tags) {
        const QString upper = tag.toUpper();
        if ((upper.contains("BUTTON") || upper.contains("SELECT") || upper.contains("NAME"))
            && !upper.contains("TEXT") && value(tag, "Visible") != "0")
            add(tag);
    }
    return placements;
}

// What the surface draws best: opaque pictures as decoded (RGB32), others
// premultiplied.
QImage decode(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    // Other formats are converted here, so the conversion counts as decoding and the compositing
    // floor finds images ready to draw.
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QImage surfaceLike()
{
    QImage image(PreviewSurface::Width, PreviewSurface::Height, QImage::Format_ARGB32_Premultiplied);
    // The resolution is taken from a real preview surface. Font sizes are in points, so at another
    // resolution the texts would be measured and printed in another size than the renderer's.
    image.setDotsPerMeterX(PreviewSurface().image().dotsPerMeterX());
    image.setDotsPerMeterY(PreviewSurface().image().dotsPerMeterY());
    image.fill(Qt::white);
    return image;
}

// The texts of a screen in drawing order (plain texts, then the texts of
// its elements), placed as the renderer places them.
std::vector<Print> printsOf(const EditorState& state, const Screen& screen)
{
    const QImage device = surfaceLike();
    // The font and its size live outside the lambda and carry over from text to text. These are
    // the values for a screen whose first text names neither font 0 nor font 1.
    QFont font = makePreviewFont(QStringLiteral("MS Sans Serif"), 8.25);
    double points = 8.25;
    std::vector<Print> prints;
    const auto add = [&](const QString& section, double offsetX, double offsetY) {
        const auto style = readTextStyle(state, section);
        if (!style)
            return;
        // A text with another font number keeps the font of the text before it, so the order of
        // the calls is part of the result. A size of 10 becomes 14 points in font 0 and 20 points
        // in font 1.
        if (style->font == 0 || style->font == 1) {
            points = style->size * (style->font == 0 ? 1.4 : 2.0);
            if (points > 0)
                font = makePreviewFont(style->font == 0 ? QStringLiteral("Eurostar Regular Extended")
                                                        : QStringLiteral("Eurostar Black"),
                    points);
        }
        // A size of zero or less prints nothing. As the size carries over, the texts after it are
        // left out too, until one names font 0 or 1 with a positive size.
        if (points <= 0)
            return;
        const QFontMetricsF metrics(font, &device);
        // The colour holds red in its lowest byte, then green, then blue, so 0x0000FF is pure red.
        Print print { font,
            QColor(
                int(style->color & 0xFF), int((style->color >> 8) & 0xFF), int((style->color >> 16) & 0xFF)),
            {}, style->wording.split(QLatin1Char('\n')), metrics.height() };
        double width = 0;
        for (const QString& line : print.lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        // The widest line decides for the whole block, and its lines share one left edge. With a
        // width of 100 and X at 300 the block starts at 250 when centred (1), at 200 when aligned
        // to the right (2), and at 300 otherwise.
        const double x = style->x + offsetX - (style->align == 1 ? width / 2 : style->align == 2 ? width : 0);
        // The block is moved down by a fifth of its height: two lines of 20 give 40 / 5 = 8.
        const double y = style->y + offsetY + metrics.height() * double(print.lines.size()) / 5;
        // drawText takes the baseline and not the top of the line, hence the ascent on top of Y.
        print.at = QPointF(x, y + metrics.ascent());
        prints.push_back(print);
    };
    const auto value = [&](const QString& section, const char* key) {
        return readIni(section, QString::fromLatin1(key), QString(), state.files.theme());
    };
    // The plain texts come first, at their own place with no offset. Names with BUTTON, NAME or
    // TEXTURES are kept out, so the texts of elements are not printed here as well.
    for (const QString& tag : screen.tags) {
        const QString upper = tag.toUpper();
        if (upper.contains("TEXT") && !upper.contains("BUTTON") && !upper.contains("NAME")
            && !upper.contains("TEXTURES"))
            add(tag, 0, 0);
    }
    for (const QString& tag : screen.tags) {
        const QString upper = tag.toUpper();
        if (!(upper.contains("BUTTON") || upper.contains("SELECT") || upper.contains("NAME"))
            || upper.contains("TEXT") || value(tag, "Visible") == "0")
            continue;
        const int texts = int(leadingNumber(value(tag, "TEXTS")));
        // The texts of an element are sections of their own, numbered from 1: TEXTS=2 on
        // MainButtonSolo leads to MainButtonSoloTEXT1 and MainButtonSoloTEXT2. Their places are
        // relative to the element's X and Y.
        for (int n = 1; n <= texts; ++n) {
            const QString section = tag + QStringLiteral("TEXT") + QString::number(n);
            // A text section without an X is passed over; a gap in the numbers does not end the
            // search for the later ones.
            if (!value(section, "X").isEmpty())
                add(section, roundHalfEven(leadingNumber(value(tag, "X"))),
                    roundHalfEven(leadingNumber(value(tag, "Y"))));
        }
    }
    return prints;
}

// The editor state for one screen of the render command: the demo theme as
// opened there, on its own.
void openForCommand(EditorState& state)
{
    // Takes the folder, the files and the skin colour from the demo but keeps a state of its own,
    // so drawing or listing with it leaves the demo's listing alone.
    const EditorState& d = demo->state;
    state.game.setDirectory(d.game.directory());
    pointAt(state, d.files.choice());
    state.preview.skinColorName = d.preview.skinColorName;
    state.preview.highlightOn = true;
    state.screens.fill();
    loadColors(state);
}

// One screen as render --all draws it: the first screen, then this one.
QImage drawForCommand(TextureCache& textures, const QString& screen)
{
    // State, surface and renderer are new for each screen, so nothing but the texture cache passes
    // from one picture to the next. The caller decides by that cache whether the textures are
    // decoded again.
    EditorState state;
    openForCommand(state);
    PreviewSurface surface;
    NullRenderHost host;
    Renderer renderer(state, surface, host, textures);
    TagKeys keys;
    const QString first = state.screens.rows().front().displayName;
    renderScreenAsChosen(renderer, first, keys);
    // When the first screen is itself the one asked for, it is drawn once and not a second time.
    if (screen != first)
        renderScreenAsChosen(renderer, screen, keys);
    return surface.image();
}

// The command's own encoding: RGB, zlib's fastest level.
QByteArray encodePng(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // The constant is the command's own, so the floor follows when the command changes its
    // setting.
    writer.setQuality(RenderPngQuality);
    writer.write(picture);
    return bytes;
}

int commandJobs()
{
    // At least one, as the summary line divides the floors by this number.
    return std::max(1, QThread::idealThreadCount());
}

void composite(QPainter& painter, const Placement& placement, const QImage& image)
{
    // An empty target means the image's own size, and a target of exactly that size needs no
    // scaling either. Both take the plain draw at the corner, so just the rest pays for scaling.
    if (placement.target.isEmpty() || placement.target.size() == image.size())
        painter.drawImage(placement.target.topLeft(), image);
    else
        painter.drawImage(placement.target, image);
}

void BM_ColdDrawScreen(benchmark::State& st, int index)
{
    PreviewSurface surface;
    for (auto _ : st) {
        // A new cache in each round makes the draw cold. It is held by a pointer so that it can be
        // destroyed at a chosen moment, while the timing is paused.
        auto textures = std::make_unique<TextureCache>();
        drawCold(demo->screens[std::size_t(index)], surface, *textures);
        benchmark::DoNotOptimize(surface.image().constBits());
        st.PauseTiming(); // giving the decoded images back is no part of drawing
        textures.reset();
        st.ResumeTiming();
    }
}

void BM_WarmRedraw(benchmark::State& st, Demo* d, int index)
{
    // Surface, cache and renderer outlive the rounds, which is what makes the redraw warm: the
    // textures loaded by the first draw are there for the timed ones.
    PreviewSurface surface;
    TextureCache textures;
    NullRenderHost host;
    Renderer renderer(d->state, surface, host, textures);
    // The state is shared, and a benchmark run before this one may have left another screen in it.
    // d is either the demo or the game with the added statics.
    choose(d->state, d->screens[std::size_t(index)]);
    renderer.drawScreen(); // the screen as chosen; what follows redraws it
    for (auto _ : st) {
        renderer.drawScreen();
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void BM_FloorDecode(benchmark::State& st)
{
    // A set, so a texture used by several tags is decoded once in each round.
    std::set<QString> paths;
    for (const Placement& p : demo->heaviestPlacements)
        paths.insert(p.path);
    for (auto _ : st) {
        for (const QString& path : paths) {
            QImage image = decode(path);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

void BM_FloorComposite(benchmark::State& st)
{
    // Decoded before the timed loop and looked up by path, so that the rounds measure nothing but
    // the fill and the draws.
    std::map<QString, QImage> images;
    for (const Placement& p : demo->heaviestPlacements)
        images.emplace(p.path, decode(p.path));
    QImage surface(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // The white fill is timed too: a redraw starts from an empty picture, and here the images
        // of the last round must not show through.
        surface.fill(Qt::white);
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (const Placement& p : demo->heaviestPlacements)
            composite(painter, p, images.at(p.path));
        // The painter has to be finished before the pixels are read below, so that the whole
        // drawing is done within the round.
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void BM_FloorTexts(benchmark::State& st)
{
    // Made once and not wiped between the rounds: the texts are printed over themselves, and
    // neither a fill nor a new image enters the time.
    QImage surface = surfaceLike();
    for (auto _ : st) {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const Print& print : demo->heaviestPrints) {
            painter.setFont(print.font);
            painter.setPen(print.color);
            // A copy, moved down by one line height for each line. The stored print must stay as
            // it is for the next round.
            QPointF at = print.at;
            for (const QString& line : print.lines) {
                painter.drawText(at, line);
                at.ry() += print.lineHeight;
            }
        }
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// Measuring the heaviest screen's wordings as the renderer does (laid out
// anew), and kept per font and wording (measureText).
void BM_MeasureTexts(benchmark::State& st, bool kept)
{
    PreviewSurface surface;
    std::vector<std::pair<double, QString>> texts; // points, wording
    for (const Print& print : demo->heaviestPrints)
        texts.emplace_back(print.font.pointSizeF(), print.lines.join(QLatin1Char('\n')));
    // One font for all the wordings: the two variants are compared with each other, and what
    // changes from text to text is the size.
    surface.setFontName(QStringLiteral("Eurostar Regular Extended"));
    for (auto _ : st) {
        for (const auto& [points, wording] : texts) {
            surface.setFontSize(points);
            // Both variants go through the same sizes and wordings in the same order, so their
            // difference is the gain from keeping the measures.
            if (kept) {
                benchmark::DoNotOptimize(measureText(surface, wording));
            } else {
                benchmark::DoNotOptimize(surface.textWidth(wording));
                benchmark::DoNotOptimize(surface.textHeight(wording));
            }
        }
    }
}

// Listing the heaviest screen's tags from the theme, variant filters on.
void BM_ListTags(benchmark::State& st)
{
    // A state of its own, so the listing in the demo's shared state is neither emptied nor
    // replaced by these rounds.
    EditorState state;
    openForCommand(state);
    const QString screen = demo->screens[std::size_t(demo->heaviest)].name;
    for (auto _ : st) {
        // The clearing is part of each round, as every round has to start from an empty listing.
        state.listing.clear();
        listScreenTags(state, screen);
        benchmark::DoNotOptimize(state.listing.tags().size());
    }
}

// The texture lookups of the heaviest screen, most found ignoring case.
void BM_TexturePaths(benchmark::State& st)
{
    const EditorState& state = demo->state;
    QStringList names;
    for (const QString& tag : demo->screens[std::size_t(demo->heaviest)].tags)
        names << readIni(tag, QStringLiteral("Tex"), QString(), state.files.theme());
    names << readIni(
        QStringLiteral("ScoreBackground"), QStringLiteral("Tex"), QString(), state.files.theme());
    // A texture shared by several tags is looked up once, and tags without one leave empty names
    // that are taken out.
    names.removeDuplicates();
    names.removeAll(QString());
    // The names are turned into file names ahead of the loop, so what is timed is the search in
    // the skin's folder and not the reading of the profiles.
    QStringList files;
    for (const QString& name : names)
        files << readIni(QStringLiteral("Textures"), name, QString(), state.files.skin());
    for (auto _ : st) {
        for (const QString& file : files)
            benchmark::DoNotOptimize(resolveInFolder(state.files.skinDirectory(), file));
    }
}

// render --all of the demo theme into a fresh folder, as the command runs.
void BM_RenderAll(benchmark::State& st)
{
    const EditorState& d = demo->state;
    // Ends with --out, since the folder made in each round is appended as its value. Anything
    // added to this list has to go before it.
    const QStringList base = { "--game", d.game.directory(), "--theme", "Aurora", "--skin",
        QFileInfo(d.files.skin()).completeBaseName(), "--all", "--quiet", "--out" };
    for (auto _ : st) {
        // Making the folder is no work of the command and stays out of the time.
        st.PauseTiming();
        QTemporaryDir out;
        st.ResumeTiming();
        // Any exit code but 0 marks the benchmark as failed, so a run that did not render does not
        // pass for a fast one.
        if (renderInApplication(base + QStringList { out.path() }) != 0)
            st.SkipWithError("render --all failed");
    }
}

// The 32 draws of render --all, one after another, textures shared.
void BM_RenderAllDraws(benchmark::State& st)
{
    for (auto _ : st) {
        // One cache for a whole round and a new one for the next: the first screen to use a
        // texture pays for its decoding and the later screens share it.
        TextureCache textures;
        for (const Screen& screen : demo->screens)
            benchmark::DoNotOptimize(drawForCommand(textures, screen.name).constBits());
    }
}

// Encoding the 32 pictures of render --all one after another, in memory.
void BM_RenderAllEncoding(benchmark::State& st)
{
    for (auto _ : st) {
        // The pictures were drawn by main beforehand, so the rounds hold no drawing. The encoded
        // bytes are dropped again after their size is taken.
        for (const QImage& picture : demo->pictures)
            benchmark::DoNotOptimize(encodePng(picture).size());
    }
}

// The profile reads that one redraw of the heaviest screen makes, roughly:
// every key of every tag of the screen and its textures' skin entries.
void BM_ProfileReads(benchmark::State& st)
{
    const EditorState& state = demo->state;
    const Screen& screen = demo->screens[std::size_t(demo->heaviest)];
    // The 20 keys are asked of each tag whether it has them or not, since a miss has to be looked
    // up as well. With the one read from the skin that makes 21 reads a tag, or 2100 for a screen
    // of 100 tags.
    static const char* const keys[] = { "Tex", "X", "Y", "W", "H", "Color", "TYPE", "Visible", "DColor",
        "INT", "DINT", "SelectH", "TEXTS", "ColR", "ColG", "ColB", "Font", "Size", "Text", "Align" };
    for (auto _ : st) {
        for (const QString& tag : screen.tags) {
            for (const char* key : keys)
                benchmark::DoNotOptimize(
                    readIni(tag, QString::fromLatin1(key), QString(), state.files.theme()));
            benchmark::DoNotOptimize(readIni("Textures", tag, QString(), state.files.skin()));
        }
    }
}

// Keeps each benchmark's time per iteration for the summary line: the
// median of its repetitions when it has several (the machine may be busy).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    // Seconds for one iteration, by the name the benchmark was registered with. main looks the
    // names up here to form its ratios, so a name changed at the registration has to change there
    // too.
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The usual table is printed first; the rest just takes notes.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A run without iterations has no time to keep and would divide by zero below. Its
            // name stays out of the map, and main treats it as not measured.
            if (run.iterations <= 0)
                continue;
            // The accumulated time is in seconds whatever unit the table shows, so the ratios do
            // not depend on the units set at the registration.
            const double perIteration = run.real_accumulated_time / double(run.iterations);
            // emplace leaves an entry that is there already, while the median is assigned and
            // replaces it. So the median wins whichever comes first, and a benchmark that ran once
            // keeps its single time. Mean and deviation are ignored.
            if (run.run_type == Run::RT_Iteration)
                seconds.emplace(run.run_name.function_name, perIteration);
            else if (run.aggregate_name == "median")
                seconds[run.run_name.function_name] = perIteration;
        }
    }
};

// The screen with the most tags: the most profile reads, elements and texts.
int pickHeaviest()
{
    int heaviest = 0;
    for (std::size_t i = 1; i < demo->screens.size(); ++i) {
        // Strictly more, so the first of several equal screens is kept and the choice is the same
        // in each run.
        if (demo->screens[i].tags.size() > demo->screens[std::size_t(heaviest)].tags.size())
            heaviest = int(i);
    }
    return heaviest;
}

// Returns -1 when no screen has this name; main tests for it before it uses the number as an
// index.
int screenIndex(const Demo& d, const QString& name)
{
    for (std::size_t i = 0; i < d.screens.size(); ++i) {
        if (d.screens[i].name == name)
            return int(i);
    }
    return -1;
}

// The tag the window edits on a screen: its first static placed by an X.
QString firstStaticWithX(const Demo& d, int screen)
{
    // Takes the first match in listing order. The X is needed because measureEdits edits that key
    // and gives up when the tag does not have it.
    for (const QString& tag : d.screens[std::size_t(screen)].tags) {
        if (tag.contains(QLatin1String("Static"), Qt::CaseInsensitive)
            && !readIni(tag, QStringLiteral("X"), QString(), d.state.files.theme()).isEmpty())
            return tag;
    }
    return {};
}

// Fills the grid of addStatics, 40 across and 25 down, exactly once, so no two of the added
// statics share a place.
constexpr int ManyStatics = 1000;
constexpr qint64 BigTheme = 10 * 1024 * 1024;
constexpr double MegaByte = 1024.0 * 1024.0;

// The window parts are no Google Benchmark runs; their figures go to the
// console in the same way.
void report(const char* name, const bench::EditRun& run)
{
    // A failed run prints its reason and nothing else, as its times may be missing or incomplete.
    if (!run.ok) {
        std::printf("%-44s failed: %s\n", name, qPrintable(run.problem));
        return;
    }
    // Both results are read in the print below, so a run that is ok must also hold at least one
    // timed click.
    const auto [least, most] = std::minmax_element(run.seconds.cbegin(), run.seconds.cend());
    std::printf("%-44s %10.2f ms median of %zu clicks (%.2f to %.2f ms), theme %.2f MB, %d tags listed\n",
        name, run.median * 1e3, run.seconds.size(), *least * 1e3, *most * 1e3,
        double(run.themeSize) / MegaByte, run.tagsListed);
    // Memory is there only when the plan asked for it; other runs get the one line above.
    if (run.memory)
        std::printf("%-44s VmRSS %.1f MB before opening, %.1f MB with the screen chosen (VmHWM %.1f MB); "
                    "VmHWM %.1f MB after the edits (VmRSS %.1f MB)%s\n",
            "", double(run.memory->baseline) / MegaByte, double(run.memory->afterOpen) / MegaByte,
            double(run.memory->peakAfterOpen) / MegaByte, double(run.memory->peak) / MegaByte,
            double(run.memory->afterEdits) / MegaByte,
            run.memory->peakReset ? " (peak reset before opening)" : " (peak could not be reset)");
    // Output that does not go to a terminal is held back in a buffer. Flushing shows each result
    // while the long runs after it are still going on.
    std::fflush(stdout);
}

// A ratio of the summary line; below zero when it could not be measured.
std::string ratioText(double ratio)
{
    // main uses -1 for a ratio with a part missing. A measured ratio is never below zero, so the
    // sign alone is enough to tell them apart: 2.5 prints as 2.50, -1 as n/a.
    if (ratio < 0)
        return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

} // namespace

// Opens the demo, derives the floors' inputs, prepares the copies, runs the registered benchmarks
// and then the window runs, and ends with one summary line. It returns 2 when a game cannot be
// prepared and 0 otherwise, also when a single window run fails.
int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when it is made. A platform
    // set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets an argument list with the program name alone, and the benchmark library gets the
    // real one, so neither meets the other's options. QApplication keeps a reference to the count,
    // which therefore has to live as long as the application.
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QApplication app(qtArgc, qtArgv); // the edits run in the real windows

    benchmark::Initialize(&argc, argv);
    demo = std::make_unique<Demo>();
    // The macro is a string literal, and the "/" joined to it is the separator that openDemo
    // expects at the end.
    if (!openDemo(*demo, QStringLiteral(MTE_DEMO_GAME_DIR "/"))) {
        std::fprintf(stderr, "render_bench: the demo theme Aurora is missing in %s\n", MTE_DEMO_GAME_DIR);
        return 2;
    }
    // Comes first, since the placements and prints below are gathered for this one screen.
    demo->heaviest = pickHeaviest();
    demo->heaviestPlacements = placementsOf(demo->state, demo->screens[std::size_t(demo->heaviest)]);
    demo->heaviestPrints = printsOf(demo->state, demo->screens[std::size_t(demo->heaviest)]);
    {
        TextureCache textures;
        for (const Screen& screen : demo->screens) {
            // A copy with pixels of its own, made before its format is changed in the next line.
            QImage picture = drawForCommand(textures, screen.name).copy();
            // Both formats have 32 bits a pixel, so the bytes stay and are just read as opaque.
            // The encoder then gets no alpha to write.
            picture.reinterpretAsFormat(QImage::Format_RGB32); // opaque, as the command finds
            demo->pictures.push_back(picture);
        }
    }
    const std::string heaviest = demo->screens[std::size_t(demo->heaviest)].name.toStdString();
    std::printf("heaviest screen: %s (%lld tags, %zu texts, %zu textures drawn)\n", heaviest.c_str(),
        static_cast<long long>(demo->screens[std::size_t(demo->heaviest)].tags.size()),
        demo->heaviestPrints.size(), demo->heaviestPlacements.size());

    // Fresh copies of the demo game for the window edits; one has 1 000
    // more statics on its main screen, small ones so their number counts.
    QTemporaryDir games;
    // The window runs write to the theme they edit, so they work on copies and the demo game stays
    // as it is. The copies go with the temporary folder when main ends.
    const QString smallGame = bench::copyGame(QStringLiteral(MTE_DEMO_GAME_DIR), games.filePath("small"));
    const QString staticsGame = bench::copyGame(QStringLiteral(MTE_DEMO_GAME_DIR), games.filePath("statics"));
    const QString staticsScreenName = QStringLiteral("Main Screen");
    // Stands for the case in which a copy failed: the test below then stops before addStatics, and
    // this text is printed. If addStatics is reached and fails, it puts its own reason here.
    QString why = QStringLiteral("the demo game could not be copied");
    if (smallGame.isEmpty() || staticsGame.isEmpty()
        || !bench::addStatics(bench::auroraThemeFile(staticsGame), QStringLiteral("MainStaticNote1"),
            QStringLiteral("Main"), QStringLiteral("[Song]"), ManyStatics, &why)) {
        std::fprintf(stderr, "render_bench: %s\n", qPrintable(why));
        return 2;
    }
    // Must live until the benchmarks have run, because warm/1000-statics is registered with a bare
    // pointer to it.
    auto statics = std::make_unique<Demo>();
    const int staticsScreen = openDemo(*statics, staticsGame) ? screenIndex(*statics, staticsScreenName) : -1;
    if (staticsScreen < 0) {
        std::fprintf(stderr, "render_bench: the game with %d statics does not open\n", ManyStatics);
        return 2;
    }
    std::printf("screen of %d statics: %s (%lld tags)\n", ManyStatics, qPrintable(staticsScreenName),
        static_cast<long long>(statics->screens[std::size_t(staticsScreen)].tags.size()));

    // What the summary line divides is repeated and its median taken.
    const auto ratioPart = [](benchmark::internal::Benchmark* b) {
        // Five repetitions, of which the table shows the aggregates. The reporter picks the median
        // among them, so one disturbed repetition does not shift a ratio.
        b->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
    };
    for (std::size_t i = 0; i < demo->screens.size(); ++i) {
        // The name of the screen is part of the benchmark's name and is built in the same way
        // again after the run, to find the times of the heaviest and of the first screen.
        auto* b = benchmark::RegisterBenchmark(
            ("cold/" + demo->screens[i].name.toStdString()).c_str(), BM_ColdDrawScreen, int(i));
        if (int(i) == demo->heaviest || i == 0) // the heaviest, and the first, which Open shows
            ratioPart(b);
        else
            b->Unit(benchmark::kMicrosecond);
    }
    ratioPart(benchmark::RegisterBenchmark("warm/heaviest", BM_WarmRedraw, demo.get(), demo->heaviest));
    ratioPart(benchmark::RegisterBenchmark("warm/1000-statics", BM_WarmRedraw, statics.get(), staticsScreen));
    ratioPart(benchmark::RegisterBenchmark("floor/decode", BM_FloorDecode));
    ratioPart(benchmark::RegisterBenchmark("floor/composite", BM_FloorComposite));
    ratioPart(benchmark::RegisterBenchmark("floor/texts", BM_FloorTexts));
    ratioPart(benchmark::RegisterBenchmark("all/render", BM_RenderAll)->Unit(benchmark::kMillisecond));
    ratioPart(
        benchmark::RegisterBenchmark("all/floor-draws", BM_RenderAllDraws)->Unit(benchmark::kMillisecond));
    ratioPart(benchmark::RegisterBenchmark("all/floor-encoding", BM_RenderAllEncoding)
                  ->Unit(benchmark::kMillisecond));
    // From here on the figures are for reading: no ratio uses them, so they are not repeated.
    benchmark::RegisterBenchmark("profile-reads/heaviest", BM_ProfileReads)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("texts/measure-laid-out", BM_MeasureTexts, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("texts/measure-kept", BM_MeasureTexts, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("list-tags/heaviest", BM_ListTags)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paths/heaviest", BM_TexturePaths)->Unit(benchmark::kMicrosecond);

    // Colours are sent to a terminal only, so a log file holds no control characters.
    SummaryReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& s = reporter.seconds;
    // No value means that the benchmark did not run, for instance because a filter left it out, or
    // that it gave no time.
    const auto part = [&](const std::string& name) {
        const auto found = s.find(name);
        return found == s.end() ? std::optional<double>() : std::optional<double>(found->second);
    };
    const auto cold = part("cold/" + heaviest), warm = part("warm/heaviest"),
               warmStatics = part("warm/1000-statics"), decodeFloor = part("floor/decode"),
               compositeFloor = part("floor/composite"), textFloor = part("floor/texts"),
               all = part("all/render"), drawsFloor = part("all/floor-draws"),
               encodingFloor = part("all/floor-encoding"),
               firstCold = part("cold/" + demo->screens.front().name.toStdString());
    // Kept apart from the test below: without it just the open/first-draw ratio becomes n/a.
    const double openCold = firstCold ? *firstCold : -1;
    // The window runs are skipped as well, so a filtered call ends soon after its benchmarks.
    if (!cold || !warm || !warmStatics || !decodeFloor || !compositeFloor || !textFloor || !all || !drawsFloor
        || !encodingFloor)
        return 0; // a filter left out what the ratios need

    // The same edit of the heaviest screen on the 10 MB theme and on the
    // demo theme; the 10 MB one first, before the others' freed memory.
    const QString bigGame = bench::copyGame(QStringLiteral(MTE_DEMO_GAME_DIR), games.filePath("big"));
    QStringList fillers; // statics of the other screens, listed by none
    for (const ScreenRow& row : demo->state.screens.rows()) {
        // Prefixes are compared and not names, as another screen may have the same prefix as the
        // heaviest one; fillers with it would belong to the edited screen's group by name.
        if (row.prefix != demo->state.screens.prefix(demo->screens[std::size_t(demo->heaviest)].name))
            fillers << row.prefix;
    }
    // Screens that share a prefix would otherwise get more than their share of the fillers, which
    // take the prefixes in turn.
    fillers.removeDuplicates();
    if (bigGame.isEmpty() || !bench::growTheme(bench::auroraThemeFile(bigGame), fillers, BigTheme, &why)) {
        std::fprintf(stderr, "render_bench: %s\n", qPrintable(why));
        return 2;
    }
    bench::EditPlan plan;
    plan.screen = demo->screens[std::size_t(demo->heaviest)].name;
    // Chosen on the demo, but it holds for the copies too: growTheme only appends sections, so the
    // screen's own tags are the same there.
    plan.tag = firstStaticWithX(*demo, demo->heaviest);
    plan.game = bigGame;
    plan.measureMemory = true;
    plan.visitScreens = true;
    plan.undoRedos = 8;
    plan.saves = 5;
    std::printf("window edits: X of %s on %s, then X of MainStatic%d on %s of %d statics\n",
        qPrintable(plan.tag), heaviest.c_str(), ManyStatics / 2, qPrintable(staticsScreenName), ManyStatics);
    const bench::EditRun big = bench::measureEdits(plan);
    report("edit/10 MB theme", big);
    plan.game = smallGame;
    // The same plan goes on with the small game. The undos and saves are left on, so both runs go
    // through the same steps; memory and the visits to the screens are for the big theme alone.
    plan.measureMemory = false;
    plan.visitScreens = false;
    const bench::EditRun small = bench::measureEdits(plan);
    report("edit/heaviest", small);
    // Off for the run on the many statics further down; the drag does not look at these fields.
    plan.undoRedos = 0;
    plan.saves = 0;
    // Uses the small game, the heaviest screen and the tag still in the plan, with the default of
    // 90 moves.
    const bench::DragRun drag = bench::measureDrag(plan);
    if (drag.ok)
        std::printf("%-45s %.2f ms median of %zu moves at 60 Hz, %.0f%% later than a frame\n",
            "drag/heaviest", drag.median * 1e3, drag.seconds.size(), drag.lateShare * 100);
    else
        std::printf("drag/heaviest: %s\n", qPrintable(drag.problem));
    plan.game = staticsGame;
    plan.screen = staticsScreenName;
    // Named as addStatics builds it, prefix, "Static" and number: MainStatic500, from the middle
    // of the added ones.
    plan.tag = QStringLiteral("MainStatic%1").arg(ManyStatics / 2);
    const bench::EditRun many = bench::measureEdits(plan);
    report("edit/1000-statics", many);

    // An edit with the Check window open against one without, both with a
    // pause between the clicks that lets the window's check run beside the
    // next one; the heaviest screen and the 10 MB theme, memory on the latter.
    bench::EditPlan paced = plan;
    // Back to the heaviest screen and its tag, as the plan copied here was last set to the screen
    // of statics. The undos and saves stay at the zero set above.
    paced.screen = demo->screens[std::size_t(demo->heaviest)].name;
    paced.tag = firstStaticWithX(*demo, demo->heaviest);
    paced.pauseMs = 250;
    paced.clicks = 11;
    // Two runs on one game, each in an editor of its own, that differ in the check window. The
    // pause is the same in both, so it cancels out in the comparison. Memory is read in the second
    // run alone, if at all.
    const auto measureBoth = [&](const QString& game, bool memory) {
        paced.game = game;
        paced.checkWindow = false;
        paced.measureMemory = false;
        const bench::EditRun without = bench::measureEdits(paced);
        paced.checkWindow = true;
        paced.measureMemory = memory;
        const bench::EditRun with = bench::measureEdits(paced);
        return std::pair(without, with);
    };
    const auto [bigWithout, bigWith] = measureBoth(bigGame, true);
    report("edit/10 MB theme, paced", bigWithout);
    report("edit/10 MB theme, paced, check window", bigWith);
    const auto [smallWithout, smallWith] = measureBoth(smallGame, false);
    report("edit/heaviest, paced", smallWithout);
    report("edit/heaviest, paced, check window", smallWith);
    // Needs both runs: the time with the window over the time without it, so 1.10 means that an
    // edit takes a tenth longer beside a check.
    const double checkSmall = smallWith.ok && smallWithout.ok ? smallWith.median / smallWithout.median : -1;
    const double checkBig = bigWith.ok && bigWithout.ok ? bigWith.median / bigWithout.median : -1;
    // The worse of the two stands for both. If either is missing the result is n/a, so that a
    // failed run is not hidden behind the other one.
    const double checkWindow = checkSmall < 0 || checkBig < 0 ? -1 : std::max(checkSmall, checkBig);
    double checkRss = -1;
    if (bigWith.ok && bigWith.memory && bigWith.memory->baseline > 0 && bigWith.memory->peak > 0)
        checkRss = double(bigWith.memory->peak - bigWith.memory->baseline) / double(bigWith.themeSize);

    // Both times are in seconds, so an edit of 30 ms over a warm redraw of 12 ms gives 2.50. What
    // is above 1 is the cost of the window around the drawing.
    const double edit = small.ok ? small.median / *warm : -1;
    const double editStatics = many.ok ? many.median / *warmStatics : -1;
    const double bigSmall = big.ok && small.ok ? big.median / small.median : -1;
    // Without the peak reset VmHWM may come from before the theme was opened
    // (render --all above): the figure is then an upper bound.
    double rss = -1;
    double grown = 0;
    // Both figures can be -1 when they could not be read, so they are tested before the difference
    // is taken.
    if (big.ok && big.memory && big.memory->baseline > 0 && big.memory->peak > 0) {
        grown = double(big.memory->peak - big.memory->baseline);
        rss = grown / double(big.themeSize);
    }
    const int cores = commandJobs();
    const double dragWarm = drag.ok ? drag.median / *warm : -1;
    // The undos and the saves are judged on the 10 MB theme, where the size of the file weighs
    // most. The test for above zero also keeps a time that was not measured from passing for a
    // ratio of 0.
    const double undoEdit = big.ok && big.undoMedian > 0 ? big.undoMedian / big.median : -1;
    const double saveWrite = big.ok && big.writeSeconds > 0 ? big.saveMedian / big.writeSeconds : -1;
    // Opening the small theme over drawing its first screen cold; the excess is what opening does
    // besides that picture.
    const double openDraw = small.ok && openCold > 0 ? small.openSeconds / openCold : -1;
    // The floors of the command ran one after another, so they are divided by the cores before the
    // comparison: draws of 800 ms and encoding of 400 ms on 4 cores make a floor of 300 ms, and a
    // command of 360 ms gives 1.20. Warm is held against compositing and texts, cold against
    // decoding and compositing. The order of the arguments has to follow the format string
    // exactly.
    std::printf("warm/floor=%.2f cold/floor=%.2f edit/warm=%s big/small=%s all/floor=%.2f rss/file=%s "
                "checkwin/edit=%s drag/warm=%s late=%.0f%% undo/edit=%s save/write=%s open/first-draw=%s "
                "(drag %.2f ms; undo 10 MB %.1f ms, edit %.1f ms; save 10 MB %.1f ms, write %.1f ms; "
                "open %.1f ms, cold first screen %.1f ms, open 10 MB %.0f ms; "
                "checkwin/edit heaviest=%s, 10 MB=%s, checkwin rss/file=%s; warm %.0f us, composite %.0f "
                "us, texts %.0f us; cold %.0f us, decode %.0f us; "
                "edit %.2f ms; edit/warm 1000 statics=%s, edit %.1f ms, warm %.1f ms; "
                "edit on %.1f MB %.0f ms; all %.0f ms, draws %.0f ms, encoding %.0f ms on %d cores; "
                "VmRSS %.0f MB before opening, VmHWM %.0f MB%s, grown %.0f MB)\n",
        *warm / (*compositeFloor + *textFloor), *cold / (*decodeFloor + *compositeFloor),
        ratioText(edit).c_str(), ratioText(bigSmall).c_str(), *all / ((*drawsFloor + *encodingFloor) / cores),
        ratioText(rss).c_str(), ratioText(checkWindow).c_str(), ratioText(dragWarm).c_str(),
        drag.lateShare * 100, ratioText(undoEdit).c_str(), ratioText(saveWrite).c_str(),
        ratioText(openDraw).c_str(), drag.median * 1e3, big.undoMedian * 1e3, big.median * 1e3,
        big.saveMedian * 1e3, big.writeSeconds * 1e3, small.openSeconds * 1e3, openCold * 1e3,
        big.openSeconds * 1e3, ratioText(checkSmall).c_str(), ratioText(checkBig).c_str(),
        ratioText(checkRss).c_str(), *warm * 1e6, *compositeFloor * 1e6, *textFloor * 1e6, *cold * 1e6,
        *decodeFloor * 1e6, small.median * 1e3, ratioText(editStatics).c_str(), many.median * 1e3,
        *warmStatics * 1e3, double(big.themeSize) / MegaByte, big.median * 1e3, *all * 1e3, *drawsFloor * 1e3,
        *encodingFloor * 1e3, cores, big.memory ? double(big.memory->baseline) / MegaByte : 0.0,
        big.memory ? double(big.memory->peak) / MegaByte : 0.0,
        big.memory && !big.memory->peakReset ? " not reset" : "", grown / MegaByte);
    return 0;
}
