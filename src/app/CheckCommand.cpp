// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/CheckFix.h"
#include "core/EditLock.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeCheck.h"
#include "core/ThemeSession.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <variant>

namespace {

using namespace mte;

// --language all: every language of the game folder.
const QString AllLanguages = QStringLiteral("all");

// The text stops at "The checks:" because helpText() appends the list from themeChecks(), so a new
// check shows up there by itself. The check names under --fix are typed by hand, here and in
// runCheck's refusal, and have to be kept in step with hasFixes().
const char* const CheckUsage = R"(usage: melodrex-theme-edit check --game DIR --theme NAME [--skin NAME]
                           [--language NAME|all] [--format text|json]
                           [--severity error|warning|note]
                           [--only CHECK[,CHECK]] [--ignore CHECK[,CHECK]] [--fix CHECK[,CHECK]]

Checks a theme file with each of its skins (or the one named) and a
language, and prints one finding per line, sorted by file and line:

  PATH:LINE: error|warning|note: MESSAGE [CHECK]

PATH is relative to the game folder. Of each check, the first 100
findings of a file are printed and the rest are counted in one line after
them: PATH: SEVERITY: N more [CHECK].
Exit code 0 when there is no error among what is printed (warnings and
notes allowed) or, with --severity, when nothing is printed; 1 when there
is; 2 for bad arguments or unknown names. Names of themes, skins and
languages ignore letter case.

  --game DIR         the game folder
  --theme NAME       the theme file's name without ".ini" (in DIR/Themes)
  --skin NAME        only this skin (in DIR/Skins/THEME); default: every skin
  --language NAME    the language (in DIR/Languages), or all for every one; default: English
  --format FORMAT    text (default) or json: one array of objects with the
                     fields file, line, severity, message, check, screen,
                     tag and key; the one that counts the rest of a check
                     also has more, their number
  --severity LEVEL   only findings of this severity and worse (error is the
                     worst, note the least); any finding printed then fails
  --only CHECKS      only these checks (names separated by commas)
  --ignore CHECKS    not these checks
  --fix CHECKS       applies the sure fixes of these checks (texture-case,
                     texture-name-case, texture-type, duplicate-key,
                     duplicate-colour) to the files, and prints each as
                     PATH:LINE: fixed: WHAT [CHECK]; refused while an editor
                     has the theme open
  -h, --help         show this text

The checks:
)";

// The second alternative of what findChoices() and checkNames() return. They print nothing
// themselves: runCheck hands the message to fail(), which adds the "check: " prefix and the hint
// about --help.
struct CommandFailure {
    QString message;
    int exitCode = 2; // 1: the files, not the arguments, are at fault
};

// Returns the stream it was given, so that fail() can go on writing in the same expression.
QTextStream& utf8(QTextStream& stream)
{
    stream.setEncoding(QStringConverter::Utf8);
    return stream;
}

// Writes to stderr, so stdout carries findings only, and returns the exit code so that a caller
// can write "return fail(...)". The default of 2 stands for bad arguments; pass 1 when the files
// are at fault.
int fail(const QString& message, int exitCode = 2)
{
    QTextStream err(stderr);
    utf8(err) << "check: " << message << "\n(see: melodrex-theme-edit check --help)\n";
    return exitCode;
}

QString helpText()
{
    QString text = QString::fromUtf8(CheckUsage);
    for (const ThemeCheckInfo& check : themeChecks()) {
        text += QStringLiteral("\n  %1 (%2)\n").arg(check.name, severityName(check.severity));
        // Wrapped for a terminal.
        QString line = QStringLiteral("   ");
        for (const QString& word : check.summary.split(QLatin1Char(' '))) {
            // The 1 is the space put before each word, so no line made of several words passes 76
            // characters: after 70 characters a word of 5 still fits (70 + 1 + 5 = 76), one of 6
            // starts a new line.
            if (line.size() + 1 + word.size() > 76) {
                text += line + QLatin1Char('\n');
                line = QStringLiteral("   ");
            }
            line += QLatin1Char(' ') + word;
        }
        // The loop writes a line out only when the next word does not fit, so the last one is
        // still pending here.
        text += line + QLatin1Char('\n');
    }
    return text;
}

