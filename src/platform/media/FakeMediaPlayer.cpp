/*
 * Stands in for a real player without touching any media: a command first writes its log entry,
 * then changes state at once through setStateForTest. Position and duration are plain numbers that
 * nothing advances. The log is optional, and it is not owned here.
 */
#include "platform/media/FakeMediaPlayer.h"

#include "platform/media/MediaEventLog.h"

#include <cmath>

FakeMediaPlayer::FakeMediaPlayer(MediaEventLog *log, QObject *parent) : MediaPlayer(parent), m_log(log) {}

void FakeMediaPlayer::log(const QString &entry)
{
    if (m_log)
        m_log->append(QStringLiteral("player.") + entry);
}

void FakeMediaPlayer::setStateForTest(const QString &state)
{
    changeState(state);
}

void FakeMediaPlayer::setSource(const QString &url)
{
    m_source = url;
    m_time = 0;
    ++m_loads;
    log(QStringLiteral("source ") + url);
    if (url.isEmpty()) {
        setStateForTest(MediaPlayerState::UNINITIALIZED);
        return;
    }
    setStateForTest(MediaPlayerState::LOADING);
    if (autoPlay())
        setStateForTest(MediaPlayerState::PLAYING);
}

void FakeMediaPlayer::play()
{
    log(QStringLiteral("play"));
    if (!m_source.isEmpty())
        setStateForTest(MediaPlayerState::PLAYING);
}

void FakeMediaPlayer::pause()
{
    log(QStringLiteral("pause"));
    // A pause during LOADING or READY is logged but changes no state.
    if (state() == MediaPlayerState::PLAYING || state() == MediaPlayerState::BUFFERING)
        setStateForTest(MediaPlayerState::PAUSED);
}

void FakeMediaPlayer::stop()
{
    log(QStringLiteral("stop"));
    m_time = 0;
    // An error outlasts stop; setSource, play, finishForTest or setStateForTest can still replace
    // it.
    if (!m_source.isEmpty() && state() != MediaPlayerState::PLAYBACK_ERROR)
        setStateForTest(MediaPlayerState::READY);
}

void FakeMediaPlayer::seek(double seconds)
{
    // NaN and infinity leave no log entry; other values, even negative ones, are stored unclamped.
    if (!std::isfinite(seconds))
        return;
    log(QStringLiteral("seek ") + QString::number(seconds));
    m_time = seconds;
}

void FakeMediaPlayer::finishForTest()
{
    // Time and state are set before complete() so that its slots already see the end position and
    // READY.
    m_time = m_duration;
    setStateForTest(MediaPlayerState::READY);
    emit complete();
}
