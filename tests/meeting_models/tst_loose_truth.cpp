/*
 * Checks how loosely typed values become firm ones: truth values, whole degrees, streams, live
 * entries, showable documents and a resume position. The truth test runs once for each row of its
 * data table, while the other tests build their input in place. No test leaves state for another,
 * so they can run in any order. The play-head test replaces the clock with a local variable and so
 * needs no waiting.
 */
#include "broadcaster/model/DocumentPlayhead.h"
#include "broadcaster/model/LiveStreamEntry.h"
#include "broadcaster/model/LooseTruth.h"
#include "broadcaster/model/SharedDocumentState.h"
#include "broadcaster/model/Stream.h"
#include "platform/rtmp/AmfUndefined.h"

#include <QtTest>

#include <limits>

class tst_LooseTruth : public QObject
{
    Q_OBJECT
private slots:
    void truth_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        // The enum values are held as int because the column is declared int; the type streamed
        // into a row has to match its column.
        const int T = LooseTruth::True, F = LooseTruth::False, N = LooseTruth::Neither;
        QTest::newRow("true") << QVariant(true) << T;
        QTest::newRow("false") << QVariant(false) << F;
        QTest::newRow("1") << QVariant(1.0) << T;
        QTest::newRow("int 1") << QVariant(1) << T;
        QTest::newRow("0") << QVariant(0.0) << F;
        // Only 0 and 1 count among numbers, so 2 and NaN are neither true nor false.
        QTest::newRow("2") << QVariant(2.0) << N;
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << N;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << T;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << F;
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << F;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << F;
        // Text is judged as a number: "1" is true, "0" and blank text are false, and the words
        // "true" and "false" are neither.
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << N;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << N;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << N;
        QTest::newRow("undefined") << QVariant::fromValue(AmfUndefined()) << N;
        // Null, undefined and an invalid QVariant are three different inputs, and none of them may
        // pass for false.
        QTest::newRow("missing") << QVariant() << N;
        QTest::newRow("object") << QVariant(QVariantMap{{"a", 1}}) << N;
    }
    void truth()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QCOMPARE(int(LooseTruth::of(value)), expected);
        // An empty argument list has no first value and gives Neither, which callers have to tell
        // apart from a plain false.
        QCOMPARE(LooseTruth::ofFirst({}), LooseTruth::Neither);
    }

    void degreesAndFields()
    {
        // The fraction is cut towards zero, not rounded or floored: 45.7 gives 45 and -89.6 gives
        // -89. What is not a finite number gives 0.
        QCOMPARE(LooseTruth::wholeDegrees(45.7), 45);
        QCOMPARE(LooseTruth::wholeDegrees(-89.6), -89);
        QCOMPARE(LooseTruth::wholeDegrees(std::numeric_limits<double>::infinity()), 0);
        QCOMPARE(LooseTruth::wholeDegrees(std::numeric_limits<double>::quiet_NaN()), 0);
        QCOMPARE(LooseTruth::wholeDegrees(QStringLiteral("ninety")), 0);
        QCOMPARE(LooseTruth::wholeDegrees(QVariant()), 0);
        // A field follows another rule than of(): the text "x" counts as true here, and a missing
        // key is simply false.
        const QVariantMap e{{"a", true}, {"b", 0.0}, {"c", "x"}, {"d", ""}};
        QVERIFY(LooseTruth::field(e, "a"));
        QVERIFY(!LooseTruth::field(e, "b"));
        QVERIFY(LooseTruth::field(e, "c"));
        QVERIFY(!LooseTruth::field(e, "d"));
        QVERIFY(!LooseTruth::field(e, "missing"));
    }

    void streamFromEntry()
    {
        const QVariantMap entries{
            {"s_h", QVariantMap{{"streamName", "s_h"},
                                {"streamType", "HOST"},
                                {"clientId", "7"},
                                {"audioMuted", true},
                                {"rotationAngle", 45.7}}},
            {"s_c", QVariantMap{{"streamName", "s_c"}, {"clientId", "8"}, {"mutedPermanently", true}}},
            {"own", QVariantMap{{"streamName", "own"}, {"streamType", "candidate"}, {"clientId", "9"}}},
            {"noname", QVariantMap{{"streamType", "host"}}},
            {"junk", QStringLiteral("not an entry")}};
        // The third argument is the user's own stream name. It matters only when it equals the
        // requested one, as with "own" below, where the entry's client id "9" gives way to the
        // invalid id.
        const auto h = Stream::fromEntry(entries, "s_h", "own");
        QVERIFY(h && h->isHost());
        QCOMPARE(h->rotationAngle(), 45);
        QVERIFY(h->isMuted());
        QCOMPARE(h->clientId(), "7");
        const auto c = Stream::fromEntry(entries, "s_c", "own");
        QVERIFY(c && !c->isHost() && c->isMutedPermanently());
        QCOMPARE(Stream::fromEntry(entries, "own", "own")->clientId(), AppConstants::INVALID_CLIENT_ID);
        // No stream results from an entry without a stream name, a value that is not a map, an
        // absent key or an empty name.
        QVERIFY(!Stream::fromEntry(entries, "noname", "own"));
        QVERIFY(!Stream::fromEntry(entries, "junk", "own"));
        QVERIFY(!Stream::fromEntry(entries, "gone", "own"));
        QVERIFY(!Stream::fromEntry(entries, "", "own"));
    }

    void liveEntryDefaults()
    {
        // Absent fields and an angle that is not a number fall back to an empty name, 0 and false.
        const LiveStreamEntry e = LiveStreamEntry::fromValue(QVariantMap{{"rotationAngle", "x"}});
        QCOMPARE(e.userName, QString());
        QCOMPARE(e.rotationAngle, 0);
        QVERIFY(!e.audioMuted && !e.mutedPermanently);
    }

    void documentRecords()
    {
        QVERIFY(SharedDocumentState::isShowable({{"url", "http://x/p1.png"}, {"docType", "image"}}));
        QVERIFY(!SharedDocumentState::isShowable({{"url", ""}, {"docType", "image"}}));
        QVERIFY(!SharedDocumentState::isShowable({{"docType", "video"}}));
        // A list of addresses needs at least one that is not empty: {"", "b"} is showable, {} and
        // {""} are not.
        QVERIFY(!SharedDocumentState::isShowable({{"url", QVariantList{}}}));
        QVERIFY(!SharedDocumentState::isShowable({{"url", QVariantList{""}}}));
        QVERIFY(SharedDocumentState::isShowable({{"url", QVariantList{"", "b"}}}));
    }

    void playheadKeepsTheFirstStop()
    {
        qint64 now = 1000000;
        DocumentPlayhead p;
        // The clock is captured by reference, so adding to now moves the play-head's time on by
        // that many milliseconds.
        p.setClock([&now] { return now; });
        // With nothing kept, the caller's own position comes back unchanged.
        QCOMPARE(p.takeResumePosition(12), 12.0);
        p.keep(40.9);
        now += 5000;
        // The phone put the document away first; the suspend's stop keeps the first values.
        p.keep(0);
        now += 2500;
        // The kept position and the time passed are each cut to whole seconds before they are
        // added: 40.9 gives 40, 7500 ms gives 7, together 47. Adding first would give 48. Taking
        // the position also clears it, so the next call returns its argument.
        QCOMPARE(p.takeResumePosition(3), 47.0);
        QVERIFY(!p.isKept());
        QCOMPARE(p.takeResumePosition(3), 3.0);
    }
};

QTEST_GUILESS_MAIN(tst_LooseTruth)
#include "tst_loose_truth.moc"
