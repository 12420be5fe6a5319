/*
 * Tests how a session is looked up and how malformed input is refused: token and answer parsing in
 * SessionInfo, the HTTP and file-table checkers, and the settings loader. answer() is the one good
 * answer that the table rows alter, StandInService serves and the static table stores. Checker
 * cases go through ask(), which turns the asynchronous callback into a return value. The service
 * shares the checker's thread, so both make progress inside that wait.
 */
#include "core/HttpSessionChecker.h"
#include "core/SessionInfo.h"
#include "core/StaticSessionChecker.h"
#include "core/StreamingSettings.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Token = QString(96, '7');
const QByteArray Secret = "s3cret-shared";

// answers(), httpChecker() and staticTable() compare against these literals, so a value changed
// here has to change there too.
QJsonObject answer()
{
    return QJsonObject{{"role", 2},
                       {"scopeId", "Office_5"},
                       {"broadcastId", "5"},
                       {"attendeeLimit", 500},
                       {"allowPublicChats", true},
                       {"allowPublicAttendeeList", false},
                       {"hostDisplayName", "Dr. Host"},
                       {"hostStreamId", "mobile_user_stream_id5"}};
}

// A stand-in for the web service's session check: answers as the contract
// says, or not at all when told to hang.
class StandInService : public QTcpServer
{
public:
    bool hang = false;
    // Kept as raw bytes rather than an object so that a test can serve JSON that does not parse.
    QByteArray body = QJsonDocument(answer()).toJson();
    // Filled once the headers are complete and before hang is looked at, so unanswered requests
    // count too.
    QList<QByteArray> requests;

    StandInService()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so take them until null comes
            // back.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // TCP may deliver a request in pieces, so bytes gather per socket until the
                    // blank line that ends the headers. A GET has no body to wait for.
                    QByteArray &buf = m_buffers[s];
                    buf += s->readAll();
                    if (!buf.contains("\r\n\r\n"))
                        return;
                    requests.append(buf);
                    // The connection stays open without a reply, which leaves the client's own
                    // timeout as the only way out.
                    if (hang)
                        return;
                    s->write(respond(buf));
                    // Closes only after the pending reply has been written.
                    s->disconnectFromHost();
                });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/broadcast/").arg(serverPort()); }

private:
    QByteArray respond(const QByteArray &request)
    {
        const QList<QByteArray> lines = request.split('\n');
        // The request line "GET /p HTTP/1.1" splits into three parts, of which index 1 is the
        // path. value() yields an empty array for a missing part instead of asserting.
        const QByteArray path = lines.value(0).split(' ').value(1);
        QByteArray secret;
        for (const QByteArray &l : lines) {
            // Header names are case-insensitive, so only the comparison is lowered and the value
            // keeps its case. The prefix is 17 characters long, and trimmed() also drops the '\r'
            // left by splitting at '\n'.
            if (l.toLower().startsWith("x-session-secret:"))
                secret = l.mid(17).trimmed();
        }
        int status = 200;
        QByteArray payload = body;
        // Tested before the path, so a wrong secret gives 403 even for an unknown token.
        if (secret != Secret) {
            status = 403;
            payload = "{}";
        } else if (path != "/broadcast/API/session/" + Token.toLatin1()) {
            status = 404;
            payload = "{}";
        }
        // The length is taken from the payload, so even cut-off JSON arrives as a complete HTTP
        // reply and fails in parsing, not in transport.
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(payload.size()) + "\r\nConnection: close\r\n\r\n" + payload;
    }
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// The outer optional says whether the callback came, the inner one whether the session was
// accepted. A callback made inside check() is dropped, so such a checker ends in qFatal().
std::optional<std::optional<SessionInfo>> ask(SessionChecker &checker, const QString &token)
{
    std::optional<std::optional<SessionInfo>> result;
    bool returned = false;
    checker.check(token, [&](std::optional<SessionInfo> s) {
        // The answer never arrives inside check().
        if (returned)
            result = s;
    });
    returned = true;
    // Longer than the 5000 ms given to the HTTP checkers, so their own timeout is reported before
    // this wait gives up.
    QTest::qWaitFor([&] { return result.has_value(); }, 15000);
    if (!result)
        qFatal("no session answer");
    return result;
}
} // namespace

