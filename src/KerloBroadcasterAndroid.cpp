#include "KerloBroadcasterAndroid.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/ViewNavigator.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A version answer is a few characters; anything longer is not one.
constexpr qint64 kMaxVersionAnswer = 1024;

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
    const int dpi = runtime->screenDpi();
    QString deviceType = AppConstants::DEVICE_TYPE_PHONE;
    double scaleFactor = 1;
    if (dpi > 0) {
        // The diagonal rounded to hundredths of an inch (halves upwards) is at least 5.50 exactly
        // when 100 * diagonal >= 549.5, that is (1099 * dpi)^2 <= 40000 * (width^2 + height^2):
        // whole numbers, so no rounding error decides the class at the border.
        const qint64 width = runtime->screenWidth();
        const qint64 height = runtime->screenHeight();
        const qint64 border = 1099LL * dpi;
        if (border * border <= 40000LL * (width * width + height * height))
            deviceType = AppConstants::DEVICE_TYPE_TABLET;
        else if (dpi == 480)
            scaleFactor = AppConstants::SCALE_FACTOR_DPI480;
        else if (dpi == 640)
            scaleFactor = AppConstants::SCALE_FACTOR_DPI640;
    }
    ApplicationCache::configuration()->setDeviceType(deviceType);
    ApplicationCache::setScaleFactor(scaleFactor);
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
    // The broadcast lookup of a joining participant starts here.
}

void KerloBroadcasterAndroid::onBroadcastStarts(UiEvent &)
{
    // The streaming connection of a host whose meeting is ready opens here.
}
