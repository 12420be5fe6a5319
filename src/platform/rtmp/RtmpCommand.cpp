/*
 * Converts between RTMP messages and a command's name, transaction id, command object and
 * arguments. decode() takes the values off the front of the payload in that order, and encode()
 * writes them in the same order for toMessage() to wrap.
 */
#include "platform/rtmp/RtmpCommand.h"

#include "platform/rtmp/Amf0.h"

bool RtmpCommand::decode(const RtmpMessage &message, RtmpCommand &out, QString *error)
{
    QByteArray payload = message.payload;
    if (message.type == RtmpMessage::CommandAmf3 || message.type == RtmpMessage::DataAmf3) {
        if (payload.isEmpty() || payload[0] != 0) {
            if (error)
                *error = QStringLiteral("AMF3 command without its leading zero byte");
            return false;
        }
        payload.remove(0, 1);
    }
    QVariantList values;
    if (!Amf0::decodeAll(payload, values, error))
        return false;
    if (values.isEmpty() || values[0].metaType().id() != QMetaType::QString) {
        if (error)
            *error = QStringLiteral("command without a name");
        return false;
    }
    RtmpCommand c;
    c.name = values.takeFirst().toString();
    const bool isData = message.type == RtmpMessage::DataAmf0 || message.type == RtmpMessage::DataAmf3;
    // Data messages have neither id nor command object, so everything after the name is an
    // argument. For a command, "onStatus", 0, null, info gives id 0, a null object and one
    // argument. A non-number in the id's place is discarded and transactionId keeps its initial
    // value.
    if (!isData) {
        if (!values.isEmpty() && values[0].metaType().id() == QMetaType::Double)
            c.transactionId = values.takeFirst().toDouble();
        else if (!values.isEmpty())
            values.removeFirst();
        c.commandObject = values.isEmpty() ? Amf0::null() : values.takeFirst();
    }
    c.args = values;
    // Assigned only here, so a failed decode leaves the caller's command untouched.
    out = c;
    return true;
}

QByteArray RtmpCommand::encode() const
{
    QByteArray out;
    Amf0::encodeTo(out, name);
    Amf0::encodeTo(out, transactionId);
    // The slot is filled even without an object; otherwise decode() would take the first argument
    // for it.
    Amf0::encodeTo(out, commandObject.isValid() ? commandObject : Amf0::null());
    for (const QVariant &v : args)
        Amf0::encodeTo(out, v);
    return out;
}

RtmpMessage RtmpCommand::toMessage(quint32 chunkStreamId, quint32 streamId, quint32 timestamp) const
{
    return RtmpMessage::make(RtmpMessage::CommandAmf0, chunkStreamId, streamId, timestamp, encode());
}

RtmpCommand RtmpCommand::make(const QString &name, double transactionId, const QVariant &commandObject,
                              const QVariantList &args)
{
    RtmpCommand c;
    c.name = name;
    c.transactionId = transactionId;
    c.commandObject = commandObject;
    c.args = args;
    return c;
}
