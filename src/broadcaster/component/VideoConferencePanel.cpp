/*
 * Publishes the own camera and microphone and lays out a row of tiles for the other streams.
 * init() sets up the devices and publishes; the start of publishing leads to a registration call,
 * and its answer opens the shared live list. Each sync of that list goes to m_list, whose signals
 * add and remove tiles or show and hide the self-view. m_streamMap finds a tile's record by stream
 * name while m_row holds the widgets in order, so the two must be kept in step. The context has to
 * be set before init().
 */
#include "broadcaster/component/VideoConferencePanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AppDrag.h"
#include "broadcaster/component/CircleNumber.h"
#include "broadcaster/component/GuestDisplayModel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/BadFlashEvent.h"
#include "broadcaster/event/DeviceInitalizedEvent.h"
#include "broadcaster/event/VideoPropertyChangeEvent.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraPosition.h"
#include "platform/media/EchoCancellingMicrophone.h"
#include "platform/media/H264VideoStreamSettings.h"
#include "platform/media/Microphone.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/ui/EventDispatcher.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// One codec setting for both directions: the published stream and the stream behind each tile use
// it.
H264VideoStreamSettings h264()
{
    H264VideoStreamSettings s;
    s.setProfileLevel(H264VideoStreamSettings::BASELINE, H264VideoStreamSettings::LEVEL_2_1);
    return s;
}

// The row of tiles: it takes every drag that enters, and hands drops to the strip.
class StripRow : public QWidget
{
public:
    std::function<void(QDropEvent *)> onDrop;
    explicit StripRow(QWidget *parent) : QWidget(parent) { setAcceptDrops(true); }

protected:
    // Qt delivers a drop only if the drag was accepted on its way, so enter and move accept
    // whatever comes. Whether the drop means anything is settled in onDrop.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent *e) override
    {
        e->acceptProposedAction();
        if (onDrop)
            onDrop(e);
    }
};
} // namespace

VideoConferencePanel::VideoConferencePanel(QWidget *parent)
    : QWidget(parent), m_context(MeetingContext::fromApplicationCache())
{
    m_circleHolder = new QWidget(this);
    m_circleHolder->setObjectName(QStringLiteral("circleHolder"));
    m_circleHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 1; i <= 4; ++i) {
        auto *c = new CircleNumber(m_circleHolder);
        c->setObjectName(QStringLiteral("circle%1").arg(i));
        c->setNumberText(QString::number(i));
        c->setRingColor(QStringLiteral("0x3b607d"));
        m_circles << c;
    }
    m_camDisplay = new VideoWindow(this);
    m_camDisplay->setObjectName(QStringLiteral("camDisplay"));
    m_camDisplay->setScaleMode(QStringLiteral("zoom"));
    m_camDisplay->hide();
    m_camSpace = new QWidget(this);
    m_camSpace->setObjectName(QStringLiteral("camSpace"));
    m_camSpace->hide();

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutRow() sizes the row itself, and the row may become wider than the viewport. A
    // resizable widget would be fitted by the scroll area instead.
    m_scroll->setWidgetResizable(false);
    // The numbered circles were created earlier and lie beneath the scroll area in the same
    // rectangle. They show through wherever no tile covers them, which needs a transparent
    // background down to the row.
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // More tiles than the strip shows scroll sideways under the app's scroll bar.
    AssetScrollerSkin::dress(m_scroll, DeviceMetrics::current().scaleFactor());
    auto *row = new StripRow(m_scroll);
    // The drop only sends a request. The tile stays until the list raises tileRemoved, which is
    // what calls removeTile().
    row->onDrop = [this](QDropEvent *e) {
        // Only the host takes a candidate off air, and only with the main panel's own drag.
        if (!isHost())
            return;
        const QString name = AppDrag::streamName(e->mimeData(), AppDrag::DROP_STREAM_NAME);
        if (name.isEmpty())
            return;
        m_context.call(AppConstants::REMOVE_CANDIDATE_READY_BROADCAST, {name});
    };
    m_sVideoPanel = row;
    m_sVideoPanel->setObjectName(QStringLiteral("sVideoPanel"));
    m_scroll->setWidget(m_sVideoPanel);
    m_spot1 = new QWidget(this);
    m_spot1->setObjectName(QStringLiteral("spot1"));
    m_spot1->hide();
}

