// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Highlight.h"

#include <QString>
#include <functional>
#include <optional>

namespace mte {

class Renderer;
struct TagKeys;

// Replays what the tool window does when the author chooses a screen:
// selectsListed cleared, the tag list refilled under the screen's variant
// filters, the first tag chosen, the screen drawn.
// Choosing the first tag reads its keys into keys (which the caller keeps
// from screen to screen, as the tool window does) and, when
// preview.highlightOn, computes the highlight for its font side effect, so
// that the commands draw the window's pixels.
struct ScreenChoice {
    bool tagsListed = false;
    std::optional<Highlight> highlight; // of the first tag, when computed here
};

ScreenChoice renderScreenAsChosen(Renderer& renderer, const QString& displayName, TagKeys& keys);

// The author's choice of entry n (1-based) in the select chooser.
void renderSelectAsChosen(Renderer& renderer, int n);

} // namespace mte
