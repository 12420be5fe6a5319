/*
 * Stacks a video display, name tag, busy indicator, mute button and two drop overlays in one tile
 * and turns input on them into bubbling events. Pointer and drag events reach the tile through an
 * event filter on the display, which drives the crosshair and passes drags on to an ancestor that
 * takes drops. Status reports of an attached stream drive the busy indicator. The reveal timer's
 * existence is shared state: it decides both whether the mute button may show and where it sits.
 * Changes of size, visibility or overlays end in layoutParts, which places the parts from the
 * current width and height.
 */
#include "broadcaster/component/VideoWindow.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/DropZoneBullsEye.h"
#include "broadcaster/component/DropZoneCrosshair.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/MicrophoneChangeEvent.h"
#include "broadcaster/event/TargetDisplayPromptEvent.h"
#include "broadcaster/skin/TransparentLinkButtonSkin.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/UiTimer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

// Siblings created later are stacked above earlier ones, so the creation order puts the name tag,
// busy indicator, overlays and mute button over the picture.
VideoWindow::VideoWindow(QWidget *parent) : QWidget(parent), m_clientId(AppConstants::INVALID_CLIENT_ID)
{
    m_videoWindow = new QWidget(this);
    m_videoWindow->setObjectName(QStringLiteral("videoWindow"));
    m_display = new VideoDisplay(m_videoWindow);
    m_display->setObjectName(QStringLiteral("display"));
    // Drags are seen here for the drop prompt and handed on to the owner.
    m_display->setAcceptDrops(true);
    // The display covers the whole tile and gets the pointer and drag events first, so the tile
    // has to watch them through eventFilter.
    m_display->installEventFilter(this);

    m_userId = new QLabel(this);
    m_userId->setObjectName(QStringLiteral("userId"));
    // A user name that contains markup is shown literally instead of being rendered as rich text.
    m_userId->setTextFormat(Qt::PlainText);
    m_userId->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0,0,0,140); padding: 0 4px; }"));

    m_bi = new BusyIndicator(this);
    m_bi->setObjectName(QStringLiteral("bi"));

    m_bullsEye = new DropZoneBullsEye(this);
    m_bullsEye->setObjectName(QStringLiteral("bullsEyeComponent"));
    m_crosshair = new DropZoneCrosshair(this);
    m_crosshair->setObjectName(QStringLiteral("bullsEyeCrosshair"));
    // While the drop target shows, its prompt is the one text at the bottom edge.
    m_bullsEye->installEventFilter(this);

    m_micControl = new LinkButton(this);
    m_micControl->setObjectName(QStringLiteral("micControl"));
    m_micControl->setCheckable(true);
    m_micControl->setFocusPolicy(Qt::NoFocus);
    m_micControl->setSkinFactory([] { return new TransparentLinkButtonSkin; });
    setMicIcon(false);
    connect(m_micControl, &LinkButton::clicked, this, &VideoWindow::onMicTapped);

    updateControlVisibility();
    layoutParts();
}

VideoWindow::~VideoWindow()
{
    // Members are destroyed before the QObject base drops its connections. A stream dying in
    // between would run the destroyed handler on a hash that no longer exists, so the connections
    // are cut here.
    for (const auto &list : std::as_const(m_subscriptions))
        for (const QMetaObject::Connection &c : list)
            disconnect(c);
}

void VideoWindow::setShowControl(bool on)
{
    if (on == m_showControl)
        return;
    m_showControl = on;
    // The button is updated before the signal goes out, so a listener finds the tile already in
    // its new state.
    updateControlVisibility();
    emit showControlChanged(on);
}

void VideoWindow::setNameTagVisible(bool on)
{
    if (on == m_nameTagVisible)
        return;
    m_nameTagVisible = on;
    m_userId->setVisible(on);
    // The mute button depends on the name tag too: hiding the tag also hides the button, unless a
    // reveal is running.
    updateControlVisibility();
    emit nameTagVisibleChanged(on);
}

