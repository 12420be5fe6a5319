#pragma once

#include "core/SharedObjectEvent.h"
#include "core/SharedObjectUpdate.h"

#include <QList>
#include <QVariantList>

// Where a broadcast's effects for one participant go: its connection, or a
// recorder in tests.
class ParticipantSink
{
public:
    virtual ~ParticipantSink() = default;
    virtual void sendSharedObject(const QString &name, quint32 version,
                                  const QList<SharedObjectEvent> &events) = 0;
    // The same message as every other holder of the object gets; a
    // connection sends its bytes as they are, others may read the events.
    virtual void sendSharedObjectUpdate(SharedObjectUpdate &update)
    {
        sendSharedObject(update.name(), update.version(), update.events());
    }
    virtual void sendCallback(const QString &name, const QVariantList &args) = 0;
    // The broadcast has ended: close the connection after a short grace.
    virtual void closeSoon() = 0;
    // A newer connection of the same participant takes its place: close now.
    virtual void replace() = 0;
};
