#pragma once

#include <QByteArray>
#include <QImage>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// H.264 decoding through libavcodec for live pictures: low delay, no frame
// threads, configured by an AVC decoder configuration record.
class H264Decoder
{
public:
    H264Decoder();
    ~H264Decoder();
    H264Decoder(const H264Decoder &) = delete;
    H264Decoder &operator=(const H264Decoder &) = delete;

    // (Re)opens the decoder for a record; an identical record keeps the state.
    bool configure(const QByteArray &decoderConfigurationRecord);
    bool isConfigured() const { return m_ctx != nullptr; }
    QByteArray record() const { return m_record; }
    void reset();
    // Length-prefixed units of one frame; a null image while nothing decodes.
    QImage decode(const QByteArray &nals);

private:
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_sws = nullptr;
    QByteArray m_record;
};
