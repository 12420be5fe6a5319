/*
 * Serves one RTMP peer from handshake to close. Bytes read from the socket pass through the
 * handshake and then the chunk reader, and whole messages are dispatched by type and by m_state.
 * An on-demand connect leads straight to Ready; a broadcast connect first goes through Checking,
 * an asynchronous session check during which later messages wait in m_waiting. All output leaves
 * in order through m_out, and m_writer is told even of messages that were chunked elsewhere.
 * m_state becomes Closing before the connection leaves its streams and broadcast, so calls that
 * come back meanwhile do not close it a second time.
 */
#include "core/RtmpServerConnection.h"

#include "core/BroadcastScope.h"
#include "core/OnDemandPlayback.h"
#include "core/ServerLog.h"
#include "core/StreamingServer.h"

#include "platform/rtmp/Amf0.h"

#include <QtEndian>
#include <cmath>

namespace {
constexpr quint32 OutgoingChunkSize = 4096;
constexpr quint32 WindowSize = 2500000;
// Count and bytes are both limited, since many empty messages would stay under a byte limit and a
// few large ones under a count.
constexpr int MaxWaitingMessages = 256;
constexpr qint64 MaxWaitingBytes = 1024 * 1024;
const QString OnDemandApp = QStringLiteral("cfx/st");

// Tests the type itself, because QVariant::toString() would also turn a number into text.
bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}
} // namespace

RtmpServerConnection::RtmpServerConnection(StreamingServer *server, int fd, int number)
    : m_server(server), m_socket(fd, &server->watcher()),
      m_out(&m_socket, server->settings().maxOutgoingBytes, &server->flusher()), m_number(number)
{
    m_peer = QStringLiteral("%1:%2").arg(m_socket.peerAddress().toString()).arg(m_socket.peerPort());
    const StreamingSettings &s = m_server->settings();
    m_reader.setLimits(s.maxMessageSize, s.maxPendingBytes);
    m_sinceStart.start();
    // The allowance starts full, so a client may send one second's worth of messages at once when
    // it connects.
    m_messageTokens = s.maxMessagesPerSecond;
    m_socket.onReadable = [this] { onReadable(); };
    // Draining is normal during a slow send; it closes the socket only after closeAfterFlush() has
    // asked for that.
    m_out.onDrained = [this] {
        if (m_closeWhenDrained)
            closeSocket();
    };
    // A socket that is already closed would bring no read to report it. The call is queued so that
    // it runs after construction has ended.
    if (!m_socket.isOpen())
        QMetaObject::invokeMethod(this, &RtmpServerConnection::socketGone, Qt::QueuedConnection);
}

// Covers a connection destroyed while still in use: its streams and its broadcast must not keep a
// pointer to it. After a normal close this has already been done.
RtmpServerConnection::~RtmpServerConnection()
{
    if (m_state != State::Closing) {
        m_state = State::Closing;
        leaveEverything();
    }
}

QString RtmpServerConnection::who() const
{
    QString w = QStringLiteral("#%1 %2").arg(m_number).arg(m_peer);
    // The scope name was sent by the client, so it is cleaned before it enters the log.
    if (!m_scopeId.isEmpty())
        w += QStringLiteral(" scope=%1").arg(ServerLog::clean(m_scopeId));
    if (!m_clientId.isEmpty())
        w += QStringLiteral(" client=%1 role=%2").arg(m_clientId).arg(m_role);
    if (m_app == App::OnDemand)
        w += QStringLiteral(" on-demand");
    return w;
}

// Null until the client has been admitted and after it has left. The scope is looked up each time
// instead of being kept as a pointer, because the directory may release it in between.
BroadcastScope *RtmpServerConnection::scope() const
{
    return m_clientId.isEmpty() ? nullptr : m_server->directory().find(m_scopeId);
}

// Ends the connection from this side; further calls do nothing. With abort, queued bytes are
// thrown away and the socket closes at once; otherwise the peer gets a chance to read what is
// waiting, such as a last status.
void RtmpServerConnection::drop(const QString &reason, bool abort)
{
    if (m_state == State::Closing)
        return;
    m_state = State::Closing;
    // Logged before leaving, because leaveEverything() clears the client id that who() prints.
    ServerLog::line(QStringLiteral("closed %1: %2").arg(who(), reason));
    leaveEverything();
    if (abort) {
        m_out.discard();
        closeSocket();
    } else {
        closeAfterFlush();
    }
}

