// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mte::test {

// How one run of the program ended. exitCode is -1 after a crash or when the
// run was stopped for taking too long.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString errors() const { return QString::fromLocal8Bit(err); }
};

struct RunOptions {
    // The editor by default, or a copy of it laid out as a test needs.
    QString program = QStringLiteral(MTE_BINARY);
    // Added to the environment, which always has the offscreen platform and,
    // unless given here, a temporary XDG_CONFIG_HOME of the run's own.
    QMap<QString, QString> environment;
    int timeoutMs = 120000;
};

// Runs the program with args and waits for it; a hang is a failed run, not a
// stuck test.
ProgramRun runProgram(const QStringList& args, const RunOptions& options = {});

} // namespace mte::test
