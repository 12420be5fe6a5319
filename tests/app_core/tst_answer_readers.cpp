/*
 * Checks how HTTP answers become sign-in, broadcast, load balancer and version values, and how
 * date texts are read. Each _data slot fills a table and Qt Test runs the slot of the same name
 * once per row, so a new case is a new row. answer() builds the HttpAnswer from a status and a
 * body, deciding acceptance by the status rule it is given, and the reader under test gets that
 * object. Rows pair good bodies with bad statuses, and the reverse, to show that both must be
 * right.
 */
#include <QtTest>

#include <limits>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/BroadcastResponse.h"
#include "broadcaster/model/LoadBalancerAnswer.h"
#include "broadcaster/model/SignInAnswer.h"
#include "broadcaster/util/AppVersion.h"
#include "broadcaster/util/DateConversion.h"
#include "broadcaster/util/HttpAnswer.h"
#include "broadcaster/util/HttpRequest.h"

namespace {
// An answer as HttpRequest gives it, with the request's status rule applied.
HttpAnswer answer(int status, const QByteArray &body,
                  const HttpRequest::StatusRule &rule = HttpRequest::success)
{
    HttpAnswer a;
    a.status = status;
    // Status 0 means no answer at all and is refused without asking the rule.
    a.accepted = status != 0 && rule(status);
    a.body = body;
    if (status == 0)
        a.error = QStringLiteral("Connection refused");
    return a;
}

// A complete answer shared by two tests. The role test replaces the exact text "role":2, so its
// spelling must stay.
const QByteArray kBroadcast =
    "{\"broadcastScopeId\":\"Office_5\",\"role\":2,\"attendeeLimit\":40,\"title\":\"Weekly\","
    "    "
    "\"startDateTime\":\"/Date(1700000000123+0100)/"
    "\",\"allowPublicChats\":true,\"allowPublicAttendeeList\":false,"
    "    "
    "\"endPoints\":{\"streamingUrl\":\"rtmp://s/app/\",\"meetingEndedUrl\":\"http://w/"
    "ended\",\"invitationUrl\":\"http://w/inv\","
    "    "
    "\"departUrl\":\"http://w/depart\",\"assetsAPIUrl\":\"http://w/api/assets/"
    "T\",\"broadcastSessionUrl\":\"http://w/API/session/T\","
    "    \"updatePropertyUrl\":\"http://w/API/Broadcast/T/\"}}";
} // namespace

