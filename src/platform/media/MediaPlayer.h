#pragma once

#include "platform/media/MediaPlayerState.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <algorithm>
#include <cmath>

// A player of one media file: an on-demand address of the streaming server
// ("rtmp://host/<application>/<instance>/<stream>") or a web file read by
// progressive download. Pictures come out as frameReady, sound goes to the
// mixing audio output. Full screen and the picture's scaling belong to the
// display that shows the frames. The base keeps what every player keeps alike:
// the source, the state and the sound and start settings.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr) : QObject(parent) {}

    virtual void setSource(const QString &url) = 0;
    QString source() const { return m_source; }
    virtual void play() = 0;
    virtual void pause() = 0;
    // Ends playback and sets the position back to 0; read it before if it counts.
    virtual void stop() = 0;
    // Seconds from the start; not a finite number is ignored.
    virtual void seek(double seconds) = 0;

    QString state() const { return m_state; }
    bool isPlaying() const { return state() == MediaPlayerState::PLAYING; }
    virtual double currentTime() const = 0;
    virtual double duration() const = 0;
    // The part that has arrived, 0..1 of the file, for the scrub bar.
    virtual double loadedFraction() const = 0;

    // 0..1; a value outside is taken to the nearer end, not a finite number is ignored.
    void setVolume(double volume)
    {
        m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : m_volume;
    }
    double volume() const { return m_volume; }
    void setMuted(bool muted) { m_muted = muted; }
    bool muted() const { return m_muted; }
    // Starts playing as soon as a new source is ready.
    void setAutoPlay(bool on) { m_autoPlay = on; }
    bool autoPlay() const { return m_autoPlay; }
    // Shows the first picture of a new source before play.
    void setAutoDisplayFirstFrame(bool on) { m_firstFrame = on; }
    bool autoDisplayFirstFrame() const { return m_firstFrame; }

signals:
    void stateChanged(const QString &state);
    void currentTimeChanged(double seconds);
    void durationChanged(double seconds);
    void frameReady(const QImage &frame);
    // Playback reached the end of the file.
    void complete();

protected:
    // Moves to state and tells of it; false when the player was in it already.
    bool changeState(const QString &state)
    {
        if (state == m_state)
            return false;
        m_state = state;
        emit stateChanged(state);
        return true;
    }

    QString m_source;

private:
    QString m_state = MediaPlayerState::UNINITIALIZED;
    double m_volume = 1;
    bool m_muted = false;
    bool m_autoPlay = false;
    bool m_firstFrame = true;
};
