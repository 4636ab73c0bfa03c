// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeCheck.h"

namespace mte {

struct EditorState;

// The Check window's filter as config.ini's [Check] keeps it: Severity (the
// least severe shown: error, warning or note) and Ignore (the checks left
// out, separated by commas). Every finding shows when the keys are missing;
// names that are no check are passed over.
CheckFilter readCheckFilter(const EditorState& state);
// Keeps the filter for the next start; a refused write is reported in the
// status line and the window keeps the filter.
void storeCheckFilter(EditorState& state, const CheckFilter& filter);

} // namespace mte
