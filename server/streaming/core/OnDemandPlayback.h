#pragma once

#include "core/MediaTarget.h"
#include "core/ServerClock.h"

#include <QObject>
#include <QTimer>

struct AVFormatContext;
struct AVPacket;

// Plays one file of the document library on one stream: demuxed with
// libavformat, turned into FLV tags and sent in real time (a little ahead),
// with seek and pause. The file is read no further while more than
// aheadBytes wait for the player.
class OnDemandPlayback : public QObject
{
    Q_OBJECT
public:
    OnDemandPlayback(MediaTarget *target, quint32 streamId, qint64 aheadBytes, const ServerClock *clock);
    ~OnDemandPlayback() override;

    // The file at the relative path inside the library folder; a path that
    // leaves the folder, or a file not in H.264/AAC/MP3, is refused.
    static QString resolve(const QString &library, const QString &relativePath, QString *error);
    static double probeDuration(const QString &library, const QString &streamName);

    bool open(const QString &library, const QString &relativePath, QString *error);
    double durationSeconds() const;
    void start();
    void seek(double ms);
    void setPaused(bool paused, double ms);

private:
    void pump();
    bool readNext();
    void sendHeaders(quint32 timestamp);
    void restartClock(qint64 fromMs);
    qint64 elapsedMs() const { return m_clock->nowMs() - m_clockStart; }
    void finish();

    MediaTarget *m_target;
    quint32 m_streamId;
    qint64 m_aheadBytes;
    AVFormatContext *m_format = nullptr;
    AVPacket *m_packet = nullptr;
    int m_video = -1;
    int m_audio = -1;
    int m_audioCodec = 0; // FLV sound format: 10 AAC, 2 MP3
    char m_mp3Flags = 0x2F;
    QByteArray m_videoHeader;
    QByteArray m_audioHeader;
    int m_width = 0;
    int m_height = 0;

    bool m_hasPending = false;
    RtmpMessage m_pending;
    QTimer m_timer;
    const ServerClock *m_clock;
    qint64 m_clockStart = 0;
    qint64 m_baseMs = 0; // file time at the moment the clock started
    qint64 m_lastSentMs = 0;
    bool m_paused = false;
    bool m_ended = false;
};
