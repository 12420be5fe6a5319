#pragma once

#include "platform/media/MediaPlayer.h"

#include <QPointer>
#include <QTimer>

class AudioChannel;
class MediaFileReader;

// The document player over libavformat and libavcodec: on-demand RTMP
// addresses of the streaming server (seek and pause as RTMP commands) and web
// files by progressive download with HTTP Range. Sound goes through its own
// channel of the mixing audio output.
class FfmpegMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit FfmpegMediaPlayer(QObject *parent = nullptr);
    ~FfmpegMediaPlayer() override;

    void setSource(const QString &url) override;
    QString source() const override { return m_source; }
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    QString state() const override { return m_state; }
    double currentTime() const override;
    double duration() const override { return m_duration; }
    double loadedFraction() const override;
    void setVolume(double volume) override;
    double volume() const override { return m_volume; }
    void setMuted(bool muted) override { m_muted = muted; }
    bool muted() const override { return m_muted; }
    void setAutoPlay(bool on) override { m_autoPlay = on; }
    bool autoPlay() const override { return m_autoPlay; }
    void setAutoDisplayFirstFrame(bool on) override { m_firstFrame = on; }
    bool autoDisplayFirstFrame() const override { return m_firstFrame; }

signals:
    // The sound handed to the output, with its time in the file (for checks).
    void audioPlayed(const QVector<qint16> &samples, double pts);

private:
    void setState(const QString &state);
    void closeReader();

    QString m_source;
    QString m_state = MediaPlayerState::UNINITIALIZED;
    QPointer<MediaFileReader> m_reader;
    AudioChannel *m_channel;
    QTimer m_ticker;
    bool m_opened = false;
    bool m_playWhenOpen = false;
    double m_pendingSeek = -1;
    double m_duration = 0;
    double m_stoppedAt = 0;
    double m_volume = 1;
    bool m_muted = false;
    bool m_autoPlay = false;
    bool m_firstFrame = true;
};
