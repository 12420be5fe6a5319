/*
 * Drives a video screen through two virtual getters, mainPanel and bottomVideoPanel, which may
 * return null and are checked before use. A subclass sets the context, makes its parts and calls
 * init, which picks the view state from the role and then registers the event listeners. Each
 * handler casts the event to the type it was registered for and passes it to the main panel, the
 * strip or a server call on the context. The current state, not the role, steers the handlers once
 * init has run.
 */
#include "broadcaster/android/views/VideoViewTemplate.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/StreamVideoTemplate.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/DeviceInitalizedEvent.h"
#include "broadcaster/event/MicrophoneChangeEvent.h"
#include "broadcaster/event/TargetDisplayPromptEvent.h"
#include "platform/media/CameraPosition.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewStates.h"

VideoViewTemplate::VideoViewTemplate(QWidget *parent)
    : CommonViewTemplate(HardwareKeyTable::PhoneVideo, parent),
      m_context(MeetingContext::fromApplicationCache()),
      m_states(new ViewStates(this, {AppConstants::VIEW_STATE_HOST, AppConstants::VIEW_STATE_CANDIDATE,
                                     AppConstants::VIEW_STATE_AUDIENCE}))
{
    // The base constructor needs a key table before m_context exists, so it gets the phone's; the
    // right one is chosen here, once the context can be asked.
    setScreenKind(isPhone() ? HardwareKeyTable::PhoneVideo : HardwareKeyTable::TabletVideo);
}

void VideoViewTemplate::setContext(const MeetingContext &context)
{
    // Configuration and key table are derived from the context and must change with it. Calling
    // this after init would not redo the state or the listeners, which were chosen from the former
    // role.
    m_context = context;
    setConfiguration(context.config);
    setScreenKind(isPhone() ? HardwareKeyTable::PhoneVideo : HardwareKeyTable::TabletVideo);
}

bool VideoViewTemplate::isPhone() const
{
    return !m_context.isTablet();
}

QString VideoViewTemplate::currentState() const
{
    return m_states->currentState();
}

void VideoViewTemplate::setViewState(const QString &state)
{
    m_states->setCurrentState(state);
    enterViewState(state);
}

void VideoViewTemplate::init()
{
    const int role = m_context.role();
    if (role == AppConstants::ROLE_TYPE_HOST || role == AppConstants::ROLE_TYPE_CANDIDATE) {
        const bool host = role == AppConstants::ROLE_TYPE_HOST;
        // The state comes first because enterViewState is where a subclass may create its strip;
        // asked for earlier, bottomVideoPanel could still be null and the strip would never be
        // started.
        setViewState(host ? AppConstants::VIEW_STATE_HOST : AppConstants::VIEW_STATE_CANDIDATE);
        QString position;
        if (VideoConferencePanel *strip = bottomVideoPanel())
            position = strip->init();
        EventDispatcher::addEventListener(this, TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT,
                                          [this](UiEvent &e) { targetDisplayPromptHandler(e); });
        EventDispatcher::addEventListener(
            this, BroadcastStatusChangeEvent::BROADCAST_STATUS_CHANGED, [this](UiEvent &e) {
                broadcastStatusChangeHandler(static_cast<BroadcastStatusChangeEvent &>(e));
            });
        EventDispatcher::addEventListener(this, CameraChangeEvent::CAMERA_CHANGED,
                                          [this](UiEvent &e) { cameraChangeHandler(e); });
        EventDispatcher::addEventListener(this, MicrophoneChangeEvent::MICROPHONE_CHANGED,
                                          [this](UiEvent &e) { micChangeHandler(e); });
        // Only a phone host turns the main video at the start, by the camera position the strip's
        // init returned; without a strip the position is empty.
        if (host && isPhone())
            if (StreamVideoTemplate *main = mainPanel())
                main->rotateHostVideo(position);
    } else {
        setViewState(AppConstants::VIEW_STATE_AUDIENCE);
        // The audience publishes nothing, so the main panel starts at once without a camera. For
        // host and candidate it starts in deviceIntializedHandler, when the event brings the
        // camera.
        if (StreamVideoTemplate *main = mainPanel())
            main->init(nullptr);
    }
    EventDispatcher::addEventListener(this, DeviceInitalizedEvent::DEVICE_INITIALIZED,
                                      [this](UiEvent &e) { deviceIntializedHandler(e); });
    EventDispatcher::addEventListener(this, AssetEvent::ASSET_EVENT,
                                      [this](UiEvent &e) { assetPlayHandler(e); });
    // These are plain connections: a second init would connect them again, and the main panel
    // would then get each deactivate and activate twice.
    connect(MobileRuntime::instance(), &MobileRuntime::deactivated, this,
            &VideoViewTemplate::onDeactivateApp);
    connect(MobileRuntime::instance(), &MobileRuntime::activated, this, &VideoViewTemplate::onActivateApp);
}

