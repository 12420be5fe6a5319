#include "platform/media/AudioOutput.h"

#include "platform/media/AudioChannel.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/MediaClock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cstdlib>

namespace {
AudioOutput *g_instance = nullptr;
constexpr int kTickMs = 10;
// The null sink never falls further behind than this after a stall.
constexpr qint64 kMaxCatchUp = AudioFormat::SAMPLE_RATE / 5;
} // namespace

AudioOutput *AudioOutput::instance()
{
    if (!g_instance)
        g_instance = new AudioOutput;
    return g_instance;
}

AudioOutput *AudioOutput::existing()
{
    return g_instance;
}

AudioOutput::AudioOutput()
{
    // Lives as long as the application; parented so that it is deleted with it.
    setParent(QCoreApplication::instance());
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        QAudioFormat format;
        format.setSampleRate(AudioFormat::SAMPLE_RATE);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isFormatSupported(format)) {
            m_sink = std::make_unique<QAudioSink>(device, format);
            m_sink->setBufferSize(AudioFormat::FRAME_SAMPLES * 2 * 6);
            m_io = m_sink->start();
            if (!m_io)
                m_sink.reset();
        }
    }
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &AudioOutput::tick);
    m_timer.start();
}

AudioOutput::~AudioOutput()
{
    if (m_sink)
        m_sink->stop();
    if (g_instance == this)
        g_instance = nullptr;
}

bool AudioOutput::isPlayingSound() const
{
    return MediaClock::nowMs() - m_lastLoudMs < 200;
}

double AudioOutput::recentLevel() const
{
    const qint64 since = MediaClock::nowMs() - 200;
    int peak = 0;
    for (const auto &[atMs, blockPeak] : m_recentPeaks)
        if (atMs >= since)
            peak = std::max(peak, blockPeak);
    return peak / 32768.0;
}

void AudioOutput::addChannel(AudioChannel *channel)
{
    if (!m_channels.contains(channel))
        m_channels.append(channel);
}

void AudioOutput::removeChannel(AudioChannel *channel)
{
    m_channels.removeAll(channel);
}

void AudioOutput::tick()
{
    if (m_sink) {
        const int n = int(m_sink->bytesFree() / 2);
        if (n > 0)
            render(n);
        return;
    }
    // Null sink: consume what real time has used up since the start.
    const qint64 due = m_clock.elapsed() * AudioFormat::SAMPLE_RATE / 1000;
    if (due - m_consumed > kMaxCatchUp)
        m_consumed = due - kMaxCatchUp;
    const int n = int(due - m_consumed);
    if (n > 0)
        render(n);
}

void AudioOutput::render(int n)
{
    QVector<int> mix(n, 0);
    for (AudioChannel *c : std::as_const(m_channels))
        c->mixInto(mix, n);
    QVector<qint16> out(n);
    int peak = 0;
    for (int i = 0; i < n; ++i) {
        out[i] = qint16(std::clamp(mix[i], -32768, 32767));
        peak = std::max(peak, std::abs(int(out[i])));
    }
    const qint64 now = MediaClock::nowMs();
    if (peak > 1000)
        m_lastLoudMs = now;
    while (!m_recentPeaks.isEmpty() && m_recentPeaks.first().first < now - 200)
        m_recentPeaks.removeFirst();
    m_recentPeaks.append({now, peak});
    m_consumed += n;
    if (m_io)
        m_io->write(reinterpret_cast<const char *>(out.constData()), qint64(n) * 2);
    emit played(out);
}
