// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/ScreenCatalogue.h"

#include <QCommandLineParser>
#include <QStringConverter>
#include <QTextStream>

namespace {

const char* const ListScreensUsage = R"(usage: melodrex-theme-edit list-screens

Prints the display names of the game's 32 screens, one per line, in the
order of the editor's screen chooser: the names that --screen of list-tags
and render takes (letter case ignored).

)";

} // namespace

int runListScreens(const QStringList& args)
{
    const QList<QCommandLineOption> options = { mte::app::helpOption() };
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("list-screens"),
            ListScreensUsage + mte::app::optionsHelp(options) + QLatin1Char('\n') + mte::app::ExitCodesHelp))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    QString problem;
    if (!parser.parse(QStringList { QStringLiteral("list-screens") } + args))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
    if (!problem.isEmpty()) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << "list-screens: " << problem << "\n(see: melodrex-theme-edit list-screens --help)\n";
        return 2;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString& name : mte::ScreenCatalogue::displayNames())
        out << name << '\n';
    return 0;
}
