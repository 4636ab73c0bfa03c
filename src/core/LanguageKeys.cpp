// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanguageKeys.h"

#include "FileCodePages.h"
#include "IniFile.h"
#include "KeyNames.h"
#include "ParsedProfile.h"

#include <QDir>
#include <QFileInfo>

namespace mte {

namespace {

// Reads, checks and adds one key across the language files of a theme. Each language's real file
// is first mapped through languageText to the file actually read, and presence is judged by
// trimmed, case-folded name. Adding runs in a fixed order: collect the files, try the write on a
// parsed copy of each, take the other languages, then write them all inside one edit of the
// document.
bool holdsKey(const QString& file, const QString& section, const QString& key)
{
    return hasKeyName(sectionKeyNames(section, file), trimKeyName(key));
}

// Why the file could not take the key, tried on a parsed copy of its bytes:
// the same rules as the write, nothing written.
QString refusalOf(const QString& file, const QString& section, const QString& key, const QString& value)
{
    QString error;
    const std::shared_ptr<const ParsedProfile> parsed = readProfile(file, &error);
    // No profile and no file means nothing can refuse the key, so the reason stays empty; a file
    // that exists but failed to read passes its error on.
    if (!parsed)
        return QFileInfo::exists(file) ? error : QString();
    // The profile read is const, so its bytes are parsed again into one that write may change;
    // that trial is dropped on return.
    const std::shared_ptr<ParsedProfile> trial = ParsedProfile::parse(parsed->bytes(), encodingRuleOf(file));
    return trial->write(section.trimmed(), key.trimmed(), value).refusal;
}

} // namespace

QString keyRefusal(const ThemeDocument& document, const QString& languageFile, const QString& section,
    const QString& key, const QString& value)
{
    return refusalOf(document.languageText(languageFile), section, key, value);
}

QList<LanguageText> languageTexts(const ThemeDocument& document, const QString& section, const QString& key)
{
    QList<LanguageText> texts;
    const QString open = document.realFile(ThemeDocument::Part::Language);
    for (const LanguageEntry& language : document.gameLanguages()) {
        const QString file = document.languageText(language.file);
        LanguageText entry { language, document.languageText(open) == file, holdsKey(file, section, key),
            {} };
        // An absent key leaves text empty, just as a key with an empty value does; only present
        // tells them apart.
        if (entry.present)
            entry.text = readIni(section, key, QString(), file, NoSizeLimit);
        texts.append(entry);
    }
    return texts;
}

QStringList languagesLacking(const ThemeDocument& document, const QString& section, const QString& key)
{
    QStringList lacking;
    const QString open = document.languageText(document.realFile(ThemeDocument::Part::Language));
    for (const LanguageEntry& language : document.gameLanguages()) {
        const QString file = document.languageText(language.file);
        if (file != open && !holdsKey(file, section, key))
            lacking.append(language.file);
    }
    return lacking;
}

ThemeDocument::Outcome addKeyToLanguages(ThemeDocument& document, const QString& text, const QString& section,
    const QString& key, const QString& value, const QStringList& others)
{
    const QString open = document.realFile(ThemeDocument::Part::Language);
    QStringList files { open };
    for (const QString& other : others) {
        // Drops the open language and repeats from others: with "a" open, the list a, b, b leaves
        // a, b. A file listed twice would be written twice.
        if (document.languageText(other) != document.languageText(open) && !files.contains(other))
            files.append(other);
    }
    // Every file is asked first, so that a word one code page lacks adds it nowhere.
    QStringList refusals;
    for (const QString& file : files) {
        const QString why = refusalOf(document.languageText(file), section, key, value);
        if (!why.isEmpty())
            refusals.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), why));
    }
    if (!refusals.isEmpty())
        return { false, refusals.join(QStringLiteral("; ")) };
    // The open language sits at index 0, so mid(1) passes on only the others. This comes before
    // the edit, so a refusal here leaves no step behind.
    if (const ThemeDocument::Outcome taken = document.takeLanguages(files.mid(1)); !taken.ok)
        return taken;
    WriteResult failed;
    const bool ok = document.edit(text, {}, [&](ThemeDocument::Recorder& change) {
        for (const QString& file : files) {
            const WriteResult written = change.setIn(file, section, key, value);
            if (!written.ok) {
                failed = written;
                // The first failed write ends the loop, so the files after it are not tried.
                return false;
            }
        }
        return true;
    });
    if (!ok)
        return { false, failed.ok ? QString() : failed.error };
    return {};
}

} // namespace mte
