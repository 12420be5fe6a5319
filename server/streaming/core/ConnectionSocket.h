#pragma once

#include "core/SocketWatcher.h"

#include <QHostAddress>
#include <functional>
#include <sys/uio.h>

// One accepted TCP connection as a bare non-blocking descriptor, watched by
// the server's SocketWatcher: reads and gathered writes go straight to the
// kernel, with no buffer or notifier of its own.
class ConnectionSocket : public SocketWatcher::Client
{
public:
    // Takes the descriptor (closed with this object); without a watcher
    // nothing is watched.
    ConnectionSocket(int fd, SocketWatcher *watcher);
    ~ConnectionSocket() override;
    ConnectionSocket(const ConnectionSocket &) = delete;
    ConnectionSocket &operator=(const ConnectionSocket &) = delete;

    bool isOpen() const { return m_fd >= 0 && !m_failed; }
    int descriptor() const { return m_fd; }
    QHostAddress peerAddress() const { return m_peerAddress; }
    quint16 peerPort() const { return m_peerPort; }

    enum class ReadResult
    {
        Data,
        Empty, // nothing more for now
        Closed // the peer closed or the connection failed
    };
    ReadResult read(char *buffer, qint64 size, qint64 *got);
    // Bytes the kernel took (0 when it is full); -1 once the connection failed.
    qint64 send(const iovec *buffers, int count);
    void setWritableWanted(bool wanted);
    // Closes now; what the kernel holds still leaves.
    void close();

    // Called from the watcher's turn.
    std::function<void()> onReadable;
    std::function<void()> onWritable;

    void socketReady(bool readable, bool writable) override;

private:
    int m_fd;
    SocketWatcher *m_watcher;
    bool m_failed = false;
    bool m_writableWanted = false;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
};
