#include "platform/rtmp/NetConnection.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/NetStream.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <QTcpSocket>
#include <QtEndian>

namespace {
QVariantMap statusInfo(const QString &code, const QString &level, const QString &description)
{
    return {{"code", code}, {"level", level}, {"description", description}};
}

const QString kConnectSuccess = QStringLiteral("NetConnection.Connect.Success");
const QString kConnectFailed = QStringLiteral("NetConnection.Connect.Failed");
const QString kConnectClosed = QStringLiteral("NetConnection.Connect.Closed");
const QString kConnectRejected = QStringLiteral("NetConnection.Connect.Rejected");
const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");
constexpr double kConnectTransaction = 1;
} // namespace

NetConnection::NetConnection(QObject *parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(30000);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        shutDown(
            kConnectFailed, QStringLiteral("error"),
            QStringLiteral("no answer from the server within %1 s").arg(m_connectTimer.interval() / 1000.0));
    });
}

void NetConnection::setConnectTimeout(int milliseconds)
{
    m_connectTimer.setInterval(qMax(1, milliseconds));
}

NetConnection::~NetConnection()
{
    for (const QPointer<NetStream> &s : std::as_const(m_streams))
        if (s)
            s->m_connection = nullptr;
    for (const QPointer<SharedObject> &so : std::as_const(m_sharedObjects))
        if (so)
            so->connectionLost();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void NetConnection::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void NetConnection::postStatus(const QString &code, const QString &level, const QString &description)
{
    const QVariantMap info = statusInfo(code, level, description);
    post([this, info] { emit netStatus(info); });
}

void NetConnection::connectTo(const QString &url, const QVariantList &args)
{
    if (m_state != State::Idle && m_state != State::Closed)
        close();
    m_uri = url;
    m_clientId.clear();
    m_connectArgs = args;
    m_url = QUrl(url);
    if (!m_url.isValid() || m_url.scheme().compare(QLatin1String("rtmp"), Qt::CaseInsensitive) != 0 ||
        m_url.host().isEmpty()) {
        m_state = State::Closed;
        postStatus(kConnectFailed, QStringLiteral("error"),
                   QStringLiteral("not an rtmp:// address: %1").arg(url));
        return;
    }
    m_state = State::Connecting;
    m_reader = ChunkStreamReader();
    m_writer = ChunkStreamWriter();
    m_handshake = std::make_unique<RtmpHandshake>(RtmpHandshake::Role::Client);
    m_ackWindow = 0;
    m_lastAck = 0;
    m_peerBandwidth = 0;
    m_nextTransaction = 2;
    m_socket = new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::connected, this, &NetConnection::onSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NetConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &NetConnection::onSocketDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NetConnection::onSocketError);
    m_socket->connectToHost(m_url.host(), quint16(m_url.port(1935)));
    m_connectTimer.start();
}

void NetConnection::onSocketConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_state = State::Handshaking;
    m_socket->write(m_handshake->start());
}