// Closes at once when the flush empties the queue, else when the socket has drained, else after
// two seconds. If the timer still fires after a drained close, closeSocket() does not announce the
// end again.
void RtmpServerConnection::closeAfterFlush()
{
    m_out.flush();
    if (m_out.queuedBytes() == 0 || !m_socket.isOpen()) {
        closeSocket();
        return;
    }
    m_closeWhenDrained = true;
    // A peer that does not take the rest is cut off.
    QTimer::singleShot(2000, this, [this] {
        m_out.discard();
        closeSocket();
    });
}

// m_finished lets the signal go out once, however many paths lead here. It is queued so that a
// receiver may delete the connection without one of its methods still being on the stack.
void RtmpServerConnection::closeSocket()
{
    m_socket.close();
    if (m_finished)
        return;
    m_finished = true;
    QMetaObject::invokeMethod(
        this, [this] { emit finished(this); }, Qt::QueuedConnection);
}

// The socket has closed or failed, so nothing more can be delivered and the queue is discarded
// instead of flushed. A connection that was already closing has left its streams and broadcast
// before.
void RtmpServerConnection::socketGone()
{
    if (m_state != State::Closing) {
        m_state = State::Closing;
        ServerLog::line(QStringLiteral("disconnected %1").arg(who()));
        leaveEverything();
    }
    m_out.discard();
    closeSocket();
}

// Playbacks go first, since each one sends to this connection from its own timer. The client id is
// cleared last because scope() and leave() need it; once it is empty, a second call leaves no
// broadcast twice.
void RtmpServerConnection::leaveEverything()
{
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it)
        it->vod.reset();
    m_streams.clear();
    m_server->relay().forget(this);
    if (BroadcastScope *s = scope()) {
        s->leave(m_clientId);
        m_server->directory().releaseIfEmpty(m_scopeId);
    }
    m_clientId.clear();
}

void RtmpServerConnection::write(const QByteArray &bytes)
{
    // push() also returns true for a closed socket, so only an overflow gets past this test. The
    // flag keeps the refused writes that follow from scheduling further drops.
    if (m_out.push(bytes) || m_overflowDropScheduled)
        return;
    // Later, not now: a write may come from inside a relay or broadcast loop
    // that walks this connection.
    m_overflowDropScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { drop(QStringLiteral("outgoing queue over its bound"), true); }, Qt::QueuedConnection);
}

void RtmpServerConnection::sendMessage(const RtmpMessage &message)
{
    write(m_writer.write(message));
}

// Returns false when the message is skipped for this player; the connection itself stays open.
bool RtmpServerConnection::sendShared(const RtmpMessage &message, const QByteArray &chunked)
{
    // A player this far behind loses media, well before the queue's bound.
    if (m_state == State::Closing || m_out.hasOverflowed() ||
        m_out.queuedBytes() > m_server->settings().maxQueuedBytes)
        return false;
    // RTMP chunk headers may refer back to the previous message on the same chunk stream. The
    // writer did not produce these bytes, so it has to be told of the message, or its next header
    // would build on the wrong one.
    m_writer.noteSent(message);
    write(chunked);
    return true;
}

void RtmpServerConnection::sendStatus(quint32 streamId, const QString &level, const QString &code,
                                      const QString &description)
{
    sendMessage(ServerWire::status(streamId, level, code, description));
    // A status goes to the kernel now instead of waiting for the end of the turn.
    m_out.flush();
}

void RtmpServerConnection::sendSharedObject(const QString &name, quint32 version,
                                            const QList<SharedObjectEvent> &events)
{
    sendMessage(ServerWire::sharedObject(name, version, events));
}

// The update is chunked for this connection's chunk size and, as in sendShared(), noted in the
// writer before the bytes are queued.
void RtmpServerConnection::sendSharedObjectUpdate(SharedObjectUpdate &update)
{
    if (m_state == State::Closing)
        return;
    const QByteArray bytes = update.chunked(m_writer.chunkSize());
    m_writer.noteSent(update.message());
    write(bytes);
}

void RtmpServerConnection::sendCallback(const QString &name, const QVariantList &args)
{
    // Transaction id 0 tells the client that no reply is expected.
    sendMessage(ServerWire::command(0, name, 0, Amf0::null(), args));
}

// Repeated calls keep the first timer, so they cannot put off the close.
void RtmpServerConnection::closeSoon()
{
    if (m_closeScheduled)
        return;
    m_closeScheduled = true;
    QTimer::singleShot(m_server->settings().terminateGraceMs, this, [this] { drop("broadcast terminated"); });
}

void RtmpServerConnection::replace()
{
    drop(QStringLiteral("replaced by a new connection of the same host"));
}

// A caller that sent transaction id 0 wants no reply and gets none; answerError() keeps to the
// same rule.
void RtmpServerConnection::answer(double transactionId, const QVariant &value)
{
    if (transactionId != 0)
        sendMessage(ServerWire::command(0, QStringLiteral("_result"), transactionId, Amf0::null(), {value}));
}

