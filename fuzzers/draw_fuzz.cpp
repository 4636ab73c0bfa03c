// SPDX-License-Identifier: GPL-3.0-or-later
// DrawScreen fed a fuzzed theme with the demo game's Aurora skin "Daylight"
// and the English language. Input: one byte choosing the screen, one the
// select element, then the theme file. Invariants: nothing crashes or hangs,
// and the surface keeps its size.

#include "FuzzSupport.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/TextureCache.h"

#include <QGuiApplication>
#include <cstdint>
#include <memory>

namespace {

using namespace mte;
using namespace mte::fuzz;

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "draw_fuzz";
    static char* argv[] = { name, nullptr };
    static const std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    app();
    // Shared between runs, as between redraws in the editor; the skin never changes.
    static TextureCache textures;
    static const QString game = QStringLiteral(MTE_DEMO_GAME_DIR);

    const QString file = scratchDir() + QStringLiteral("/theme.ini");
    writeFile(file, QByteArray(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2)));

    EditorState state;
    TagKeys keys;
    state.game.setDirectory(game + u'/');
    const QString skinDirectory = game + QStringLiteral("/Skins/Aurora");
    pointAt(state,
        { file, skinDirectory, skinDirectory + QStringLiteral("/Daylight.ini"),
            game + QStringLiteral("/Languages/English.ini") });
    state.preview.skinColorName = QStringLiteral("Blue");
    state.preview.highlightOn = true;
    state.screens.fill();
    loadColors(state);

    PreviewSurface surface;
    NullRenderHost host;
    Renderer renderer(state, surface, host, textures);
    renderScreenAsChosen(
        renderer, state.screens.rows()[data[0] % state.screens.rows().size()].displayName, keys);
    if (data[1] > 1)
        renderSelectAsChosen(renderer, data[1]);
    check(surface.image().size() == QSize(PreviewSurface::Width, PreviewSurface::Height),
        "the surface changed size");
    return 0;
}
