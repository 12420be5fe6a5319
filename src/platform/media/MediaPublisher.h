#pragma once

#include "platform/media/H264Encoder.h"
#include "platform/media/H264VideoStreamSettings.h"
#include "platform/media/SpeexEncoder.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>

#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"

// Turns an attached camera and microphone into the FLV message bodies of a
// live stream: H.264 with its configuration record first, Speex, and the
// stream's metadata, all stamped on one clock from the start of publishing.
class MediaPublisher : public QObject
{
    Q_OBJECT
public:
    explicit MediaPublisher(QObject *parent = nullptr);
    ~MediaPublisher() override;

    // Either may be none; attaching another device replaces the former one.
    void attachCamera(Camera *camera);
    void attachAudio(Microphone *microphone);
    Camera *camera() const { return m_camera; }
    Microphone *microphone() const { return m_microphone; }
    void setVideoStreamSettings(const H264VideoStreamSettings &settings) { m_videoSettings = settings; }
    H264VideoStreamSettings videoStreamSettings() const { return m_videoSettings; }
    // Encoder threads (1 by default: small pictures, and the UI thread waits).
    void setEncoderThreads(int threads) { m_threads = threads; }

    // Publishing began (the stream said so): bodies flow from now on, starting
    // at time 0 with the metadata and the video configuration record.
    void start();
    // Publishing ended: nothing more is sent until start().
    void stop();
    bool isStarted() const { return m_started; }
    // Detaching both devices suspends sending (a republish follows, and its
    // start() begins a new timeline). Attaching one again resumes on the same
    // timeline only while this answers true (the stream is still published).
    void setResumeCheck(std::function<bool()> stillPublishing)
    {
        m_stillPublishing = std::move(stillPublishing);
    }

    int videoFramesSent() const { return m_videoFrames; }
    int audioPacketsSent() const { return m_audioPackets; }

signals:
    void videoReady(quint32 timestamp, const QByteArray &flvVideoBody);
    void audioReady(quint32 timestamp, const QByteArray &flvAudioBody);
    void dataReady(const QString &handler, const QVariantList &args);

private:
    void onFrame(const QImage &image, qint64 captureMs);
    void onSamples(const QVector<qint16> &frame, qint64 captureMs);
    quint32 stamp(qint64 captureMs, qint64 &last);
    bool ensureVideoEncoder(const QImage &image);
    void sendMetaData();

    QPointer<Camera> m_camera;
    QPointer<Microphone> m_microphone;
    H264VideoStreamSettings m_videoSettings;
    H264Encoder m_video;
    SpeexEncoder m_audio;
    int m_threads = 1;
    void suspendOrResume();

    std::function<bool()> m_stillPublishing;
    bool m_started = false;
    bool m_suspended = false;
    bool m_headerSent = false;
    qint64 m_epochMs = 0;
    qint64 m_lastVideo = 0;
    qint64 m_lastAudio = 0;
    int m_videoFrames = 0;
    int m_audioPackets = 0;
};
