#include "core/OutgoingQueue.h"

#include <QTcpSocket>
#include <sys/socket.h>

OutgoingQueue::OutgoingQueue(QTcpSocket *socket, qint64 bound) : m_socket(socket), m_bound(bound) {}

qint64 OutgoingQueue::queuedBytes() const
{
    return m_socket->bytesToWrite();
}

void OutgoingQueue::flush()
{
    if (m_socket->bytesToWrite() > 0)
        m_socket->flush();
}

bool OutgoingQueue::push(const QByteArray &bytes)
{
    if (m_overflowed)
        return false;
    if (m_socket->state() != QAbstractSocket::ConnectedState || bytes.isEmpty())
        return true;
    const qint64 queued = m_socket->bytesToWrite();
    if (queued == 0) {
        // Nothing waits: straight to the kernel, without a copy into the
        // socket's buffer and a write notifier round; the rest, if any, waits.
        const ssize_t n = ::send(int(m_socket->socketDescriptor()), bytes.constData(), size_t(bytes.size()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == bytes.size())
            return true;
        if (n > 0) {
            const QByteArray rest = bytes.mid(int(n));
            if (rest.size() > m_bound) {
                m_overflowed = true;
                return false;
            }
            m_socket->write(rest);
            return true;
        }
    }
    if (queued + bytes.size() > m_bound) {
        m_overflowed = true;
        return false;
    }
    m_socket->write(bytes);
    return true;
}
