// DrawScreen fed a fuzzed theme with the demo game's Aurora skin "Daylight"
// and the English language. Input: one byte choosing the screen, one the
// select element, then the theme file. Invariants: nothing crashes or hangs,
// and the surface keeps its size.

#include "FuzzSupport.h"

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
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

QGuiApplication& App()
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
    App();
    // Shared between runs, as between redraws in the editor; the skin never changes.
    static TextureCache textures;
    static const QString game = QStringLiteral(MTE_DEMO_GAME_DIR);

    const QString file = ScratchDir() + QStringLiteral("/theme.ini");
    WriteFile(file, QByteArray(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2)));

    EditorState state;
    state.GameDirectory = game + u'/';
    state.ThemeFile = file;
    state.SkinDirectory = game + QStringLiteral("/Skins/Aurora");
    state.SkinFile = state.SkinDirectory + QStringLiteral("/Daylight.ini");
    state.LanguageFile = game + QStringLiteral("/Languages/English.ini");
    state.SkinColorName = QStringLiteral("Blue");
    state.HighlightOn = true;
    state.ThemeLoaded = true;
    FillScreenTable(state);
    LoadColors(state);

    PreviewSurface surface;
    NullRenderHost host;
    Renderer renderer(state, surface, host, textures);
    RenderScreenAsChosen(renderer, state.ScreenTable[data[0] % state.ScreenTable.size()].displayName);
    if (data[1] > 1)
        RenderSelectAsChosen(renderer, data[1]);
    Check(surface.image().size() == QSize(PreviewSurface::Width, PreviewSurface::Height), "the surface changed size");
    return 0;
}
