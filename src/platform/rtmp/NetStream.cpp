/*
 * Turns publish and play requests into RTMP commands on a shared connection, and incoming messages
 * into queued signals. A request records its mode and name; the commands go out from start(),
 * which needs a stream id, so without one control first passes through requestStream() and
 * streamCreated(). m_mode holds what is wanted and m_started whether the server has been asked for
 * it; sending media needs both. Two counters, for id requests and play sessions, mark late answers
 * and queued media as stale.
 */
#include "platform/rtmp/NetStream.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/RtmpCommand.h"

#include <QtEndian>

#include <cmath>

NetStream::NetStream(NetConnection *connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    if (m_connection)
        m_connection->attachStream(this);
}

NetStream::~NetStream()
{
    if (!m_connection)
        return;
    if (m_streamId != 0 && m_connection->isConnected())
        m_connection->sendCall(QStringLiteral("deleteStream"), 0, {double(m_streamId)}, {});
    m_connection->detachStream(this);
}

// Mode and request flag are cleared before the signal, so a slot that calls publish() or play()
// again can send a fresh createStream and keeps its new mode.
void NetStream::failStream(const QString &description)
{
    m_requested = false;
    m_mode = Mode::None;
    emit netStatus({{"code", QStringLiteral("NetStream.Failed")},
                    {"level", QStringLiteral("error")},
                    {"description", description}});
}

void NetStream::publish(const QString &name, const QString &type)
{
    if (m_mode != Mode::None)
        close();
    m_mode = Mode::Publish;
    m_name = name;
    m_publishType = type.isEmpty() ? QStringLiteral("live") : type;
    // Stays false until start(), so audio and video handed over while the id is awaited are
    // dropped, not queued.
    m_started = false;
    if (m_streamId != 0)
        start();
    else
        requestStream();
}

void NetStream::play(const QString &name)
{
    if (m_mode != Mode::None)
        close();
    m_mode = Mode::Play;
    m_name = name;
    m_started = false;
    if (m_streamId != 0)
        start();
    else
        requestStream();
}

// Keeps m_streamId, so the next publish() or play() can start at once on the same stream. A
// createStream still under way is left alone: its answer stores the id and, with the mode at None,
// starts nothing.
void NetStream::close()
{
    if (m_started && m_streamId != 0 && m_connection)
        m_connection->sendCall(QStringLiteral("closeStream"), m_streamId, {}, {});
    m_mode = Mode::None;
    m_started = false;
    ++m_playSession;
}

void NetStream::setBufferTime(double seconds)
{
    // The cap keeps the product in sendBufferLength() within quint32: 4294967.0 s gives 4294967000
    // ms, below 4294967295.
    m_bufferTime = qBound(0.0, seconds, 4294967.0); // sent as 32-bit milliseconds
    if (m_mode == Mode::Play && m_started)
        sendBufferLength();
}

void NetStream::sendBufferLength()
{
    QByteArray data = RtmpMessage::u32(m_streamId) + RtmpMessage::u32(quint32(m_bufferTime * 1000.0));
    m_connection->send(RtmpMessage::userControl(RtmpMessage::SetBufferLength, data));
}

void NetStream::requestStream()
{
    if (m_requested || !m_connection || !m_connection->isConnected())
        return; // asked for once the connection succeeds
    m_requested = true;
    // Both handlers remember this number, and connectionLost() advances it too. If request 1 loses
    // its connection (2) and a new request follows (3), a late answer to the first is ignored
    // instead of supplying an outdated id.
    const int generation = ++m_requestGeneration;
    QPointer<NetStream> self(this);
    NetConnection::PendingCall pending;
    pending.onResult = [self, generation](const QVariant &id) {
        if (!self || self->m_requestGeneration != generation)
            return;
        // Anything but a whole number that fits a message stream id counts as no id.
        const double d = id.metaType().id() == QMetaType::Double ? id.toDouble() : 0;
        // 4.0 gives id 4, while 0, 2.5 or a null give 0, which streamCreated() treats as a
        // failure.
        self->streamCreated(d >= 1 && d <= 4294967295.0 && d == std::floor(d) ? quint32(d) : 0);
    };
    pending.onError = [self, generation](const QVariant &info) {
        if (!self || self->m_requestGeneration != generation)
            return;
        self->failStream(info.toMap().value("description").toString());
    };
    m_connection->sendCall(QStringLiteral("createStream"), 0, {}, std::move(pending));
}

void NetStream::streamCreated(quint32 id)
{
    m_requested = false;
    if (!m_connection || !m_connection->isConnected())
        return;
    if (id == 0) {
        failStream(QStringLiteral("the server gave no stream id"));
        return;
    }
    m_streamId = id;
    m_connection->setStreamId(this, id);
    if (m_mode != Mode::None)
        start();
}

void NetStream::start()
{
    if (!m_connection || m_streamId == 0)
        return;
    m_started = true;
    if (m_mode == Mode::Publish) {
        m_connection->sendCall(QStringLiteral("publish"), m_streamId, {m_name, m_publishType}, {});
    } else if (m_mode == Mode::Play) {
        // -2000: live if there is one, else recorded
        m_connection->sendCall(QStringLiteral("play"), m_streamId, {m_name, -2000.0}, {});
        // setBufferTime() sends nothing before the play has started, so a value chosen until then
        // goes out here.
        sendBufferLength();
    }
}

