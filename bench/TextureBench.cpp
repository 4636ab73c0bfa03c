// SPDX-License-Identifier: GPL-3.0-or-later
// Huge textures: a copy of the demo game whose skin gives four textures of
// "Main Screen" (its background, stretched; the panel and the footer bar,
// scaled; the logo, at its own size) as 8000 x 8000 PNG files. The panel and
// the bar are on most other screens too, the logo on the first. Timed: a
// redraw of that screen with the textures kept, as the window redraws after
// an edit; its first draw, with nothing kept; and render --all.

#include "EditBench.h"
#include "app/RenderCommand.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/ScreenCatalogue.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/TextureCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

using namespace mte;

constexpr int HugeSide = 8000;
const char* const HugeTextures[] = { "MainBG", "Panel", "Bar", "Logo" };
const QString HugeScreen = QStringLiteral("Main Screen");

struct HugeGame {
    QTemporaryDir folder;
    QString game; // empty when it could not be made
    QString problem;
};

// A photo's worth of detail for the decoder: gradients with a little noise,
// opaque, as a large background or scan is.
QImage hugePicture()
{
    QImage image(HugeSide, HugeSide, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < HugeSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < HugeSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28);
            row[x] = qRgb((x * 255 / HugeSide + grain) & 0xFF, (y * 255 / HugeSide + grain) & 0xFF,
                ((x + y) * 127 / HugeSide + grain) & 0xFF);
        }
    }
    return image;
}

std::unique_ptr<HugeGame> makeHugeGame()
{
    auto made = std::make_unique<HugeGame>();
    const QString game = bench::copyGame(QStringLiteral(MTE_DEMO_GAME_DIR), made->folder.filePath("huge"));
    const QString skinFolder
        = game.isEmpty() ? QString() : resolveInFolder(joinPath(game, "Skins"), "Aurora");
    const QString skin = skinFolder.isEmpty() ? QString() : resolveInFolder(skinFolder, "Daylight.ini");
    if (skin.isEmpty()) {
        made->problem = QStringLiteral("the demo game could not be copied");
        return made;
    }
    const QString first = QDir(skinFolder).filePath("[huge]0.png");
    QImageWriter writer(first, "png");
    writer.setQuality(RenderPngQuality); // the fastest level: the bench starts sooner
    if (!writer.write(hugePicture())) {
        made->problem = QStringLiteral("cannot write %1").arg(first);
        return made;
    }
    for (int n = 0; n < int(std::size(HugeTextures)); ++n) {
        const QString name = QStringLiteral("[huge]%1.png").arg(n);
        if ((n > 0 && !QFile::copy(first, QDir(skinFolder).filePath(name)))
            || !writeIni("Textures", QString::fromLatin1(HugeTextures[n]), name, skin)) {
            made->problem = QStringLiteral("cannot give %1 as %2").arg(HugeTextures[n], name);
            return made;
        }
    }
    made->game = game;
    return made;
}

// Made when a benchmark of this file first runs, not when others do.
const HugeGame& hugeGame()
{
    static const std::unique_ptr<HugeGame> game = makeHugeGame();
    return *game;
}

// The game opened as the render command opens it.
bool openHugeGame(EditorState& state)
{
    const HugeGame& huge = hugeGame();
    if (huge.game.isEmpty())
        return false;
    state.game.setDirectory(huge.game);
    const QString skinDirectory = resolveInFolder(joinPath(huge.game, "Skins"), "Aurora");
    pointAt(state,
        { bench::auroraThemeFile(huge.game), skinDirectory, resolveInFolder(skinDirectory, "Daylight.ini"),
            resolveInFolder(state.game.languagesDirectory(), "English.ini") });
    state.preview.skinColorName = QStringLiteral("Blue");
    state.preview.highlightOn = true;
    state.screens.fill();
    loadColors(state);
    return !state.screens.rows().empty();
}

// "Main Screen" redrawn with the textures kept, as after an edit in the
// window (kept), or chosen with a fresh cache each time (its first draw).
void BM_HugeTexturesScreen(benchmark::State& st, bool kept)
{
    EditorState state;
    if (!openHugeGame(state)) {
        st.SkipWithError(qPrintable(hugeGame().problem));
        return;
    }
    PreviewSurface surface;
    NullRenderHost host;
    auto textures = std::make_unique<TextureCache>();
    auto renderer = std::make_unique<Renderer>(state, surface, host, *textures);
    TagKeys keys;
    if (kept)
        renderScreenAsChosen(*renderer, HugeScreen, keys); // what follows redraws it
    int decodes = kept ? -textures->decodeCount() : 0;
    for (auto _ : st) {
        if (kept) {
            renderer->drawScreen();
        } else {
            st.PauseTiming(); // giving the decoded images back is no part of drawing
            decodes += textures->decodeCount();
            renderer.reset();
            textures = std::make_unique<TextureCache>();
            renderer = std::make_unique<Renderer>(state, surface, host, *textures);
            st.ResumeTiming();
            renderScreenAsChosen(*renderer, HugeScreen, keys);
        }
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    decodes += textures->decodeCount();
    st.counters["decodes"] = benchmark::Counter(double(decodes), benchmark::Counter::kAvgIterations);
    st.counters["kept_MB"] = double(textures->bytesUsed()) / (1024.0 * 1024.0); // after the last draw
}

void BM_HugeTexturesRenderAll(benchmark::State& st)
{
    const QString game = hugeGame().game;
    if (game.isEmpty()) {
        st.SkipWithError(qPrintable(hugeGame().problem));
        return;
    }
    const QStringList base
        = { "--game", game, "--theme", "Aurora", "--skin", "Daylight", "--all", "--quiet", "--out" };
    for (auto _ : st) {
        st.PauseTiming();
        QTemporaryDir out;
        st.ResumeTiming();
        if (renderInApplication(base + QStringList { out.path() }) != 0)
            st.SkipWithError("render --all failed");
    }
}

BENCHMARK_CAPTURE(BM_HugeTexturesScreen, kept, true)->Name("huge/redraw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HugeTexturesScreen, first, false)
    ->Name("huge/first-draw")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HugeTexturesRenderAll)->Name("huge/render-all")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
