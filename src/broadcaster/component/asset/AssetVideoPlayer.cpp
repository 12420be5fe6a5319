/*
 * Wraps a media player in an exchangeable skin and keeps the skin's controls in step with
 * playback. User actions on play, pause, stop and close are announced as bubbling events, while
 * the WithoutEvent methods change playback silently. Signals from the media player flow into
 * refreshControls and the skin state. Because a skin change replaces the parts, the frame, scale
 * mode, error text and control opacity are kept here and handed to new parts in partAdded. A fade
 * timer exists only on phones, and its presence switches on the fading of the controls.
 */
#include "broadcaster/component/asset/AssetVideoPlayer.h"

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VideoFrameDisplay.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/event/VideoPlayerEvent.h"
#include "broadcaster/skin/asset/AssetVideoPlayerNoControlSkin.h"
#include "broadcaster/skin/asset/AssetVideoPlayerSkin.h"
#include "broadcaster/skin/asset/PhoneVideoPlayerSkin.h"
#include "platform/media/FfmpegMediaPlayer.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiTimer.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

// A function-local static is built on first use, so a factory can be set at any point of program
// start-up.
AssetVideoPlayer::PlayerFactory &factory()
{
    static AssetVideoPlayer::PlayerFactory f;
    return f;
}

} // namespace

// Affects only players constructed afterwards. An empty function brings back the FfmpegMediaPlayer
// default.
void AssetVideoPlayer::setPlayerFactory(PlayerFactory f)
{
    factory() = std::move(f);
}

// Fractions are cut and hours appear only from 3600 seconds: 65.9 gives 1:05 and 3725 gives
// 1:02:05. Negative, NaN and infinite values give 0:00.
QString AssetVideoPlayer::formatTime(double seconds)
{
    const qint64 s = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

AssetVideoPlayer::AssetVideoPlayer(const DeviceMetrics &metrics, QWidget *parent)
    : SkinnableComponent(parent), m_metrics(metrics),
      m_player(factory() ? factory()(this) : static_cast<MediaPlayer *>(new FfmpegMediaPlayer(this)))
{
    setObjectName(QStringLiteral("player"));
    // It takes the room its container gives, up to its maximum size.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_player, &MediaPlayer::frameReady, this, [this](const QImage &frame) {
        // Compared before the old frame is replaced, so the skin is laid out again only when the
        // picture size changes and not for each frame.
        const bool resized = frame.size() != m_frame.size();
        m_frame = frame;
        if (m_display)
            m_display->setFrame(frame);
        // The tablet skin places its strip by the picture's letterbox.
        if (resized && skin())
            skin()->layout(rect());
    });
    connect(m_player, &MediaPlayer::stateChanged, this, [this](const QString &state) {
        // Controls and skin are brought up to date before the signal is passed on, so listeners
        // see a player that already shows the new state.
        refreshControls();
        updateSkinState();
        emit mediaStateChanged(state);
    });
    connect(m_player, &MediaPlayer::currentTimeChanged, this, [this](double) { refreshControls(); });
    connect(m_player, &MediaPlayer::durationChanged, this, [this](double) { refreshControls(); });
    connect(m_player, &MediaPlayer::complete, this, [this] {
        refreshControls();
        emit complete();
    });

    if (m_metrics.isPhone()) {
        m_fadeTimer = new UiTimer(this);
        m_fadeTimer->setSingleShot(true);
        m_fadeTimer->setInterval(FADE_DELAY_MS);
        connect(m_fadeTimer, &UiTimer::timeout, this,
                [this] { UiAnimation::animate(this, "controlsAlpha", 0, 2000, 0, QEasingCurve::Linear); });
    }
    setSkinName(VIEWER_SKIN);
}

// The event lives on the stack and is gone when this returns, so listeners must finish with it
// during the dispatch.
void AssetVideoPlayer::announce(int code)
{
    VideoPlayerEvent e(code);
    EventDispatcher::dispatchEvent(this, e);
}

void AssetVideoPlayer::startFadeTimer()
{
    // A running countdown is not restarted, so further taps do not postpone the fade. Without the
    // phone's timer this does nothing.
    if (m_fadeTimer && !m_fadeTimer->isActive())
        m_fadeTimer->start();
}

void AssetVideoPlayer::play()
{
    // Announced before the player acts, as in pause and stop, so a listener that asks for the
    // state or position still gets the values from before the command.
    announce(VideoPlayerEvent::VIDEO_PLAYER_PLAY);
    m_player->play();
    startFadeTimer();
}

void AssetVideoPlayer::pause()
{
    announce(VideoPlayerEvent::VIDEO_PLAYER_PAUSE);
    m_player->pause();
}

void AssetVideoPlayer::stop()
{
    announce(VideoPlayerEvent::VIDEO_PLAYER_STOP);
    m_player->stop();
}

// Starts playback with neither an announcement nor the fade countdown.
void AssetVideoPlayer::playWithoutEvent()
{
    m_player->play();
}