class TestSessionCheck : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::newRow("session url") << "http://w:8/bc/API/session/" + Token << true;
        QTest::newRow("trailing slash") << "http://w:8/bc/API/session/" + Token + "/" << true;
        QTest::newRow("bare token") << Token << true;
        // One digit short and one too many: the length must be exactly 96.
        QTest::newRow("95 digits") << "http://w/API/session/" + QString(95, '1') << false;
        QTest::newRow("97 digits") << "http://w/API/session/" + QString(97, '1') << false;
        QTest::newRow("letter") << "http://w/API/session/" + QString(95, '1') + "a" << false;
        QTest::newRow("traversal") << "http://w/API/session/../../admin" << false;
        // Right length and digits by Unicode's reckoning, so only a check for ASCII digits refuses
        // it.
        QTest::newRow("arabic digits") << QString(96, QChar(0x0663)) << false;
        QTest::newRow("empty") << QString() << false;
    }

    void tokens()
    {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        QCOMPARE(!SessionInfo::tokenFromSessionUrl(url).isEmpty(), valid);
    }

    void answers_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<bool>("valid");
        // insert() replaces an existing key, so each row differs from the good answer in one field
        // and a refusal points at that field.
        auto with = [](const char *key, const QJsonValue &v) {
            QJsonObject o = answer();
            o.insert(key, v);
            return o;
        };
        auto without = [](const char *key) {
            QJsonObject o = answer();
            o.remove(key);
            return o;
        };
        QTest::newRow("good") << answer() << true;
        QTest::newRow("role 0") << with("role", 0) << false;
        QTest::newRow("role 4") << with("role", 4) << false;
        // 1.5 is a number but not whole, and the next row is whole but text. Neither may be
        // rounded or converted into a role.
        QTest::newRow("role fraction") << with("role", 1.5) << false;
        QTest::newRow("role as text") << with("role", "1") << false;
        QTest::newRow("empty scope") << with("scopeId", "") << false;
        QTest::newRow("negative limit") << with("attendeeLimit", -1) << false;
        QTest::newRow("flag as text") << with("allowPublicChats", "true") << false;
        QTest::newRow("no host name") << without("hostDisplayName") << false;
        QTest::newRow("no broadcast") << without("broadcastId") << false;
        QTest::newRow("no host stream id") << without("hostStreamId") << false;
        QTest::newRow("host stream id with a slash") << with("hostStreamId", "a/b") << false;
        QTest::newRow("empty host stream id") << with("hostStreamId", "") << false;
    }

    void answers()
    {
        QFETCH(QJsonObject, json);
        QFETCH(bool, valid);
        const auto s = SessionInfo::fromJson(json);
        QCOMPARE(s.has_value(), valid);
        // Refused rows hold no value, so the fields may be read only for valid ones.
        if (valid) {
            QCOMPARE(s->role, 2);
            QCOMPARE(s->scopeId, QString("Office_5"));
            QCOMPARE(s->attendeeLimit, 500);
            QCOMPARE(s->allowPublicAttendeeList, false);
            QCOMPARE(s->hostDisplayName, QString("Dr. Host"));
            QCOMPARE(s->hostStreamId, QString("mobile_user_stream_id5"));
        }
    }

    void httpChecker()
    {
        StandInService service;
        HttpSessionChecker checker(QUrl(service.base()), Secret, 5000);
        auto r = ask(checker, Token);
        QVERIFY(r->has_value());
        QCOMPARE(r->value().broadcastId, QString("5"));
        // The base URL's own path must survive, with the API path and token appended to it.
        QVERIFY(service.requests.last().startsWith("GET /broadcast/API/session/" + Token.toLatin1() +
                                                   " HTTP/1.1"));

        // Unknown token (404), a bad answer and a wrong secret (403) all refuse.
        QVERIFY(!ask(checker, QString(96, '1'))->has_value());
        service.body = "{\"role\": 2";
        QVERIFY(!ask(checker, Token)->has_value());
        // The good body is restored so that the next refusal can come only from the secret.
        service.body = QJsonDocument(answer()).toJson();
        HttpSessionChecker wrong(QUrl(service.base()), "other", 5000);
        QVERIFY(!ask(wrong, Token)->has_value());
        // A malformed token never leaves the server.
        const int before = service.requests.size();
        QVERIFY(!ask(checker, "../../x")->has_value());
        QCOMPARE(service.requests.size(), before);
    }

    void httpCheckerFailsClosed()
    {
        StandInService service;
        service.hang = true;
        // At 300 ms the checker has to give up by itself, long before ask() would abort the run.
        HttpSessionChecker slow(QUrl(service.base()), Secret, 300);
        QVERIFY(!ask(slow, Token)->has_value());

        // Nobody listening.
        quint16 port = service.serverPort();
        // The port is read before close(), as serverPort() returns 0 once the server has stopped
        // listening.
        service.close();
        HttpSessionChecker gone(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), Secret, 5000);
        QVERIFY(!ask(gone, Token)->has_value());
        // No secret configured: no request at all.
        HttpSessionChecker noSecret(QUrl(service.base()), QByteArray(), 5000);
        QVERIFY(!ask(noSecret, Token)->has_value());
    }

    void staticTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sessions.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{Token, answer()}}).toJson());
        // Closing flushes the buffered write, so loadFile() finds the whole table on disk.
        f.close();
        StaticSessionChecker checker;
        QString error;
        QVERIFY2(checker.loadFile(path, &error), qPrintable(error));
        QCOMPARE(ask(checker, Token)->value().role, 2);
        QVERIFY(!ask(checker, QString(96, '2'))->has_value());

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The answer is good but its key is no valid token, and that one entry fails the whole
        // load.
        f.write(QJsonDocument(QJsonObject{{"short", answer()}}).toJson());
        f.close();
        StaticSessionChecker bad;
        QVERIFY(!bad.loadFile(path, &error));
        QVERIFY(!bad.loadFile(dir.filePath("missing.json"), &error));
    }

    void settingsFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[streaming]\naddress=127.0.0.1\nport=0\napplication=KerloBroadcaster\n"
                "documentLibrary=/tmp/lib\nsessionCheckBase=http://127.0.0.1:9/broadcast/\n"
                "idleTimeout=2000\n[secrets]\nsessionSecret=abc\n");
        f.close();
        StreamingSettings s;
        QString error;
        QVERIFY2(s.loadFile(path, &error), qPrintable(error));
        // Zero is accepted as a port.
        QCOMPARE(s.port, quint16(0));
        QCOMPARE(s.documentLibrary, QString("/tmp/lib"));
        QCOMPARE(s.sessionSecret, QByteArray("abc"));
        QCOMPARE(s.idleTimeoutMs, 2000);
        // The file does not set this one, so it must keep its default. Comparing with a fresh
        // object avoids repeating the number here.
        QCOMPARE(s.handshakeTimeoutMs, StreamingSettings().handshakeTimeoutMs);

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Above 65535, the largest port. Narrowed to 16 bits it would pass as 4464, so the range
        // has to be checked first, and the error must name the key.
        f.write("[streaming]\nport=70000\n");
        f.close();
        StreamingSettings bad;
        QVERIFY(!bad.loadFile(path, &error));
        QVERIFY(error.contains("port"));
    }
};

QTEST_GUILESS_MAIN(TestSessionCheck)
#include "tst_session_check.moc"
