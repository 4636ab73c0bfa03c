#include "CommandLine.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

const char* const ProgramUsage = R"(usage:
  melodrex-theme-edit [--game DIR] [--open THEME --skin SKIN [--language LANGUAGE]]
  melodrex-theme-edit list-tags --game DIR --theme NAME --screen "DISPLAY NAME"
  melodrex-theme-edit render --game DIR --theme NAME --skin NAME [--language NAME]
                      (--screen "DISPLAY NAME" | --all) [--skin-color NAME] [--look editor|game]
                      [--background R,G,B] [--select N] [--quality N] [--quiet] [--jobs N]
                      --out PATH [--sheet FILE]
  melodrex-theme-edit package --game DIR --theme NAME --out FILE.zip
  melodrex-theme-edit check --game DIR --theme NAME [--skin NAME] [--language NAME]
                      [--format text|json]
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

} // namespace

int main(int argc, char** argv)
{
    const char* command = argc > 1 ? argv[1] : "";
    const bool editor = argc < 2 || argv[1][0] == '-';
    const mte::app::RuntimeDirectory runtimeDirectory(editor
            ? mte::app::RuntimeDirectory::Replace::MissingOnly
            : mte::app::RuntimeDirectory::Replace::Unusable);
    if (!std::strcmp(command, "list-tags")) {
        QCoreApplication app(argc, argv);
        return runListTags(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "check")) {
        QCoreApplication app(argc, argv);
        return runCheck(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "find")) {
        QCoreApplication app(argc, argv);
        return runFind(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "package")) {
        QCoreApplication app(argc, argv);
        return runPackage(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "new-theme")) {
        QCoreApplication app(argc, argv);
        return runNewTheme(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "render"))
        return runRender(argsAfter(argc, argv, 2)); // makes its own QGuiApplication
    if (!std::strcmp(command, "controls-gallery"))
        return runControlsGallery(argsAfter(argc, argv, 2)); // makes its own QApplication
    if (argc > 1 && argv[1][0] != '-') {
        QTextStream(stderr) << "unknown command: " << command << "\n" << ProgramUsage;
        return 2;
    }
    // The editor's options, --help and --version.
    return runEditor(argc, argv, argsAfter(argc, argv, 1));
}
