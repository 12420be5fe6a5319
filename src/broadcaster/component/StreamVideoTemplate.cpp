/*
 * Turns the signals of a MainPanelState into action on the host, candidate, stand-by and document
 * windows, and feeds the state with call replies, shared object changes and dropped stream names.
 * wireState connects a new state; init stores the camera, lets the layout build itself and starts
 * the state last. Played streams are kept in _streamDisplayMap by stream name until stopWindow, a
 * newer stream of that name or the destructor removes them. The windows come from virtual getters
 * that may return null, so they are looked up and checked at the time of use. Replies and syncs
 * are matched against the current state, because setContext replaces it.
 */
#include "broadcaster/component/StreamVideoTemplate.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AppDrag.h"
#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/model/LooseTruth.h"
#include "platform/media/H264VideoStreamSettings.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/ui/EventDispatcher.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// A permanently muted candidate's button shows muted and stops following his entry.
void lockMute(VideoWindow *v, const Stream &stream)
{
    // Only a permanent mute moves the button here; otherwise that is left to followEntry. The flag
    // below is written in both cases, so false replaces a true left by the stream shown before.
    if (stream.isMutedPermanently())
        v->changeMuteButton(true);
    v->setIsMutedPermanently(stream.isMutedPermanently());
}

// Copies the mute state and rotation of an entry to its window. For the candidate window lockMute
// has run earlier in the same method, so the permanent flag is in place before the entry's own
// mute value arrives.
void followEntry(VideoWindow *v, const Stream &stream)
{
    v->changeMuteButton(stream.isMuted());
    v->setRotationAngle(stream.rotationAngle());
}
} // namespace

StreamVideoTemplate::StreamVideoTemplate(QWidget *parent)
    : QWidget(parent), m_context(MeetingContext::fromApplicationCache())
{
    // Without this Qt delivers no drag or drop events to the panel, and dropEvent would not run.
    setAcceptDrops(true);
    m_state = std::make_unique<MainPanelState>(m_context.config);
    wireState();
}

// The map holds plain pointers and owns the records, so each one is cleared up and deleted here.
// The NetStream objects made in playInWindow are also children of the panel, which the QObject
// base deletes after this body has run.
StreamVideoTemplate::~StreamVideoTemplate()
{
    for (GuestDisplayModel *r : std::as_const(_streamDisplayMap)) {
        r->clearUp();
        delete r;
    }
}

// Assigning the new state destroys the old one, and its signal connections go with it, so the new
// one has to be wired again. init is not repeated for the new state, and played records and opened
// shared objects stay as they are; that is why the context belongs before init.
void StreamVideoTemplate::setContext(const MeetingContext &context)
{
    m_context = context;
    m_state = std::make_unique<MainPanelState>(m_context.config);
    wireState();
}

VideoWindow *StreamVideoTemplate::window(MainPanelState::Window w) const
{
    return w == MainPanelState::HostWindow ? hostWindow() : candidateWindow();
}

// Null when no record has this name or its stream is gone. A suspended stream is still found,
// since suspending closes it but keeps its record.
NetStream *StreamVideoTemplate::playedStream(const QString &name) const
{
    GuestDisplayModel *r = _streamDisplayMap.value(name);
    return r ? r->stream.data() : nullptr;
}

