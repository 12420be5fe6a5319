#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <functional>

class ConnectionSocket;
class OutgoingFlusher;

// The one way out of a connection: everything it sends (control, answers,
// callbacks, shared objects, media) passes here, in order. Pushed bytes wait
// (shared, not copied) until the flush, which hands them to the kernel in one
// gathered write; what the kernel does not take waits here and leaves as the
// socket turns writable. The wait is bounded: bytes that would pass the bound
// are refused, the queue counts as overflowed and takes nothing more, and its
// connection is to be dropped.
class OutgoingQueue
{
public:
    // Without a flusher every push is flushed at once.
    OutgoingQueue(ConnectionSocket *socket, qint64 bound, OutgoingFlusher *flusher = nullptr);
    ~OutgoingQueue();
    OutgoingQueue(const OutgoingQueue &) = delete;
    OutgoingQueue &operator=(const OutgoingQueue &) = delete;

    // False when the bytes would pass the bound (nothing of them is queued)
    // or the queue overflowed before.
    bool push(const QByteArray &bytes);
    // Hands what waits to the kernel now, as far as it takes it.
    void flush();
    // Forgets what waits (the connection is cut).
    void discard();
    // Bytes pushed but not yet taken by the kernel.
    qint64 queuedBytes() const { return m_pendingBytes; }
    bool hasOverflowed() const { return m_overflowed; }
    qint64 bound() const { return m_bound; }
    // Called when everything waiting has been taken after a wait for the
    // socket to turn writable.
    std::function<void()> onDrained;

private:
    friend class OutgoingFlusher;

    void writable();

    ConnectionSocket *m_socket;
    qint64 m_bound;
    OutgoingFlusher *m_flusher;
    QList<QByteArray> m_pending;
    qint64 m_offset = 0; // of m_pending.first() already taken
    qint64 m_pendingBytes = 0;
    bool m_listed = false;  // in the flusher's list
    bool m_waiting = false; // for the socket to turn writable
    bool m_overflowed = false;
};
