// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace demogame {

// The small demo theme: a handful of screens, the rest left to the background colour.
QByteArray plainTheme();

} // namespace demogame
