#include "platform/media/AudioCaptureSource.h"

AudioCaptureSource::AudioCaptureSource(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
}

void AudioCaptureSource::acquire()
{
    if (m_users++ == 0)
        startCapture();
}

void AudioCaptureSource::release()
{
    if (m_users <= 0)
        return;
    if (--m_users == 0)
        stopCapture();
}