void AssetVideoPlayer::stopWithoutEvent()
{
    m_player->stop();
}

void AssetVideoPlayer::seek(double seconds)
{
    m_player->seek(seconds);
    // Shows the new position at once instead of waiting for the player to report it. Seeking is
    // not announced.
    refreshControls();
}

void AssetVideoPlayer::setSource(const QString &url)
{
    // Clears the previous picture so that it does not linger under the new source. It also makes
    // the next frame count as resized, which lays out the skin even if both videos have the same
    // size.
    m_frame = QImage();
    if (m_display)
        m_display->setFrame(QImage());
    m_player->setSource(url);
    refreshControls();
}

QString AssetVideoPlayer::source() const
{
    return m_player->source();
}

bool AssetVideoPlayer::isPlaying() const
{
    return m_player->isPlaying();
}

double AssetVideoPlayer::currentTime() const
{
    return m_player->currentTime();
}

QString AssetVideoPlayer::mediaState() const
{
    return m_player->state();
}

void AssetVideoPlayer::setAutoPlay(bool on)
{
    m_player->setAutoPlay(on);
}

void AssetVideoPlayer::setAutoDisplayFirstFrame(bool on)
{
    m_player->setAutoDisplayFirstFrame(on);
}

bool AssetVideoPlayer::autoDisplayFirstFrame() const
{
    return m_player->autoDisplayFirstFrame();
}

void AssetVideoPlayer::setSkinName(const QString &name)
{
    // The skin check lets the first call through even if the name already matches.
    if (name == m_skinName && skin())
        return;
    m_skinName = name;
    // The state is set before the skin is installed, so the new skin can start in the right one.
    // Names other than the tablet and phone skins get the skin without controls.
    setSkinState(currentSkinState());
    if (name == TABLET_SKIN)
        setSkin(new AssetVideoPlayerSkin(m_metrics));
    else if (name == PHONE_SKIN)
        setSkin(new PhoneVideoPlayerSkin(m_metrics));
    else
        setSkin(new AssetVideoPlayerNoControlSkin(m_metrics));
    refreshControls();
}

// Called for the named parts of a skin. Each part receives the state kept here and is connected to
// the player; names not listed only cause a refresh.
void AssetVideoPlayer::partAdded(const QString &name, QWidget *part)
{
    if (name == QLatin1String("videoDisplay")) {
        m_display = qobject_cast<VideoFrameDisplay *>(part);
        if (m_display) {
            m_display->setFrame(m_frame);
            m_display->setScaleMode(m_scaleMode);
            m_display->setErrorText(m_errorText);
        }
    } else if (name == QLatin1String("playerControls")) {
        m_controls = part;
        // Applies the remembered opacity, so controls that had faded out stay hidden when the skin
        // is replaced.
        setControlsAlpha(m_controlsAlpha);
        // Taps on the controls bring the phone's controls back too.
        part->installEventFilter(this);
    } else if (name == QLatin1String("playPauseButton")) {
        m_playPause = qobject_cast<SkinnableButton *>(part);
        connect(m_playPause, &SkinnableButton::clicked, this, [this] {
            // Decided at click time from the real playback state, not from the button's selected
            // look.
            if (isPlaying())
                pause();
            else
                play();
        });
    } else if (name == QLatin1String("stopButton")) {
        m_stop = qobject_cast<SkinnableButton *>(part);
        connect(m_stop, &SkinnableButton::clicked, this, [this] { stop(); });
    } else if (name == QLatin1String("closeButton")) {
        m_close = qobject_cast<SkinnableButton *>(part);
        connect(m_close, &SkinnableButton::clicked, this, [this] {
            // The silent stop keeps closing a single announcement; stop() would send a stop event
            // before the close event.
            stopWithoutEvent();
            announce(VideoPlayerEvent::VIDEO_PLAYER_CLOSE);
        });
    } else if (name == QLatin1String("fullScreenButton")) {
        m_fullScreenButton = qobject_cast<SkinnableButton *>(part);
        connect(m_fullScreenButton, &SkinnableButton::clicked, this,
                [this] { setFullScreen(!m_fullScreen); });
    } else if (name == QLatin1String("scrubBar")) {
        m_scrub = qobject_cast<ScrubBar *>(part);
        m_scrub->setTimeFormatter(&AssetVideoPlayer::formatTime);
        connect(m_scrub, &ScrubBar::seekRequested, this, [this](double s) { seek(s); });
    } else if (name == QLatin1String("volumeBar")) {
        m_volume = qobject_cast<VolumeBar *>(part);
        // Volume and mute are copied from the player before the signals are connected, so this
        // initial fill is not written back to it.
        m_volume->setVolume(m_player->volume());
        m_volume->setMuted(m_player->muted());
        connect(m_volume, &VolumeBar::volumeChanged, this, [this](double v) { m_player->setVolume(v); });
        connect(m_volume, &VolumeBar::mutedChanged, this, [this](bool m) { m_player->setMuted(m); });
    } else if (name == QLatin1String("currentTimeDisplay")) {
        m_current = qobject_cast<QLabel *>(part);
    } else if (name == QLatin1String("durationDisplay")) {
        m_durationLabel = qobject_cast<QLabel *>(part);
    }
    refreshControls();
}

