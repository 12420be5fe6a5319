#include "KerloBroadcasterAndroid.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/MeetingPlaceholderView.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/LoginEvent.h"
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
    m_navigator->actionBar()->setSkin(new CustomActionBarSkin);
    AppStyleSheet::install();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    m_navigator->pushView(new LoginView, QVariant(), NoTransition);

    m_terminateAlert = new MobilePopUp;
    m_terminateAlert->setParent(this);
    m_terminateAlert->hide();
    m_terminateAlert->setMessage(QStringLiteral("The broadcast has ended."));

    MobileRuntime::instance()->watchWindow(this);
    init();
}

KerloBroadcasterAndroid::~KerloBroadcasterAndroid()
{
    MobileRuntime::instance()->watchWindow(nullptr);
}

void KerloBroadcasterAndroid::preInit()
{
    // The record first: a launch link writes into it.
    ApplicationCache::setConfiguration(new BroadcasterConfig);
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
    if (!arguments.isEmpty())
        ApplicationCache::setLaunchLinkUrl(arguments.first());
}

void KerloBroadcasterAndroid::checkDeviceType()
{
    const MobileRuntime *runtime = MobileRuntime::instance();
    const DeviceMetrics metrics =
        DeviceMetrics::classify(runtime->screenWidth(), runtime->screenHeight(), runtime->screenDpi());
    ApplicationCache::configuration()->setDeviceType(metrics.deviceType());
    ApplicationCache::setScaleFactor(metrics.scaleFactor());
}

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

void KerloBroadcasterAndroid::needsUpdate()
{
    eventAlertBox(QStringLiteral("Please update the application!"), [this]() { updateApp(); });
}

void KerloBroadcasterAndroid::updateApp()
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    MobileRuntime::instance()->openUrl(QUrl(config->storeUrl + config->packageId));
    AppUtil::exitApp();
}

void KerloBroadcasterAndroid::onVersionResponseError()
{
    eventAlertBox(QStringLiteral("Error to check version!"), []() { AppUtil::exitApp(); });
}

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
    connect(alert, &PopUpContainer::closed, alert, &QObject::deleteLater);
    alert->open(this, true);
    return alert;
}

void KerloBroadcasterAndroid::init()
{
    LocalStore *store = ApplicationCache::persistenceManager();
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

void KerloBroadcasterAndroid::onLogin(UiEvent &)
{
    initializeConnection();
}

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
    emit broadcastLookupFinished(false);
}

QString KerloBroadcasterAndroid::candidateSuffix()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QHash<QString, std::function<QVariant(const QVariantList &)>> KerloBroadcasterAndroid::serverCallbacks()
{
    QHash<QString, std::function<QVariant(const QVariantList &)>> table;
    table.insert(QStringLiteral("onBWDone"), [](const QVariantList &) { return QVariant(); });
    table.insert(QStringLiteral("onBWCheck"), [](const QVariantList &) { return QVariant(0); });
    // The audience permissions and a member's chat block as the host changed them; the record
    // changes here, and the screens read it when they follow the change.
    auto isTrue = [](const QVariantList &args) { return args.value(0).toString() == QLatin1String("true"); };
    table.insert(QStringLiteral("changeAudienceChatStatus"), [isTrue](const QVariantList &args) {
        if (BroadcasterConfig *config = ApplicationCache::configuration())
            config->setAllowPublicChats(isTrue(args));
        return QVariant();
    });
    table.insert(QStringLiteral("changeAttendeeListStatus"), [isTrue](const QVariantList &args) {
        if (BroadcasterConfig *config = ApplicationCache::configuration())
            config->setAllowPublicAttendeeList(isTrue(args));
        return QVariant();
    });
    table.insert(QStringLiteral("enableSingleAudienceChat"), [](const QVariantList &args) {
        BroadcasterConfig *config = ApplicationCache::configuration();
        if (config && config->userType() == AppConstants::ROLE_TYPE_AUDIENCE)
            config->chatBlocked = !args.value(0).toBool();
        return QVariant();
    });
    return table;
}

void KerloBroadcasterAndroid::doConnection()
{
    // A connection that replaces an earlier one takes the earlier one's handlers away first.
    if (NetConnection *old = ApplicationCache::connection) {
        old->disconnect(this);
        for (const QString &name : serverCallbacks().keys())
            old->registerCallback(name, {});
        old->close();
        // The left broadcast's shared objects go with it, so joining again does not grow the app.
        if (ApplicationCache::soAttendees && ApplicationCache::soAttendees->uri() == old->uri())
            ApplicationCache::soAttendees = nullptr;
        SharedObject::releaseRemote(old->uri());
        old->deleteLater();
        ApplicationCache::connection = nullptr;
    }
    auto *connection = new NetConnection(this);
    ApplicationCache::connection = connection;
    m_connected = false;
    const auto table = serverCallbacks();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        connection->registerCallback(it.key(), it.value());

    BroadcasterConfig *config = ApplicationCache::configuration();
    if (config->userType() == AppConstants::ROLE_TYPE_CANDIDATE)
        config->userStreamid += candidateSuffix();
    connect(connection, &NetConnection::netStatus, this, &KerloBroadcasterAndroid::onNetStatusChanged);
    connection->connectTo(ApplicationCache::rtmpUrl(),
                          {config->userName, config->userStreamid, config->userType(), config->departUrl,
                           config->broadcastSessionUrl, config->attendeeLimit, config->allowPublicChats()});
}

void KerloBroadcasterAndroid::onNetStatusChanged(const QVariantMap &info)
{
    const QString code = info.value(QStringLiteral("code")).toString();
    if (code == QLatin1String("NetConnection.Connect.Success")) {
        m_connected = true;
        initializeVideoView();
    } else if (code == QLatin1String("NetConnection.Connect.Rejected")) {
        const bool host = ApplicationCache::configuration()->userType() == AppConstants::ROLE_TYPE_HOST;
        openTernimateAlert(QStringLiteral("Connection attempt was refused!"), !host);
        // A refused host chooses again from the meeting list once he has closed the alert.
        auto *login = host ? qobject_cast<LoginView *>(m_navigator->activeView()) : nullptr;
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
    if (!m_terminateAlert->isOpen() || m_terminateAlert->isClosing())
        m_terminateAlert->open(this, true);
}

void KerloBroadcasterAndroid::initializeVideoView()
{
    BroadcasterConfig *config = ApplicationCache::configuration();
    if (DeviceMetrics::current().isTablet())
        MobileRuntime::instance()->setOrientationLocked(true);
    if (config->userType() == AppConstants::ROLE_TYPE_HOST) {
        if (auto *login = qobject_cast<LoginView *>(m_navigator->activeView()))
            login->cleanupMeetingList();
    }
    // The in-meeting screen; the login screen stays beneath.
    m_navigator->pushView(new MeetingPlaceholderView);
}
