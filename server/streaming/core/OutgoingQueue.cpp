/*
 * Holds a connection's outgoing bytes and hands them to the socket in gathered writes. push()
 * enforces the bound, then flushes at once or lists the queue with the flusher; flush() removes
 * what the kernel took and asks for writable events while something remains. m_offset and
 * m_pendingBytes have to change together with m_pending, or the bound and the start of the next
 * write would be wrong.
 */
#include "core/OutgoingQueue.h"

#include "core/ConnectionSocket.h"
#include "core/OutgoingFlusher.h"

#include <QVarLengthArray>
#include <climits>
#include <sys/uio.h>

namespace {
// The most buffers one gathered write takes; more go in further writes.
constexpr int MaxBuffersPerWrite = qMin(IOV_MAX, 256);
} // namespace

OutgoingQueue::OutgoingQueue(ConnectionSocket *socket, qint64 bound, OutgoingFlusher *flusher)
    : m_socket(socket), m_bound(bound), m_flusher(flusher)
{
    m_socket->onWritable = [this] { writable(); };
}

OutgoingQueue::~OutgoingQueue()
{
    // The callback and the flusher's list both point at this queue, so both let go of it here.
    m_socket->onWritable = nullptr;
    if (m_listed)
        m_flusher->remove(this);
}

void OutgoingQueue::discard()
{
    m_pending = QList<QByteArray>();
    m_offset = 0;
    m_pendingBytes = 0;
    if (m_waiting) {
        m_waiting = false;
        m_socket->setWritableWanted(false);
    }
}

bool OutgoingQueue::push(const QByteArray &bytes)
{
    if (m_overflowed)
        return false;
    if (!m_socket->isOpen() || bytes.isEmpty())
        return true;
    if (m_pendingBytes + bytes.size() > m_bound) {
        m_overflowed = true;
        return false;
    }
    m_pending.append(bytes);
    m_pendingBytes += bytes.size();
    if (!m_flusher) {
        flush();
    } else if (!m_listed && !m_waiting) {
        // While the kernel is full the writable socket flushes, not the flusher.
        m_listed = true;
        m_flusher->add(this);
    }
    return true;
}

void OutgoingQueue::flush()
{
    if (m_pending.isEmpty())
        return;
    if (!m_socket->isOpen()) {
        discard();
        return;
    }
    while (!m_pending.isEmpty()) {
        QVarLengthArray<iovec, 64> iov;
        qint64 asked = 0;
        for (int i = 0; i < m_pending.size() && iov.size() < MaxBuffersPerWrite; ++i) {
            const QByteArray &b = m_pending.at(i);
            const qint64 skip = i == 0 ? m_offset : 0;
            iov.append({const_cast<char *>(b.constData()) + skip, size_t(b.size() - skip)});
            asked += b.size() - skip;
        }
        const qint64 taken = m_socket->send(iov.data(), int(iov.size()));
        if (taken < 0) {
            discard(); // the connection failed; its read side tells the connection
            return;
        }
        m_pendingBytes -= taken;
        qint64 n = taken;
        // With buffers of 100 and 50 bytes and nothing taken before, 120 bytes taken remove the
        // first buffer and leave m_offset at 20 in the second.
        while (n > 0) {
            const qint64 left = m_pending.first().size() - m_offset;
            if (n >= left) {
                n -= left;
                m_offset = 0;
                m_pending.removeFirst();
            } else {
                m_offset += n;
                n = 0;
            }
        }
        if (taken < asked)
            break; // the kernel is full
    }
    if (m_pending.isEmpty() && m_pending.capacity() > 64)
        m_pending = QList<QByteArray>(); // a list grown by a burst is given back
    const bool wait = !m_pending.isEmpty();
    // The socket is told only when the need changes.
    if (wait != m_waiting) {
        m_waiting = wait;
        m_socket->setWritableWanted(wait);
    }
}

void OutgoingQueue::writable()
{
    flush();
    // onDrained runs on this path alone; a direct flush() that empties the queue does not call it.
    if (!m_waiting && onDrained)
        onDrained();
}