VideoConferencePanel::~VideoConferencePanel()
{
    // The map owns the records, which have no parent. Tiles, spacers and streams are children of
    // the panel or of its row and go with them.
    qDeleteAll(m_streamMap);
}

bool VideoConferencePanel::isHost() const
{
    return m_context.role() == AppConstants::ROLE_TYPE_HOST;
}

void VideoConferencePanel::applyCameraSettings(Camera *camera) const
{
    if (m_context.isTablet())
        camera->setMode(AppConstants::DEFAULT_VIDEO_CAPTURE_WIDTH, AppConstants::DEFAULT_VIDEO_CAPTURE_HEIGHT,
                        AppConstants::DEFAULT_FRAME_PER_SECOND);
    else
        camera->setMode(AppConstants::DEFAULT_PHONE_VIDEO_CAPTURE_WIDTH,
                        AppConstants::DEFAULT_PHONE_VIDEO_CAPTURE_HEIGHT,
                        AppConstants::DEFAULT_FRAME_PER_SECOND);
    camera->setQuality(AppConstants::VIDEO_BANDWIDTH_LIMIT, AppConstants::VIDEO_LOW_COMPRESS_RATIO);
    camera->setLoopback(false);
    camera->setKeyFrameInterval(AppConstants::VIDEO_KEY_FRAME_INTERVAL);
}

// Tablets need no turn. On a phone the front camera gives -90, and a back, unknown or absent
// camera gives 90. The same angle turns the self-view and is sent with the registration.
int VideoConferencePanel::rotationRule() const
{
    if (m_context.isTablet())
        return 0;
    return m_camera && m_camera->position() == CameraPosition::FRONT ? -90 : 90;
}

