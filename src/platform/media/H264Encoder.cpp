/*
 * Encodes pictures to H.264 frames of length-prefixed units. open sets up libx264 and extracts the
 * parameter sets into m_record; encode and encodeI420 then fill the shared m_frame and both hand
 * it to encodeFrame, which sends it and collects the packets. close frees everything, and open
 * calls it first, so an encoder can be reopened with other settings. Before a successful open both
 * encoding methods return an empty list.
 */
#include "platform/media/H264Encoder.h"

#include "platform/media/CodecBuffers.h"

#include "platform/media/MediaLibraryLog.h"
#include "platform/media/NalUnits.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace {
struct LevelLimit
{
    int level;
    int maxKbps;
    int cpbKbit;
};
// Baseline limits of the H.264 levels (VCL), kbit/s and kbit.
constexpr LevelLimit kLevels[] = {
    {10, 64, 175},        {9, 128, 350},       {11, 192, 500},     {12, 384, 1000},    {13, 768, 2000},
    {20, 2000, 2000},     {21, 4000, 4000},    {22, 4000, 4000},   {30, 10000, 10000}, {31, 14000, 14000},
    {32, 20000, 20000},   {40, 20000, 25000},  {41, 50000, 62500}, {42, 50000, 62500}, {50, 135000, 135000},
    {51, 240000, 240000}, {52, 240000, 240000}};

// A level missing from the table gets the entry at index 6, which is level 21 with 4000 kbit/s.
const LevelLimit &limitFor(int level)
{
    for (const LevelLimit &l : kLevels)
        if (l.level == level)
            return l;
    return kLevels[6];
}
} // namespace

H264Encoder::H264Encoder() = default;

H264Encoder::~H264Encoder()
{
    close();
}

// Quality is clamped first: 95 gives 51 - 47.5 = 3.5, and 120 counts as 100 and gives 1.
double H264Encoder::crfForQuality(int quality)
{
    const int q = std::clamp(quality, 0, 100);
    return 51.0 - q * 0.5;
}

// Converts the table's kbit/s to bit/s: level 21 gives 4000000.
int H264Encoder::levelMaxBitrate(int level)
{
    return limitFor(level).maxKbps * 1000;
}

// On failure the reason goes to error, if given, and everything allocated so far is released, so
// isOpen() is false again.
bool H264Encoder::open(const Settings &settings, QString *error)
{
    close();
    MediaLibraryLog::silence();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        close();
        return false;
    };
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail(QStringLiteral("H.264 encoder not available"));
    m_settings = settings;
    // 4:2:0 chroma planes have half the width and height, so both sides must be even: 321 becomes
    // 320. The rounded size is what settings() reports and what encodeI420 must be fed.
    m_settings.width &= ~1;
    m_settings.height &= ~1;
    if (m_settings.width < 16 || m_settings.height < 16 || m_settings.fps < 1)
        return fail(QStringLiteral("invalid picture size or frame rate"));
    m_ctx = avcodec_alloc_context3(codec);
    m_ctx->width = m_settings.width;
    m_ctx->height = m_settings.height;
    m_ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // Frame times are in milliseconds, which lets ptsMs be used as the pts directly.
    m_ctx->time_base = AVRational{1, 1000};
    m_ctx->framerate = AVRational{m_settings.fps, 1};
    // Equal largest and smallest distances, together with scenecut=0 below, keep key frames at a
    // fixed spacing.
    m_ctx->gop_size = m_settings.keyFrameInterval;
    m_ctx->keyint_min = m_settings.keyFrameInterval;
    m_ctx->max_b_frames = 0;
    m_ctx->thread_count = std::max(1, m_settings.threads);
    m_ctx->level = m_settings.level;
    // Makes the encoder put its parameter sets into extradata, from which the record is built
    // below.
    m_ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const LevelLimit &lim = limitFor(m_settings.level);
    // The lower of the two limits wins. At level 21 a bandwidth of 16384 bytes per second gives
    // 131072 bit/s rather than 4000000, and the buffer is then 131072 bits, one second at that
    // rate.
    qint64 maxRate = qint64(lim.maxKbps) * 1000;
    if (m_settings.bandwidth > 0)
        maxRate = std::min<qint64>(maxRate, qint64(m_settings.bandwidth) * 8);
    m_ctx->rc_max_rate = maxRate;
    m_ctx->rc_buffer_size =
        int(std::min<qint64>(qint64(lim.cpbKbit) * 1000, std::max<qint64>(maxRate, 1000)));
    // The private options must be set before avcodec_open2, which reads them.
    av_opt_set(m_ctx->priv_data, "profile", m_settings.profile.toLatin1().constData(), 0);
    av_opt_set(m_ctx->priv_data, "preset", m_settings.preset.toLatin1().constData(), 0);
    av_opt_set(m_ctx->priv_data, "tune", "zerolatency", 0);
    av_opt_set_double(m_ctx->priv_data, "crf", crfForQuality(m_settings.quality), 0);
    av_opt_set(m_ctx->priv_data, "forced-idr", "1", 0);
    const QByteArray params = QStringLiteral("keyint=%1:min-keyint=%1:scenecut=0:open-gop=0:bframes=0")
                                  .arg(m_settings.keyFrameInterval)
                                  .toLatin1();
    av_opt_set(m_ctx->priv_data, "x264-params", params.constData(), 0);
    if (avcodec_open2(m_ctx, codec, nullptr) < 0)
        return fail(QStringLiteral("H.264 encoder refused the settings"));

    AvcDecoderConfigurationRecord record;
    // The extradata is in Annex B form, so it is split at its start codes to find the SPS and PPS
    // units.
    const QByteArray extra(reinterpret_cast<const char *>(m_ctx->extradata), m_ctx->extradata_size);
    for (const QByteArray &nal : NalUnits::splitAnnexB(extra)) {
        if (NalUnits::type(nal) == NalUnits::TYPE_SPS)
            record.sps << nal;
        else if (NalUnits::type(nal) == NalUnits::TYPE_PPS)
            record.pps << nal;
    }
    // A stream without these sets could not be decoded, as encodeFrame strips them from the
    // frames.
    if (!record.isValid())
        return fail(QStringLiteral("H.264 encoder gave no parameter sets"));
    m_record = record;

    m_frame = av_frame_alloc();
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = m_settings.width;
    m_frame->height = m_settings.height;
    // Allocates the planes for the format and size set just above; the frame is reused for every
    // picture.
    if (av_frame_get_buffer(m_frame, 0) < 0)
        return fail(QStringLiteral("out of memory"));
    m_packet = av_packet_alloc();
    // Lets a first picture at time 0 through unchanged.
    m_lastPts = -1;
    return true;
}