void VideoViewTemplate::deviceIntializedHandler(UiEvent &e)
{
    if (StreamVideoTemplate *main = mainPanel())
        main->init(static_cast<DeviceInitalizedEvent &>(e).cam());
}

void VideoViewTemplate::assetPlayHandler(UiEvent &e)
{
    const auto &asset = static_cast<AssetEvent &>(e);
    // Other asset codes, such as a removal, are ignored here and left to listeners that want them.
    if (asset.code() != AssetEvent::ASSET_PLAY)
        return;
    if (StreamVideoTemplate *main = mainPanel())
        main->displayDocumentHostView(asset.urls(), asset.assetsType());
}

void VideoViewTemplate::targetDisplayPromptHandler(UiEvent &e)
{
    const bool show = static_cast<TargetDisplayPromptEvent &>(e).code() ==
                      TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT_SHOW;
    if (StreamVideoTemplate *main = mainPanel())
        main->enableDisableBullEyes(show);
}

void VideoViewTemplate::micChangeHandler(UiEvent &e)
{
    const auto &change = static_cast<MicrophoneChangeEvent &>(e);
    const bool muted = change.code() == MicrophoneChangeEvent::MICROPHONE_DISABLE;
    const QString id = change.clientId();
    // A usable client id means that somebody else's microphone is meant: the server is told and
    // the local strip stays untouched. An empty or invalid id means this device's own microphone.
    if (!id.isEmpty() && id != AppConstants::INVALID_CLIENT_ID) {
        m_context.call(QStringLiteral("muteClient"), {id, muted});
        return;
    }
    if (VideoConferencePanel *strip = bottomVideoPanel())
        strip->changeMic(change.mic(), muted);
    // Only a candidate reports its own mute to the server; a host's own change ends at the strip.
    if (currentState() == AppConstants::VIEW_STATE_CANDIDATE)
        m_context.call(QStringLiteral("muteAudioByClient"), {muted});
}

void VideoViewTemplate::muteCandidate(const QString &text)
{
    if (currentState() == AppConstants::VIEW_STATE_AUDIENCE)
        return;
    // Only the word "true", in whatever case, mutes: "TRUE" gives true, while "false", "1" and an
    // empty text give false.
    const bool muted = !text.isEmpty() && text.toLower() == QLatin1String("true");
    if (VideoConferencePanel *strip = bottomVideoPanel())
        strip->changeMic(nullptr, muted, true);
    if (StreamVideoTemplate *main = mainPanel())
        main->changeMuteButton(muted);
}

void VideoViewTemplate::cameraChangeHandler(UiEvent &)
{
    VideoConferencePanel *strip = bottomVideoPanel();
    StreamVideoTemplate *main = mainPanel();
    if (!strip || !main)
        return;
    // The strip switches first and returns the camera now in use, which the main panel must then
    // show. The code below allows for a null camera.
    Camera *camera = strip->changeCamera();
    const bool host = currentState() == AppConstants::VIEW_STATE_HOST;
    if (host)
        main->changeHostCamera(camera);
    else
        main->changeCandidateCamera(camera);
    if (!isPhone())
        return;
    const QString position = camera ? camera->position() : QString();
    // A host's picture is turned in the main panel. A candidate's is tried in the strip first, and
    // the main panel turns it only when the strip returns false.
    if (host)
        main->rotateHostVideo(position);
    else if (!strip->rotateVideo(position))
        main->rotateCandidateVideo(position);
    // The front camera sends -90; every other position, including the empty one of a null camera,
    // sends 90.
    m_context.call(QStringLiteral("rotateVideo"), {position == CameraPosition::FRONT ? -90 : 90});
}

void VideoViewTemplate::onDeactivateApp()
{
    if (StreamVideoTemplate *main = mainPanel())
        main->deactivateApp();
}

void VideoViewTemplate::onActivateApp()
{
    if (StreamVideoTemplate *main = mainPanel())
        main->activateApp();
}
