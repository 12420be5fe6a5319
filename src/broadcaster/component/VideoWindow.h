#pragma once

#include "platform/media/StreamingVideoSource.h"
#include "platform/ui/LinkButton.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AssetImage;
class BusyIndicator;
class Camera;
class DropZoneBullsEye;
class DropZoneCrosshair;
class NetStream;
class QLabel;
#include "platform/ui/UiTimer.h"
class VideoDisplay;

// The video tile: a local camera or a stream played by name, with a name tag,
// a busy indicator until the played picture arrives, a mute control, the
// picture's rotation and the two drop-zone overlays of the drag-on-air
// gesture. It sends nothing over the network: taps and pointer moves become
// bubbling "microphone changed" and "target display prompt" events.
class VideoWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showControl READ showControl WRITE setShowControl NOTIFY showControlChanged)
    Q_PROPERTY(bool nameTagVisible READ nameTagVisible WRITE setNameTagVisible NOTIFY nameTagVisibleChanged)
    Q_PROPERTY(int rotationAngle READ rotationAngle WRITE setRotationAngle)
public:
    static inline const QString BAD_FLASH_MESSAGE = QStringLiteral("Cannot unmute a bad flash user!");
    static constexpr int BUSY_HIDE_DELAY_MS = 2000;
    static constexpr int REVEAL_MS = 3000;

    explicit VideoWindow(QWidget *parent = nullptr);
    ~VideoWindow() override;

    // Parts.
    BusyIndicator *bi() const { return m_bi; }
    DropZoneBullsEye *bullsEyeComponent() const { return m_bullsEye; }
    DropZoneCrosshair *bullsEyeCrosshair() const { return m_crosshair; }
    VideoDisplay *display() const { return m_display; }
    // A link button used as a toggle, selected while the sound is muted.
    LinkButton *micControl() const { return m_micControl; }
    QLabel *userId() const { return m_userId; }
    QWidget *videoWindow() const { return m_videoWindow; }

    // Style defaults of the container.
    bool dropShadowVisible() const { return false; }
    int borderWeight() const { return 0; }
    double borderAlpha() const { return 0; }

    bool showControl() const { return m_showControl; }
    void setShowControl(bool on);
    bool crossHairControl() const { return m_crossHairControl; }
    void setCrossHairControl(bool on) { m_crossHairControl = on; }
    bool nameTagVisible() const { return m_nameTagVisible; }
    void setNameTagVisible(bool on);

    int rotationAngle() const { return m_rotationAngle; }
    // Whole degrees: a fraction is cut toward zero.
    void setRotationAngle(double degrees);
    bool isMutedPermanently() const { return m_mutedPermanently; }
    void setIsMutedPermanently(bool on) { m_mutedPermanently = on; }
    // Null, empty and the sentinel all store the sentinel.
    void setClientId(const QString &clientId);

    void play();
    void stop();
    void setSource(const StreamingVideoSource &source);
    void attachCamera(Camera *camera);
    void attachStream(NetStream *stream);
    void setUserName(const QString &name);
    void setAutoPlay(bool on);
    void setScaleMode(const QString &mode);
    void changeMuteButton(bool muted);
    void showHideBullEye(bool show);

    bool isRevealTimerRunning() const { return m_revealTimer != nullptr; }
    // The catalogue picture the mute control shows.
    const AssetImage *micIcon() const { return m_micIcon; }

signals:
    void showControlChanged(bool showControl);
    void nameTagVisibleChanged(bool nameTagVisible);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();
    void updateControlVisibility();
    void onStreamStatus(const QVariantMap &info);
    void onMicTapped();
    void setMicIcon(bool muted);
    void crosshairOn(bool on);
    bool forwardDrag(QEvent *event);

    BusyIndicator *m_bi;
    DropZoneBullsEye *m_bullsEye;
    DropZoneCrosshair *m_crosshair;
    QWidget *m_videoWindow;
    VideoDisplay *m_display;
    LinkButton *m_micControl;
    QLabel *m_userId;

    bool m_showControl = false;
    QString m_clientId;
    bool m_crossHairControl = true;
    int m_rotationAngle = 0;
    bool m_mutedPermanently = false;
    QPointer<UiTimer> m_revealTimer;
    bool m_nameTagVisible = true;
    QHash<NetStream *, QList<QMetaObject::Connection>> m_subscriptions;
    const AssetImage *m_micIcon = nullptr;
    bool m_pointerInside = false;
    // The crosshair was shown when the pointer came in.
    bool m_crosshairShown = false;
};
