#pragma once

#include "platform/media/MediaPlayerState.h"

#include <QImage>
#include <QObject>
#include <QString>

// A player of one media file: an on-demand address of the streaming server
// ("rtmp://host/<application>/<instance>/<stream>") or a web file read by
// progressive download. Pictures come out as frameReady, sound goes to the
// mixing audio output. Full screen and the picture's scaling belong to the
// display that shows the frames.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr) : QObject(parent) {}

    virtual void setSource(const QString &url) = 0;
    virtual QString source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Ends playback and sets the position back to 0; read it before if it counts.
    virtual void stop() = 0;
    // Seconds from the start; not a finite number is ignored.
    virtual void seek(double seconds) = 0;

    virtual QString state() const = 0;
    bool isPlaying() const { return state() == MediaPlayerState::PLAYING; }
    virtual double currentTime() const = 0;
    virtual double duration() const = 0;
    // The part that has arrived, 0..1 of the file, for the scrub bar.
    virtual double loadedFraction() const = 0;

    virtual void setVolume(double volume) = 0; // 0..1
    virtual double volume() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
    // Starts playing as soon as a new source is ready.
    virtual void setAutoPlay(bool on) = 0;
    virtual bool autoPlay() const = 0;
    // Shows the first picture of a new source before play.
    virtual void setAutoDisplayFirstFrame(bool on) = 0;
    virtual bool autoDisplayFirstFrame() const = 0;

signals:
    void stateChanged(const QString &state);
    void currentTimeChanged(double seconds);
    void durationChanged(double seconds);
    void frameReady(const QImage &frame);
    // Playback reached the end of the file.
    void complete();
};
