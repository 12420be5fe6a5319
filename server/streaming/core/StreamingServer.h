#pragma once

#include "core/BroadcastDirectory.h"
#include "core/ConnectionListener.h"
#include "core/LiveRelay.h"
#include "core/OutgoingFlusher.h"
#include "core/SessionChecker.h"
#include "core/SocketWatcher.h"
#include "core/StreamingSettings.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class RtmpServerConnection;

// Listens for clients and holds what connections share: the broadcasts,
// the live streams and the session checker.
class StreamingServer : public QObject
{
    Q_OBJECT
public:
    // The checker may be none: every connect is then refused.
    StreamingServer(const StreamingSettings &settings, SessionChecker *checker, QObject *parent = nullptr,
                    const ServerClock *clock = ServerClock::system());
    ~StreamingServer() override;

    bool listen(QString *error);
    quint16 port() const { return m_tcp.serverPort(); }
    int connectionCount() const { return int(m_connections.size()); }

    const StreamingSettings &settings() const { return m_settings; }
    BroadcastDirectory &directory() { return m_directory; }
    LiveRelay &relay() { return m_relay; }
    OutgoingFlusher &flusher() { return m_flusher; }
    SocketWatcher &watcher() { return m_watcher; }
    SessionChecker *checker() const { return m_checker; }
    const ServerClock *clock() const { return m_clock; }

private:
    void accepted(int fd);
    void sweep();

    StreamingSettings m_settings;
    const ServerClock *m_clock;
    SessionChecker *m_checker;
    BroadcastDirectory m_directory;
    LiveRelay m_relay;
    OutgoingFlusher m_flusher;
    SocketWatcher m_watcher;
    ConnectionListener m_tcp;
    // One timer for all connections, not one each.
    QTimer m_sweep;
    // Batched "user_map" changes leave when it fires.
    QTimer m_batch;
    QSet<RtmpServerConnection *> m_connections;
    int m_counter = 0;
};
