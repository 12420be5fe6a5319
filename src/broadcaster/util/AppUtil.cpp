#include "broadcaster/util/AppUtil.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DateConversion.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/runtime/MobileRuntime.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QWidget>

QDateTime AppUtil::parseJasonDate(const QString &text)
{
    return DateConversion::fromJasonDate(text);
}

QDateTime AppUtil::parseDateInMilliSecs(double milliseconds)
{
    return DateConversion::fromMilliseconds(milliseconds);
}

void AppUtil::center(QWidget *popUp, const QWidget *parent, double widthFraction, double heightFraction)
{
    if (!popUp || !parent)
        return;
    const double width = parent->width() * widthFraction;
    const double height = parent->height() * heightFraction;
    const double x = parent->width() / 2.0 - width / 2.0;
    const double y = parent->height() / 2.0 - height / 2.0;
    popUp->setGeometry(qRound(x), qRound(y), qRound(width), qRound(height));
}

void AppUtil::centerMobilePopup(QWidget *popUp, const QWidget *parent)
{
    if (!popUp || !parent)
        return;
    double widthFraction = 0.8;
    if (DeviceMetrics::current().isTablet())
        widthFraction = getAspectRatio(parent->window()) == LANDSCAPE ? 0.2 : 0.4;
    center(popUp, parent, widthFraction, 0.2);
}

QString AppUtil::getAspectRatio(const QWidget *stage)
{
    if (!stage)
        return LANDSCAPE;
    return stage->width() >= stage->height() ? LANDSCAPE : PORTRAIT;
}

void AppUtil::updateBooleanPropertyRemotely(const QString &propertyName, bool value,
                                            std::function<void()> onComplete,
                                            std::function<void(const QString &error)> onFailure)
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    const QUrl url(config ? config->updatePropertyUrl + propertyName : propertyName);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = value ? QByteArrayLiteral("value=true") : QByteArrayLiteral("value=false");
    // A web service that takes the request and never answers must not leave the switch waiting.
    request.setTransferTimeout(propertyUpdateTimeout());
    QNetworkReply *reply = network()->post(request, body);
    // The answer's body is never read: dropped as it comes, so no answer can fill the memory.
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply]() { reply->skip(reply->bytesAvailable()); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, onComplete, onFailure]() {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.isValid() ? status.toInt() : 0;
        if (code >= 200 && code <= 299) {
            if (onComplete)
                onComplete();
            return;
        }
        if (onFailure)
            onFailure(status.isValid() ? QStringLiteral("HTTP status %1").arg(code) : reply->errorString());
    });
}

namespace {
int g_propertyUpdateTimeout = 30000;
}

int AppUtil::propertyUpdateTimeout()
{
    return g_propertyUpdateTimeout;
}

void AppUtil::setPropertyUpdateTimeoutForTest(int milliseconds)
{
    g_propertyUpdateTimeout = milliseconds > 0 ? milliseconds : 30000;
}

QNetworkAccessManager *AppUtil::network()
{
    // Owned by the application object of Qt, so it never outlives it.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

void AppUtil::exitNow()
{
    MobileRuntime::instance()->exit(0);
}
