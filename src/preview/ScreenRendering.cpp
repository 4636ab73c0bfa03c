// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenRendering.h"

#include "RenderHost.h"
#include "Renderer.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "core/TagKeys.h"

namespace mte {

// Carries out a choice of screen or select entry on a Renderer and draws the result. The listing
// in the shared EditorState must be refilled before drawScreen, and the first tag's keys must be
// read before its highlight is computed from them.
ScreenChoice renderScreenAsChosen(Renderer& renderer, const QString& displayName, TagKeys& keys)
{
    EditorState& state = renderer.state();
    ScreenChoice choice;

    renderer.relistSelects();
    state.listing.clear();
    choice.tagsListed = listScreenTags(state, displayName, [&renderer] { renderer.host().yield(); });
    // Without tags, keys keeps its former contents and highlight stays empty; the screen is drawn
    // all the same.
    if (choice.tagsListed && !state.listing.tags().isEmpty()) {
        const QString first = state.listing.tags().constFirst();
        readTagKeys(state, first, keys);
        if (state.preview.highlightOn)
            choice.highlight = computeHighlight(state, keys, first, renderer.surface());
    }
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
