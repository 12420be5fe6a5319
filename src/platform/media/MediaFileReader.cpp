/*
 * Reads, decodes and paces one media address on its own thread, emitting pictures and sound when
 * their time comes. The controlling thread only changes the clock, the seek target and a few flags
 * under m_lock and wakes the thread through m_wake. run opens the input and loops: take a seek,
 * idle while paused or ended, read a packet, decode it and wait for the clock before emitting.
 * Each seekTo raises m_generation, which makes waits begun for the old position give up.
 */
#include "platform/media/MediaFileReader.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/MediaLibraryLog.h"

#include <QUrl>

#include <QList>
#include <QPair>

#include <algorithm>
#include <chrono>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The library's state, created by open and freed by close. The reading thread uses it without a
// lock, so other threads must stay away until that thread has ended.
struct MediaFileReader::Impl
{
    AVFormatContext *fmt = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *sound = nullptr;
    // An index of -1 means there is no such stream to play.
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext *sws = nullptr;
    SwrContext *swr = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *decoded = nullptr;
    bool rtmp = false;
    // What the resampler was made for: streamed sound may only tell its real format in its frames.
    int swrRate = 0;
    // -1 matches no sample format.
    int swrFormat = -1;
    AVChannelLayout swrLayout{};
    // True between av_read_pause and av_read_play, so that each is called once per pause.
    bool readPaused = false;
    qint64 fileSize = 0;
};

namespace {

// The library polls this during blocking input; a non-zero result makes the call return early. It
// takes no lock, hence the atomic flag.
int interrupted(void *opaque)
{
    return static_cast<std::atomic<bool> *>(opaque)->load() ? 1 : 0;
}

// Null means the stream cannot be decoded; open then goes on with the other stream if that one
// works.
AVCodecContext *openDecoder(AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext *c = avcodec_alloc_context3(codec);
    if (!c || avcodec_parameters_to_context(c, stream->codecpar) < 0 ||
        avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    c->pkt_timebase = stream->time_base;
    return c;
}

// Converts stream ticks to seconds: 1500 at a base of 1/1000 is 1.5. A missing timestamp becomes
// NaN, which callers must test for.
double secondsOf(int64_t ts, AVRational base)
{
    return ts == AV_NOPTS_VALUE ? NAN : double(ts) * av_q2d(base);
}

} // namespace

MediaFileReader::MediaFileReader(const QString &url, QObject *parent) : QThread(parent), m_url(url)
{
    m_wall.start();
}

// The order is required: close frees what run uses, so the thread must be told to stop and have
// ended first.
MediaFileReader::~MediaFileReader()
{
    abort();
    wait();
    close();
}

// m_abort ends the waits and the loop, and m_aborted ends blocking library calls through
// interrupted.
void MediaFileReader::abort()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_abort = true;
    m_aborted = true;
    m_wake.notify_all();
}

// The caller must hold m_lock. While playing, the time is m_base plus the time since m_wall was
// restarted: a base of 12 and 3 s elapsed give 15. Otherwise it stands still at m_base.
double MediaFileReader::clockLocked() const
{
    return m_playing ? m_base + double(m_wall.nsecsElapsed()) / 1e9 : m_base;
}

double MediaFileReader::position() const
{
    std::lock_guard<std::mutex> g(m_lock);
    // A seek not yet taken by the thread already counts as the position, so callers do not see the
    // old one.
    return m_seek >= 0 ? m_seek : clockLocked();
}

void MediaFileReader::setPlaying(bool playing)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (playing == m_playing)
        return;
    // The current time must be fixed before the flag changes, because clockLocked depends on
    // m_playing.
    m_base = clockLocked();
    m_wall.restart();
    m_playing = playing;
    m_wake.notify_all();
}

// Only records the target; run does the seeking. If several calls come before the thread looks,
// the last one wins. m_wantFrame lets a paused reader decode up to one picture at the new place.
void MediaFileReader::seekTo(double seconds)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_seek = std::max(0.0, seconds);
    m_wantFrame = true;
    ++m_generation;
    m_wake.notify_all();
}

