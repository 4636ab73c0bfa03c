#pragma once

#include "controls/ToolbarPicture.h"

#include <QString>

namespace mte::controls {

// One entry of the toolbar: a button, or a separator when Type is not 0.
struct ToolbarButton {
    QString caption = QStringLiteral("B");
    ToolbarPicture icon;
    bool enabled = true;
    int type = 0; // 0 button; 1 separator the pointer skips; others separators that still react
    QString toolTip;
    int toolTipIcon = 1; // 0 none, 1 information, 2 warning, 3 error
    bool pressed = false;
    int iconAlignment = 4; // 0 above, 1 below, 2 left, 3 right, 4 centred
    // Set by the layout pass.
    int left = 0;
    int top = 0;
    bool inOverflow = false;
};

} // namespace mte::controls
