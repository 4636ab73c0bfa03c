#include "Commands.h"
#include "core/EditorState.h"
#include "core/GamePaths.h"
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
#include <optional>
#include <variant>

namespace {

using namespace mte;

const char* const CheckUsage = R"(usage: melodrex-theme-edit check --game DIR --theme NAME [--skin NAME]
                           [--language NAME] [--format text|json]

Checks a theme file with each of its skins (or the one named) and a
language, and prints one finding per line, sorted by file and line:

  PATH:LINE: error|warning|note: MESSAGE [CHECK]

PATH is relative to the game folder. Exit code 0 when there is no error
(warnings and notes allowed), 1 when there is one, 2 for bad arguments or
unknown names. Names of themes, skins and languages ignore letter case.

  --game DIR         the game folder
  --theme NAME       the theme file's name without ".ini" (in DIR/Themes)
  --skin NAME        only this skin (in DIR/Skins/THEME); default: every skin
  --language NAME    the language (in DIR/Languages); default: English
  --format FORMAT    text (default) or json: one array of objects with the
                     fields file, line, severity, message, check, screen,
                     tag and key
  --help             show this text

The checks:
)";

struct Failure {
    QString message;
};

QTextStream& utf8(QTextStream& stream)
{
    stream.setEncoding(QStringConverter::Utf8);
    return stream;
}

int fail(const QString& message)
{
    QTextStream err(stderr);
    utf8(err) << "check: " << message << "\n(see: melodrex-theme-edit check --help)\n";
    return 2;
}

