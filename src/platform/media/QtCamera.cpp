/*
 * Captures pictures from a camera device and delivers them in the asked size and at no more than
 * about the asked rate. The first start builds a camera, a session and a sink, which later starts
 * reuse. Frames reach onFrame() through the sink, where they are thinned out, scaled, cropped and
 * emitted with their media clock time.
 */
#include "platform/media/QtCamera.h"

#include "platform/media/MediaClock.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdlib>

QtCamera::QtCamera(const QCameraDevice &device, const QString &name, int index, const QString &position)
    : Camera(name, index, position), m_device(device)
{
}

// Defined here, where the types behind the unique_ptr members are complete.
QtCamera::~QtCamera() = default;

void QtCamera::startCapture()
{
    if (!m_camera) {
        m_camera = std::make_unique<QCamera>(m_device);
        m_session = std::make_unique<QMediaCaptureSession>();
        m_sink = std::make_unique<QVideoSink>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtCamera::onFrame);
        applyMode();
    }
    m_lastMs = -1;
    m_camera->start();
}

void QtCamera::stopCapture()
{
    if (m_camera)
        m_camera->stop();
}

void QtCamera::applyMode()
{
    if (!m_camera)
        return;
    // The device format nearest to the mode; pictures are scaled to it exactly.
    QCameraFormat best;
    long bestScore = -1;
    for (const QCameraFormat &f : m_device.videoFormats()) {
        // Size difference in pixels, plus a penalty that puts formats too slow for the asked rate
        // last. For 640x480 at 25 fps, 1280x720 at 30 scores 640 + 240 = 880 and beats 640x480 at
        // 15, which scores 10000. The 0.5 lets 29.97 count as 30.
        const long score = std::labs(long(f.resolution().width()) - width()) +
                           std::labs(long(f.resolution().height()) - height()) +
                           (f.maxFrameRate() + 0.5 < fps() ? 10000 : 0);
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = f;
        }
    }
    if (!best.isNull())
        m_camera->setCameraFormat(best);
}

void QtCamera::onFrame(const QVideoFrame &frame)
{
    const qint64 now = MediaClock::nowMs();
    // Keep to the asked frame rate, whatever the device delivers.
    if (m_lastMs >= 0 && now - m_lastMs < 1000 / fps() - 2)
        return;
    m_lastMs = now;
    QImage img = frame.toImage();
    if (img.isNull())
        return;
    if (img.width() != width() || img.height() != height()) {
        // Fill the mode, cutting the excess of the other aspect evenly.
        img = img.scaled(width(), height(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // A 1280x720 picture for a 640x480 mode is first scaled to about 853x480, then loses some
        // 106 columns on either side.
        img = img.copy((img.width() - width()) / 2, (img.height() - height()) / 2, width(), height());
    }
    emit frameCaptured(img.convertToFormat(QImage::Format_RGB32), now);
}
