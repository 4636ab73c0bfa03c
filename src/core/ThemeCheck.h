// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemeSession.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace mte {

enum class Severity { Error, Warning, Note };

// The one sure change that mends a finding, where it has one.
struct FindingFix {
    enum class Action { None, SetValue, RemoveLine };
    Action action = Action::None;
    QString path; // the file as checked
    QString section; // SetValue: the first copy of the key in the first copy of the section
    QString key;
    QString value;
    int line = 0; // RemoveLine: the line, from 1, which still reads text (trimmed)
    QString text;
    QString description; // what the fix does, for the author
    bool operator==(const FindingFix&) const = default;
};

// One fault of a theme, told the way a compiler tells one.
struct Finding {
    QString file; // relative to the game folder, with "/"
    int line = 0; // from 1; 0 for the whole file
    Severity severity = Severity::Error;
    QString message;
    QString check; // the check's name, "missing-texture"
    QString screen; // display name of the first screen that lists the tag, or empty
    QString tag; // the section, as written
    QString key; // the key, where the finding has one
    // Of the one that follows the last finding shown of a check in a file and
    // stands for the rest: how many are left out. Its message is "N more"; it
    // has no line, screen, tag or key. 0 for every other.
    qsizetype leftOut = 0;
    FindingFix fix;
    bool operator==(const Finding&) const = default;
};

// Of each check, at most this many findings are shown for each file, the
// first by line; a hostile theme may hold millions.
inline constexpr int MaxFindingsPerCheck = 100;

// A check as the help and the windows describe it.
struct ThemeCheckInfo {
    QString name;
    Severity severity;
    QString summary; // one sentence
};

// Every check in the order the help lists them.
const QList<ThemeCheckInfo>& themeChecks();

// "error", "warning" or "note".
QString severityName(Severity severity);
// The severity of a name; nothing for another word.
std::optional<Severity> severityOf(const QString& name);
// The check of a name ("missing-texture"); nullptr when there is none.
const ThemeCheckInfo* findCheck(const QString& name);

// Which findings are shown: those of a severity as bad as worst or worse
// (errors before warnings before notes), of the checks in only (every
// check when empty) and not in ignore.
struct CheckFilter {
    Severity worst = Severity::Note;
    QStringList only;
    QStringList ignore;
    bool shows(const Finding& finding) const;
    bool showsCheck(const QString& check) const;
    bool operator==(const CheckFilter&) const = default;
};
QList<Finding> filtered(const QList<Finding>& findings, const CheckFilter& filter);

class ProfileOutline;
struct TextureProbe;

// Where a check reads its files: by default from disk, through the profile
// cache; a window's check reads the bytes it was handed instead.
class CheckFiles {
public:
    virtual ~CheckFiles() = default;
    // Nothing, with *error set, when the file cannot be read.
    virtual std::shared_ptr<const ProfileOutline> outline(const QString& path, QString* error);
    virtual TextureProbe probe(const QString& path);
    // A check no longer wanted ends early, its findings then incomplete.
    virtual bool stopped() const { return false; }
};

// Checks the theme file of a choice with its skin and language, as the
// editor and the game read them: the theme file's sections and keys, the
// skin's section "Textures" and its files, the language's section "Text".
// An empty skinFile leaves out the texture checks, an empty languageFile
// the text check; a file that cannot be read is an error finding.
// Sorted by file and line, each finding once; past MaxFindingsPerCheck
// findings of a check in a file, one that counts the rest (Finding::leftOut).
QList<Finding> checkTheme(const QString& gameDirectory, const ThemeChoice& choice);
// The same with each of several skin files of the choice's theme in place of
// its skinFile; the theme file's own findings come once.
QList<Finding> checkTheme(
    const QString& gameDirectory, const ThemeChoice& choice, const QStringList& skinFiles);
// The same with the skins of several choices of one theme and language, each
// skin with its own folder; the theme and language files are the first's.
QList<Finding> checkTheme(const QString& gameDirectory, const QList<ThemeChoice>& choices);
// The same, reading through files.
QList<Finding> checkTheme(const QString& gameDirectory, const QList<ThemeChoice>& choices, CheckFiles& files);

// Sorted by file and line (findings of one line keep their order), each
// finding once: for the findings of one theme file checked with several skins.
QList<Finding> sortedUnique(const QList<Finding>& findings);

} // namespace mte
