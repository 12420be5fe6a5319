#pragma once

#include "core/SharedObjectEvent.h"

#include "platform/rtmp/RtmpMessage.h"

#include <QList>
#include <QString>
#include <QVariant>

// The server's side of command and shared object message bodies.
class ServerWire
{
public:
    struct Command
    {
        QString name;
        double transactionId = 0;
        QVariant commandObject;
        QVariantList args;
    };

    struct SharedObjectRequest
    {
        QString name;
        QList<quint8> eventTypes; // what the client asked for: use, release, change requests...
    };

    // AMF0 commands, and the AMF3 form (one zero byte in front).
    static bool decodeCommand(const RtmpMessage &m, Command &out, QString *error);
    static RtmpMessage command(quint32 streamId, const QString &name, double transactionId,
                               const QVariant &commandObject, const QVariantList &args = {});
    static RtmpMessage status(quint32 streamId, const QString &level, const QString &code,
                              const QString &description, const QVariantMap &extra = {});

    static bool decodeSharedObject(const QByteArray &payload, SharedObjectRequest &out, QString *error);
    static RtmpMessage sharedObject(const QString &name, quint32 version,
                                    const QList<SharedObjectEvent> &events);
    // One event as it stands in a message body, and a body of such events:
    // what many holders get is encoded once.
    static QByteArray sharedObjectEvent(const SharedObjectEvent &event);
    static QByteArray sharedObjectBody(const QString &name, quint32 version,
                                       const QList<QByteArray> &encodedEvents);
};
