// Drawing the demo theme's screens: cold (textures decoded anew), warm (a
// redraw after an edit) and the floor of the heaviest screen (decoding, and
// compositing its textures unchanged, without recolouring or text).

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/TextureCache.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace mte;

struct Screen {
    QString name;
    QStringList tags;
};

// One texture draw of a screen as the floor sees it.
struct Placement {
    QString path;
    QRect target; // an empty size: the image's own size at the top-left corner
};

struct Demo {
    EditorState state;
    std::vector<Screen> screens;
    int heaviest = 0;
    std::vector<Placement> heaviestPlacements; // the background first
};

std::unique_ptr<Demo> demo;

bool openDemo(Demo& d)
{
    EditorState& s = d.state;
    s.gameDirectory = QStringLiteral(MTE_DEMO_GAME_DIR "/");
    s.languagesDirectory = joinPath(s.gameDirectory, QStringLiteral("Languages"));
    s.themeFile = resolveInFolder(joinPath(s.gameDirectory, "Themes"), "Aurora.ini");
    s.skinDirectory = resolveInFolder(joinPath(s.gameDirectory, "Skins"), "Aurora");
    const QStringList skins = QDir(s.skinDirectory).entryList({ "*.ini" }, QDir::Files, QDir::Name);
    if (s.themeFile.isEmpty() || skins.isEmpty())
        return false;
    s.skinFile = QDir(s.skinDirectory).filePath(skins.first());
    s.languageFile = resolveInFolder(s.languagesDirectory, "English.ini");
    s.skinColorName = QStringLiteral("Blue");
    fillScreenTable(s);
    loadColors(s);
    for (const ScreenRow& row : s.screenTable) {
        s.chosenScreen = row.displayName;
        s.tagList.clear();
        setScreenFilters(s, row.displayName);
        listScreenTags(s);
        clearScreenFilters(s);
        d.screens.push_back({ row.displayName, s.tagList });
    }
    return true;
}

void choose(EditorState& state, const Screen& screen)
{
    state.chosenScreen = screen.name;
    state.tagList = screen.tags;
    state.selectsListed = false;
}

void drawCold(const Screen& screen, PreviewSurface& surface)
{
    TextureCache textures;
    NullRenderHost host;
    Renderer renderer(demo->state, surface, host, textures);
    choose(demo->state, screen);
    renderer.drawScreen();
}