// Every lookup of names in the game folder, in one place: the catalogue's,
// as the windows and the other commands have it.
std::variant<QList<ThemeChoice>, CommandFailure> findChoices(
    const QString& game, const QString& theme, const QString& skin, const QString& language)
{
    // Unknown names are told with what there is.
    const auto names = [](const auto& entries) {
        // The parameter is auto because themes, skins and languages come as three entry types that
        // share only the use of a name here.
        QStringList listed;
        for (const auto& entry : entries)
            listed << entry.name;
        return listed.join(QStringLiteral(", "));
    };
    // The theme comes first because the skins are looked up through its entry.
    const std::optional<ThemeEntry> themeEntry = findTheme(game, theme);
    if (!themeEntry)
        return CommandFailure {
            QStringLiteral("unknown theme \"%1\" (the themes: %2)").arg(theme, names(listThemes(game)))
        };
    const QList<SkinEntry> skins = skinsOf(game, *themeEntry);
    QList<SkinEntry> chosen;
    // Empty means that --skin was not given: runCheck refuses an empty name before it calls this.
    if (skin.isEmpty()) {
        chosen = skins;
        // Exit code 1 here: the theme named does exist, and it is the game folder that lacks a
        // skin for it.
        if (chosen.isEmpty())
            return CommandFailure {
                QStringLiteral("theme \"%1\" has no skin: %2").arg(themeEntry->name, whyNoSkins(*themeEntry)),
                1
            };
    } else {
        const std::optional<SkinEntry> skinEntry = findSkin(game, *themeEntry, skin);
        if (!skinEntry)
            return CommandFailure { QStringLiteral("unknown skin \"%1\" of theme \"%2\" (its skins: %3)")
                                        .arg(skin, themeEntry->name, names(skins)) };
        chosen = { *skinEntry };
    }
    const QList<LanguageEntry> languages = listLanguages(game);
    QList<LanguageEntry> languageEntries;
    // Tested before findLanguage(), so "all" in any letter case is the keyword and never the name
    // of one language.
    if (language.compare(AllLanguages, Qt::CaseInsensitive) == 0) {
        languageEntries = languages;
    } else if (language.isEmpty()) {
        // A negative index means there is no default language; the list then stays empty and is
        // refused below.
        if (const qsizetype index = defaultLanguageIndex(languages); index >= 0)
            languageEntries = { languages.at(index) };
    } else if (const std::optional<LanguageEntry> entry = findLanguage(game, language)) {
        languageEntries = { *entry };
    }
    // Catches three cases at once: a name that is not found, no default language, and "all" in a
    // game without languages. Past this point both lists hold at least one entry, so the choices
    // returned are never empty, which runFixes() and runCheck rely on when they call constFirst().
    if (languageEntries.isEmpty())
        return CommandFailure {
            QStringLiteral("unknown language \"%1\" (the languages: %2)").arg(language, names(languages))
        };

    // Grouped by language: each group is one check, whose theme findings
    // every group shares.
    QList<ThemeChoice> choices;
    // The language has to be the outer loop: checkEveryLanguage() finds its groups as runs of
    // neighbours with the same language file. Two languages and three skins give six choices, the
    // first three with the first language. With the loops swapped, each choice would become a
    // group of its own.
    for (const LanguageEntry& languageEntry : std::as_const(languageEntries)) {
        for (const SkinEntry& entry : std::as_const(chosen))
            choices.append({ themeEntry->file, entry.folder, entry.file, languageEntry.file });
    }
    return choices;
}

// Checks each language's group of choices; what several share is said once.
QList<Finding> checkEveryLanguage(const QString& gameDirectory, const QList<ThemeChoice>& choices)
{
    QList<QList<Finding>> perLanguage;
    // Each round takes the run from "from" up to, but not including, "to". Six choices in two
    // languages give 0 to 3, then 3 to 6. The inner loop moves at least one step, since the first
    // choice matches itself, so the outer loop ends.
    for (qsizetype from = 0; from < choices.size();) {
        qsizetype to = from;
        while (to < choices.size() && choices.at(to).languageFile == choices.at(from).languageFile)
            ++to;
        perLanguage.append(checkTheme(gameDirectory, choices.mid(from, to - from)));
        from = to;
    }
    // One group has nothing to merge, so its findings go back in the order checkTheme() gave them.
    if (perLanguage.size() == 1)
        return perLanguage.constFirst();
    QList<Finding> findings;
    for (const QList<Finding>& one : std::as_const(perLanguage))
        findings += one;
    // Each group reports the theme file's findings again, so the joined list has to be put in
    // order and rid of repeats.
    return sortedUnique(findings);
}

