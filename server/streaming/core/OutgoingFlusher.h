#pragma once

#include <QObject>
#include <vector>

class OutgoingQueue;

// The queues that hold bytes not yet handed to the kernel, flushed together:
// after each read of any connection (so a publisher's read reaches every
// player in one write each) and, for bytes pushed outside a read (timers,
// answers of the session check), on the next event-loop turn.
class OutgoingFlusher : public QObject
{
public:
    explicit OutgoingFlusher(QObject *parent = nullptr);

    void add(OutgoingQueue *queue);
    void remove(OutgoingQueue *queue);
    void flushAll();

private:
    std::vector<OutgoingQueue *> m_waiting;
    bool m_scheduled = false;
};
