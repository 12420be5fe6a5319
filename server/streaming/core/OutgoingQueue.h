#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class OutgoingFlusher;
class QTcpSocket;

// The one way out of a connection: everything it sends (control, answers,
// callbacks, shared objects, media) passes here, in order. Pushed bytes wait
// (shared, not copied) until the flush, which hands them to the kernel in one
// gathered write while the socket has nothing of its own waiting; what the
// kernel does not take waits in the socket's buffer. The wait is bounded:
// bytes that would pass the bound are refused, the queue counts as
// overflowed and takes nothing more, and its connection is to be dropped.
class OutgoingQueue
{
public:
    // Without a flusher every push is flushed at once.
    OutgoingQueue(QTcpSocket *socket, qint64 bound, OutgoingFlusher *flusher = nullptr);
    ~OutgoingQueue();
    OutgoingQueue(const OutgoingQueue &) = delete;
    OutgoingQueue &operator=(const OutgoingQueue &) = delete;

    // False when the bytes would pass the bound (nothing of them is queued)
    // or the queue overflowed before.
    bool push(const QByteArray &bytes);
    // Hands what waits to the kernel now, as far as it takes it.
    void flush();
    // Forgets what was pushed and not yet flushed (the connection is cut).
    void discard();
    // Bytes pushed but not yet taken by the kernel.
    qint64 queuedBytes() const;
    bool hasOverflowed() const { return m_overflowed; }
    qint64 bound() const { return m_bound; }

private:
    friend class OutgoingFlusher;

    QTcpSocket *m_socket;
    qint64 m_bound;
    OutgoingFlusher *m_flusher;
    QList<QByteArray> m_pending;
    qint64 m_pendingBytes = 0;
    bool m_listed = false; // in the flusher's list
    bool m_overflowed = false;
};
