#pragma once

#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/RtmpHandshake.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QVariantList>
#include <functional>

// A bare RTMP peer for tests and the benchmark: exact control over what is
// sent, and a record of everything that comes back.
class RawRtmpClient : public QObject
{
    Q_OBJECT
public:
    explicit RawRtmpClient(QObject *parent = nullptr);

    void start(quint16 port, const QString &app, const QVariantList &connectArgs);
    bool isConnected() const { return m_connected; }
    bool isRefused() const { return m_refused; }
    bool isClosed() const { return m_closed; }
    QTcpSocket *socket() { return &m_socket; }

    double call(const QString &name, const QVariantList &args = {}, quint32 streamId = 0);
    // Creates a stream and then publishes or plays on it.
    void publish(const QString &name);
    void play(const QString &name);
    quint32 mediaStreamId() const { return m_mediaStream; }
    void sendMedia(quint8 type, quint32 timestamp, const QByteArray &payload);
    void send(const RtmpMessage &m);
    // A shared-object message with these events (use 1, release 2).
    void sendSharedObject(const QString &name, const QList<quint8> &events);
    // Stops taking what the server sends (it stays in the kernel) and takes
    // it again.
    void stopReading();
    void resumeReading();
    bool isReading() const { return m_reading; }
    QString clientId() const;
    bool isHandshakeDone() const { return m_handshake.isDone(); }

    QStringList statuses;                        // codes of onStatus, in order
    QHash<int, QVariantList> results;            // answers by transaction id
    QList<QPair<QString, QVariantList>> invoked; // server calls
    QList<RtmpMessage> media;                    // audio, video and data on played streams
    bool keepMedia = true;
    qint64 mediaCount = 0;
    qint64 mediaBytes = 0;
    // Latency probe: the first 8 bytes after the FLV tag header carry the
    // sender's monotonic time in microseconds.
    QList<qint64> latenciesUs;
    bool measureLatency = false;
    // Called with every audio, video and data message of a played stream.
    std::function<void(const RtmpMessage &)> mediaHook;
    bool answerPings = true;
    int pingsAnswered = 0;
    int pingResponses = 0;          // answers to our own pings
    bool sendConnect = true;        // false: the handshake only
    bool stopReadingAtPlay = false; // takes nothing after sending play
    static qint64 nowUs();

signals:
    void connectedChanged();
    void mediaArrived();

private:
    void onReadyRead();
    void handle(const RtmpMessage &m);

    QTcpSocket m_socket;
    RtmpHandshake m_handshake{RtmpHandshake::Role::Client};
    ChunkStreamReader m_reader;
    ChunkStreamWriter m_writer;
    QString m_app;
    quint16 m_port = 0;
    QVariantList m_connectArgs;
    bool m_connected = false;
    bool m_refused = false;
    bool m_closed = false;
    double m_nextTransaction = 2;
    double m_createTransaction = -1;
    QString m_pendingName;
    bool m_pendingPublish = false;
    quint32 m_mediaStream = 0;
    bool m_reading = true;
};
