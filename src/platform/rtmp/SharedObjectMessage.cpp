/*
 * Converts shared object messages to and from their bytes: a header, then events that each have a
 * type byte, a four-byte length and a body, with big-endian numbers. decode() checks each length
 * against the bytes left and works on a local message, so a failure leaves the caller's untouched.
 * encode() writes one wire event per list entry, so a change that arrived with several slots goes
 * out as several events.
 */
#include "platform/rtmp/SharedObjectMessage.h"

#include "platform/rtmp/Amf0.h"

#include <QtEndian>

namespace {
void putU16String(QByteArray &out, const QString &s)
{
    // Cut to what the 16-bit length can state; otherwise length and bytes would disagree and a
    // reader would lose its place.
    QByteArray utf8 = s.toUtf8().left(0xFFFF);
    char b[2];
    qToBigEndian(quint16(utf8.size()), b);
    out.append(b, 2);
    out.append(utf8);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Moves pos and sets out only on success. The end bound stops a string at the limit of its event,
// so it can't run into the next one.
bool readU16String(const QByteArray &data, int &pos, int end, QString &out)
{
    if (end - pos < 2)
        return false;
    const quint16 len = qFromBigEndian<quint16>(data.constData() + pos);
    // With a stated length of 5 and only 4 bytes after the prefix, the read is refused.
    if (end - pos - 2 < len)
        return false;
    out = QString::fromUtf8(data.constData() + pos + 2, len);
    pos += 2 + len;
    return true;
}
} // namespace

SharedObjectMessage::Event SharedObjectMessage::event(quint8 type, const QString &name, const QVariant &value)
{
    Event e;
    e.type = type;
    e.name = name;
    e.value = value;
    return e;
}

bool SharedObjectMessage::decode(const QByteArray &payload, SharedObjectMessage &out, QString *error)
{
    auto fail = [error](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    SharedObjectMessage msg;
    int pos = 0;
    const int size = int(payload.size());
    // The 12 bytes are version, flags and four bytes that are skipped, so the shortest message,
    // with an empty name and no events, has 14 bytes.
    if (!readU16String(payload, pos, size, msg.name) || size - pos < 12)
        return fail(QStringLiteral("shared object message header truncated"));
    msg.version = qFromBigEndian<quint32>(payload.constData() + pos);
    // Reading takes any nonzero flags as persistent, while encode() writes 2.
    msg.persistent = qFromBigEndian<quint32>(payload.constData() + pos + 4) != 0;
    pos += 12;
    while (pos < size) {
        // One type byte and four length bytes.
        if (size - pos < 5)
            return fail(QStringLiteral("shared object event header truncated at offset %1").arg(pos));
        const quint8 type = quint8(payload[pos]);
        const quint32 len = qFromBigEndian<quint32>(payload.constData() + pos + 1);
        pos += 5;
        // Compared unsigned and before the conversion to int: a length of 0xFFFFFFFF is refused
        // here, where as an int it would be -1 and pass.
        if (len > quint32(size - pos))
            return fail(QStringLiteral("shared object event of %1 bytes exceeds the message at offset %2")
                            .arg(len)
                            .arg(pos - 5));
        const int end = pos + int(len);
        switch (type) {
        case Change:
        case RequestChange: {
            // name/value pairs to the end of the event
            const QByteArray body = payload.mid(pos, int(len));
            int p = 0;
            // Two pairs in the body give two events of the same type; an empty body gives none.
            // Positions are relative to body here, hence pos + p in the error.
            while (p < body.size()) {
                Event e;
                e.type = type;
                if (!readU16String(body, p, int(body.size()), e.name))
                    return fail(QStringLiteral("shared object change truncated at offset %1").arg(pos + p));
                QString amfError;
                if (!Amf0::decode(body, p, e.value, &amfError))
                    return fail(QStringLiteral("shared object slot %1: %2").arg(e.name, amfError));
                msg.events.append(e);
            }
            break;
        }
        case Success:
        case Remove:
        case RequestRemove: {
            Event e;
            e.type = type;
            int p = pos;
            // An empty body is valid and leaves the name empty, as in a Success without a slot;
            // SharedObject::apply() allows for that.
            if (len > 0 && !readU16String(payload, p, end, e.name))
                return fail(QStringLiteral("shared object slot name truncated at offset %1").arg(pos));
            msg.events.append(e);
            break;
        }
        case Status: {
            Event e;
            e.type = type;
            int p = pos;
            QString level;
            // Two strings in fixed order: the code goes into name, the level into value.
            if (!readU16String(payload, p, end, e.name) || !readU16String(payload, p, end, level))
                return fail(QStringLiteral("shared object status truncated at offset %1").arg(pos));
            e.value = level;
            msg.events.append(e);
            break;
        }
        case SendMessage: {
            Event e;
            e.type = type;
            QVariantList values;
            QString amfError;
            // The whole body is a run of AMF0 values, kept as one list in a single event.
            if (!Amf0::decodeAll(payload.mid(pos, int(len)), values, &amfError))
                return fail(QStringLiteral("shared object message: %1").arg(amfError));
            e.value = values;
            msg.events.append(e);
            break;
        }
        default:
            // Use, Release, Clear, UseSuccess carry nothing we need; unknown events are skipped.
            msg.events.append(event(type));
            break;
        }
        // Steps by the stated length, not by what was read, so extra bytes after a slot name or
        // status, or the body of an unknown event, don't shift the next event.
        pos = end;
    }
    out = msg;
    return true;
}

QByteArray SharedObjectMessage::encode() const
{
    QByteArray out;
    putU16String(out, name);
    putU32(out, version);
    putU32(out, persistent ? 2 : 0);
    // Fills the four bytes that decode() skips; without them every event would be read from the
    // wrong offset.
    putU32(out, 0);
    for (const Event &e : events) {
        // Built apart because its size has to be written before it.
        QByteArray body;
        switch (e.type) {
        case Change:
        case RequestChange:
            // Slot "a" with a number value gives 2 + 1 + 9 = 12 body bytes, 17 with the event
            // header.
            putU16String(body, e.name);
            Amf0::encodeTo(body, e.value);
            break;
        case Success:
        case Remove:
        case RequestRemove:
            putU16String(body, e.name);
            break;
        case Status:
            putU16String(body, e.name);
            putU16String(body, e.value.toString());
            break;
        case SendMessage:
            body = Amf0::encodeList(e.value.toList());
            break;
        // Types without a body, such as Use and Release, are written as five bytes: the type and a
        // length of 0.
        default:
            break;
        }
        out.append(char(e.type));
        putU32(out, quint32(body.size()));
        out.append(body);
    }
    return out;
}
