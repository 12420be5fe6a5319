/*
 * Bundles what an in-meeting component works with and routes its remote calls. A function set in
 * the context takes precedence over the connection; with neither, the call is dropped and no
 * handler runs. fromApplicationCache() copies the current pointers and address, so later
 * replacements do not show in the copy.
 */
#include "broadcaster/util/MeetingContext.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/rtmp/NetConnection.h"

MeetingContext MeetingContext::fromApplicationCache()
{
    return {ApplicationCache::connection, ApplicationCache::configuration(), ApplicationCache::rtmpUrl()};
}

DeviceMetrics MeetingContext::metrics() const
{
    // The scale factor is application-wide even when the context has a configuration of its own.
    return DeviceMetrics(config ? config->deviceType() : DeviceMetrics::PHONE,
                         ApplicationCache::scaleFactor());
}

int MeetingContext::role() const
{
    return config ? config->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
}

void MeetingContext::call(const QString &name, const QVariantList &args, ResultHandler onResult) const
{
    if (caller) {
        caller(name, args, std::move(onResult));
        return;
    }
    if (connection)
        connection->call(name, std::move(onResult), args);
}

void MeetingContext::call(const QString &name, const QVariantList &args, ResultHandler onResult,
                          ResultHandler onError) const
{
    if (errorCaller) {
        errorCaller(name, args, std::move(onResult), std::move(onError));
        return;
    }
    // With only this function set, onError is never called.
    if (caller) {
        caller(name, args, std::move(onResult));
        return;
    }
    if (connection)
        connection->call(name, std::move(onResult), args, std::move(onError));
}