void RtmpServerConnection::answerError(double transactionId, const QString &code, const QString &description)
{
    if (transactionId == 0)
        return;
    const QVariantMap info{{"level", "error"}, {"code", code}, {"description", description}};
    sendMessage(ServerWire::command(0, QStringLiteral("_error"), transactionId, Amf0::null(), {info}));
}

// Applies the time limit that fits the current state. Times are milliseconds since the connection
// was made, so the handshake and the wait for connect share one limit.
void RtmpServerConnection::sweep()
{
    const qint64 now = m_sinceStart.elapsed();
    const StreamingSettings &s = m_server->settings();
    if (m_state == State::Handshake || m_state == State::AwaitConnect) {
        if (now > s.handshakeTimeoutMs)
            drop(QStringLiteral("handshake time-out"));
        return;
    }
    if (m_state == State::Checking && now - m_checkStarted > s.sessionCheckTimeoutMs) {
        refuseConnect(QStringLiteral("session check timed out"));
        return;
    }
    if (m_state != State::Ready)
        return;
    // Every received byte resets this, a ping's answer included. With, say, a ping interval of 30
    // s and an idle limit of 90 s, a silent peer is pinged after 30 s, then about every 30 s, and
    // dropped once 90 s have passed.
    const qint64 idle = now - m_lastReceived;
    if (idle > s.idleTimeoutMs) {
        drop(QStringLiteral("idle time-out"));
    } else if (idle > s.pingIntervalMs && now - m_lastPing > s.pingIntervalMs) {
        m_lastPing = now;
        sendMessage(RtmpMessage::userControl(RtmpMessage::PingRequest, RtmpMessage::u32(quint32(now))));
    }
}

void RtmpServerConnection::onReadable()
{
    // Level-triggered: what is left after a few reads is read on the next
    // turn, so one busy peer does not hold up the others.
    static char buffer[64 * 1024];
    // At most four reads of 64 KiB, so 256 KiB per turn for one connection.
    for (int i = 0; i < 4; ++i) {
        // A failed write shows here too: the read then reports it closed.
        qint64 got = 0;
        const ConnectionSocket::ReadResult r = m_socket.read(buffer, sizeof buffer, &got);
        if (r == ConnectionSocket::ReadResult::Empty)
            return;
        if (r == ConnectionSocket::ReadResult::Closed) {
            socketGone();
            return;
        }
        // While the connection is closing, input is still read but thrown away, so that the socket
        // does not stay readable and the peer's close is noticed.
        if (m_state != State::Closing)
            readIncoming(buffer, got);
    }
}

// Feeds the handshake until it is done and the chunk reader after that, then handles every message
// that is complete. A part of a message stays in the reader until more bytes arrive.
void RtmpServerConnection::readIncoming(const char *bytes, qint64 size)
{
    m_lastReceived = m_sinceStart.elapsed();
    if (m_state == State::Handshake) {
        const QByteArray out = m_handshake.feed(QByteArray(bytes, int(size)));
        if (m_handshake.hasFailed()) {
            drop(QStringLiteral("bad handshake"));
            return;
        }
        write(out);
        if (!m_handshake.isDone())
            return;
        m_state = State::AwaitConnect;
        // A client may send its connect right behind the handshake, in the same read; those bytes
        // belong to the chunk reader and would be lost if not taken here.
        const QByteArray rest = m_handshake.takeRemainder();
        m_handshake = RtmpHandshake(RtmpHandshake::Role::Server); // its buffers are not needed again
        if (rest.isEmpty() || !m_reader.feed(rest)) {
            if (m_reader.hasError())
                drop(QStringLiteral("protocol error: %1").arg(m_reader.errorString()));
            return;
        }
    } else if (!m_reader.feed(bytes, int(size))) {
        drop(QStringLiteral("protocol error: %1").arg(m_reader.errorString()));
        return;
    }
    // The state is tested again for each message, because handling one may drop the connection and
    // the rest must then not be handled.
    while (m_reader.hasMessage() && m_state != State::Closing)
        handleMessage(m_reader.takeMessage());
    // An acknowledgement is due when a full peer window has arrived since the last one. It carries
    // the total received, cut to the 32 bits of the protocol's field.
    if (m_state != State::Closing && m_reader.bytesReceived() - m_acknowledged >= m_peerWindow) {
        m_acknowledged = m_reader.bytesReceived();
        sendMessage(RtmpMessage::acknowledgement(quint32(m_acknowledged)));
    }
}

