#pragma once

#include <QStringList>

// The render command (see runRender) inside a QGuiApplication that already
// runs, as the benchmark needs; messages go to stderr.
int renderInApplication(const QStringList& args);
