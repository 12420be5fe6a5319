/*
 * Gathers small static helpers, most of which forward to the date, HTTP and runtime classes. The
 * logic of its own lies in pop-up geometry, where centerMobilePopup picks a width fraction and
 * center applies it, and in the property update, which turns one HTTP answer into one of two
 * callbacks.
 */
#include "broadcaster/util/AppUtil.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DateConversion.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "broadcaster/util/HttpRequest.h"
#include "platform/runtime/MobileRuntime.h"

#include <QNetworkRequest>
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
    // Coordinates are relative to the parent, whose own position is not added, so this suits a
    // pop-up that is its child. A 1000 x 500 parent with the default fractions gives 800 x 100 at
    // (100, 200).
    const double x = parent->width() / 2.0 - width / 2.0;
    const double y = parent->height() / 2.0 - height / 2.0;
    popUp->setGeometry(qRound(x), qRound(y), qRound(width), qRound(height));
}

void AppUtil::centerMobilePopup(QWidget *popUp, const QWidget *parent)
{
    if (!popUp || !parent)
        return;
    double widthFraction = 0.8;
    // Phones keep 0.8 of the width; tablets use 0.2 in landscape and 0.4 in portrait. The aspect
    // comes from the whole window, but the fraction applies to the parent's width.
    if (DeviceMetrics::current().isTablet())
        widthFraction = getAspectRatio(parent->window()) == LANDSCAPE ? 0.2 : 0.4;
    center(popUp, parent, widthFraction, 0.2);
}

QString AppUtil::getAspectRatio(const QWidget *stage)
{
    // A missing stage counts as landscape, so callers always get one of the two constants.
    if (!stage)
        return LANDSCAPE;
    return stage->width() >= stage->height() ? LANDSCAPE : PORTRAIT;
}

void AppUtil::updateBooleanPropertyRemotely(const QString &propertyName, bool value,
                                            std::function<void()> onComplete,
                                            std::function<void(const QString &error)> onFailure)
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    QNetworkRequest request(QUrl(config ? config->updatePropertyUrl + propertyName : propertyName));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = value ? QByteArrayLiteral("value=true") : QByteArrayLiteral("value=false");
    HttpRequest::Options options;
    // The answer's body is never read: dropped as it comes, so no answer can fill the memory.
    options.discardBody = true;
    // The callbacks are captured by value, so the handler does not depend on the caller's copies
    // staying alive. Either may be empty, and at most one runs per answer.
    HttpRequest::post(request, body, options, nullptr, [onComplete, onFailure](const HttpAnswer &answer) {
        if (answer.accepted) {
            if (onComplete)
                onComplete();
        } else if (onFailure) {
            onFailure(answer.describe());
        }
    });
}

int AppUtil::propertyUpdateTimeout()
{
    return HttpRequest::timeout();
}

void AppUtil::setPropertyUpdateTimeoutForTest(int milliseconds)
{
    HttpRequest::setTimeoutForTest(milliseconds);
}

QNetworkAccessManager *AppUtil::network()
{
    return HttpRequest::network();
}

void AppUtil::exitNow()
{
    MobileRuntime::instance()->exit(0);
}
