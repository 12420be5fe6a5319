/*
 * Checks how loosely typed JSON becomes typed values, first through the JsonConversion functions
 * and then through the Meeting and Host records built from them. The conversion tests feed small
 * JSON texts through valueOf(), while the record tests parse whole objects with objectOf(). The
 * record tests then rely on the same conventions: a null string, NaN, false or an invalid time
 * stands for a value that was not given. The last test works on a Host made directly and watches
 * the signals sent when its meeting list changes.
 */
#include <QtTest>

#include "broadcaster/model/Host.h"
#include "broadcaster/model/Meeting.h"
#include "broadcaster/model/MeetingType.h"
#include "broadcaster/util/JsonConversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTimeZone>

#include <cmath>
#include <memory>

namespace {
// Turns a JSON fragment into a value by parsing it as the member v of an object, because
// fromJson() accepts whole documents. The word missing is no JSON; it selects a lookup in an empty
// object, which yields an undefined value, distinct from JSON null.
QJsonValue valueOf(const char *json)
{
    // Wrapped so that bare values parse; "{}" stands for a missing key.
    const QByteArray doc = QByteArray("{\"v\":") + json + "}";
    if (QByteArray(json) == "missing")
        return QJsonObject().value(QStringLiteral("v"));
    return QJsonDocument::fromJson(doc).object().value(QStringLiteral("v"));
}

QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and reads the columns with QFETCH under the
// names given to addColumn.
class tst_HostRecords : public QObject
{
    Q_OBJECT
private slots:
    void textConversion_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("text") << "\"Ann's \\\"room\\\"\""
                              << "Ann's \"room\"" << false;
        QTest::newRow("empty text") << "\"\""
                                    << "" << false;
        QTest::newRow("whole number") << "12"
                                      << "12" << false;
        // 12345678901 is above 2147483647, so a conversion that passed through a 32-bit int would
        // lose the id.
        QTest::newRow("large id") << "12345678901"
                                  << "12345678901" << false;
        // A shortest-form floating-point format can write 100 as 1e+02, so this row pins plain
        // digits.
        QTest::newRow("hundred") << "100"
                                 << "100" << false;
        QTest::newRow("fraction") << "1.5"
                                  << "1.5" << false;
        QTest::newRow("negative") << "-7"
                                  << "-7" << false;
        QTest::newRow("Boolean") << "true"
                                 << "true" << false;
        QTest::newRow("missing") << "missing"
                                 << "" << true;
        QTest::newRow("null") << "null"
                              << "" << true;
        QTest::newRow("object") << "{\"a\":1}"
                                << "" << true;
    }
    void textConversion()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QFETCH(bool, isNull);
        const QString got = JsonConversion::text(valueOf(json.toUtf8().constData()));
        QCOMPARE(got, expected);
        // QString's == treats a null and an empty string as equal, so the comparison above cannot
        // tell "" from missing. The null state needs its own check.
        QCOMPARE(got.isNull(), isNull);
    }

    void numberConversion_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("number"); // NaN expected where the column holds NaN
        QTest::addColumn<int>("whole");
        const double nan = std::nan("");
        QTest::newRow("number") << "42" << 42.0 << 42;
        QTest::newRow("fraction cut") << "2.9" << 2.9 << 2;
        QTest::newRow("negative fraction cut") << "-2.9" << -2.9 << -2;
        QTest::newRow("numeric text") << "\" 17 \"" << 17.0 << 17;
        QTest::newRow("other text") << "\"seven\"" << nan << 0;
        // Empty text gives NaN rather than 0, so a caller can still see that no number was given.
        // wholeNumber() turns that NaN into 0.
        QTest::newRow("empty text") << "\"\"" << nan << 0;
        QTest::newRow("missing") << "missing" << nan << 0;
        QTest::newRow("null") << "null" << nan << 0;
        // 1e12 does not fit an int, and casting such a double directly is undefined in C++. The
        // expected result is therefore the largest int.
        QTest::newRow("huge") << "1e12" << 1e12 << std::numeric_limits<int>::max();
    }
    void numberConversion()
    {
        QFETCH(QString, json);
        QFETCH(double, number);
        QFETCH(int, whole);
        const QJsonValue v = valueOf(json.toUtf8().constData());
        const double got = JsonConversion::number(v);
        // NaN is unequal to everything under ==, itself included, so rows expecting it are checked
        // with isnan().
        if (std::isnan(number))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, number);
        QCOMPARE(JsonConversion::wholeNumber(v), whole);
    }

    void booleanConversion_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("text false is non-empty") << "\"false\"" << true;
        QTest::newRow("empty text") << "\"\"" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("non-zero") << "-3" << true;
        // An object counts as true even when it has no members, unlike empty text.
        QTest::newRow("object") << "{}" << true;
    }
    void booleanConversion()
    {
        QFETCH(QString, json);
        QFETCH(bool, expected);
        QCOMPARE(JsonConversion::boolean(valueOf(json.toUtf8().constData())), expected);
    }

    void meetingFromFullEntry()
    {
        // The entry mixes types on purpose: endTime is a number in text, candidateToken is a plain
        // number, and the two flags are a text and a zero. Each must still land in the field's own
        // type.
        const Meeting m = Meeting::fromJson(objectOf(R"({
            "title": "Quarterly review", "description": "Numbers and plans",
            "startTime": 1700000000000, "endTime": "1700003600000", "createdDate": -1,
            "deletedTime": 0, "timeZone": "(UTC+01:00) Amsterdam", "broadcastId": 4711,
            "publicChatAllowed": "false", "attendeeListAllowed": 0,
            "broadcastScopeId": "scope_9", "candidateToken": 123, "audienceToken": "a-tok",
            "hostToken": "h-tok", "type": 2 })"));
        QCOMPARE(m.title, QStringLiteral("Quarterly review"));
        QCOMPARE(m.description, QStringLiteral("Numbers and plans"));
        QCOMPARE(m.startTime, QDateTime::fromMSecsSinceEpoch(1700000000000LL, QTimeZone::utc()));
        QCOMPARE(m.endTime.toMSecsSinceEpoch(), 1700003600000LL);
        // -1 is a real time, one millisecond before the epoch. Only the 0 given for deletedTime
        // below means that there is no time.
        QCOMPARE(m.createdTime.toMSecsSinceEpoch(), -1LL);
        QVERIFY(!m.deletedTime.isValid());
        QCOMPARE(m.timeZone, QStringLiteral("(UTC+01:00) Amsterdam"));
        QCOMPARE(m.broadcastId, 4711.0);
        QVERIFY(m.isPublicChatAllowed); // a non-empty text counts as true
        QVERIFY(!m.isAttendeeListAllowed);
        QCOMPARE(m.broadcastScopeId, QStringLiteral("scope_9"));
        QCOMPARE(m.candidateToken, QStringLiteral("123"));
        QCOMPARE(m.audienceToken, QStringLiteral("a-tok"));
        QCOMPARE(m.hostToken, QStringLiteral("h-tok"));
        QCOMPARE(m.type, MeetingType::MEETING_TYPE_UNSCHEDULED); // never read from the answer
    }

    void meetingWithNothingGiven()
    {
        // An empty object, a number and a text must all give the same blank meeting, so one bad
        // list entry cannot stop the conversion.
        for (const QJsonValue &entry : {QJsonValue(QJsonObject()), QJsonValue(5), QJsonValue("x")}) {
            const Meeting m = Meeting::fromJson(entry);
            QVERIFY(m.title.isNull());
            QVERIFY(m.hostToken.isNull());
            QVERIFY(!m.startTime.isValid());
            QVERIFY(!m.createdTime.isValid());
            // An absent id is NaN and not 0, because 0 could be taken for a real id.
            QVERIFY(std::isnan(m.broadcastId));
            QVERIFY(!m.isPublicChatAllowed);
            QVERIFY(!m.isAttendeeListAllowed);
        }
        const Meeting noNumber = Meeting::fromJson(objectOf(R"({"startTime": "soon", "endTime": null})"));
        QVERIFY(!noNumber.startTime.isValid());
        QVERIFY(!noNumber.endTime.isValid());
    }

    void hostFromLoginResponse()
    {
        const QJsonObject answer = objectOf(R"({
            "name": "demo.host", "userId": "31", "firstName": "Dana", "lastName": "Host",
            "displayName": "Dana H.", "token": "login-token",
            "bcMeetingList": [ {"title": "first", "broadcastId": 1}, {"title": "second", "broadcastId": 2} ] })");
        // The test owns the returned Host and holds it in a unique_ptr, which frees it even when a
        // failed check returns early.
        std::unique_ptr<Host> host(Host::fromLoginResponse(answer));
        QCOMPARE(host->userId, 31.0);
        QCOMPARE(host->userName, QStringLiteral("demo.host"));
        QCOMPARE(host->firstName, QStringLiteral("Dana"));
        QCOMPARE(host->lastName, QStringLiteral("Host"));
        QCOMPARE(host->displayName, QStringLiteral("Dana H."));
        QCOMPARE(host->loginToken, QStringLiteral("login-token"));
        // This check comes before the first dereference: when it fails, QVERIFY leaves the test,
        // so an empty optional is not read.
        QVERIFY(host->meetingList().has_value());
        QCOMPARE(host->meetingList()->size(), 2);
        QCOMPARE(host->meetingList()->at(0).title, QStringLiteral("first"));
        QCOMPARE(host->meetingList()->at(1).broadcastId, 2.0);
    }

    void meetingListNoneUnlessNonEmptyArray_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("missing") << R"({"name": "h"})";
        QTest::newRow("empty array") << R"({"bcMeetingList": []})";
        // An object with index-like keys is still no array, and in the next row a text that
        // contains an array is not parsed a second time.
        QTest::newRow("object") << R"({"bcMeetingList": {"0": {"title": "t"}}})";
        QTest::newRow("text") << R"({"bcMeetingList": "[{}]"})";
        QTest::newRow("null") << R"({"bcMeetingList": null})";
    }
    void meetingListNoneUnlessNonEmptyArray()
    {
        QFETCH(QString, answer);
        std::unique_ptr<Host> host(Host::fromLoginResponse(objectOf(answer.toUtf8().constData())));
        QVERIFY(!host->meetingList().has_value());
        // Independent of the row: a Host made without an answer has a NaN user id as well.
        QVERIFY(std::isnan(Host().userId));
    }

    void newHostHasEmptyListAndAnnouncesChanges()
    {
        Host host;
        // A new Host holds a list with no entries, whereas one built from an answer without
        // meetings holds no list at all. Callers can tell these two states apart.
        QVERIFY(host.meetingList().has_value());
        QVERIFY(host.meetingList()->isEmpty());
        QSignalSpy changed(&host, &Host::meetingListChanged);
        QSignalSpy property(&host, &Host::propertyChange);
        host.setMeetingList(QList<Meeting>{Meeting::fromJson(objectOf(R"({"title": "x"})"))});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(property.count(), 1);
        // The arguments are the property name, the old value and the new value. Here the list
        // grows from 0 entries to 1.
        QCOMPARE(property.at(0).at(0).toString(), QStringLiteral("meetingList"));
        QCOMPARE(property.at(0).at(1).toList().size(), 0);
        QCOMPARE(property.at(0).at(2).toList().size(), 1);
        host.setMeetingList(std::nullopt);
        QCOMPARE(changed.count(), 2);
        // Clearing the list still announces a change, with an invalid QVariant as the new value in
        // place of an empty list.
        QVERIFY(!property.at(1).at(2).isValid());
    }
};

// These records need no widgets, so the tests run on a plain core application and need no display.
QTEST_GUILESS_MAIN(tst_HostRecords)
#include "tst_host_records.moc"