// Protocol control messages are dealt with in every state; the others wait while the session is
// being checked. Commands, data, media and shared object messages then go to their own handlers.
void RtmpServerConnection::handleMessage(const RtmpMessage &m)
{
    switch (m.type) {
    case RtmpMessage::Acknowledgement:
    case RtmpMessage::SetPeerBandwidth:
        return;
    case RtmpMessage::WindowAckSize:
        // The floor of 4096 keeps a window of, say, 1 byte from drawing an acknowledgement after
        // every read.
        if (m.payload.size() >= 4)
            m_peerWindow = qMax<quint32>(qFromBigEndian<quint32>(m.payload.constData()), 4096);
        return;
    case RtmpMessage::UserControl:
        // No answer to anyone not yet admitted; answers count in the rate.
        if (m_state == State::Ready && m.payload.size() >= 6 &&
            qFromBigEndian<quint16>(m.payload.constData()) == RtmpMessage::PingRequest && takeMessageToken())
            sendMessage(RtmpMessage::userControl(RtmpMessage::PingResponse, m.payload.mid(2, 4)));
        return;
    default:
        break;
    }
    if (m_state == State::Checking) {
        // The 257th waiting message, or the first byte over 1 MiB of payload in total, ends the
        // connection. acceptConnect() handles the queue in order once the session is confirmed.
        m_waiting.enqueue(m);
        m_waitingBytes += m.payload.size();
        if (m_waiting.size() > MaxWaitingMessages || m_waitingBytes > MaxWaitingBytes)
            drop(QStringLiteral("too much sent before the session was confirmed"));
        return;
    }
    switch (m.type) {
    case RtmpMessage::CommandAmf0:
    case RtmpMessage::CommandAmf3: {
        ServerWire::Command c;
        QString error;
        if (!ServerWire::decodeCommand(m, c, &error)) {
            drop(QStringLiteral("bad command: %1").arg(error));
            return;
        }
        handleCommand(m, c);
        return;
    }
    case RtmpMessage::DataAmf0: {
        QVariantList values;
        QString error;
        // Decoded only to check that it is well formed; the values are not used, and the message
        // is passed on as it came.
        if (!Amf0::decodeAll(m.payload, values, &error)) {
            drop(QStringLiteral("bad data message: %1").arg(error));
            return;
        }
        handleMedia(m);
        return;
    }
    case RtmpMessage::Audio:
    case RtmpMessage::Video:
        handleMedia(m);
        return;
    case RtmpMessage::SharedObjectAmf0:
        handleSharedObject(m);
        return;
    default:
        return; // nothing this server serves
    }
}

// A token bucket holding at most one second's worth: at 100 messages a second, 50 ms bring back 5
// tokens. Commands, shared object messages and answered pings take from it, while audio, video and
// data do not. An empty bucket drops the connection, so a caller has to return at once on false.
bool RtmpServerConnection::takeMessageToken()
{
    const double rate = m_server->settings().maxMessagesPerSecond;
    const qint64 now = m_sinceStart.elapsed();
    m_messageTokens = qMin(rate, m_messageTokens + double(now - m_messageTokensAt) * rate / 1000.0);
    m_messageTokensAt = now;
    if (m_messageTokens < 1) {
        drop(QStringLiteral("too many messages"));
        return false;
    }
    m_messageTokens -= 1;
    return true;
}

void RtmpServerConnection::handleCommand(const RtmpMessage &m, const ServerWire::Command &c)
{
    if (!takeMessageToken())
        return;

    // connect has to be the first command and may come only once; anything else drops the
    // connection.
    if (m_state == State::AwaitConnect) {
        if (c.name != QLatin1String("connect")) {
            drop(QStringLiteral("command before connect"));
            return;
        }
        handleConnect(c);
        return;
    }
    if (c.name == QLatin1String("connect")) {
        drop(QStringLiteral("second connect"));
        return;
    }
    static const QStringList streamCommands{"publish", "play", "closeStream",  "deleteStream",
                                            "pause",   "seek", "receiveAudio", "receiveVideo"};
    if (streamCommands.contains(c.name)) {
        handleStreamCommand(m, c);
        return;
    }
    if (c.name == QLatin1String("createStream")) {
        if (m_streams.size() >= m_server->settings().maxStreamsPerConnection) {
            ServerLog::line(QStringLiteral("refused createStream from %1: too many streams").arg(who()));
            answerError(c.transactionId, "NetConnection.Call.Failed", "Too many streams.");
            return;
        }
        const quint32 id = m_nextStreamId++;
        // Indexing creates the idle slot that later commands look up. Ids count up and are not
        // used again after deleteStream.
        m_streams[id];
        answer(c.transactionId, double(id));
        return;
    }
    static const QStringList harmless{"releaseStream", "FCPublish", "FCUnpublish", "FCSubscribe", "_checkbw"};
    // Clients send these around publishing and playing. They get a null result, so none waits for
    // an answer, but nothing else happens.
    if (harmless.contains(c.name)) {
        answer(c.transactionId, Amf0::null());
        return;
    }
    if (c.name == QLatin1String("getStreamLength")) {
        double seconds = 0;
        // For a broadcast connection, or without a text argument, the answer is 0.
        if (m_app == App::OnDemand && !c.args.isEmpty() && isText(c.args[0])) {
            seconds =
                OnDemandPlayback::probeDuration(m_server->settings().documentLibrary, c.args[0].toString());
        }
        answer(c.transactionId, seconds);
        return;
    }
    // These are the client's replies to calls made from here and need no answer.
    if (c.name == QLatin1String("_result") || c.name == QLatin1String("_error") ||
        c.name == QLatin1String("onStatus"))
        return;
    if (m_app == App::Broadcast) {
        handleCall(c);
        return;
    }
    ServerLog::line(QStringLiteral("refused call %1 from %2: unknown").arg(ServerLog::clean(c.name), who()));
    answerError(c.transactionId, "NetConnection.Call.Failed", "Method not found.");
}

