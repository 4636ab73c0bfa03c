// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenCatalogue.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace mte {

class ParsedProfile;

// One line where the searched text was found: in a tag's header (key and
// value empty) or in one of its key lines.
struct SearchHit {
    enum class File { Theme, Skin };
    File file = File::Theme;
    qsizetype line = 0; // 1-based
    QString screen; // the first screen of the chooser that lists the tag; empty in the skin
    QString tag; // the section as written
    QString key; // trimmed
    QString value; // trimmed, all of it after the first "="
    bool operator==(const SearchHit&) const = default;
};

// What a search reads: parsed forms, which a reader may keep on another
// thread (a write changes a copy while one is held), and the screens.
struct SearchSources {
    std::shared_ptr<const ParsedProfile> theme; // none: only the skin is searched
    std::shared_ptr<const ParsedProfile> skin; // none: the skin is not searched
    ScreenCatalogue screens; // filled
};

// The sources of a theme file and a skin file, each left out when its name
// is empty. A file that cannot be read is left out, and why goes into *error.
SearchSources searchSources(const QString& themeFile, const QString& skinFile, QString* error = nullptr);

// Finds text, ignoring letter case, in the names of the tags the 32 screens
// list (as the tool window lists them), in their keys' names and values,
// and in every key name and value of the skin; a text with "=" also in
// KEY=VALUE, without the blanks around either. Each line is found once,
// under the first screen listing its tag; hits run in the order of the
// screens, then of the lines, the skin's last. A key line is taken as the
// tool window's key list takes it: not starting with "#" or ";", holding
// "=". stop is asked now and then; true ends the search early, with only
// some of the hits. An empty text finds nothing.
QList<SearchHit> searchTheme(
    const SearchSources& sources, const QString& text, const std::function<bool()>& stop = {});

} // namespace mte
