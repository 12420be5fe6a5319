#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The document player's reading thread: opens one file (an on-demand RTMP
// address or a web file, read with HTTP Range), decodes it and hands pictures
// and 16 kHz mono sound out on the playback clock, which it keeps. Everything
// it reports is delivered through the callbacks, on this thread; the player
// moves it to its own.
class MediaFileReader : public QThread
{
    Q_OBJECT
public:
    // How far sound is handed out ahead of the clock (the channel's queue then
    // holds it until it is heard).
    static constexpr double AUDIO_LEAD = 0.1;

    explicit MediaFileReader(const QString &url, QObject *parent = nullptr);
    ~MediaFileReader() override;

    void setPlaying(bool playing);
    // Moves the clock to seconds and shows the picture there, playing or not.
    void seekTo(double seconds);
    // Shows the first picture while paused.
    void requestFirstFrame();
    void abort();

    double position() const;
    double duration() const { return m_duration.load(); }
    double loadedFraction() const { return m_loaded.load(); }

signals:
    void opened(double duration);
    void frame(const QImage &image, double pts);
    void audio(const QVector<qint16> &samples, double pts);
    void finished_();
    void failed(const QString &message);

protected:
    void run() override;

private:
    bool open();
    void close();
    // Waits until the clock reaches t; false when a seek or abort came first.
    bool waitFor(double t, quint64 generation);
    double clockLocked() const;

    QString m_url;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_playing = false;
    bool m_abort = false;
    bool m_wantFrame = false;
    double m_seek = -1;
    quint64 m_generation = 0;
    double m_base = 0;
    QElapsedTimer m_wall;
    std::atomic<bool> m_aborted{false};
    std::atomic<double> m_duration{0};
    std::atomic<double> m_loaded{0};

    struct Impl;
    Impl *d = nullptr;
};