void VideoWindow::setRotationAngle(double degrees)
{
    // NaN and infinity have no int value and converting them is undefined, so they leave the
    // rotation as it was.
    if (!std::isfinite(degrees))
        return;
    // The comparison uses the cut value: 90.9 becomes 90, so it changes nothing on a tile already
    // at 90.
    const int angle = int(degrees);
    if (angle == m_rotationAngle)
        return;
    m_videoWindow->setProperty("rotation", angle);
    m_display->setRotation(angle);
    m_rotationAngle = angle;
}

void VideoWindow::setClientId(const QString &clientId)
{
    m_clientId = clientId.isEmpty() ? AppConstants::INVALID_CLIENT_ID : clientId;
}

void VideoWindow::play()
{
    m_display->play();
}

void VideoWindow::stop()
{
    m_display->stop();
}

void VideoWindow::setSource(const StreamingVideoSource &source)
{
    m_display->setSource(source);
}

void VideoWindow::attachCamera(Camera *camera)
{
    m_display->attachCamera(camera);
    // A local camera needs no wait.
    m_bi->hide();
}

void VideoWindow::attachStream(NetStream *stream)
{
    // Null only takes the receiver off the display; the status subscriptions are not touched.
    if (!stream) {
        m_display->attachReceiver(nullptr);
        return;
    }
    // Never listen twice to one stream.
    for (const QMetaObject::Connection &c : m_subscriptions.take(stream))
        disconnect(c);
    // The stream pointer serves as the key. The destroyed handler removes the entry, so a later
    // stream allocated at the same address does not inherit stale connections.
    m_subscriptions[stream] = {
        connect(stream, &NetStream::netStatus, this, &VideoWindow::onStreamStatus),
        connect(stream, &QObject::destroyed, this, [this, stream] { m_subscriptions.remove(stream); })};
    m_display->attachReceiver(NetStreamMedia::receiver(stream));
}

// A start hides the busy indicator after BUSY_HIDE_DELAY_MS, a stop shows it at once, and other
// codes change nothing.
void VideoWindow::onStreamStatus(const QVariantMap &info)
{
    const QString code = info.value(QStringLiteral("code")).toString();
    if (code == QLatin1String("NetStream.Play.Start")) {
        // One timer per start, none cancelled.
        UiTimer::singleShot(BUSY_HIDE_DELAY_MS, this, [this] { m_bi->hide(); });
    } else if (code == QLatin1String("NetStream.Play.Stop")) {
        m_bi->show();
    }
}

void VideoWindow::setUserName(const QString &name)
{
    m_userId->setText(name);
}

void VideoWindow::setAutoPlay(bool on)
{
    m_display->setAutoPlay(on);
}

void VideoWindow::setScaleMode(const QString &mode)
{
    m_display->setScaleMode(mode);
}

void VideoWindow::setMicIcon(bool muted)
{
    // The muted state takes the image whose name ends in OFF, the unmuted state the other one. The
    // address is kept so that micIcon can report which picture is showing.
    m_micIcon = muted ? &AssetConstants::IMAGE_AUDIO_MUTE_OFF() : &AssetConstants::IMAGE_AUDIO_MUTE();
    m_micControl->setIcon(m_micIcon->icon());
}

// Shows a state decided elsewhere and dispatches no microphone event itself. On a permanently
// muted tile the call is ignored, so the button keeps its present look.
void VideoWindow::changeMuteButton(bool muted)
{
    if (m_mutedPermanently)
        return;
    m_micControl->setChecked(muted);
    setMicIcon(muted);
}

