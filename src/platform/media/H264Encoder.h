#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include "platform/media/AvcDecoderConfigurationRecord.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// H.264 encoding through libavcodec's libx264: zero-latency, a key frame
// exactly every keyFrameInterval frames, constant quality that never becomes
// lossless, within the level's rate limits.
class H264Encoder
{
public:
    struct Settings
    {
        int width = 320;
        int height = 240;
        int fps = 15;
        int quality = 95;  // 0..100
        int bandwidth = 0; // bytes per second, 0: only the level's limit
        int keyFrameInterval = 30;
        int threads = 1;
        QString profile = QStringLiteral("baseline");
        int level = 21;
        QString preset = QStringLiteral("veryfast");
    };
    struct Frame
    {
        QByteArray nals; // 4-byte length-prefixed units
        bool keyFrame = false;
        qint64 ptsMs = 0;
    };

    H264Encoder();
    ~H264Encoder();
    H264Encoder(const H264Encoder &) = delete;
    H264Encoder &operator=(const H264Encoder &) = delete;

    bool open(const Settings &settings, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_ctx != nullptr; }
    const Settings &settings() const { return m_settings; }
    // Available once open.
    const AvcDecoderConfigurationRecord &configurationRecord() const { return m_record; }

    // Scales the picture to the encoder's size when it differs.
    QVector<Frame> encode(const QImage &image, qint64 ptsMs);
    // Planar 4:2:0 input of exactly the encoder's size.
    QVector<Frame> encodeI420(const quint8 *y, const quint8 *u, const quint8 *v, int yStride, int uvStride,
                              qint64 ptsMs);

    // The x264 rate factor a quality maps to: 100 gives 1 (never 0, lossless),
    // 0 gives 51.
    static double crfForQuality(int quality);
    // Peak bit rate and buffer (bits) of an H.264 level for Baseline.
    static int levelMaxBitrate(int level);

private:
    QVector<Frame> encodeFrame(qint64 ptsMs);

    Settings m_settings;
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    AvcDecoderConfigurationRecord m_record;
    qint64 m_lastPts = -1;
};
