#include "broadcaster/component/asset/AssetVideoPlayer.h"

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/event/VideoPlayerEvent.h"
#include "broadcaster/skin/asset/AssetCloseButtonSkin.h"
#include "broadcaster/skin/asset/AssetFullScreenButtonSkin.h"
#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"
#include "broadcaster/skin/asset/AssetStopButtonSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "platform/media/FfmpegMediaPlayer.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiTimer.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

AssetVideoPlayer::PlayerFactory &factory()
{
    static AssetVideoPlayer::PlayerFactory f;
    return f;
}

} // namespace

void AssetVideoPlayer::setPlayerFactory(PlayerFactory f)
{
    factory() = std::move(f);
}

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
    : QWidget(parent), m_metrics(metrics),
      m_player(factory() ? factory()(this) : static_cast<MediaPlayer *>(new FfmpegMediaPlayer(this)))
{
    setObjectName(QStringLiteral("player"));
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("playerControls"));
    m_controls->setAttribute(Qt::WA_StyledBackground);
    m_controls->setStyleSheet(
        QStringLiteral("#playerControls { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 rgba(58,62,68,235), stop:1 rgba(24,26,29,235));"
                       " border-top: 1px solid #5a6068; }"));
    auto *opacity = new QGraphicsOpacityEffect(m_controls);
    opacity->setOpacity(1);
    m_controls->setGraphicsEffect(opacity);

    const int button = m_metrics.scaledInt(m_metrics.isTablet() ? 34 : 40);
    const auto makeButton = [&](const char *name, Skin *skin, SkinnableButton::Kind kind) {
        auto *b = new SkinnableButton(kind, m_controls);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSkin(skin);
        b->setFixedSize(button, button);
        return b;
    };
    m_playPause =
        makeButton("playPauseButton", new AssetPlayPauseButtonSkin, SkinnableButton::Kind::ToggleButton);
    m_playPause->setAutoToggle(false);
    m_stop = makeButton("stopButton", new AssetStopButtonSkin, SkinnableButton::Kind::PushButton);
    m_fullScreenButton =
        makeButton("fullScreenButton", new AssetFullScreenButtonSkin, SkinnableButton::Kind::PushButton);
    m_close = new SkinnableButton(SkinnableButton::Kind::PushButton, this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setSkin(new AssetCloseButtonSkin);
    m_close->setFixedSize(button, button);
    m_scrub = new ScrubBar(m_controls);
    m_volume = new VolumeBar(m_controls);
    m_volume->setFixedSize(button * 5 / 4, button * 3 / 4);
    const QFont timeFont = AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, m_metrics.fontSize(15));
    const auto makeLabel = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, m_controls);
        l->setObjectName(QLatin1String(name));
        l->setFont(timeFont);
        l->setStyleSheet(QStringLiteral("color: #e6e6e6; background: transparent;"));
        return l;
    };
    m_current = makeLabel("currentTimeDisplay", formatTime(0));
    m_divider = makeLabel("timeDivider", QStringLiteral("/"));
    m_durationLabel = makeLabel("durationDisplay", formatTime(0));
    auto *row = new QHBoxLayout(m_controls);
    row->setContentsMargins(m_metrics.scaledInt(8), m_metrics.scaledInt(4), m_metrics.scaledInt(8),
                            m_metrics.scaledInt(4));
    row->setSpacing(m_metrics.scaledInt(6));
    row->addWidget(m_playPause);
    row->addWidget(m_stop);
    row->addWidget(m_scrub, 1);
    row->addWidget(m_current);
    row->addWidget(m_divider);
    row->addWidget(m_durationLabel);
    row->addWidget(m_volume);
    row->addWidget(m_fullScreenButton);

    connect(m_playPause, &SkinnableButton::clicked, this, [this] {
        if (isPlaying())
            pause();
        else
            play();
    });
    connect(m_stop, &SkinnableButton::clicked, this, [this] { stop(); });
    connect(m_close, &SkinnableButton::clicked, this, [this] {
        stopWithoutEvent();
        announce(VideoPlayerEvent::VIDEO_PLAYER_CLOSE);
    });
    connect(m_fullScreenButton, &SkinnableButton::clicked, this, [this] { setFullScreen(!m_fullScreen); });
    connect(m_scrub, &ScrubBar::seekRequested, this, [this](double s) { seek(s); });
    connect(m_volume, &VolumeBar::volumeChanged, this, [this](double v) { m_player->setVolume(v); });
    connect(m_volume, &VolumeBar::mutedChanged, this, [this](bool m) { m_player->setMuted(m); });
    connect(m_player, &MediaPlayer::frameReady, this, [this](const QImage &frame) {
        m_frame = frame;
        update(videoRect());
    });
    connect(m_player, &MediaPlayer::stateChanged, this, [this](const QString &state) {
        refreshControls();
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
        // Taps on the display and on the controls alike bring the controls back.
        m_controls->installEventFilter(this);
    }
    setSkinName(VIEWER_SKIN);
    refreshControls();
}

void AssetVideoPlayer::announce(int code)
{
    VideoPlayerEvent e(code);
    EventDispatcher::dispatchEvent(this, e);
}

void AssetVideoPlayer::startFadeTimer()
{
    if (m_fadeTimer && !m_fadeTimer->isActive())
        m_fadeTimer->start();
}

void AssetVideoPlayer::play()
{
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
    refreshControls();
}

