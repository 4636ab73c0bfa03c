// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace mte::app {

// SIGTERM, SIGHUP and SIGINT (logout, shutdown, a closed terminal, Ctrl+C)
// run end on the event loop instead of killing the program where it stands.
// The handler only writes a byte to a socket; all the work is done in the
// loop, where it is safe.
void endOnSignals(QObject* context, std::function<void()> end);

} // namespace mte::app