// Meant to run once: another call would make a second NetStream and publish it under the same
// name. m_context.config is used without a check and must be set. Without a camera the rest still
// runs, and the result is CameraPosition::UNKNOWN.
QString VideoConferencePanel::init()
{
    BroadcasterConfig *config = m_context.config;
    const QString own = config->camStreamName();
    m_list = std::make_unique<StripStreamList>(isHost(), own);
    connect(m_list.get(), &StripStreamList::tileAdded, this, &VideoConferencePanel::addTile);
    // The tile is not touched here; the new mute state and angle go out as an event dispatched
    // from the panel.
    connect(m_list.get(), &StripStreamList::tileChanged, this,
            [this](const QString &name, bool muted, int angle) {
                VideoPropertyChangeEvent e(VideoPropertyChangeEvent::VIDEO_PROPERTY_CHANGE, name, muted,
                                           angle);
                EventDispatcher::dispatchEvent(this, e);
            });
    connect(m_list.get(), &StripStreamList::tileRemoved, this,
            [this](const QString &, const QString &name) { removeTile(name); });
    // The row starts to the right of the self-view when that is shown, and at the left edge when
    // it is hidden. Both slots therefore have to lay out again after changing its visibility.
    connect(m_list.get(), &StripStreamList::selfViewShown, this, [this](bool muted, int angle) {
        m_camDisplay->show();
        m_camSpace->show();
        m_camDisplay->changeMuteButton(muted);
        m_camDisplay->setRotationAngle(angle);
        layoutRow();
    });
    connect(m_list.get(), &StripStreamList::selfViewHidden, this, [this] {
        m_camDisplay->hide();
        m_camSpace->hide();
        m_camDisplay->changeMuteButton(false);
        layoutRow();
    });
    connect(m_list.get(), &StripStreamList::badFlash, this, [this](const QString &user) {
        BadFlashEvent e;
        e.userName = user;
        EventDispatcher::dispatchEvent(this, e);
    });

    // Camera and microphone with the fixed capture and codec settings.
    m_camera = Camera::getCamera(0);
    if (m_camera)
        applyCameraSettings(m_camera);
    if (Microphone::isSupported()) {
        m_microphone = Microphone::getEnhancedMicrophone(0);
        // The cast also fails on a null pointer, so an absent enhanced microphone and one of
        // another type both lead to the plain microphone with echo suppression. The settings
        // further down apply to whichever was found.
        if (auto *enhanced = qobject_cast<EchoCancellingMicrophone *>(m_microphone.data())) {
            enhanced->setFullDuplex(true);
            enhanced->setEchoPath(128);
            enhanced->setNonLinearProcessing(true);
        } else {
            m_microphone = Microphone::getMicrophone(0);
            if (m_microphone)
                m_microphone->setUseEchoSuppression(true);
        }
        if (m_microphone) {
            m_microphone->setRate(AppConstants::DEFAULT_AUDIO_FEQUENCY);
            m_microphone->setCodec(QStringLiteral("Speex"));
            m_microphone->setFramesPerPacket(1);
            m_microphone->setLoopback(false);
            m_microphone->setSilenceLevel(AppConstants::NOISE_LEVEL_LOW_BOUND,
                                          AppConstants::NOISE_LEVEL_HIGH_BOUND);
            m_microphone->setGain(50);
        }
    }

    m_stream = new NetStream(m_context.connection, this);
    m_stream->setBufferTime(0);
    NetStreamMedia::setVideoStreamSettings(m_stream, h264());
    // The mute state lives in ApplicationCache, outside the panel, so a microphone muted before
    // init() is not attached here either. republish() follows the same flag.
    NetStreamMedia::attachAudio(m_stream, ApplicationCache::isMicEnabled ? m_microphone.data() : nullptr);
    NetStreamMedia::attachCamera(m_stream, m_camera);
    // Connected before publish() so that the start status, which triggers the registration, cannot
    // be missed.
    connect(m_stream, &NetStream::netStatus, this, &VideoConferencePanel::onPublishStatus);

    // Anyone but the host sees the own picture at once, before the list has confirmed anything.
    // For the host the display stays hidden unless the list raises selfViewShown.
    if (!isHost()) {
        m_camDisplay->setSource(StreamingVideoSource::emptyLive());
        m_camDisplay->setUserName(config->userName);
        m_camDisplay->attachCamera(m_camera);
        m_camDisplay->setRotationAngle(rotationRule());
        m_camDisplay->show();
        m_camSpace->show();
        m_camDisplay->changeMuteButton(false);
        m_camDisplay->play();
    }
    m_stream->publish(own, QStringLiteral("live"));

    m_camDisplay->setCrossHairControl(false);
    m_state = m_context.isTablet() ? QStringLiteral("tablet") : QStringLiteral("phone");
    for (CircleNumber *c : std::as_const(m_circles))
        c->setCurrentState(m_state);
    if (m_context.isTablet()) {
        if (isHost())
            m_camDisplay->setCrossHairControl(true);
    } else {
        m_camDisplay->setNameTagVisible(false);
    }
    layoutRow();
    return m_camera ? m_camera->position() : CameraPosition::UNKNOWN;
}

// Every status but the start of publishing is ignored. republish() publishes again and can bring a
// further start, so publishStarted() decides whether this one leads to a registration.
void VideoConferencePanel::onPublishStatus(const QVariantMap &info)
{
    if (info.value(QStringLiteral("code")).toString() != QLatin1String("NetStream.Publish.Start"))
        return;
    if (!m_list->publishStarted())
        return;
    const QString call = isHost() ? AppConstants::ADD_HOST_STREAM : AppConstants::ADD_GUEST_STREAM;
    // The answer may arrive after the panel has been destroyed; the guarded pointer is then null
    // and the answer is dropped.
    QPointer<VideoConferencePanel> self(this);
    m_context.call(call, {m_context.config->camStreamName(), rotationRule(), false},
                   [self](const QVariant &) {
                       if (self)
                           self->onRegistered();
                   });
}

