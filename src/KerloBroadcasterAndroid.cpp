/*
 * Runs the app's main window: it starts the screens, looks up the broadcast, keeps the streaming
 * connection and passes server calls to the screens. A login event goes through the lookup to
 * doConnection(), a start event goes there directly. The connection's status then either brings up
 * the video screen or opens the terminate alert. Server calls pass through serveCallback(), which
 * updates the shared configuration before a screen hears of them. ApplicationCache holds that
 * configuration and the current connection, so preInit() has to fill it before the first screen is
 * built.
 */
#include "KerloBroadcasterAndroid.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/PhoneVideoView.h"
#include "broadcaster/android/views/TabletVideoView.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneHostQuitList.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/BroadcastTerminateEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/model/BroadcastStatusRoute.h"
#include "broadcaster/model/LooseTruth.h"
#include "broadcaster/skin/AppStyleSheet.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/AppVersion.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/BroadcastLookup.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "broadcaster/util/VersionCheck.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

// The order matters: preInit() creates the configuration and takes in the launch link, so it comes
// before the login view. The terminate alert is made before init() adds the listeners that can
// lead to it being opened.
KerloBroadcasterAndroid::KerloBroadcasterAndroid(QWidget *parent) : QWidget(parent)
{
    AppFonts::registerFamilies();
    const QString instance = CommandLine::current().instance();
    setWindowTitle(instance == CommandLine::defaultInstance()
                       ? QStringLiteral("Kerlo Broadcaster")
                       : QStringLiteral("Kerlo Broadcaster (%1)").arg(instance));
    resize(DeviceProfile::current().logicalSize());

    preInit();

    // The device's Back, Menu and Search keys, delivered at the stage where the screens listen.
    new HardwareKeys(this);

    m_navigator = new ViewNavigator(this);
    CustomActionBarSkin::dress(m_navigator->actionBar());
    AppStyleSheet::install();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    m_navigator->pushView(new LoginView, QVariant(), NoTransition);

    // One alert serves the whole run, unlike the other pop-ups here, which delete themselves once
    // closed. Keeping it lets its text change while it is open and lets its exit listener be added
    // a single time.
    m_terminateAlert = new MobilePopUp;
    m_terminateAlert->setObjectName(QStringLiteral("terminateAlert"));
    m_terminateAlert->setParent(this);
    m_terminateAlert->hide();
    m_terminateAlert->setMessage(QStringLiteral("The broadcast has ended."));

    MobileRuntime::instance()->watchWindow(this);
    init();
}

KerloBroadcasterAndroid::~KerloBroadcasterAndroid()
{
    // Replaces the pointer handed over in the constructor, so the runtime is not left holding a
    // destroyed window.
    MobileRuntime::instance()->watchWindow(nullptr);
}

// Runs before the navigator and the terminate alert are made, so nothing here may use them. The
// alerts of the version check need only the window itself.
void KerloBroadcasterAndroid::preInit()
{
    // The record first: a launch link writes into it.
    ApplicationCache::setConfiguration(new BroadcasterConfig);
    // Has to be connected before the posted events are sent below, or the link that started the
    // app would be delivered with nobody listening.
    connect(MobileRuntime::instance(), &MobileRuntime::invoked, this, &KerloBroadcasterAndroid::onInvokeEvent,
            Qt::UniqueConnection);
    // The invocation that started the app arrives now, before the login screen exists, so a
    // start by link shows the participant form without the link field.
    QCoreApplication::sendPostedEvents(MobileRuntime::instance(), QEvent::MetaCall);
    MobileRuntime::instance()->setKeepAwake(true);
    checkDeviceType();
    checkApkVersion();
}

void KerloBroadcasterAndroid::onInvokeEvent(const QStringList &arguments)
{
    // A start without arguments leaves the stored link alone, and of several arguments only the
    // first is used. The slot stays connected, so a later invocation replaces the link.
    if (!arguments.isEmpty())
        ApplicationCache::setLaunchLinkUrl(arguments.first());
}

// Writes the device type into the configuration, which preInit() must therefore have created
// already.
void KerloBroadcasterAndroid::checkDeviceType()
{
    const MobileRuntime *runtime = MobileRuntime::instance();
    const DeviceMetrics metrics =
        DeviceMetrics::classify(runtime->screenWidth(), runtime->screenHeight(), runtime->screenDpi());
    ApplicationCache::configuration()->setDeviceType(metrics.deviceType());
    ApplicationCache::setScaleFactor(metrics.scaleFactor());
}