void RtmpServerConnection::handleConnect(const ServerWire::Command &c)
{
    // Kept because the reply may be sent much later, when the session check returns.
    m_connectTransaction = c.transactionId;
    QString app = c.commandObject.toMap().value("app").toString();
    // Cuts off a query; left() returns the whole string when indexOf() gives -1. With the loop
    // below, "live/room/?a=1" becomes "live/room".
    app = app.left(app.indexOf('?'));
    while (app.endsWith('/'))
        app.chop(1);
    if (app == OnDemandApp) {
        m_app = App::OnDemand;
        acceptConnect({});
        return;
    }
    const QStringList parts = app.split('/');
    if (parts.size() != 2 || parts[0] != m_server->settings().application || parts[1].isEmpty()) {
        refuseConnect(QStringLiteral("unknown application %1").arg(ServerLog::clean(app)));
        return;
    }
    // Set before admission so that log lines can name the broadcast; scope() still returns null
    // while the client id is empty.
    m_scopeId = parts[1];
    const QVariantList &a = c.args;
    double role = 0;
    // The arguments are user name, stream id, role as a number, one that is not read here, and the
    // session URL that holds the token.
    if (a.size() < 5 || !isText(a[0]) || !isText(a[1]) || a[2].typeId() != QMetaType::Double ||
        !isText(a[4])) {
        refuseConnect(QStringLiteral("bad connect arguments"));
        return;
    }
    role = a[2].toDouble();
    // AMF numbers are doubles, so 1.5 has to be refused before the cast to int would make it 1.
    if (role != std::floor(role) || role < 1 || role > 3) {
        refuseConnect(QStringLiteral("bad role"));
        return;
    }
    if (!SessionInfo::isValidStreamId(a[1].toString())) {
        refuseConnect(QStringLiteral("bad stream id"));
        return;
    }
    const QString token = SessionInfo::tokenFromSessionUrl(a[4].toString());
    if (token.isEmpty()) {
        refuseConnect(QStringLiteral("no valid session token"));
        return;
    }
    SessionChecker *checker = m_server->checker();
    if (!checker) {
        refuseConnect(QStringLiteral("no session check configured"));
        return;
    }
    // State and start time are set before check() is called, because finishConnect() ignores any
    // answer that finds the connection in another state.
    m_state = State::Checking;
    const ConnectClaim claim{m_scopeId, int(role), a[0].toString(), a[1].toString(), token};
    m_checkStarted = m_sinceStart.elapsed(); // the sweep gives up on a check that takes too long
    // The connection may be destroyed while the check runs; the guarded pointer is then null and
    // the answer is ignored.
    QPointer<RtmpServerConnection> self(this);
    checker->check(token, [self, claim](std::optional<SessionInfo> session) {
        if (self)
            self->finishConnect(claim, session);
    });
}

