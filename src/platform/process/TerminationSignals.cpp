#include "platform/process/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler may only write to a pipe: the event loop reads the other end.
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_pending = 0;
TerminationSignals *g_instance = nullptr;

void onSignal(int signal)
{
    if (g_pending) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_pending = 1;
    const char byte = char(signal);
    if (::write(g_pipe[1], &byte, 1) < 0)
        g_pending = 0; // the pipe is full: a signal is already on its way
}
} // namespace

TerminationSignals *TerminationSignals::install()
{
    if (!g_instance)
        g_instance = new TerminationSignals;
    return g_instance;
}

TerminationSignals::TerminationSignals() : QObject(QCoreApplication::instance())
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Past the event loop nobody reads the pipe: the signals act as they would by default.
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    g_instance = nullptr;
}

void TerminationSignals::readPending()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
        emit received(int(byte));
        // Queued: whatever runs now finishes before the loop ends.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
}