// The checker is made and connected on the first call; a further call only starts it again, so its
// result handler is never doubled. Results other than Failed and NeedsUpdate show no alert.
// versionChecked is emitted in every case, after the alert, if there is one, has been opened.
void KerloBroadcasterAndroid::checkApkVersion()
{
    if (!m_versionCheck) {
        m_versionCheck = new VersionCheck(this);
        connect(m_versionCheck, &VersionCheck::finished, this, [this](VersionCheck::Result result) {
            if (result == VersionCheck::Failed)
                onVersionResponseError();
            else if (result == VersionCheck::NeedsUpdate)
                needsUpdate();
            emit versionChecked();
        });
    }
    m_versionCheck->start(ApplicationCache::configuration()->minimumAPKVersionUrl,
                          MobileRuntime::instance()->applicationVersion());
}

std::optional<QList<int>> KerloBroadcasterAndroid::parseVersion(const QString &text)
{
    return AppVersion::parse(text);
}

bool KerloBroadcasterAndroid::isVersionLower(const QList<int> &installed, const QList<int> &minimum)
{
    return AppVersion::isLower(installed, minimum);
}

// The update hangs on the alert's CLOSE event, so the store page opens only after the user has
// closed the message.
void KerloBroadcasterAndroid::needsUpdate()
{
    eventAlertBox(QStringLiteral("Please update the application!"), [this]() { updateApp(); });
}

void KerloBroadcasterAndroid::updateApp()
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    // The two parts are joined with nothing between them, so storeUrl has to end in whatever must
    // stand before the package id. The exit that follows keeps the outdated app from staying open
    // behind the store page.
    MobileRuntime::instance()->openUrl(QUrl(config->storeUrl + config->packageId));
    AppUtil::exitApp();
}

// A failed check is as final as an outdated version: closing the alert ends the app.
void KerloBroadcasterAndroid::onVersionResponseError()
{
    eventAlertBox(QStringLiteral("Error to check version!"), []() { AppUtil::exitApp(); });
}

// Returns the alert already opened. It deletes itself after closing, so a caller must not keep the
// pointer longer than that. The handler is copied into the listener and may be empty.
MobilePopUp *KerloBroadcasterAndroid::eventAlertBox(const QString &message,
                                                    std::function<void()> closeHandler)
{
    auto *alert = new MobilePopUp;
    alert->setMessage(message);
    AppUtil::centerMobilePopup(alert, this);
    EventDispatcher::addEventListener(alert, PopUpEvent::CLOSE, [closeHandler](UiEvent &) {
        if (closeHandler)
            closeHandler();
    });
    // deleteLater() waits for the event loop, so the alert still exists while the handlers of its
    // closing run.
    connect(alert, &PopUpContainer::closed, alert, &QObject::deleteLater);
    alert->open(this, true);
    return alert;
}

void KerloBroadcasterAndroid::init()
{
    LocalStore *store = ApplicationCache::persistenceManager();
    // The mere presence of "firstTime" marks a later run. The first run stores the text "false"
    // and leaves the configuration's flag as it is; the next start finds non-empty text, whatever
    // it says, and clears the flag. A store that could not be loaded counts as a first run.
    if (store->isLoaded() && !store->value(QStringLiteral("firstTime")).toString().isEmpty()) {
        ApplicationCache::configuration()->setFirstTimeDisplayed(false);
    } else {
        store->setValue(QStringLiteral("firstTime"), QStringLiteral("false"));
        store->save();
    }
    EventDispatcher::addEventListener(this, LoginEvent::LOGIN, [this](UiEvent &e) { onLogin(e); });
    EventDispatcher::addEventListener(this, BroadcastStartEvent::BROADCAST_STARTS,
                                      [this](UiEvent &e) { onBroadcastStarts(e); });
}

// Only starts the lookup; the connection follows from the lookup's finished handler.
void KerloBroadcasterAndroid::onLogin(UiEvent &)
{
    initializeConnection();
}

// Skips the lookup and connects with what the configuration already holds.
void KerloBroadcasterAndroid::onBroadcastStarts(UiEvent &)
{
    startBroadcast();
}

// Broadcast lookup and streaming connection.

void KerloBroadcasterAndroid::initializeConnection()
{
    decryptToken();
}

void KerloBroadcasterAndroid::startBroadcast()
{
    doConnection();
}

