/*
 * Turns Speex packets into 16-bit samples with libavcodec. After a successful open(), decode()
 * copies a packet into an AVPacket, sends it to the codec and collects the frames that come out.
 * The context, frame and packet are reused from call to call and released together by close().
 * Without an open codec, decode() gives an empty result.
 */
#include "platform/media/SpeexDecoder.h"

#include "platform/media/CodecBuffers.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/MediaLibraryLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Largest packet accepted, 65536 bytes; larger input is refused before anything is allocated.
constexpr int kMaxPacket = 64 * 1024;
}

SpeexDecoder::SpeexDecoder() = default;

SpeexDecoder::~SpeexDecoder()
{
    close();
}

bool SpeexDecoder::open()
{
    // Opening again starts with a new codec context, so no decoder state carries over. On a new
    // object close() runs with all three pointers still null.
    close();
    MediaLibraryLog::silence();
    // libavcodec's own decoder: libspeex would print to stderr on bad packets.
    const AVCodec *codec = avcodec_find_decoder_by_name("speex");
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_ctx->sample_rate = AudioFormat::SAMPLE_RATE;
    av_channel_layout_default(&m_ctx->ch_layout, 1);
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        close();
        return false;
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    return true;
}

void SpeexDecoder::close()
{
    freeCodecBuffers(m_ctx, m_frame, m_packet);
}

QVector<qint16> SpeexDecoder::decode(const QByteArray &packet)
{
    QVector<qint16> out;
    if (!m_ctx || packet.isEmpty() || packet.size() > kMaxPacket)
        return out;
    // Allocates the payload with the zeroed padding that libavcodec needs behind it, which the
    // QByteArray does not promise.
    if (av_new_packet(m_packet, int(packet.size())) < 0)
        return out;
    memcpy(m_packet->data, packet.constData(), size_t(packet.size()));
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    // The codec holds its own reference to what it still needs, so the packet is freed here
    // whether or not the send worked.
    av_packet_unref(m_packet);
    if (sent < 0)
        return out;
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int n = m_frame->nb_samples;
        if (m_frame->format == AV_SAMPLE_FMT_S16) {
            const auto *s = reinterpret_cast<const qint16 *>(m_frame->data[0]);
            out.append(QVector<qint16>(s, s + n));
        } else if (m_frame->format == AV_SAMPLE_FMT_FLT || m_frame->format == AV_SAMPLE_FMT_FLTP) {
            // With one channel the planar and the packed float layouts are the same, so data[0]
            // serves both. Clamping comes before scaling: 1.2 becomes 1.0 and then 32767, where it
            // would otherwise overflow 16 bits.
            const auto *f = reinterpret_cast<const float *>(m_frame->data[0]);
            for (int i = 0; i < n; ++i)
                out << qint16(std::lround(std::clamp(f[i], -1.0f, 1.0f) * 32767.0f));
        }
        av_frame_unref(m_frame);
    }
    return out;
}
#include "CodecBuffers.h"
