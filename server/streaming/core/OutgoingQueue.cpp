#include "core/OutgoingQueue.h"

#include "core/OutgoingFlusher.h"

#include <QTcpSocket>
#include <QVarLengthArray>
#include <climits>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {
// The most buffers one gathered write takes; more go in further writes.
constexpr int MaxBuffersPerWrite = qMin(IOV_MAX, 256);
} // namespace

OutgoingQueue::OutgoingQueue(QTcpSocket *socket, qint64 bound, OutgoingFlusher *flusher)
    : m_socket(socket), m_bound(bound), m_flusher(flusher)
{
}

OutgoingQueue::~OutgoingQueue()
{
    if (m_listed)
        m_flusher->remove(this);
}

qint64 OutgoingQueue::queuedBytes() const
{
    return m_pendingBytes + m_socket->bytesToWrite();
}

void OutgoingQueue::discard()
{
    m_pending.clear();
    m_pendingBytes = 0;
}

bool OutgoingQueue::push(const QByteArray &bytes)
{
    if (m_overflowed)
        return false;
    if (m_socket->state() != QAbstractSocket::ConnectedState || bytes.isEmpty())
        return true;
    if (queuedBytes() + bytes.size() > m_bound) {
        m_overflowed = true;
        return false;
    }
    m_pending.append(bytes);
    m_pendingBytes += bytes.size();
    if (!m_flusher) {
        flush();
    } else if (!m_listed) {
        m_listed = true;
        m_flusher->add(this);
    }
    return true;
}

void OutgoingQueue::flush()
{
    if (m_pending.isEmpty()) {
        if (m_socket->bytesToWrite() > 0)
            m_socket->flush();
        return;
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        discard();
        return;
    }
    int first = 0;
    qint64 offset = 0; // into m_pending[first]
    // Straight to the kernel only while the socket holds nothing of its own,
    // so the order stays; no copy into the socket's buffer and no write
    // notifier round for what the kernel takes.
    if (m_socket->bytesToWrite() == 0) {
        const int fd = int(m_socket->socketDescriptor());
        while (first < m_pending.size()) {
            QVarLengthArray<iovec, 64> iov;
            qint64 asked = 0;
            for (int i = first; i < m_pending.size() && iov.size() < MaxBuffersPerWrite; ++i) {
                const QByteArray &b = m_pending.at(i);
                const qint64 skip = i == first ? offset : 0;
                iov.append({const_cast<char *>(b.constData()) + skip, size_t(b.size() - skip)});
                asked += b.size() - skip;
            }
            msghdr msg{};
            msg.msg_iov = iov.data();
            msg.msg_iovlen = size_t(iov.size());
            ssize_t n = ::sendmsg(fd, &msg, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n <= 0)
                break;
            const bool shortWrite = n < asked;
            while (n > 0 && first < m_pending.size()) {
                const qint64 left = m_pending.at(first).size() - offset;
                if (n >= left) {
                    n -= left;
                    offset = 0;
                    ++first;
                } else {
                    offset += n;
                    n = 0;
                }
            }
            if (shortWrite)
                break; // the kernel is full
        }
    }
    // The rest waits in the socket's buffer, written as the peer takes it.
    for (int i = first; i < m_pending.size(); ++i)
        m_socket->write(i == first ? m_pending.at(i).mid(int(offset)) : m_pending.at(i));
    discard();
}
