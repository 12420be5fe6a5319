/*
 * Parses small FLV files assembled from hex and checks the resulting tags, or the exact error text
 * when the bytes are malformed.
 */
#include "platform/rtmp/FlvReader.h"

#include <QTest>

class TestFlvReader : public QObject
{
    Q_OBJECT

private slots:
    void tags();
    void malformed_data();
    void malformed();
};

static QByteArray hex(const char *h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// Nine header bytes plus the four-byte size of the non-existent previous tag, so the first tag
// starts at offset 13, the offset the error texts below quote.
static const char *kHeader = "464c5601 05 00000009 00000000";

void TestFlvReader::tags()
{
    // An audio tag at 0 ms and a video tag whose timestamp uses the extension byte.
    const QByteArray file = hex(kHeader) + hex("08 000002 000000 00 000000 b2aa 0000000d") +
                            hex("09 000001 000010 01 000000 17 0000000c");
    QList<FlvReader::Tag> tags;
    QString error;
    QVERIFY2(FlvReader::parse(file, tags, &error), qPrintable(error));
    QCOMPARE(tags.size(), 2);
    QCOMPARE(tags[0].type, quint8(8));
    QCOMPARE(tags[0].body, hex("b2aa"));
    QCOMPARE(tags[1].type, quint8(9));
    // The extension byte supplies the top eight bits: 0x01 << 24 | 0x000010.
    QCOMPARE(tags[1].timestamp, 0x01000010u);
    QCOMPARE(tags[1].body, hex("17"));
}

void TestFlvReader::malformed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("not flv") << QByteArray("GIF89a....") << "not an FLV file";
    // The size is read as unsigned; as a signed number it would be -1 and might slip past a
    // comparison with the file length.
    QTest::newRow("header size") << hex("464c5601 05 ffffffff 00000000")
                                 << "FLV header size 4294967295 is invalid";
    QTest::newRow("short tag header")
        << hex(kHeader) + hex("08 0000") << "FLV tag header truncated at offset 13";
    QTest::newRow("tag past the end") << hex(kHeader) + hex("08 ffffff 000000 00 000000 b2")
                                      << "FLV tag of 16777215 bytes at offset 13 runs past the end";
}

void TestFlvReader::malformed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QList<FlvReader::Tag> tags;
    QString actual;
    QVERIFY(!FlvReader::parse(file, tags, &actual));
    QCOMPARE(actual, error);
    // No row contains a complete tag, so the list must stay empty.
    QVERIFY(tags.isEmpty());
}

QTEST_GUILESS_MAIN(TestFlvReader)
#include "tst_flvreader.moc"
