// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "EndSignals.h"
#include "core/EditorState.h"
#include "core/ThemeCatalog.h"
#include "core/ThemeDocument.h"
#include "core/Version.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/ToolWindow.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QStringConverter>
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

const char* const EditorHelp = R"(
Without a command: the editor. Without --game it works on a copy of the
bundled demo game in the data folder, made at the first start. Given a
theme file PATH/Themes/NAME.ini (as a file manager passes it), it opens
that theme in the game folder PATH, with the skin --skin names or else the
theme's first, and the language --language names or else English. Nothing
may follow --help or --version.

The editor's options:
)";

const char* const CommandsHelp = R"(
Each command's options: melodrex-theme-edit COMMAND --help

)";

void printVersion()
{
    QTextStream(stdout) << "melodrex-theme-edit " << mte::VersionNumber << " (Melodrex Theme Edit v."
                        << mte::VersionLabel << ")\n";
}

// The theme a file names, PATH/Themes/NAME.ini, in the game folder PATH (the
// file's grandparent), as the catalogue lists it; false with why when the
// file is no theme of a game folder.
bool themeOfFile(const QString& path, EditorOptions& options, QString& why)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        why = QStringLiteral("theme file not found: %1").arg(path);
        return false;
    }
    const QString game = QFileInfo(file.absolutePath()).absolutePath();
    const QString wanted = file.canonicalFilePath();
    for (const mte::ThemeEntry& theme : mte::listThemes(game)) {
        if (QFileInfo(theme.file).canonicalFilePath() == wanted) {
            options.game = game;
            options.theme = theme.name;
            return true;
        }
    }
    why = QStringLiteral("not a theme of a game folder: %1 (a theme is an .ini file in the folder Themes "
                         "of the game folder)")
              .arg(path);
    return false;
}

// Done: empty for a run of the editor, else the exit code (help, version, a
// bad argument).
std::optional<int> parseOptions(const QStringList& args, EditorOptions& options)
{
    const QCommandLineOption gameOption(QStringLiteral("game"),
        QStringLiteral("the game folder, stored for the next start"), QStringLiteral("DIR"));
    const QCommandLineOption openOption(QStringLiteral("open"),
        QStringLiteral("open this theme (in DIR/Themes) as the open dialog would"), QStringLiteral("THEME"));
    const QCommandLineOption skinOption(QStringLiteral("skin"),
        QStringLiteral("the skin of the theme to open; of a theme file, default: its first"),
        QStringLiteral("SKIN"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
        QStringLiteral("the language of the theme to open; default: English"), QStringLiteral("LANGUAGE"));
    // For checks: grab the windows after start-up and quit.
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"), QString(), QStringLiteral("PATH"));
    screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("show the version"));
    const QList<QCommandLineOption> all = { gameOption, openOption, skinOption, languageOption,
        screenshotOption, mte::app::helpOption(), versionOption };

    const auto fail = [](const QString& problem) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << "melodrex-theme-edit: " << problem << "\n(see: melodrex-theme-edit --help)\n";
        return 2;
    };
    if (mte::app::wantsHelp(args)) {
        if (const auto extra
            = mte::app::argumentAfter(args, { QStringLiteral("-h"), QStringLiteral("--help") }))
            return fail(QStringLiteral("unexpected argument after --help: %1").arg(*extra));
        QTextStream(stdout) << ProgramUsage << EditorHelp << mte::app::optionsHelp(all) << CommandsHelp
                            << mte::app::ExitCodesHelp;
        return 0;
    }
    QCommandLineParser parser;
    parser.addOptions(all);
    if (!parser.parse(QStringList { QStringLiteral("melodrex-theme-edit") } + args))
        return fail(parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(versionOption)) {
        if (const auto extra = mte::app::argumentAfter(args, { QStringLiteral("--version") }))
            return fail(QStringLiteral("unexpected argument after --version: %1").arg(*extra));
        if (!files.isEmpty())
            return fail(QStringLiteral("unexpected argument: %1").arg(files.first()));
        printVersion();
        return 0;
    }
    if (files.size() > 1)
        return fail(QStringLiteral("one theme file at a time: %1").arg(files.join(QStringLiteral(", "))));
    for (const QCommandLineOption& option : all) {
        if (parser.values(option).size() > 1)
            return fail(QStringLiteral("--%1 given twice").arg(option.names().constLast()));
    }
    const bool fromFile = !files.isEmpty();
    if (fromFile && parser.isSet(openOption))
        return fail(QStringLiteral("give a theme file or --open THEME, not both"));
    if (fromFile && parser.isSet(gameOption))
        return fail(QStringLiteral("a theme file names its game folder: leave out --game"));
    if (!fromFile && !parser.isSet(openOption) && (parser.isSet(skinOption) || parser.isSet(languageOption)))
        return fail(QStringLiteral("--skin and --language belong to --open THEME or a theme file"));
    if (parser.isSet(openOption) && !parser.isSet(skinOption))
        return fail(QStringLiteral("--open THEME needs --skin SKIN"));
    options.game = parser.value(gameOption);
    options.theme = parser.value(openOption);
    options.skin = parser.value(skinOption);
    options.language = parser.value(languageOption);
    options.screenshot = parser.value(screenshotOption);
    if (!options.game.isEmpty() && !QFileInfo(options.game).isDir())
        return fail(QStringLiteral("game folder not found: %1").arg(options.game));
    if (fromFile) {
        QString why;
        if (!themeOfFile(files.first(), options, why))
            return fail(why);
    }
    return std::nullopt;
}

