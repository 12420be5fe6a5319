/*
 * Plays one address at a time by driving a MediaFileReader thread and passing its pictures and
 * sound on. setSource replaces the reader and connects its signals, which arrive queued in the
 * player's own thread. Commands given before the reader reports opened are kept in m_playWhenOpen
 * and m_pendingSeek and applied then. After that, play, pause, stop and seek act on the reader's
 * clock, and currentTime reads it back.
 */
#include "platform/media/FfmpegMediaPlayer.h"

#include "platform/media/AudioChannel.h"
#include "platform/media/MediaFileReader.h"

#include <cmath>

FfmpegMediaPlayer::FfmpegMediaPlayer(QObject *parent) : MediaPlayer(parent), m_channel(new AudioChannel(this))
{
    m_ticker.setInterval(250);
    connect(&m_ticker, &QTimer::timeout, this, [this] { emit currentTimeChanged(currentTime()); });
}

FfmpegMediaPlayer::~FfmpegMediaPlayer()
{
    closeReader();
}

void FfmpegMediaPlayer::setState(const QString &state)
{
    // The ticker runs while playing; it changes before the state is told.
    if (state == this->state())
        return;
    if (state == MediaPlayerState::PLAYING)
        m_ticker.start();
    else
        m_ticker.stop();
    changeState(state);
}

// Lets go of the reader without waiting for its thread, which may still be blocked in the library.
// Clearing m_reader first makes the other methods treat the player as having no source.
void FfmpegMediaPlayer::closeReader()
{
    if (!m_reader)
        return;
    MediaFileReader *r = m_reader;
    m_reader = nullptr;
    r->disconnect(this);
    r->abort();
    // It ends by itself once the library returns; it is deleted then.
    connect(r, &QThread::finished, r, &QObject::deleteLater);
    // A thread that has already ended will not emit finished again, so the connection above would
    // not delete it.
    if (r->isFinished())
        r->deleteLater();
    m_channel->clear();
}

void FfmpegMediaPlayer::setSource(const QString &url)
{
    closeReader();
    m_source = url;
    m_opened = false;
    m_playWhenOpen = autoPlay();
    m_pendingSeek = -1;
    m_stoppedAt = 0;
    m_duration = 0;
    if (url.isEmpty()) {
        setState(MediaPlayerState::UNINITIALIZED);
        return;
    }
    auto *r = new MediaFileReader(url);
    m_reader = r;
    // The order matters: the duration is known before READY is told, and a remembered seek reaches
    // the reader before play() starts the clock. seekTo asks for a picture itself, so only the
    // case without a seek needs requestFirstFrame.
    connect(r, &MediaFileReader::opened, this, [this](double duration) {
        m_opened = true;
        m_duration = duration;
        emit durationChanged(duration);
        setState(MediaPlayerState::READY);
        if (m_pendingSeek >= 0)
            m_reader->seekTo(m_pendingSeek);
        else if (autoDisplayFirstFrame() && !m_playWhenOpen)
            m_reader->requestFirstFrame();
        m_pendingSeek = -1;
        if (m_playWhenOpen)
            play();
    });
    connect(r, &MediaFileReader::frame, this,
            [this](const QImage &image, double) { emit frameReady(image); });
    connect(r, &MediaFileReader::audio, this, [this](const QVector<qint16> &samples, double pts) {
        // Blocks still queued when the state leaves PLAYING are dropped here.
        if (state() != MediaPlayerState::PLAYING)
            return;
        // Listeners get the samples before volume and mute are applied.
        emit audioPlayed(samples, pts);
        const double gain = muted() ? 0 : volume();
        if (gain >= 0.999) {
            m_channel->push(samples);
            return;
        }
        // Scaling goes into a new vector, as the received one is const: a sample of 10000 at
        // volume 0.5 becomes 5000.
        QVector<qint16> scaled(samples.size());
        for (int i = 0; i < samples.size(); ++i)
            scaled[i] = qint16(std::lround(samples[i] * gain));
        m_channel->push(scaled);
    });
    connect(r, &MediaFileReader::finished_, this, [this] {
        setState(MediaPlayerState::READY);
        emit currentTimeChanged(currentTime());
        emit complete();
    });
    connect(r, &MediaFileReader::failed, this, [this](const QString &) {
        // With the reader gone, play, pause, stop and seek do nothing until setSource is called
        // again.
        closeReader();
        setState(MediaPlayerState::PLAYBACK_ERROR);
    });
    setState(MediaPlayerState::LOADING);
    // Started last, so all connections exist before the thread can emit.
    r->start();
}

// The end counts as reached within 0.05 s: with a duration of 10, a position of 9.97 in READY
// restarts from 0, while a paused player at 9.97 just continues.
void FfmpegMediaPlayer::play()
{
    if (!m_reader)
        return;
    if (!m_opened) {
        m_playWhenOpen = true;
        return;
    }
    // A play after the end starts from the beginning.
    if (m_duration > 0 && m_reader->position() >= m_duration - 0.05 && state() == MediaPlayerState::READY)
        m_reader->seekTo(0);
    m_reader->setPlaying(true);
    setState(MediaPlayerState::PLAYING);
}

void FfmpegMediaPlayer::pause()
{
    m_playWhenOpen = false;
    if (!m_reader || !m_opened)
        return;
    m_reader->setPlaying(false);
    setState(MediaPlayerState::PAUSED);
}

void FfmpegMediaPlayer::stop()
{
    m_playWhenOpen = false;
    if (!m_reader || !m_opened)
        return;
    m_reader->setPlaying(false);
    // The seek also makes the stopped reader deliver the picture at the start.
    m_reader->seekTo(0);
    m_channel->clear();
    setState(MediaPlayerState::READY);
    emit currentTimeChanged(0);
}

void FfmpegMediaPlayer::seek(double seconds)
{
    if (!std::isfinite(seconds) || !m_reader)
        return;
    seconds = std::max(0.0, seconds);
    // Before opening, the duration is still 0 and only the lower bound applies; with a duration of
    // 10, a seek to 12 goes to 10.
    if (m_duration > 0)
        seconds = std::min(seconds, m_duration);
    if (!m_opened) {
        m_pendingSeek = seconds;
        return;
    }
    // Sound already queued belongs to the old position.
    m_channel->clear();
    m_reader->seekTo(seconds);
    emit currentTimeChanged(seconds);
}

double FfmpegMediaPlayer::currentTime() const
{
    if (!m_reader)
        return 0;
    if (!m_opened)
        return m_pendingSeek >= 0 ? m_pendingSeek : 0;
    const double t = m_reader->position();
    // The reader's clock runs on elapsed time and can pass the end slightly, hence the cap.
    return m_duration > 0 ? std::min(t, m_duration) : t;
}

double FfmpegMediaPlayer::loadedFraction() const
{
    return m_reader ? m_reader->loadedFraction() : 0;
}
