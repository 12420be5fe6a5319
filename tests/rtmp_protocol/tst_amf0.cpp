/*
 * Tests the AMF0 codec, and the AMF3 values that marker 0x11 embeds in it, from both sides. Values
 * go through encode and decode, fixed byte strings pin the wire format, and broken input must give
 * an exact error and offset. The later tests build large inputs in code to reach the limits on
 * nesting and on what references expand to. Decoding moves the position only on success, so
 * several checks reuse one position variable and reset it only after a decode that worked.
 */
#include "platform/rtmp/Amf0.h"

#include <QDateTime>
#include <QTest>
#include <QtEndian>

class TestAmf0 : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void wireBytes_data();
    void wireBytes();
    void decodeSpecial_data();
    void decodeSpecial();
    void malformed_data();
    void malformed();
    void deepNesting();
    void referencesCannotBlowUp();
    void decodeAllStopsOnError();
};

// Spaces only group the digits by field, so the rows can be read against the format.
static QByteArray hex(const char *h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

void TestAmf0::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QVariantMap nested{{"a", 1.0}, {"b", QVariantList{true, QStringLiteral("x"), Amf0::null()}}};
    // An ECMA array has its own type, because a plain map is written as an object with a different
    // marker.
    AmfEcmaArray ecma;
    ecma.values = {{"0", 5.0}, {"name", QStringLiteral("ü")}};
    AmfTypedObject typed;
    typed.className = "flex.Msg";
    typed.values = {{"body", nested}, {"u", Amf0::undefined()}};

    QTest::newRow("zero") << QVariant(0.0);
    QTest::newRow("negative fraction") << QVariant(-1.5);
    QTest::newRow("huge") << QVariant(1e300);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("empty string") << QVariant(QString());
    QTest::newRow("unicode string") << QVariant(QStringLiteral("héllo \u4e16"));
    // 70000 bytes do not fit the 16-bit length of a normal string, at most 65535, so this row
    // needs the long form with a 32-bit length.
    QTest::newRow("long string") << QVariant(QString(70000, QLatin1Char('z')));
    QTest::newRow("null") << Amf0::null();
    QTest::newRow("undefined") << Amf0::undefined();
    QTest::newRow("empty object") << QVariant(QVariantMap());
    QTest::newRow("nested object") << QVariant(nested);
    QTest::newRow("ecma array") << QVariant::fromValue(ecma);
    QTest::newRow("empty ecma array") << QVariant::fromValue(AmfEcmaArray());
    QTest::newRow("strict array") << QVariant(QVariantList{1.0, QVariantMap{{"k", false}}, QVariantList{}});
    QTest::newRow("date") << QVariant(QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    QTest::newRow("typed object") << QVariant::fromValue(typed);
}

void TestAmf0::roundTrip()
{
    QFETCH(QVariant, value);
    const QByteArray bytes = Amf0::encode(value);
    int pos = 0;
    QVariant out;
    QString error;
    QVERIFY2(Amf0::decode(bytes, pos, out, &error), qPrintable(error));
    // The decoder must use up exactly what the encoder wrote, or the next value in a list would
    // start at the wrong place.
    QCOMPARE(pos, bytes.size());
    // Compared separately because QVariant can find values of different number types equal: an int
    // 1 and a double 1.0, for example.
    QCOMPARE(out.metaType(), value.metaType());
    QCOMPARE(out, value);
}

void TestAmf0::wireBytes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("number") << QVariant(1.0) << hex("00 3ff0000000000000");
    // AMF0 has one number type, a big-endian double, so an int loses its type on the wire.
    QTest::newRow("int as number") << QVariant(2) << hex("00 4000000000000000");
    QTest::newRow("bool") << QVariant(true) << hex("01 01");
    QTest::newRow("string") << QVariant(QStringLiteral("ab")) << hex("02 0002 6162");
    // Marker 03, then the key as a 16-bit length and its text, then the value 01 01. An empty key
    // followed by 09 ends the object.
    QTest::newRow("object") << QVariant(QVariantMap{{"a", true}}) << hex("03 0001 61 0101 0000 09");
    QTest::newRow("null") << Amf0::null() << hex("05");
    QTest::newRow("invalid is null") << QVariant() << hex("05");
    QTest::newRow("undefined") << Amf0::undefined() << hex("06");
    QTest::newRow("ecma array") << QVariant::fromValue(AmfEcmaArray{{{"a", Amf0::null()}}})
                                << hex("08 00000001 0001 61 05 0000 09");
    QTest::newRow("strict array") << QVariant(QVariantList{Amf0::null()}) << hex("0a 00000001 05");
    QTest::newRow("string list") << QVariant(QStringList{"a"}) << hex("0a 00000001 02 0001 61");
    // A date is a double of milliseconds since 1970 followed by a 16-bit time zone, written as 0.
    QTest::newRow("date") << QVariant(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
                          << hex("0b 0000000000000000 0000");
    QTest::newRow("typed object") << QVariant::fromValue(AmfTypedObject{"C", {}})
                                  << hex("10 0001 43 0000 09");
}

void TestAmf0::wireBytes()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    // As spaced hex, a mismatch shows readable bytes in the test log.
    QCOMPARE(Amf0::encode(value).toHex(' '), bytes.toHex(' '));
}

