// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstring>

// Picks what the program does from its first argument. main sorts that word into a known command,
// a start of the editor, or an error that prints this usage text and returns 2. Commands in the
// CoreCommands table run under a QCoreApplication made here; render, controls-gallery and the
// editor are called without one. Each gets its arguments as a QStringList from argsAfter, and its
// return value becomes the exit code.
const char* const ProgramUsage = R"(usage:
  melodrex-theme-edit [--game DIR] [--open THEME --skin SKIN [--language LANGUAGE]]
  melodrex-theme-edit [--skin SKIN] [--language LANGUAGE] PATH/Themes/NAME.ini
  melodrex-theme-edit list-tags --game DIR --theme NAME --screen "DISPLAY NAME"
  melodrex-theme-edit list-screens
  melodrex-theme-edit render --game DIR --theme NAME --skin NAME [--language NAME]
                      (--screen "DISPLAY NAME" | --all) [--skin-color NAME] [--look editor|game]
                      [--background R,G,B] [--select N] [--quality N] [--quiet] [--jobs N]
                      --out PATH [--sheet FILE]
  melodrex-theme-edit package --game DIR --theme NAME --out FILE.zip
  melodrex-theme-edit check --game DIR --theme NAME [--skin NAME] [--language NAME|all]
                      [--format text|json] [--severity error|warning|note]
                      [--only CHECK[,CHECK]] [--ignore CHECK[,CHECK]] [--fix CHECK[,CHECK]]
  melodrex-theme-edit find --game DIR --theme NAME [--skin] TEXT
  melodrex-theme-edit controls-gallery [--screenshot PATH]
  melodrex-theme-edit new-theme --game DIR --from THEME --name NEW
  melodrex-theme-edit --help | --version
)";

namespace {

QStringList argsAfter(int argc, char** argv, int first)
{
    QStringList args;
    for (int i = first; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// Commands that need no Q*Application of their own making.
const struct {
    const char* name;
    int (*run)(const QStringList&);
} CoreCommands[] = {
    { "list-tags", runListTags },
    { "list-screens", runListScreens },
    { "check", runCheck },
    { "find", runFind },
    { "package", runPackage },
    { "new-theme", runNewTheme },
};

// A first word that is no command but a file for the editor to open: one
// that names a path or a .ini file (a file named like a command: ./NAME).
bool isThemePath(const char* word)
{
    const QString path = QString::fromLocal8Bit(word);
    return path.contains(QLatin1Char('/')) || path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
        || QFileInfo::exists(path);
}

} // namespace

int main(int argc, char** argv)
{
    // With no argument the command is an empty string, so the strcmp calls below never get a null
    // pointer.
    const char* command = argc > 1 ? argv[1] : "";
    bool known = !std::strcmp(command, "render") || !std::strcmp(command, "controls-gallery");
    for (const auto& core : CoreCommands)
        known = known || !std::strcmp(command, core.name);
    // No argument, a leading dash or a theme path means the editor, so --help and --version land
    // there too. The argc test comes first because argv[1] is only a string when an argument
    // exists.
    const bool editor = !known && (argc < 2 || argv[1][0] == '-' || isThemePath(argv[1]));
    if (!known && !editor) {
        QTextStream(stderr) << "unknown command: " << command << "\n" << ProgramUsage;
        return 2;
    }
    // Stands before every application object and lives until main returns, so it outlasts
    // whichever command runs.
    const mte::app::RuntimeDirectory runtimeDirectory(editor
            ? mte::app::RuntimeDirectory::Replace::MissingOnly
            : mte::app::RuntimeDirectory::Replace::Unusable);
    for (const auto& core : CoreCommands) {
        if (!std::strcmp(command, core.name)) {
            QCoreApplication app(argc, argv);
            // Starts at 2 to drop the program name and the command: for find --skin TEXT the list
            // is --skin, TEXT. The editor's list starts at 1, since its first word is already an
            // option or a file.
            return core.run(argsAfter(argc, argv, 2));
        }
    }
    if (!std::strcmp(command, "render"))
        return runRender(argsAfter(argc, argv, 2)); // makes its own QGuiApplication
    if (!std::strcmp(command, "controls-gallery"))
        return runControlsGallery(argsAfter(argc, argv, 2)); // makes its own QApplication
    // The editor: its options, a theme file, --help and --version.
    return runEditor(argc, argv, argsAfter(argc, argv, 1));
}
