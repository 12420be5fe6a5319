#pragma once

#include "platform/media/AudioCaptureSource.h"

#include <QElapsedTimer>
#include <QTimer>

// A microphone for machines without one: a steady tone or silence in real
// time, or (external mode) exactly the samples pushed into it.
class SyntheticAudioSource : public AudioCaptureSource
{
    Q_OBJECT
public:
    explicit SyntheticAudioSource(const QString &name, double toneHz = 440.0, double amplitude = 0.25,
                                  QObject *parent = nullptr);

    // toneHz 0 (or amplitude 0) gives silence.
    void setTone(double toneHz, double amplitude);
    // In external mode nothing is generated; push() delivers samples at once.
    void setExternal(bool on);
    void push(const QVector<qint16> &samples);

protected:
    void startCapture() override;
    void stopCapture() override;

private:
    void tick();

    double m_hz;
    double m_amplitude;
    bool m_external = false;
    double m_phase = 0;
    qint64 m_generated = 0;
    qint64 m_startMs = 0;
    QElapsedTimer m_since;
    QTimer m_timer;
};