// Must run exactly once for each new state: a second run on the same state would double the lambda
// connections, and each signal would then be handled twice. The lambdas ask for their window when
// the signal comes instead of capturing it, so a layout may create its windows after construction.
void StreamVideoTemplate::wireState()
{
    MainPanelState *s = m_state.get();
    connect(s, &MainPanelState::viewStateChanged, this, [this](const QString &state) {
        // The layout enters the state before the signal goes out, so listeners find the parts of
        // that state already made.
        enterState(state);
        emit currentStateChanged(state);
    });
    connect(s, &MainPanelState::standbyInit, this, [this] {
        if (BroadcastStandByPanel *p = standbyWindow())
            p->init();
    });
    connect(s, &MainPanelState::standbyStop, this, [this] {
        if (BroadcastStandByPanel *p = standbyWindow())
            p->stopTimer();
    });
    connect(s, &MainPanelState::callRequested, this, &StreamVideoTemplate::sendCall);
    connect(s, &MainPanelState::sharedObjectOpenRequested, this, &StreamVideoTemplate::openSharedObject);
    connect(s, &MainPanelState::sharedDocumentCloseRequested, this,
            &StreamVideoTemplate::closeSharedDocument);
    connect(s, &MainPanelState::chatVisibilityChanged, this, [this](bool b) { changeChatVisibility(b); });
    connect(s, &MainPanelState::attendeeListVisibilityChanged, this,
            [this](bool b) { changeAttendeeListVisibility(b); });
    connect(s, &MainPanelState::broadcastStatusChanged, this, [this](int code) {
        BroadcastStatusChangeEvent e(code);
        EventDispatcher::dispatchEvent(this, e);
    });
    connect(s, &MainPanelState::windowShowsOwnCamera, this, &StreamVideoTemplate::showOwnCamera);
    connect(s, &MainPanelState::windowPlays, this, &StreamVideoTemplate::playInWindow);
    connect(s, &MainPanelState::windowUpdated, this, [this](MainPanelState::Window w, bool muted, int angle) {
        if (VideoWindow *v = window(w)) {
            v->changeMuteButton(muted);
            v->setRotationAngle(angle);
        }
    });
    connect(s, &MainPanelState::windowStopped, this, &StreamVideoTemplate::stopWindow);
    connect(s, &MainPanelState::candidateDisplayed, this, [this](bool shown, bool showControl) {
        VideoWindow *c = candidateWindow();
        if (!c)
            return;
        c->setVisible(shown);
        if (!shown)
            c->setShowControl(showControl);
    });
    connect(s, &MainPanelState::windowRotated, this, [this](MainPanelState::Window w, int angle) {
        if (VideoWindow *v = window(w))
            v->setRotationAngle(angle);
    });
    connect(s, &MainPanelState::windowMuteButton, this, [this](MainPanelState::Window w, bool muted) {
        if (VideoWindow *v = window(w))
            v->changeMuteButton(muted);
    });
    connect(s, &MainPanelState::bullsEyeShown, this, [this](MainPanelState::Window w, bool show) {
        if (VideoWindow *v = window(w))
            v->showHideBullEye(show);
    });
    // The record stays in the map while its stream is closed, so streamResumed below can play the
    // same NetStream again under the same name without building a new one.
    connect(s, &MainPanelState::streamSuspended, this, [this](MainPanelState::Window w, const QString &name) {
        if (GuestDisplayModel *r = _streamDisplayMap.value(name); r && r->stream)
            r->stream->close();
        if (VideoWindow *v = window(w))
            v->stop();
    });
    connect(s, &MainPanelState::streamResumed, this, [this](MainPanelState::Window w, const QString &name) {
        if (GuestDisplayModel *r = _streamDisplayMap.value(name); r && r->stream)
            r->stream->play(name);
        if (VideoWindow *v = window(w))
            v->play();
    });
    connect(s, &MainPanelState::documentHostViewRequested, this,
            [this](const QStringList &urls, const QString &type) {
                if (DocumentSharePanel *d = documentWindow()) {
                    // The context is handed over before each display, as setContext may have
                    // changed it since the document window was made.
                    d->setContext(context());
                    d->initHostView(urls, type);
                }
                // Registered on the first host view only; a listener added for each document would
                // call docShareStopHandler several times for one event. The lambda reads m_state
                // when the event comes, so it also serves a state that was set later.
                if (!m_assetListening) {
                    m_assetListening = true;
                    EventDispatcher::addEventListener(this, AssetEvent::ASSET_EVENT,
                                                      [this](UiEvent &) { m_state->docShareStopHandler(); });
                }
            });
    connect(s, &MainPanelState::documentShown, this, [this](const QVariantMap &record) {
        if (DocumentSharePanel *d = documentWindow()) {
            d->setContext(context());
            d->displayDoc(record);
        }
    });
    connect(s, &MainPanelState::documentContinued, this, [this] {
        if (DocumentSharePanel *d = documentWindow())
            d->continuePlay();
    });
    connect(s, &MainPanelState::documentStopped, this, [this](bool keep) {
        if (DocumentSharePanel *d = documentWindow())
            d->stopDocShare(keep);
    });
}

