#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <memory>

class AudioChannel;
class QAudioSink;
class QIODevice;

// The one sound output: mixes every played stream. Plays through Qt
// Multimedia's default output; where the machine has none, a null sink
// consumes the mix in real time, so the far end of echo cancelling and the
// streams' pacing behave as with a device.
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    static AudioOutput *instance();
    // The instance if one was made, else none.
    static AudioOutput *existing();

    bool hasDevice() const { return m_sink != nullptr; }
    int channelCount() const { return int(m_channels.size()); }
    // Whether anything above a whisper was played in the last 200 ms.
    bool isPlayingSound() const;
    // The loudest sample played in the last 200 ms, as a fraction of full scale (0 to 1).
    double recentLevel() const;

    void addChannel(AudioChannel *channel);
    void removeChannel(AudioChannel *channel);

signals:
    // Exactly the samples handed to the device (or null sink), in order.
    void played(const QVector<qint16> &samples);

private:
    AudioOutput();
    ~AudioOutput() override;
    void tick();
    void render(int n);

    QVector<AudioChannel *> m_channels;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_consumed = 0;
    qint64 m_lastLoudMs = -1000000;
    // The peak of each rendered block with its time, the last 200 ms of them.
    QVector<QPair<qint64, int>> m_recentPeaks;
};