void H264Encoder::close()
{
    // m_settings is left as it was, so settings() still answers after closing.
    freeCodecBuffers(m_ctx, m_frame, m_packet);
    if (m_sws)
        sws_freeContext(m_sws);
    m_sws = nullptr;
    m_record = AvcDecoderConfigurationRecord();
}

// Brings the picture to the encoder's size and to YUV 4:2:0, then encodes it. Scaling ignores the
// aspect ratio, so a picture of another shape is stretched.
QVector<H264Encoder::Frame> H264Encoder::encode(const QImage &image, qint64 ptsMs)
{
    if (!m_ctx || image.isNull())
        return {};
    QImage img = image;
    if (img.width() != m_settings.width || img.height() != m_settings.height)
        img = img.scaled(m_settings.width, m_settings.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Both accepted formats have the byte order B, G, R, A on little-endian machines, matching
    // AV_PIX_FMT_BGRA; others are converted.
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_RGB32);
    m_sws = sws_getCachedContext(m_sws, img.width(), img.height(), AV_PIX_FMT_BGRA, m_settings.width,
                                 m_settings.height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame
    // its own copy before it is overwritten.
    if (!m_sws || av_frame_make_writable(m_frame) < 0)
        return {};
    const uint8_t *src[1] = {img.constBits()};
    const int srcStride[1] = {int(img.bytesPerLine())};
    sws_scale(m_sws, src, srcStride, 0, img.height(), m_frame->data, m_frame->linesize);
    return encodeFrame(ptsMs);
}

// The planes are copied, so the caller may reuse them after the call. Strides are in bytes and may
// exceed the visible width; U and V share one.
QVector<H264Encoder::Frame> H264Encoder::encodeI420(const quint8 *y, const quint8 *u, const quint8 *v,
                                                    int yStride, int uvStride, qint64 ptsMs)
{
    if (!m_ctx || av_frame_make_writable(m_frame) < 0)
        return {};
    const uint8_t *src[3] = {y, u, v};
    const int strides[3] = {yStride, uvStride, uvStride};
    av_image_copy(m_frame->data, m_frame->linesize, src, strides, AV_PIX_FMT_YUV420P, m_settings.width,
                  m_settings.height);
    return encodeFrame(ptsMs);
}

// Expects m_frame to be filled already. A repeated or earlier time is moved just past the last
// one: after 100, another 100 becomes 101, and the returned frame carries 101.
QVector<H264Encoder::Frame> H264Encoder::encodeFrame(qint64 ptsMs)
{
    QVector<Frame> out;
    // The encoder needs strictly rising times.
    if (ptsMs <= m_lastPts)
        ptsMs = m_lastPts + 1;
    m_lastPts = ptsMs;
    m_frame->pts = ptsMs;
    if (avcodec_send_frame(m_ctx, m_frame) < 0)
        return out;
    while (avcodec_receive_packet(m_ctx, m_packet) == 0) {
        // A deep copy, so the units do not depend on the packet released below.
        const QByteArray data(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        QList<QByteArray> nals;
        for (const QByteArray &nal : NalUnits::splitAnnexB(data)) {
            const int t = NalUnits::type(nal);
            // Parameter sets travel in the configuration record only.
            if (t != NalUnits::TYPE_SPS && t != NalUnits::TYPE_PPS && t != NalUnits::TYPE_AUD)
                nals << nal;
        }
        Frame f;
        // The encoder writes start codes, while the configuration record's form of the stream uses
        // lengths.
        f.nals = NalUnits::toLengthPrefixed(nals);
        f.keyFrame = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
        f.ptsMs = m_packet->pts;
        out << f;
        av_packet_unref(m_packet);
    }
    return out;
}
#include "CodecBuffers.h"