std::vector<Placement> placementsOf(const EditorState& state, const Screen& screen)
{
    const auto value = [&](const QString& section, const char* key) {
        return readIni(section, QString::fromLatin1(key), QString(), state.themeFile);
    };
    const auto path = [&](const QString& texture) {
        const QString file
            = texture.isEmpty() ? QString() : readIni("Textures", texture, QString(), state.skinFile);
        return file.isEmpty() ? QString() : resolveInFolder(state.skinDirectory, file);
    };
    const auto number = [](const QString& v) { return int(roundHalfEven(leadingNumber(v))); };

    std::vector<Placement> placements;
    const QString background = path(value(screenPrefix(state, screen.name) + "Background", "Tex"));
    if (!background.isEmpty())
        placements.push_back({ background, QRect(0, 0, 800, 600) });
    const auto add = [&](const QString& tag) {
        const QString p = path(value(tag, "Tex"));
        if (p.isEmpty())
            return;
        const int x = number(value(tag, "X")), y = number(value(tag, "Y"));
        const int w = number(value(tag, "W")), h = number(value(tag, "H"));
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
    for (const QString& tag : screen.tags) {
        const QString upper = tag.toUpper();
        if ((upper.contains("BUTTON") || upper.contains("SELECT") || upper.contains("NAME"))
            && !upper.contains("TEXT") && value(tag, "Visible") != "0")
            add(tag);
    }
    return placements;
}

QImage decode(const QString& path)
{
    QImageReader reader(path);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void composite(QPainter& painter, const Placement& placement, const QImage& image)
{
    if (placement.target.isEmpty() || placement.target.size() == image.size())
        painter.drawImage(placement.target.topLeft(), image);
    else
        painter.drawImage(placement.target, image);
}

void BM_ColdDrawScreen(benchmark::State& st, int index)
{
    PreviewSurface surface;
    for (auto _ : st) {
        drawCold(demo->screens[std::size_t(index)], surface);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void BM_WarmRedraw(benchmark::State& st)
{
    PreviewSurface surface;
    TextureCache textures;
    NullRenderHost host;
    Renderer renderer(demo->state, surface, host, textures);
    choose(demo->state, demo->screens[std::size_t(demo->heaviest)]);
    renderer.drawScreen(); // the screen as chosen; what follows redraws it
    for (auto _ : st) {
        renderer.drawScreen();
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void BM_FloorDecode(benchmark::State& st)
{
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
    std::map<QString, QImage> images;
    for (const Placement& p : demo->heaviestPlacements)
        images.emplace(p.path, decode(p.path));
    QImage surface(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        surface.fill(Qt::white);
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (const Placement& p : demo->heaviestPlacements)
            composite(painter, p, images.at(p.path));
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// The profile reads that one redraw of the heaviest screen makes, roughly:
// every key of every tag of the screen and its textures' skin entries.
void BM_ProfileReads(benchmark::State& st)
{
    const EditorState& state = demo->state;
    const Screen& screen = demo->screens[std::size_t(demo->heaviest)];
    static const char* const keys[] = { "Tex", "X", "Y", "W", "H", "Color", "TYPE", "Visible", "DColor",
        "INT", "DINT", "SelectH", "TEXTS", "ColR", "ColG", "ColB", "Font", "Size", "Text", "Align" };
    for (auto _ : st) {
        for (const QString& tag : screen.tags) {
            for (const char* key : keys)
                benchmark::DoNotOptimize(readIni(tag, QString::fromLatin1(key), QString(), state.themeFile));
            benchmark::DoNotOptimize(readIni("Textures", tag, QString(), state.skinFile));
        }
    }
}

// Keeps each benchmark's time per iteration for the summary line: the
// median of its repetitions when it has several (the machine may be busy).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations <= 0)
                continue;
            const double perIteration = run.real_accumulated_time / double(run.iterations);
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
        if (demo->screens[i].tags.size() > demo->screens[std::size_t(heaviest)].tags.size())
            heaviest = int(i);
    }
    return heaviest;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QGuiApplication app(qtArgc, qtArgv);

    benchmark::Initialize(&argc, argv);
    demo = std::make_unique<Demo>();
    if (!openDemo(*demo)) {
        std::fprintf(stderr, "render_bench: the demo theme Aurora is missing in %s\n", MTE_DEMO_GAME_DIR);
        return 2;
    }
    demo->heaviest = pickHeaviest();
    demo->heaviestPlacements = placementsOf(demo->state, demo->screens[std::size_t(demo->heaviest)]);
    const std::string heaviest = demo->screens[std::size_t(demo->heaviest)].name.toStdString();
    std::printf("heaviest screen: %s (%lld tags, %zu textures drawn)\n", heaviest.c_str(),
        static_cast<long long>(demo->screens[std::size_t(demo->heaviest)].tags.size()),
        demo->heaviestPlacements.size());

    // What the summary line divides is repeated and its median taken.
    const auto ratioPart = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
    };
    for (std::size_t i = 0; i < demo->screens.size(); ++i) {
        auto* b = benchmark::RegisterBenchmark(
            ("cold/" + demo->screens[i].name.toStdString()).c_str(), BM_ColdDrawScreen, int(i));
        if (int(i) == demo->heaviest)
            ratioPart(b);
        else
            b->Unit(benchmark::kMicrosecond);
    }
    ratioPart(benchmark::RegisterBenchmark("warm/heaviest", BM_WarmRedraw));
    ratioPart(benchmark::RegisterBenchmark("floor/decode", BM_FloorDecode));
    ratioPart(benchmark::RegisterBenchmark("floor/composite", BM_FloorComposite));
    benchmark::RegisterBenchmark("profile-reads/heaviest", BM_ProfileReads)->Unit(benchmark::kMicrosecond);

    SummaryReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& s = reporter.seconds;
    const auto cold = s.find("cold/" + heaviest);
    const auto warm = s.find("warm/heaviest");
    const auto decodeFloor = s.find("floor/decode");
    const auto compositeFloor = s.find("floor/composite");
    if (cold == s.end() || warm == s.end() || decodeFloor == s.end() || compositeFloor == s.end())
        return 0; // a filter left out what the ratios need
    std::printf("warm/floor=%.2f cold/floor=%.2f\n", warm->second / compositeFloor->second,
        cold->second / (decodeFloor->second + compositeFloor->second));
    return 0;
}
