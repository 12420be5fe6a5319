/*
 * Reads an MP4 or MP3 file with libavformat, rewraps its packets as FLV tag bodies and sends them
 * to a MediaTarget in step with a clock. open() has to succeed before start(), which sends the
 * headers and starts a 10 ms timer; each tick runs pump(), which takes packets from readNext() one
 * at a time through m_pending. The playhead is m_baseMs plus the time since m_clockStart, so
 * seek() and setPaused() move playback by resetting that pair. finish() stops the timer but leaves
 * the file open, so a later seek can start it again.
 */
#include "core/OnDemandPlayback.h"

#include "platform/rtmp/Amf0.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {
constexpr qint64 LeadMs = 2000; // how far ahead of real time the file is sent

// Converts a count of stream ticks to milliseconds: 180000 ticks of 1/90000 s give 2000. An unset
// timestamp counts as 0.
qint64 toMs(int64_t ts, AVRational tb)
{
    return ts == AV_NOPTS_VALUE ? 0 : av_rescale_q(ts, tb, AVRational{1, 1000});
}

// Returns an opened context that the caller closes with avformat_close_input(), or null with
// nothing left to free.
AVFormatContext *openFile(const QString &path)
{
    AVFormatContext *fmt = nullptr;
    AVDictionary *opts = nullptr;
    // The two lists limit input to local files and to the MP4 family and MP3 demuxers, whatever
    // the content of the file looks like to the format probe.
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    av_dict_set(&opts, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,mp3", 0);
    // With an explicit scheme a colon in the path cannot be taken for a protocol name.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int rc = avformat_open_input(&fmt, url.constData(), nullptr, &opts);
    // libavformat leaves the entries it did not use in the dictionary, so it is freed on success
    // and on failure. A failed open has already freed the context itself.
    av_dict_free(&opts);
    if (rc < 0)
        return nullptr;
    if (avformat_find_stream_info(fmt, nullptr) < 0) {
        avformat_close_input(&fmt);
        return nullptr;
    }
    return fmt;
}
} // namespace

OnDemandPlayback::OnDemandPlayback(MediaTarget *target, quint32 streamId, qint64 aheadBytes,
                                   const ServerClock *clock)
    : m_target(target), m_streamId(streamId), m_aheadBytes(aheadBytes), m_clock(clock)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &OnDemandPlayback::pump);
}

// Both calls accept a null pointer, so this also holds when open() was not called or failed.
OnDemandPlayback::~OnDemandPlayback()
{
    av_packet_free(&m_packet);
    avformat_close_input(&m_format);
}

// Returns the canonical path, or an empty string with *error set. Both sides are canonical before
// they are compared, so ".." and symbolic links are already resolved.
QString OnDemandPlayback::resolve(const QString &library, const QString &relativePath, QString *error)
{
    if (library.isEmpty()) {
        *error = QStringLiteral("no document library");
        return {};
    }
    const QString root = QDir(library).canonicalPath();
    if (root.isEmpty()) {
        *error = QStringLiteral("document library missing");
        return {};
    }
    // A NUL character would end the name early in the C calls that take it later.
    if (relativePath.isEmpty() || relativePath.contains(QChar(0))) {
        *error = QStringLiteral("bad path");
        return {};
    }
    const QFileInfo info(root + '/' + relativePath);
    const QString canonical = info.canonicalFilePath();
    // The slash after the root matters: with the root /srv/docs, "../docs2/a.mp4" resolves to
    // /srv/docs2/a.mp4, which begins with "/srv/docs" but not with "/srv/docs/". A file that does
    // not exist has an empty canonical path.
    if (canonical.isEmpty() || !canonical.startsWith(root + '/') || !QFileInfo(canonical).isFile()) {
        *error = QStringLiteral("not a file of the library");
        return {};
    }
    return canonical;
}

// Opens the file just for this question and closes it again; every failure gives 0. The "mp4:"
// prefix may be absent here.
double OnDemandPlayback::probeDuration(const QString &library, const QString &streamName)
{
    QString error;
    const QString rel = streamName.startsWith(QLatin1String("mp4:")) ? streamName.mid(4) : streamName;
    const QString path = resolve(library, rel, &error);
    if (path.isEmpty())
        return 0;
    AVFormatContext *fmt = openFile(path);
    if (!fmt)
        return 0;
    // libavformat counts the duration in microseconds, so 12500000 becomes 12.5. An unknown
    // duration is a negative value and becomes 0.
    const double d = fmt->duration > 0 ? double(fmt->duration) / AV_TIME_BASE : 0;
    avformat_close_input(&fmt);
    return d;
}