// These rows start from bytes, to cover forms that a peer may send and the encoding tests above do
// not produce, such as references and AMF3.
void TestAmf0::decodeSpecial_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");
    const QVariantMap a{{"a", 1.0}};
    // The count says 0 yet one member follows; the end marker decides where the array stops.
    QTest::newRow("ecma count is only a hint")
        << hex("08 00000000 0001 61 003ff0000000000000 0000 09") << QVariant::fromValue(AmfEcmaArray{a});
    // Objects and arrays are numbered in the order they begin. The outer array is 0 and the object
    // 1, so 07 0001 repeats the object.
    QTest::newRow("reference to an earlier object")
        << hex("0a 00000002 03 0001 61 003ff0000000000000 0000 09 07 0001") << QVariant(QVariantList{a, a});
    // The double is 1000.0 and the zone ffc4 is -60. The zone is read past but does not shift the
    // time.
    QTest::newRow("date with time zone")
        << hex("0b 408f400000000000 ffc4") << QVariant(QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
    QTest::newRow("long string marker") << hex("0c 00000002 6869") << QVariant(QStringLiteral("hi"));
    QTest::newRow("amf3 integer") << hex("11 04 05") << QVariant(5.0);
    // AMF3 integers have 29 bits: seven from each of the first three bytes and eight from the
    // fourth. All ones is -1.
    QTest::newRow("amf3 negative integer") << hex("11 04 ffffffff") << QVariant(-1.0);
    // The largest positive one, 2^28 - 1; one more would set the sign bit.
    QTest::newRow("amf3 large integer") << hex("11 04 bfffffff") << QVariant(268435455.0);
    QTest::newRow("amf3 double") << hex("11 05 3ff8000000000000") << QVariant(1.5);
    // In AMF3 lengths the low bit means "inline" and the rest is the count: 05 is two elements.
    // The 01 after it is an empty key, which ends the named part before the elements.
    QTest::newRow("amf3 booleans") << hex("11 09 05 01 02 03") << QVariant(QVariantList{false, true});
    QTest::newRow("amf3 null and undefined")
        << hex("11 09 05 01 01 00") << QVariant(QVariantList{Amf0::null(), Amf0::undefined()});
    QTest::newRow("amf3 string") << hex("11 06 07 616263") << QVariant(QStringLiteral("abc"));
    // 06 00 has the low bit clear, so it is a reference to string 0. The empty key before it takes
    // no number in the string table.
    QTest::newRow("amf3 string reference")
        << hex("11 09 05 01 06 03 61 06 00")
        << QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("a")});
    // 0b announces inline traits, dynamic, with no sealed members. 01 is an empty class name, then
    // come key and value pairs up to an empty key.
    QTest::newRow("amf3 dynamic object") << hex("11 0a 0b 01 03 61 04 01 01") << QVariant(a);
    // 13 hex shifted right by four gives one sealed member, whose name stands in the traits. The
    // second object's 01 refers to traits 0, so only its value follows.
    QTest::newRow("amf3 sealed object with traits reference")
        << hex("11 09 05 01 0a 13 01 03 61 04 01 0a 01 04 01") << QVariant(QVariantList{a, a});
    // 02 is reference 1: the array around both objects took number 0.
    QTest::newRow("amf3 object reference")
        << hex("11 09 05 01 0a 0b 01 03 61 04 01 01 0a 02") << QVariant(QVariantList{a, a});
    // An array with a named part becomes an ECMA array, and its dense elements get their index as
    // key, here "0".
    QTest::newRow("amf3 mixed array")
        << hex("11 09 03 03 61 04 01 01 02") << QVariant::fromValue(AmfEcmaArray{{{"a", 1.0}, {"0", false}}});
}