void VideoConferencePanel::onRegistered()
{
    if (!m_list->registrationAnswered())
        return;
    m_liveList = SharedObject::getRemote(LIVE_STREAM_LIST, m_context.rtmpUrl, false);
    // The sync handler is in place before connectTo(), so the first sync, which brings the
    // participants already there, is handled too.
    connect(m_liveList, &SharedObject::sync, this, [this](const QVariantList &changes) {
        if (m_liveList)
            liveStreamListChanged(m_liveList->data(), changes);
    });
    m_liveList->connectTo(m_context.connection);
    // Sent only once the registration has been answered, not when init() finds the devices. Either
    // pointer may be null.
    DeviceInitalizedEvent e(DeviceInitalizedEvent::DEVICE_INITIALIZED, m_camera, m_microphone);
    EventDispatcher::dispatchEvent(this, e);
}

void VideoConferencePanel::liveStreamListChanged(const QVariantMap &data, const QVariantList &changes)
{
    // Without a list, as before init(), a sync is dropped.
    if (m_list)
        m_list->applyChanges(data, changes);
}

// Builds the tile, its spacer and its stream, then files all three in one record under the stream
// name. removeTile() and the look-ups by name depend on that record, and the drag code in
// eventFilter() searches the same map for the name of a tile.
void VideoConferencePanel::addTile(const QString &id, const QString &streamName, const LiveStreamEntry &entry)
{
    auto *record = new GuestDisplayModel;
    record->streamName = streamName;
    auto *tile = new VideoWindow(m_sVideoPanel);
    tile->setObjectName(id);
    const bool host = isHost();
    tile->setShowControl(host);
    tile->setCrossHairControl(host);
    tile->setClientId(entry.clientId);
    if (host)
        watchForDrag(tile);
    // This comes after the host's settings on purpose: on a phone it takes the cross-hair away
    // again even from the host.
    if (!m_context.isTablet()) {
        tile->setNameTagVisible(false);
        tile->setCrossHairControl(false);
    }
    // Each tile is followed by its own spacer, so the pair can be taken out together and the row
    // closes up without a double gap.
    auto *spacer = new QWidget(m_sVideoPanel);
    m_row << tile << spacer;
    tile->show();
    layoutRow();
    tile->changeMuteButton(entry.audioMuted);
    tile->setAutoPlay(false);
    tile->setScaleMode(QStringLiteral("stretch"));
    tile->setRotationAngle(entry.rotationAngle);
    tile->setIsMutedPermanently(entry.mutedPermanently);

    auto *stream = new NetStream(m_context.connection, this);
    record->stream = stream;
    record->video = tile;
    record->separateSpace = spacer;
    record->registerMuteButtonEventListener(this);
    tile->setUserName(entry.userName);
    NetStreamMedia::setVideoStreamSettings(stream, h264());
    NetStreamMedia::receiver(stream);
    tile->setSource(StreamingVideoSource::emptyLive());
    tile->attachStream(stream);
    stream->play(streamName);
    tile->play();
    delete m_streamMap.value(streamName);
    m_streamMap.insert(streamName, record);
}

// An unknown name changes nothing. The widgets leave m_row before they are deleted because that
// list holds plain pointers, which layoutRow() would otherwise follow after their deletion. They
// are hidden at once since deleteLater() acts only when control is back in the event loop.
void VideoConferencePanel::removeTile(const QString &streamName)
{
    GuestDisplayModel *record = m_streamMap.take(streamName);
    if (!record)
        return;
    for (QWidget *w : {static_cast<QWidget *>(record->video.data()), record->separateSpace.data()}) {
        if (!w)
            continue;
        m_row.removeAll(w);
        w->hide();
        w->deleteLater();
    }
    record->clearUp();
    delete record;
    layoutRow();
}

