#pragma once

#include "platform/media/StreamingVideoSource.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/media/Camera.h"
#include "platform/media/MediaReceiver.h"

// Shows an attached camera or an attached played stream. Painted as an
// ordinary widget (never a native window), so it can be covered, faded and
// grabbed offscreen. The picture is scaled by the scale mode and turned by a
// rotation in whole degrees about the display's centre.
class VideoDisplay : public QWidget
{
    Q_OBJECT
public:
    // Fill the display, ignoring the picture's aspect.
    static inline const QString STRETCH = QStringLiteral("stretch");
    // Keep the aspect, whole picture visible, bars beside it.
    static inline const QString LETTERBOX = QStringLiteral("letterbox");
    // Keep the aspect, fill the display, cut what spills over.
    static inline const QString ZOOM = QStringLiteral("zoom");
    // The picture's own size, centred.
    static inline const QString NONE = QStringLiteral("none");

    explicit VideoDisplay(QWidget *parent = nullptr);
    ~VideoDisplay() override;

    void setSource(const StreamingVideoSource &source);
    StreamingVideoSource source() const { return m_source; }
    bool isLive() const { return m_source.isLive(); }
    void setAutoPlay(bool on) { m_autoPlay = on; }
    bool autoPlay() const { return m_autoPlay; }
    // Stopping clears the picture and shows nothing more until play().
    void play();
    void stop();
    bool isStopped() const { return m_stopped; }

    void setScaleMode(const QString &mode);
    QString scaleMode() const { return m_scaleMode; }
    void setRotation(int degrees);
    int rotation() const { return m_rotation; }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &c);

    // None detaches. A camera captures while it is attached.
    void attachCamera(Camera *camera);
    Camera *camera() const { return m_camera; }
    void attachReceiver(MediaReceiver *receiver);
    MediaReceiver *receiver() const { return m_receiver; }
    void clear();

    QImage currentImage() const { return m_image; }
    int framesShown() const { return m_framesShown; }
    // Where the picture lands for a picture size (before rotation).
    QRectF pictureRect(const QSizeF &picture) const;

signals:
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showImage(const QImage &image);

    StreamingVideoSource m_source;
    bool m_autoPlay = true;
    bool m_stopped = false;
    QString m_scaleMode = LETTERBOX;
    int m_rotation = 0;
    QColor m_background = Qt::black;
    QPointer<Camera> m_camera;
    QPointer<MediaReceiver> m_receiver;
    QImage m_image;
    int m_framesShown = 0;
};
