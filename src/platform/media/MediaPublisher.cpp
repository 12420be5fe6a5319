/*
 * Turns captured pictures and sound frames into timestamped FLV message bodies. Device signals
 * lead to onFrame and onSamples, which drop their input until start() has run, open their encoder
 * on first use and emit what it returns. Both take timestamps from the one epoch set by start(),
 * while each keeps its own last value. Closing the video encoder goes together with clearing
 * m_headerSent, so a newly opened one sends its configuration record before its pictures.
 */
#include "platform/media/MediaPublisher.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/Camera.h"
#include "platform/media/FlvPacker.h"
#include "platform/media/MediaClock.h"
#include "platform/media/Microphone.h"

#include <QVariantMap>

MediaPublisher::MediaPublisher(QObject *parent) : QObject(parent) {}

MediaPublisher::~MediaPublisher()
{
    attachCamera(nullptr);
    attachAudio(nullptr);
}

void MediaPublisher::attachCamera(Camera *camera)
{
    if (camera == m_camera)
        return;
    // Each attached device holds one acquire(), given back here before the next device takes its
    // own. A device already deleted elsewhere reads as null through QPointer and is skipped.
    if (m_camera) {
        disconnect(m_camera, nullptr, this, nullptr);
        m_camera->release();
    }
    m_camera = camera;
    m_video.close();
    m_headerSent = false;
    if (m_camera) {
        connect(m_camera, &Camera::frameCaptured, this, &MediaPublisher::onFrame);
        m_camera->acquire();
    }
    suspendOrResume();
}

void MediaPublisher::attachAudio(Microphone *microphone)
{
    if (microphone == m_microphone)
        return;
    if (m_microphone) {
        disconnect(m_microphone, nullptr, this, nullptr);
        m_microphone->release();
    }
    m_microphone = microphone;
    m_audio.close();
    if (m_microphone) {
        connect(m_microphone, &Microphone::samplesCaptured, this, &MediaPublisher::onSamples);
        m_microphone->acquire();
    }
    suspendOrResume();
}

void MediaPublisher::suspendOrResume()
{
    if (!m_camera && !m_microphone) {
        // Remembers that sending was on, so that a later attach can resume it. stop() clears
        // m_suspended, so attaching after a stop starts nothing.
        if (m_started) {
            m_started = false;
            m_suspended = true;
        }
        return;
    }
    if (m_suspended) {
        m_suspended = false;
        // The epoch and last stamps stay untouched, so timestamps carry on along the old timeline.
        // With no check set, sending stays off until start().
        m_started = m_stillPublishing && m_stillPublishing();
    }
}

void MediaPublisher::start()
{
    m_started = true;
    m_suspended = false;
    m_epochMs = MediaClock::nowMs();
    m_lastVideo = 0;
    m_lastAudio = 0;
    // A fresh encoder, so the first picture of this publication is a key frame.
    m_video.close();
    m_audio.close();
    m_headerSent = false;
    sendMetaData();
}

void MediaPublisher::stop()
{
    m_started = false;
    m_suspended = false;
    m_video.close();
    m_audio.close();
    m_headerSent = false;
}

// Milliseconds since start(), never lower than the previous stamp of the same kind. With an epoch
// of 1000 and last at 40, a capture at 1030 gives 30 and is raised to 40. A capture from before
// the epoch gives 0 at first, since last starts at 0.
quint32 MediaPublisher::stamp(qint64 captureMs, qint64 &last)
{
    qint64 ts = captureMs - m_epochMs;
    if (ts < last)
        ts = last;
    last = ts;
    return quint32(ts);
}

// Describes the devices attached at the moment of start(); one attached later is not announced
// until the next start().
void MediaPublisher::sendMetaData()
{
    QVariantMap meta;
    if (m_camera) {
        meta.insert(QStringLiteral("width"), m_camera->width());
        meta.insert(QStringLiteral("height"), m_camera->height());
        meta.insert(QStringLiteral("framerate"), m_camera->fps());
        meta.insert(QStringLiteral("videocodecid"), FlvPacker::CODEC_AVC);
        meta.insert(QStringLiteral("avcprofile"), 66);
        meta.insert(QStringLiteral("avclevel"), m_videoSettings.levelIdc());
    }
    if (m_microphone) {
        meta.insert(QStringLiteral("audiocodecid"), FlvPacker::SOUND_SPEEX);
        meta.insert(QStringLiteral("audiosamplerate"), AudioFormat::SAMPLE_RATE);
        meta.insert(QStringLiteral("audiochannels"), 1);
    }
    emit dataReady(QStringLiteral("@setDataFrame"), {QStringLiteral("onMetaData"), meta});
}

bool MediaPublisher::ensureVideoEncoder(const QImage &image)
{
    const H264Encoder::Settings &cur = m_video.settings();
    // The picture's size is compared rounded down to even, 641 as 640, so the encoder's stored
    // settings must hold the even size or an odd picture would reopen it each time. Threads,
    // profile and level are not compared; changes to them wait for the next reopening.
    const bool same = m_video.isOpen() && cur.width == (image.width() & ~1) &&
                      cur.height == (image.height() & ~1) && cur.fps == m_camera->fps() &&
                      cur.quality == m_camera->quality() && cur.bandwidth == m_camera->bandwidth() &&
                      cur.keyFrameInterval == m_camera->keyFrameInterval();
    if (same)
        return true;
    H264Encoder::Settings s;
    s.width = image.width();
    s.height = image.height();
    s.fps = m_camera->fps();
    s.quality = m_camera->quality();
    s.bandwidth = m_camera->bandwidth();
    s.keyFrameInterval = m_camera->keyFrameInterval();
    s.threads = m_threads;
    s.profile = m_videoSettings.profile();
    s.level = m_videoSettings.levelIdc();
    m_headerSent = false;
    return m_video.open(s);
}

void MediaPublisher::onFrame(const QImage &image, qint64 captureMs)
{
    if (!m_started || !m_camera || !ensureVideoEncoder(image))
        return;
    const quint32 ts = stamp(captureMs, m_lastVideo);
    // The encoder may return no frame or several; those returned here all go out under the current
    // picture's stamp.
    const QVector<H264Encoder::Frame> frames = m_video.encode(image, ts);
    for (const H264Encoder::Frame &f : frames) {
        if (!m_headerSent) {
            // Players can start only at the record and a key frame.
            if (!f.keyFrame)
                continue;
            emit videoReady(ts, FlvPacker::avcSequenceHeader(m_video.configurationRecord().encode()));
            m_headerSent = true;
        }
        emit videoReady(ts, FlvPacker::avcFrame(f.nals, f.keyFrame));
        ++m_videoFrames;
    }
}

void MediaPublisher::onSamples(const QVector<qint16> &frame, qint64 captureMs)
{
    if (!m_started || !m_microphone)
        return;
    // The quality is read only when the encoder opens, so a change on the microphone takes effect
    // after the next close.
    if (!m_audio.isOpen() && !m_audio.open(m_microphone->encodeQuality()))
        return;
    const quint32 ts = stamp(captureMs, m_lastAudio);
    for (const QByteArray &packet : m_audio.encode(frame)) {
        emit audioReady(ts, FlvPacker::speexAudio(packet));
        ++m_audioPackets;
    }
}
