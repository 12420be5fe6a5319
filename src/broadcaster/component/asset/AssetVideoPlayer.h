#pragma once

#include "broadcaster/util/DeviceMetrics.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class MediaPlayer;
class QLabel;
class ScrubBar;
class SkinnableButton;
class UiTimer;
class VolumeBar;

// The shared document's video player: a display, and controls that announce
// play, pause, stop and close with a "video event" before acting. The skin
// names which controls exist: "AssetVideoPlayerSkin" (the host on a tablet:
// close, volume, full screen), "PhoneVideoPlayerSkin" (the host on a phone:
// close, no volume or full screen), "AssetVideoPlayerNoControlSkin" (viewers:
// no close). On phones the controls fade out 3 s after a tap or a play.
class AssetVideoPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double controlsAlpha READ controlsAlpha WRITE setControlsAlpha)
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

    void setSkinName(const QString &skin);
    QString skinName() const { return m_skin; }
    // The skin state: the media state (or "disabled") with "AndFullScreen" while full screen.
    QString skinState() const;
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
    QWidget *playerControls() const { return m_controls; }
    SkinnableButton *playPauseButton() const { return m_playPause; }
    SkinnableButton *stopButton() const { return m_stop; }
    SkinnableButton *closeButton() const { return m_close; }
    SkinnableButton *fullScreenButton() const { return m_fullScreenButton; }
    ScrubBar *scrubBar() const { return m_scrub; }
    VolumeBar *volumeBar() const { return m_volume; }
    QLabel *currentTimeDisplay() const { return m_current; }
    QLabel *durationDisplay() const { return m_durationLabel; }
    UiTimer *fadeTimer() const { return m_fadeTimer; }
    QImage shownFrame() const { return m_frame; }
    static QString formatTime(double seconds);

signals:
    void mediaStateChanged(const QString &state);
    void complete();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce(int code);
    void startFadeTimer();
    void refreshControls();
    void layoutControls();
    QRect videoRect() const;

    DeviceMetrics m_metrics;
    MediaPlayer *m_player;
    QString m_skin = VIEWER_SKIN;
    QString m_scaleMode = QStringLiteral("letterbox");
    QString m_errorText;
    bool m_fullScreen = false;
    QImage m_frame;
    double m_controlsAlpha = 1;
    QWidget *m_controls;
    SkinnableButton *m_playPause;
    SkinnableButton *m_stop;
    SkinnableButton *m_close;
    SkinnableButton *m_fullScreenButton;
    ScrubBar *m_scrub;
    VolumeBar *m_volume;
    QLabel *m_current;
    QLabel *m_divider;
    QLabel *m_durationLabel;
    UiTimer *m_fadeTimer = nullptr;
    QRect m_normalGeometry;
};
