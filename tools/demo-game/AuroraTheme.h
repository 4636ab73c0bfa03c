// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace demogame {

// The rich demo theme: every screen of the game, every kind of element.
QByteArray auroraTheme();

} // namespace demogame