void NetConnection::onReadyRead()
{
    if (!m_socket)
        return;
    QPointer<NetConnection> guard(this);
    QByteArray bytes = m_socket->readAll();
    if (m_state == State::Handshaking) {
        const QByteArray reply = m_handshake->feed(bytes);
        if (m_handshake->hasFailed()) {
            shutDown(kConnectFailed, QStringLiteral("error"), m_handshake->errorString());
            return;
        }
        if (!reply.isEmpty())
            m_socket->write(reply);
        if (!m_handshake->isDone())
            return;
        bytes = m_handshake->takeRemainder();
        m_handshake.reset();
        m_state = State::AwaitingAnswer;

        // Larger chunks cut header overhead for media.
        QByteArray out = m_writer.setChunkSize(OutgoingChunkSize);
        QString app = m_url.path().mid(1);
        if (m_url.hasQuery())
            app += QLatin1Char('?') + m_url.query();
        const QVariantMap cmd{{"app", app},
                              {"flashVer", QStringLiteral("LNX 11,2,202,235")},
                              {"tcUrl", m_uri},
                              {"fpad", false},
                              {"capabilities", 239.0},
                              {"audioCodecs", 3575.0},
                              {"videoCodecs", 252.0},
                              {"videoFunction", 1.0},
                              {"objectEncoding", 0.0}};
        m_writer.writeTo(out,
                         RtmpCommand::make(QStringLiteral("connect"), kConnectTransaction, cmd, m_connectArgs)
                             .toMessage(RtmpMessage::CommandChunkStream, 0));
        m_socket->write(out);
    }
    if (bytes.isEmpty() || m_state < State::AwaitingAnswer || m_state > State::Connected)
        return;
    if (!m_reader.feed(bytes)) {
        shutDown(m_state == State::AwaitingAnswer ? kConnectFailed : kConnectClosed, QStringLiteral("error"),
                 QStringLiteral("protocol error: %1").arg(m_reader.errorString()));
        return;
    }
    while (guard && m_socket && m_reader.hasMessage())
        handleMessage(m_reader.takeMessage());
    if (guard && m_socket)
        acknowledge();
}

void NetConnection::acknowledge()
{
    const quint64 received = m_reader.bytesReceived();
    if (m_ackWindow > 0 && received - m_lastAck >= m_ackWindow) {
        m_lastAck = received;
        send(RtmpMessage::acknowledgement(quint32(received)));
    }
}

void NetConnection::onSocketDisconnected()
{
    if (m_state == State::Connected)
        shutDown(kConnectClosed, QStringLiteral("status"),
                 QStringLiteral("the server closed the connection"));
    else if (m_state != State::Closed && m_state != State::Idle)
        shutDown(kConnectFailed, QStringLiteral("error"), QStringLiteral("the server closed the connection"));
}

void NetConnection::onSocketError()
{
    if (!m_socket)
        return;
    const QString reason = m_socket->errorString();
    if (m_state == State::Connected)
        shutDown(kConnectClosed, QStringLiteral("status"), reason);
    else if (m_state != State::Closed && m_state != State::Idle)
        shutDown(kConnectFailed, QStringLiteral("error"), reason);
}

void NetConnection::close()
{
    if (m_state == State::Idle || m_state == State::Closed)
        return;
    shutDown(kConnectClosed, QStringLiteral("status"), QStringLiteral("closed"));
}

