// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileCodePages.h"

#include "CodePageSettingGuard.h"

#include <gtest/gtest.h>

using namespace mte;

namespace {

QString codePageName(const EncodingRule& rule)
{
    return rule.codePage.name();
}

} // namespace

TEST(FileCodePages, LanguagesWhoseNameSaysTheirCodePageTakeIt)
{
    // A name counts only as a whole and in either letter case: "ROMANIAN" gives windows-1250,
    // while "Polish (old)" gives nothing although it starts with a listed name.
    const struct {
        const char* language; // UTF-8
        const char* codePage; // empty: none of its own
    } cases[] = {
        { "Polish", "windows-1250" },
        { "polski", "windows-1250" },
        { "Czech", "windows-1250" },
        { "Slovak", "windows-1250" },
        { "Hungarian", "windows-1250" },
        { "Croatian", "windows-1250" },
        { "Slovenian", "windows-1250" },
        { "ROMANIAN", "windows-1250" },
        { "Russian", "windows-1251" },
        { "Ukrainian", "windows-1251" },
        { "Bulgarian", "windows-1251" },
        { "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "windows-1251" },
        { "Greek", "windows-1253" },
        { "Turkish", "windows-1254" },
        { "English", "" },
        { "Deutsch", "" },
        { "Polish (old)", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        // No match comes back as an empty optional and is turned into a null QString, which Qt
        // compares equal to the empty string, so "English" passes with "" as its expected page.
        const std::optional<CodePage> found = languageCodePage(QString::fromUtf8(c.language));
        EXPECT_EQ(found ? found->name() : QString(), QString::fromLatin1(c.codePage)) << c.language;
    }
}

TEST(FileCodePages, ALanguageFileGoesByItsNameAnyOtherFileByTheSetting)
{
    const test::CodePageSettingGuard guard;
    // windows-1251 differs from the pages expected for Polish, Greek and the cleared setting, so
    // each result shows which rule picked it. The path given here is the one the last case looks
    // up.
    setCodePageSetting(
        { *CodePage::fromName(QStringLiteral("windows-1251")), QStringLiteral("/opt/mte/config.ini") });
    // The name decides only for an .ini or .ini.tmp file directly inside a Languages folder, in
    // either letter case. English.ini is in the right folder but has no page of its own, so it
    // falls back to the setting.
    const struct {
        const char* path;
        const char* codePage;
        bool asciiIsUtf8;
    } cases[] = {
        { "/g/Languages/Polish.ini", "windows-1250", false },
        { "/g/Languages/Polish.ini.tmp", "windows-1250", false }, // its working copy
        { "/g/languages//POLISH.INI", "windows-1250", false },
        { "/g/Languages/Greek.ini", "windows-1253", false },
        { "/g/Languages/English.ini", "windows-1251", false },
        { "/g/Languages/Polish.txt", "windows-1251", false },
        { "/g/Themes/Polish.ini", "windows-1251", false }, // a theme may be called anything
        { "/g/Skins/Polish/Turkish.ini", "windows-1251", false },
        { "/g/Languages/Sub/Polish.ini", "windows-1251", false },
        { "Polish.ini", "windows-1251", false },
        { "/opt/mte/config.ini", "windows-1251", true },
    };
    for (const auto& c : cases) {
        const EncodingRule rule = encodingRuleOf(QString::fromLatin1(c.path));
        EXPECT_EQ(codePageName(rule), QString::fromLatin1(c.codePage)) << c.path;
        EXPECT_EQ(rule.asciiIsUtf8, c.asciiIsUtf8) << c.path;
    }
    // Read before the setting is cleared, since the check needs a value to compare with; it asks
    // only for growth, not for a step of one.
    const std::uint64_t before = codePageSettingGeneration();
    setCodePageSetting({});
    EXPECT_GT(codePageSettingGeneration(), before);
    // With the setting cleared, a theme file falls back to windows-1252.
    EXPECT_EQ(
        codePageName(encodingRuleOf(QStringLiteral("/g/Themes/Aurora.ini"))), QStringLiteral("windows-1252"));
}
