#pragma once

#include "core/ConnectionSocket.h"
#include "core/MediaTarget.h"
#include "core/OutgoingQueue.h"
#include "core/ParticipantSink.h"
#include "core/ServerWire.h"
#include "core/SessionInfo.h"

#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/RtmpHandshake.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <memory>

class StreamingServer;
class BroadcastScope;
class OnDemandPlayback;

// One client connection: handshake, connect with its session check, remote
// calls, shared objects, publishing and playing. Anything the peer sends that
// breaks the protocol or the limits drops this connection alone.
class RtmpServerConnection : public QObject, public ParticipantSink, public MediaTarget
{
    Q_OBJECT
public:
    // Takes the accepted connection's descriptor.
    RtmpServerConnection(StreamingServer *server, int fd, int number);
    ~RtmpServerConnection() override;

    QString clientId() const { return m_clientId; }

    // ParticipantSink
    void sendSharedObject(const QString &name, quint32 version,
                          const QList<SharedObjectEvent> &events) override;
    void sendSharedObjectUpdate(SharedObjectUpdate &update) override;
    void sendCallback(const QString &name, const QVariantList &args) override;
    void closeSoon() override;
    void replace() override;

    // MediaTarget
    void sendStatus(quint32 streamId, const QString &level, const QString &code,
                    const QString &description) override;
    void sendMessage(const RtmpMessage &message) override;
    bool sendShared(const RtmpMessage &message, const QByteArray &chunked) override;
    quint32 outgoingChunkSize() const override { return m_writer.chunkSize(); }
    qint64 queuedBytes() const override { return m_out.queuedBytes(); }

    // Ends the connection now, with one log line; at once when the peer is
    // not to be given the time to take what is queued.
    void drop(const QString &reason, bool abort = false);
    // The server's periodic look at every connection: time-outs (handshake,
    // session check, idle) and pings.
    void sweep();

signals:
    void finished(RtmpServerConnection *self);

private:
    enum class State
    {
        Handshake,
        AwaitConnect,
        Checking,
        Ready,
        Closing
    };
    enum class App
    {
        None,
        Broadcast,
        OnDemand
    };
    struct StreamSlot
    {
        enum Kind
        {
            Idle,
            Publishing,
            Playing,
            OnDemand
        } kind = Idle;
        QString key;
        std::shared_ptr<OnDemandPlayback> vod;
    };

    void onReadable();
    void readIncoming(const char *data, qint64 size);
    // The peer closed or the connection failed.
    void socketGone();
    // Closes once what waits has left (or after a grace, whatever waits).
    void closeAfterFlush();
    void closeSocket();
    void handleMessage(const RtmpMessage &m);
    void handleCommand(const RtmpMessage &m, const ServerWire::Command &c);
    void handleConnect(const ServerWire::Command &c);
    struct ConnectClaim
    {
        QString scopeId;
        int role = 0;
        QString userName;
        QString streamId;
        QString token;
    };
    void finishConnect(const ConnectClaim &claim, const std::optional<SessionInfo> &session);
    void acceptConnect(const QVariantMap &extra);
    void refuseConnect(const QString &reason);
    void handleStreamCommand(const RtmpMessage &m, const ServerWire::Command &c);
    void handleCall(const ServerWire::Command &c);
    void handleSharedObject(const RtmpMessage &m);
    void handleMedia(const RtmpMessage &m);
    void publish(quint32 streamId, const QString &name);
    void play(quint32 streamId, const QString &name);
    void closeStream(quint32 streamId, bool deleted);
    void leaveEverything();
    void answer(double transactionId, const QVariant &value);
    void answerError(double transactionId, const QString &code, const QString &description);
    void write(const QByteArray &bytes);
    // One more command or shared-object message within the per-connection rate.
    bool takeMessageToken();
    BroadcastScope *scope() const;
    QString who() const;

    StreamingServer *m_server;
    ConnectionSocket m_socket;
    OutgoingQueue m_out;
    QString m_peer;
    int m_number;
    State m_state = State::Handshake;
    App m_app = App::None;
    RtmpHandshake m_handshake{RtmpHandshake::Role::Server};
    ChunkStreamReader m_reader;
    ChunkStreamWriter m_writer;
    QElapsedTimer m_sinceStart;
    qint64 m_lastReceived = 0;
    qint64 m_lastPing = 0;
    qint64 m_checkStarted = 0;
    quint64 m_acknowledged = 0;
    quint32 m_peerWindow = 2500000;
    double m_messageTokens = 0;
    qint64 m_messageTokensAt = 0;
    QQueue<RtmpMessage> m_waiting; // commands that came while the session was checked
    qint64 m_waitingBytes = 0;

    QString m_scopeId;
    QString m_clientId;
    int m_role = 0;
    double m_connectTransaction = 1;
    quint32 m_nextStreamId = 1;
    QHash<quint32, StreamSlot> m_streams;
    bool m_closeScheduled = false;
    bool m_overflowDropScheduled = false;
    bool m_closeWhenDrained = false;
    bool m_finished = false;
};
