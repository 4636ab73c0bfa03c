// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ToolbarPicture.h"

#include <QString>

namespace mte::controls {

// One entry of the toolbar: a button, or a separator. The enums' values are
// the numbers stored designs use; values without a name are kept as they are.
struct ToolbarButton {
    // Any type but Button is drawn as a separator; any but Separator reacts
    // to the pointer like a button.
    enum class Type : int { Button = 0, Separator = 1, ClickableSeparator = 2 };
    // Where the icon sits on the face; any other value centres it as Center does.
    enum class IconAlignment : int { Above = 0, Below = 1, Left = 2, Right = 3, Center = 4 };
    // The icon beside the tooltip's title; any other value shows none.
    enum class ToolTipIcon : int { None = 0, Information = 1, Warning = 2, Error = 3 };

    QString caption = QStringLiteral("B");
    ToolbarPicture icon;
    bool enabled = true;
    Type type = Type::Button;
    QString toolTip;
    ToolTipIcon toolTipIcon = ToolTipIcon::Information;
    bool pressed = false;
    IconAlignment iconAlignment = IconAlignment::Center;
    // Set by the layout pass.
    int left = 0;
    int top = 0;
    bool inOverflow = false;
};

} // namespace mte::controls
