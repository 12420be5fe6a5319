/*
 * Generates a sine tone or silence in real time, or passes on samples given to push(). A timer
 * calls tick(), which works out from the elapsed time how many whole frames are due and emits them
 * in one block. m_generated, m_startMs and m_since belong together and are reset by
 * startCapture(), while the wave's phase runs on.
 */
#include "platform/media/SyntheticAudioSource.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/MediaClock.h"

#include <cmath>

SyntheticAudioSource::SyntheticAudioSource(const QString &name, double toneHz, double amplitude,
                                           QObject *parent)
    : AudioCaptureSource(name, parent), m_hz(toneHz), m_amplitude(amplitude)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(AudioFormat::FRAME_MS);
    connect(&m_timer, &QTimer::timeout, this, &SyntheticAudioSource::tick);
}

void SyntheticAudioSource::setTone(double toneHz, double amplitude)
{
    m_hz = toneHz;
    m_amplitude = amplitude;
}

void SyntheticAudioSource::setExternal(bool on)
{
    m_external = on;
    // Leaving external mode during capture restarts the clock and the count; otherwise the first
    // tick would produce the whole time spent in external mode at once.
    if (on)
        m_timer.stop();
    else if (isCapturing())
        startCapture();
}

void SyntheticAudioSource::push(const QVector<qint16> &samples)
{
    if (isCapturing() && !samples.isEmpty())
        emit captured(samples, MediaClock::nowMs());
}

void SyntheticAudioSource::startCapture()
{
    if (m_external)
        return;
    m_generated = 0;
    m_startMs = MediaClock::nowMs();
    m_since.start();
    m_timer.start();
}

void SyntheticAudioSource::stopCapture()
{
    m_timer.stop();
}

void SyntheticAudioSource::tick()
{
    // Whole frames due by now, so the rate follows the clock, not the timer.
    const qint64 due = m_since.elapsed() * AudioFormat::SAMPLE_RATE / 1000;
    // Division leaves part frames for later. At 16 kHz, 45 ms after the start with 320 samples
    // sent, 720 are due; the 400 outstanding make one frame of 320, and 80 wait.
    const qint64 frames = (due - m_generated) / AudioFormat::FRAME_SAMPLES;
    if (frames <= 0)
        return;
    QVector<qint16> out(int(frames * AudioFormat::FRAME_SAMPLES));
    const double step = 2 * M_PI * m_hz / AudioFormat::SAMPLE_RATE;
    // At 0 Hz the phase stands still and the sine would give a constant level, so the amplitude is
    // forced to 0.
    const double amp = (m_hz > 0 ? m_amplitude : 0.0) * 32767.0;
    for (qint16 &s : out) {
        s = qint16(std::lround(amp * std::sin(m_phase)));
        // Keeping the phase across ticks and tone changes avoids a jump in the wave, heard as a
        // click; the fmod keeps it small and precise.
        m_phase = std::fmod(m_phase + step, 2 * M_PI);
    }
    // Taken from the sample count, so blocks follow each other without gaps even when the timer is
    // late: after 320 samples the next block starts 20 ms in.
    const qint64 startMs = m_startMs + m_generated * 1000 / AudioFormat::SAMPLE_RATE;
    m_generated += out.size();
    emit captured(out, startMs);
}
