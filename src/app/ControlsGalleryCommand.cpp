#include "Commands.h"
#include "ControlsGallery.h"

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

int runControlsGallery(const QStringList& args)
{
    QString screenshot;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--screenshot") && i + 1 < args.size()) {
            screenshot = args.at(++i);
        } else {
            QTextStream(stderr) << "controls-gallery: unexpected argument: " << args.at(i) << "\n"
                                << "usage: melodrex-theme-edit controls-gallery [--screenshot PATH]\n";
            return 2;
        }
    }

    // A screenshot needs no window: without a display, use the offscreen platform.
    if (!screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "melodrex-theme-edit";
    static char* argv[] = { name, nullptr };
    QApplication app(argc, argv);

    mte::app::ControlsGallery gallery;
    if (screenshot.isEmpty()) {
        gallery.show();
        return app.exec();
    }

    gallery.setAttribute(Qt::WA_DontShowOnScreen); // lay out and draw without a window on screen
    gallery.show();
    gallery.resize(gallery.sizeHint());
    app.processEvents();
    if (!gallery.grab().save(screenshot, "PNG")) {
        QTextStream(stderr) << "controls-gallery: cannot write " << screenshot << "\n";
        return 1;
    }
    return 0;
}
