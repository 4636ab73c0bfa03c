#include "Commands.h"
#include "core/Version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

namespace {

const char* const Usage = R"(usage:
  melodrex-theme-edit [--game DIR] [--open THEME --skin SKIN --language LANGUAGE]
  melodrex-theme-edit list-tags --game DIR --theme NAME --screen "DISPLAY NAME"
  melodrex-theme-edit render --game DIR --theme NAME --skin NAME [--language NAME]
                      (--screen "DISPLAY NAME" | --all) [--skin-color NAME]
                      [--background R,G,B] [--select N] --out PATH
  melodrex-theme-edit check --game DIR --theme NAME [--skin NAME] [--language NAME]
                      [--format text|json]
  melodrex-theme-edit controls-gallery [--screenshot PATH]
  melodrex-theme-edit --help | --version
)";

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
    if (!std::strcmp(command, "--help") || !std::strcmp(command, "-h")) {
        QTextStream(stdout) << Usage;
        return 0;
    }
    if (!std::strcmp(command, "--version")) {
        QTextStream(stdout) << "melodrex-theme-edit " << mte::VersionNumber << " (Melodrex Theme Edit v."
                            << mte::VersionLabel << ")\n";
        return 0;
    }
    if (!std::strcmp(command, "list-tags")) {
        QCoreApplication app(argc, argv);
        return runListTags(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "check")) {
        QCoreApplication app(argc, argv);
        return runCheck(argsAfter(argc, argv, 2));
    }
    if (!std::strcmp(command, "render"))
        return runRender(argsAfter(argc, argv, 2)); // makes its own QGuiApplication
    if (!std::strcmp(command, "controls-gallery"))
        return runControlsGallery(argsAfter(argc, argv, 2)); // makes its own QApplication
    if (argc > 1 && argv[1][0] != '-') {
        QTextStream(stderr) << "unknown command: " << command << "\n" << Usage;
        return 2;
    }
    return runEditor(argc, argv, argsAfter(argc, argv, 1));
}
