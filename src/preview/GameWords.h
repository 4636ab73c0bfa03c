// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameSource.h"

#include <QString>
#include <optional>

namespace mte {

// A theme's word as the game shows it: the game's own constants, then the
// open language's entry for the text with its letters a to z upper-cased,
// then English's (Languages/English.ini of the game folder), then the text
// itself. Entries are the keys of the language file's [Text] section matched
// with their letter case (a lower-case key is never found); the first of
// equal keys wins.
QString gameWord(const GameSource& source, const QString& text);

// The [Text] entry of a language file whose key is exactly key.
std::optional<QString> languageEntry(const QString& languageFile, const QString& key);

// Whether a listed real file is the open one, which may be its working copy.
bool isOpenFile(const QString& listedFile, const QString& openFile);

// The game folder's English language file; empty when it has none.
QString englishLanguageFile(const QString& gameDirectory);

} // namespace mte
