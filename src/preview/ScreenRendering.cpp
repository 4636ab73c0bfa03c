#include "ScreenRendering.h"

#include "RenderHost.h"
#include "Renderer.h"

#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"

namespace mte {

ScreenChoice RenderScreenAsChosen(Renderer& renderer, const QString& displayName,
    const std::function<void()>& chooseTag)
{
    EditorState& state = renderer.state();
    ScreenChoice choice;

    state.ChosenScreen = displayName;
    state.SelectsListed = false;
    state.TagList.clear();
    state.TagListIndex = -1;
    SetScreenFilters(state, displayName);
    choice.tagsListed = ListScreenTags(state, [&renderer] { renderer.host().Yield(); });
    if (choice.tagsListed && !state.TagList.isEmpty()) {
        state.TagListIndex = 0;
        if (chooseTag) {
            chooseTag();
        } else {
            ReadTagKeys(state, state.TagList.constFirst());
            if (state.HighlightOn)
                choice.highlight = ComputeHighlight(state, renderer.surface());
        }
    }
    ClearScreenFilters(state);
    renderer.DrawScreen();
    return choice;
}

void RenderSelectAsChosen(Renderer& renderer, int n)
{
    if (n < 1 || n > 255)
        return;
    renderer.state().SelectIndex = static_cast<std::uint8_t>(n);
    renderer.DrawScreen();
}

} // namespace mte
