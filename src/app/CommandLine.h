// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the program's and every command's command line share.
namespace mte::app {

// The exit codes every command gives, as the helps list them.
extern const char* const ExitCodesHelp;

QCommandLineOption helpOption();

// -h or --help anywhere before "--", even after a bad argument, so that help
// is never refused.
bool wantsHelp(const QStringList& args);

// Help and --version end a command line: the first argument after the first
// of flags (before "--"), which is a bad argument; none when nothing follows.
std::optional<QString> argumentAfter(const QStringList& args, const QStringList& flags);

// A command's -h or --help: prints help and gives 0, or refuses an argument
// after the flag with 2; none when args ask for no help.
std::optional<int> answerHelp(const QStringList& args, const QString& command, const QString& help);

// "  --game DIR      the game folder", one line per option the help shows,
// the descriptions in one column.
QString optionsHelp(const QList<QCommandLineOption>& options);

// When XDG_RUNTIME_DIR is unset or unusable, Qt warns on stderr; pointing it
// at a private folder of this run (made here, removed at exit) keeps the
// commands' output their own. Call before any Q*Application exists. The
// editor keeps a folder that exists even when its mode is off: a display
// server's socket may live there.
class RuntimeDirectory {
public:
    enum class Replace { Unusable, MissingOnly };
    explicit RuntimeDirectory(Replace replace);
    ~RuntimeDirectory();
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

private:
    QString made_;
};

// Where no display can be reached, Qt ends the program while its
// application is made, with abort() and lines that suggest reinstalling it.
// While a DisplayGuard lives, Qt's messages are held back: the fatal one is
// answered with one line ("WHO: no display ...") and exit code 1, the others
// go on when the guard ends. Make it just before the Q*Application.
class DisplayGuard {
public:
    explicit DisplayGuard(const QString& who);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace mte::app
