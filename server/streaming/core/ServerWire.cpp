/*
 * Translates between RTMP message bodies and the server's own values, in both directions. Incoming
 * commands and shared object requests go into caller-owned structs; on failure the result is false
 * with a text in error, and the struct may be partly filled. Outgoing commands are AMF0, with
 * status built on top of command. Outgoing shared object messages are assembled in layers: one
 * encoded event, then a body of such events, then the message around it, so an encoded event can
 * be reused in several bodies.
 */
#include "core/ServerWire.h"

#include "platform/rtmp/Amf0.h"

#include <QtEndian>

bool ServerWire::decodeCommand(const RtmpMessage &m, Command &out, QString *error)
{
    QByteArray body = m.payload;
    if (m.type == RtmpMessage::CommandAmf3 || m.type == RtmpMessage::DataAmf3) {
        if (body.isEmpty()) {
            *error = QStringLiteral("empty command");
            return false;
        }
        // After this byte the AMF3 form is decoded as plain AMF0, like the others.
        body.remove(0, 1);
    }
    QVariantList values;
    if (!Amf0::decodeAll(body, values, error))
        return false;
    if (values.isEmpty() || values[0].typeId() != QMetaType::QString) {
        *error = QStringLiteral("command without a name");
        return false;
    }
    out.name = values[0].toString();
    // A data message has no transaction id or command object: its arguments start right after the
    // name, at index 1 instead of 3.
    const bool isData = m.type == RtmpMessage::DataAmf0 || m.type == RtmpMessage::DataAmf3;
    if (isData) {
        out.transactionId = 0;
        out.commandObject = {};
        out.args = values.mid(1);
        return true;
    }
    // Short commands are accepted: a missing or non-numeric id becomes 0, a missing object an
    // invalid QVariant, and missing arguments an empty list.
    out.transactionId =
        values.size() > 1 && values[1].typeId() == QMetaType::Double ? values[1].toDouble() : 0;
    out.commandObject = values.value(2);
    out.args = values.mid(3);
    return true;
}

RtmpMessage ServerWire::command(quint32 streamId, const QString &name, double transactionId,
                                const QVariant &commandObject, const QVariantList &args)
{
    // An invalid object is sent as an AMF null, because the receiver finds the arguments by
    // position and they must stay at index 3.
    QVariantList values{name, transactionId, commandObject.isValid() ? commandObject : Amf0::null()};
    values += args;
    return RtmpMessage::make(RtmpMessage::CommandAmf0, RtmpMessage::CommandChunkStream, streamId, 0,
                             Amf0::encodeList(values));
}

RtmpMessage ServerWire::status(quint32 streamId, const QString &level, const QString &code,
                               const QString &description, const QVariantMap &extra)
{
    // The fixed keys go in after the copy, so they win over entries of the same name in extra.
    QVariantMap info = extra;
    info.insert("level", level);
    info.insert("code", code);
    info.insert("description", description);
    return command(streamId, QStringLiteral("onStatus"), 0, Amf0::null(), {info});
}

bool ServerWire::decodeSharedObject(const QByteArray &p, SharedObjectRequest &out, QString *error)
{
    const int n = p.size();
    if (n < 2) {
        *error = QStringLiteral("short shared object message");
        return false;
    }
    const int nameLength = qFromBigEndian<quint16>(p.constData());
    // With a 4-byte name the first event starts at 2 + 4 + 12 = 18. A body that ends exactly there
    // is valid and has no events.
    int pos = 2 + nameLength + 12; // name, version, flags
    if (pos > n) {
        *error = QStringLiteral("short shared object message");
        return false;
    }
    out.name = QString::fromUtf8(p.constData() + 2, nameLength);
    out.eventTypes.clear();
    while (pos < n) {
        // An event header is one type byte and a four-byte big-endian length.
        if (n - pos < 5) {
            *error = QStringLiteral("short shared object event");
            return false;
        }
        const quint8 type = quint8(p[pos]);
        const quint32 length = qFromBigEndian<quint32>(p.constData() + pos + 1);
        pos += 5;
        // The comparison is unsigned, and n - pos cannot be negative after the check above.
        // Casting a length such as 0xFFFFFFFF to int first would give -1 and let it through.
        if (length > quint32(n - pos)) {
            *error = QStringLiteral("shared object event overruns the message");
            return false;
        }
        pos += int(length);
        out.eventTypes.append(type);
    }
    return true;
}

namespace {
void putName(QByteArray &out, const QString &name)
{
    // The cut keeps the size within the two-byte length field in front of the name.
    const QByteArray utf8 = name.toUtf8().left(0xFFFF);
    char len[2];
    qToBigEndian(quint16(utf8.size()), len);
    out.append(len, 2);
    out.append(utf8);
}
} // namespace

// Change carries a name and a value, Remove and Success a name, the other types no data at all.
// Removing "ab" gives 2 + 2 = 4 data bytes and 9 bytes in total.
QByteArray ServerWire::sharedObjectEvent(const SharedObjectEvent &e)
{
    QByteArray data;
    if (e.type == SharedObjectEvent::Change) {
        putName(data, e.name);
        Amf0::encodeTo(data, e.value);
    } else if (e.type == SharedObjectEvent::Remove || e.type == SharedObjectEvent::Success) {
        putName(data, e.name);
    }
    QByteArray out;
    out.reserve(5 + data.size());
    out.append(char(e.type));
    char len[4];
    qToBigEndian(quint32(data.size()), len);
    out.append(len, 4);
    out.append(data);
    return out;
}

QByteArray ServerWire::sharedObjectBody(const QString &name, quint32 version,
                                        const QList<QByteArray> &encodedEvents)
{
    // An upper bound, as one UTF-16 unit needs at most three bytes in UTF-8; it only spares
    // reallocations.
    qsizetype size = 2 + name.size() * 3 + 12;
    for (const QByteArray &e : encodedEvents)
        size += e.size();
    QByteArray body;
    body.reserve(size);
    putName(body, name);
    char v[4];
    qToBigEndian(version, v);
    body.append(v, 4);
    body.append(8, '\0'); // not persistent, reserved
    for (const QByteArray &e : encodedEvents)
        body.append(e);
    return body;
}

RtmpMessage ServerWire::sharedObject(const QString &name, quint32 version,
                                     const QList<SharedObjectEvent> &events)
{
    QList<QByteArray> encoded;
    encoded.reserve(events.size());
    for (const SharedObjectEvent &e : events)
        encoded.append(sharedObjectEvent(e));
    return RtmpMessage::make(RtmpMessage::SharedObjectAmf0, RtmpMessage::CommandChunkStream, 0, 0,
                             sharedObjectBody(name, version, encoded));
}
