// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/EditorState.h"
#include "core/Settings.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeCopy.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {

// Checks the arguments of new-theme and hands the copying to mte::copyTheme; the rest is messages,
// streams and exit codes. runNewTheme makes its checks in order and leaves through fail at the
// first that does not hold, so copyTheme is reached only with a known theme that has skins. Exit
// code 2 stands for arguments at fault and 1 for trouble with the files. After a copy, stdout gets
// the list of made files, while failures and notes go to stderr.
const char* const NewThemeUsage = R"(usage: melodrex-theme-edit new-theme --game DIR --from THEME --name NEW

Makes the theme NEW from THEME, as authors start theirs: Themes/NEW.ini and
Skins/NEW/ with each of THEME's skin files and the pictures they name. The
copies keep their bytes, code page and line endings; [Theme] Name= of the
new theme and [Skin] Theme= of each skin become NEW, and so does a skin's
[Skin] Name= where it named THEME. A name that a theme or a folder of Skins
has already (letter case ignored), or that no file can have, is refused.
Made whole or not at all. Prints each file made, relative to DIR, one per
line; a picture a skin names that is not there is said on stderr.

)";

// Gives the same stream back, so that setting the encoding and the first write can be one
// expression, as in fail.
QTextStream& utf8(QTextStream& stream)
{
    stream.setEncoding(QStringConverter::Utf8);
    return stream;
}

// Returns the code it was given, so a caller can tell the fault and leave in one return statement.
int fail(const QString& message, int exitCode = 2)
{
    QTextStream err(stderr);
    utf8(err) << "new-theme: " << message;
    if (exitCode == 2)
        err << "\n(see: melodrex-theme-edit new-theme --help)";
    err << '\n';
    return exitCode;
}

} // namespace

int runNewTheme(const QStringList& args)
{
    const QCommandLineOption gameOption(
        QStringLiteral("game"), QStringLiteral("the game folder"), QStringLiteral("DIR"));
    const QCommandLineOption fromOption(QStringLiteral("from"),
        QStringLiteral("the theme to start from, its file's name without \".ini\""), QStringLiteral("THEME"));
    const QCommandLineOption nameOption(
        QStringLiteral("name"), QStringLiteral("the new theme's name"), QStringLiteral("NEW"));
    const QList<QCommandLineOption> options = { gameOption, fromOption, nameOption, mte::app::helpOption() };
    // Asked before the parser runs, so help is answered even though the required options are
    // missing.
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("new-theme"),
            NewThemeUsage + mte::app::optionsHelp(options) + QLatin1Char('\n') + mte::app::ExitCodesHelp))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    // The parser takes the first string for the program's name and skips it; without the name put
    // in front, the first real argument would be lost.
    if (!parser.parse(QStringList { QStringLiteral("new-theme") } + args))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    // "--name=" counts as set but is empty, hence both tests. value() gives the last of repeated
    // values, so a second one would win silently if it were not refused.
    for (const QCommandLineOption* option : { &gameOption, &fromOption, &nameOption }) {
        if (!parser.isSet(*option) || parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }

    const QFileInfo folder(parser.value(gameOption));
    if (!folder.isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(parser.value(gameOption)));
    mte::EditorState state;
    // cleanPath drops a trailing slash, so /g/x and /g/x/ both become /g/x/.
    mte::useGameFolder(state, QDir::cleanPath(folder.absoluteFilePath()) + QLatin1Char('/'));
    const QString game = state.game.directory();

    const QString from = parser.value(fromOption);
    const std::optional<mte::ThemeEntry> theme = mte::findTheme(game, from);
    if (!theme) {
        QString unknown; // the catalogue's message, which lists the themes
        mte::findChoice(game, from, QString(), QString(), &unknown);
        return fail(unknown);
    }
    // The theme's files, not the arguments, are at fault.
    if (mte::skinsOf(game, *theme).isEmpty())
        return fail(
            QStringLiteral("theme \"%1\" has no skin to copy: %2").arg(theme->name, mte::whyNoSkins(*theme)),
            1);
    const mte::CopyResult made = mte::copyTheme(game, *theme, parser.value(nameOption));
    if (!made)
        return fail(made.message, made.status == mte::CopyResult::Status::Refused ? 2 : 1);

    QTextStream out(stdout);
    utf8(out);
    for (const QString& file : made.made)
        out << file << '\n';
    // Locals are destroyed in reverse order: without this flush, a short list would come out after
    // the notes written to err.
    out.flush();
    QTextStream err(stderr);
    utf8(err);
    for (const QString& picture : made.missing)
        err << "new-theme: not copied, not in its skin's folder: " << picture << '\n';
    return 0;
}