void NetConnection::shutDown(const QString &code, const QString &level, const QString &description)
{
    m_state = State::Closed;
    ++m_session;
    m_connectTimer.stop();
    if (m_socket) {
        QTcpSocket *socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_handshake.reset();
    postStatus(code, level, description);

    // Calls still waiting will never be answered.
    const auto pending = std::exchange(m_pending, {});
    const QVariantMap failed =
        statusInfo(kCallFailed, QStringLiteral("error"), QStringLiteral("connection closed"));
    for (const PendingCall &p : pending)
        if (p.onError)
            post([fn = p.onError, failed] { fn(failed); });

    const auto streams = m_streams;
    for (const QPointer<NetStream> &s : streams)
        if (s)
            s->connectionLost();
    m_streamsById.clear();
    const auto objects = std::exchange(m_sharedObjects, {});
    for (const QPointer<SharedObject> &so : objects)
        if (so)
            so->connectionLost();
}

void NetConnection::send(const RtmpMessage &message)
{
    if (!m_socket || m_state < State::AwaitingAnswer || m_state > State::Connected ||
        message.payload.size() > MaxMessageSize)
        return;
    QByteArray out;
    m_writer.writeTo(out, message);
    m_socket->write(out);
}

double NetConnection::sendCall(const QString &name, quint32 streamId, const QVariantList &args,
                               PendingCall pending)
{
    const bool wantsAnswer = pending.onResult || pending.onError;
    const double txn = wantsAnswer ? m_nextTransaction++ : 0;
    const RtmpMessage message =
        RtmpCommand::make(name, txn, Amf0::null(), args)
            .toMessage(streamId ? NetStream::CommandChunkStream : quint32(RtmpMessage::CommandChunkStream),
                       streamId);
    if (message.payload.size() > MaxMessageSize) {
        // A message header cannot say how long it is; sending it would break the stream.
        if (pending.onError)
            post([fn = std::move(pending.onError)] {
                fn(statusInfo(kCallFailed, QStringLiteral("error"),
                              QStringLiteral("the call is too large to send")));
            });
        return 0;
    }
    if (wantsAnswer)
        m_pending.insert(txn, std::move(pending));
    send(message);
    return txn;
}

void NetConnection::call(const QString &name, ResultHandler onResult, const QVariantList &args,
                         ResultHandler onError)
{
    if (m_state != State::Connected) {
        if (onError) {
            const QVariantMap failed =
                statusInfo(kCallFailed, QStringLiteral("error"), QStringLiteral("not connected"));
            post([fn = std::move(onError), failed] { fn(failed); });
        }
        return;
    }
    sendCall(name, 0, args, PendingCall{std::move(onResult), std::move(onError)});
}

void NetConnection::registerCallback(const QString &name, Callback handler)
{
    if (handler)
        m_callbacks.insert(name, std::move(handler));
    else
        m_callbacks.remove(name);
}

void NetConnection::handleMessage(const RtmpMessage &m)
{
    switch (m.type) {
    case RtmpMessage::WindowAckSize:
        if (m.payload.size() >= 4)
            m_ackWindow = qFromBigEndian<quint32>(m.payload.constData());
        return;
    case RtmpMessage::SetPeerBandwidth:
        if (m.payload.size() >= 4) {
            const quint32 bw = qFromBigEndian<quint32>(m.payload.constData());
            if (bw != m_peerBandwidth) {
                m_peerBandwidth = bw;
                send(RtmpMessage::windowAckSize(bw));
            }
        }
        return;
    case RtmpMessage::UserControl:
        handleUserControl(m);
        return;
    case RtmpMessage::CommandAmf0:
    case RtmpMessage::CommandAmf3: {
        RtmpCommand cmd;
        QString error;
        if (!RtmpCommand::decode(m, cmd, &error))
            return; // a command we cannot read is dropped, the connection stays
        if (m.streamId != 0) {
            if (NetStream *s = m_streamsById.value(m.streamId))
                s->handleMessage(m);
            return;
        }
        handleCommand(m, cmd);
        return;
    }
    case RtmpMessage::SharedObjectAmf0:
    case RtmpMessage::SharedObjectAmf3: {
        QByteArray payload = m.payload;
        if (m.type == RtmpMessage::SharedObjectAmf3 && !payload.isEmpty())
            payload.remove(0, 1);
        SharedObjectMessage so;
        QString error;
        if (!SharedObjectMessage::decode(payload, so, &error))
            return;
        QPointer<SharedObject> target = m_sharedObjects.value(so.name);
        if (target) {
            const int generation = target->m_generation;
            QMetaObject::invokeMethod(
                target,
                [target, so, generation] {
                    if (target->m_generation == generation)
                        target->apply(so);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    default:
        if (m.streamId != 0)
            if (NetStream *s = m_streamsById.value(m.streamId))
                s->handleMessage(m);
        return;
    }
}

void NetConnection::handleUserControl(const RtmpMessage &m)
{
    if (m.payload.size() < 2)
        return;
    const quint16 event = qFromBigEndian<quint16>(m.payload.constData());
    if (event == RtmpMessage::PingRequest && m.payload.size() >= 6)
        send(RtmpMessage::userControl(RtmpMessage::PingResponse, m.payload.mid(2, 4)));
}

void NetConnection::handleCommand(const RtmpMessage &, const RtmpCommand &cmd)
{
    const bool isResult = cmd.name == QLatin1String("_result");
    const bool isError = cmd.name == QLatin1String("_error");
    if ((isResult || isError) && cmd.transactionId == kConnectTransaction &&
        m_state == State::AwaitingAnswer) {
        const QVariantMap info = cmd.args.value(0).toMap();
        QString code = info.value("code").toString();
        if (isResult && (code.isEmpty() || code == kConnectSuccess)) {
            m_state = State::Connected;
            m_connectTimer.stop();
            for (const char *key : {"clientid", "clientId", "id"}) {
                const QVariant id = info.value(QLatin1String(key));
                if (id.isValid() && !Amf0::isNull(id)) {
                    m_clientId = id.metaType().id() == QMetaType::Double
                                     ? QString::number(id.toDouble(), 'f', 0)
                                     : id.toString();
                    break;
                }
            }
            QVariantMap status = info;
            status.insert("code", kConnectSuccess);
            if (!status.contains("level"))
                status.insert("level", QStringLiteral("status"));
            post([this, status] { emit netStatus(status); });
            const auto streams = m_streams;
            for (const QPointer<NetStream> &s : streams)
                if (s)
                    s->connectionReady();
            const auto objects = m_sharedObjects;
            for (const QPointer<SharedObject> &so : objects)
                if (so)
                    so->sendUse();
        } else {
            // Refused: report the server's code, then drop the link without
            // waiting for the server to.
            QVariantMap status = info;
            if (code.isEmpty() || code == kConnectSuccess)
                code = kConnectRejected;
            status.insert("code", code);
            if (!status.contains("level"))
                status.insert("level", QStringLiteral("error"));
            post([this, status] { emit netStatus(status); });
            shutDown(kConnectClosed, QStringLiteral("status"),
                     QStringLiteral("the server refused the connection"));
        }
        return;
    }
    if (isResult || isError) {
        auto it = m_pending.find(cmd.transactionId);
        if (it == m_pending.end())
            return;
        PendingCall pending = std::move(*it);
        m_pending.erase(it);
        ResultHandler fn = isResult ? pending.onResult : pending.onError;
        if (fn) {
            const QVariant value = cmd.args.value(0);
            post([fn, value] { fn(value); });
        }
        return;
    }
    if (cmd.name == QLatin1String("onStatus")) {
        QVariantMap info = cmd.args.value(0).toMap();
        post([this, info] { emit netStatus(info); });
        return;
    }
    if (cmd.name == QLatin1String("close")) {
        shutDown(kConnectClosed, QStringLiteral("status"),
                 QStringLiteral("the server closed the connection"));
        return;
    }
    auto cb = m_callbacks.constFind(cmd.name);
    if (cb == m_callbacks.constEnd())
        return;
    Callback fn = *cb;
    const QVariantList args = cmd.args;
    const double txn = cmd.transactionId;
    const int session = m_session;
    post([this, fn, args, txn, session] {
        if (session != m_session)
            return; // the connection closed since the server asked
        QPointer<NetConnection> guard(this);
        const QVariant answer = fn(args);
        if (guard && txn != 0 && m_state == State::Connected)
            send(RtmpCommand::make(QStringLiteral("_result"), txn, Amf0::null(), {answer})
                     .toMessage(RtmpMessage::CommandChunkStream, 0));
    });
}

void NetConnection::attachStream(NetStream *stream)
{
    m_streams.append(stream);
}

void NetConnection::detachStream(NetStream *stream)
{
    m_streams.removeAll(stream);
    for (auto it = m_streamsById.begin(); it != m_streamsById.end();) {
        if (it.value() == stream || !it.value())
            it = m_streamsById.erase(it);
        else
            ++it;
    }
}

void NetConnection::setStreamId(NetStream *stream, quint32 id)
{
    m_streamsById.insert(id, stream);
}

void NetConnection::attachSharedObject(SharedObject *so)
{
    m_sharedObjects.insert(so->name(), so);
    if (m_state == State::Connected)
        so->sendUse();
}

void NetConnection::detachSharedObject(SharedObject *so)
{
    auto it = m_sharedObjects.find(so->name());
    if (it != m_sharedObjects.end() && it.value() == so)
        m_sharedObjects.erase(it);
}
