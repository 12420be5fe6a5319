#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class NetConnection;

// A published or played stream on a NetConnection. The server's stream id is
// asked for on the first publish or play (made before the connection succeeded,
// it waits for it); the stream can be played or published again after close().
// When the connection drops the stream stops; a later publish or play on a
// connection made again asks for a new stream id.
// Statuses and media arrive from the event loop, in the order received;
// media and data only while playing, and none of what was on its way at close().
class NetStream : public QObject
{
    Q_OBJECT

public:
    explicit NetStream(NetConnection *connection, QObject *parent = nullptr);
    ~NetStream() override;

    void publish(const QString &name, const QString &type = QStringLiteral("live"));
    void play(const QString &name);
    void close();

    void setBufferTime(double seconds);
    double bufferTime() const { return m_bufferTime; }

    // FLV tag bodies (codec byte first); sent only while publishing.
    void sendAudio(quint32 timestamp, const QByteArray &flvAudioBody);
    void sendVideo(quint32 timestamp, const QByteArray &flvVideoBody);
    void sendData(const QString &handler, const QVariantList &args);

    NetConnection *connection() const { return m_connection; }
    quint32 streamId() const { return m_streamId; }
    QString name() const { return m_name; }
    bool isPublishing() const { return m_mode == Mode::Publish; }
    bool isPlaying() const { return m_mode == Mode::Play; }

    static constexpr quint32 CommandChunkStream = 8;

signals:
    void netStatus(const QVariantMap &info);
    void audioReceived(quint32 timestamp, const QByteArray &body);
    void videoReceived(quint32 timestamp, const QByteArray &body);
    void dataReceived(const QString &handler, const QVariantList &args);

private:
    friend class NetConnection;
    enum class Mode
    {
        None,
        Publish,
        Play
    };

    void connectionReady();
    void connectionLost();
    void streamCreated(quint32 id);
    void handleMessage(const RtmpMessage &message);
    // Queues a media or data signal of the stream being played.
    void postMedia(std::function<void()> emitIt);
    void requestStream();
    void start();
    void sendBufferLength();
    // Gives up the publish or play that waited for a stream id; emitted from the answer's delivery.
    void failStream(const QString &description);

    QPointer<NetConnection> m_connection;
    quint32 m_streamId = 0;
    bool m_requested = false;
    int m_requestGeneration = 0;
    int m_playSession = 0; // advances on close, so media on its way is dropped
    Mode m_mode = Mode::None;
    bool m_started = false;
    QString m_name;
    QString m_publishType;
    double m_bufferTime = 0.1;
};
