// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace mte {

class Dialogs;

// What the tool window and the open dialog need of the main window. The
// main window implements it; tests use a recording fake.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Redraws the chosen screen into the preview.
    virtual void drawScreen() = 0;
    // Frames the chosen tag on the preview (current-tag values of the state).
    virtual void showHighlight() = 0;
    // Hides the version and credit labels of the start view.
    virtual void hideVersionLabels() = 0;
    // Replaces the skin colour chooser's entries and selects the first (the
    // preview's skin colour then), without redrawing.
    virtual void fillSkinColorChooser(const QStringList& names) = 0;
    // The screen is listed anew: the next drawing lists its select elements
    // in the select chooser again.
    virtual void relistSelects() = 0;
    // Lets the event loop run, so long passes keep the windows painted.
    virtual void yield() = 0;
    // Questions, messages and file dialogs.
    virtual Dialogs& dialogs() = 0;
};

} // namespace mte
