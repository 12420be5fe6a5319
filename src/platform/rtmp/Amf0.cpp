/*
 * Converts between QVariant trees and AMF0 bytes. Encoding recurses through encodeTo(), which
 * picks a marker from the variant's type and appends to one buffer. Decoding runs a fresh
 * Amf0Reader for each top-level value; it recurses through value() and properties(), checks the
 * remaining bytes before each read and keeps the first error. Complex values get a slot in a
 * reference table when they start and are filled in when they end, so later references can be
 * resolved and their depth and expanded size limited. Data behind the AMF3 marker goes to
 * Amf3Decoder, whose position, depth and expansion are then carried back.
 */
#include "platform/rtmp/Amf0.h"

#include "platform/rtmp/Amf3Decoder.h"
#include "platform/rtmp/AmfReferenceTable.h"

#include <QDateTime>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray &out, double d)
{
    // The bits are copied with memcpy because reading a double through an integer pointer is
    // undefined behaviour. 1.0 goes out as 3F F0 and six zero bytes.
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    char b[8];
    qToBigEndian(bits, b);
    out.append(b, 8);
}

// A property name has a 16-bit length; longer names are cut at a character boundary.
void putShortString(QByteArray &out, const QString &s)
{
    QByteArray utf8 = s.toUtf8();
    if (utf8.size() > 0xFFFF) {
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to that
        // character's first byte. If a two-byte character sits at offsets 65534 and 65535, the cut
        // ends at 65534 and the whole character is dropped.
        int cut = 0xFFFF;
        while (cut > 0 && (quint8(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    putU16(out, quint16(utf8.size()));
    out.append(utf8);
}

void putProperties(QByteArray &out, const QVariantMap &map)
{
    // The map iterates in key order, so equal maps give equal bytes.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        putShortString(out, it.key());
        Amf0::encodeTo(out, it.value());
    }
    // The end is an empty name followed by the end marker: 00 00 09.
    putU16(out, 0);
    out.append(char(Amf0::ObjectEnd));
}

QString hexByte(quint8 b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
}

// Reads one top-level value. It holds a reference to the data, which must outlive the reader. The
// fixed-size reads (u8, u16, u32, dbl) do not check the length themselves: call need() first.
class Amf0Reader
{
public:
    Amf0Reader(const QByteArray &data, int pos) : m_data(data), m_pos(pos) {}

    bool value(QVariant &out, int depth);
    int position() const { return m_pos; }
    QString error() const { return m_error; }

private:
    bool fail(const QString &message)
    {
        // Keeps the first message, which comes from the innermost failure, when callers fail in
        // turn.
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }
    bool truncated() { return fail(QStringLiteral("AMF0 data ends early at offset %1").arg(m_data.size())); }
    // Compares with what is left instead of adding to the position, and in 64 bits, so a 32-bit
    // length from the data cannot overflow the sum.
    bool need(qint64 n) { return qint64(m_data.size()) - m_pos >= n ? true : truncated(); }
    quint8 u8() { return quint8(m_data[m_pos++]); }
    quint16 u16()
    {
        quint16 v = qFromBigEndian<quint16>(m_data.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    quint32 u32()
    {
        quint32 v = qFromBigEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    double dbl()
    {
        quint64 bits = qFromBigEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    bool utf8(quint32 len, QString &out)
    {
        if (!need(len))
            return false;
        out = QString::fromUtf8(m_data.constData() + m_pos, int(len));
        m_pos += int(len);
        return true;
    }
    // The order matters: need(2) must pass before u16() reads the length.
    bool shortString(QString &out) { return need(2) && utf8(u16(), out); }
    // Reads name/value pairs up to the end marker.
    bool properties(QVariantMap &out, int depth);
    // Complex values are numbered for references as they start.
    int reserveSlot(int depth) { return m_refs.reserve(m_pos - 1, depth); }
    // Marks the value as finished. reserveSlot() took the offset of the marker, already consumed
    // by then, and this passes the offset after the last byte, so the two calls enclose the
    // value's bytes.
    void fillSlot(int index, const QVariant &v) { m_refs.fill(index, v, m_pos); }
    bool addExtra(qint64 bytes, int at)
    {
        // Expansion adds up over the whole value and counts together with the data itself: 1 MiB
        // of data leaves room for 15 MiB of repeated content.
        m_refs.addExpansion(bytes);
        if (m_data.size() + m_refs.expansion() > Amf0::MaxExpandedSize)
            return fail(QStringLiteral("AMF0 references expand the data beyond %1 bytes at offset %2")
                            .arg(Amf0::MaxExpandedSize)
                            .arg(at));
        return true;
    }

    const QByteArray &m_data;
    int m_pos;
    QString m_error;
    AmfReferenceTable m_refs;
};

bool Amf0Reader::properties(QVariantMap &out, int depth)
{
    for (;;) {
        QString name;
        if (!shortString(name) || !need(1))
            return false;
        // An empty name alone does not end the object; it must be followed by the end marker.
        // Otherwise it is an ordinary property with an empty name. The need(1) above makes this
        // peek possible.
        if (name.isEmpty() && quint8(m_data[m_pos]) == Amf0::ObjectEnd) {
            ++m_pos;
            return true;
        }
        QVariant v;
        if (!value(v, depth + 1))
            return false;
        // A repeated name replaces the earlier value.
        out.insert(name, v);
    }
}

bool Amf0Reader::value(QVariant &out, int depth)
{
    // Kept for error messages, which name the offset of the marker and not the place where reading
    // stopped.
    const int start = m_pos;
    // The top-level value has depth 0, so depth 64 is still accepted and 65 is refused. This
    // bounds the recursion on the stack.
    if (depth > Amf0::MaxDepth)
        return fail(
            QStringLiteral("AMF0 nesting deeper than %1 levels at offset %2").arg(Amf0::MaxDepth).arg(start));
    m_refs.noteDepth(depth);
    if (!need(1))
        return false;
    const quint8 marker = u8();
    switch (marker) {
    case Amf0::Number:
        if (!need(8))
            return false;
        out = dbl();
        return true;
    case Amf0::Boolean:
        if (!need(1))
            return false;
        // Any non-zero byte counts as true.
        out = u8() != 0;
        return true;
    case Amf0::String: {
        QString s;
        if (!shortString(s))
            return false;
        out = s;
        return true;
    }
    case Amf0::LongString: {
        QString s;
        if (!need(4) || !utf8(u32(), s))
            return false;
        out = s;
        return true;
    }
    case Amf0::Null:
        out = Amf0::null();
        return true;
    case Amf0::Undefined:
        out = Amf0::undefined();
        return true;
    case Amf0::Object: {
        // Reserved before the members are read, because references count values in the order they
        // start: an outer object gets index 0 and the first object inside it index 1.
        const int slot = reserveSlot(depth);
        QVariantMap map;
        if (!properties(map, depth))
            return false;
        out = map;
        fillSlot(slot, out);
        return true;
    }
    case Amf0::TypedObject: {
        const int slot = reserveSlot(depth);
        AmfTypedObject obj;
        if (!shortString(obj.className) || !properties(obj.values, depth))
            return false;
        out = QVariant::fromValue(obj);
        fillSlot(slot, out);
        return true;
    }
    case Amf0::EcmaArray: {
        const int slot = reserveSlot(depth);
        // The count is only a hint (encoders often write 0): the end marker ends it.
        if (!need(4))
            return false;
        // Read only to move past the four bytes.
        u32();
        AmfEcmaArray arr;
        if (!properties(arr.values, depth))
            return false;
        out = QVariant::fromValue(arr);
        fillSlot(slot, out);
        return true;
    }
    case Amf0::StrictArray: {
        const int slot = reserveSlot(depth);
        if (!need(4))
            return false;
        const quint32 count = u32();
        // Every element takes at least one byte.
        if (count > quint32(m_data.size() - m_pos))
            return fail(QStringLiteral("AMF0 strict array of %1 elements exceeds the data at offset %2")
                            .arg(count)
                            .arg(start));
        QVariantList list;
        // Nested arrays each claiming the rest of the data would reserve far more than it holds.
        list.reserve(int(qMin(count, quint32(1024))));
        // The reserve above is no limit: append() grows the list for larger counts.
        for (quint32 i = 0; i < count; ++i) {
            QVariant v;
            if (!value(v, depth + 1))
                return false;
            list.append(v);
        }
        out = list;
        fillSlot(slot, out);
        return true;
    }
    case Amf0::Date: {
        // Eight bytes of milliseconds and two of time zone.
        if (!need(10))
            return false;
        const double ms = dbl();
        u16(); // time zone: always UTC on the wire in practice
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. The cast to qint64 below relies on this.
        if (!(ms >= -8.64e15 && ms <= 8.64e15))
            return fail(QStringLiteral("AMF0 date out of range at offset %1").arg(start));
        out = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        return true;
    }
    case Amf0::Reference: {
        if (!need(2))
            return false;
        const quint16 index = u16();
        if (!m_refs.contains(index))
            return fail(QStringLiteral("AMF0 reference %1 out of range at offset %2").arg(index).arg(start));
        // A value that refers to itself or to one enclosing it is still unfinished here. Refusing
        // it keeps cycles out of the result, which is a plain tree.
        if (!m_refs.isDone(index))
            return fail(QStringLiteral("AMF0 reference %1 to an unfinished value at offset %2")
                            .arg(index)
                            .arg(start));
        // The referenced value brings its own levels along: at depth 60, one with a height of 5
        // would reach 65 and is refused.
        if (depth + m_refs.height(index) > Amf0::MaxDepth)
            return fail(QStringLiteral("AMF0 reference %1 nests deeper than %2 levels at offset %3")
                            .arg(index)
                            .arg(Amf0::MaxDepth)
                            .arg(start));
        // Counts the referenced levels for the values still open around this one, so a later
        // reference to one of them sees its full height.
        m_refs.noteDepth(depth + m_refs.height(index));
        // The reference took three bytes itself, the marker and a 16-bit index, which the data
        // size already includes. A value of 100 bytes therefore adds 97.
        if (!addExtra(m_refs.expandedSize(index) - 3, start))
            return false;
        out = m_refs.value(index);
        return true;
    }
    case Amf0::Amf3: {
        // Starts just after the marker and at the current depth, so the nesting limit runs on
        // across the change of format.
        Amf3Decoder amf3(m_data, m_pos, depth);
        if (!amf3.decode(out))
            return fail(amf3.errorString());
        // The AMF3 decoder works on its own position and totals. They are taken over here so that
        // reading resumes after its value and both limits cover it.
        m_pos = amf3.position();
        m_refs.noteDepth(amf3.deepest());
        return addExtra(amf3.expansion(), start);
    }
    // A proper end marker is consumed by properties(), so one met here stands where a value should
    // be.
    case Amf0::ObjectEnd:
        return fail(QStringLiteral("AMF0 object end out of place at offset %1").arg(start));
    case Amf0::MovieClip:
    case Amf0::Unsupported:
    case Amf0::RecordSet:
    case Amf0::XmlDocument:
        return fail(
            QStringLiteral("unsupported AMF0 type 0x%1 at offset %2").arg(hexByte(marker)).arg(start));
    default:
        return fail(QStringLiteral("unknown AMF0 type 0x%1 at offset %2").arg(hexByte(marker)).arg(start));
    }
}

} // namespace

bool Amf0::isNull(const QVariant &v)
{
    // An invalid QVariant and one holding nullptr both count as null.
    return !v.isValid() || v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

QByteArray Amf0::encode(const QVariant &value)
{
    QByteArray out;
    encodeTo(out, value);
    return out;
}

QByteArray Amf0::encodeList(const QVariantList &values)
{
    QByteArray out;
    // The values simply follow each other without a count, which is the form decodeAll() reads.
    for (const QVariant &v : values)
        encodeTo(out, v);
    return out;
}

void Amf0::encodeTo(QByteArray &out, const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Null is tested first, which also catches invalid variants. The Amf types are compared before
    // the switch because their type ids are assigned at run time and cannot be case labels.
    if (isNull(value)) {
        out.append(char(Null));
        return;
    }
    if (type == QMetaType::fromType<AmfUndefined>()) {
        out.append(char(Undefined));
        return;
    }
    if (type == QMetaType::fromType<AmfEcmaArray>()) {
        // Binding the member to a const reference keeps the whole temporary array alive until the
        // end of this block.
        const QVariantMap &map = value.value<AmfEcmaArray>().values;
        out.append(char(EcmaArray));
        putU32(out, quint32(map.size()));
        putProperties(out, map);
        return;
    }
    if (type == QMetaType::fromType<AmfTypedObject>()) {
        const AmfTypedObject obj = value.value<AmfTypedObject>();
        out.append(char(TypedObject));
        putShortString(out, obj.className);
        putProperties(out, obj.values);
        return;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        out.append(char(Boolean));
        out.append(char(value.toBool() ? 1 : 0));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out.append(char(Number));
        // Integers beyond 2^53 may lose their lowest digits here, and every number decodes as a
        // double, whatever type it had.
        putDouble(out, value.toDouble());
        return;
    case QMetaType::QVariantMap: {
        out.append(char(Object));
        putProperties(out, value.toMap());
        return;
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        // Copied into a map because putProperties() takes one, which also replaces the hash's
        // arbitrary order with key order.
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        out.append(char(Object));
        putProperties(out, map);
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        out.append(char(StrictArray));
        putU32(out, quint32(list.size()));
        for (const QVariant &v : list)
            encodeTo(out, v);
        return;
    }
    case QMetaType::QDateTime: {
        out.append(char(Date));
        // Milliseconds since the epoch are in UTC whatever zone the QDateTime carries, so the zone
        // field is written as 0.
        putDouble(out, double(value.toDateTime().toMSecsSinceEpoch()));
        putU16(out, 0);
        return;
    }
    default:
        break;
    }
    // Strings and other types that convert to one go on below; the rest becomes undefined, so a
    // list keeps its number of elements.
    if (!value.canConvert<QString>()) {
        out.append(char(Undefined));
        return;
    }
    const QByteArray utf8 = value.toString().toUtf8();
    // The limit applies to UTF-8 bytes, not characters: 65535 bytes still fit a short string,
    // 65536 need the long form.
    if (utf8.size() > 0xFFFF) {
        out.append(char(LongString));
        putU32(out, quint32(utf8.size()));
    } else {
        out.append(char(String));
        putU16(out, quint16(utf8.size()));
    }
    out.append(utf8);
}

bool Amf0::decode(const QByteArray &data, int &pos, QVariant &out, QString *error)
{
    // A position at the very end passes this check and then fails in the reader as data that ends
    // early.
    if (pos < 0 || pos > data.size()) {
        if (error)
            *error = QStringLiteral("AMF0 offset %1 outside the data").arg(pos);
        return false;
    }
    Amf0Reader reader(data, pos);
    QVariant v;
    if (!reader.value(v, 0)) {
        if (error)
            *error = reader.error();
        return false;
    }
    // Both results are assigned only after success, which keeps the promise that a failure changes
    // neither.
    out = v;
    pos = reader.position();
    return true;
}

bool Amf0::decodeAll(const QByteArray &data, QVariantList &out, QString *error)
{
    QVariantList values;
    int pos = 0;
    // Each success consumes at least the marker byte, so the loop ends. Every value gets its own
    // reader, so references do not reach across values. Empty data gives an empty list.
    while (pos < data.size()) {
        QVariant v;
        if (!decode(data, pos, v, error))
            return false;
        values.append(v);
    }
    out = values;
    return true;
}