void VideoWindow::onMicTapped()
{
    // The checkable button has already flipped when clicked arrives, so this is the state the user
    // asked for: checked means disable the microphone.
    const bool selected = m_micControl->isChecked();
    if (!m_mutedPermanently) {
        const int code =
            selected ? MicrophoneChangeEvent::MICROPHONE_DISABLE : MicrophoneChangeEvent::MICROPHONE_ENABLE;
        setMicIcon(selected);
        MicrophoneChangeEvent event(MicrophoneChangeEvent::MICROPHONE_CHANGED, nullptr, code, m_clientId);
        EventDispatcher::dispatchEvent(this, event);
    } else {
        // The control keeps showing the participant's real state.
        m_micControl->setChecked(!selected);
        auto *popUp = new MobilePopUp;
        popUp->setMessage(BAD_FLASH_MESSAGE);
        QWidget *view = window();
        // The pop-up is centred on the active view when the window has a navigator with one,
        // otherwise on the whole window.
        if (auto *navigator = view->findChild<ViewNavigator *>())
            if (View *active = navigator->activeView())
                view = active;
        AppUtil::centerMobilePopup(popUp, view);
        connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
        popUp->open(this, true);
    }
    // A tap on the button during a reveal restarts the countdown, so it stays for another
    // REVEAL_MS after the last tap. A press on the picture does not extend it.
    if (m_revealTimer)
        m_revealTimer->start(REVEAL_MS);
}

void VideoWindow::mousePressEvent(QMouseEvent *event)
{
    // The phone reveals its hidden mute control for a while.
    if (!DeviceMetrics::current().isTablet() && m_showControl && !m_nameTagVisible && !m_revealTimer) {
        m_revealTimer = new UiTimer(this);
        connect(m_revealTimer, &UiTimer::timeout, this, [this] {
            if (m_revealTimer)
                m_revealTimer->deleteLater();
            // The timer is still emitting its signal, so its deletion is deferred. The pointer
            // must be cleared now, because updateControlVisibility reads it to hide the button and
            // move it back to the corner.
            m_revealTimer = nullptr;
            updateControlVisibility();
        });
        m_revealTimer->start(REVEAL_MS);
        updateControlVisibility();
    }
    QWidget::mousePressEvent(event);
}

void VideoWindow::updateControlVisibility()
{
    // With the name tag hidden, showControl alone is not enough; the button then appears only
    // while the reveal timer exists.
    m_micControl->setVisible((m_showControl && m_nameTagVisible) || m_revealTimer);
    layoutParts();
}

// Enter and DragEnter can both report the same visit, as can Leave and DragLeave, so repeats are
// dropped. The prompt event is dispatched only for visits that showed the crosshair, which keeps
// show and hide paired.
void VideoWindow::crosshairOn(bool on)
{
    if (on == m_pointerInside)
        return;
    m_pointerInside = on;
    if (on) {
        // Decided once per visit: the leave undoes what the entry did, whatever the control
        // became in between.
        m_crosshairShown = m_crossHairControl;
        if (!m_crosshairShown)
            return;
        // layoutParts skips overlays that are not included in the layout, so this flag has to be
        // set before it runs. The mute button is raised last to stay above the overlay.
        m_crosshair->setIncludeInLayout(true);
        m_crosshair->show();
        m_crosshair->raise();
        m_micControl->raise();
        layoutParts();
        m_crosshair->animateOn();
    } else {
        if (!m_crosshairShown)
            return;
        m_crosshairShown = false;
        m_crosshair->animateOff();
    }
    TargetDisplayPromptEvent event(TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT,
                                   on ? TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT_SHOW
                                      : TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT_HIDE);
    EventDispatcher::dispatchEvent(this, event);
}

// Showing follows the same order as the crosshair: include, show, raise, lay out, animate. Hiding
// only starts the closing animation.
void VideoWindow::showHideBullEye(bool show)
{
    if (show) {
        m_bullsEye->setIncludeInLayout(true);
        m_bullsEye->show();
        m_bullsEye->raise();
        m_micControl->raise();
        layoutParts();
        m_bullsEye->animateOn();
    } else {
        m_bullsEye->animateOff();
    }
}