QList<VideoWindow *> VideoConferencePanel::tiles() const
{
    QList<VideoWindow *> out;
    for (QWidget *w : m_row)
        if (auto *t = qobject_cast<VideoWindow *>(w))
            out << t;
    return out;
}

// Null for an unknown name, and also when the record is still there but its tile has been
// destroyed.
VideoWindow *VideoConferencePanel::tile(const QString &streamName) const
{
    GuestDisplayModel *r = m_streamMap.value(streamName);
    return r ? r->video.data() : nullptr;
}

NetStream *VideoConferencePanel::playedStream(const QString &streamName) const
{
    GuestDisplayModel *r = m_streamMap.value(streamName);
    return r ? r->stream.data() : nullptr;
}

bool VideoConferencePanel::rotateVideo(const QString &position)
{
    // isVisibleTo() also accepts a self-view that is shown but sits in a panel not yet on screen.
    // Only a hidden self-view gives false; a position that is neither front nor back leaves the
    // angle alone and still gives true.
    if (!m_camDisplay->isVisible() && !m_camDisplay->isVisibleTo(this))
        return false;
    if (position == CameraPosition::FRONT)
        m_camDisplay->setRotationAngle(-90);
    else if (position == CameraPosition::BACK)
        m_camDisplay->setRotationAngle(90);
    return true;
}

// Switches between cameras 0 and 1, comparing by name: from camera 0 the next is 1, from any other
// it is 0. When there is no other camera to go to, the current one is returned and the stream goes
// on undisturbed.
Camera *VideoConferencePanel::changeCamera()
{
    Camera *def = Camera::getCamera(0);
    Camera *next = nullptr;
    if (m_camera && def && m_camera->name() == def->name())
        next = Camera::getCamera(1);
    else
        next = def;
    if (!next || next == m_camera)
        return m_camera;
    // The next camera takes over quality, mode and loopback from the one in use, so the published
    // picture keeps its size and rate.
    if (m_camera) {
        next->setQuality(m_camera->bandwidth(), m_camera->quality());
        next->setMode(m_camera->width(), m_camera->height(), m_camera->fps());
        next->setLoopback(m_camera->loopback());
    }
    m_camera = next;
    republish();
    if (!isHost()) {
        m_camDisplay->attachCamera(nullptr);
        m_camDisplay->attachCamera(m_camera);
    }
    return m_camera;
}

// Takes both devices off, closes the stream and publishes it again under the same name, so that
// viewers need no new one. The microphone is put back only if it is enabled; otherwise changing
// the camera would undo a mute.
void VideoConferencePanel::republish()
{
    if (!m_stream)
        return;
    NetStreamMedia::attachCamera(m_stream, nullptr);
    NetStreamMedia::attachAudio(m_stream, nullptr);
    m_stream->close();
    NetStreamMedia::attachCamera(m_stream, m_camera);
    if (ApplicationCache::isMicEnabled)
        NetStreamMedia::attachAudio(m_stream, m_microphone);
    m_stream->publish(m_context.config->camStreamName(), QStringLiteral("live"));
}

void VideoConferencePanel::changeMic(Microphone *, bool muted, bool updateButton)
{
    if (m_stream)
        NetStreamMedia::attachAudio(m_stream, muted ? nullptr : m_microphone.data());
    // Stored even when there is no stream yet, so that init() starts with the chosen state.
    ApplicationCache::isMicEnabled = !muted;
    if (updateButton)
        m_camDisplay->changeMuteButton(muted);
}

