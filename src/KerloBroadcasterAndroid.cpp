#include "KerloBroadcasterAndroid.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/MeetingPlaceholderView.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "broadcaster/util/JsonConversion.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// A version answer is a few characters; anything longer is not one.
constexpr qint64 kMaxVersionAnswer = 1024;
// A broadcast response is a few hundred bytes; a megabyte is no broadcast response.
constexpr qint64 kMaxBroadcastAnswer = 1024 * 1024;

} // namespace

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
    QNetworkRequest request(QUrl(ApplicationCache::configuration()->minimumAPKVersionUrl));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = AppUtil::network()->get(request);
    QPointer<KerloBroadcasterAndroid> self(this);
    connect(reply, &QNetworkReply::readyRead, reply, [reply]() {
        if (reply->bytesAvailable() > kMaxVersionAnswer)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, reply, [self, reply]() {
        reply->deleteLater();
        if (!self)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<QList<int>> minimum;
        if (reply->isOpen() && reply->error() != QNetworkReply::OperationCanceledError)
            minimum = parseVersion(QString::fromUtf8(reply->read(kMaxVersionAnswer + 1)));
        // No answer, a refusal or a body that is no version: the check failed.
        if (status < 200 || status > 299 || !minimum) {
            self->onVersionResponseError();
        } else {
            const std::optional<QList<int>> installed =
                parseVersion(MobileRuntime::instance()->applicationVersion());
            if (installed && isVersionLower(*installed, *minimum))
                self->needsUpdate();
        }
        emit self->versionChecked();
    });
}

std::optional<QList<int>> KerloBroadcasterAndroid::parseVersion(const QString &text)
{
    QString version = text.trimmed();
    // Also taken as a JSON text, since the request names that content type.
    if (version.size() >= 2 && version.startsWith(QLatin1Char('"')) && version.endsWith(QLatin1Char('"')))
        version = version.mid(1, version.size() - 2).trimmed();
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,2}$"));
    if (!form.match(version).hasMatch())
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : version.split(QLatin1Char('.')))
        numbers.append(part.toInt());
    return numbers;
}

bool KerloBroadcasterAndroid::isVersionLower(const QList<int> &installed, const QList<int> &minimum)
{
    const int length = qMax(installed.size(), minimum.size());
    for (int i = 0; i < length; ++i) {
        const int a = installed.value(i, 0);
        const int b = minimum.value(i, 0);
        if (a != b)
            return a < b;
    }
    return false;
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
    // Despite the name nothing is deciphered: a plain GET of the broadcast API.
    if (m_lookup) {
        m_lookup->disconnect(this);
        m_lookup->abort();
        m_lookup->deleteLater();
    }
    const BroadcasterConfig *config = ApplicationCache::configuration();
    // The launch-link setter has already encoded the token as one path segment.
    const QString address = config->APIUrl;
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // A link without a token has no address to ask; the failure shows after this call.
        QTimer::singleShot(0, this, [this]() { onRestfulResponseError(); });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = AppUtil::network()->get(request);
    m_lookup = reply;
    connect(reply, &QNetworkReply::readyRead, this, [reply]() {
        if (reply->bytesAvailable() > kMaxBroadcastAnswer)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        if (m_lookup == reply)
            m_lookup = nullptr;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        QJsonObject response;
        bool ok = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299 &&
                  reply->error() != QNetworkReply::OperationCanceledError;
        if (ok) {
            QJsonParseError parseError;
            const QJsonDocument doc =
                QJsonDocument::fromJson(reply->read(kMaxBroadcastAnswer + 1), &parseError);
            response = doc.object();
            // An answer that is no broadcast response is a failed lookup, not one full of empty values.
            ok = parseError.error == QJsonParseError::NoError && doc.isObject() &&
                 response.value(QLatin1String("endPoints")).isObject();
        }
        if (!ok) {
            onRestfulResponseError();
            return;
        }
        applyBroadcastResponse(response);
        emit broadcastLookupFinished(true);
        doConnection();
    });
}

void KerloBroadcasterAndroid::applyBroadcastResponse(const QJsonObject &response)
{
    BroadcasterConfig *config = ApplicationCache::configuration();
    const QJsonObject endPoints = response.value(QLatin1String("endPoints")).toObject();
    auto key = [&response](const char *name) { return response.value(QLatin1String(name)); };
    auto endPoint = [&endPoints](const char *name) { return endPoints.value(QLatin1String(name)); };

    // In the order of the broadcast response.
    config->scopeName = JsonConversion::text(key("broadcastScopeId"));
    int role = JsonConversion::wholeNumber(key("role"));
    // A host link makes an audience member; so does any role the app does not know.
    if (role != AppConstants::ROLE_TYPE_CANDIDATE)
        role = AppConstants::ROLE_TYPE_AUDIENCE;
    config->setUserType(role);
    config->attendeeLimit = JsonConversion::wholeNumber(key("attendeeLimit"));
    config->kerloStreamingUrl = JsonConversion::text(endPoint("streamingUrl"));
    config->meetingEndedUrl = JsonConversion::text(endPoint("meetingEndedUrl"));
    config->invitationUrl = JsonConversion::text(endPoint("invitationUrl"));
    config->broadcastTitle = JsonConversion::text(key("title"));
    config->broadcastStartTime = AppUtil::parseJasonDate(JsonConversion::text(key("startDateTime")));
    config->departUrl = JsonConversion::text(endPoint("departUrl"));
    config->assetUrl = JsonConversion::text(endPoint("assetsAPIUrl"));
    config->broadcastSessionUrl = JsonConversion::text(endPoint("broadcastSessionUrl"));
    config->updatePropertyUrl = JsonConversion::text(endPoint("updatePropertyUrl"));
    config->setAllowPublicAttendeeList(JsonConversion::boolean(key("allowPublicAttendeeList")));
    config->setAllowPublicChats(JsonConversion::boolean(key("allowPublicChats")));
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
        old->deleteLater();
        ApplicationCache::connection = nullptr;
    }
    auto *connection = new NetConnection(this);
    ApplicationCache::connection = connection;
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
        // A connection dropped before the broadcast was terminated shows nothing.
        if (_broadcasterTerminated)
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
