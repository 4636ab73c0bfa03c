// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace demogame {

// Writes Skins/Aurora and Skins/Plain below the game folder: skin files and
// their texture images. Returns false when a file cannot be written.
bool writeSkins(const QString& gameDir);

} // namespace demogame
