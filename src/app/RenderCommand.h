// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The render command (see runRender) inside a QGuiApplication that already
// runs, as the benchmark needs; messages go to stderr.
int renderInApplication(const QStringList& args);

// The PNG quality the command writes with: zlib's fastest level (the PNG
// writer maps qualities 80 to 89 to level 1), about half the time of the
// default level for files a quarter larger.
inline constexpr int RenderPngQuality = 80;
