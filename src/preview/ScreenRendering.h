#pragma once

#include "Highlight.h"

#include <QString>
#include <functional>
#include <optional>

namespace mte {

class Renderer;

// Replays what the tool window does when the author chooses a screen:
// selectsListed cleared, the tag list refilled under the screen's variant
// filters, the first tag chosen, the filters cleared, the screen drawn.
// Choosing the first tag runs chooseTag when given (the window's tag-list
// click); otherwise its keys are read and, when preview.highlightOn, the highlight
// is computed for its font side effect. The window and the render command
// share this so that both draw the same pixels.
struct ScreenChoice {
    bool tagsListed = false;
    std::optional<Highlight> highlight; // of the first tag, when computed here
};

ScreenChoice renderScreenAsChosen(
    Renderer& renderer, const QString& displayName, const std::function<void()>& chooseTag = {});

// The author's choice of entry n (1-based) in the select chooser.
void renderSelectAsChosen(Renderer& renderer, int n);

} // namespace mte
