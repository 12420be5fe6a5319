#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a queued QCoreApplication::quit(), so the event loop ends as on a
// normal quit: destructors run, databases close and leak checks see a clean exit. A second signal
// while the first is still being handled ends the process at once (the default action).
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers for this process (once; later calls return the same object).
    static TerminationSignals *install();
    ~TerminationSignals() override;

signals:
    void received(int signal);

private:
    TerminationSignals();
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};
