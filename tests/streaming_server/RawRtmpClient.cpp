/*
 * Plays the client side of one RTMP connection on loopback and records what comes back. start()
 * stores the connect data and opens the socket; once connected, the handshake goes out, and
 * onReadyRead() completes it, sends connect and then passes whole messages from the chunk reader
 * to handle(). publish() and play() take two round trips: createStream first, then the actual
 * command when handle() sees the stream id in the answer. The pending name, flag and transaction
 * bridge that gap, so a second publish() or play() before the answer overwrites the first.
 */
#include "RawRtmpClient.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <QtEndian>
#include <time.h>

namespace {
// An invalid obj becomes AMF null, so the command object is still encoded at index 2 and the
// arguments begin at index 3, the layout handle() also reads.
RtmpMessage command(quint32 streamId, const QString &name, double txn, const QVariant &obj,
                    const QVariantList &args)
{
    QVariantList v{name, txn, obj.isValid() ? obj : Amf0::null()};
    v += args;
    return RtmpMessage::make(RtmpMessage::CommandAmf0, 3, streamId, 0, Amf0::encodeList(v));
}
} // namespace

// Monotonic, so a change of the wall clock cannot distort a latency; stamps compare only on the
// same machine.
qint64 RawRtmpClient::nowUs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

RawRtmpClient::RawRtmpClient(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &RawRtmpClient::onReadyRead);
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket.write(m_handshake.start());
    });
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        // connectedChanged also reports the end, so a waiter wakes up and can then look at
        // isClosed().
        m_closed = true;
        m_connected = false;
        emit connectedChanged();
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        m_closed = true;
        m_connected = false;
        emit connectedChanged();
    });
}

void RawRtmpClient::start(quint16 port, const QString &app, const QVariantList &connectArgs)
{
    m_port = port;
    m_app = app;
    m_connectArgs = connectArgs;
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

void RawRtmpClient::send(const RtmpMessage &m)
{
    m_socket.write(m_writer.write(m));
}

double RawRtmpClient::call(const QString &name, const QVariantList &args, quint32 streamId)
{
    // Numbers begin at 2 because onReadyRead() sends connect as 1. The number returned is the key
    // of the answer in results.
    const double txn = m_nextTransaction++;
    send(command(streamId, name, txn, Amf0::null(), args));
    return txn;
}

void RawRtmpClient::publish(const QString &name)
{
    m_pendingName = name;
    m_pendingPublish = true;
    m_createTransaction = call("createStream");
}

void RawRtmpClient::play(const QString &name)
{
    m_pendingName = name;
    m_pendingPublish = false;
    m_createTransaction = call("createStream");
}

void RawRtmpClient::sendMedia(quint8 type, quint32 timestamp, const QByteArray &payload)
{
    const quint32 csid = type == RtmpMessage::Audio ? 4 : type == RtmpMessage::Video ? 6 : 5;
    send(RtmpMessage::make(type, csid, m_mediaStream, timestamp, payload));
    m_socket.flush();
}

void RawRtmpClient::sendSharedObject(const QString &name, const QList<quint8> &events)
{
    SharedObjectMessage m;
    m.name = name;
    for (quint8 type : events)
        m.events.append(SharedObjectMessage::event(type));
    send(RtmpMessage::make(RtmpMessage::SharedObjectAmf0, 3, 0, 0, m.encode()));
}

void RawRtmpClient::stopReading()
{
    m_reading = false;
    // Once its 4096-byte buffer is full, Qt stops draining the kernel, so the server sees a slow
    // reader.
    m_socket.setReadBufferSize(4096);
}

void RawRtmpClient::resumeReading()
{
    m_reading = true;
    m_socket.setReadBufferSize(0);
    // Bytes and whole messages already held raise no new readyRead, so they are picked up by hand.
    onReadyRead();
}

QString RawRtmpClient::clientId() const
{
    // Transaction 1 is connect. Its stored list is the answer's name followed by the info map,
    // hence index 1; before the answer the result is an empty string.
    return results.value(1).value(1).toMap().value("clientid").toString();
}

void RawRtmpClient::onReadyRead()
{
    if (!m_reading)
        return;
    QByteArray data = m_socket.readAll();
    if (!m_handshake.isDone()) {
        m_socket.write(m_handshake.feed(data));
        if (!m_handshake.isDone() || !sendConnect)
            return;
        // The read that ends the handshake can already hold the first bytes of the chunk stream.
        data = m_handshake.takeRemainder();
        const QVariantMap obj{{"app", m_app},
                              {"tcUrl", QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(m_app)},
                              {"flashVer", "LNX 11,2,202,235"},
                              {"objectEncoding", 0.0}};
        send(command(0, "connect", 1, obj, m_connectArgs));
        send(RtmpMessage::windowAckSize(250000000));
    }
    if (!m_reader.feed(data)) {
        m_socket.abort();
        return;
    }
    // handle() may call stopReading(), so the flag is tested again before each message.
    while (m_reader.hasMessage() && m_reading)
        handle(m_reader.takeMessage());
}

void RawRtmpClient::handle(const RtmpMessage &m)
{
    if (m.type == RtmpMessage::Audio || m.type == RtmpMessage::Video || m.type == RtmpMessage::DataAmf0) {
        ++mediaCount;
        mediaBytes += m.payload.size();
        // 13 is the 5 bytes skipped plus the 8-byte stamp.
        if (measureLatency && m.type == RtmpMessage::Video && m.payload.size() >= 13)
            latenciesUs.append(nowUs() - qFromBigEndian<qint64>(m.payload.constData() + 5));
        if (mediaHook)
            mediaHook(m);
        if (keepMedia)
            media.append(m);
        emit mediaArrived();
        return;
    }
    if (m.type == RtmpMessage::UserControl && m.payload.size() >= 6 &&
        qFromBigEndian<quint16>(m.payload.constData()) == RtmpMessage::PingResponse) {
        ++pingResponses;
        return;
    }
    if (m.type == RtmpMessage::UserControl && m.payload.size() >= 6 &&
        qFromBigEndian<quint16>(m.payload.constData()) == RtmpMessage::PingRequest) {
        if (answerPings) {
            ++pingsAnswered;
            send(RtmpMessage::userControl(RtmpMessage::PingResponse, m.payload.mid(2, 4)));
        }
        return;
    }
    if (m.type != RtmpMessage::CommandAmf0)
        return;
    QVariantList v;
    QString error;
    if (!Amf0::decodeAll(m.payload, v, &error) || v.size() < 2)
        return;
    const QString name = v[0].toString();
    const double txn = v[1].toDouble();
    const QVariantList args = v.mid(3);
    if (name == "_result" || name == "_error") {
        if (txn == 1) {
            m_connected = name == "_result";
            m_refused = !m_connected;
            emit connectedChanged();
        } else if (txn == m_createTransaction && name == "_result") {
            m_mediaStream = quint32(args.value(0).toDouble());
            if (m_pendingPublish)
                send(command(m_mediaStream, "publish", 0, Amf0::null(), {m_pendingName, "live"}));
            else
                send(command(m_mediaStream, "play", 0, Amf0::null(), {m_pendingName, -1000.0}));
            if (!m_pendingPublish && stopReadingAtPlay)
                stopReading();
        }
        // The name goes in front so that a test can tell _result from _error.
        results.insert(int(txn), QVariantList{name} + args);
    } else if (name == "onStatus") {
        statuses.append(args.value(0).toMap().value("code").toString());
    } else {
        invoked.append({name, args});
    }
}
