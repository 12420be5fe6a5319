#include <QtTest>

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/RtmpCommand.h"

// The seeds that start the fuzzer at the readers' limits still reach them: a change of the
// format or of a limit that leaves a seed short of its limit fails here, not silently in fuzzing.
class tst_FuzzSeeds : public QObject
{
    Q_OBJECT

    static QByteArray seed(const QString &name)
    {
        QFile f(QStringLiteral(KERLO_SOURCE_DIR "/tests/rtmp_fuzz/corpus/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().mid(1); // the first byte picks the reader
    }

private slots:
    void amfSeedsReachTheirLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error"); // empty: decodes
        QTest::newRow("AMF0 references") << "amf0_reference"
                                         << "";
        QTest::newRow("AMF0 reference to itself") << "amf0_reference_unfinished"
                                                  << "AMF0 reference 0 to an unfinished value";
        QTest::newRow("AMF0 reference out of range") << "amf0_reference_range"
                                                     << "AMF0 reference 5 out of range";
        QTest::newRow("AMF0 expansion cap") << "amf0_expansion_cap"
                                            << "AMF0 references expand the data beyond";
        QTest::newRow("AMF0 depth") << "amf0_depth"
                                    << "AMF0 nesting deeper than 64 levels";
        QTest::newRow("AMF3 references") << "amf3_reference"
                                         << "AMF3 reference 0 to an unfinished value";
        QTest::newRow("AMF3 expansion cap") << "amf3_expansion_cap"
                                            << "AMF3 references expand the data beyond";
        QTest::newRow("AMF3 depth") << "amf3_depth"
                                    << "AMF3 nesting deeper than 64 levels";
        // Found by fuzzing: references that nest deeper than the limit once written out.
        QTest::newRow("AMF3 reference depth") << "amf3_reference_depth"
                                              << "nests deeper than 64 levels";
    }

    void amfSeedsReachTheirLimit()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QByteArray data = seed(name);
        QVERIFY(!data.isEmpty());
        QVariantList values;
        QString message;
        QCOMPARE(Amf0::decodeAll(data, values, &message), error.isEmpty());
        QVERIFY2(message.contains(error), qPrintable(message));
        if (name == QLatin1String("amf0_reference")) {
            // A value and references to it: the same map each time.
            const QVariantList list = values.value(0).toList();
            QCOMPARE(list.size(), 3);
            QCOMPARE(list[0].toMap().value(QStringLiteral("b")).toString(), QStringLiteral("text"));
            QCOMPARE(list[1], list[0]);
            QCOMPARE(list[2].toList(), QVariantList({list[0], list[0]}));
        } else if (name == QLatin1String("amf3_reference")) {
            // Read before the failing second value: an empty array, a reference to it, a string twice.
            int pos = 0;
            QVariant first;
            QVERIFY(Amf0::decode(data, pos, first, &message));
            const QVariantList list = first.toList();
            QCOMPARE(list.size(), 4);
            QCOMPARE(list[1], list[0]);
            QCOMPARE(list[2].toString(), QStringLiteral("abc"));
            QCOMPARE(list[3].toString(), QStringLiteral("abc"));
        }
    }

    void chunkAbortDropsTheUnfinishedMessage()
    {
        const QByteArray data = seed(QStringLiteral("chunks_abort")).mid(1); // past the step byte
        QVERIFY(!data.isEmpty());
        ChunkStreamReader reader;
        QVERIFY(reader.feed(data));
        QVERIFY(reader.hasMessage());
        const RtmpMessage m = reader.takeMessage();
        QVERIFY(!reader.hasMessage());
        RtmpCommand command;
        QVERIFY(RtmpCommand::decode(m, command, nullptr));
        QCOMPARE(command.name, QStringLiteral("_result"));
    }
};

QTEST_GUILESS_MAIN(tst_FuzzSeeds)
#include "tst_fuzz_seeds.moc"
