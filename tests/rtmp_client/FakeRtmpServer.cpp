/*
 * Plays the server end of an RTMP link on a loopback port, for one client at a time. Incoming
 * bytes pass through the handshake until it is done, then through the chunk reader; finished
 * messages are recorded, and connect and createStream commands may be answered. The waiting
 * functions run the event loop, which is also what lets the server read, and wake on the signal
 * sent after a batch of input. The recorded lists are kept across clients, so counts cover the
 * server's whole life.
 */
#include "FakeRtmpServer.h"

#include "platform/rtmp/Amf0.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

FakeRtmpServer::FakeRtmpServer()
{
    // Port 0 lets the system choose a free port. url() asks for that port, so listening has to
    // come first.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeRtmpServer::onConnection);
}

QString FakeRtmpServer::url(const QString &path) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
}

void FakeRtmpServer::onConnection()
{
    QTcpSocket *s = m_server.nextPendingConnection();
    // A second client is turned away while the first socket object still exists.
    if (m_client) {
        s->abort();
        s->deleteLater();
        return;
    }
    m_client = s;
    // Handshake, reader and writer hold the state of one link and start afresh for a new client.
    // The stream id counter and the recorded lists carry on.
    m_handshake = std::make_unique<RtmpHandshake>(RtmpHandshake::Role::Server);
    m_reader = ChunkStreamReader();
    m_writer = ChunkStreamWriter();
    connect(s, &QTcpSocket::readyRead, this, &FakeRtmpServer::onReadyRead);
    // Deleting the socket clears the QPointer, which makes hasClient() false and lets the next
    // client in.
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
}

void FakeRtmpServer::onReadyRead()
{
    if (!m_client)
        return;
    QByteArray bytes = m_client->readAll();
    if (m_handshake) {
        m_client->write(m_handshake->feed(bytes));
        if (!m_handshake->isDone())
            return;
        // The client may send chunk data right behind its handshake. Those bytes must be taken out
        // before the handshake object is destroyed, or the first message would be lost.
        bytes = m_handshake->takeRemainder();
        m_handshake.reset();
    }
    if (!m_reader.feed(bytes))
        qWarning("fake server: %s", qPrintable(m_reader.errorString()));
    while (m_reader.hasMessage())
        handle(m_reader.takeMessage());
    emit received();
}

void FakeRtmpServer::handle(const RtmpMessage &m)
{
    // Recorded before any decoding, so waitForMessage() also sees messages that the code below
    // ignores or cannot decode.
    messages.append(m);
    if (m.type == RtmpMessage::SharedObjectAmf0) {
        SharedObjectMessage so;
        if (SharedObjectMessage::decode(m.payload, so, nullptr))
            sharedObjectMessages.append(so);
        return;
    }
    if (m.type != RtmpMessage::CommandAmf0)
        return;
    RtmpCommand cmd;
    if (!RtmpCommand::decode(m, cmd, nullptr))
        return;
    commands.append(cmd);
    if (cmd.name == QLatin1String("connect") && answerConnect) {
        send(RtmpMessage::windowAckSize(2500000));
        send(RtmpMessage::setPeerBandwidth(2500000, 2));
        if (refuseWith.isEmpty()) {
            sendCommand("_result", cmd.transactionId,
                        {QVariantMap{{"level", "status"},
                                     {"code", "NetConnection.Connect.Success"},
                                     {"description", "Connection succeeded."},
                                     {"clientid", 42.0}}});
        } else {
            sendCommand("_error", cmd.transactionId,
                        {QVariantMap{{"level", "error"}, {"code", refuseWith}, {"description", "no"}}});
            if (dropAfterRefusing)
                dropClient();
        }
    } else if (cmd.name == QLatin1String("createStream") && answerCreateStream) {
        // Stream ids run 1, 2, 3 and are kept as a double, the number type of AMF0.
        sendCommand("_result", cmd.transactionId, {m_nextStreamId++});
    }
}

void FakeRtmpServer::send(const RtmpMessage &m)
{
    if (m_client)
        m_client->write(m_writer.write(m));
}

void FakeRtmpServer::sendRaw(const QByteArray &bytes)
{
    if (m_client)
        m_client->write(bytes);
}

void FakeRtmpServer::sendCommand(const QString &name, double txn, const QVariantList &args, quint32 streamId)
{
    // Commands for a stream travel on chunk stream 5, those for the connection itself (stream 0)
    // on 3.
    send(RtmpCommand::make(name, txn, Amf0::null(), args).toMessage(streamId ? 5 : 3, streamId));
}

void FakeRtmpServer::sendStatus(quint32 streamId, const QString &code)
{
    sendCommand("onStatus", 0, {QVariantMap{{"level", "status"}, {"code", code}}}, streamId);
}

void FakeRtmpServer::sendSharedObject(const QString &name, const QList<SharedObjectMessage::Event> &events,
                                      quint32 version)
{
    SharedObjectMessage so;
    so.name = name;
    so.version = version;
    so.events = events;
    send(RtmpMessage::make(RtmpMessage::SharedObjectAmf0, 3, 0, 0, so.encode()));
}

void FakeRtmpServer::dropClient()
{
    if (m_client) {
        // Pushes out pending bytes such as a refusal; disconnectFromHost() then closes once the
        // rest is written.
        m_client->flush();
        m_client->disconnectFromHost();
    }
}

int FakeRtmpServer::countCommands(const QString &name) const
{
    int n = 0;
    for (const RtmpCommand &c : commands)
        n += c.name == name;
    return n;
}

bool FakeRtmpServer::waitForCommand(const QString &name, RtmpCommand *out, int nth)
{
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        int seen = 0;
        for (const RtmpCommand &c : std::as_const(commands)) {
            // Counting restarts from the front on each pass, so commands recorded before the call
            // count too. With x, y, x recorded, asking for the second x returns the third entry.
            if (c.name == name && ++seen == nth) {
                if (out)
                    *out = c;
                return true;
            }
        }
        QSignalSpy spy(this, &FakeRtmpServer::received);
        // Returns early when input arrives; the 200 ms cap lets the loop look at its deadline
        // again.
        spy.wait(200);
    }
    return false;
}

bool FakeRtmpServer::waitForMessage(std::function<bool(const RtmpMessage &)> match, RtmpMessage *out)
{
    QDeadlineTimer deadline(15000);
    // Kept across passes, so a message is offered to the predicate once. The list must not be
    // cleared during the wait.
    int from = 0;
    while (!deadline.hasExpired()) {
        for (; from < messages.size(); ++from) {
            if (match(messages[from])) {
                if (out)
                    *out = messages[from];
                return true;
            }
        }
        QSignalSpy spy(this, &FakeRtmpServer::received);
        spy.wait(200);
    }
    return false;
}