void NetStream::connectionReady()
{
    if (m_mode != Mode::None && m_streamId == 0)
        requestStream();
}

void NetStream::connectionLost()
{
    m_streamId = 0;
    m_requested = false;
    ++m_requestGeneration;
    m_started = false;
    m_mode = Mode::None; // the server forgot the stream with the connection
    ++m_playSession;
}

void NetStream::sendAudio(quint32 timestamp, const QByteArray &body)
{
    if (m_mode == Mode::Publish && m_started && m_connection)
        m_connection->send(RtmpMessage::make(RtmpMessage::Audio, RtmpMessage::AudioChunkStream, m_streamId,
                                             timestamp, body));
}

void NetStream::sendVideo(quint32 timestamp, const QByteArray &body)
{
    if (m_mode == Mode::Publish && m_started && m_connection)
        m_connection->send(RtmpMessage::make(RtmpMessage::Video, RtmpMessage::VideoChunkStream, m_streamId,
                                             timestamp, body));
}

void NetStream::sendData(const QString &handler, const QVariantList &args)
{
    if (m_mode != Mode::Publish || !m_started || !m_connection)
        return;
    QByteArray payload = Amf0::encode(handler);
    for (const QVariant &v : args)
        Amf0::encodeTo(payload, v);
    m_connection->send(
        RtmpMessage::make(RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream, m_streamId, 0, payload));
}

// Checking the mode at delivery would not be enough: after close() and another play() it is Play
// again, but a frame queued in session 3 no longer matches session 4 and is dropped.
void NetStream::postMedia(std::function<void()> emitIt)
{
    if (m_mode != Mode::Play)
        return;
    // Media still on its way when the stream closes is not delivered.
    const int session = m_playSession;
    QMetaObject::invokeMethod(
        this,
        [this, session, emitIt = std::move(emitIt)] {
            if (session == m_playSession)
                emitIt();
        },
        Qt::QueuedConnection);
}

void NetStream::handleMessage(const RtmpMessage &m)
{
    switch (m.type) {
    case RtmpMessage::Audio:
        postMedia([this, ts = m.timestamp, body = m.payload] { emit audioReceived(ts, body); });
        return;
    case RtmpMessage::Video:
        postMedia([this, ts = m.timestamp, body = m.payload] { emit videoReceived(ts, body); });
        return;
    case RtmpMessage::Aggregate: {
        // FLV tags: type, 24-bit size, 24+8-bit timestamp, 24-bit stream id, body, 32-bit back pointer.
        const QByteArray &p = m.payload;
        int pos = 0;
        qint64 base = -1;
        while (p.size() - pos >= 11) {
            const quint8 type = quint8(p[pos]) & 0x1F;
            const quint32 size =
                (quint32(quint8(p[pos + 1])) << 16) | (quint32(quint8(p[pos + 2])) << 8) | quint8(p[pos + 3]);
            const quint32 ts = (quint32(quint8(p[pos + 7])) << 24) | (quint32(quint8(p[pos + 4])) << 16) |
                               (quint32(quint8(p[pos + 5])) << 8) | quint8(p[pos + 6]);
            // The loop condition guarantees 11 header bytes, so the subtraction cannot go
            // negative. A tag with a cut-off body ends the parse, but those before it have already
            // been handed on.
            if (size > quint32(p.size() - pos - 11))
                return;
            if (base < 0)
                base = ts;
            // Tag times count only relative to the first tag: a message at 5000 with tags at 1000
            // and 1040 gives 5000 and 5040.
            RtmpMessage inner =
                RtmpMessage::make(type, m.chunkStreamId, m.streamId,
                                  m.timestamp + quint32(ts - quint32(base)), p.mid(pos + 11, int(size)));
            if (inner.type != RtmpMessage::Aggregate)
                handleMessage(inner);
            // If the last back pointer is missing, pos passes the end and the signed difference in
            // the loop condition turns negative, which ends the loop.
            pos += 11 + int(size) + 4;
        }
        return;
    }
    case RtmpMessage::DataAmf0:
    case RtmpMessage::DataAmf3:
    case RtmpMessage::CommandAmf0:
    case RtmpMessage::CommandAmf3: {
        RtmpCommand cmd;
        if (!RtmpCommand::decode(m, cmd, nullptr))
            return;
        if (cmd.name == QLatin1String("onStatus")) {
            const QVariantMap info = cmd.args.value(0).toMap();
            // Bypasses postMedia(), so statuses also arrive while publishing or after close().
            // Both paths queue on this object, which keeps statuses and media in order.
            QMetaObject::invokeMethod(
                this, [this, info] { emit netStatus(info); }, Qt::QueuedConnection);
            return;
        }
        postMedia([this, name = cmd.name, args = cmd.args] { emit dataReceived(name, args); });
        return;
    }
    default:
        return;
    }
}
