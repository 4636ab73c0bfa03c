// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace demogame {

// Writes Languages/English.ini (ASCII), Deutsch.ini (Windows-1252) and
// Polski.ini (UTF-8). Returns false when a file cannot be written.
bool writeLanguages(const QString& gameDir);

} // namespace demogame
