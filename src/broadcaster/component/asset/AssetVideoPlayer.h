#pragma once

#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/SkinnableComponent.h"

#include <QImage>
#include <QPointer>

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VideoFrameDisplay.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "platform/ui/SkinnableButton.h"
#include <QLabel>
#include <functional>

class MediaPlayer;
class UiTimer;

// The shared document's video player: a skinnable player whose skin supplies the display and the
// controls. Play, pause, stop and close are announced with a "video event" before they act. The
// skins: "AssetVideoPlayerSkin" (the host on a tablet: close, volume, full screen),
// "PhoneVideoPlayerSkin" (the host on a phone: close, no volume or full screen),
// "AssetVideoPlayerNoControlSkin" (viewers: no close). The skin state is the media state, or
// "disabled", with "AndFullScreen" while full screen. On phones the controls fade out 3 s after
// a tap or a play.
class AssetVideoPlayer : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double controlsAlpha READ controlsAlpha WRITE setControlsAlpha)
    // Read-only, for tests that drive a separate app process.
    Q_PROPERTY(QString mediaState READ mediaState)
    Q_PROPERTY(double currentTime READ currentTime)
    Q_PROPERTY(QString source READ source)
public:
    static inline const QString TABLET_SKIN = QStringLiteral("AssetVideoPlayerSkin");
    static inline const QString PHONE_SKIN = QStringLiteral("PhoneVideoPlayerSkin");
    static inline const QString VIEWER_SKIN = QStringLiteral("AssetVideoPlayerNoControlSkin");
    static constexpr int FADE_DELAY_MS = 3000;

    using PlayerFactory = std::function<MediaPlayer *(QObject *parent)>;
    // Where players come from (the libavformat player unless set; tests give fakes).
    static void setPlayerFactory(PlayerFactory factory);

    explicit AssetVideoPlayer(const DeviceMetrics &metrics, QWidget *parent = nullptr);

    MediaPlayer *mediaPlayer() const { return m_player; }
    void setSource(const QString &url);
    QString source() const;
    void play();
    void pause();
    void stop();
    void playWithoutEvent();
    void stopWithoutEvent();
    void seek(double seconds);
    bool isPlaying() const;
    double currentTime() const;
    QString mediaState() const;

    // Dresses the player in the named skin of the family.
    void setSkinName(const QString &skin);
    QString skinName() const { return m_skinName; }
    // The skin state the player is in: the media state (or "disabled"), "AndFullScreen" appended.
    QString currentSkinState() const;
    void setFullScreen(bool on);
    bool isFullScreen() const { return m_fullScreen; }
    void setErrorText(const QString &text);
    QString errorText() const { return m_errorText; }
    // "letterbox" (aspect kept) or "stretch".
    void setScaleMode(const QString &mode);
    QString scaleMode() const { return m_scaleMode; }
    void setAutoPlay(bool on);
    void setAutoDisplayFirstFrame(bool on);
    bool autoDisplayFirstFrame() const;

    double controlsAlpha() const { return m_controlsAlpha; }
    void setControlsAlpha(double alpha);
    // The skin's parts; none where the skin has no such part.
    QWidget *playerControls() const { return m_controls; }
    SkinnableButton *playPauseButton() const { return m_playPause; }
    SkinnableButton *stopButton() const { return m_stop; }
    SkinnableButton *closeButton() const { return m_close; }
    SkinnableButton *fullScreenButton() const { return m_fullScreenButton; }
    ScrubBar *scrubBar() const { return m_scrub; }
    VolumeBar *volumeBar() const { return m_volume; }
    QLabel *currentTimeDisplay() const { return m_current; }
    QLabel *durationDisplay() const { return m_durationLabel; }
    VideoFrameDisplay *videoDisplay() const { return m_display; }
    UiTimer *fadeTimer() const { return m_fadeTimer; }
    QImage shownFrame() const { return m_frame; }
    static QString formatTime(double seconds);
    QSize sizeHint() const override { return QSize(640, 480); }

signals:
    void mediaStateChanged(const QString &state);
    void complete();

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce(int code);
    void startFadeTimer();
    void refreshControls();
    void updateSkinState();
    void tapped();

    DeviceMetrics m_metrics;
    MediaPlayer *m_player;
    QString m_skinName;
    QString m_scaleMode = QStringLiteral("letterbox");
    QString m_errorText;
    bool m_fullScreen = false;
    QImage m_frame;
    double m_controlsAlpha = 1;
    QPointer<VideoFrameDisplay> m_display;
    QPointer<QWidget> m_controls;
    QPointer<SkinnableButton> m_playPause;
    QPointer<SkinnableButton> m_stop;
    QPointer<SkinnableButton> m_close;
    QPointer<SkinnableButton> m_fullScreenButton;
    QPointer<ScrubBar> m_scrub;
    QPointer<VolumeBar> m_volume;
    QPointer<QLabel> m_current;
    QPointer<QLabel> m_durationLabel;
    UiTimer *m_fadeTimer = nullptr;
    QRect m_normalGeometry;
};
