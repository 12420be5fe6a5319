/*
 * Forwards each accessor to the static state in ApplicationCache and holds no data of its own.
 * metrics() goes through the virtual configuration() and scaleFactor(), so a subclass that
 * overrides those also changes the metrics.
 */
#include "broadcaster/util/ClientContext.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"

NetConnection *ClientContext::connection() const
{
    return ApplicationCache::connection;
}

BroadcasterConfig *ClientContext::configuration() const
{
    return ApplicationCache::configuration();
}

ChatHistory *ClientContext::chatHistory() const
{
    return &ApplicationCache::chatHistory;
}

AttendeeCollection *ClientContext::attendeeList() const
{
    return ApplicationCache::attendees();
}

SharedObject *ClientContext::soAttendees() const
{
    return ApplicationCache::soAttendees;
}

void ClientContext::setSoAttendees(SharedObject *sharedObject)
{
    ApplicationCache::soAttendees = sharedObject;
}

double ClientContext::scaleFactor() const
{
    return ApplicationCache::scaleFactor();
}

DeviceMetrics ClientContext::metrics() const
{
    const BroadcasterConfig *config = configuration();
    // Without a configuration the device counts as a phone.
    return DeviceMetrics(config ? config->deviceType() : DeviceMetrics::PHONE, scaleFactor());
}

ClientContext *ClientContext::application()
{
    // Built on the first call and kept until the process exits; callers must not delete it.
    static ClientContext context;
    return &context;
}