void AssetVideoPlayer::setSource(const QString &url)
{
    m_frame = QImage();
    m_player->setSource(url);
    update();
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

void AssetVideoPlayer::setSkinName(const QString &skin)
{
    m_skin = skin;
    const bool host = skin != VIEWER_SKIN;
    const bool phone = skin == PHONE_SKIN;
    m_close->setVisible(host);
    m_volume->setVisible(!phone);
    m_fullScreenButton->setVisible(!phone);
    layoutControls();
    update();
}

QString AssetVideoPlayer::skinState() const
{
    const QString base = isEnabled() ? m_player->state() : QStringLiteral("disabled");
    return m_fullScreen ? base + QStringLiteral("AndFullScreen") : base;
}

void AssetVideoPlayer::setFullScreen(bool on)
{
    // The phone skin has no full-screen button; its full-screen states look like the others.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    // Full screen fills the area that holds the player.
    if (on && parentWidget()) {
        m_normalGeometry = geometry();
        setGeometry(parentWidget()->rect());
        raise();
    } else if (!on && m_normalGeometry.isValid()) {
        setGeometry(m_normalGeometry);
    }
    static_cast<AssetFullScreenButtonSkin *>(m_fullScreenButton->skin())->setLeaving(on);
    m_fullScreenButton->update();
    layoutControls();
    update();
}

void AssetVideoPlayer::setErrorText(const QString &text)
{
    m_errorText = text;
    update();
}

void AssetVideoPlayer::setScaleMode(const QString &mode)
{
    m_scaleMode = mode;
    update();
}

void AssetVideoPlayer::setControlsAlpha(double alpha)
{
    m_controlsAlpha = std::clamp(alpha, 0.0, 1.0);
    static_cast<QGraphicsOpacityEffect *>(m_controls->graphicsEffect())->setOpacity(m_controlsAlpha);
    m_controls->setAttribute(Qt::WA_TransparentForMouseEvents, m_controlsAlpha <= 0);
}

void AssetVideoPlayer::refreshControls()
{
    const double duration = m_player->duration();
    const double now = m_player->currentTime();
    m_playPause->setSelected(m_player->isPlaying());
    m_scrub->setDuration(duration);
    m_scrub->setValue(now);
    m_scrub->setLoaded(m_player->loadedFraction());
    m_current->setText(formatTime(now));
    m_durationLabel->setText(formatTime(duration));
    const bool loaded = !m_player->source().isEmpty();
    m_playPause->setEnabled(loaded);
    m_stop->setEnabled(loaded);
    m_scrub->setEnabled(loaded && duration > 0);
}

QRect AssetVideoPlayer::videoRect() const
{
    return rect();
}

void AssetVideoPlayer::layoutControls()
{
    const int h = m_metrics.scaledInt(m_metrics.isTablet() ? 44 : 52);
    // Full screen lifts the strip 150 above the bottom and keeps it at most 755 wide.
    if (m_fullScreen && m_skin != PHONE_SKIN) {
        const int w = qMin(width() - 20, 755);
        m_controls->setGeometry((width() - w) / 2, height() - 150 - h, w, h);
    } else {
        m_controls->setGeometry(0, height() - h, width(), h);
    }
    const int side = m_close->width();
    const int margin = m_metrics.scaledInt(8);
    m_close->move(width() - side - margin, margin);
    m_close->raise();
}

void AssetVideoPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void AssetVideoPlayer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect area = videoRect();
    if (!m_frame.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QRect target = area;
        if (m_scaleMode == QLatin1String("letterbox")) {
            const QSize fit = m_frame.size().scaled(area.size(), Qt::KeepAspectRatio);
            target = QRect(area.x() + (area.width() - fit.width()) / 2,
                           area.y() + (area.height() - fit.height()) / 2, fit.width(), fit.height());
        }
        p.drawImage(target, m_frame);
    } else if (m_errorText.isEmpty()) {
        // An audio file (or a video before its first picture): a quiet note in a ring.
        p.setRenderHint(QPainter::Antialiasing);
        const int side = qMin(area.width(), area.height()) / 4;
        const QRectF box(area.center().x() - side / 2.0, area.center().y() - side * 0.75, side, side);
        p.setPen(QPen(QColor(0x58, 0x6c, 0x7c), qMax(2, side / 16)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, side * 0.55));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("\u266B"));
    }
    if (!m_errorText.isEmpty()) {
        p.setPen(QColor(0xe6, 0xe6, 0xe6));
        p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, m_metrics.fontSize(18)));
        p.drawText(area, Qt::AlignCenter, m_errorText);
    }
    // The drop shadow's edge: a thin frame in the normal states of the tablet and viewer skins.
    if (!m_fullScreen && m_skin != PHONE_SKIN) {
        p.setPen(QPen(QColor(0, 0, 0, 200), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void AssetVideoPlayer::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (!m_fadeTimer)
        return;
    UiAnimation::animate(this, "controlsAlpha", 1, 1000, 0, QEasingCurve::Linear);
    startFadeTimer();
}

bool AssetVideoPlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls && event->type() == QEvent::MouseButtonPress && m_fadeTimer) {
        UiAnimation::animate(this, "controlsAlpha", 1, 1000, 0, QEasingCurve::Linear);
        startFadeTimer();
    }
    return QWidget::eventFilter(watched, event);
}
