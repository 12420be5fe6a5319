#pragma once

#include <QByteArray>
#include <QtGlobal>

class QTcpSocket;

// The one way out of a connection: everything it sends (control, answers,
// callbacks, shared objects, media) passes here, in order. Bytes go straight
// to the kernel while nothing waits; what the kernel does not take waits in
// the socket's buffer. The wait is bounded: bytes that would pass the bound
// are refused, the queue counts as overflowed and takes nothing more, and
// its connection is to be dropped.
class OutgoingQueue
{
public:
    OutgoingQueue(QTcpSocket *socket, qint64 bound);

    // False when the bytes would pass the bound (nothing of them is queued)
    // or the queue overflowed before.
    bool push(const QByteArray &bytes);
    // Hands what waits to the kernel now, as far as it takes it.
    void flush();
    // Bytes written but not yet taken by the kernel.
    qint64 queuedBytes() const;
    bool hasOverflowed() const { return m_overflowed; }
    qint64 bound() const { return m_bound; }

private:
    QTcpSocket *m_socket;
    qint64 m_bound;
    bool m_overflowed = false;
};
