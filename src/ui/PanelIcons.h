// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace mte {

// The 16-by-16 button icons of the colour and key panels.
QIcon plusIcon();
QIcon minusIcon();
QIcon folderIcon();

} // namespace mte
