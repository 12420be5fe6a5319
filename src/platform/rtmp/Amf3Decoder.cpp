/*
 * Decodes one AMF3 value that follows the AMF3 marker in AMF0 data. value() dispatches on the
 * marker and recurses through readArray() and readObject(). Three tables grow while reading, for
 * strings, object traits and complex values, and later data refers to them by index, so entries
 * must be added in exactly the order the format counts them. Repeated content is added to an
 * expansion total that is held under the same limits as in AMF0. The first error stops the
 * decoding.
 */
#include "platform/rtmp/Amf3Decoder.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/AmfEcmaArray.h"
#include "platform/rtmp/AmfUndefined.h"

#include <QVariantMap>
#include <QtEndian>

#include <cstring>

namespace {
enum Marker : quint8
{
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    Array = 0x09,
    Object = 0x0A,
    // The highest marker reported as unsupported; anything above it is reported as unknown.
    Last = 0x11,
};
}

Amf3Decoder::Amf3Decoder(const QByteArray &data, int pos, int depth)
    : m_data(data), m_pos(pos), m_depth(depth)
{
}

bool Amf3Decoder::decode(QVariant &out)
{
    // Starts at the depth of the enclosing AMF0 value instead of 0, so mixing the formats does not
    // gain extra levels.
    return value(out, m_depth);
}

bool Amf3Decoder::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool Amf3Decoder::truncated()
{
    return fail(QStringLiteral("AMF3 data ends early at offset %1").arg(m_data.size()));
}

bool Amf3Decoder::addExtra(qint64 bytes, int at)
{
    m_objects.addExpansion(bytes);
    // Checked on each addition, so a short run of references to a large value fails before its
    // copies pile up.
    if (m_data.size() + m_objects.expansion() > Amf0::MaxExpandedSize)
        return fail(QStringLiteral("AMF3 references expand the data beyond %1 bytes at offset %2")
                        .arg(Amf0::MaxExpandedSize)
                        .arg(at));
    return true;
}

bool Amf3Decoder::objectReference(quint32 index, int start, int depth, QVariant &out)
{
    if (!m_objects.contains(index))
        return fail(
            QStringLiteral("AMF3 object reference %1 out of range at offset %2").arg(index).arg(start));
    // An enclosing array or object is still unfinished at this point, so a cycle is refused.
    if (!m_objects.isDone(index))
        return fail(
            QStringLiteral("AMF3 reference %1 to an unfinished value at offset %2").arg(index).arg(start));
    if (depth + m_objects.height(index) > Amf0::MaxDepth)
        return fail(QStringLiteral("AMF3 reference %1 nests deeper than %2 levels at offset %3")
                        .arg(index)
                        .arg(Amf0::MaxDepth)
                        .arg(start));
    // Lets the values still open around the reference count its levels in their own height.
    m_objects.noteDepth(depth + m_objects.height(index));
    if (!addExtra(m_objects.expandedSize(index), start))
        return false;
    out = m_objects.value(index);
    return true;
}

bool Amf3Decoder::readU29(quint32 &out)
{
    // The first three bytes give seven bits each, with the high bit meaning that another follows;
    // a fourth gives all eight, 29 bits in total. For example, 81 00 is (1 << 7) | 0 = 128.
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_pos >= m_data.size())
            return truncated();
        const quint8 b = quint8(m_data[m_pos++]);
        if (i == 3) {
            v = (v << 8) | b;
            break;
        }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    out = v;
    return true;
}

bool Amf3Decoder::readString(QString &out)
{
    const int start = m_pos;
    quint32 header;
    if (!readU29(header))
        return false;
    // The lowest bit tells a reference from a literal: header 6 refers to string 3, header 7
    // announces a literal of 3 bytes.
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        if (index >= quint32(m_strings.size()))
            return fail(
                QStringLiteral("AMF3 string reference %1 out of range at offset %2").arg(index).arg(start));
        out = m_strings[int(index)];
        // A reference costs the string's full length in bytes, since writing the result out
        // repeats it.
        return addExtra(m_stringSizes[int(index)], start);
    }
    const quint32 len = header >> 1;
    if (len > quint32(m_data.size() - m_pos))
        return truncated();
    out = QString::fromUtf8(m_data.constData() + m_pos, int(len));
    m_pos += int(len);
    // Empty strings take no index. Adding them would shift every later reference. The two lists
    // must grow together, as one index serves both.
    if (len > 0) {
        m_strings.append(out);
        m_stringSizes.append(len);
    }
    return true;
}

bool Amf3Decoder::value(QVariant &out, int depth)
{
    const int start = m_pos;
    if (depth > Amf0::MaxDepth)
        return fail(
            QStringLiteral("AMF3 nesting deeper than %1 levels at offset %2").arg(Amf0::MaxDepth).arg(start));
    m_objects.noteDepth(depth);
    if (m_pos >= m_data.size())
        return truncated();
    const quint8 marker = quint8(m_data[m_pos++]);
    switch (marker) {
    case Undefined:
        out = QVariant::fromValue(AmfUndefined{});
        return true;
    case Null:
        out = QVariant::fromValue(nullptr);
        return true;
    case False:
        out = false;
        return true;
    case True:
        out = true;
        return true;
    case Integer: {
        quint32 u;
        if (!readU29(u))
            return false;
        qint32 i = qint32(u);
        // Bit 28 is the sign of the 29-bit number: 0x1FFFFFFF becomes 536870911 - 536870912 = -1.
        if (u & 0x10000000)
            i = qint32(u) - 0x20000000;
        // Given as a double, like AMF0 numbers, so callers meet one numeric type.
        out = double(i);
        return true;
    }
    case Double: {
        if (m_data.size() - m_pos < 8)
            return truncated();
        const quint64 bits = qFromBigEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out = d;
        return true;
    }
    case String: {
        QString s;
        if (!readString(s))
            return false;
        out = s;
        return true;
    }
    case Array:
        return readArray(out, depth);
    case Object:
        return readObject(out, depth);
    default:
        break;
    }
    const QString hex = QStringLiteral("%1").arg(marker, 2, 16, QLatin1Char('0'));
    if (marker <= Last)
        return fail(QStringLiteral("unsupported AMF3 type 0x%1 at offset %2").arg(hex).arg(start));
    return fail(QStringLiteral("unknown AMF3 type 0x%1 at offset %2").arg(hex).arg(start));
}

