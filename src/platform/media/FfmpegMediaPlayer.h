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
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    double currentTime() const override;
    double duration() const override { return m_duration; }
    double loadedFraction() const override;

signals:
    // The sound handed to the output, with its time in the file (for checks).
    void audioPlayed(const QVector<qint16> &samples, double pts);

private:
    void setState(const QString &state);
    void closeReader();

    QPointer<MediaFileReader> m_reader;
    AudioChannel *m_channel;
    QTimer m_ticker;
    bool m_opened = false;
    bool m_playWhenOpen = false;
    double m_pendingSeek = -1;
    double m_duration = 0;
    double m_stoppedAt = 0;
};
