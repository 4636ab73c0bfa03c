// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeSearch.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {

using namespace mte;

const char* const FindUsage = R"usage(usage: melodrex-theme-edit find --game DIR --theme NAME [--skin] TEXT

Finds TEXT, ignoring letter case, in a theme's tag names, key names and
values, across the 32 screens (the tags the editor lists for each screen),
and prints one line for each line of a file that holds it:

  PATH:LINE: SCREEN: TAG KEY=VALUE

A TEXT with "=" is also looked for across it ("Tex=Button"). PATH is
relative to the game folder; a tag's own line has no KEY=VALUE. A tag
that several screens list is printed under the first. With --skin,
the key names and values of each of the theme's skins (their textures,
name and colour) are searched too, printed with "(skin)" for SCREEN. Put
"--" before a TEXT that starts with "-". The theme's name ignores letter
case.

Exit code 0 when TEXT is found, 1 when it is not or a file cannot be read,
2 for bad arguments or unknown names.

)usage";

QTextStream& utf8(QTextStream& stream)
{
    stream.setEncoding(QStringConverter::Utf8);
    return stream;
}

int fail(const QString& message)
{
    QTextStream err(stderr);
    utf8(err) << "find: " << message << "\n(see: melodrex-theme-edit find --help)\n";
    return 2;
}

QString hitLine(const QString& path, const SearchHit& hit)
{
    QString line
        = QStringLiteral("%1:%2: %3: %4")
              .arg(path)
              .arg(hit.line)
              .arg(hit.file == SearchHit::File::Skin ? QStringLiteral("(skin)") : hit.screen, hit.tag);
    if (!hit.key.isEmpty() || !hit.value.isEmpty())
        line += QLatin1Char(' ') + hit.key + QLatin1Char('=') + hit.value;
    return line;
}

} // namespace

int runFind(const QStringList& args)
{
    const QCommandLineOption gameOption(
        QStringLiteral("game"), QStringLiteral("the game folder"), QStringLiteral("DIR"));
    const QCommandLineOption themeOption(QStringLiteral("theme"),
        QStringLiteral("the theme file's name without \".ini\" (in DIR/Themes)"), QStringLiteral("NAME"));
    const QCommandLineOption skinOption(
        QStringLiteral("skin"), QStringLiteral("search the theme's skins too"));
    const QList<QCommandLineOption> options = { gameOption, themeOption, skinOption, mte::app::helpOption() };
    if (const auto done
        = mte::app::answerHelp(args, QStringLiteral("find"), FindUsage + mte::app::optionsHelp(options)))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(QStringList { QStringLiteral("find") } + args))
        return fail(parser.errorText());
    for (const QCommandLineOption* option : { &gameOption, &themeOption }) {
        if (parser.value(*option).isEmpty())
            return fail(QStringLiteral("missing --%1").arg(option->names().first()));
        if (parser.values(*option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option->names().first()));
    }
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return fail(QStringLiteral("missing TEXT"));
    if (words.size() > 1)
        return fail(QStringLiteral("one TEXT only, not %1 (quote a text with blanks; --skin takes no name)")
                        .arg(words.size()));
    const QString text = words.first();
    if (text.isEmpty())
        return fail(QStringLiteral("TEXT is empty"));

    const QFileInfo gameInfo(parser.value(gameOption));
    if (!gameInfo.isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(parser.value(gameOption)));
    const QString game = QDir::cleanPath(gameInfo.absoluteFilePath()) + QLatin1Char('/');
    const std::optional<ThemeEntry> theme = findTheme(game, parser.value(themeOption));
    if (!theme) {
        QString unknown; // the catalogue's message, which lists the themes
        findChoice(game, parser.value(themeOption), QString(), QString(), &unknown);
        return fail(unknown);
    }

    QTextStream out(stdout);
    utf8(out);
    QTextStream err(stderr);
    utf8(err);
    const QDir gameFolder(game);
    bool found = false;
    bool unreadable = false;
    const auto search = [&](const SearchSources& sources, const QString& file, const QString& error) {
        if (!error.isEmpty()) {
            err << "find: " << error << '\n';
            unreadable = true;
        }
        const QString path = gameFolder.relativeFilePath(file);
        for (const SearchHit& hit : searchTheme(sources, text)) {
            out << hitLine(path, hit) << '\n';
            found = true;
        }
    };
    QString error;
    search(searchSources(theme->file, QString(), &error), theme->file, error);
    if (parser.isSet(skinOption)) {
        for (const SkinEntry& skin : skinsOf(game, *theme)) {
            SearchSources sources = searchSources(QString(), skin.file, &error);
            search(sources, skin.file, error);
        }
    }
    out.flush();
    return found && !unreadable ? 0 : 1;
}
