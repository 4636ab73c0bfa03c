// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/ThemePackage.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {

// Checks the arguments of package, lets mte::packageContents gather what belongs to the theme, and
// lets mte::writePackage write the archive. Each step needs the one before it, and a failure
// leaves at once through fail with its exit code. Nothing is listed until the archive is written,
// so after a failure stdout has no file names that a reader could take for packed ones.
const char* const PackageUsage = R"(usage: melodrex-theme-edit package --game DIR --theme NAME --out FILE.zip

Writes a theme as one zip archive to send: the theme file, its skins and the
pictures they name, as they lie in the game folder, with a short readme of
what is inside; nothing of the editor's. A theme open in the editor is packed
as last saved. Prints the files it packed, one per line.

)";

// The hint at the help goes with code 2 alone, where the arguments are at fault; with code 1 just
// the message is told.
int fail(const QString& message, int exitCode = 2)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    err << "package: " << message << "\n";
    if (exitCode == 2)
        err << "(see: melodrex-theme-edit package --help)\n";
    return exitCode;
}

} // namespace

int runPackage(const QStringList& args)
{
    const QCommandLineOption gameOption(
        QStringLiteral("game"), QStringLiteral("the game folder"), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(QStringLiteral("theme"),
        QStringLiteral("the theme file's name without \".ini\" (in DIR/Themes)"), QStringLiteral("NAME"));
    const QCommandLineOption outOption(QStringLiteral("out"),
        QStringLiteral("the .zip file to write; an existing one is replaced"), QStringLiteral("FILE.zip"));
    const QList<QCommandLineOption> options = { gameOption, themeOption, outOption, mte::app::helpOption() };
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("package"),
            PackageUsage + mte::app::optionsHelp(options) + QLatin1Char('\n') + mte::app::ExitCodesHelp))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(QStringList { QStringLiteral("package") } + args))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    for (const QCommandLineOption* option : { &gameOption, &themeOption, &outOption }) {
        if (!parser.isSet(*option) || parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }
    const QString out = parser.value(outOption);
    // Only what follows the last dot counts, in any letter case: "a.v2.ZIP" passes, "a.zip.bak"
    // does not.
    if (QFileInfo(out).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("--out wants a .zip file: %1").arg(out));
    const QString game = parser.value(gameOption);
    if (!QFileInfo(game).isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(game));

    QString why;
    const std::optional<mte::PackageContents> contents
        = mte::packageContents(game, parser.value(themeOption), &why);
    // The exit code hangs on the wording of the message: one that begins with "unknown " blames
    // the arguments and gives 2, any other gives 1. Rewording such a message in packageContents
    // changes what scripts see.
    if (!contents)
        return fail(why, why.startsWith(QLatin1String("unknown ")) ? 2 : 1);
    if (const mte::WriteResult written = mte::writePackage(*contents, out); !written)
        return fail(written.error, 1);

    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    // Notes do not count as failure: the archive is written by now and the exit code stays 0.
    for (const QString& note : contents->notes)
        err << "package: note: " << note << '\n';
    QTextStream listing(stdout);
    listing.setEncoding(QStringConverter::Utf8);
    // The readme has a line of its own ahead of the files, so a package with five entries in
    // contents->files prints six lines.
    listing << mte::packageReadmeName(*contents) << '\n';
    for (const mte::PackageFile& file : contents->files)
        listing << file.archivePath << '\n';
    return 0;
}
