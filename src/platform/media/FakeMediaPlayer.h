#pragma once

#include "platform/media/MediaPlayer.h"

class MediaEventLog;

// A player for component tests: it does what it is told at once, writes each
// action ("player.play", "player.seek 42", ...) into a shared log, and moves
// between states only when the test says so (or plays on autoPlay at once).
class FakeMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit FakeMediaPlayer(MediaEventLog *log = nullptr, QObject *parent = nullptr);

    void setSource(const QString &url) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    double currentTime() const override { return m_time; }
    double duration() const override { return m_duration; }
    double loadedFraction() const override { return m_source.isEmpty() ? 0 : 1; }

    // Test moves.
    void setStateForTest(const QString &state);
    void setTimeForTest(double seconds) { m_time = seconds; }
    void setDurationForTest(double seconds) { m_duration = seconds; }
    void finishForTest();
    int loads() const { return m_loads; }

private:
    void log(const QString &entry);

    MediaEventLog *m_log;
    double m_time = 0;
    double m_duration = 0;
    int m_loads = 0;
};
