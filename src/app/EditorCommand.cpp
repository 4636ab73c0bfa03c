#include "Commands.h"
#include "core/EditorState.h"
#include "core/ThemeDocument.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/ToolWindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <optional>

namespace {

struct EditorOptions {
    QString game;
    QString theme;
    QString skin;
    QString language; // empty: English, or the first language when there is none
    QString screenshot; // for checks: grab the windows after start-up and quit
};

std::optional<QString> parseOptions(const QStringList& args, EditorOptions& options)
{
    static const QStringList valued = { "--game", "--open", "--skin", "--language", "--screenshot" };
    QHash<QString, QString> given;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!valued.contains(arg))
            return QStringLiteral("unknown option: %1").arg(arg);
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(arg);
        if (given.contains(arg))
            return QStringLiteral("%1 given twice").arg(arg);
        given.insert(arg, args.at(++i));
    }
    if (!given.contains("--open") && (given.contains("--skin") || given.contains("--language")))
        return QStringLiteral("--skin and --language belong to --open THEME");
    if (given.contains("--open") && !given.contains("--skin"))
        return QStringLiteral("--open THEME needs --skin SKIN");
    options.game = given.value("--game");
    options.theme = given.value("--open");
    options.skin = given.value("--skin");
    options.language = given.value("--language", options.language);
    options.screenshot = given.value("--screenshot");
    if (!options.game.isEmpty() && !QFileInfo(options.game).isDir())
        return QStringLiteral("game folder not found: %1").arg(options.game);
    return std::nullopt;
}

// Copies a folder tree; a half-made copy is never taken for a whole one,
// since it only gets its final name when complete.
bool copyTree(const QString& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".part");
    QDir(partial).removeRecursively();
    const QDir from(source);
    QDirIterator it(
        source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    if (!QDir().mkpath(partial))
        return false;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString dest = QDir(partial).filePath(from.relativeFilePath(path));
        if (info.isSymLink())
            continue; // the sample holds none; never follow one out of it
        if (info.isDir() ? !QDir().mkpath(dest) : !QFile::copy(path, dest))
            return false;
        if (info.isFile())
            QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner);
    }
    return QDir().rename(partial, target);
}

// The bundled demo game, copied once into the user's data folder so that
// edits never touch the repository's sample.
std::optional<QString> demoGameFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return std::nullopt;
    const QString copy = QDir(data).filePath(QStringLiteral("demo-game"));
    if (QFileInfo(copy).isDir())
        return copy;
    if (!QDir().mkpath(data) || !copyTree(QStringLiteral(MTE_DEMO_GAME_DIR), copy))
        return std::nullopt;
    return copy;
}

// On a real display the whole screen, as the author sees it; elsewhere both
// windows side by side, the tool window at the right when it is open.
QImage grabWindows(mte::MainWindow& main)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            return screen->grabWindow(0).toImage();
    }
    const QPixmap left = main.grab();
    const QPixmap right = main.toolWindow() ? main.toolWindow()->grab() : QPixmap();
    QImage image(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, left);
    if (!right.isNull())
        painter.drawPixmap(left.width(), 0, right);
    return image;
}

} // namespace

int runEditor(int& argc, char** argv, const QStringList& args)
{
    EditorOptions options;
    if (const auto problem = parseOptions(args, options)) {
        QTextStream(stderr) << "melodrex-theme-edit: " << *problem << "\n";
        return 2;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("melodrex-theme-edit"));

    if (options.game.isEmpty()) {
        const std::optional<QString> demo = demoGameFolder();
        if (!demo) {
            QTextStream(stderr) << "melodrex-theme-edit: cannot copy the demo game into "
                                << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) << "\n";
            return 1;
        }
        options.game = *demo;
    }

    mte::EditorState state;
    mte::ThemeDocument document(state);
    mte::QtDialogs dialogs;
    mte::MainWindow form(state, document, dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParentWindow(&form);
    form.show();
    form.useGameDirectory(options.game);

    if (!options.theme.isEmpty()) {
        QString why;
        if (!form.openTheme(options.theme, options.skin, options.language, &why)) {
            QTextStream(stderr) << "melodrex-theme-edit: " << why << "\n";
            return 2;
        }
    }

    if (!options.screenshot.isEmpty()) {
        // Let the windows be laid out and painted before they are grabbed.
        QTimer::singleShot(300, &app, [&] {
            const bool saved = grabWindows(form).save(options.screenshot, "PNG");
            if (!saved)
                QTextStream(stderr) << "melodrex-theme-edit: cannot write " << options.screenshot << "\n";
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
