/*
 * Holds the state shared across the application and announces changes to part of it. The setters
 * ignore an equal value; otherwise they emit a specific signal and then the general propertyChange
 * with old and new values, both on the single notifier object. A launch link also rewrites the API
 * address inside the current configuration, so the configuration must be set before the link. The
 * plain public fields change without any signal.
 */
#include "broadcaster/util/ApplicationCache.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/Host.h"
#include "platform/runtime/LocalStore.h"

#include <QCoreApplication>
#include <QUrl>

void ApplicationCache::setConfiguration(BroadcasterConfig *configuration)
{
    if (configuration == s_configuration)
        return;
    BroadcasterConfig *old = s_configuration;
    s_configuration = configuration;
    emit notifier()->configurationChanged();
    emit notifier()->propertyChange(QStringLiteral("configuration"), QVariant::fromValue<QObject *>(old),
                                    QVariant::fromValue<QObject *>(configuration));
    // Deleted only after both signals, since propertyChange carries a pointer to the old record.
    // Directly connected listeners may still read it, but must not keep it; configuration()
    // already returns the new one by then.
    delete old;
}

LocalStore *ApplicationCache::persistenceManager()
{
    if (!s_persistenceManager)
        s_persistenceManager = new LocalStore;
    return s_persistenceManager;
}

void ApplicationCache::setHost(Host *host)
{
    if (host == s_host)
        return;
    // Unlike the configuration, the previous host is not deleted here: this class only points to
    // it.
    Host *old = s_host;
    s_host = host;
    emit notifier()->hostChanged();
    emit notifier()->propertyChange(QStringLiteral("host"), QVariant::fromValue<QObject *>(old),
                                    QVariant::fromValue<QObject *>(host));
}

void ApplicationCache::setScaleFactor(double scaleFactor)
{
    if (scaleFactor == s_scaleFactor)
        return;
    const double old = s_scaleFactor;
    s_scaleFactor = scaleFactor;
    emit notifier()->scaleFactorChanged(scaleFactor);
    emit notifier()->propertyChange(QStringLiteral("scaleFactor"), old, scaleFactor);
}

void ApplicationCache::setLaunchLinkUrl(const QString &link)
{
    if (link == s_launchLinkUrl)
        return;
    const QString old = s_launchLinkUrl;
    if (!link.isEmpty() && link != LAUNCH_LINK_DEFAULT) {
        static const QString marker = QStringLiteral("token=");
        const int at = link.indexOf(marker);
        // A link without the marker clears the API address and is not stored, so the previous link
        // remains.
        if (at < 0) {
            if (s_configuration)
                s_configuration->APIUrl.clear();
        } else {
            if (s_configuration) {
                // Everything after the marker up to the end of the link is the token. For example,
                // "token=ab/c" yields the base address followed by "ab%2Fc".
                const QString token = link.mid(at + marker.size());
                const QString base = link.contains(QLatin1String("dev.")) ? s_configuration->developmentAPIUrl
                                     : link.contains(QLatin1String("qa."))
                                         ? s_configuration->qaAPIUrl
                                         : s_configuration->productionAPIUrl;
                // The token is outside input: encoded as one path segment it cannot change the
                // path asked for. "." and ".." would still be dot segments (URLs decode "%2E"),
                // so they give no address at all.
                if (token == QLatin1String(".") || token == QLatin1String(".."))
                    s_configuration->APIUrl.clear();
                else
                    s_configuration->APIUrl = base + QString::fromLatin1(QUrl::toPercentEncoding(token));
            }
            s_launchLinkUrl = link;
        }
    }
    // Reports the value actually held, which is still the previous one when the new link was not
    // stored.
    emit notifier()->launchLinkUrlChanged(s_launchLinkUrl);
    emit notifier()->propertyChange(QStringLiteral("launchLinkUrl"), old, s_launchLinkUrl);
}

QString ApplicationCache::rtmpUrl()
{
    if (!s_configuration)
        return QString();
    return s_configuration->kerloStreamingUrl + s_configuration->scopeName;
}

ApplicationCache *ApplicationCache::notifier()
{
    // Created on first use and never deleted, so connections to it stay valid for the whole run.
    static ApplicationCache *instance = new ApplicationCache;
    return instance;
}

AttendeeCollection *ApplicationCache::attendees()
{
    // Lives as long as Qt's application object, since lists of every screen observe it.
    if (!attendeeList) {
        attendeeList = new AttendeeCollection(QCoreApplication::instance());
        // The application object deletes the collection as its child. Clearing the pointer then
        // keeps it from dangling, and a later call would make a new collection.
        QObject::connect(attendeeList, &QObject::destroyed, []() { attendeeList = nullptr; });
    }
    return attendeeList;
}

void ApplicationCache::resetForTest()
{
    // Goes through the setter, so the record is deleted and listeners are told; the host, scale
    // factor and link below are reset without a signal.
    setConfiguration(nullptr);
    delete s_persistenceManager;
    s_persistenceManager = nullptr;
    connection = nullptr;
    chatHistory.clear();
    videoState = VIDEO_STATE_NORMAL;
    isBCOn = false;
    isMicEnabled = true;
    switchCamera = false;
    soAttendees = nullptr;
    // The collection is emptied rather than deleted, so objects observing it keep a valid pointer.
    if (attendeeList)
        attendeeList->removeAll();
    s_host = nullptr;
    s_scaleFactor = 1;
    s_launchLinkUrl = LAUNCH_LINK_DEFAULT;
}
