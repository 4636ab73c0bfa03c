// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "ControlsGallery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTextStream>
#include <optional>

namespace {

const char* const GalleryUsage = R"(usage: melodrex-theme-edit controls-gallery [--screenshot PATH]

Shows the toolbar and progress bar controls in their states, in a window;
with --screenshot it writes a PNG picture of them instead and quits.

)";

} // namespace

int runControlsGallery(const QStringList& args)
{
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
        QStringLiteral("write the gallery as a PNG picture to PATH, show no window"), QStringLiteral("PATH"));
    const QList<QCommandLineOption> options = { screenshotOption, mte::app::helpOption() };
    if (const auto done = mte::app::answerHelp(args, QStringLiteral("controls-gallery"),
            GalleryUsage + mte::app::optionsHelp(options) + QLatin1Char('\n') + mte::app::ExitCodesHelp))
        return *done;
    QCommandLineParser parser;
    parser.addOptions(options);
    QString problem;
    if (!parser.parse(QStringList { QStringLiteral("controls-gallery") } + args))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
    else if (parser.values(screenshotOption).size() > 1)
        problem = QStringLiteral("--screenshot given twice");
    else if (parser.isSet(screenshotOption) && parser.value(screenshotOption).isEmpty())
        problem = QStringLiteral("--screenshot wants a path");
    if (!problem.isEmpty()) {
        QTextStream(stderr) << "controls-gallery: " << problem
                            << "\n(see: melodrex-theme-edit controls-gallery --help)\n";
        return 2;
    }
    const QString screenshot = parser.value(screenshotOption);

    // A screenshot needs no window: without a display, use the offscreen platform.
    if (!screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "melodrex-theme-edit";
    static char* argv[] = { name, nullptr };
    std::optional<mte::app::DisplayGuard> guard(std::in_place, QStringLiteral("controls-gallery"));
    QApplication app(argc, argv);
    guard.reset();

    mte::app::ControlsGallery gallery;
    if (screenshot.isEmpty()) {
        gallery.show();
        return app.exec();
    }

    // Laid out and drawn without being shown.
    gallery.ensurePolished();
    gallery.resize(gallery.sizeHint());
    app.processEvents();
    if (!gallery.grab().save(screenshot, "PNG")) {
        QTextStream(stderr) << "controls-gallery: cannot write " << screenshot << "\n";
        return 1;
    }
    return 0;
}