// Decides on admission once the session check has answered. Each refusal returns before join(), so
// a refused client has nothing to leave.
void RtmpServerConnection::finishConnect(const ConnectClaim &claim, const std::optional<SessionInfo> &session)
{
    // An answer that comes after a time-out, a drop or a disconnect changes nothing.
    if (m_state != State::Checking)
        return;
    if (!session) {
        refuseConnect(QStringLiteral("session not confirmed"));
        return;
    }
    if (session->scopeId != claim.scopeId) {
        refuseConnect(QStringLiteral("session is for another broadcast"));
        return;
    }
    // A session never grants more than its role; any token of the broadcast
    // may join as audience.
    if (claim.role != session->role && claim.role != 3) {
        refuseConnect(QStringLiteral("role %1 not granted").arg(claim.role));
        return;
    }
    BroadcastScope *scope = m_server->directory().scopeFor(*session);
    if (!scope) {
        refuseConnect(QStringLiteral("broadcast terminated"));
        return;
    }
    // The port is left out because it changes with every reconnect, and this key has to stay the
    // same.
    const QString memberKey = m_socket.peerAddress().toString() + '/' + claim.userName.trimmed();
    const BroadcastScope::JoinRequest request{claim.role, claim.userName, claim.streamId,
                                              memberKey,  this,           claim.token};
    const BroadcastScope::Admission admission = scope->admission(request);
    if (!admission.refusal.isEmpty()) {
        refuseConnect(admission.refusal);
        m_server->directory().releaseIfEmpty(claim.scopeId);
        return;
    }
    if (admission.replaces) {
        // The stale connection leaves first (the broadcast may go with it).
        admission.replaces->sink->replace();
        // replace() makes the old connection leave before it returns, which may release the scope.
        // The earlier pointer may then be dangling, so the scope is fetched again and the host's
        // place is checked once more.
        scope = m_server->directory().scopeFor(*session);
        if (!scope || scope->host()) {
            refuseConnect(QStringLiteral("host already connected"));
            return;
        }
    }
    Participant *p = scope->join(request);
    // From here on scope() finds the broadcast and leaveEverything() takes the participant out of
    // it. acceptConnect() needs the id as well, for its reply and for the messages that waited.
    m_clientId = p->clientId;
    m_role = claim.role;
    m_app = App::Broadcast;
    acceptConnect({});
}

void RtmpServerConnection::acceptConnect(const QVariantMap &)
{
    m_state = State::Ready;
    m_lastReceived = m_sinceStart.elapsed();
    sendMessage(RtmpMessage::windowAckSize(WindowSize));
    sendMessage(RtmpMessage::setPeerBandwidth(WindowSize, 2));
    sendMessage(RtmpMessage::userControl(RtmpMessage::StreamBegin, RtmpMessage::u32(0)));
    // The announcement of the new chunk size is queued before anything cut to that size, so the
    // client can read what follows.
    write(m_writer.setChunkSize(OutgoingChunkSize));
    const QVariantMap props{{"fmsVer", "FMS/3,5,7,7009"}, {"capabilities", 31.0}, {"mode", 1.0}};
    QVariantMap info{{"level", "status"},
                     {"code", "NetConnection.Connect.Success"},
                     {"description", "Connection succeeded."},
                     {"objectEncoding", 0.0}};
    if (!m_clientId.isEmpty())
        info.insert("clientid", m_clientId);
    sendMessage(ServerWire::command(0, QStringLiteral("_result"), m_connectTransaction, props, {info}));
    sendCallback(QStringLiteral("onBWDone"), {});
    ServerLog::line(QStringLiteral("accepted %1").arg(who()));
    // Waiting messages are handled after the connect result is queued, so their answers follow it.
    // The loop stops if one of them closes the connection.
    while (!m_waiting.isEmpty() && m_state == State::Ready)
        handleMessage(m_waiting.dequeue());
    m_waitingBytes = 0;
}

// The peer gets the same general refusal in every case; the reason goes to the log only.
// leaveEverything() is not needed, since no stream or participant exists before a connect is
// accepted.
void RtmpServerConnection::refuseConnect(const QString &reason)
{
    ServerLog::line(QStringLiteral("refused %1: %2").arg(who(), reason));
    const QVariantMap info{{"level", "error"},
                           {"code", "NetConnection.Connect.Rejected"},
                           {"description", "Connection refused."}};
    sendMessage(ServerWire::command(0, QStringLiteral("_error"), m_connectTransaction, Amf0::null(), {info}));
    m_state = State::Closing;
    m_waiting.clear();
    closeAfterFlush();
}

// A refused call is answered with the plain result false, while an unknown name gets an error
// reply. The reason for a refusal stays in the log.
void RtmpServerConnection::handleCall(const ServerWire::Command &c)
{
    BroadcastScope *s = scope();
    if (!s)
        return;
    const BroadcastScope::CallResult r = s->call(m_clientId, c.name, c.args);
    switch (r.status) {
    case BroadcastScope::CallResult::Done:
        answer(c.transactionId, r.value);
        break;
    case BroadcastScope::CallResult::Refused:
        ServerLog::line(QStringLiteral("refused call %1 from %2: %3").arg(c.name, who(), r.reason));
        answer(c.transactionId, false);
        break;
    case BroadcastScope::CallResult::Unknown:
        ServerLog::line(
            QStringLiteral("refused call %1 from %2: unknown").arg(ServerLog::clean(c.name), who()));
        answerError(c.transactionId, "NetConnection.Call.Failed", "Method not found.");
        break;
    }
}