// Picks the first usable video stream and the first usable audio stream and prepares the FLV
// header body for each codec that needs one. Either kind may be missing, but not both.
bool OnDemandPlayback::open(const QString &library, const QString &relativePath, QString *error)
{
    const QString path = resolve(library, relativePath, error);
    if (path.isEmpty())
        return false;
    m_format = openFile(path);
    if (!m_format) {
        *error = QStringLiteral("not a readable MP4 file");
        return false;
    }
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        const AVCodecParameters *par = m_format->streams[i]->codecpar;
        // A first byte of 1 marks an AVC configuration record, the form FLV carries. H.264 with
        // start codes begins with 0 and is passed over.
        if (m_video < 0 && par->codec_id == AV_CODEC_ID_H264 && par->extradata_size > 4 &&
            par->extradata[0] == 1) {
            m_video = int(i);
            m_width = par->width;
            m_height = par->height;
            // 0x17 is a key frame (1) in AVC (7); the next 0 marks a sequence header, and the last
            // three bytes are a composition time of 0.
            m_videoHeader = QByteArray("\x17\x00\x00\x00\x00", 5) +
                            QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
        } else if (m_audio < 0 && par->codec_id == AV_CODEC_ID_AAC && par->extradata_size > 0) {
            m_audio = int(i);
            m_audioCodec = 10;
            // 0xAF is the fixed flag byte FLV uses for AAC, and the 0 after it marks the
            // configuration instead of a frame.
            m_audioHeader = QByteArray("\xAF\x00", 2) +
                            QByteArray(reinterpret_cast<const char *>(par->extradata), par->extradata_size);
        } else if (m_audio < 0 && par->codec_id == AV_CODEC_ID_MP3) {
            m_audio = int(i);
            m_audioCodec = 2;
            // MP3, 16 bits, with the file's own rate and channels where the tag can say them
            // (players take the real ones from the frames anyway).
            const int rate = par->sample_rate;
            // For example 44100 Hz stereo gives rate bits 3 and flags 0x2F; 22050 Hz mono gives 2
            // and 0x2A.
            const int rateBits = rate <= 5512 ? 0 : rate <= 11025 ? 1 : rate <= 22050 ? 2 : 3;
            m_mp3Flags = char(0x20 | (rateBits << 2) | 0x02 | (par->ch_layout.nb_channels > 1 ? 1 : 0));
        }
    }
    if (m_video < 0 && m_audio < 0) {
        *error = QStringLiteral("no H.264, AAC or MP3 stream");
        // Closing also sets m_format to null, which is how seek() and durationSeconds() know that
        // no file is open.
        avformat_close_input(&m_format);
        return false;
    }
    m_packet = av_packet_alloc();
    return true;
}

double OnDemandPlayback::durationSeconds() const
{
    return m_format && m_format->duration > 0 ? double(m_format->duration) / AV_TIME_BASE : 0;
}

// A decoder needs these before the first frame, so they go out at the start and again after each
// seek, stamped with the time at which the media resumes.
void OnDemandPlayback::sendHeaders(quint32 timestamp)
{
    QVariantMap meta{{"duration", durationSeconds()}};
    if (m_video >= 0) {
        meta.insert("width", double(m_width));
        meta.insert("height", double(m_height));
        meta.insert("videocodecid", 7.0);
    }
    if (m_audio >= 0)
        meta.insert("audiocodecid", double(m_audioCodec));
    m_target->sendMessage(
        RtmpMessage::make(RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream, m_streamId, timestamp,
                          Amf0::encodeList({QStringLiteral("onMetaData"), QVariant(meta)})));
    if (!m_videoHeader.isEmpty())
        m_target->sendMessage(RtmpMessage::make(RtmpMessage::Video, RtmpMessage::VideoChunkStream, m_streamId,
                                                timestamp, m_videoHeader));
    if (!m_audioHeader.isEmpty())
        m_target->sendMessage(RtmpMessage::make(RtmpMessage::Audio, RtmpMessage::AudioChunkStream, m_streamId,
                                                timestamp, m_audioHeader));
}