void TestAmf0::decodeSpecial()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);
    int pos = 0;
    QVariant out;
    QString error;
    QVERIFY2(Amf0::decode(bytes, pos, out, &error), qPrintable(error));
    QCOMPARE(pos, bytes.size());
    QCOMPARE(out, expected);
}

// Input that ends early is reported at the offset where the data ends. Other errors point at the
// marker of the value at fault, except a string reference, which is reported just after the
// marker, since strings also serve as keys without one.
void TestAmf0::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "AMF0 data ends early at offset 0";
    QTest::newRow("short number") << hex("00 3ff0") << "AMF0 data ends early at offset 3";
    QTest::newRow("short string") << hex("02 0005 61") << "AMF0 data ends early at offset 4";
    QTest::newRow("long string length beyond data")
        << hex("0c ffffffff 61") << "AMF0 data ends early at offset 6";
    QTest::newRow("short boolean") << hex("01") << "AMF0 data ends early at offset 1";
    QTest::newRow("date without time zone")
        << hex("0b 0000000000000000 00") << "AMF0 data ends early at offset 10";
    QTest::newRow("ecma array without count") << hex("08 0000") << "AMF0 data ends early at offset 3";
    QTest::newRow("typed object cut in its class name")
        << hex("10 0005 43") << "AMF0 data ends early at offset 4";
    QTest::newRow("short reference") << hex("07 00") << "AMF0 data ends early at offset 2";
    QTest::newRow("object end where a value belongs")
        << hex("03 0001 61 09") << "AMF0 object end out of place at offset 4";
    QTest::newRow("object without end") << hex("03 0001 61 05") << "AMF0 data ends early at offset 5";
    QTest::newRow("property without value") << hex("03 0001 61") << "AMF0 data ends early at offset 4";
    // The count is checked against the bytes that are left, so four bytes of input cannot ask for
    // four billion elements.
    QTest::newRow("huge strict array")
        << hex("0a ffffffff 05") << "AMF0 strict array of 4294967295 elements exceeds the data at offset 0";
    QTest::newRow("stray object end") << hex("09") << "AMF0 object end out of place at offset 0";
    QTest::newRow("unknown marker") << hex("12") << "unknown AMF0 type 0x12 at offset 0";
    QTest::newRow("movie clip") << hex("04") << "unsupported AMF0 type 0x04 at offset 0";
    QTest::newRow("record set in array") << hex("0a 00000001 0e") << "unsupported AMF0 type 0x0e at offset 5";
    QTest::newRow("reference out of range") << hex("07 0000") << "AMF0 reference 0 out of range at offset 0";
    // The object has number 0 from its start, so its own member can name it while it is still
    // being read. Accepting that would make a value that contains itself.
    QTest::newRow("cyclic reference")
        << hex("03 0001 61 07 0000 0000 09") << "AMF0 reference 0 to an unfinished value at offset 4";
    // 7ff8000000000000 is NaN, which has no place in time.
    QTest::newRow("nan date") << hex("0b 7ff8000000000000 0000") << "AMF0 date out of range at offset 0";
    QTest::newRow("amf3 truncated") << hex("11") << "AMF3 data ends early at offset 1";
    QTest::newRow("amf3 short integer") << hex("11 04 ff") << "AMF3 data ends early at offset 3";
    QTest::newRow("amf3 short double") << hex("11 05 3ff0") << "AMF3 data ends early at offset 4";
    QTest::newRow("amf3 object cut before a value")
        << hex("11 0a 0b 01 03 61") << "AMF3 data ends early at offset 6";
    QTest::newRow("amf3 short string") << hex("11 06 0b 61") << "AMF3 data ends early at offset 4";
    QTest::newRow("amf3 byte array") << hex("11 0c 03 00") << "unsupported AMF3 type 0x0c at offset 1";
    QTest::newRow("amf3 date") << hex("11 08 01 0000000000000000")
                               << "unsupported AMF3 type 0x08 at offset 1";
    QTest::newRow("amf3 xml document") << hex("11 07 03 61") << "unsupported AMF3 type 0x07 at offset 1";
    QTest::newRow("amf3 xml") << hex("11 0b 03 61") << "unsupported AMF3 type 0x0b at offset 1";
    QTest::newRow("amf3 vector") << hex("11 0d 03 00 00000001") << "unsupported AMF3 type 0x0d at offset 1";
    QTest::newRow("amf3 dictionary") << hex("11 11 01 00") << "unsupported AMF3 type 0x11 at offset 1";
    // The same traits as an anonymous object but with the class name "C"; that name alone gets it
    // refused.
    QTest::newRow("amf3 typed object")
        << hex("11 0a 13 03 43 03 61 04 01") << "AMF3 typed object at offset 1 is not supported";
    QTest::newRow("amf3 typed object in an array")
        << hex("11 09 03 01 0a 03 03 43") << "AMF3 typed object at offset 4 is not supported";
    QTest::newRow("amf3 unknown") << hex("11 20") << "unknown AMF3 type 0x20 at offset 1";
    QTest::newRow("amf3 externalizable")
        << hex("11 0a 07 03 43") << "AMF3 externalizable object at offset 1 is not supported";
    QTest::newRow("amf3 string reference")
        << hex("11 06 02") << "AMF3 string reference 1 out of range at offset 2";
    QTest::newRow("amf3 object reference")
        << hex("11 0a 00") << "AMF3 object reference 0 out of range at offset 1";
    QTest::newRow("amf3 traits reference")
        << hex("11 0a 01") << "AMF3 traits reference 0 out of range at offset 1";
    // bfffffff reads as 268435455; without the inline bit that leaves 134217727 elements.
    QTest::newRow("amf3 huge array") << hex("11 09 bfffffff 01")
                                     << "AMF3 array of 134217727 elements exceeds the data at offset 1";
    // The length reads as fffff3 hex. Its low four bits are flags, which leaves fffff hex, 1048575
    // sealed members.
    QTest::newRow("amf3 huge sealed count")
        << hex("11 0a 83fffff3 01") << "AMF3 object of 1048575 members exceeds the data at offset 1";
}

