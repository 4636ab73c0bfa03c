// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace mte::controls {

using TextWidthFunction = std::function<int(const QString&)>;

// Breaks a caption into lines no wider than maxWidth where it can: a line
// is cut before the last character that is neither an ASCII letter nor '_'.
// The last line is never cut. An empty text gives no lines.
QStringList wrapCaption(const QString& text, int maxWidth, const TextWidthFunction& textWidth);
QStringList wrapCaption(const QString& text, int maxWidth, const QFont& font);

} // namespace mte::controls