void StreamVideoTemplate::init(Camera *cam)
{
    m_camera = cam;
    initTab();
    watchCandidateWindow();
    // Last, so that whatever signals the state emits from here find the camera stored, the tabs
    // made and the candidate window watched.
    m_state->init();
}

// Replies can come after the panel is gone or after setContext has replaced the state. The
// QPointer covers the first case and the pointer comparison the second: the captured state is
// called only while it is still the current one.
void StreamVideoTemplate::sendCall(const QString &name, const QVariantList &args)
{
    QPointer<StreamVideoTemplate> self(this);
    MainPanelState *state = m_state.get();
    // The three start-up calls are answered into the state; the others want no answer.
    auto answer = [self, state](void (MainPanelState::*handler)(const QVariantList &)) {
        return [self, state, handler](const QVariant &value) {
            // The handlers take an argument list: a reply of true becomes a list with one element,
            // an invalid value becomes an empty list.
            if (self && self->m_state.get() == state)
                (state->*handler)(value.isValid() ? QVariantList{value} : QVariantList{});
        };
    };
    if (name == AppConstants::IS_HOST_JOINED)
        m_context.call(name, args, answer(&MainPanelState::checkHost));
    else if (name == AppConstants::IS_BROADCAST_STARTED)
        m_context.call(name, args, answer(&MainPanelState::checkBroadcast));
    else if (name == AppConstants::IS_CHAT_FOR_FORBIDDEN)
        m_context.call(name, args, answer(&MainPanelState::audienceChatBanChecker));
    else
        m_context.call(name, args);
}

// Opens a shared object by name and routes its changes to the state, together with the object's
// full data. A name that is neither of the two broadcast stream lists goes to the document
// handler.
void StreamVideoTemplate::openSharedObject(const QString &name)
{
    SharedObject *so = SharedObject::getRemote(name, m_context.rtmpUrl, false);
    m_sharedObjects.insert(name, so);
    MainPanelState *state = m_state.get();
    void (MainPanelState::*handler)(const QVariantMap &, const QVariantList &) =
        name == BROADCAST_READY_STREAMS_SO ? &MainPanelState::onBroadcastReadyStreamsChanged
        : name == BROADCAST_STREAMS_SO     ? &MainPanelState::onBroadcastStreamsChanged
                                           : &MainPanelState::onSharedDocumentChanged;
    connect(so, &SharedObject::sync, this, [this, so, state, handler](const QVariantList &changes) {
        // A sync that belongs to a replaced state is dropped; the shared object itself may live on
        // past that state.
        if (m_state.get() == state)
            (state->*handler)(so->data(), changes);
    });
    if (name == DOCUMENT_SHARE_SO)
        _soDocumentShare = so;
    // Connected only after the sync handler is in place, so the first sync cannot be missed.
    so->connectTo(m_context.connection);
}

void StreamVideoTemplate::closeSharedDocument()
{
    if (!_soDocumentShare)
        return;
    // Disconnected before closing, so that nothing emitted during the close reaches the state.
    // Both references are then dropped, and a second call returns at the check above.
    _soDocumentShare->disconnect(this);
    _soDocumentShare->close();
    m_sharedObjects.remove(DOCUMENT_SHARE_SO);
    _soDocumentShare = nullptr;
}

// Shows the local camera instead of a played stream, so no NetStream or display record is made.
// The window gets INVALID_CLIENT_ID in place of the stream's client id. Only the candidate window
// takes mute and rotation from the entry here.
void StreamVideoTemplate::showOwnCamera(MainPanelState::Window w, const Stream &stream, const QString &label)
{
    VideoWindow *v = window(w);
    if (!v)
        return;
    v->setSource(StreamingVideoSource::emptyLive());
    if (w == MainPanelState::CandidateWindow) {
        lockMute(v, stream);
        v->setShowControl(true);
    }
    v->attachCamera(m_camera);
    v->setClientId(AppConstants::INVALID_CLIENT_ID);
    v->setUserName(label);
    v->play();
    if (w == MainPanelState::CandidateWindow)
        followEntry(v, stream);
}

