/*
 * Wraps a descriptor in non-blocking calls whose results tell "try again later" from failure. The
 * watcher calls socketReady(), which runs the callbacks. A hard error only sets m_failed, so
 * read() and send() refuse from then on, while the descriptor stays open until close() or
 * destruction.
 */
#include "core/ConnectionSocket.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

ConnectionSocket::ConnectionSocket(int fd, SocketWatcher *watcher) : m_fd(fd), m_watcher(watcher)
{
    if (m_fd < 0)
        return;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0) {
        m_peerAddress.setAddress(reinterpret_cast<sockaddr *>(&addr));
        if (addr.ss_family == AF_INET)
            m_peerPort = ntohs(reinterpret_cast<sockaddr_in *>(&addr)->sin_port);
        else if (addr.ss_family == AF_INET6)
            m_peerPort = ntohs(reinterpret_cast<sockaddr_in6 *>(&addr)->sin6_port);
    }
    if (m_watcher && !m_watcher->add(m_fd, this))
        m_failed = true;
}

ConnectionSocket::~ConnectionSocket()
{
    close();
}

void ConnectionSocket::close()
{
    // A second call, such as the destructor's after an explicit close(), finds -1 and does
    // nothing.
    if (m_fd < 0)
        return;
    // Unwatched before closing, since the system may give the same number to a new connection at
    // once.
    if (m_watcher)
        m_watcher->remove(m_fd);
    ::close(m_fd);
    m_fd = -1;
}

ConnectionSocket::ReadResult ConnectionSocket::read(char *buffer, qint64 size, qint64 *got)
{
    *got = 0;
    if (!isOpen())
        return ReadResult::Closed;
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, size_t(size), 0);
        if (n > 0) {
            *got = n;
            return ReadResult::Data;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return ReadResult::Empty;
        // When n is 0 the peer has ended its side: the result is Closed, but m_failed stays false
        // and send() may still be tried.
        m_failed = n < 0;
        return ReadResult::Closed;
    }
}

qint64 ConnectionSocket::send(const iovec *buffers, int count)
{
    if (!isOpen())
        return -1;
    msghdr msg{};
    msg.msg_iov = const_cast<iovec *>(buffers);
    msg.msg_iovlen = size_t(count);
    for (;;) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t n = ::sendmsg(m_fd, &msg, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        m_failed = true;
        return -1;
    }
}

void ConnectionSocket::setWritableWanted(bool wanted)
{
    if (wanted == m_writableWanted || m_fd < 0 || !m_watcher)
        return;
    m_writableWanted = wanted;
    m_watcher->setWritableWanted(m_fd, wanted);
}

void ConnectionSocket::socketReady(bool readable, bool writable)
{
    // The write side first: a read may end the connection.
    if (writable && onWritable)
        onWritable();
    // Tests m_fd after onWritable has run, because that callback may have called close().
    if (readable && m_fd >= 0 && onReadable)
        onReadable();
}