// The player is told that the stream is recorded and has begun before it gets statuses, headers or
// media. The timer starts last, so no frame can overtake the headers.
void OnDemandPlayback::start()
{
    m_target->sendMessage(
        RtmpMessage::userControl(RtmpMessage::StreamIsRecorded, RtmpMessage::u32(m_streamId)));
    m_target->sendMessage(RtmpMessage::userControl(RtmpMessage::StreamBegin, RtmpMessage::u32(m_streamId)));
    m_target->sendStatus(m_streamId, "status", "NetStream.Play.Reset", "Playing and resetting.");
    m_target->sendStatus(m_streamId, "status", "NetStream.Play.Start", "Started playing.");
    m_target->sendMessage(
        RtmpMessage::make(RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream, m_streamId, 0,
                          Amf0::encodeList({QStringLiteral("|RtmpSampleAccess"), true, true})));
    sendHeaders(0);
    restartClock(0);
    m_timer.start();
}

// Makes the playhead equal fromMs now: after restartClock(5000), a tick 300 ms later sees 5300.
void OnDemandPlayback::restartClock(qint64 fromMs)
{
    m_baseMs = fromMs;
    m_clockStart = m_clock->nowMs();
}

// Fills m_pending with the next audio or video message in file order. False means the end of the
// file or a read error; pump() treats both as the end.
bool OnDemandPlayback::readNext()
{
    while (av_read_frame(m_format, m_packet) >= 0) {
        const int index = m_packet->stream_index;
        if (index != m_video && index != m_audio) {
            // Each successful read hands over a reference to the packet's data, so skipped packets
            // are released too.
            av_packet_unref(m_packet);
            continue;
        }
        const AVStream *st = m_format->streams[index];
        const int64_t start = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
        const int64_t dts = m_packet->dts != AV_NOPTS_VALUE ? m_packet->dts : m_packet->pts;
        // Times are counted from the stream's own start, so a stream starting at 1000 ms is sent
        // from 0. FLV timestamps are decoding times; the presentation time is used when none is
        // given.
        const qint64 ms = qMax<qint64>(0, toMs(dts - start, st->time_base));
        const QByteArray data(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        QByteArray body;
        if (index == m_video) {
            const bool key = m_packet->flags & AV_PKT_FLAG_KEY;
            const qint64 cts = m_packet->pts != AV_NOPTS_VALUE && m_packet->dts != AV_NOPTS_VALUE
                                   ? toMs(m_packet->pts - m_packet->dts, st->time_base)
                                   : 0;
            // The composition offset is a signed 24-bit field, so it is clamped before being split
            // into bytes. With B-frames a frame shown 80 ms after its decoding time gets 00 00 50.
            const qint32 c = qint32(qBound<qint64>(-0x800000LL, cts, 0x7FFFFFLL));
            body.append(char(key ? 0x17 : 0x27));
            body.append(char(1));
            body.append(char((c >> 16) & 0xFF));
            body.append(char((c >> 8) & 0xFF));
            body.append(char(c & 0xFF));
            body.append(data);
            m_pending = RtmpMessage::make(RtmpMessage::Video, RtmpMessage::VideoChunkStream, m_streamId,
                                          quint32(ms), body);
        } else {
            // AAC needs a second byte, 1 for a raw frame; MP3 data follows its flag byte directly.
            body.append(m_audioCodec == 10 ? QByteArray("\xAF\x01", 2) : QByteArray(1, m_mp3Flags));
            body.append(data);
            m_pending = RtmpMessage::make(RtmpMessage::Audio, RtmpMessage::AudioChunkStream, m_streamId,
                                          quint32(ms), body);
        }
        av_packet_unref(m_packet);
        m_hasPending = true;
        return true;
    }
    return false;
}

// One tick sends at most 500 messages, so a long catch-up after a seek does not hold the event
// loop; the next tick goes on from there.
void OnDemandPlayback::pump()
{
    if (m_paused || m_ended)
        return;
    const qint64 playhead = m_baseMs + elapsedMs();
    for (int sent = 0; sent < 500; ++sent) {
        // Read on as the player takes what was sent: a slow player is paced,
        // its queue never grows.
        if (m_target->queuedBytes() > m_aheadBytes)
            return;
        if (!m_hasPending && !readNext()) {
            // Everything is sent; the stream stops when the player's clock reaches its end, so
            // that a seek or pause until then still acts on a playing stream.
            if (playhead >= m_lastSentMs)
                finish();
            return;
        }
        // With the playhead at 3000, messages stamped up to 5000 go out now. A later one stays in
        // m_pending for a coming tick.
        if (qint64(m_pending.timestamp) > playhead + LeadMs)
            return;
        m_lastSentMs = m_pending.timestamp;
        m_target->sendMessage(m_pending);
        m_hasPending = false;
    }
}

// m_ended keeps pump() idle and stops an unpause from restarting the timer; only a successful seek
// clears it.
void OnDemandPlayback::finish()
{
    m_ended = true;
    m_timer.stop();
    const QVariantMap info{
        {"level", "status"}, {"code", "NetStream.Play.Complete"}, {"duration", durationSeconds()}};
    m_target->sendMessage(RtmpMessage::make(
        RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream, m_streamId, quint32(m_lastSentMs),
        Amf0::encodeList({QStringLiteral("onPlayStatus"), QVariant(info)})));
    m_target->sendMessage(RtmpMessage::userControl(RtmpMessage::StreamEof, RtmpMessage::u32(m_streamId)));
    m_target->sendStatus(m_streamId, "status", "NetStream.Play.Stop", "Stopped playing.");
}

void OnDemandPlayback::seek(double ms)
{
    if (!m_format || !std::isfinite(ms))
        return;
    // The target is kept inside the file. When the duration is unknown the upper bound is 0, so a
    // seek goes to the beginning.
    const qint64 target = qBound<qint64>(0, qint64(ms), qint64(durationSeconds() * 1000));
    // Stream index -1 makes libavformat expect its global microsecond base, and the container's
    // start offset is added because file timestamps include it.
    const int64_t ts = av_rescale_q(target, AVRational{1, 1000}, AV_TIME_BASE_Q) +
                       (m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time);
    if (av_seek_frame(m_format, -1, ts, AVSEEK_FLAG_BACKWARD) < 0) {
        m_target->sendStatus(m_streamId, "error", "NetStream.Seek.Failed", "Seek failed.");
        return;
    }
    // The message read before the seek belongs to the old position and must not be sent after it.
    // A failed seek returns earlier and leaves it in place.
    m_hasPending = false;
    m_ended = false;
    // Media restarts at the key frame before the target, but the clock starts at the target: what
    // lies between goes out at once, so the player has the target's picture without waiting.
    const qint64 from = readNext() ? std::min(qint64(m_pending.timestamp), target) : target;
    m_target->sendMessage(RtmpMessage::userControl(RtmpMessage::StreamBegin, RtmpMessage::u32(m_streamId)));
    m_target->sendStatus(m_streamId, "status", "NetStream.Seek.Notify", "Seeking.");
    m_target->sendStatus(m_streamId, "status", "NetStream.Play.Start", "Started playing.");
    // For a target of 10000 with the key frame at 8000, the headers carry 8000 while the clock
    // starts at 10000.
    sendHeaders(quint32(from));
    restartClock(target);
    // A seek while paused only moves the position; unpausing then starts from it.
    if (!m_paused)
        m_timer.start();
}

void OnDemandPlayback::setPaused(bool paused, double)
{
    if (paused == m_paused)
        return;
    if (paused) {
        // Freezes the playhead: a base of 4000 with 1500 ms elapsed becomes 5500, and unpausing
        // restarts the clock from there, so the pause itself does not count.
        m_baseMs += elapsedMs();
        m_paused = true;
        m_timer.stop();
        m_target->sendStatus(m_streamId, "status", "NetStream.Pause.Notify", "Paused.");
    } else {
        m_paused = false;
        restartClock(m_baseMs);
        if (!m_ended)
            m_timer.start();
        m_target->sendStatus(m_streamId, "status", "NetStream.Unpause.Notify", "Unpaused.");
    }
}
