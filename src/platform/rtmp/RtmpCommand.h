#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// A command message: name, transaction id, command object, then arguments.
// Reads both the AMF0 form and the AMF3 form (one zero byte, then AMF0).
struct RtmpCommand
{
    QString name;
    double transactionId = 0;
    QVariant commandObject; // null when absent
    QVariantList args;

    static bool decode(const RtmpMessage &message, RtmpCommand &out, QString *error);
    QByteArray encode() const;
    RtmpMessage toMessage(quint32 chunkStreamId, quint32 streamId, quint32 timestamp = 0) const;

    static RtmpCommand make(const QString &name, double transactionId, const QVariant &commandObject,
                            const QVariantList &args = {});
};