// The lookup object is made once and reused, so its handler is connected once and another try
// after a failure only calls start() again. On success the listeners of broadcastLookupFinished
// run before the connection is attempted; on failure onRestfulResponseError() emits the signal
// with false.
void KerloBroadcasterAndroid::decryptToken()
{
    // A plain GET of the broadcast API for the launch link's token.
    if (!m_lookup) {
        m_lookup = new BroadcastLookup(this);
        connect(m_lookup, &BroadcastLookup::finished, this, [this](bool ok) {
            if (!ok) {
                onRestfulResponseError();
                return;
            }
            emit broadcastLookupFinished(true);
            doConnection();
        });
    }
    m_lookup->start(ApplicationCache::configuration());
}

void KerloBroadcasterAndroid::onRestfulResponseError()
{
    auto *popUp = new MobilePopUp;
    popUp->setMessage(QStringLiteral("Not able to connect to meeting!"));
    AppUtil::centerMobilePopup(popUp, this);
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, true);
    // Back on the login screen, usable again; the stored link and name stay for another try.
    if (View *active = m_navigator->activeView()) {
        if (auto *login = qobject_cast<LoginView *>(active))
            login->setBusy(false);
        else
            active->setEnabled(true);
    }
    // Comes last, so a listener finds the pop-up open and the screen usable.
    emit broadcastLookupFinished(false);
}

