#include "ScreenRendering.h"

#include "RenderHost.h"
#include "Renderer.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"

namespace mte {

ScreenChoice renderScreenAsChosen(
    Renderer& renderer, const QString& displayName, const std::function<void()>& chooseTag)
{
    EditorState& state = renderer.state();
    ScreenChoice choice;

    renderer.relistSelects();
    forgetScreenTags(state);
    setScreenFilters(state, displayName);
    choice.tagsListed = listScreenTags(state, displayName, [&renderer] { renderer.host().yield(); });
    if (choice.tagsListed && !state.tagList.isEmpty()) {
        if (chooseTag) {
            chooseTag();
        } else {
            readTagKeys(state, state.tagList.constFirst());
            if (state.preview.highlightOn)
                choice.highlight = computeHighlight(state, state.tagList.constFirst(), renderer.surface());
        }
    }
    clearScreenFilters(state);
    renderer.drawScreen();
    return choice;
}

void renderSelectAsChosen(Renderer& renderer, int n)
{
    if (n < 1 || n > 255)
        return;
    renderer.chooseSelect(n);
    renderer.drawScreen();
}

} // namespace mte
