#pragma once

#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/RtmpHandshake.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

// A scripted server for client tests: it speaks the server side of the
// handshake and chunk stream, answers connect and createStream unless told
// otherwise, and records everything the client sends.
class FakeRtmpServer : public QObject
{
    Q_OBJECT

public:
    FakeRtmpServer();

    QString url(const QString &path = QStringLiteral("app/inst")) const;

    // Connect answer: success with a client id, or refusal with this code.
    QString refuseWith;
    bool dropAfterRefusing = true;
    bool answerConnect = true;
    bool answerCreateStream = true;

    void send(const RtmpMessage &m);
    void sendRaw(const QByteArray &bytes);
    void sendCommand(const QString &name, double txn, const QVariantList &args, quint32 streamId = 0);
    void sendStatus(quint32 streamId, const QString &code);
    void sendSharedObject(const QString &name, const QList<SharedObjectMessage::Event> &events,
                          quint32 version = 1);
    void dropClient();

    bool hasClient() const { return m_client; }
    quint32 peerChunkSize() const { return m_reader.chunkSize(); }
    QList<RtmpMessage> messages;
    QList<RtmpCommand> commands;
    QList<SharedObjectMessage> sharedObjectMessages;

    // Waits until the client has sent the n-th command with this name (1-based).
    bool waitForCommand(const QString &name, RtmpCommand *out = nullptr, int nth = 1);
    bool waitForMessage(std::function<bool(const RtmpMessage &)> match, RtmpMessage *out = nullptr);
    int countCommands(const QString &name) const;

signals:
    void received();

private:
    void onConnection();
    void onReadyRead();
    void handle(const RtmpMessage &m);

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    std::unique_ptr<RtmpHandshake> m_handshake;
    ChunkStreamReader m_reader;
    ChunkStreamWriter m_writer;
    double m_nextStreamId = 1;
};