void RtmpServerConnection::handleSharedObject(const RtmpMessage &m)
{
    if (!takeMessageToken())
        return;
    ServerWire::SharedObjectRequest req;
    QString error;
    if (!ServerWire::decodeSharedObject(m.payload, req, &error)) {
        drop(QStringLiteral("bad shared object message: %1").arg(error));
        return;
    }
    BroadcastScope *s = scope();
    // Types of RTMP's shared object events: 1 uses an object, 2 releases it, 3 asks for a change
    // and 10 for a removal. Clients cannot write, so the last two are only logged; other types are
    // ignored.
    for (quint8 type : req.eventTypes) {
        if (type == 1) {
            if (!s || !s->subscribe(m_clientId, req.name))
                ServerLog::line(
                    QStringLiteral("refused shared object %1 for %2").arg(ServerLog::clean(req.name), who()));
            // A first report holds every slot: handed to the kernel now, not
            // kept with a turn's worth of others until the turn ends.
            m_out.flush();
        } else if (type == 2) {
            if (s)
                s->unsubscribe(m_clientId, req.name);
        } else if (type == 3 || type == 10) {
            ServerLog::line(QStringLiteral("refused write to shared object %1 from %2")
                                .arg(ServerLog::clean(req.name), who()));
        }
    }
}

void RtmpServerConnection::handleStreamCommand(const RtmpMessage &m, const ServerWire::Command &c)
{
    const QString &name = c.name;
    if (name == QLatin1String("deleteStream")) {
        // deleteStream names its stream in the first argument, whereas the other commands use the
        // message's stream id. The value is bounded first because converting a double outside the
        // range of quint32 is undefined.
        const quint32 id = c.args.isEmpty() ? 0 : quint32(qBound(0.0, c.args[0].toDouble(), 4294967295.0));
        if (m_streams.contains(id)) {
            closeStream(id, true);
            m_streams.remove(id);
        }
        return;
    }
    const quint32 streamId = m.streamId;
    if (!m_streams.contains(streamId)) {
        ServerLog::line(QStringLiteral("refused %1 from %2: no such stream").arg(name, who()));
        return;
    }
    const QString arg = c.args.isEmpty() ? QString() : c.args[0].toString();
    if (name == QLatin1String("publish")) {
        publish(streamId, arg);
    } else if (name == QLatin1String("play")) {
        play(streamId, arg);
        StreamSlot &slot = m_streams[streamId];
        // A vod is there only if play() opened a file. A positive start position then becomes a
        // seek; zero and negative values leave playback at the beginning.
        if (slot.vod && c.args.size() > 1 && c.args[1].toDouble() > 0)
            slot.vod->seek(c.args[1].toDouble());
    } else if (name == QLatin1String("closeStream")) {
        // The slot stays and can be used for another publish or play; deleteStream removes it.
        closeStream(streamId, false);
    } else if (name == QLatin1String("pause")) {
        StreamSlot &slot = m_streams[streamId];
        const bool paused = !c.args.isEmpty() && c.args[0].toBool();
        const double ms = c.args.value(1).toDouble();
        if (slot.kind == StreamSlot::OnDemand && slot.vod) {
            slot.vod->setPaused(paused, ms);
        } else if (slot.kind == StreamSlot::Playing) {
            m_server->relay().setPaused(slot.key, this, streamId, paused);
            sendStatus(streamId, "status", paused ? "NetStream.Pause.Notify" : "NetStream.Unpause.Notify",
                       paused ? "Paused." : "Unpaused.");
        }
    } else if (name == QLatin1String("seek")) {
        StreamSlot &slot = m_streams[streamId];
        const double ms = c.args.value(0).toDouble();
        if (slot.kind == StreamSlot::OnDemand && slot.vod && std::isfinite(ms))
            slot.vod->seek(ms);
        else
            sendStatus(streamId, "error", "NetStream.Seek.Failed", "A live stream cannot seek.");
    }
}

