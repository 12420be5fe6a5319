/*
 * Turns H.264 units into QImages, one packet per call. configure must succeed before decode gives
 * anything; it opens the codec context with the record, and later calls share that context, the
 * frame, the packet and the scaler. reset frees them all and returns the object to its
 * unconfigured state, which is also where a failed configure leaves it.
 */
#include "platform/media/H264Decoder.h"

#include "platform/media/CodecBuffers.h"

#include "platform/media/AvcDecoderConfigurationRecord.h"
#include "platform/media/MediaLibraryLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {
// Far above any picture of the levels a phone publishes.
constexpr int kMaxFrameBytes = 4 * 1024 * 1024;
constexpr int kMaxSide = 4096;
} // namespace

H264Decoder::H264Decoder() = default;

H264Decoder::~H264Decoder()
{
    reset();
}

void H264Decoder::reset()
{
    freeCodecBuffers(m_ctx, m_frame, m_packet);
    if (m_sws)
        sws_freeContext(m_sws);
    m_sws = nullptr;
    m_record.clear();
}

bool H264Decoder::configure(const QByteArray &record)
{
    // Reopening would lose the reference pictures that later inter frames build on.
    if (m_ctx && record == m_record)
        return true;
    reset();
    AvcDecoderConfigurationRecord parsed;
    if (!AvcDecoderConfigurationRecord::parse(record, parsed))
        return false;
    MediaLibraryLog::silence();
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    m_ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    m_ctx->thread_count = 1;
    m_ctx->thread_type = FF_THREAD_SLICE;
    // The context frees extradata with av_free, so it must come from the library's allocator. The
    // zeroed padding is required because bitstream readers may read past the end.
    m_ctx->extradata =
        static_cast<uint8_t *>(av_mallocz(size_t(record.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    memcpy(m_ctx->extradata, record.constData(), size_t(record.size()));
    m_ctx->extradata_size = int(record.size());
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        reset();
        return false;
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    // Stored only after success, so m_record is always the record of the open context.
    m_record = record;
    return true;
}

QImage H264Decoder::decode(const QByteArray &nals)
{
    if (!m_ctx || nals.isEmpty() || nals.size() > kMaxFrameBytes)
        return {};
    if (av_new_packet(m_packet, int(nals.size())) < 0)
        return {};
    memcpy(m_packet->data, nals.constData(), size_t(nals.size()));
    const int sent = avcodec_send_packet(m_ctx, m_packet);
    // The decoder holds its own reference after sending, so the packet can be released whatever
    // the result.
    av_packet_unref(m_packet);
    if (sent < 0)
        return {};
    QImage out;
    // If one packet yields several pictures, the last one is returned.
    while (avcodec_receive_frame(m_ctx, m_frame) == 0) {
        const int w = m_frame->width;
        const int h = m_frame->height;
        if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) {
            // The scaler is rebuilt only when size or pixel format changes. BGRA is the byte order
            // of Format_RGB32 on little-endian machines.
            m_sws = sws_getCachedContext(m_sws, w, h, AVPixelFormat(m_frame->format), w, h, AV_PIX_FMT_BGRA,
                                         SWS_POINT, nullptr, nullptr, nullptr);
            if (m_sws) {
                QImage img(w, h, QImage::Format_RGB32);
                uint8_t *dst[1] = {img.bits()};
                const int dstStride[1] = {int(img.bytesPerLine())};
                sws_scale(m_sws, m_frame->data, m_frame->linesize, 0, h, dst, dstStride);
                out = img;
            }
        }
        // Runs for skipped oversized pictures too, so the frame is empty for the next round.
        av_frame_unref(m_frame);
    }
    return out;
}
#include "CodecBuffers.h"
