// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace mte::app {

namespace {

int signalSockets[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    (void)!::write(signalSockets[0], &byte, 1);
}

} // namespace

void endOnSignals(QObject* context, std::function<void()> end)
{
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, end = std::move(end)] {
        char byte = 0;
        (void)!::read(signalSockets[1], &byte, 1);
        notifier->setEnabled(false); // once is enough
        end();
    });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : { SIGTERM, SIGHUP, SIGINT })
        ::sigaction(number, &action, nullptr);
}

} // namespace mte::app