// Builds a NetStream and its record, gives the window the stream in place of a camera, and files
// the record under the stream name. The host window takes its mute and rotation before playing
// starts, the candidate window after it.
void StreamVideoTemplate::playInWindow(MainPanelState::Window w, const Stream &stream, const QString &label)
{
    VideoWindow *v = window(w);
    if (!v)
        return;
    auto *record = new GuestDisplayModel;
    record->streamName = stream.streamName();
    record->isHostStream = w == MainPanelState::HostWindow;
    record->video = v;
    // The panel is the parent, while the record only refers to the stream. The video settings are
    // applied before the stream is attached or played.
    auto *ns = new NetStream(m_context.connection, this);
    H264VideoStreamSettings h264;
    h264.setProfileLevel(H264VideoStreamSettings::BASELINE, H264VideoStreamSettings::LEVEL_2_1);
    NetStreamMedia::setVideoStreamSettings(ns, h264);
    NetStreamMedia::receiver(ns);
    record->stream = ns;
    v->setSource(StreamingVideoSource::emptyLive());
    if (w == MainPanelState::CandidateWindow) {
        lockMute(v, stream);
    }
    // The window may have been showing the local camera, so that is detached before the stream is
    // attached.
    v->attachCamera(nullptr);
    v->attachStream(ns);
    v->setClientId(stream.clientId());
    if (w == MainPanelState::HostWindow)
        followEntry(v, stream);
    ns->play(stream.streamName());
    v->setUserName(label);
    v->play();
    if (w == MainPanelState::CandidateWindow)
        followEntry(v, stream);
    // An earlier record of the same name is taken out and deleted first. QHash::insert would
    // merely overwrite the pointer, and the old record would leak.
    if (GuestDisplayModel *old = _streamDisplayMap.take(stream.streamName())) {
        old->clearUp();
        delete old;
    }
    _streamDisplayMap.insert(stream.streamName(), record);
}

// Ends what a window shows. An empty name leaves the map alone and stops only the window, as does
// a name without a record. The record is removed before the window is looked up, so it is released
// even when the layout supplies no window.
void StreamVideoTemplate::stopWindow(MainPanelState::Window w, const QString &closed, bool detachCamera)
{
    if (!closed.isEmpty()) {
        if (GuestDisplayModel *r = _streamDisplayMap.take(closed)) {
            // The video lets go of the stream before clearUp runs on the record that links the
            // two.
            if (r->video && r->stream)
                r->video->attachStream(nullptr);
            r->clearUp();
            delete r;
        }
    }
    VideoWindow *v = window(w);
    if (!v)
        return;
    v->stop();
    if (detachCamera)
        v->attachCamera(nullptr);
}

void StreamVideoTemplate::displayDocumentHostView(const QStringList &urls, const QString &type)
{
    m_state->displayDocumentHostView(urls, type);
}

void StreamVideoTemplate::changeMuteButton(bool muted)
{
    m_state->changeMuteButton(muted);
}
void StreamVideoTemplate::deleteFromPanel(const QString &name)
{
    m_state->deleteFromPanel(name);
}

void StreamVideoTemplate::changeHostCamera(Camera *cam)
{
    if (VideoWindow *v = hostWindow()) {
        v->attachCamera(nullptr);
        v->attachCamera(cam);
    }
    m_camera = cam;
}

// The candidate window may be playing somebody else's stream, so it gets the new camera only when
// the state says it shows the user's own. The camera is stored in either case, and the next
// showOwnCamera uses it.
void StreamVideoTemplate::changeCandidateCamera(Camera *cam)
{
    if (m_state->candidateShowsOwnStream()) {
        if (VideoWindow *v = candidateWindow()) {
            v->attachCamera(nullptr);
            v->attachCamera(cam);
        }
    }
    m_camera = cam;
}

