/*
 * Shows a shared video in one of two modes: initHostView() for the one who controls it and
 * displayDoc() for a viewer. What to load or pause and where to start is decided in m_model, and
 * the panel carries it out on m_player. The player's state changes come back through
 * onStateChanged(), which runs the busy indicator, a waiting seek and the error pop-up. m_viewer
 * holds the mode of the latest call, and m_alreadyInitialized keeps the set-up of a player from
 * being repeated.
 */
#include "broadcaster/component/VideoPlayPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/asset/AssetVideoPlayer.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/VideoPlayerEvent.h"
#include "broadcaster/util/AppUtil.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpEvent.h"

#include <QVBoxLayout>

#include <cmath>

VideoPlayPanel::VideoPlayPanel(const MeetingContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_model(context)
{
    m_playerContainer = new QVBoxLayout(this);
    m_playerContainer->setContentsMargins(0, 0, 0, 0);
    m_playerContainer->setAlignment(Qt::AlignCenter);
    m_player = makePlayer();
    if (m_context.isTablet()) {
        m_player->setScaleMode(QStringLiteral("letterbox"));
        m_player->setMaximumSize(800, 600);
    } else {
        m_player->setScaleMode(QStringLiteral("stretch"));
    }
    m_playerContainer->addWidget(m_player);
    m_bi = new BusyIndicator(this);
    m_bi->setObjectName(QStringLiteral("bi"));
    m_bi->hide();
    listenToState(m_player);
}

AssetVideoPlayer *VideoPlayPanel::makePlayer()
{
    auto *p = new AssetVideoPlayer(m_context.metrics(), this);
    p->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return p;
}

void VideoPlayPanel::listenToState(AssetVideoPlayer *player)
{
    connect(player, &AssetVideoPlayer::mediaStateChanged, this, &VideoPlayPanel::onStateChanged);
}

void VideoPlayPanel::initHostView(const QString &url)
{
    m_viewer = false;
    m_model.initHostView(url);
    // onPlaybackError() sets this text, so it marks a player that has failed.
    if (!m_player->errorText().isEmpty()) {
        // A player that failed is replaced by a fresh letterbox one.
        if (m_videoListener >= 0)
            EventDispatcher::removeEventListener(m_player, VideoPlayerEvent::VIDEO_PLAYER_EVENT,
                                                 m_videoListener);
        m_videoListener = -1;
        // The old player lives on until the event loop deletes it; cut off here, it can no longer
        // pass its states to the panel.
        m_player->disconnect(this);
        m_playerContainer->removeWidget(m_player);
        m_player->deleteLater();
        m_player = makePlayer();
        m_player->setMaximumSize(640, 480);
        m_player->setAutoPlay(false);
        m_player->setScaleMode(QStringLiteral("letterbox"));
        m_playerContainer->addWidget(m_player);
        m_player->show();
        // sizePlayer() gives the 7/8 phone height to the first player only, so a replacement keeps
        // its maximum of 640 by 480. The flag below is cleared so that the new player gets its own
        // listeners and skin.
        m_firstPlayer = false;
        m_alreadyInitialized = false;
        listenToState(m_player);
    }
    m_player->setAutoDisplayFirstFrame(VideoShareModel::showsFirstFrame(url));
    m_player->setSource(url);
    // Done once for each player. Repeated for every new address, it would handle each event and
    // each completion several times.
    if (!m_alreadyInitialized) {
        m_videoListener = EventDispatcher::addEventListener(
            m_player, VideoPlayerEvent::VIDEO_PLAYER_EVENT, [this](UiEvent &e) { onVideoEvent(e); }, 0, this);
        connect(m_player, &AssetVideoPlayer::complete, this, [this] {
            if (m_viewer)
                return;
            m_model.playbackComplete();
            m_player->setControlsAlpha(1);
        });
        m_player->setSkinName(m_context.isTablet() ? AssetVideoPlayer::TABLET_SKIN
                                                   : AssetVideoPlayer::PHONE_SKIN);
        m_alreadyInitialized = true;
    }
    m_player->setControlsAlpha(1);
    sizePlayer();
}

void VideoPlayPanel::onVideoEvent(UiEvent &e)
{
    const int code = static_cast<VideoPlayerEvent &>(e).code();
    // The model hears of every code, a close included, before the panel asks for the asset to be
    // removed.
    m_model.playerEvent(code);
    if (code == VideoPlayerEvent::VIDEO_PLAYER_CLOSE) {
        AssetEvent remove(QStringList(), AssetEvent::ASSET_REMOVE);
        EventDispatcher::dispatchEvent(this, remove);
    }
}

// The address is used only if the model asks for a load, and the source is set before any pause.
// The start position goes to the model alone; seeking waits until the player reports that it is
// playing.
void VideoPlayPanel::displayDoc(const QString &url, bool paused, double startPosition)
{
    m_viewer = true;
    if (!m_alreadyInitialized) {
        m_player->setSkinName(AssetVideoPlayer::VIEWER_SKIN);
        m_player->setAutoPlay(true);
        m_alreadyInitialized = true;
    }
    const VideoShareModel::ViewerAction action =
        m_model.displayDoc(paused, startPosition, m_player->isPlaying());
    if (action.load)
        m_player->setSource(url);
    if (action.pause)
        m_player->pause();
    sizePlayer();
}

void VideoPlayPanel::stop(bool announce)
{
    if (!m_player)
        return;
    if (announce)
        m_player->stop();
    else
        m_player->stopWithoutEvent();
}

// Whole seconds with the fraction cut: 12.9 gives 12. A missing player and a negative, infinite or
// undefined time give 0, since converting a non-finite value to int has no defined result.
int VideoPlayPanel::playHeadTime() const
{
    const double t = m_player ? m_player->currentTime() : 0;
    return std::isfinite(t) && t > 0 ? int(t) : 0;
}

bool VideoPlayPanel::isPlaying() const
{
    return m_player && m_player->isPlaying();
}

void VideoPlayPanel::playWithoutEvent()
{
    m_player->playWithoutEvent();
}

void VideoPlayPanel::seek(double seconds)
{
    m_player->seek(seconds);
}

void VideoPlayPanel::setBusy(bool busy)
{
    m_bi->setVisible(busy);
    if (busy) {
        // A replacement player is created after the indicator and would cover it. The indicator is
        // in no layout either, so it is centred by hand here and again on each resize.
        m_bi->raise();
        m_bi->move((width() - m_bi->width()) / 2, (height() - m_bi->height()) / 2);
    }
}

void VideoPlayPanel::onStateChanged(const QString &state)
{
    if (state == MediaPlayerState::LOADING) {
        setBusy(true);
    } else if (state == MediaPlayerState::PLAYING) {
        // A start position can be applied only now that the player is running. A value of 0 or
        // less means there is nothing to seek.
        if (const int seekTime = m_model.takeSeekTime(); seekTime > 0) {
            m_player->seek(seekTime);
            m_player->play();
        }
        setBusy(false);
    } else if (state == MediaPlayerState::PAUSED || state == MediaPlayerState::READY) {
        setBusy(false);
    } else if (state == MediaPlayerState::PLAYBACK_ERROR) {
        setBusy(false);
        onPlaybackError();
    }
}

void VideoPlayPanel::onPlaybackError()
{
    m_player->setErrorText(ERROR_TEXT);
    if (!m_viewer)
        m_model.playbackError();
    // While a pop-up is noted here, a further error opens no second one.
    if (m_errorPopUp)
        return;
    auto *popUp = new MobilePopUp;
    m_errorPopUp = popUp;
    popUp->setMessage(ERROR_MESSAGE);
    AppUtil::centerMobilePopup(popUp, window());
    EventDispatcher::addEventListener(
        popUp, PopUpEvent::CLOSE,
        [this, popUp](UiEvent &) {
            EventDispatcher::removeAllEventListeners(popUp);
            // Deferred because this handler runs during the pop-up's own close event.
            popUp->deleteLater();
            AssetEvent remove(QStringList(), AssetEvent::ASSET_REMOVE);
            EventDispatcher::dispatchEvent(this, remove);
        },
        0, this);
    popUp->open(this, true);
}

// For a viewer on a phone who is not the host, the player takes three quarters of the height: 300
// of 400. Otherwise a phone's first player at 320 by 400 becomes 280 high, and at 320 by 200 it is
// held to 200. The lower bound of 1 covers a panel that has no height yet. Where neither case
// applies, the limits set earlier stand.
void VideoPlayPanel::sizePlayer()
{
    if (!m_player)
        return;
    if (m_viewer && m_context.metrics().isPhone() && m_context.role() != AppConstants::ROLE_TYPE_HOST) {
        m_player->setFixedHeight(qMax(1, height() * 3 / 4));
        m_player->setMaximumWidth(QWIDGETSIZE_MAX);
        m_player->setMinimumWidth(0);
    } else if (m_firstPlayer && m_context.metrics().isPhone()) {
        // A phone's player is 7/8 as high as it is wide.
        const int w = width();
        m_player->setFixedHeight(qMax(1, qMin(height(), w * 7 / 8)));
    }
}

void VideoPlayPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizePlayer();
    if (m_bi->isVisible())
        m_bi->move((width() - m_bi->width()) / 2, (height() - m_bi->height()) / 2);
}
