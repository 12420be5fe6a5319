/*
 * Declares a capture source that opens its audio device when capture starts and hands on what it
 * reads as 16-bit samples.
 */
#pragma once

#include "platform/media/AudioCaptureSource.h"

#include <QAudioDevice>
#include <memory>

class QAudioSource;
class QIODevice;

// A device microphone through Qt Multimedia, captured at 16 kHz mono.
class QtAudioCaptureSource : public AudioCaptureSource
{
    Q_OBJECT
public:
    explicit QtAudioCaptureSource(const QAudioDevice &device, QObject *parent = nullptr);
    ~QtAudioCaptureSource() override;

protected:
    void startCapture() override;
    void stopCapture() override;

private:
    void readAvailable();

    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
    // Owned by m_source and valid only while that source exists.
    QIODevice *m_io = nullptr;
    // Bytes not yet sent on; at most half a sample remains between reads.
    QByteArray m_pending;
};