QString KerloBroadcasterAndroid::candidateSuffix()
{
    // A random UUID of 36 characters, hyphens included, in upper case. It keeps candidates who
    // share one link from ending up with the same stream id.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QHash<QString, std::function<QVariant(const QVariantList &)>> KerloBroadcasterAndroid::serverCallbacks()
{
    // Every callback goes through the one route table; a name it does not serve is never
    // registered, so the connection ignores it.
    QHash<QString, std::function<QVariant(const QVariantList &)>> table;
    // Each handler captures its own copy of the name, because serveCallback() serves them all and
    // tells them apart by it. doConnection() also uses this table's keys to clear an old
    // connection's handlers.
    for (const QString &name : ServerCallbackRoute::names())
        table.insert(name, [this, name](const QVariantList &args) { return serveCallback(name, args); });
    return table;
}

void KerloBroadcasterAndroid::doConnection()
{
    // A connection that replaces an earlier one takes the earlier one's handlers away first.
    if (NetConnection *old = ApplicationCache::connection) {
        // Cuts off the status slot before close(), so closing the old connection on purpose cannot
        // come back as a Closed status and open the terminate alert.
        old->disconnect(this);
        for (const QString &name : serverCallbacks().keys())
            old->registerCallback(name, {});
        old->close();
        // The left broadcast's shared objects go with it, so joining again does not grow the app.
        if (ApplicationCache::soAttendees && ApplicationCache::soAttendees->uri() == old->uri())
            ApplicationCache::soAttendees = nullptr;
        // Follows the clearing of the cached attendee object, so that pointer is not left on
        // something released. The old connection can still be asked for its uri, as deleteLater()
        // has not been called yet.
        SharedObject::releaseRemote(old->uri());
        old->deleteLater();
        ApplicationCache::connection = nullptr;
    }
    auto *connection = new NetConnection(this);
    ApplicationCache::connection = connection;
    // Starts afresh for the new connection: a Closed status that arrives before its Success, as
    // after a refusal, must not pass for a running meeting that dropped.
    m_connected = false;
    // The handlers are in place before connectTo(), so a server call that arrives right after
    // connecting already finds its handler.
    const auto table = serverCallbacks();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        connection->registerCallback(it.key(), it.value());

    BroadcasterConfig *config = ApplicationCache::configuration();
    // A candidate's id gets the suffix with no separator: `abc` becomes `abc` followed directly by
    // the 36 characters. The configuration itself is changed, so later readers see the same id
    // that the server is given.
    if (config->userType() == AppConstants::ROLE_TYPE_CANDIDATE)
        config->userStreamid += candidateSuffix();
    connect(connection, &NetConnection::netStatus, this, &KerloBroadcasterAndroid::onNetStatusChanged);
    // These arguments go by position and carry no names, so their order and number are a contract
    // with the server; changing one side alone would mix up the fields.
    connection->connectTo(ApplicationCache::rtmpUrl(),
                          {config->userName, config->userStreamid, config->userType(), config->departUrl,
                           config->broadcastSessionUrl, config->attendeeLimit, config->allowPublicChats()});
}

// Decides from the status code alone. Three codes have branches of their own; any other, an absent
// one included, is reported as a failed attempt.
void KerloBroadcasterAndroid::onNetStatusChanged(const QVariantMap &info)
{
    const QString code = info.value(QStringLiteral("code")).toString();
    if (code == QLatin1String("NetConnection.Connect.Success")) {
        // Set nowhere else, so the Closed branch can tell a meeting that was running from an
        // attempt that never succeeded.
        m_connected = true;
        initializeVideoView();
    } else if (code == QLatin1String("NetConnection.Connect.Rejected")) {
        const bool host = ApplicationCache::configuration()->userType() == AppConstants::ROLE_TYPE_HOST;
        // Only for a host does a refusal not ask for an exit; the other roles have no list to go
        // back to, so closing the alert ends their run.
        openTernimateAlert(QStringLiteral("Connection attempt was refused!"), !host);
        // A refused host chooses again from the meeting list once he has closed the alert.
        auto *login = host ? qobject_cast<LoginView *>(m_navigator->activeView()) : nullptr;
        // The alert lives on after closing, so a lasting connection would add one more call with
        // each refusal. The single-shot connection answers this closing only.
        if (login)
            connect(m_terminateAlert, &PopUpContainer::closed, login->hostSignIn(),
                    &HostSignIn::meetingStartRefused, Qt::SingleShotConnection);
    } else if (code == QLatin1String("NetConnection.Connect.Closed")) {
        // After a termination, and also when a running meeting's connection drops (a stopped
        // server would otherwise leave a live-looking meeting); the close after a refusal is
        // the refusal's.
        if (_broadcasterTerminated || m_connected)
            openTernimateAlert(QStringLiteral("Connection was closed!"), true);
    } else {
        openTernimateAlert(QStringLiteral("Connection attempt failed!"), true);
    }
}

// A null message keeps the text the alert has now, while an empty but non-null one would replace
// it. Passing false for `exitOnClose` does not take back an earlier true.
void KerloBroadcasterAndroid::openTernimateAlert(const QString &message, bool exitOnClose)
{
    if (!message.isNull())
        m_terminateAlert->setMessage(message);
    if (exitOnClose && !m_terminateAlertExits) {
        // Added once and never removed: once an exiting alert was shown, every closing ends the run.
        m_terminateAlertExits = true;
        EventDispatcher::addEventListener(m_terminateAlert, PopUpEvent::CLOSE,
                                          [](UiEvent &) { AppUtil::exitApp(); });
    }
    AppUtil::centerMobilePopup(m_terminateAlert, this);
    // An alert that is already open only gets its new text. One that is on its way out is opened
    // again, or the message would vanish with it.
    if (!m_terminateAlert->isOpen() || m_terminateAlert->isClosing())
        m_terminateAlert->open(this, true);
}

void KerloBroadcasterAndroid::initializeVideoView()
{
    BroadcasterConfig *config = ApplicationCache::configuration();
    const bool tablet = DeviceMetrics::current().isTablet();
    const bool host = config->userType() == AppConstants::ROLE_TYPE_HOST;
    if (tablet)
        MobileRuntime::instance()->setOrientationLocked(true);
    if (host) {
        // Has to happen before the push below: afterwards the active view is the video screen, the
        // cast gives null and the list would not be cleaned up.
        if (auto *login = qobject_cast<LoginView *>(m_navigator->activeView()))
            login->cleanupMeetingList();
    }
    // Set once for the run, also should a later connection succeed again.
    if (!m_meetingListeners) {
        // Role and device at the first success decide what is heard. A phone host gets all three
        // listeners, another phone user the quit and status ones, a tablet host the terminate and
        // quit ones, and another tablet user none.
        m_meetingListeners = true;
        if (host)
            EventDispatcher::addEventListener(this, BroadcastTerminateEvent::BROADCAST_TERMINATE_EVENT,
                                              [this](UiEvent &) { broadcastTerminateHandler(); });
        // At the stage, so the menu pop-up's "Exit" is heard too; a tablet host's menu raises it
        // as well, and there it opens the same chooser.
        if (!tablet || host)
            EventDispatcher::addEventListener(
                EventDispatcher::stage(), PhoneHostQuitEvent::PHONE_HOST_QUIT_EVENT,
                [this](UiEvent &) { phoneQuitHandler(); }, 0, this);
        if (!tablet)
            EventDispatcher::addEventListener(
                this, BroadcastStatusChangeEvent::BROADCAST_STATUS_CHANGED, [this](UiEvent &e) {
                    broadcastStatusChangeHandler(static_cast<BroadcastStatusChangeEvent &>(e).code());
                });
    }
    // The role's video screen; the login screen stays beneath.
    if (tablet)
        m_navigator->pushView(new TabletVideoView);
    else
        m_navigator->pushView(new PhoneVideoView);
}

// Collected anew for each server call, because the active screen and the settings change during a
// meeting. If the active view is not a CommonViewTemplate, or there is no configuration, the
// fields concerned keep the defaults of Situation.
ServerCallbackRoute::Situation KerloBroadcasterAndroid::callbackSituation() const
{
    ServerCallbackRoute::Situation s;
    if (auto *screen = qobject_cast<CommonViewTemplate *>(m_navigator->activeView()))
        s.activeView = screen->screenKind();
    s.tablet = DeviceMetrics::current().isTablet();
    if (const BroadcasterConfig *config = ApplicationCache::configuration()) {
        s.role = config->userType();
        s.allowPublicChats = config->allowPublicChats();
        s.chatBlocked = config->chatBlocked;
        s.scrollingChatMsgEnabled = config->scrollingChatMsgEnabled();
    }
    return s;
}

QVariant KerloBroadcasterAndroid::serveCallback(const QString &name, const QVariantList &args)
{
    const ServerCallbackRoute::Decision d = ServerCallbackRoute::decide(name, args, callbackSituation());
    if (BroadcasterConfig *config = ApplicationCache::configuration()) {
        // The test asks whether the decision sets a value at all, and only the `*` reads it: an
        // optional holding false switches public chats off, an unset one leaves them as they are.
        // All of this comes before forwardCallback(), so a screen that reads the configuration
        // while it reacts sees the new state.
        if (d.allowPublicChats)
            config->setAllowPublicChats(*d.allowPublicChats);
        if (d.allowPublicAttendeeList)
            config->setAllowPublicAttendeeList(*d.allowPublicAttendeeList);
        if (d.chatBlocked)
            config->chatBlocked = *d.chatBlocked;
    }
    forwardCallback(d);
    return d.answer;
}

// Apart from muting and terminating, a forward reaches a screen only if that screen is the active
// view. Otherwise the cast gives null and the call is dropped, while the settings stored by
// serveCallback() remain.
void KerloBroadcasterAndroid::forwardCallback(const ServerCallbackRoute::Decision &d)
{
    View *active = m_navigator->activeView();
    switch (d.forward) {
    case ServerCallbackRoute::Nothing:
        return;
    case ServerCallbackRoute::ChatScreenChat:
        if (auto *chat = qobject_cast<ChatView *>(active))
            chat->changeAudienceChat(d.flag);
        return;
    case ServerCallbackRoute::AttendeeScreenList:
        if (auto *attendees = qobject_cast<AttendeeView *>(active))
            attendees->changeAttendeeListStatus(d.flag);
        return;
    case ServerCallbackRoute::PhoneScrollingChats:
        if (auto *screen = qobject_cast<CommonViewTemplate *>(active))
            screen->setScrollingChatsOn(d.flag);
        return;
    case ServerCallbackRoute::TabletChatStatus:
        if (auto *tablet = qobject_cast<TabletVideoView *>(active))
            tablet->changeAudienceChatStatus(d.flag, d.changePublic);
        return;
    case ServerCallbackRoute::TabletAttendeeList:
        if (auto *tablet = qobject_cast<TabletVideoView *>(active))
            tablet->changeAttendeeListStatus(d.flag);
        return;
    case ServerCallbackRoute::MuteOwnMicrophone: {
        // The video screen holds the microphone, whether it is on top or beneath a side screen.
        const QList<View *> views = m_navigator->views();
        // Goes from the back of the list and stops at the first video screen. With login, video
        // and chat in the list, chat is passed over, video is muted and login is not looked at.
        for (auto it = views.crbegin(); it != views.crend(); ++it)
            if (auto *video = qobject_cast<VideoViewTemplate *>(*it)) {
                video->muteCandidate(d.text);
                return;
            }
        return;
    }
    case ServerCallbackRoute::TerminateBroadcast:
        broadcastTerminated();
        return;
    }
}

// Reached from the server's own call and from a true answer to the host's request. A phone exits
// at once; a tablet shows the alert and exits when it is closed.
void KerloBroadcasterAndroid::broadcastTerminated()
{
    if (NetConnection *connection = ApplicationCache::connection)
        connection->close();
    // From here on a Closed status opens the alert even if m_connected is false, and
    // terminateBroadcast() and terminateRefused() return without doing anything.
    _broadcasterTerminated = true;
    if (DeviceMetrics::current().isTablet())
        // Shows its current text; the closing status that follows puts "Connection was closed!".
        openTernimateAlert(QString(), true);
    else
        AppUtil::exitApp();
}

void KerloBroadcasterAndroid::broadcastTerminateHandler()
{
    terminateBroadcast();
}

// Asks the server to end the meeting and acts only on its answer. m_terminateAwaited keeps one
// request under way at a time, so an impatient second tap sends nothing.
void KerloBroadcasterAndroid::terminateBroadcast()
{
    NetConnection *connection = ApplicationCache::connection;
    if (m_terminateAwaited || _broadcasterTerminated || !connection)
        return;
    m_terminateAwaited = true;
    // The answer may arrive when the window or the connection is gone. The guarded pointers turn
    // null on destruction, and the comparison with the current connection drops an answer that
    // belongs to one doConnection() has since replaced.
    QPointer<KerloBroadcasterAndroid> self(this);
    QPointer<NetConnection> asked(connection);
    connection->call(
        AppConstants::TERMINATE_BROADCAST,
        [self, asked](const QVariant &answer) {
            if (!self || asked != ApplicationCache::connection)
                return;
            self->m_terminateAwaited = false;
            // Anything but a true answer leaves the meeting running and tells the host so.
            if (LooseTruth::isTrue(answer))
                self->broadcastTerminated();
            else
                self->terminateRefused();
        },
        {},
        [self, asked](const QVariant &) {
            if (!self || asked != ApplicationCache::connection)
                return;
            self->m_terminateAwaited = false;
            // A connection that closed under the call has already said so.
            if (asked && asked->isConnected())
                self->terminateRefused();
        });
}

void KerloBroadcasterAndroid::terminateRefused()
{
    // The server may have ended the broadcast by its own call while the request was pending, and
    // saying that the meeting goes on would then be wrong.
    if (_broadcasterTerminated)
        return;
    auto *popUp = new MobilePopUp;
    popUp->setMessage(QStringLiteral("Could not terminate the broadcast! The meeting goes on."));
    AppUtil::centerMobilePopup(popUp, this);
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, true);
}

