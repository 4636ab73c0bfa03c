// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/EditorState.h"

#include <QString>

namespace mte::test {

// Points the state at a game folder as the editor keeps it: the folder with
// its trailing separator, and its languages folder. Returns the former.
inline QString useGameFolder(EditorState& state, const QString& folder)
{
    state.game.setDirectory(folder.endsWith(u'/') ? folder : folder + u'/');
    return state.game.directory();
}

} // namespace mte::test
