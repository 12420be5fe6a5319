/*
 * Records from an audio device with QAudioSource and emits the sound as 16-bit mono samples with
 * an estimated start time. Starting builds a new source and listens to its QIODevice; each
 * readyRead gathers bytes in m_pending and sends on the whole samples. Stopping drops the source
 * and its device pointer together.
 */
#include "platform/media/QtAudioCaptureSource.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/MediaClock.h"

#include <QAudioFormat>
#include <QAudioSource>

QtAudioCaptureSource::QtAudioCaptureSource(const QAudioDevice &device, QObject *parent)
    : AudioCaptureSource(device.description(), parent), m_device(device)
{
}

QtAudioCaptureSource::~QtAudioCaptureSource() = default;

void QtAudioCaptureSource::startCapture()
{
    QAudioFormat format;
    format.setSampleRate(AudioFormat::SAMPLE_RATE);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = std::make_unique<QAudioSource>(m_device, format);
    // Room for four frames of two-byte samples, set before start() so that it applies to this run.
    m_source->setBufferSize(AudioFormat::FRAME_SAMPLES * 2 * 4);
    m_pending.clear();
    m_io = m_source->start();
    if (m_io)
        connect(m_io, &QIODevice::readyRead, this, &QtAudioCaptureSource::readAvailable);
}

void QtAudioCaptureSource::stopCapture()
{
    if (m_source)
        m_source->stop();
    m_source.reset();
    // The QIODevice belonged to the source just destroyed, so the pointer must not outlive it.
    m_io = nullptr;
}

void QtAudioCaptureSource::readAvailable()
{
    if (!m_io)
        return;
    m_pending += m_io->readAll();
    // A read may end inside a sample: 641 bytes give 320 samples, and the odd byte waits for the
    // next read. Dropping it would shift all later samples by one byte.
    const int samples = int(m_pending.size() / 2);
    if (samples == 0)
        return;
    QVector<qint16> out(samples);
    memcpy(out.data(), m_pending.constData(), size_t(samples) * 2);
    m_pending.remove(0, samples * 2);
    // The device's buffer delays the samples by about their own length.
    const qint64 startMs = MediaClock::nowMs() - qint64(samples) * 1000 / AudioFormat::SAMPLE_RATE;
    emit captured(out, startMs);
}
