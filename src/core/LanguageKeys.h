// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mte {

// A key of a language's section, for every language of the game at once:
// authors add a text to one language and forget the others.

// One language's text of a key, read in the file's own encoding from where
// the editor has it (ThemeDocument::languageText).
struct LanguageText {
    LanguageEntry language;
    bool open = false; // the language the theme was opened with
    bool present = false; // the file holds the key
    QString text;
};

// The key's text in each language of the game, in the catalogue's order.
QList<LanguageText> languageTexts(const ThemeDocument& document, const QString& section, const QString& key);

// The real files of the game's other languages (the open one left out)
// whose section lacks the key.
QStringList languagesLacking(const ThemeDocument& document, const QString& section, const QString& key);

// Why the language file (by its real file) cannot take the key with value,
// tried on its bytes as the editor has them, nothing written; empty when it can.
QString keyRefusal(const ThemeDocument& document, const QString& languageFile, const QString& section,
    const QString& key, const QString& value);

// Adds the key with value to the section of the open language and of each
// of others that lacks it, as one step of the history named text: undone and
// redone in all of them at once, each file in its own encoding. Nothing is
// written when a file's encoding cannot hold the key or the value (the
// message names every such file) or when a language cannot be taken
// (ThemeDocument::takeLanguages: one another editor holds). A write that fails
// half way leaves its step to undo, as any edit does.
ThemeDocument::Outcome addKeyToLanguages(ThemeDocument& document, const QString& text, const QString& section,
    const QString& key, const QString& value, const QStringList& others);

} // namespace mte
