#pragma once

#include <QByteArray>
#include <QVector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// Speex wideband (16 kHz mono) through libavcodec, one 20 ms frame per packet.
class SpeexEncoder
{
public:
    SpeexEncoder();
    ~SpeexEncoder();
    SpeexEncoder(const SpeexEncoder &) = delete;
    SpeexEncoder &operator=(const SpeexEncoder &) = delete;

    // quality 0..10
    bool open(int quality = 6);
    void close();
    bool isOpen() const { return m_ctx != nullptr; }
    // Exactly 320 samples; gives the packets the codec has ready.
    QVector<QByteArray> encode(const QVector<qint16> &frame);

private:
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    qint64 m_pts = 0;
};
