// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFolder.h"

#include "GamePaths.h"

namespace mte {

// Derives the languages folder from the game folder, so one call changes both together.
void GameFolder::setDirectory(const QString& folder)
{
    directory_ = folder;
    languagesDirectory_ = folder.isEmpty() ? QString() : joinPath(folder, QStringLiteral("Languages"));
}

} // namespace mte