void StreamVideoTemplate::enableDisableBullEyes(bool show)
{
    m_state->enableDisableBullEyes(show);
}
void StreamVideoTemplate::changeAudienceChat(bool allowed, bool global)
{
    m_state->changeAudienceChat(allowed, global);
}
void StreamVideoTemplate::changeAttendeeListStatus(bool allowed)
{
    m_state->changeAttendeeListStatus(allowed);
}
void StreamVideoTemplate::deactivateApp()
{
    m_state->deactivateApp();
}
void StreamVideoTemplate::activateApp()
{
    m_state->activateApp();
}
void StreamVideoTemplate::rotateHostVideo(const QString &position)
{
    m_state->rotateHostVideo(position);
}
void StreamVideoTemplate::rotateCandidateVideo(const QString &position)
{
    m_state->rotateCandidateVideo(position);
}

// Accepts any drag without looking at its data; the stream name is examined only on the drop.
void StreamVideoTemplate::dragEnterHandler(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void StreamVideoTemplate::dragDropHandler(QDropEvent *event)
{
    // Another program's drop carries none of our marks and sends nothing.
    const QString name = AppDrag::streamName(event->mimeData(), AppDrag::STREAM_NAME);
    if (!name.isEmpty())
        m_state->dropStreamName(name);
    event->acceptProposedAction();
}

// Starts dragging the candidate's stream out of its window; eventFilter calls it once the pointer
// has moved far enough. canDragCandidate is asked before candidateStream() is dereferenced below.
void StreamVideoTemplate::mouseMoveHandler(QMouseEvent *event)
{
    VideoWindow *c = candidateWindow();
    if (!c || !m_state->canDragCandidate() || AppDrag::isDragging())
        return;
    // Not from the mute control.
    QWidget *under = c->childAt(c->mapFromGlobal(event->globalPosition().toPoint()));
    // Climbs from the innermost widget under the pointer up to the candidate window, so a child
    // inside a button counts as the button. With no child there the loop is skipped and the drag
    // starts.
    for (QWidget *p = under; p && p != c; p = p->parentWidget())
        if (qobject_cast<QAbstractButton *>(p))
            return;
    AppDrag::start(c, AppDrag::mimeData(AppDrag::DROP_STREAM_NAME, m_state->candidateStream()->streamName()));
}

void StreamVideoTemplate::dragEnterEvent(QDragEnterEvent *event)
{
    dragEnterHandler(event);
}
void StreamVideoTemplate::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}
void StreamVideoTemplate::dropEvent(QDropEvent *event)
{
    dragDropHandler(event);
}

// Mouse events go to the innermost child, so the filter is installed on the window and on all its
// descendants. Children added after this call are not watched. The same window is not processed
// twice.
void StreamVideoTemplate::watchCandidateWindow()
{
    VideoWindow *c = candidateWindow();
    if (!c || c == m_watchedCandidate)
        return;
    m_watchedCandidate = c;
    c->installEventFilter(this);
    for (QWidget *child : c->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Watches press, move and release on the candidate window to tell a drag from a click. It only
// observes: the base implementation decides the result, so buttons and other children still get
// their events.
bool StreamVideoTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Never from the mute control.
        m_pressed = !qobject_cast<QAbstractButton *>(watched);
        m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove) {
        auto *me = static_cast<QMouseEvent *>(event);
        // The distance is horizontal plus vertical travel. With a drag distance of 10, a press at
        // (100, 100) and a move to (104, 105) gives 9 and does nothing; (106, 105) gives 11 and
        // starts the drag.
        if (m_pressed && (me->buttons() & Qt::LeftButton) &&
            (me->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                QApplication::startDragDistance()) {
            // Cleared before the handler runs, so one press leads to at most one attempt, even
            // when the handler declines to drag.
            m_pressed = false;
            mouseMoveHandler(me);
        }
    }
    return QWidget::eventFilter(watched, event);
}
