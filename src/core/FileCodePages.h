// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CodePage.h"
#include "TextFile.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace mte {

// Which code page each profile file is read and written in. The game's
// files are 8-bit text in the system's single-byte code page, which no file
// names; the editor takes it from its own settings.

// The process-wide setting, like the write fault hook: the settings code sets
// it from config.ini at start and whenever the game folder is set.
struct CodePageSetting {
    CodePage codePage; // [Setup] CodePage: the game's files that no name gives another
    QString settingsFile; // config.ini itself, which holds this system's paths: UTF-8 when ASCII
};
void setCodePageSetting(const CodePageSetting& setting);
CodePageSetting codePageSetting();
// Grows by one at each change, so caches can tell a parse made under another setting.
std::uint64_t codePageSettingGeneration();

// The code page a language's name says ("Polish" or "Polski": windows-1250),
// letter case ignored; nothing for other languages.
std::optional<CodePage> languageCodePage(const QString& language);

// The rule for one file: a language file (a ".ini" in a folder "Languages",
// its working copy with ".tmp" too) by its language's name, else the setting.
EncodingRule encodingRuleOf(const QString& path);

} // namespace mte