void TestAmf0::malformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    int pos = 0;
    // A value no row could produce, to show that a failed decode leaves both the output and the
    // position as they were.
    QVariant out = QStringLiteral("untouched");
    QString actual;
    QVERIFY(!Amf0::decode(bytes, pos, out, &actual));
    QCOMPARE(actual, error);
    QCOMPARE(pos, 0);
    QCOMPARE(out, QVariant(QStringLiteral("untouched")));
}

void TestAmf0::deepNesting()
{
    // Arrays within arrays far beyond the limit: refused at the first level too deep.
    QByteArray bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += hex("0a 00000001");
    bytes += hex("05");
    int pos = 0;
    QVariant out;
    QString error;
    QVERIFY(!Amf0::decode(bytes, pos, out, &error));
    // Each array header takes 5 bytes and the outermost array is level 0, so the first one refused
    // is level 65, at offset 325.
    QCOMPARE(error, QStringLiteral("AMF0 nesting deeper than 64 levels at offset %1").arg(65 * 5));

    QByteArray amf3 = hex("11");
    // 09 03 01 is an AMF3 array of one element with no named part. The position needs no reset, as
    // the failed decode left it at 0.
    for (int i = 0; i < 10000; ++i)
        amf3 += hex("09 03 01");
    QVERIFY(!Amf0::decode(amf3, pos, out, &error));
    QVERIFY2(error.startsWith("AMF3 nesting deeper than 64 levels"), qPrintable(error));

    // A reference nests as deep as what it stands for: 40 levels referred to from 30 levels down
    // would be written out 70 deep (and chains of them deeper still), so it is refused; from 20 down
    // it fits.
    const auto nested = [](int levels, const QByteArray &level, const QByteArray &inner) {
        QByteArray b;
        for (int i = 0; i < levels; ++i)
            b += level;
        return b + inner;
    };
    for (const int down : {30, 20}) {
        // The outer array is reference 0 and the top of the 40-level chain is 1, which the second
        // chain points to from its bottom. 30 + 40 is over the limit of 64, 20 + 40 is not.
        const QByteArray amf0 = hex("0a 00000002") + nested(40, hex("0a 00000001"), hex("05")) +
                                nested(down, hex("0a 00000001"), hex("07 0001"));
        pos = 0;
        const bool fits = down == 20;
        QCOMPARE(Amf0::decode(amf0, pos, out, &error), fits);
        if (!fits)
            QVERIFY2(error.startsWith("AMF0 reference 1 nests deeper than 64 levels"), qPrintable(error));
        // The same shape in AMF3: 09 02 is a reference to object 1.
        const QByteArray amf3 = hex("11 09 05 01") + nested(40, hex("09 03 01"), hex("01")) +
                                nested(down, hex("09 03 01"), hex("09 02"));
        pos = 0;
        QCOMPARE(Amf0::decode(amf3, pos, out, &error), fits);
        if (!fits)
            QVERIFY2(error.startsWith("AMF3 reference 1 nests deeper than 64 levels"), qPrintable(error));
        // What was read is written and read back alike.
        if (fits) {
            pos = 0;
            // Written out, the reference becomes a full copy, so this also shows that the decoder
            // accepts nothing that would come back too deep.
            QVERIFY(Amf0::decode(Amf0::encode(out), pos, out, &error));
        }
    }
}

