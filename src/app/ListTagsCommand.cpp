// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeSession.h"

#include <QCommandLineParser>
#include <QStringConverter>
#include <QTextStream>

namespace {

const char* const ListTagsUsage
    = R"(usage: melodrex-theme-edit list-tags --game DIR --theme NAME --screen "DISPLAY NAME"

Prints the tags of one screen of a theme, one per line, in the order the
editor's tag list shows them.

)";

// Returns the exit code for wrong input, so that a caller can report and leave in one statement.
int fail(const QString& message)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    err << "list-tags: " << message << "\n(see: melodrex-theme-edit list-tags --help)\n";
    return 2;
}

} // namespace

int runListTags(const QStringList& args)
{
    const QCommandLineOption gameOption(
        QStringLiteral("game"), QStringLiteral("the game folder"), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(QStringLiteral("theme"),
        QStringLiteral("the theme file's name without \".ini\" (in DIR/Themes)"), QStringLiteral("NAME"));
    const QCommandLineOption screenOption(QStringLiteral("screen"),
        QStringLiteral("the screen's display name, for example \"Main Screen\" (see list-screens)"),
        QStringLiteral("NAME"));
    const QList<QCommandLineOption> options
        = { gameOption, themeOption, screenOption, mte::app::helpOption() };
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("list-tags"),
            ListTagsUsage + mte::app::optionsHelp(options) + QLatin1Char('\n') + mte::app::ExitCodesHelp))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(QStringList { QStringLiteral("list-tags") } + args))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    for (const QCommandLineOption* option : { &gameOption, &themeOption, &screenOption }) {
        if (!parser.isSet(*option) || parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }

    mte::EditorState state;
    state.screens.fill();

    const QString screen = mte::ScreenCatalogue::displayNameOf(parser.value(screenOption));
    if (screen.isEmpty())
        return fail(QStringLiteral("unknown screen \"%1\"; the screens are:\n  %2")
                        .arg(parser.value(screenOption),
                            mte::ScreenCatalogue::displayNames().join(QStringLiteral("\n  "))));

    // Only a theme the game folder lists, found as the editor finds it.
    const QString theme = parser.value(themeOption);
    const QString game = parser.value(gameOption);
    const std::optional<mte::ThemeEntry> found = mte::findTheme(game, theme);
    if (!found) {
        QString unknown; // the catalogue's message, which lists the themes
        mte::findChoice(game, theme, QString(), QString(), &unknown);
        return fail(unknown);
    }

    mte::pointAt(state, { found->file, {}, {}, {} });
    const bool ok = mte::listScreenTags(state, screen);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString& tag : state.listing.tags())
        out << tag << '\n';
    out.flush();
    if (!ok) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << "list-tags: " << state.status.text() << '\n';
        return 1;
    }
    return 0;
}