// The names of checks an option lists, each known.
std::variant<QStringList, CommandFailure> checkNames(const QCommandLineOption& option, const QString& value)
{
    // Blank parts are skipped, so "a, ,b" gives a and b, while "," gives no name and is refused at
    // the end. The first unknown name ends the reading, and the names before it are dropped.
    QStringList names;
    for (const QString& part : value.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        if (!findCheck(name)) {
            QStringList known;
            for (const ThemeCheckInfo& check : themeChecks())
                known << check.name;
            // The option's own name goes into the message because --only, --ignore and --fix all
            // come through here.
            return CommandFailure { QStringLiteral("--%1: unknown check \"%2\" (the checks: %3)")
                                        .arg(
                                            option.names().first(), name, known.join(QStringLiteral(", "))) };
        }
        names << name;
    }
    if (names.isEmpty())
        return CommandFailure {
            QStringLiteral("--%1 wants the names of checks").arg(option.names().first())
        };
    return names;
}

QString textLine(const Finding& finding)
{
    // A finding about the whole file has no line, as a compiler writes it.
    const QString where
        = finding.line > 0 ? finding.file + QLatin1Char(':') + QString::number(finding.line) : finding.file;
    // All four texts go into one arg() call, so a "%1" that happens to stand in a message is
    // printed as it is. With chained calls a later one would replace it.
    return QStringLiteral("%1: %2: %3 [%4]")
        .arg(where, severityName(finding.severity), finding.message, finding.check);
}

