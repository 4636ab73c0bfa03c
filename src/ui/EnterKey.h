// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace mte {

// Runs apply when Enter or Return is pressed in widget: a chooser with its
// list closed, which would otherwise pass the key on unused. The key is
// taken, so no other handler applies it a second time.
void applyOnEnter(QWidget* widget, std::function<void()> apply);

} // namespace mte
