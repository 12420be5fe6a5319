#include "core/StreamingServer.h"

#include "core/RtmpServerConnection.h"
#include "core/ServerLog.h"

#include <algorithm>

StreamingServer::StreamingServer(const StreamingSettings &settings, SessionChecker *checker, QObject *parent,
                                 const ServerClock *clock)
    : QObject(parent), m_settings(settings), m_clock(clock), m_checker(checker), m_directory(settings, clock)
{
    m_tcp.onAccepted = [this](int fd) { accepted(fd); };
    // What a turn's reads made any connection send (a publisher's media to
    // every player) leaves at its end, one gathered write per connection.
    m_watcher.afterEvents = [this] { m_flusher.flushAll(); };
    const int shortest =
        std::min({settings.pingIntervalMs, settings.handshakeTimeoutMs, settings.sessionCheckTimeoutMs});
    m_sweep.setInterval(qBound(20, shortest / 4, 1000));
    connect(&m_sweep, &QTimer::timeout, this, &StreamingServer::sweep);
    // A storm of joins reaches each holder of the user list as one change
    // list per interval, not one message per join.
    m_batch.setSingleShot(true);
    m_batch.setInterval(settings.userListBatchMs);
    connect(&m_batch, &QTimer::timeout, this, [this] {
        if (m_directory.flushBatched())
            m_batch.start();
        m_flusher.flushAll();
    });
    m_directory.setBatchScheduler([this] {
        if (!m_batch.isActive())
            m_batch.start();
    });
}

StreamingServer::~StreamingServer()
{
    const auto connections = m_connections;
    m_connections.clear();
    for (RtmpServerConnection *c : connections) {
        c->disconnect(this);
        delete c;
    }
}

bool StreamingServer::listen(QString *error)
{
    if (!m_watcher.isValid()) {
        *error = QStringLiteral("no epoll set");
        return false;
    }
    // Room for a storm of joins before the accepts catch up.
    m_tcp.setListenBacklogSize(1024);
    if (!m_tcp.listen(m_settings.address, m_settings.port)) {
        *error = m_tcp.errorString();
        return false;
    }
    m_sweep.start();
    return true;
}

void StreamingServer::sweep()
{
    // A drop takes the connection out of the set only later (finished is
    // queued), so a copy of the set stays valid while it is walked.
    const auto connections = m_connections;
    for (RtmpServerConnection *c : connections)
        c->sweep();
}

void StreamingServer::accepted(int fd)
{
    if (int(m_connections.size()) >= m_settings.maxConnections) {
        const ConnectionSocket refused(fd, nullptr);
        ServerLog::line(QStringLiteral("refused %1:%2: too many connections")
                            .arg(refused.peerAddress().toString())
                            .arg(refused.peerPort()));
        return;
    }
    auto *c = new RtmpServerConnection(this, fd, ++m_counter);
    m_connections.insert(c);
    connect(c, &RtmpServerConnection::finished, this, [this](RtmpServerConnection *done) {
        if (m_connections.remove(done))
            done->deleteLater();
    });
}
