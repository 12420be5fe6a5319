/*
 * Declares a camera that keeps its Qt capture objects across stops and starts and fits device
 * frames to the asked size and rate.
 */
#pragma once

#include "platform/media/Camera.h"

#include <QCameraDevice>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;
class QVideoFrame;

// A device camera through Qt Multimedia, scaled to the asked mode.
class QtCamera : public Camera
{
    Q_OBJECT
public:
    QtCamera(const QCameraDevice &device, const QString &name, int index, const QString &position);
    ~QtCamera() override;

protected:
    void startCapture() override;
    void stopCapture() override;
    void applyMode() override;

private:
    void onFrame(const QVideoFrame &frame);

    QCameraDevice m_device;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    // Media clock time of the last frame that passed the rate check; -1 lets the next frame
    // through at once.
    qint64 m_lastMs = -1;
};
