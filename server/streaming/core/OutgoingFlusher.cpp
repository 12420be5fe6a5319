/*
 * Collects the queues that have bytes to send and flushes them together, with at most one posted
 * flush outstanding at a time.
 */
#include "core/OutgoingFlusher.h"

#include "core/OutgoingQueue.h"

#include <algorithm>

OutgoingFlusher::OutgoingFlusher(QObject *parent) : QObject(parent) {}

void OutgoingFlusher::add(OutgoingQueue *queue)
{
    m_waiting.push_back(queue);
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            flushAll();
        },
        Qt::QueuedConnection);
}

void OutgoingFlusher::remove(OutgoingQueue *queue)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), queue), m_waiting.end());
}

void OutgoingFlusher::flushAll()
{
    // A flush never pushes, so nothing joins the list while it is walked.
    std::vector<OutgoingQueue *> queues;
    queues.swap(m_waiting);
    for (OutgoingQueue *q : queues) {
        // Cleared before the flush, so that the next push can list the queue again.
        q->m_listed = false;
        q->flush();
    }
}