// A participant may publish only the name assigned to it. Audience members have none, so they are
// refused here too.
void RtmpServerConnection::publish(quint32 streamId, const QString &name)
{
    Participant *p = scope() ? scope()->participant(m_clientId) : nullptr;
    if (!p || p->streamName.isEmpty() || name != p->streamName) {
        ServerLog::line(QStringLiteral("refused publish of %1 by %2: not its own stream")
                            .arg(ServerLog::clean(name), who()));
        sendStatus(streamId, "error", "NetStream.Publish.BadName", "Only the own stream may be published.");
        return;
    }
    // Whatever the slot did before ends first, so it never has two uses at once. If the relay then
    // refuses the name, the slot stays idle.
    closeStream(streamId, false);
    const QString key = m_scopeId + '/' + name;
    if (!m_server->relay().publish(key, this, streamId)) {
        ServerLog::line(QStringLiteral("refused publish of %1 by %2: already published")
                            .arg(ServerLog::clean(name), who()));
        sendStatus(streamId, "error", "NetStream.Publish.BadName", "The stream is already being published.");
        return;
    }
    StreamSlot &slot = m_streams[streamId];
    slot.kind = StreamSlot::Publishing;
    slot.key = key;
    sendMessage(RtmpMessage::userControl(RtmpMessage::StreamBegin, RtmpMessage::u32(streamId)));
    sendStatus(streamId, "status", "NetStream.Publish.Start", name + " is now published.");
}

void RtmpServerConnection::play(quint32 streamId, const QString &rawName)
{
    const QString name = rawName.left(rawName.indexOf('?'));
    closeStream(streamId, false);
    if (name.isEmpty() || name.size() > 1024) {
        sendStatus(streamId, "error", "NetStream.Play.StreamNotFound", "No such stream.");
        return;
    }
    StreamSlot &slot = m_streams[streamId];
    if (m_app == App::OnDemand) {
        QString error;
        // Held in a local pointer until the file has opened; on a refusal it is destroyed on
        // return and the slot stays idle.
        auto vod = std::make_shared<OnDemandPlayback>(this, streamId, m_server->settings().onDemandAheadBytes,
                                                      m_server->clock());
        if (!name.startsWith(QLatin1String("mp4:")) ||
            !vod->open(m_server->settings().documentLibrary, name.mid(4), &error)) {
            ServerLog::line(
                QStringLiteral("refused play of %1 by %2: %3").arg(ServerLog::clean(name), who(), error));
            sendStatus(streamId, "error", "NetStream.Play.StreamNotFound", "No such file.");
            return;
        }
        slot.kind = StreamSlot::OnDemand;
        slot.vod = std::move(vod);
        slot.vod->start();
        return;
    }
    if (m_app != App::Broadcast)
        return;
    slot.kind = StreamSlot::Playing;
    slot.key = m_scopeId + '/' + name;
    sendMessage(RtmpMessage::userControl(RtmpMessage::StreamBegin, RtmpMessage::u32(streamId)));
    sendStatus(streamId, "status", "NetStream.Play.Reset", "Playing and resetting " + name + ".");
    sendStatus(streamId, "status", "NetStream.Play.Start", "Started playing " + name + ".");
    sendMessage(RtmpMessage::make(RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream, streamId, 0,
                                  Amf0::encodeList({QStringLiteral("|RtmpSampleAccess"), true, true})));
    // Joins the relay last, so that the metadata, codec headers and frames it sends come after the
    // start statuses.
    m_server->relay().play(slot.key, this, streamId);
}

// Ends what the slot is doing and makes it idle; an idle or unknown stream is left alone. With
// deleted set the client gets no status, as the stream is about to be gone.
void RtmpServerConnection::closeStream(quint32 streamId, bool deleted)
{
    auto it = m_streams.find(streamId);
    if (it == m_streams.end())
        return;
    StreamSlot &slot = *it;
    switch (slot.kind) {
    case StreamSlot::Publishing:
        // False tells the relay that the publisher stopped while its connection is still there.
        m_server->relay().unpublish(slot.key, this, false);
        if (!deleted)
            sendStatus(streamId, "status", "NetStream.Unpublish.Success", "Stopped publishing.");
        break;
    case StreamSlot::Playing:
        m_server->relay().stop(slot.key, this, streamId);
        if (!deleted)
            sendStatus(streamId, "status", "NetStream.Play.Stop", "Stopped playing.");
        break;
    case StreamSlot::OnDemand:
        slot.vod.reset();
        if (!deleted)
            sendStatus(streamId, "status", "NetStream.Play.Stop", "Stopped playing.");
        break;
    case StreamSlot::Idle:
        break;
    }
    slot.kind = StreamSlot::Idle;
    slot.key.clear();
}

// Media on a stream that is not publishing is ignored without an answer. The relay key comes from
// the slot, so it is the name that publish() accepted.
void RtmpServerConnection::handleMedia(const RtmpMessage &m)
{
    const auto it = m_streams.constFind(m.streamId);
    if (it == m_streams.constEnd() || it->kind != StreamSlot::Publishing)
        return;
    m_server->relay().relay(it->key, this, m);
}