PhoneHostQuitList *KerloBroadcasterAndroid::quitChooser() const
{
    return m_quitChooser;
}

void KerloBroadcasterAndroid::phoneQuitHandler()
{
    // A new chooser for every request, over the view the host is looking at; one at a time, so a
    // Back pressed while it is open does not stack a second one.
    if (m_quitChooser && m_quitChooser->isOpen() && !m_quitChooser->isClosing())
        return;
    // A chooser that is just closing does not block a new one. The member is set before
    // openPopup(), so a further request made while this one is open meets the check above.
    auto *chooser = new PhoneHostQuitList(this, m_navigator->activeView());
    m_quitChooser = chooser;
    connect(chooser, &PhoneHostQuitList::chosen, this, &KerloBroadcasterAndroid::phoneQuitPopupChangeHandler);
    chooser->openPopup();
}

// QUIT ends this app without a terminate request to the server, while TERMINATE asks the server to
// end the broadcast. Any other value does nothing.
void KerloBroadcasterAndroid::phoneQuitPopupChangeHandler(int button)
{
    if (button == PhoneHostQuitList::QUIT)
        AppUtil::exitApp();
    else if (button == PhoneHostQuitList::TERMINATE)
        // The host is back on the meeting screen until the answer ends the run.
        terminateBroadcast();
}

void KerloBroadcasterAndroid::broadcastStatusChangeHandler(int code)
{
    // An unset optional means the code says nothing about being on air, so isBCOn keeps its last
    // value and the steps below work with that.
    if (const std::optional<bool> onAir = BroadcastStatusRoute::onAir(code))
        ApplicationCache::isBCOn = *onAir;
    CommonViewTemplate::synchIndicator();
    auto *screen = qobject_cast<CommonViewTemplate *>(m_navigator->activeView());
    if (!screen)
        return;
    const BroadcasterConfig *config = ApplicationCache::configuration();
    // The choice rests on the on-air state, the user's role and the kind of screen on top. A pop
    // uncovers the view beneath, and the two pop cases differ only in the direction of the slide.
    switch (
        BroadcastStatusRoute::popFor(ApplicationCache::isBCOn, config->userType(), screen->screenKind())) {
    case BroadcastStatusRoute::PopSlideRight:
        m_navigator->popView(slideRight);
        break;
    case BroadcastStatusRoute::PopSlideLeft:
        m_navigator->popView(slideLeft);
        break;
    case BroadcastStatusRoute::Stay:
        break;
    }
}