QString helpText()
{
    QString text = QString::fromUtf8(CheckUsage);
    for (const ThemeCheckInfo& check : themeChecks()) {
        text += QStringLiteral("\n  %1 (%2)\n").arg(check.name, severityName(check.severity));
        // Wrapped for a terminal.
        QString line = QStringLiteral("   ");
        for (const QString& word : check.summary.split(QLatin1Char(' '))) {
            if (line.size() + 1 + word.size() > 76) {
                text += line + QLatin1Char('\n');
                line = QStringLiteral("   ");
            }
            line += QLatin1Char(' ') + word;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

// The real name of a listed file that the given name stands for: the name
// itself, else the one name equal to it ignoring letter case. Several such
// names (a case-sensitive folder) are told in *ambiguous.
std::optional<QString> pickName(const QStringList& listed, const QString& wanted, QString* ambiguous)
{
    if (listed.contains(wanted))
        return wanted;
    QStringList matches;
    std::copy_if(listed.cbegin(), listed.cend(), std::back_inserter(matches),
        [&](const QString& name) { return name.compare(wanted, Qt::CaseInsensitive) == 0; });
    if (matches.size() == 1)
        return matches.constFirst();
    *ambiguous = matches.isEmpty() ? QString() : QStringLiteral("; it could be any of ") + matches.join(", ");
    return std::nullopt;
}

struct Choices {
    QString theme;
    QStringList skins;
    QString language;
};

// Every lookup of names in the game folder, in one place.
std::variant<Choices, Failure> findChoices(
    const EditorState& state, const QString& theme, const QString& skin, const QString& language)
{
    Choices choices;
    QString ambiguous;
    const QString themes = joinPath(state.gameDirectory, QStringLiteral("Themes"));
    const std::optional<QString> themeName = pickName(listThemes(state), theme, &ambiguous);
    if (!themeName)
        return Failure {
            QStringLiteral("unknown theme \"%1\" (no %1.ini in %2%3)").arg(theme, themes, ambiguous)
        };
    choices.theme = *themeName;

    const QString skinFolder = skinDirectoryPath(state, choices.theme);
    const QStringList skins = listSkins(state, choices.theme);
    if (skin.isEmpty()) {
        choices.skins = skins;
        if (skins.isEmpty())
            return Failure {
                QStringLiteral("theme \"%1\" has no skin (no .ini file in %2)").arg(choices.theme, skinFolder)
            };
    } else {
        const std::optional<QString> skinName = pickName(skins, skin, &ambiguous);
        if (!skinName)
            return Failure { QStringLiteral("unknown skin \"%1\" of theme \"%2\" (no %1.ini in %3%4)")
                                 .arg(skin, choices.theme, skinFolder, ambiguous) };
        choices.skins = { *skinName };
    }

    const std::optional<QString> languageName = pickName(listLanguages(state), language, &ambiguous);
    if (!languageName)
        return Failure { QStringLiteral("unknown language \"%1\" (no %1.ini in %2%3)")
                             .arg(language, state.languagesDirectory, ambiguous) };
    choices.language = *languageName;
    return choices;
}

QString textLine(const Finding& finding)
{
    // A finding about the whole file has no line, as a compiler writes it.
    const QString where
        = finding.line > 0 ? finding.file + QLatin1Char(':') + QString::number(finding.line) : finding.file;
    return QStringLiteral("%1: %2: %3 [%4]")
        .arg(where, severityName(finding.severity), finding.message, finding.check);
}

QByteArray json(const QList<Finding>& findings)
{
    QJsonArray array;
    for (const Finding& finding : findings) {
        array.append(QJsonObject {
            { QStringLiteral("file"), finding.file },
            { QStringLiteral("line"), finding.line },
            { QStringLiteral("severity"), severityName(finding.severity) },
            { QStringLiteral("message"), finding.message },
            { QStringLiteral("check"), finding.check },
            { QStringLiteral("screen"), finding.screen },
            { QStringLiteral("tag"), finding.tag },
            { QStringLiteral("key"), finding.key },
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

int runCheck(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption gameOption(QStringLiteral("game"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption skinOption(QStringLiteral("skin"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"), QString(), QStringLiteral("NAME"), QStringLiteral("English"));
    const QCommandLineOption formatOption(
        QStringLiteral("format"), QString(), QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    parser.addOptions({ gameOption, themeOption, skinOption, languageOption, formatOption, helpOption });
    if (!parser.parse(QStringList { QStringLiteral("check") } + args))
        return fail(parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream out(stdout);
        utf8(out) << helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    for (const QCommandLineOption* option : { &gameOption, &themeOption }) {
        if (parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
    }
    for (const QCommandLineOption* option :
        { &gameOption, &themeOption, &skinOption, &languageOption, &formatOption }) {
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }
    const QString format = parser.value(formatOption);
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return fail(QStringLiteral("--format wants text or json: %1").arg(format));
    if (parser.isSet(skinOption) && parser.value(skinOption).isEmpty())
        return fail(QStringLiteral("--skin wants a name"));

    const QFileInfo game(parser.value(gameOption));
    if (!game.isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(parser.value(gameOption)));
    EditorState state;
    state.gameDirectory = QDir::cleanPath(game.absoluteFilePath()) + QLatin1Char('/');
    state.languagesDirectory = joinPath(state.gameDirectory, QStringLiteral("Languages"));

    const auto found = findChoices(
        state, parser.value(themeOption), parser.value(skinOption), parser.value(languageOption));
    if (const auto* failure = std::get_if<Failure>(&found))
        return fail(failure->message);
    const Choices& choices = std::get<Choices>(found);

    ThemeChoice choice;
    choice.themeFile = themeFilePath(state, choices.theme);
    choice.skinDirectory = skinDirectoryPath(state, choices.theme);
    choice.languageFile = languageFilePath(state, choices.language);
    QStringList skinFiles;
    for (const QString& skin : choices.skins)
        skinFiles << skinFilePath(choice.skinDirectory, skin);
    const QList<Finding> findings = checkTheme(state.gameDirectory, choice, skinFiles);

    QTextStream out(stdout);
    utf8(out);
    if (format == QLatin1String("json")) {
        out << QString::fromUtf8(json(findings));
    } else {
        for (const Finding& finding : std::as_const(findings))
            out << textLine(finding) << '\n';
    }
    out.flush();
    const bool anyError = std::any_of(findings.cbegin(), findings.cend(),
        [](const Finding& finding) { return finding.severity == Severity::Error; });
    return anyError ? 1 : 0;
}
