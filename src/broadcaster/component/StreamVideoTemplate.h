/*
 * Declares the widget base that layouts derive from: they override the window getters and the
 * hooks, and the base calls these when its MainPanelState signals a change. Public calls mostly
 * pass straight to that state, whose signals come back to the private methods that play, stop or
 * show a camera. A layout calls init once its windows can be supplied, and setContext, if needed,
 * before that.
 */
#pragma once

#include "broadcaster/component/GuestDisplayModel.h"
#include "broadcaster/model/MainPanelState.h"
#include "broadcaster/util/MeetingContext.h"
#include "platform/media/Camera.h"
#include "platform/rtmp/SharedObject.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class BroadcastStandByPanel;
class DocumentSharePanel;
class QDragEnterEvent;
class QDropEvent;
class QMouseEvent;
class VideoWindow;

// The main stream panel: the host window, the candidate window beside it,
// stand-by until a host stream is known, and the shared document. Its logic
// is MainPanelState's; this class opens the shared objects, sends the calls
// and drives the windows the layouts supply.
class StreamVideoTemplate : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HOST_PLAY_NONE = MainPanelState::HOST_PLAY_NONE;
    static constexpr int HOST_PLAY_ADV = MainPanelState::HOST_PLAY_ADV;
    static constexpr int HOST_PLAY_STREAM = MainPanelState::HOST_PLAY_STREAM;
    // openSharedObject compares names against the first two to choose a handler, and the third is
    // also the key under which the document object is stored and removed.
    static inline const QString BROADCAST_READY_STREAMS_SO = MainPanelState::BROADCAST_READY_STREAMS_SO;
    static inline const QString BROADCAST_STREAMS_SO = MainPanelState::BROADCAST_STREAMS_SO;
    static inline const QString DOCUMENT_SHARE_SO = MainPanelState::DOCUMENT_SHARE_SO;

    explicit StreamVideoTemplate(QWidget *parent = nullptr);
    ~StreamVideoTemplate() override;

    // The context is the application's unless set before init.
    void setContext(const MeetingContext &context);
    const MeetingContext &context() const { return m_context; }

    // With the default null camera the panel still starts; the local view then has no picture
    // until a camera is set and attached.
    void init(Camera *cam = nullptr);
    void displayDocumentHostView(const QStringList &urls, const QString &type);
    void changeMuteButton(bool muted);
    void deleteFromPanel(const QString &name);
    void changeHostCamera(Camera *cam);
    void changeCandidateCamera(Camera *cam);
    void enableDisableBullEyes(bool show);
    void changeAudienceChat(bool allowed, bool global = true);
    void changeAttendeeListStatus(bool allowed);
    void deactivateApp();
    void rotateHostVideo(const QString &position);
    void rotateCandidateVideo(const QString &position);
    void activateApp();

    // The panel keeps ownership. The pointer dangles after setContext or the destructor, so don't
    // store it.
    MainPanelState *panelState() const { return m_state.get(); }
    QString currentState() const { return m_state->viewState(); }
    int hostPlayType() const { return m_state->hostPlayType(); }
    QString docKey() const { return m_state->docKey(); }
    // Null before the document object is opened and again after closeSharedDocument.
    SharedObject *soDocumentShare() const { return _soDocumentShare; }
    // Null for a name that was never opened, and also once the object has been destroyed, because
    // the map holds QPointers.
    SharedObject *sharedObject(const QString &name) const { return m_sharedObjects.value(name); }
    NetStream *playedStream(const QString &name) const;
    Camera *camera() const { return m_camera; }

    // A layout overrides the getters for the windows it has. Null is a valid answer: the work on
    // that window is skipped while the rest goes on.
    virtual VideoWindow *hostWindow() const { return nullptr; }
    virtual VideoWindow *candidateWindow() const { return nullptr; }
    virtual BroadcastStandByPanel *standbyWindow() const { return nullptr; }
    virtual DocumentSharePanel *documentWindow() const { return nullptr; }

signals:
    void currentStateChanged(const QString &state);

protected:
    static constexpr double VIDEO_ASPECT_RATIO = 4.0 / 3.0;

    // The protected Qt events below for entering and dropping forward to these, so a layout can
    // change the reaction without overriding the Qt events themselves.
    virtual void dragDropHandler(QDropEvent *event);
    virtual void dragEnterHandler(QDragEnterEvent *event);
    virtual void mouseMoveHandler(QMouseEvent *event);
    // The layouts' hooks: the view state entered (parts of a state are made
    // the first time it is entered), chat and attendee visibility, the tabs.
    virtual void enterState(const QString &state) { Q_UNUSED(state); }
    virtual void changeChatVisibility(bool shown) { Q_UNUSED(shown); }
    virtual void changeAttendeeListVisibility(bool shown) { Q_UNUSED(shown); }
    virtual void initTab() {}

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VideoWindow *window(MainPanelState::Window w) const;
    void wireState();
    void openSharedObject(const QString &name);
    void closeSharedDocument();
    void sendCall(const QString &name, const QVariantList &args);
    void playInWindow(MainPanelState::Window w, const Stream &stream, const QString &label);
    void showOwnCamera(MainPanelState::Window w, const Stream &stream, const QString &label);
    void stopWindow(MainPanelState::Window w, const QString &closed, bool detachCamera);
    void watchCandidateWindow();

    MeetingContext m_context;
    // Replaced as a whole by setContext. Callbacks that outlive a call keep the raw pointer only
    // to compare it with this one before using it.
    std::unique_ptr<MainPanelState> m_state;
    // Camera for the next showOwnCamera. It is not owned, and becomes null by itself if the camera
    // is destroyed.
    QPointer<Camera> m_camera;
    QHash<QString, QPointer<SharedObject>> m_sharedObjects;
    QPointer<SharedObject> _soDocumentShare;
    // Owns its records, one for each stream name. Whoever takes an entry out must call clearUp and
    // delete it.
    QHash<QString, GuestDisplayModel *> _streamDisplayMap;
    // Set once and never reset, as the asset listener serves later states too.
    bool m_assetListening = false;
    QPointer<VideoWindow> m_watchedCandidate;
    // Global coordinates, so that presses and moves seen by different child widgets can be
    // compared.
    QPoint m_pressAt;
    // True from a press outside a button until release or the start of a drag.
    bool m_pressed = false;
};