// Written last into a copy of the demo game, so that a folder without it is
// known to be unfinished.
const QString DemoCopyMarker = QStringLiteral(".demo-copy-complete");

bool holdsAnyFile(const QString& folder)
{
    return QDirIterator(
        folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories)
        .hasNext();
}

bool writeMarker(const QString& folder)
{
    QFile marker(QDir(folder).filePath(DemoCopyMarker));
    return marker.open(QIODevice::WriteOnly);
}

// Copies the files of source that target lacks, keeping those it has: a
// finished copy holds the author's edits.
bool copyMissing(const QString& source, const QString& target)
{
    const QDir from(source);
    QDirIterator it(
        source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue; // the sample holds none; never follow one out of it
        const QString dest = QDir(target).filePath(from.relativeFilePath(path));
        if (info.isDir()) {
            if (!QDir().mkpath(dest))
                return false;
            continue;
        }
        if (QFileInfo::exists(dest))
            continue;
        // QFile::copy writes through a temporary file, so no file is left half copied.
        if (!QFile::copy(path, dest))
            return false;
        QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner);
    }
    return true;
}

// A fresh copy is made beside the target and only renamed into place when
// complete; a target without the marker (an older or interrupted copy) is
// finished in place.
bool copyDemoGame(const QString& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".part");
    QDir(partial).removeRecursively();
    if (QFileInfo(target).isDir())
        return copyMissing(source, target) && writeMarker(target);
    if (QDir().mkpath(partial) && copyMissing(source, partial) && writeMarker(partial)
        && QDir().rename(partial, target))
        return true;
    QDir(partial).removeRecursively();
    return false;
}

// The demo game that comes with the program: installed beside it, or in the
// source tree for the program in the build folder (a copy of that program
// elsewhere must not depend on where it was built).
QString demoGameSource()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" MTE_DEMO_GAME_FROM_PROGRAM));
    if (QFileInfo(installed).isDir())
        return installed;
    const QString buildFolder = QFileInfo(QStringLiteral(MTE_BUILD_PROGRAM_DIR)).canonicalFilePath();
    if (!buildFolder.isEmpty() && QFileInfo(programFolder).canonicalFilePath() == buildFolder)
        return QStringLiteral(MTE_SOURCE_DEMO_GAME_DIR);
    return installed;
}

struct DemoGame {
    QString folder; // empty when problem says why
    QString problem;
};

// The bundled demo game, copied once into the user's data folder so that
// edits never touch the program's own copy.
DemoGame demoGameFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return { {}, QStringLiteral("no data folder to copy the demo game into") };
    const QString copy = QDir(data).filePath(QStringLiteral("demo-game"));
    if (QFileInfo::exists(QDir(copy).filePath(DemoCopyMarker)))
        return { copy, {} };
    const QString source = demoGameSource();
    if (!holdsAnyFile(source))
        return { {},
            QStringLiteral("the demo game is missing or empty: %1 (give a game folder with --game DIR)")
                .arg(QDir::toNativeSeparators(source)) };
    if (!QDir().mkpath(data) || !copyDemoGame(source, copy))
        return { {},
            QStringLiteral("cannot copy the demo game into %1").arg(QDir::toNativeSeparators(copy)) };
    return { copy, {} };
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

