#pragma once

#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/RtmpHandshake.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QTcpSocket;
class NetStream;
class SharedObject;
struct RtmpCommand;

// One client connection to an RTMP server: connect with arguments, remote
// calls with answers routed by transaction id, server callbacks through an
// explicit table, and the transport for NetStream and SharedObject.
// Every signal is delivered from the event loop, never inside the call that
// caused it, and in the order things happened.
class NetConnection : public QObject
{
    Q_OBJECT

public:
    using ResultHandler = std::function<void(const QVariant &)>;
    using Callback = std::function<QVariant(const QVariantList &)>;

    explicit NetConnection(QObject *parent = nullptr);
    ~NetConnection() override;

    // rtmp://host[:port]/application[/instance]; the arguments follow the
    // connect object in order.
    void connectTo(const QString &url, const QVariantList &args = {});
    void close();
    // How long the server may take to accept, shake hands and answer the
    // connect before the attempt fails (30 s unless set).
    void setConnectTimeout(int milliseconds);
    int connectTimeout() const { return m_connectTimer.interval(); }
    // The connect has been sent and its answer (or the time-out) has not come yet.
    bool awaitsConnectAnswer() const { return m_connectTimer.isActive(); }

    QString uri() const { return m_uri; }
    bool isConnected() const { return m_state == State::Connected; }
    // The id the server gave this client in its connect answer, if any.
    QString clientId() const { return m_clientId; }

    // A call with no handlers expects no answer. Without an answer nothing
    // happens; when the connection closes first, onError gets a
    // "NetConnection.Call.Failed" info object. Handlers are plain functions
    // kept until the answer: one that uses an object which may be deleted
    // first should hold it by QPointer. Deleting the connection drops them.
    void call(const QString &name, ResultHandler onResult, const QVariantList &args = {},
              ResultHandler onError = {});

    // Server callbacks by name; a call with a transaction id is answered with
    // the handler's return value. Names not in the table are ignored, and so
    // are calls still on their way when the connection closes.
    void registerCallback(const QString &name, Callback handler);

    static constexpr quint32 OutgoingChunkSize = 4096;
    // The longest message a chunk header can describe; a longer call fails.
    static constexpr qsizetype MaxMessageSize = 0xFFFFFF;

signals:
    void netStatus(const QVariantMap &info);

private:
    friend class NetStream;
    friend class SharedObject;

    enum class State
    {
        Idle,
        Connecting,
        Handshaking,
        AwaitingAnswer,
        Connected,
        Closed
    };

    struct PendingCall
    {
        ResultHandler onResult;
        ResultHandler onError;
    };

    void onSocketConnected();
    void onReadyRead();
    void onSocketDisconnected();
    void onSocketError();
    void handleMessage(const RtmpMessage &message);
    void handleCommand(const RtmpMessage &message, const RtmpCommand &command);
    void handleUserControl(const RtmpMessage &message);
    void acknowledge();
    void shutDown(const QString &code, const QString &level, const QString &description);
    void postStatus(const QString &code, const QString &level, const QString &description);
    void post(std::function<void()> fn);

    // For NetStream and SharedObject.
    void send(const RtmpMessage &message);
    double sendCall(const QString &name, quint32 streamId, const QVariantList &args, PendingCall pending);
    void attachStream(NetStream *stream);
    void detachStream(NetStream *stream);
    void setStreamId(NetStream *stream, quint32 id);
    void attachSharedObject(SharedObject *so);
    void detachSharedObject(SharedObject *so);

    State m_state = State::Idle;
    QString m_uri;
    QString m_clientId;
    QVariantList m_connectArgs;
    QUrl m_url;
    QTcpSocket *m_socket = nullptr;
    QTimer m_connectTimer;
    std::unique_ptr<RtmpHandshake> m_handshake;
    ChunkStreamReader m_reader;
    ChunkStreamWriter m_writer;
    QHash<QString, Callback> m_callbacks;
    QHash<double, PendingCall> m_pending;
    double m_nextTransaction = 2;
    int m_session = 0; // advances on every close, so callbacks on their way are dropped
    quint32 m_ackWindow = 0;
    quint64 m_lastAck = 0;
    quint32 m_peerBandwidth = 0;
    QList<QPointer<NetStream>> m_streams;
    QHash<quint32, QPointer<NetStream>> m_streamsById;
    QHash<QString, QPointer<SharedObject>> m_sharedObjects;
};
