#pragma once

#include "broadcaster/util/DeviceMetrics.h"

#include <QString>
#include <QVariant>

#include <functional>

class BroadcasterConfig;
class NetConnection;

// What an in-meeting component works with: the streaming connection, the
// configuration record and the shared objects' address. Taken from the
// application-wide state unless a component is given another (several
// participants in one test process). Its device is the configuration record's.
struct MeetingContext
{
    NetConnection *connection = nullptr;
    BroadcasterConfig *config = nullptr;
    QString rtmpUrl;
    using ResultHandler = std::function<void(const QVariant &)>;
    // Sends remote calls; tests put a recorder here. Unset: the connection's call.
    std::function<void(const QString &, const QVariantList &, ResultHandler)> caller;

    // Remote calls that also hear an error reply; tests put a recorder here. Unset: the
    // connection's call (through `caller` when only that is set, without the error path).
    std::function<void(const QString &, const QVariantList &, ResultHandler, ResultHandler)> errorCaller;

    // A remote call; without a handler no answer is asked for.
    void call(const QString &name, const QVariantList &args, ResultHandler onResult = {}) const;
    // A remote call whose error reply reaches onError.
    void call(const QString &name, const QVariantList &args, ResultHandler onResult,
              ResultHandler onError) const;

    static MeetingContext fromApplicationCache();
    DeviceMetrics metrics() const;
    bool isTablet() const { return metrics().isTablet(); }
    int role() const;
};