bool Amf3Decoder::readNamedValues(QVariantMap &out, int depth)
{
    for (;;) {
        QString name;
        if (!readString(name))
            return false;
        // Only the empty name ends the list; no end marker follows it as in AMF0.
        if (name.isEmpty())
            return true;
        QVariant v;
        if (!value(v, depth + 1))
            return false;
        out.insert(name, v);
    }
}

bool Amf3Decoder::readArray(QVariant &out, int depth)
{
    // The marker is already consumed, so its offset is one back.
    const int start = m_pos - 1;
    quint32 header;
    if (!readU29(header))
        return false;
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        return objectReference(index, start, depth, out);
    }
    const quint32 dense = header >> 1;
    // Reserved before any element is read, because nested values take the following indexes.
    const int slot = m_objects.reserve(start, depth);
    QVariantMap assoc;
    if (!readNamedValues(assoc, depth))
        return false;
    // The count comes before the named values but is checked after them, when the bytes left for
    // the elements are known. Each element takes at least one.
    if (dense > quint32(m_data.size() - m_pos))
        return fail(
            QStringLiteral("AMF3 array of %1 elements exceeds the data at offset %2").arg(dense).arg(start));
    QVariantList list;
    // Nested arrays each claiming the rest of the data would reserve far more than it holds.
    list.reserve(int(qMin(dense, quint32(1024))));
    for (quint32 i = 0; i < dense; ++i) {
        QVariant v;
        if (!value(v, depth + 1))
            return false;
        list.append(v);
    }
    if (assoc.isEmpty()) {
        out = list;
    } else {
        AmfEcmaArray arr;
        arr.values = assoc;
        // A mixed array becomes one map with the dense elements under their decimal index: a=1
        // with elements 5 and 6 gives "0"=5, "1"=6, "a"=1. A named value already called "0" is
        // replaced.
        for (int i = 0; i < list.size(); ++i)
            arr.values.insert(QString::number(i), list[i]);
        out = QVariant::fromValue(arr);
    }
    m_objects.fill(slot, out, m_pos);
    return true;
}

bool Amf3Decoder::readObject(QVariant &out, int depth)
{
    const int start = m_pos - 1;
    quint32 header;
    if (!readU29(header))
        return false;
    // The header is read from its lowest bit: inline object, inline traits, externalizable,
    // dynamic, then the number of sealed members. 0x0B is a dynamic object without sealed members,
    // 0x23 a fixed one with two.
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        return objectReference(index, start, depth, out);
    }
    Traits traits;
    if (!(header & 2)) {
        const quint32 index = header >> 2;
        if (index >= quint32(m_traits.size()))
            return fail(
                QStringLiteral("AMF3 traits reference %1 out of range at offset %2").arg(index).arg(start));
        // A copy, because objects nested in the values may append to m_traits while these traits
        // are still in use.
        traits = m_traits[int(index)];
        // The member names are written out again for every object that shares them.
        if (!addExtra(traits.namesSize, start))
            return false;
    } else {
        if (header & 4)
            return fail(
                QStringLiteral("AMF3 externalizable object at offset %1 is not supported").arg(start));
        traits.dynamic = (header & 8) != 0;
        const quint32 sealedCount = header >> 4;
        QString className;
        if (!readString(className))
            return false;
        if (!className.isEmpty())
            return fail(QStringLiteral("AMF3 typed object at offset %1 is not supported").arg(start));
        // Each name takes at least one byte, so a larger count cannot be honest and is refused
        // before the loop.
        if (sealedCount > quint32(m_data.size() - m_pos))
            return fail(QStringLiteral("AMF3 object of %1 members exceeds the data at offset %2")
                            .arg(sealedCount)
                            .arg(start));
        for (quint32 i = 0; i < sealedCount; ++i) {
            QString name;
            if (!readString(name))
                return false;
            traits.sealed.append(name);
            traits.namesSize += name.toUtf8().size();
        }
        // Added before the values are read, so that objects nested in them can already refer to
        // these traits.
        m_traits.append(traits);
    }
    const int slot = m_objects.reserve(start, depth);
    QVariantMap members;
    // Sealed values carry no names of their own and follow in the order of the names, so the
    // list's order must be kept.
    for (const QString &name : std::as_const(traits.sealed)) {
        QVariant v;
        if (!value(v, depth + 1))
            return false;
        members.insert(name, v);
    }
    // Dynamic members come after the sealed ones and replace a sealed member of the same name.
    if (traits.dynamic && !readNamedValues(members, depth))
        return false;
    out = members;
    m_objects.fill(slot, out, m_pos);
    return true;
}
