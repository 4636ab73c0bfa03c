// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace mte::test {

ProgramRun runProgram(const QStringList& args, const RunOptions& options)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings of the run's own, never the real ~/.config, unless the test
    // keeps them somewhere.
    const QTemporaryDir configHome;
    if (!configHome.isValid())
        return { -1, {}, QByteArray("cannot make a temporary configuration folder") };
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    for (auto it = options.environment.cbegin(); it != options.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(options.program, args);
    if (!process.waitForFinished(options.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return { -1, process.readAllStandardOutput(),
            process.readAllStandardError() + QByteArray("\n(did not finish within ")
                + QByteArray::number(options.timeoutMs / 1000) + QByteArray(" s)") };
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError() };
}

} // namespace mte::test
