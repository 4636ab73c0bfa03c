// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mte::app {

// Prints help text, settles exit codes and prepares the process for Qt before an application
// object exists. answerHelp relies on wantsHelp and argumentAfter, which both stop looking at
// "--". RuntimeDirectory and DisplayGuard work through state shared by the whole file: the first
// notes its folder in runtimeFolderMade, so that holdMessage, the handler the second installs, can
// delete it before ending the process. Because that state is global, two live guards would
// overwrite each other's.
const char* const ExitCodesHelp = R"(Exit codes:
  0  done
  1  failed, for example a theme another editor holds, or a file or
     folder that cannot be read or written
  2  bad arguments or unknown names
)";

QCommandLineOption helpOption()
{
    return QCommandLineOption(
        QStringList { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("show this text"));
}

bool wantsHelp(const QStringList& args)
{
    for (const QString& arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            return true;
    }
    return false;
}

std::optional<QString> argumentAfter(const QStringList& args, const QStringList& flags)
{
    // The order of args decides, not that of flags. For "-h x --help" the result is "x". A "--"
    // right after the flag is returned too, as it is simply the next argument.
    for (qsizetype i = 0; i < args.size() && args.at(i) != QLatin1String("--"); ++i) {
        if (flags.contains(args.at(i)))
            return i + 1 < args.size() ? std::optional(args.at(i + 1)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> answerHelp(const QStringList& args, const QString& command, const QString& help)
{
    if (!wantsHelp(args))
        return std::nullopt;
    // wantsHelp has already found a flag before "--", so an empty result here means that the flag
    // is the last argument.
    if (const auto extra = argumentAfter(args, { QStringLiteral("-h"), QStringLiteral("--help") })) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << command << ": unexpected argument after --help: " << *extra << "\n(see: melodrex-theme-edit "
            << command << " --help)\n";
        return 2;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << help;
    return 0;
}

QString optionsHelp(const QList<QCommandLineOption>& options)
{
    QList<QPair<QString, QString>> rows;
    for (const QCommandLineOption& option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        QStringList names;
        // One-letter names get one dash and longer ones two, so h and help become "-h, --help".
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        rows.append({ left, option.description() });
    }
    qsizetype width = 0;
    for (const auto& row : std::as_const(rows))
        width = std::max(width, row.first.size());
    QString text;
    // Two leading spaces plus a gap of two after the widest left part make 4. With "-h, --help" as
    // the widest, width is 10 and descriptions start after 14 characters, also on their
    // continuation lines.
    const QString indent(width + 4, QLatin1Char(' '));
    for (const auto& row : std::as_const(rows)) {
        QString description = row.second;
        description.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + description + QLatin1Char('\n');
    }
    return text;
}

namespace {

// The private runtime folder of this run, for an end that skips destructors.
QString runtimeFolderMade;

// A copy of one message. The context's pointers need not outlive the handler call, so its strings
// are copied into byte arrays.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler handlerBeforeGuard = nullptr;
QList<HeldMessage> heldMessages;
QString guardedProgram;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Other messages are queued for the guard's destructor. A fatal one goes on below and does not
    // return.
    if (type != QtFatalMsg) {
        heldMessages.append({ type, context.file, context.line, context.function, context.category, text });
        return;
    }
    // Qt's reason is in the platform's warning before this message, which
    // only lists its plugins: "could not connect to display :99".
    QString reason;
    // The first match wins, so later platform messages do not replace the reason.
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        if (message.category.startsWith("qt.qpa") && message.type != QtDebugMsg) {
            reason = message.text.simplified();
            break;
        }
    }
    // Two empty variables outrank any reason found above. The first line of the fatal text is the
    // last resort.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        reason = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    else if (reason.isEmpty())
        reason = text.section(QLatin1Char('\n'), 0, 0).simplified();
    const QString line
        = QStringLiteral("%1: no display to show a window on: %2; start it in a desktop session\n")
              .arg(guardedProgram, reason);
    // _Exit need not flush stdio buffers, so output already written to stdout is pushed out here,
    // ahead of the error line.
    std::fflush(stdout);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (!runtimeFolderMade.isEmpty())
        QDir(runtimeFolderMade).removeRecursively();
    // Qt is half made: no destructors, no atexit handlers.
    std::_Exit(1);
}

} // namespace

DisplayGuard::DisplayGuard(const QString& who)
{
    guardedProgram = who;
    heldMessages.clear();
    // Installed last, since a message may arrive at once and holdMessage uses the name and the
    // list set above.
    handlerBeforeGuard = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard()
{
    // The old handler returns before the replay, so a message raised meanwhile goes to it and not
    // into the held list.
    qInstallMessageHandler(handlerBeforeGuard);
    const QList<HeldMessage> held = std::exchange(heldMessages, {});
    for (const HeldMessage& message : held) {
        // Null strings were stored as empty arrays and become null again here. The context points
        // into held, which outlives the call.
        const QMessageLogContext context(message.file.isEmpty() ? nullptr : message.file.constData(),
            message.line, message.function.isEmpty() ? nullptr : message.function.constData(),
            message.category.isEmpty() ? nullptr : message.category.constData());
        if (handlerBeforeGuard)
            handlerBeforeGuard(message.type, context, message.text);
    }
}

#ifdef Q_OS_UNIX
namespace {

// As Qt wants it: a folder of this user that only this user may enter.
bool isUsableRuntimeDirectory(const QByteArray& path)
{
    struct stat info { };
    // info is read only after stat succeeds. The mask 07777 covers the setuid, setgid and sticky
    // bits too, so mode 01700 is refused as well as 0755.
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

} // namespace

RuntimeDirectory::RuntimeDirectory(Replace replace)
{
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    if (isUsableRuntimeDirectory(given))
        return;
    struct stat info { };
    // A folder with mode 0755 is kept under MissingOnly but replaced under Unusable. An unset
    // variable or a path that stat cannot reach leads to a new folder in both cases.
    if (replace == Replace::MissingOnly && !given.isEmpty() && ::stat(given.constData(), &info) == 0)
        return;
    // mkdtemp writes the real name over the six X's, so this must be a modifiable buffer;
    // afterwards folder holds the final path.
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/melodrex-theme-edit-XXXXXX"));
    if (!::mkdtemp(folder.data())) // made with mode 0700
        return; // Qt then takes its own fallback, with its warning
    // Set only after success: an empty made_ tells the destructor that there is nothing to delete,
    // so a folder the user supplied is left alone.
    made_ = QFile::decodeName(folder);
    runtimeFolderMade = made_;
    qputenv("XDG_RUNTIME_DIR", folder);
}

RuntimeDirectory::~RuntimeDirectory()
{
    if (!made_.isEmpty())
        QDir(made_).removeRecursively();
    runtimeFolderMade.clear();
}
#else
RuntimeDirectory::RuntimeDirectory(Replace) { }
RuntimeDirectory::~RuntimeDirectory() = default;
#endif

} // namespace mte::app
