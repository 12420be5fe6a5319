/*
 * Takes pictures from one camera or one receiver through showImage() into a single stored image,
 * which paintEvent() draws scaled, centred and turned. Attaching one kind of source detaches the
 * other, so the two never deliver together. A frame is kept only while the display is not stopped
 * and its source is live. Each attached camera is acquired once and released on detach, and the
 * two calls must stay paired.
 */
#include "platform/media/display/VideoDisplay.h"

#include "platform/media/Camera.h"
#include "platform/media/MediaReceiver.h"

#include <QPainter>

#include <cmath>

VideoDisplay::VideoDisplay(QWidget *parent) : QWidget(parent)
{
    // Painted like any widget, so overlays above it and fades of its parents work.
    setAttribute(Qt::WA_NativeWindow, false);
    setAttribute(Qt::WA_DontCreateNativeAncestors, true);
    // The paint covers every pixel with the background first, so what lies beneath is never painted.
    setAttribute(Qt::WA_OpaquePaintEvent, m_background.alpha() == 255);
}

VideoDisplay::~VideoDisplay()
{
    // Gives back the acquire() made when the camera was attached.
    attachCamera(nullptr);
}

void VideoDisplay::setSource(const StreamingVideoSource &source)
{
    m_source = source;
    if (m_autoPlay)
        play();
}

void VideoDisplay::play()
{
    // A receiver's latest frame is shown at once, while a camera's picture returns with its next
    // captured frame.
    m_stopped = false;
    if (m_receiver && !m_receiver->currentFrame().isNull())
        showImage(m_receiver->currentFrame());
}

void VideoDisplay::stop()
{
    m_stopped = true;
    m_image = QImage();
    update();
}

void VideoDisplay::setScaleMode(const QString &mode)
{
    if (mode != STRETCH && mode != LETTERBOX && mode != ZOOM && mode != NONE)
        return;
    m_scaleMode = mode;
    update();
}

void VideoDisplay::setRotation(int degrees)
{
    m_rotation = degrees;
    update();
}

void VideoDisplay::setBackgroundColor(const QColor &c)
{
    m_background = c;
    // The attribute must follow the alpha: a translucent background needs what lies beneath to be
    // painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, c.alpha() == 255);
    update();
}

void VideoDisplay::attachCamera(Camera *camera)
{
    // Attaching the same camera again must not acquire it twice. Null passes on, so that detaching
    // still reaches the clear() below.
    if (camera && camera == m_camera)
        return;
    if (m_camera) {
        disconnect(m_camera, nullptr, this, nullptr);
        m_camera->release();
    }
    // Set before the receiver is detached: the nested attachReceiver(nullptr) then sees a camera
    // and leaves the last picture standing until the first new frame.
    m_camera = camera;
    if (m_camera) {
        if (m_receiver)
            attachReceiver(nullptr);
        // Connected before acquire(), so a frame delivered during that call is not missed.
        connect(m_camera, &Camera::frameCaptured, this,
                [this](const QImage &img, qint64) { showImage(img); });
        m_camera->acquire();
    }
    if (!m_camera && !m_receiver)
        clear();
}

void VideoDisplay::attachReceiver(MediaReceiver *receiver)
{
    if (receiver && receiver == m_receiver)
        return;
    if (m_receiver)
        disconnect(m_receiver, nullptr, this, nullptr);
    m_receiver = receiver;
    if (m_receiver) {
        if (m_camera)
            attachCamera(nullptr);
        connect(m_receiver, &MediaReceiver::frameDecoded, this,
                [this](const QImage &img, quint32) { showImage(img); });
        if (!m_receiver->currentFrame().isNull())
            showImage(m_receiver->currentFrame());
    }
    if (!m_camera && !m_receiver)
        clear();
}

void VideoDisplay::clear()
{
    m_image = QImage();
    update();
}

void VideoDisplay::showImage(const QImage &image)
{
    if (m_stopped || !m_source.isLive() || image.isNull())
        return;
    m_image = image;
    ++m_framesShown;
    update();
    emit frameShown();
}

QRectF VideoDisplay::pictureRect(const QSizeF &picture) const
{
    // The box the picture fills, in the display's frame turned by the rotation:
    // a quarter turn swaps the display's sides.
    const double rad = m_rotation * M_PI / 180.0;
    // At 90 degrees the sine outweighs the cosine and the sides swap: an 800x600 display gives a
    // 600x800 box. At 30 degrees they stay.
    const bool sideways = std::abs(std::sin(rad)) > std::abs(std::cos(rad));
    const QSizeF box = sideways ? QSizeF(height(), width()) : QSizeF(width(), height());
    // Stretch keeps the box as it is. For a 640x480 picture in a 400x400 box, letterbox gives
    // 400x300 and zoom about 533x400.
    QSizeF size = box;
    if (m_scaleMode == LETTERBOX)
        size = picture.scaled(box, Qt::KeepAspectRatio);
    else if (m_scaleMode == ZOOM)
        size = picture.scaled(box, Qt::KeepAspectRatioByExpanding);
    else if (m_scaleMode == NONE)
        size = picture;
    // Centred on the origin, because paintEvent() moves the origin to the middle of the widget.
    return QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height());
}

void VideoDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set before the transform, so the clip stays upright in widget coordinates while the picture
    // turns.
    p.setClipRect(rect());
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_rotation);
    p.drawImage(pictureRect(m_image.size()), m_image);
}
