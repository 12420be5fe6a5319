#pragma once

#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/Skin.h"

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VideoFrameDisplay.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "platform/ui/SkinnableButton.h"
#include <QLabel>
#include <QPointer>

// The shared video player's skin family: the parts (the display, the control strip with
// `playerControls` and its controls, the close button of the host skins), sixteen states (the
// seven media states and "disabled", each also "...AndFullScreen"), and what full screen changes.
// The members differ only in their features.
class VideoPlayerSkinBase : public Skin
{
    Q_OBJECT
public:
    struct Features
    {
        bool closeButton = false;
        bool volumeAndFullScreen = false;
        bool dropShadowAndBorder = false;
        bool fullScreenLook = false;    // the full-screen states change the look
        bool borderedContainer = false; // and the solid-colour fill under the close button
        QStringList tintExempt;
        QStringList raisedWhenFocused;
    };

    static const QStringList &skinStates();
    static bool isFullScreenState(const QString &state)
    {
        return state.endsWith(QLatin1String("AndFullScreen"));
    }
    static constexpr int FULL_SCREEN_STRIP_BOTTOM = 150;
    static constexpr int FULL_SCREEN_CONTROLS_MAX_WIDTH = 755;
    static constexpr unsigned FULL_SCREEN_CHROME = 0xCCCCCC;

    const Features &features() const { return m_features; }
    // Own elements, for those who look at the skin.
    QWidget *dropShadow() const { return stateElement(QStringLiteral("dropShadow")); }
    QWidget *border() const { return stateElement(QStringLiteral("border")); }
    QWidget *videoRectangle() const { return m_videoRect; }
    QWidget *controlStrip() const { return m_strip; }
    QWidget *playerArea() const { return m_area; }
    QWidget *borderedContainer() const { return m_bordered; }
    // The strip's bottom edge above the bottom of the player area, as laid out now.
    int stripBottom() const { return m_stripBottom; }
    bool showsFullScreenLook() const { return m_fullScreenLook; }

    void layout(const QRect &rect) override;

protected:
    VideoPlayerSkinBase(const DeviceMetrics &metrics, const Features &features, QObject *parent);

    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;
    void styleChanged(const QString &name) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Where the picture lies in the area in the normal states: its letterbox when the display
    // keeps the aspect and has a picture, else the whole area. The strip stands on its bottom
    // edge and the close button in its top right corner, so neither sits on the black bars.
    QRect normalPicture(const QRect &area) const;
    const DeviceMetrics &metrics() const { return m_metrics; }

private:
    SkinnableButton *makeButton(const char *name, QWidget *parent, bool toggle);
    void applyLook(bool fullScreen);
    void colour();
    void followChromeColour();
    void stackOwnElements();

    DeviceMetrics m_metrics;
    Features m_features;
    bool m_fullScreenLook = false;
    bool m_settingChrome = false;
    int m_stripBottom = 0;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_clipped;
    QPointer<QWidget> m_videoRect;
    QPointer<VideoFrameDisplay> m_display;
    QPointer<QWidget> m_strip;
    QPointer<QWidget> m_controls;
    QPointer<SkinnableButton> m_playPause;
    QPointer<SkinnableButton> m_stop;
    QPointer<ScrubBar> m_scrub;
    QPointer<QLabel> m_current;
    QPointer<QLabel> m_divider;
    QPointer<QLabel> m_duration;
    QPointer<VolumeBar> m_volume;
    QPointer<SkinnableButton> m_fullScreen;
    QPointer<SkinnableButton> m_close;
    QPointer<QWidget> m_bordered;
};