void MediaFileReader::requestFirstFrame()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_wantFrame = true;
    m_wake.notify_all();
}

// Runs on the reading thread, at the start and again when a finished RTMP stream is sought. After
// a failure d may be partly filled; close copes with that, since the library's free functions
// accept null.
bool MediaFileReader::open()
{
    MediaLibraryLog::silence();
    d = new Impl;
    d->fmt = avformat_alloc_context();
    // Set before opening, so that abort can also break off a connection attempt that hangs.
    d->fmt->interrupt_callback = {interrupted, &m_aborted};
    AVDictionary *opts = nullptr;
    const QUrl url(m_url);
    d->rtmp = url.scheme().startsWith(QLatin1String("rtmp"));
    if (d->rtmp) {
        // "/<application>/<instance>/<stream>": the first two segments name the
        // application, the rest is the stream (which may hold slashes).
        const QString path = url.path(QUrl::FullyEncoded).mid(1);
        // For the path "app/inst/dir/clip" the slashes are at 3 and 8, giving the application
        // "app/inst" and the stream "dir/clip". With fewer than two slashes neither option is set
        // and the library splits the address itself.
        const qsizetype first = path.indexOf('/');
        const qsizetype second = first < 0 ? -1 : path.indexOf('/', first + 1);
        if (second > 0) {
            av_dict_set(&opts, "rtmp_app", path.left(second).toUtf8().constData(), 0);
            av_dict_set(&opts, "rtmp_playpath",
                        QUrl::fromPercentEncoding(path.mid(second + 1).toUtf8()).toUtf8().constData(), 0);
        }
        av_dict_set(&opts, "rtmp_live", "recorded", 0);
        // The buffer length is in milliseconds.
        av_dict_set(&opts, "rtmp_buffer", "3000", 0);
    } else {
        // Limits what the library may open, including addresses that the media itself refers to.
        av_dict_set(&opts, "protocol_whitelist", "http,https,tcp,tls,file", 0);
        if (url.scheme().startsWith(QLatin1String("http")))
            av_dict_set(&opts, "rw_timeout", "30000000", 0);
    }
    const int rc = avformat_open_input(&d->fmt, m_url.toUtf8().constData(), nullptr, &opts);
    // The open call leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&opts);
    if (rc < 0)
        return false; // fmt is freed by a failed open
    if (avformat_find_stream_info(d->fmt, nullptr) < 0)
        return false;
    d->videoIndex = av_find_best_stream(d->fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    d->audioIndex = av_find_best_stream(d->fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A cover picture of an MP3 is no video.
    if (d->videoIndex >= 0 && (d->fmt->streams[d->videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        d->videoIndex = -1;
    if (d->videoIndex >= 0)
        d->video = openDecoder(d->fmt->streams[d->videoIndex]);
    if (d->audioIndex >= 0)
        d->sound = openDecoder(d->fmt->streams[d->audioIndex]);
    // One decodable stream is enough.
    if (!d->video && !d->sound)
        return false;
    d->packet = av_packet_alloc();
    d->decoded = av_frame_alloc();
    // The size is negative when the input cannot tell it; run then estimates the loaded part from
    // timestamps.
    if (d->fmt->pb)
        d->fileSize = avio_size(d->fmt->pb);
    // 0 stands for an unknown duration.
    m_duration = d->fmt->duration > 0 ? double(d->fmt->duration) / AV_TIME_BASE : 0;
    return true;
}

void MediaFileReader::close()
{
    if (!d)
        return;
    av_frame_free(&d->decoded);
    av_packet_free(&d->packet);
    sws_freeContext(d->sws);
    swr_free(&d->swr);
    av_channel_layout_uninit(&d->swrLayout);
    avcodec_free_context(&d->video);
    avcodec_free_context(&d->sound);
    avformat_close_input(&d->fmt);
    delete d;
    d = nullptr;
}

// Blocks until the clock reaches t while playing, and returns true then. Returns false on abort or
// when a seek has made the generation outdated; the caller must then not emit what it was holding.
// While paused it does not return true, however early t is.
bool MediaFileReader::waitFor(double t, quint64 generation)
{
    std::unique_lock<std::mutex> g(m_lock);
    for (;;) {
        if (m_abort || m_generation != generation)
            return false;
        const double now = clockLocked();
        if (m_playing && now >= t)
            return true;
        // Paused: sleep until something changes; playing: until the moment.
        const double wait = m_playing ? std::min(t - now, 0.05) : 0.05;
        // The lock is released during the sleep. The extra microsecond keeps a tiny remainder from
        // rounding to a zero wait and spinning.
        m_wake.wait_for(g, std::chrono::microseconds(qint64(wait * 1e6) + 1));
    }
}

void MediaFileReader::run()
{
    if (!open()) {
        // An abort also makes open fail, and that is not reported as an error.
        if (!m_aborted)
            emit failed(QStringLiteral("Unable to load video"));
        return;
    }
    emit opened(m_duration.load());
    // The last seek target: a seek lands at or before it, and what is decoded from there up to it
    // is thrown away.
    double dropUntil = 0;
    quint64 generation = 0;
    // Set once playback has run to its end; the loop then idles until a seek.
    bool ended = false;
    // Set when input is used up and the decoders have been emptied, which comes before ended.
    bool drained = false;
    // The latest picture time or sound end so far, which the clock must pass before the end is
    // reported.
    double lastPts = 0;
    // Sound decoded while the first picture after a seek is still awaited waits here.
    QList<QPair<QVector<qint16>, double>> pendingAudio;
    const auto previewWanted = [this] {
        std::lock_guard<std::mutex> g(m_lock);
        return m_wantFrame && !m_playing && d->video;
    };
    // Emits the held sound in order, each block AUDIO_LEAD before its time. After a seek or abort
    // waitFor fails at once, so the remaining blocks are discarded without delay.
    const auto flushAudio = [&] {
        while (!pendingAudio.isEmpty()) {
            const auto block = pendingAudio.takeFirst();
            if (waitFor(block.second - AUDIO_LEAD, generation))
                emit audio(block.first, block.second);
        }
    };
    // Takes every frame the decoder has ready, for either stream. It can block for long in
    // waitFor, and that is what paces the reading.
    const auto receive = [&](AVCodecContext *codec, AVRational base) {
        while (avcodec_receive_frame(codec, d->decoded) == 0) {
            AVFrame *f = d->decoded;
            const double pts = secondsOf(f->best_effort_timestamp, base);
            // Without a time the frame cannot be placed on the clock.
            if (std::isnan(pts)) {
                av_frame_unref(f);
                continue;
            }
            if (codec == d->video) {
                // Half a frame of tolerance keeps the picture nearest the target. At 25 frames per
                // second and a target of 10, a picture at 9.985 stays (10.005) and one at 9.96
                // goes (9.98). An unknown rate counts as 0.04 s per frame.
                const double frameTime =
                    d->video->framerate.num > 0 ? av_q2d(av_inv_q(d->video->framerate)) : 0.04;
                if (pts + frameTime / 2 < dropUntil) {
                    av_frame_unref(f);
                    continue;
                }
                d->sws = sws_getCachedContext(d->sws, f->width, f->height, AVPixelFormat(f->format), f->width,
                                              f->height, AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND,
                                              nullptr, nullptr, nullptr);
                QImage image(f->width, f->height, QImage::Format_RGB32);
                uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
                int stride[4] = {int(image.bytesPerLine()), 0, 0, 0};
                if (d->sws)
                    sws_scale(d->sws, f->data, f->linesize, 0, f->height, dst, stride);
                av_frame_unref(f);
                bool preview = false;
                {
                    // The generation test keeps a picture from before a newer seek from being
                    // shown as its preview.
                    std::lock_guard<std::mutex> g(m_lock);
                    preview = m_wantFrame && !m_playing && m_generation == generation;
                    m_wantFrame = false;
                }
                lastPts = std::max(lastPts, pts);
                // A preview goes out at once, since waiting would block for as long as the clock
                // stands still.
                if (preview) {
                    emit frame(image, pts);
                    continue;
                }
                // Sound and pictures leave through this one thread, so held sound must go before
                // the wait for the picture.
                flushAudio();
                if (waitFor(pts, generation))
                    emit frame(image, pts);
            } else {
                // Rebuilds the resampler for the first frame and whenever the format of the sound
                // changes. The output is always mono 16-bit at AudioFormat::SAMPLE_RATE.
                if (!d->swr || f->sample_rate != d->swrRate || f->format != d->swrFormat ||
                    av_channel_layout_compare(&f->ch_layout, &d->swrLayout) != 0) {
                    swr_free(&d->swr);
                    av_channel_layout_uninit(&d->swrLayout);
                    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
                    if (f->sample_rate <= 0 ||
                        swr_alloc_set_opts2(&d->swr, &mono, AV_SAMPLE_FMT_S16, AudioFormat::SAMPLE_RATE,
                                            &f->ch_layout, AVSampleFormat(f->format), f->sample_rate, 0,
                                            nullptr) < 0 ||
                        swr_init(d->swr) < 0) {
                        // With swr null again, the next sound frame makes a new attempt.
                        swr_free(&d->swr);
                        av_frame_unref(f);
                        continue;
                    }
                    d->swrRate = f->sample_rate;
                    d->swrFormat = f->format;
                    av_channel_layout_copy(&d->swrLayout, &f->ch_layout);
                }
                // An upper bound that includes samples held in the resampler; the vector is cut to
                // the real count after converting.
                const int room = swr_get_out_samples(d->swr, f->nb_samples);
                QVector<qint16> samples(std::max(room, 0));
                uint8_t *out[1] = {reinterpret_cast<uint8_t *>(samples.data())};
                const int got = swr_convert(d->swr, out, room, const_cast<const uint8_t **>(f->extended_data),
                                            f->nb_samples);
                av_frame_unref(f);
                samples.resize(std::max(got, 0));
                const double length = double(samples.size()) / AudioFormat::SAMPLE_RATE;
                if (samples.isEmpty() || pts + length <= dropUntil)
                    continue;
                // A block that straddles the target loses its front: starting at 9.98 with a
                // target of 10, it loses 0.02 s of samples and is then stamped 10.
                if (pts < dropUntil)
                    samples.remove(
                        0, std::min(int((dropUntil - pts) * AudioFormat::SAMPLE_RATE), int(samples.size())));
                const double start = std::max(pts, dropUntil);
                lastPts = std::max(lastPts, start + double(samples.size()) / AudioFormat::SAMPLE_RATE);
                // With no pictures to wait for, the first sound satisfies the request, so a paused
                // reader goes back to idling.
                if (!d->video) {
                    std::lock_guard<std::mutex> g(m_lock);
                    m_wantFrame = false;
                }
                // While a paused reader still looks for its preview, the sound is only stored.
                // Flushing would block in waitFor, and the packets holding the picture would not
                // be read.
                pendingAudio.append({samples, start});
                if (!previewWanted())
                    flushAudio();
            }
        }
    };
    for (;;) {
        {
            std::unique_lock<std::mutex> g(m_lock);
            if (m_abort)
                return;
            if (m_seek >= 0) {
                const double target = m_seek;
                // Cleared before unlocking, so that a seekTo arriving during the slow work below
                // is kept for the next round.
                m_seek = -1;
                g.unlock();
                // Once the streaming server has said the stream stopped, libavformat's reader
                // takes no more from that stream: a seek after it opens the address again.
                if (d->rtmp && drained) {
                    close();
                    if (!open()) {
                        if (!m_aborted)
                            emit failed(QStringLiteral("Unable to load video"));
                        return;
                    }
                }
                const int64_t ts = int64_t(target * AV_TIME_BASE);
                // Stream -1 means the times are in AV_TIME_BASE units, so 2.5 s is 2500000. With
                // the target as upper limit the seek lands at or before it, and dropUntil removes
                // the surplus.
                avformat_seek_file(d->fmt, -1, INT64_MIN, ts, ts, 0);
                // Drops frames of the old position and lets a drained decoder accept packets
                // again.
                if (d->video)
                    avcodec_flush_buffers(d->video);
                if (d->sound)
                    avcodec_flush_buffers(d->sound);
                g.lock();
                // The clock starts anew at the target only after the seek is done, so seeking time
                // does not count as playing time.
                m_base = target;
                m_wall.restart();
                dropUntil = target;
                lastPts = target;
                ended = drained = false;
                pendingAudio.clear();
            }
            // Taken under the lock; a later seekTo makes waits with this number fail.
            generation = m_generation;
            if (ended || (!m_playing && !m_wantFrame)) {
                if (d->rtmp && !d->readPaused && !m_playing && !ended) {
                    // Tells the streaming server to pause. The lock is released around the call
                    // because it uses the network, and the flag prevents a repeat.
                    d->readPaused = true;
                    g.unlock();
                    av_read_pause(d->fmt);
                    g.lock();
                }
                m_wake.wait_for(g, std::chrono::milliseconds(50));
                continue;
            }
        }
        if (d->readPaused) {
            d->readPaused = false;
            av_read_play(d->fmt);
        }
        // Once drained, nothing is read until a seek resets the flag.
        const int rc = drained ? AVERROR_EOF : av_read_frame(d->fmt, d->packet);
        // An error at the end of the input counts as a normal end.
        if (rc == AVERROR_EOF || (rc < 0 && d->fmt->pb && avio_feof(d->fmt->pb))) {
            if (!drained) {
                drained = true;
                for (AVCodecContext *c : {d->video, d->sound}) {
                    if (!c)
                        continue;
                    // A null packet makes the decoder hand out the frames it was still holding
                    // back.
                    avcodec_send_packet(c, nullptr);
                    receive(c, d->fmt->streams[c == d->video ? d->videoIndex : d->audioIndex]->time_base);
                }
                flushAudio();
            }
            // Let the clock pass the last picture and sound, then report the end.
            if (waitFor(lastPts, generation)) {
                ended = true;
                m_loaded = 1;
                std::lock_guard<std::mutex> g(m_lock);
                // A seek may have come between the wait and this lock, and then the end is not
                // reported.
                if (m_generation == generation) {
                    // Stops the clock at its present value, as setPlaying(false) would, but with
                    // the lock already held.
                    m_base = clockLocked();
                    m_playing = false;
                    // m_lock is held here and is not recursive, so a directly connected slot must
                    // not call position, seekTo or the other locking methods.
                    emit finished_();
                }
            }
            continue;
        }
        if (rc < 0) {
            if (!m_aborted)
                emit failed(QStringLiteral("Unable to load video"));
            return;
        }
        const int index = d->packet->stream_index;
        // With a known size the loaded part is the share of bytes read. Otherwise it is the
        // packet's time over the duration, so 30 s of 120 gives 0.25; there the old value is the
        // lower bound, so the estimate cannot fall, and packets without a time are skipped.
        if (d->fileSize > 0 && d->fmt->pb)
            m_loaded = std::min(1.0, double(avio_tell(d->fmt->pb)) / double(d->fileSize));
        else if (m_duration > 0 && index >= 0 && index < int(d->fmt->nb_streams)) {
            const double at =
                secondsOf(d->packet->pts, d->fmt->streams[index]->time_base) / m_duration.load();
            if (std::isfinite(at))
                m_loaded = std::clamp(at, m_loaded.load(), 1.0);
        }
        // Packets of streams that are not played, or have no decoder, are read and dropped.
        AVCodecContext *codec = index == d->videoIndex   ? d->video
                                : index == d->audioIndex ? d->sound
                                                         : nullptr;
        // receive empties the decoder after each packet, so there is room for the next one. A
        // packet the decoder rejects is skipped and reading goes on.
        const bool sent = codec && avcodec_send_packet(codec, d->packet) >= 0;
        av_packet_unref(d->packet);
        if (sent)
            receive(codec, d->fmt->streams[index]->time_base);
    }
}
