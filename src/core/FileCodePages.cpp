// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCodePages.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace mte {

namespace {

// Chooses a file's encoding from its path alone, without opening the file. encodingRuleOf copies
// the process-wide setting, then tries in order the settings file itself, a language file whose
// name the table below knows, and last the setting's code page. The setting is guarded by a mutex,
// and each store of it raises a counter that callers can compare without taking the lock. Until
// setCodePageSetting has run, lookups work with a default-constructed setting.
struct LanguageCodePage {
    const char* language; // UTF-8
    const char* codePage;
};

// Languages whose name says their code page, in English and in their own
// words; every other language takes the setting.
constexpr LanguageCodePage LanguageCodePages[] = {
    { "Polish", "windows-1250" },
    { "Polski", "windows-1250" },
    { "Czech", "windows-1250" },
    { "\xC4\x8C"
      "e\xC5\xA1tina",
        "windows-1250" },
    { "Cestina", "windows-1250" },
    { "Slovak", "windows-1250" },
    { "Sloven\xC4\x8Dina", "windows-1250" },
    { "Slovencina", "windows-1250" },
    { "Hungarian", "windows-1250" },
    { "Magyar", "windows-1250" },
    { "Croatian", "windows-1250" },
    { "Hrvatski", "windows-1250" },
    { "Slovenian", "windows-1250" },
    { "Sloven\xC5\xA1\xC4\x8Dina", "windows-1250" },
    { "Slovenscina", "windows-1250" },
    { "Romanian", "windows-1250" },
    { "Rom\xC3\xA2n\xC4\x83", "windows-1250" },
    { "Romana", "windows-1250" },
    { "Russian", "windows-1251" },
    { "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "windows-1251" },
    { "Ukrainian", "windows-1251" },
    { "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB0", "windows-1251" },
    { "Bulgarian", "windows-1251" },
    { "\xD0\x91\xD1\x8A\xD0\xBB\xD0\xB3\xD0\xB0\xD1\x80\xD1\x81\xD0\xBA\xD0\xB8", "windows-1251" },
    { "Greek", "windows-1253" },
    { "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", "windows-1253" },
    { "Turkish", "windows-1254" },
    { "T\xC3\xBCrk\xC3\xA7"
      "e",
        "windows-1254" },
    { "Turkce", "windows-1254" },
};

struct SettingStore {
    QMutex mutex;
    CodePageSetting setting;
};

std::atomic<std::uint64_t> settingGeneration { 0 };

// A function-local static is built on first use, under the language's thread-safe initialisation,
// so a caller in another file's static initialiser also finds it ready.
SettingStore& store()
{
    static SettingStore instance;
    return instance;
}

// Working copies are the real file's path with this added.
const char16_t WorkingCopySuffix[] = u".tmp";

QStringView lastComponent(QStringView path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

// The language a path names: "<folder>/Languages/<language>.ini" (letter
// case ignored) or its working copy.
std::optional<QString> languageOf(QStringView path)
{
    // For "/g/Languages/Polish.ini.tmp" the name shrinks to "Polish.ini", then "Polish", and the
    // folder part is "/g/Languages/". The ".tmp" must go first, or the ".ini" test would fail.
    QStringView name = lastComponent(path);
    if (name.endsWith(QStringView(WorkingCopySuffix)))
        name.chop(QStringView(WorkingCopySuffix).size());
    if (!name.endsWith(u".ini", Qt::CaseInsensitive))
        return std::nullopt;
    name.chop(4);
    // Without a slash lastIndexOf gives -1, so the folder is empty and a bare "Polish.ini" names
    // no language.
    QStringView folder = path.first(path.lastIndexOf(u'/') + 1);
    if (folder.isEmpty() || lastComponent(folder).compare(u"Languages", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return name.toString();
}

} // namespace

void setCodePageSetting(const CodePageSetting& setting)
{
    SettingStore& s = store();
    const QMutexLocker lock(&s.mutex);
    s.setting = setting;
    // Raised after the store and still under the lock: whoever sees the new number and then reads
    // the setting gets this one or a later one. Setting equal values counts as a change too.
    settingGeneration.fetch_add(1);
}

CodePageSetting codePageSetting()
{
    SettingStore& s = store();
    const QMutexLocker lock(&s.mutex);
    return s.setting;
}

std::uint64_t codePageSettingGeneration()
{
    return settingGeneration.load();
}

std::optional<CodePage> languageCodePage(const QString& language)
{
    // Built once, at the first call. Keys and lookups are both case-folded, so "POLSKI" finds
    // "Polski".
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byName;
        for (const LanguageCodePage& entry : LanguageCodePages)
            byName.insert(
                QString::fromUtf8(entry.language).toCaseFolded(), QString::fromLatin1(entry.codePage));
        return byName;
    }();
    const auto found = table.constFind(language.toCaseFolded());
    if (found == table.cend())
        return std::nullopt;
    return CodePage::fromName(*found); // nothing where Qt lacks the code page
}

EncodingRule encodingRuleOf(const QString& path)
{
    const CodePageSetting setting = codePageSetting();
    // The paths must match character for character; another spelling of the same file falls
    // through to the rules below.
    if (!setting.settingsFile.isEmpty() && path == setting.settingsFile)
        return { setting.codePage, true };
    if (const std::optional<QString> language = languageOf(path)) {
        // A language outside the table, such as "English", falls through to the setting.
        if (const std::optional<CodePage> own = languageCodePage(*language))
            return { *own, false };
    }
    return { setting.codePage, false };
}

} // namespace mte