// The readers of the app's HTTP answers, fed by hand: no socket.
class tst_AnswerReaders : public QObject
{
    Q_OBJECT
private slots:
    void broadcastResponseIsOnlyAWholeAnswer_data()
    {
        // The default rule takes 2xx, so 203 is read while a 404 with the same full body is not.
        // An array is valid JSON but no object, and endPoints must be there and be an object
        // itself.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("200") << 200 << kBroadcast << true;
        QTest::newRow("203") << 203 << kBroadcast << true;
        QTest::newRow("no answer") << 0 << QByteArray() << false;
        QTest::newRow("404 with a response") << 404 << kBroadcast << false;
        QTest::newRow("500") << 500 << QByteArray("oops") << false;
        QTest::newRow("no JSON") << 200 << QByteArray("<html>") << false;
        QTest::newRow("an array") << 200 << QByteArray("[1]") << false;
        QTest::newRow("no endPoints") << 200 << QByteArray("{\"role\":2}") << false;
        QTest::newRow("endPoints no object") << 200 << QByteArray("{\"endPoints\":\"x\"}") << false;
    }
    void broadcastResponseIsOnlyAWholeAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        QCOMPARE(BroadcastResponse::fromAnswer(answer(status, body)).has_value(), read);
    }

    void broadcastResponseFillsTheRecord_data()
    {
        // Of these rows, role 2 alone becomes a candidate; 1, 3 and the unknown 9 end as audience.
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("userType");
        QTest::newRow("candidate") << 2 << AppConstants::ROLE_TYPE_CANDIDATE;
        QTest::newRow("host link joins as audience") << 1 << AppConstants::ROLE_TYPE_AUDIENCE;
        QTest::newRow("audience") << 3 << AppConstants::ROLE_TYPE_AUDIENCE;
        QTest::newRow("unknown role") << 9 << AppConstants::ROLE_TYPE_AUDIENCE;
    }
    void broadcastResponseFillsTheRecord()
    {
        QFETCH(int, role);
        QFETCH(int, userType);
        QByteArray body = kBroadcast;
        // Row 9 turns "role":2 into "role":9 and leaves the rest of the body as it was.
        body.replace("\"role\":2", "\"role\":" + QByteArray::number(role));
        const std::optional<BroadcastResponse> response = BroadcastResponse::fromAnswer(answer(200, body));
        // Ends the row here when nothing was read, before the optional is dereferenced.
        QVERIFY(response);
        BroadcasterConfig config;
        response->applyTo(&config);
        QCOMPARE(config.scopeName, QStringLiteral("Office_5"));
        QCOMPARE(config.userType(), userType);
        QCOMPARE(config.attendeeLimit, 40);
        QCOMPARE(config.kerloStreamingUrl, QStringLiteral("rtmp://s/app/"));
        QCOMPARE(config.meetingEndedUrl, QStringLiteral("http://w/ended"));
        QCOMPARE(config.invitationUrl, QStringLiteral("http://w/inv"));
        QCOMPARE(config.broadcastTitle, QStringLiteral("Weekly"));
        // The body gives +0100 with this time, yet the milliseconds are taken as UTC without a
        // shift.
        QCOMPARE(config.broadcastStartTime, QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
        QCOMPARE(config.departUrl, QStringLiteral("http://w/depart"));
        QCOMPARE(config.assetUrl, QStringLiteral("http://w/api/assets/T"));
        QCOMPARE(config.broadcastSessionUrl, QStringLiteral("http://w/API/session/T"));
        QCOMPARE(config.updatePropertyUrl, QStringLiteral("http://w/API/Broadcast/T/"));
        // The two flags differ in the body, so mixing them up would show.
        QCOMPARE(config.allowPublicChats(), true);
        QCOMPARE(config.allowPublicAttendeeList(), false);
    }

    void signInStatusRule_data()
    {
        // Refused means a status came that the rule does not take; Failed means no status, or an
        // accepted one without a JSON object. The message is the server's text if it is plain and
        // not blank, else the fixed one.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const QByteArray login = "{\"name\":\"demo.host\",\"token\":\"secret-token\",\"bcMeetingList\":[]}";
        QTest::newRow("200") << 200 << login << int(SignInAnswer::Accepted) << QString();
        QTest::newRow("202") << 202 << login << int(SignInAnswer::Accepted) << QString();
        QTest::newRow("200, no JSON object")
            << 200 << QByteArray("welcome") << int(SignInAnswer::Failed) << "Cannot login!";
        QTest::newRow("no answer") << 0 << QByteArray() << int(SignInAnswer::Failed) << "Cannot login!";
        QTest::newRow("401 text") << 401 << QByteArray("Wrong user name or password.")
                                  << int(SignInAnswer::Refused) << "Wrong user name or password.";
        QTest::newRow("429 text") << 429 << QByteArray("Too many sign-ins, try again later.")
                                  << int(SignInAnswer::Refused) << "Too many sign-ins, try again later.";
        QTest::newRow("429 empty") << 429 << QByteArray() << int(SignInAnswer::Refused) << "Cannot login!";
        QTest::newRow("500 blank") << 500 << QByteArray("  \n") << int(SignInAnswer::Refused)
                                   << "Cannot login!";
        // A success-class answer outside the rule may be a login response: its tokens are never shown.
        QTest::newRow("201 with a login response")
            << 201 << login << int(SignInAnswer::Refused) << "Cannot login!";
        QTest::newRow("204") << 204 << QByteArray() << int(SignInAnswer::Refused) << "Cannot login!";
        QTest::newRow("302 not followed") << 302 << login << int(SignInAnswer::Refused) << "Cannot login!";
        QTest::newRow("403 JSON") << 403 << QByteArray("{\"error\":\"x\"}") << int(SignInAnswer::Refused)
                                  << "Cannot login!";
    }
    void signInStatusRule()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        // The sign-in rule replaces the default here, as 201 and 204 would pass a plain 2xx rule.
        const SignInAnswer read = SignInAnswer::read(answer(status, body, SignInAnswer::accepts));
        QCOMPARE(int(read.outcome), outcome);
        QCOMPARE(read.message, message);
        if (outcome == SignInAnswer::Accepted)
            QCOMPARE(read.response.value("name").toString(), QStringLiteral("demo.host"));
        QVERIFY(!read.message.contains("secret-token"));
    }

    void failureTextIsCut_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        // One character outside the basic plane, which takes two UTF-16 units in a QString.
        const QString pair = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("short") << "No."
                               << "No.";
        QTest::newRow("long") << QString(400, 'x') << QString(300, 'x');
        // Units 300 and 301 are the pair; cutting at 300 would leave half of it, so the whole pair
        // goes and 299 remain.
        QTest::newRow("pair at the cut") << QString(299, 'x') + pair << QString(299, 'x');
        // 298 plus 2 is exactly 300, so the pair stays and yy is cut.
        QTest::newRow("pair before the cut") << QString(298, 'x') + pair + "yy" << QString(298, 'x') + pair;
        QTest::newRow("JSON") << "{\"token\":\"t\"}" << QString();
        // Broken off and after a blank, this does not parse as JSON, yet its token must not be
        // shown either.
        QTest::newRow("cut JSON") << " [{\"token\":\"t" << QString();
    }
    void failureTextIsCut()
    {
        QFETCH(QString, body);
        QFETCH(QString, shown);
        // The body travels as UTF-8, where the pair takes four bytes, but the limit of 300 counts
        // UTF-16 units.
        QCOMPARE(answer(401, body.toUtf8()).failureText(300), shown);
    }

    void loadBalancerAnswer_data()
    {
        // Empty is kept for an accepted answer with no body at all. An empty server name, a
        // missing one or unreadable text is a Fault, and so is a 404, whatever its body.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("server");
        QTest::newRow("server") << 200 << QByteArray("{\"BCSERVER\":\"rtmp://x/app/\"}")
                                << int(LoadBalancerAnswer::Server) << "rtmp://x/app/";
        QTest::newRow("empty") << 200 << QByteArray() << int(LoadBalancerAnswer::Empty) << QString();
        QTest::newRow("no server") << 200 << QByteArray("{\"x\":1}") << int(LoadBalancerAnswer::Fault)
                                   << QString();
        QTest::newRow("empty server")
            << 200 << QByteArray("{\"BCSERVER\":\"\"}") << int(LoadBalancerAnswer::Fault) << QString();
        QTest::newRow("no JSON") << 200 << QByteArray("rtmp://x") << int(LoadBalancerAnswer::Fault)
                                 << QString();
        QTest::newRow("404") << 404 << QByteArray("{\"BCSERVER\":\"rtmp://x/app/\"}")
                             << int(LoadBalancerAnswer::Fault) << QString();
        QTest::newRow("404 empty") << 404 << QByteArray() << int(LoadBalancerAnswer::Fault) << QString();
        QTest::newRow("no answer") << 0 << QByteArray() << int(LoadBalancerAnswer::Fault) << QString();
    }
    void loadBalancerAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, server);
        const LoadBalancerAnswer read = LoadBalancerAnswer::read(answer(status, body));
        QCOMPARE(int(read.outcome), outcome);
        // Empty for every outcome but Server, so a refused answer cannot hand over its address.
        QCOMPARE(read.server, server);
    }

    void minimumVersion_data()
    {
        // One to three numbers make a version, bare or as quoted JSON text with a line end; four
        // numbers or a word make none. A refused status gives none even with a good version.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("minimum"); // empty: none
        QTest::newRow("plain") << 200 << QByteArray("1.2.3") << "1.2.3";
        QTest::newRow("JSON text") << 200 << QByteArray("\"2.0\"\n") << "2.0";
        QTest::newRow("one number") << 200 << QByteArray("3") << "3";
        QTest::newRow("four numbers") << 200 << QByteArray("1.2.3.4") << QString();
        QTest::newRow("words") << 200 << QByteArray("latest") << QString();
        QTest::newRow("404 with a version") << 404 << QByteArray("1.0.0") << QString();
        QTest::newRow("no answer") << 0 << QByteArray() << QString();
    }
    void minimumVersion()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, minimum);
        const std::optional<QList<int>> read = AppVersion::minimumFrom(answer(status, body));
        QCOMPARE(read.has_value(), !minimum.isEmpty());
        if (read)
            QCOMPARE(*read, *AppVersion::parse(minimum));
    }

    void jasonDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        // Marks rows that must give an invalid date; no row uses it as a real time.
        const qint64 invalid = std::numeric_limits<qint64>::min();
        QTest::newRow("whole") << "/Date(1700000000123)/" << qint64(1700000000123);
        // The number is already UTC, so +0100 does not move it: adding the hour would give
        // 1700003600123.
        QTest::newRow("offset ignored") << "/Date(1700000000123+0100)/" << qint64(1700000000123);
        QTest::newRow("west offset") << "/Date(1700000000123-0500)/" << qint64(1700000000123);
        // A minus in front belongs to the number, here one day before the epoch, while one after
        // the digits starts an offset.
        QTest::newRow("before 1970") << "/Date(-86400000)/" << qint64(-86400000);
        // Cut, not rounded: .75 would otherwise give 124 at the end.
        QTest::newRow("fraction") << "/Date(1700000000123.75)/" << qint64(1700000000123);
        QTest::newRow("fraction and offset") << "/Date(1700000000123.5+0200)/" << qint64(1700000000123);
        // The fraction is dropped toward zero, as for milliseconds given as a number.
        QTest::newRow("negative fraction") << "/Date(-1.5)/" << qint64(-1);
        QTest::newRow("no digits after the point") << "/Date(12.)/" << invalid;
        QTest::newRow("two points") << "/Date(1.2.3)/" << invalid;
        QTest::newRow("words") << "/Date(soon)/" << invalid;
        QTest::newRow("no brackets") << "1700000000123" << invalid;
    }
    void jasonDates()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        const QDateTime date = DateConversion::fromJasonDate(text);
        if (ms == std::numeric_limits<qint64>::min()) {
            QVERIFY(!date.isValid());
            return;
        }
        QVERIFY(date.isValid());
        QCOMPARE(date.toMSecsSinceEpoch(), ms);
        // Equal milliseconds do not show the time zone, so it is checked separately.
        QCOMPARE(date.timeSpec(), Qt::UTC);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_AnswerReaders)
#include "tst_answer_readers.moc"
