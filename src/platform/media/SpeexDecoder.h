#pragma once

#include <QByteArray>
#include <QVector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// Speex decoding through libavcodec, always as wideband 16 kHz mono: FLV's
// rate bits do not describe Speex.
class SpeexDecoder
{
public:
    SpeexDecoder();
    ~SpeexDecoder();
    SpeexDecoder(const SpeexDecoder &) = delete;
    SpeexDecoder &operator=(const SpeexDecoder &) = delete;

    bool open();
    void close();
    bool isOpen() const { return m_ctx != nullptr; }
    // 16-bit samples at 16 kHz; empty for an undecodable packet.
    QVector<qint16> decode(const QByteArray &packet);

private:
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
};
