// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FileCodePages.h"

namespace mte::test {

// Puts the process-wide code page setting back when a test that changes it ends.
class CodePageSettingGuard {
public:
    CodePageSettingGuard()
        : saved_(codePageSetting())
    {
    }
    ~CodePageSettingGuard() { setCodePageSetting(saved_); }
    CodePageSettingGuard(const CodePageSettingGuard&) = delete;
    CodePageSettingGuard& operator=(const CodePageSettingGuard&) = delete;

private:
    CodePageSetting saved_;
};

} // namespace mte::test
