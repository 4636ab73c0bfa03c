/*
 * Builds the help option and the column layout of option lists, looks for a help request in raw
 * arguments, and gives a run its own XDG_RUNTIME_DIR when the present one will not do. The help
 * functions keep no state and leave printing to the caller. RuntimeDirectory acts on the process
 * environment: its constructor may make a folder and point the variable at it, and its destructor
 * deletes that folder. Outside Unix it does nothing.
 */
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mte::app {

const char* const ExitCodesHelp = R"(Exit codes:
  0  done
  1  failed, for example a file that cannot be written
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
        // What follows "--" is a plain argument, so a --help there is no request.
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            return true;
    }
    return false;
}

QString optionsHelp(const QList<QCommandLineOption>& options)
{
    QList<QPair<QString, QString>> rows;
    for (const QCommandLineOption& option : options) {
        if (option.flags().testFlag(QCommandLineOption::HiddenFromHelp))
            continue;
        QStringList names;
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
    // Two leading spaces, the widest names and a gap of two: with "--screenshot PATH" (17
    // characters) as the widest, descriptions and their continuation lines start after 21
    // characters.
    const QString indent(width + 4, QLatin1Char(' '));
    for (const auto& row : std::as_const(rows)) {
        QString description = row.second;
        description.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + description + QLatin1Char('\n');
    }
    return text;
}

#ifdef Q_OS_UNIX
namespace {

// As Qt wants it: a folder of this user that only this user may enter.
bool isUsableRuntimeDirectory(const QByteArray& path)
{
    // The mask keeps the setuid, setgid and sticky bits, so 01700 fails just as 0755 does.
    struct stat info { };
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
    if (replace == Replace::MissingOnly && !given.isEmpty() && ::stat(given.constData(), &info) == 0)
        return;
    // mkdtemp writes the final name over the XXXXXX in this buffer, which is why it is modifiable
    // and read again below.
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/melodrex-theme-edit-XXXXXX"));
    if (!::mkdtemp(folder.data())) // made with mode 0700
        return; // Qt then takes its own fallback, with its warning
    made_ = QFile::decodeName(folder);
    qputenv("XDG_RUNTIME_DIR", folder);
}

RuntimeDirectory::~RuntimeDirectory()
{
    // Empty when the given folder was kept or none could be made, so a folder from elsewhere is
    // not deleted.
    if (!made_.isEmpty())
        QDir(made_).removeRecursively();
}
#else
RuntimeDirectory::RuntimeDirectory(Replace) { }
RuntimeDirectory::~RuntimeDirectory() = default;
#endif

} // namespace mte::app
