#pragma once

#include "controls/ToolbarPicture.h"

#include <QString>

namespace mte::controls {

// One entry of the toolbar: a button, or a separator when Type is not 0.
struct ToolbarButton {
    QString Caption = QStringLiteral("B");
    ToolbarPicture Icon;
    bool Enabled = true;
    int Type = 0; // 0 button; 1 separator the pointer skips; others separators that still react
    QString ToolTip;
    int ToolTipIcon = 1; // 0 none, 1 information, 2 warning, 3 error
    bool Pressed = false;
    int IconAlignment = 4; // 0 above, 1 below, 2 left, 3 right, 4 centred
    // Set by the layout pass.
    int Left = 0;
    int Top = 0;
    bool InOverflow = false;
};

} // namespace mte::controls