// Before any window: names the game folder does not list are bad arguments
// (2); a theme without a skin to take, or a game without a language, when
// none was named, is a fault of the files (1).
std::optional<int> checkNames(EditorOptions& options)
{
    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);
    const QString game = QDir::cleanPath(QFileInfo(options.game).absoluteFilePath()) + QLatin1Char('/');
    const std::optional<mte::ThemeEntry> theme = mte::findTheme(game, options.theme);
    if (theme && options.skin.isEmpty()) {
        const QList<mte::SkinEntry> skins = mte::skinsOf(game, *theme);
        if (skins.isEmpty()) {
            err << "melodrex-theme-edit: theme \"" << theme->name
                << "\" has no skin to open it with: " << mte::whyNoSkins(*theme) << "\n";
            return 1;
        }
        options.skin = skins.first().name;
    }
    if (options.language.isEmpty() && mte::listLanguages(game).isEmpty()) {
        err << "melodrex-theme-edit: no language files in " << QDir::toNativeSeparators(game + "Languages")
            << "\n";
        return 1;
    }
    QString unknown;
    if (!mte::findChoice(game, options.theme, options.skin, options.language, &unknown)) {
        err << "melodrex-theme-edit: " << unknown << "\n(see: melodrex-theme-edit --help)\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace

int runEditor(int& argc, char** argv, const QStringList& args)
{
    EditorOptions options;
    if (const auto done = parseOptions(args, options))
        return *done;

    std::optional<mte::app::DisplayGuard> guard(std::in_place, QStringLiteral("melodrex-theme-edit"));
    QApplication app(argc, argv);
    guard.reset();
    QCoreApplication::setApplicationName(QStringLiteral("melodrex-theme-edit"));
    // The desktop entry the windows belong to (for the dock and Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.melodrex.ThemeEdit"));
    // The system's language for the editor's own words, before any window.
    mte::installTranslations(app);

    if (options.game.isEmpty()) {
        const DemoGame demo = demoGameFolder();
        if (demo.folder.isEmpty()) {
            QTextStream(stderr) << "melodrex-theme-edit: " << demo.problem << "\n";
            return 1;
        }
        options.game = demo.folder;
    }
    if (!options.theme.isEmpty()) {
        if (const auto refused = checkNames(options))
            return *refused;
    }

    mte::EditorState state;
    mte::ThemeDocument document(state);
    mte::QtDialogs dialogs;
    mte::MainWindow form(state, document, dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParentWindow(&form);
    // Ended from outside: as Exit, without asking; unsaved edits stay for
    // recovery. A question still open is answered as Escape would, so the
    // command that asked it ends; the theme is closed once the event loop
    // has ended, never inside a drawing pass that yields to it.
    bool endedFromOutside = false;
    std::function<void()> end;
    end = [&form, &end, &endedFromOutside] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // A message box closes with its escape button; other dialogs are rejected.
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog && !qobject_cast<QMessageBox*>(modal))
                dialog->reject();
            else
                modal->close();
            QTimer::singleShot(0, &form, end);
            return;
        }
        endedFromOutside = true;
        QCoreApplication::exit(0);
    };
    mte::app::endOnSignals(&form, [&end] { end(); });
    form.show();
    form.useGameDirectory(options.game);

    if (!options.theme.isEmpty()) {
        QString why;
        // The names were found, so a refusal is a lock, a right or a file.
        // A cancelled question leaves the editor open without a theme, as
        // a cancelled open dialog does.
        if (!form.openTheme(options.theme, options.skin, options.language, &why) && !why.isEmpty()) {
            QTextStream err(stderr);
            err.setEncoding(QStringConverter::Utf8);
            err << "melodrex-theme-edit: " << why << "\n";
            return 1;
        }
    }

    if (!options.screenshot.isEmpty()) {
        // Let the windows be laid out and painted before they are grabbed.
        QTimer::singleShot(300, &app, [&] {
            // The files opened, since the editor's own copies go when it ends.
            for (const auto part : { mte::ThemeDocument::Part::Theme, mte::ThemeDocument::Part::Skin,
                     mte::ThemeDocument::Part::Language }) {
                if (document.isOpen())
                    QTextStream(stdout) << QDir::toNativeSeparators(document.realFile(part)) << "\n";
            }
            const bool saved = grabWindows(form).save(options.screenshot, "PNG");
            if (!saved)
                QTextStream(stderr) << "melodrex-theme-edit: cannot write " << options.screenshot << "\n";
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    // A signal while --open drew the first screen came before the loop ran,
    // when exit() does nothing.
    const int code = endedFromOutside ? 0 : app.exec();
    if (endedFromOutside)
        form.endWithoutAsking();
    return code;
}