static QByteArray u32(quint32 v)
{
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}

void TestAmf0::referencesCannotBlowUp()
{
    int pos = 0;
    QVariant out;
    QString error;
    // A 60 KB object referenced 300 times would be written out as 18 MB.
    QByteArray linear =
        hex("0a") + u32(301) + hex("03 0001 73 02 ea60") + QByteArray(60000, 'x') + hex("0000 09");
    for (int i = 0; i < 300; ++i)
        linear += hex("07 0001");
    QVERIFY(!Amf0::decode(linear, pos, out, &error));
    // Array header and object take 60015 bytes, and 278 references of 3 bytes bring that to 60849,
    // where the 279th starts. With the object itself it would make 280 copies of 60010 bytes,
    // 16802800 in all and over the cap; 279 copies are 16742790.
    QCOMPARE(error, QStringLiteral("AMF0 references expand the data beyond 16777216 bytes at offset 60849"));
    // 250 references are fine and decode to the same object each time.
    QByteArray fewer = hex("0a") + u32(251) + linear.mid(5, 60010 + 250 * 3);
    QVERIFY2(Amf0::decode(fewer, pos, out, &error), qPrintable(error));
    QCOMPARE(out.toList().size(), 251);
    QCOMPARE(out.toList().last(), out.toList().first());

    // Each level refers twice to the one below: a few hundred bytes standing for 50 MB.
    QByteArray doubling = hex("0a") + u32(20) + hex("0a 00000001 02 0064") + QByteArray(100, 'y');
    // The outer array is 0, so its element number n has reference n. Each new array points twice
    // at the one before it, which doubles the size: 19 doublings of a 100-byte string pass 50 MB.
    for (quint16 level = 1; level < 20; ++level) {
        QByteArray ref(3, Qt::Uninitialized);
        ref[0] = 0x07;
        qToBigEndian(level, ref.data() + 1);
        doubling += hex("0a 00000002") + ref + ref;
    }
    // The decode of the shorter list succeeded and moved the position to its end.
    pos = 0;
    QVERIFY(!Amf0::decode(doubling, pos, out, &error));
    QVERIFY2(error.startsWith("AMF0 references expand the data beyond 16777216 bytes"), qPrintable(error));

    // The same through AMF3 string references.
    QByteArray amf3 = hex("11 09 86 23 01 06 87 a9 41") + QByteArray(60000, 'z');
    for (int i = 0; i < 400; ++i)
        amf3 += hex("06 00");
    pos = 0;
    QVERIFY(!Amf0::decode(amf3, pos, out, &error));
    QVERIFY2(error.startsWith("AMF3 references expand the data beyond 16777216 bytes"), qPrintable(error));

    // And through traits references: every object sharing the traits writes the 60 KB member name again.
    QByteArray traits = hex("11 09 86 23 01 0a 13 01 87 a9 41") + QByteArray(60000, 'n') + hex("01");
    for (int i = 0; i < 400; ++i)
        traits += hex("0a 01 01");
    pos = 0;
    QVERIFY(!Amf0::decode(traits, pos, out, &error));
    QVERIFY2(error.startsWith("AMF3 references expand the data beyond 16777216 bytes"), qPrintable(error));
}

// Decoding a list replaces what the output held: "before" is gone after the first call.
void TestAmf0::decodeAllStopsOnError()
{
    QVariantList out{QStringLiteral("before")};
    QString error;
    const QByteArray good = Amf0::encodeList({QStringLiteral("connect"), 1.0, Amf0::null()});
    QVERIFY(Amf0::decodeAll(good, out, &error));
    QCOMPARE(out, (QVariantList{QStringLiteral("connect"), 1.0, Amf0::null()}));

    // 02 00 is a string marker with half a length. The offset counts from the start of the whole
    // list, not of the failing value.
    QVERIFY(!Amf0::decodeAll(good + hex("02 00"), out, &error));
    QCOMPARE(error, QStringLiteral("AMF0 data ends early at offset %1").arg(good.size() + 2));
    QCOMPARE(out.size(), 3);
}

QTEST_GUILESS_MAIN(TestAmf0)
#include "tst_amf0.moc"
