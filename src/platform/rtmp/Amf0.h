#pragma once

#include "platform/rtmp/AmfEcmaArray.h"
#include "platform/rtmp/AmfTypedObject.h"
#include "platform/rtmp/AmfUndefined.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

// AMF0 to and from QVariant.
//   number <-> double (any numeric QVariant encodes as a number)
//   Boolean <-> bool, string and long string <-> QString
//   object <-> QVariantMap, ECMA array <-> AmfEcmaArray, typed object <-> AmfTypedObject
//   strict array <-> QVariantList, date <-> QDateTime (UTC)
//   null <-> QVariant::fromValue(nullptr) (an invalid QVariant also encodes as null)
//   undefined <-> AmfUndefined
// A value behind the AMF3 marker is decoded for the plain subset peers send
// (undefined, null, Booleans, integers, doubles, strings, arrays, anonymous
// objects); anything else behind it is refused.
// Decoding never trusts a length: nesting, lengths and references are checked
// against the data before anything is allocated.
class Amf0
{
public:
    enum Marker : quint8
    {
        Number = 0x00,
        Boolean = 0x01,
        String = 0x02,
        Object = 0x03,
        MovieClip = 0x04,
        Null = 0x05,
        Undefined = 0x06,
        Reference = 0x07,
        EcmaArray = 0x08,
        ObjectEnd = 0x09,
        StrictArray = 0x0A,
        Date = 0x0B,
        LongString = 0x0C,
        Unsupported = 0x0D,
        RecordSet = 0x0E,
        XmlDocument = 0x0F,
        TypedObject = 0x10,
        Amf3 = 0x11,
    };

    static constexpr int MaxDepth = 64;
    // The most a decoded value may grow to when its references are written out again.
    static constexpr qint64 MaxExpandedSize = 16 * 1024 * 1024;

    static QByteArray encode(const QVariant &value);
    static QByteArray encodeList(const QVariantList &values);
    static void encodeTo(QByteArray &out, const QVariant &value);

    // Decodes one value at pos and moves pos past it. On failure pos is left
    // where it was, out is untouched and *error says why.
    static bool decode(const QByteArray &data, int &pos, QVariant &out, QString *error);
    // Decodes values until the data ends; fails as a whole on any bad value.
    static bool decodeAll(const QByteArray &data, QVariantList &out, QString *error);

    static QVariant null() { return QVariant::fromValue(nullptr); }
    static QVariant undefined() { return QVariant::fromValue(AmfUndefined{}); }
    static bool isNull(const QVariant &v);
};