// No findings still give a valid document, an empty array. A finding without a line keeps its
// number as it stands, where textLine() leaves it out.
QByteArray json(const QList<Finding>& findings)
{
    QJsonArray array;
    for (const Finding& finding : findings) {
        QJsonObject object {
            { QStringLiteral("file"), finding.file },
            { QStringLiteral("line"), finding.line },
            { QStringLiteral("severity"), severityName(finding.severity) },
            { QStringLiteral("message"), finding.message },
            { QStringLiteral("check"), finding.check },
            { QStringLiteral("screen"), finding.screen },
            { QStringLiteral("tag"), finding.tag },
            { QStringLiteral("key"), finding.key },
        };
        // The key is there only on the finding that counts the rest of a check, so a reader can
        // tell that one by the presence of "more".
        if (finding.leftOut > 0)
            object.insert(QStringLiteral("more"), double(finding.leftOut));
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// The lock an editor holds beside a real file while it has it open
// (ThemeDocument's).
QString lockFileOf(const QString& realFile)
{
    // This has to stay the same name the editor uses; with two names, the editor and a fix run
    // would not see each other's lock.
    return realFile + QStringLiteral(".lock");
}

// Applies the fixes of the checks to the real files, holding the editors'
// locks meanwhile. Each pass fixes what the check lists (at most 100 of a
// check in a file), so passes follow while more are left out.
int runFixes(const QString& gameDirectory, const QList<ThemeChoice>& choices, const QStringList& checks)
{
    // One theme file and one language file are enough: findChoices() gives every choice the same
    // theme, and runCheck has cut the choices down to one language.
    QStringList files { choices.constFirst().themeFile, choices.constFirst().languageFile };
    for (const ThemeChoice& choice : choices)
        files << choice.skinFile;
    // Each file must be locked once only, whatever the choices repeat.
    files.removeDuplicates();

    // All the locks are taken before the first fix is written. If one file is refused, those
    // already taken are given back and no file has been changed.
    std::vector<std::unique_ptr<EditLock>> locks;
    const auto giveBack = [&] {
        for (auto& lock : locks)
            lock->giveBack();
        locks.clear();
    };
    for (const QString& file : std::as_const(files)) {
        const QString relative = QDir(gameDirectory).relativeFilePath(file);
        // A working copy means edits that have not reached the real file. Fixing the real file
        // beneath them would leave the two apart, so the run stops before it even asks for this
        // lock.
        if (QFileInfo::exists(workingCopyPath(file))) {
            giveBack();
            return fail(QStringLiteral("%1 is open in an editor, or an editor left edits of it unsaved (%2); "
                                       "close it there, or open it and save, then fix")
                            .arg(relative, QDir::toNativeSeparators(workingCopyPath(file))));
        }
        auto lock = std::make_unique<EditLock>(lockFileOf(file));
        const EditLock::Outcome outcome = lock->acquire();
        if (!outcome.ok) {
            giveBack();
            return fail(QStringLiteral("%1 is not fixed: %2").arg(relative, outcome.message));
        }
        // Added to the list before the payload is looked at, so that giveBack() below covers this
        // lock too.
        locks.push_back(std::move(lock));
        if (outcome.abandonedPayload) {
            giveBack(); // an editor that ended without closing left it: its edits come first
            return fail(
                QStringLiteral("%1 was left open by an editor that ended; open it in the editor first")
                    .arg(relative));
        }
    }

    // Only the names given to --fix choose what is fixed; --only, --ignore and --severity do not
    // reach this function.
    CheckFilter only;
    only.only = checks;
    QTextStream out(stdout);
    utf8(out);
    bool failed = false;
    // Every pass checks the files anew, since fixes can move lines and make room for findings that
    // were left out. With 250 findings of one check in a file, all fixable, the passes fix 100,
    // 100 and 50. The bound only keeps the loop finite.
    for (int pass = 0; pass < 10000; ++pass) {
        const QList<Finding> findings = filtered(checkTheme(gameDirectory, choices), only);
        const FixOutcome outcome = applyFixes(findings, fileFixWriter());
        for (const Finding& finding : outcome.fixed) {
            out << QStringLiteral("%1:%2: fixed: %3 [%4]\n")
                       .arg(finding.file)
                       .arg(finding.line)
                       .arg(finding.fix.description, finding.check);
        }
        // Failures go to stdout among the fixes, in the same form, and turn the exit code to 1.
        for (const Finding& finding : outcome.failed) {
            out << QStringLiteral("%1:%2: error: %3 [%4]\n")
                       .arg(finding.file)
                       .arg(finding.line)
                       .arg(finding.message, finding.check);
            failed = true;
        }
        // Looks at the list as it was before this pass's fixes: it tells whether that list was cut
        // short, not whether findings remain.
        const bool more
            = std::any_of(findings.cbegin(), findings.cend(), [](const Finding& f) { return f.leftOut > 0; });
        // Three reasons to stop: the list was complete, the pass fixed nothing and the next would
        // only list the same again, or a fix failed.
        if (!more || outcome.fixed.isEmpty() || failed)
            break;
    }
    out.flush();
    locks.clear(); // released
    // Findings that have no fix do not count here; only a fix that failed does.
    return failed ? 1 : 0;
}

} // namespace

// Returns the exit code. The options are tested before the disk is looked at, except for the names
// given to --fix, which are read once the theme, skins and languages are found. A fix run returns
// from its own branch and prints no list of findings, so --format has no effect on it.
int runCheck(const QStringList& args)
{
    QCommandLineParser parser;
    // The descriptions stay empty because the help shown is helpText(), not the parser's own.
    const QCommandLineOption gameOption(QStringLiteral("game"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption skinOption(QStringLiteral("skin"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"), QString(), QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption severityOption(QStringLiteral("severity"), QString(), QStringLiteral("LEVEL"));
    const QCommandLineOption onlyOption(QStringLiteral("only"), QString(), QStringLiteral("CHECKS"));
    const QCommandLineOption ignoreOption(QStringLiteral("ignore"), QString(), QStringLiteral("CHECKS"));
    const QCommandLineOption fixOption(QStringLiteral("fix"), QString(), QStringLiteral("CHECKS"));
    const QCommandLineOption helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    parser.addOptions({ gameOption, themeOption, skinOption, languageOption, formatOption, severityOption,
        onlyOption, ignoreOption, fixOption, helpOption });
    // Comes before parsing, so help is given even when the other arguments are wrong or --game is
    // missing.
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("check"), helpText()))
        return *done;
    // parse() takes the first entry for the program's name and skips it, so "check" is put in
    // front to keep the first real argument. Unlike process(), it reports an error back instead of
    // ending the program.
    if (!parser.parse(QStringList { QStringLiteral("check") } + args))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    // value() is empty both for an option left out and for one given an empty value, so "--theme="
    // is refused here as well.
    for (const QCommandLineOption* option : { &gameOption, &themeOption }) {
        if (parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
    }
    // value() would quietly use the last of several, so a repeated option is refused.
    for (const QCommandLineOption* option : { &gameOption, &themeOption, &skinOption, &languageOption,
             &formatOption, &severityOption, &onlyOption, &ignoreOption, &fixOption }) {
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }
    const QString format = parser.value(formatOption);
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return fail(QStringLiteral("--format wants text or json: %1").arg(format));
    // To findChoices() an empty skin means every skin; without this test an empty name would widen
    // the check instead of failing.
    if (parser.isSet(skinOption) && parser.value(skinOption).isEmpty())
        return fail(QStringLiteral("--skin wants a name"));
    CheckFilter filter;
    if (parser.isSet(severityOption)) {
        const std::optional<Severity> severity = severityOf(parser.value(severityOption));
        if (!severity)
            return fail(QStringLiteral("--severity wants error, warning or note: %1")
                            .arg(parser.value(severityOption)));
        filter.worst = *severity;
    }
    // Each option is paired with the list it fills, so both are read by the same rules. An option
    // that is not set leaves its list empty.
    for (const auto& [option, list] :
        { std::pair(&onlyOption, &filter.only), std::pair(&ignoreOption, &filter.ignore) }) {
        if (!parser.isSet(*option))
            continue;
        const std::variant<QStringList, CommandFailure> names = checkNames(*option, parser.value(*option));
        if (const auto* failure = std::get_if<CommandFailure>(&names))
            return fail(failure->message);
        *list = std::get<QStringList>(names);
    }

    const QFileInfo game(parser.value(gameOption));
    if (!game.isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(parser.value(gameOption)));
    // cleanPath() drops a slash at the end of a folder's path, so "demo" and "demo/" both come out
    // with exactly one.
    const QString gameDirectory = QDir::cleanPath(game.absoluteFilePath()) + QLatin1Char('/');
    const auto found = findChoices(
        gameDirectory, parser.value(themeOption), parser.value(skinOption), parser.value(languageOption));
    if (const auto* failure = std::get_if<CommandFailure>(&found))
        return fail(failure->message, failure->exitCode);
    if (parser.isSet(fixOption)) {
        const std::variant<QStringList, CommandFailure> names
            = checkNames(fixOption, parser.value(fixOption));
        if (const auto* failure = std::get_if<CommandFailure>(&names))
            return fail(failure->message);
        // Every name is tested before runFixes() starts, so one unsuitable name in the list leaves
        // all the files as they are.
        for (const QString& name : std::get<QStringList>(names)) {
            if (!hasFixes(name))
                return fail(
                    QStringLiteral("--fix: check \"%1\" has no sure fix (those that have: texture-case, "
                                   "texture-name-case, texture-type, duplicate-key, duplicate-colour)")
                        .arg(name));
        }
        // No fix touches a language file: the first language's choices stand for all.
        QList<ThemeChoice> choices = std::get<QList<ThemeChoice>>(found);
        // A copy, not a reference: the list it comes from is changed on the next line while the
        // comparison still needs the name. With three languages and two skins, six choices shrink
        // to two.
        const QString firstLanguage = choices.constFirst().languageFile;
        choices.removeIf([&](const ThemeChoice& choice) { return choice.languageFile != firstLanguage; });
        return runFixes(gameDirectory, choices, std::get<QStringList>(names));
    }
    // Each skin with its own folder; what the theme file has is said once.
    const QList<Finding> findings
        = filtered(checkEveryLanguage(gameDirectory, std::get<QList<ThemeChoice>>(found)), filter);

    QTextStream out(stdout);
    utf8(out);
    if (format == QLatin1String("json")) {
        // toJson() returns UTF-8 bytes, which are decoded here because the text stream encodes
        // again on its way out.
        out << QString::fromUtf8(json(findings));
    } else {
        for (const Finding& finding : std::as_const(findings))
            out << textLine(finding) << '\n';
    }
    out.flush();
    // What is printed fails: errors, or with --severity whatever it let through.
    const bool failed = parser.isSet(severityOption)
        ? !findings.isEmpty()
        : std::any_of(findings.cbegin(), findings.cend(),
            [](const Finding& finding) { return finding.severity == Severity::Error; });
    // Judged on the filtered list: an error hidden by --ignore does not fail the run, while a
    // single note does under "--severity note".
    return failed ? 1 : 0;
}
