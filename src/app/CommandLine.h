#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// What the program's and every command's command line share.
namespace mte::app {

// The exit codes every command gives, as the helps list them.
extern const char* const ExitCodesHelp;

QCommandLineOption helpOption();

// -h or --help anywhere before "--", even after a bad argument, so that help
// is never refused.
bool wantsHelp(const QStringList& args);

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

} // namespace mte::app
