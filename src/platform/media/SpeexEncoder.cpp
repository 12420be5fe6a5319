/*
 * Encodes fixed-size frames of 16-bit sound into Speex packets with libavcodec's libspeex encoder.
 * open() sets up the context and one reusable frame buffer; encode() fills that buffer, stamps it
 * with a running sample count and collects the finished packets. close() releases everything and
 * also runs before each open() and after a failed setup.
 */
#include "platform/media/SpeexEncoder.h"

#include "platform/media/CodecBuffers.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/MediaLibraryLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cstring>

SpeexEncoder::SpeexEncoder() = default;

SpeexEncoder::~SpeexEncoder()
{
    close();
}

bool SpeexEncoder::open(int quality)
{
    close();
    MediaLibraryLog::silence();
    const AVCodec *codec = avcodec_find_encoder_by_name("libspeex");
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_ctx->sample_rate = AudioFormat::SAMPLE_RATE;
    m_ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&m_ctx->ch_layout, 1);
    // One tick is one sample, so m_pts can count samples directly.
    m_ctx->time_base = AVRational{1, AudioFormat::SAMPLE_RATE};
    av_opt_set_int(m_ctx->priv_data, "frames_per_packet", 1, 0);
    av_opt_set_int(m_ctx->priv_data, "cbr_quality", qBound(0, quality, 10), 0);
    // encode() copies exactly FRAME_SAMPLES samples into a buffer of that size, so a codec that
    // wants another frame size is refused here.
    if (avcodec_open2(m_ctx, codec, nullptr) < 0 || m_ctx->frame_size != AudioFormat::FRAME_SAMPLES) {
        close();
        return false;
    }
    m_frame = av_frame_alloc();
    m_frame->format = AV_SAMPLE_FMT_S16;
    m_frame->nb_samples = AudioFormat::FRAME_SAMPLES;
    av_channel_layout_default(&m_frame->ch_layout, 1);
    m_frame->sample_rate = AudioFormat::SAMPLE_RATE;
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        close();
        return false;
    }
    m_packet = av_packet_alloc();
    m_pts = 0;
    return true;
}

void SpeexEncoder::close()
{
    freeCodecBuffers(m_ctx, m_frame, m_packet);
}

QVector<QByteArray> SpeexEncoder::encode(const QVector<qint16> &frame)
{
    QVector<QByteArray> out;
    // The encoder may still hold a reference to the buffer of the last frame. Making it writable
    // gives a separate copy in that case, so the memcpy below cannot change sound already handed
    // over.
    if (!m_ctx || frame.size() != AudioFormat::FRAME_SAMPLES || av_frame_make_writable(m_frame) < 0)
        return out;
    memcpy(m_frame->data[0], frame.constData(), size_t(frame.size()) * 2);
    m_frame->pts = m_pts;
    // The time stamps run 0, 320, 640 and so on. The count advances before the send, so a frame
    // the codec refuses still takes up its time.
    m_pts += frame.size();
    if (avcodec_send_frame(m_ctx, m_frame) < 0)
        return out;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        out << QByteArray(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        av_packet_unref(m_packet);
    }
    return out;
}
#include "CodecBuffers.h"