// Accepts only DragEnter, DragMove and Drop events, since the cast below relies on their common
// base QDropEvent. Returns whether the owner accepted, and false when no ancestor takes drops.
bool VideoWindow::forwardDrag(QEvent *event)
{
    // The owner (an ancestor taking drops) decides about the drag as if the
    // display were not there.
    QWidget *owner = parentWidget();
    while (owner && !owner->acceptDrops())
        owner = owner->parentWidget();
    if (!owner)
        return false;
    // Delivered straight to the owner: the application would route a drop
    // back to the current drag target, which is the display.
    auto *e = static_cast<QDropEvent *>(event);
    // The owner expects its own coordinates, so the position goes from the display through global
    // space to the owner.
    const QPointF pos = owner->mapFromGlobal(m_display->mapToGlobal(e->position()));
    if (event->type() == QEvent::DragEnter) {
        QDragEnterEvent fwd(pos.toPoint(), e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
        // QWidget::event is protected while QObject::event is public; the cast makes the virtual
        // call possible. The chosen drop action is then copied back so that the drag source learns
        // it.
        static_cast<QObject *>(owner)->event(&fwd);
        e->setDropAction(fwd.dropAction());
        return fwd.isAccepted();
    }
    if (event->type() == QEvent::DragMove) {
        QDragMoveEvent fwd(pos.toPoint(), e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
        static_cast<QObject *>(owner)->event(&fwd);
        e->setDropAction(fwd.dropAction());
        return fwd.isAccepted();
    }
    QDropEvent fwd(pos, e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
    static_cast<QObject *>(owner)->event(&fwd);
    e->setDropAction(fwd.dropAction());
    return fwd.isAccepted();
}

bool VideoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent report the overlay's own show and hide even under a hidden
    // ancestor, and isHidden follows the same rule. The crosshair label is thus shown exactly
    // while the bull's-eye is hidden.
    if (watched == m_bullsEye &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_crosshair->setLabelShown(m_bullsEye->isHidden());
    if (watched != m_display)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::DragEnter:
        if (DeviceMetrics::current().isTablet())
            crosshairOn(true);
        break;
    case QEvent::Leave:
    case QEvent::DragLeave:
        if (DeviceMetrics::current().isTablet())
            crosshairOn(false);
        break;
    // A drop ends the drag without a DragLeave, so the visit is closed here.
    case QEvent::Drop:
        if (DeviceMetrics::current().isTablet())
            crosshairOn(false);
        break;
    case QEvent::DragMove:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
        event->type() == QEvent::Drop) {
        const bool taken = forwardDrag(event);
        // Entering is kept, so that leaving is heard; the owner's answer decides the action.
        if (event->type() == QEvent::DragEnter || taken)
            event->accept();
        else
            event->ignore();
        // Drags stop here because the owner has already been asked; Enter and Leave return false
        // below and still reach the display.
        return true;
    }
    return false;
}

void VideoWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void VideoWindow::layoutParts()
{
    const int w = width();
    const int h = height();
    m_videoWindow->setGeometry(0, 0, w, h);
    m_display->setGeometry(0, 0, w, h);
    // For a tile of 480 by 270 the tag is 30 high and the name 15 pixels. At a height of 90 the
    // minimums apply: 18 and 12.
    const int tag = std::max(18, h / 9);
    m_userId->setGeometry(0, h - tag, w, tag);
    // The name grows with the tile, up to a reading size.
    QFont nameFont = m_userId->font();
    const int namePixels = std::clamp(tag / 2, 12, 24);
    if (nameFont.pixelSize() != namePixels) {
        nameFont.setPixelSize(namePixels);
        m_userId->setFont(nameFont);
    }
    // In a 480 by 270 tile the side is 54, which puts the button at 426, 216 in the bottom-right
    // corner. During a reveal it sits at 186, 135, with its right edge at 240.
    const int side = std::max(20, std::min(w, h) / 5);
    m_micControl->setIconSize(QSize(side - 4, side - 4));
    if (m_revealTimer) {
        // Right offset half the width, top offset half the height: the
        // control's top-right corner sits at the tile's centre.
        m_micControl->setGeometry(w - w / 2 - side, h / 2, side, side);
    } else {
        m_micControl->setGeometry(w - side, h - side, side, side);
    }
    const int bi = std::max(16, std::min(48, std::min(w, h) / 2));
    m_bi->setGeometry((w - bi) / 2, (h - bi) / 2, bi, bi);
    if (m_crosshair->includeInLayout())
        m_crosshair->setGeometry(0, 0, w, h);
    if (m_bullsEye->includeInLayout())
        m_bullsEye->setGeometry(0, 0, w, h);
}