void AssetVideoPlayer::partRemoved(const QString &, QWidget *part)
{
    // The lambdas above were connected with this object as their context, so this call drops them
    // all. Removing a filter that was never installed has no effect.
    part->disconnect(this);
    part->removeEventFilter(this);
}

QString AssetVideoPlayer::currentSkinState() const
{
    // Disabled overrides the playback state, and full screen adds a suffix to either: a disabled
    // player in full screen has the state disabledAndFullScreen.
    const QString base = isEnabled() ? m_player->state() : QStringLiteral("disabled");
    return m_fullScreen ? base + QStringLiteral("AndFullScreen") : base;
}

void AssetVideoPlayer::updateSkinState()
{
    setSkinState(currentSkinState());
}

void AssetVideoPlayer::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    // The skin state depends on isEnabled, so it has to be worked out again when that changes.
    if (event->type() == QEvent::EnabledChange)
        updateSkinState();
}

void AssetVideoPlayer::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    // Full screen fills the area that holds the player.
    if (on && parentWidget()) {
        // Saved before the geometry is overwritten, because leaving full screen restores it.
        // Without a parent only the skin state changes.
        m_normalGeometry = geometry();
        setGeometry(parentWidget()->rect());
        raise();
    } else if (!on && m_normalGeometry.isValid()) {
        setGeometry(m_normalGeometry);
    }
    updateSkinState();
}

void AssetVideoPlayer::setErrorText(const QString &text)
{
    m_errorText = text;
    if (m_display)
        m_display->setErrorText(text);
}

void AssetVideoPlayer::setScaleMode(const QString &mode)
{
    m_scaleMode = mode;
    if (m_display)
        m_display->setScaleMode(mode);
}

void AssetVideoPlayer::setControlsAlpha(double alpha)
{
    // The value is clamped and stored even when the skin has no controls, so 1.4 is kept as 1 and
    // partAdded can apply it later.
    m_controlsAlpha = std::clamp(alpha, 0.0, 1.0);
    if (!m_controls)
        return;
    // Fully shown controls carry no effect: it would draw them through an offscreen picture on
    // every repaint, so it lives only while fading.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_controls->graphicsEffect());
    if (qFuzzyCompare(m_controlsAlpha, 1.0)) {
        if (effect)
            m_controls->setGraphicsEffect(nullptr); // deletes it
    } else {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_controls);
            m_controls->setGraphicsEffect(effect);
        }
        effect->setOpacity(m_controlsAlpha);
    }
    // Fully faded controls let presses through to the player beneath, whose mousePressEvent then
    // brings them back. Otherwise invisible buttons could still be hit.
    m_controls->setAttribute(Qt::WA_TransparentForMouseEvents, m_controlsAlpha <= 0);
}

// Reads everything afresh from the media player, so it can be called at any time. Each part is
// tested first because a skin need not supply all of them.
void AssetVideoPlayer::refreshControls()
{
    const double duration = m_player->duration();
    const double now = m_player->currentTime();
    const bool loaded = !m_player->source().isEmpty();
    if (m_playPause) {
        m_playPause->setSelected(m_player->isPlaying());
        m_playPause->setEnabled(loaded);
    }
    if (m_stop)
        m_stop->setEnabled(loaded);
    if (m_scrub) {
        m_scrub->setDuration(duration);
        m_scrub->setValue(now);
        m_scrub->setLoaded(m_player->loadedFraction());
        // Seeking needs a known length, so the bar stays disabled while the duration is 0 even if
        // a source is set.
        m_scrub->setEnabled(loaded && duration > 0);
    }
    if (m_current)
        m_current->setText(formatTime(now));
    if (m_durationLabel)
        m_durationLabel->setText(formatTime(duration));
}

// On a phone this fades the controls in and starts the countdown that hides them again; elsewhere
// there is no timer and the controls are left alone.
void AssetVideoPlayer::tapped()
{
    if (!m_fadeTimer)
        return;
    UiAnimation::animate(this, "controlsAlpha", 1, 1000, 0, QEasingCurve::Linear);
    startFadeTimer();
}

void AssetVideoPlayer::mousePressEvent(QMouseEvent *event)
{
    SkinnableComponent::mousePressEvent(event);
    tapped();
}

bool AssetVideoPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // Presses that land on the controls are only observed; the base class decides whether the
    // event goes on.
    if (watched == m_controls && event->type() == QEvent::MouseButtonPress)
        tapped();
    return SkinnableComponent::eventFilter(watched, event);
}