// Qt sends a mouse event to the innermost widget under the pointer, so a filter on the tile alone
// would miss presses on its parts. Children added to the tile after this call are not watched.
void VideoConferencePanel::watchForDrag(QWidget *w)
{
    w->installEventFilter(this);
    for (QWidget *child : w->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Turns a press and a long enough move on a tile into a drag that carries its stream name. The
// watched widget may be any part of the tile, so the parents are climbed until a VideoWindow is
// found. Positions are compared in global coordinates because each part has its own local ones.
// With a start distance of 10, a move of 6 across and 4 down is enough.
bool VideoConferencePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    VideoWindow *tile = nullptr;
    for (QWidget *p = w; p && !tile; p = p->parentWidget())
        tile = qobject_cast<VideoWindow *>(p);
    if (!tile || tile == m_camDisplay)
        return QWidget::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = tile;
        m_pressAt = me->globalPosition().toPoint();
        // A press that no part of the tile took is the tile's: taken, it keeps the moves coming
        // to the tile where the window is shown scaled in a graphics view, which passes moves
        // only to an item that took the press.
        if (watched == tile) {
            me->accept();
            return true;
        }
    } else if ((me->buttons() & Qt::LeftButton) && m_pressed == tile && !AppDrag::isDragging() &&
               (me->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                   QApplication::startDragDistance()) {
        // The drag needs the stream name, which is found by searching the map for the tile. A tile
        // without a record gives an empty name and no drag.
        QString name;
        for (auto it = m_streamMap.constBegin(); it != m_streamMap.constEnd(); ++it)
            if (it.value()->video == tile)
                name = it.key();
        // Cleared before the drag starts, so a late move cannot begin a second one from the same
        // press.
        m_pressed = nullptr;
        if (!name.isEmpty())
            AppDrag::start(tile, AppDrag::mimeData(AppDrag::STREAM_NAME, name));
    }
    return QWidget::eventFilter(watched, event);
}

void VideoConferencePanel::resizeEvent(QResizeEvent *)
{
    layoutRow();
}

// Splits the width by whole-number percentages, with fractions cut. At 1000 by 200 without a
// self-view, a tile is 240 wide and a gap 10, so four pairs fill the row. With a self-view, that
// takes 240 and its space 10; the remaining 750 give tiles of 180 and gaps of 7.
void VideoConferencePanel::layoutRow()
{
    const int w = width(), h = height();
    int x = 0;
    // isHidden() tells whether the self-view itself was hidden. isVisible() would also be false
    // while the whole panel is not yet on screen, and the row would start at the wrong place.
    if (!m_camDisplay->isHidden()) {
        const int selfWidth = w * 24 / 100;
        m_camDisplay->setGeometry(0, 0, selfWidth, h);
        m_camSpace->setGeometry(selfWidth, 0, w / 100, h);
        x = selfWidth + w / 100;
    }
    const int rowWidth = w - x;
    m_scroll->setGeometry(x, 0, rowWidth, h);
    m_circleHolder->setGeometry(x, 0, rowWidth, h);
    // Four tiles of 24 % with their 1 % spacers fill the row; more run on to the right.
    const int tileWidth = rowWidth * 24 / 100, gap = rowWidth / 100;
    // In the first case above the badge is 80, and the first circle sits at 80, 60, the middle of
    // the first tile's place. The circles are outside the scroll area and stay put when the tiles
    // scroll.
    const int badge = qMin(tileWidth, h) * 2 / 5;
    for (int i = 0; i < m_circles.size(); ++i)
        m_circles[i]->setGeometry(i * (tileWidth + gap) + (tileWidth - badge) / 2, (h - badge) / 2, badge,
                                  badge);
    int cx = 0;
    for (QWidget *item : std::as_const(m_row)) {
        const bool isTile = qobject_cast<VideoWindow *>(item) != nullptr;
        const int iw = isTile ? tileWidth : gap;
        item->setGeometry(cx, 0, iw, h);
        cx += iw;
    }
    // Never narrower than the viewport, so a drop on the empty part of the strip still reaches the
    // row. Five tiles at a width of 1000 make it 1250, and the strip scrolls.
    m_sVideoPanel->resize(qMax(rowWidth, cx), h);
}

void VideoConferencePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x17, 0x24, 0x31));
}
