#pragma once

#include "platform/media/Camera.h"

#include <QElapsedTimer>
#include <QTimer>

// A camera for machines without one: a moving test pattern with the camera's
// name, the time and a frame counter, at the asked size and frame rate.
class SyntheticCamera : public Camera
{
    Q_OBJECT
public:
    SyntheticCamera(const QString &name, int index, const QString &position);

    qint64 frameCount() const { return m_frame; }

    // Draws the capture time (wall clock) into each picture as blocks that
    // survive compression, for latency measurements. Off by default.
    static void setCaptureStampEnabled(bool on);
    static bool captureStampEnabled();
    // Reads such a stamp back: the low 24 bits of the wall-clock milliseconds.
    // ok is false when the picture holds no valid stamp.
    static quint32 readCaptureStamp(const QImage &image, bool *ok);
    // The picture for frame number n taken at the given wall-clock time.
    QImage renderFrame(qint64 n, qint64 wallMs) const;

protected:
    void startCapture() override;
    void stopCapture() override;

private:
    void tick();
    void scheduleNext();

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_frame = 0;
    qint64 m_startFrame = 0;
};
