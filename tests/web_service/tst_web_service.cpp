// The web service against a real HTTP client on free loopback ports.
#include "web/core/AccountService.h"
#include "web/core/BroadcastWebService.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One finished exchange, copied out of the network reply so that it outlives it. If no HTTP answer
// arrived, status stays 0 and a comparison with an expected code fails.
struct Answer
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // send() stores the names in lower case, so look them up that way, as in "content-type".
    QMap<QByteArray, QByteArray> headers;
    // A body that is no JSON object yields an empty one, whose fields then read as empty text, 0
    // or false. Tests therefore check the status or a field's type as well.
    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
};

const QString kSecret = QStringLiteral("session-secret-for-tests");
// The quote, semicolon, dashes and double quote would break SQL text or hand-built JSON if they
// were pasted in unescaped.
const QString kHostPassword = QStringLiteral("p';--\"DROP");
const QString kAdminPassword = QStringLiteral("admin pass");

} // namespace

// The slots share one database, one library folder and two running services, all set up by
// initTestCase(). Qt Test runs them in the order declared here and calls each _data function just
// before its test. Rows written by one test stay for the later ones, so a test that changes data
// either works on m_unscheduled or adds its own account. Tests that need other settings start a
// second service on the same database and leave the shared ones alone.
class TestWebService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void minimumVersion();
    void signIn_data();
    void signIn();
    void signInAnswerFields();
    void loadBalancer();
    void logInAs_data();
    void logInAs();
    void broadcastResponse_data();
    void broadcastResponse();
    void unknownTokens_data();
    void unknownTokens();
    void propertyUpdateNeedsHostToken();
    void propertyUpdateRejectsBadInput_data();
    void propertyUpdateRejectsBadInput();
    void sessionCheck();
    void sessionCheckWithoutConfiguredSecret();
    void assets();
    void ranges_data();
    void ranges();
    void filesStayInsideLibrary_data();
    void filesStayInsideLibrary();
    void invitePage();
    void methods();
    void urlsIgnoreHostHeader();
    void sessionCheckGivesHostStreamId();
    void invitationsNeverCarryTheHostToken();
    void deletedMeetingsAreGone();
    void libraryPathsAreExact_data();
    void libraryPathsAreExact();
    void filesAreTypedAndNotSniffed();
    void refusedSignInsChallenge();
    void failedSignInsAreLimited();

private:
    Answer send(const QByteArray &verb, const QString &url, const QByteArray &body = {},
                const QList<QPair<QByteArray, QByteArray>> &headers = {});
    Answer signInAs(const QString &name, const QString &password);
    QByteArray rawGet(quint16 port, const QByteArray &path, const QByteArray &host);
    QString account(const QString &path) const { return m_accountBase + path; }
    QString web(const QString &path) const { return m_webBase + path; }
    // Reads a meeting's current state back through the service itself, so that tests see what a
    // client would see after an update.
    QJsonObject broadcastOf(const QString &token)
    {
        return send("GET", web("API/broadcast/" + token)).object();
    }

    // Members are destroyed in reverse order: the services go before the database they point to,
    // and the folder holding the database file goes last. Keep this order when adding members.
    QTemporaryDir m_dir;
    WebServiceSettings m_settings;
    WebDatabase m_db;
    std::unique_ptr<BroadcastWebService> m_web;
    std::unique_ptr<AccountService> m_accounts;
    QNetworkAccessManager m_nam;
    // Both base addresses end in a slash, so the paths given to account() and web() start without
    // one.
    QString m_accountBase;
    QString m_webBase;
    // The scheduled meeting has a start time and an awkward title, and its flags must stay as
    // created. The property tests that succeed change m_unscheduled instead.
    MeetingRecord m_scheduled;
    MeetingRecord m_unscheduled;
    MeetingRecord m_balancedMeeting;
    qint64 m_hostId = 0;
    qint64 m_balancedId = 0;
    QByteArray m_file;
};

// Sends one request and blocks in a local event loop until the reply is finished. The services
// live in the same thread and answer from that same loop, so a wait that does not run events would
// never end.
Answer TestWebService::send(const QByteArray &verb, const QString &url, const QByteArray &body,
                            const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request{QUrl(url)};
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    // A custom "HEAD" would wait for a body; the client's own HEAD knows there is none.
    QNetworkReply *reply =
        verb == "HEAD" ? m_nam.head(request) : m_nam.sendCustomRequest(request, verb, body);
    // The spy only sees signals sent after its creation, so a reply that has already finished must
    // not be waited for. Otherwise the call would sit out the full 20 seconds.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(20000);
    Answer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports statuses of 400 and above as errors, but the body remains readable. The refusal
    // tests rely on that for the message text.
    a.body = reply->readAll();
    a.error = reply->error();
    for (const auto &pair : reply->rawHeaderPairs())
        a.headers.insert(pair.first.toLower(), pair.second);
    // The network manager leaves finished replies to its caller to delete. By now the answer holds
    // copies of what the tests use.
    reply->deleteLater();
    return a;
}

Answer TestWebService::signInAs(const QString &name, const QString &password)
{
    // QJsonObject does the escaping, so names and passwords with quotes reach the service
    // unchanged.
    QJsonObject o{{"name", name}, {"password", password}};
    return send("POST", account("ds/api/login/bc"), QJsonDocument(o).toJson(),
                {{"Content-Type", "application/json"}});
}

// Builds the fixture in order of dependency: settings and database, accounts, meetings, files,
// documents, then the services. If a check fails here, Qt Test runs none of the test functions.
void TestWebService::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kerlo.web.info=false"));
    // Must precede the password hashes and random tokens made below.
    QVERIFY(Secrets::initialize());
    QVERIFY(m_dir.isValid());
    m_settings.address = QHostAddress::LocalHost;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real port is
    // known only once a service is listening.
    m_settings.accountPort = 0;
    m_settings.broadcastPort = 0;
    m_settings.database = m_dir.filePath("web.sqlite");
    m_settings.documentLibrary = m_dir.filePath("library");
    m_settings.minimumAppVersion = "2.5.1";
    m_settings.streamingAddress = "127.0.0.1";
    m_settings.streamingPort = 1999;
    m_settings.sessionSecret = kSecret;
    // Names the same account that is added below with the administrator flag; the two must match
    // for the logInAs rows.
    m_settings.adminUserName = "KB0001";
    QString error;
    QVERIFY2(m_db.open(m_settings.database, &error), qPrintable(error));

    // One hash serves the host, balanced and empty accounts, so kHostPassword signs in to each of
    // them.
    const QString hash = Secrets::hashPassword(kHostPassword);
    AccountRecord host;
    host.name = "O'Brien";
    host.displayName = "Dan \"the host\" O'Brien";
    host.firstName = "Dan";
    host.lastName = "O'Brien";
    host.passwordHash = hash;
    host.audienceLimit = 250;
    m_hostId = *m_db.addAccount(host);
    // A copy of the host with the same password, display name and audience limit. Only the name
    // and the load balancing flag differ, so a different answer at sign-in comes from these.
    AccountRecord balanced = host;
    balanced.name = "balanced";
    balanced.loadBalanced = true;
    m_balancedId = *m_db.addAccount(balanced);
    // Never gets a meeting. It stands for the case in which the credentials are right but the
    // answer is 202 instead of 200.
    AccountRecord empty = host;
    empty.name = "empty";
    QVERIFY(m_db.addAccount(empty));
    AccountRecord admin = host;
    admin.name = "KB0001";
    admin.administrator = true;
    admin.passwordHash = Secrets::hashPassword(kAdminPassword);
    QVERIFY(m_db.addAccount(admin));

    // Stores a meeting and returns the record with the id the database gave it, so tests can
    // compare answers with the very tokens and scope that were stored. The owner's account must
    // exist first, as its id is needed.
    auto meeting = [&](qint64 owner, const QString &title, qint64 start) {
        MeetingRecord m;
        m.accountId = owner;
        m.title = title;
        m.description = "d'escription; --";
        m.startTime = start;
        m.timeZone = "Europe/Berlin";
        m.scopeId = "scope_" + Secrets::randomDigits(8);
        // Tokens are 96 digits long. The rows in unknownTokens_data() with 95 and 97 digits depend
        // on this length.
        m.hostToken = Secrets::randomDigits(96);
        m.candidateToken = Secrets::randomDigits(96);
        m.audienceToken = Secrets::randomDigits(96);
        m.id = *m_db.addMeeting(m);
        return m;
    };
    // One title carries quotes, SQL and an HTML tag, so the same value tests storage, JSON answers
    // and the escaping on the invitation page.
    m_scheduled = meeting(m_hostId, "Bob's \"launch\"; DROP TABLE meetings;--<b>", 1700000000000);
    // A start time of 0 marks a meeting without a date.
    m_unscheduled = meeting(m_hostId, "Open", 0);
    m_balancedMeeting = meeting(m_balancedId, "Balanced", 0);

    // Creates the library folder and its parents as well, since opening a file for writing does
    // not create missing folders.
    QDir(m_settings.documentLibrary).mkpath("host/slides");
    // The byte at offset n has the value n, so a range that is off by even one byte differs in
    // content. The data also includes zero bytes and line ends, which text handling would damage.
    for (int i = 0; i < 256; ++i)
        m_file.append(char(i));
    for (const QString &f :
         {"host/slides/p1.png", "host/slides/p2.png", "host/video.mp4", "host/audio.mp3"}) {
        QFile out(m_settings.documentLibrary + '/' + f);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(m_file);
    }
    // This file sits beside the library folder, one level above its content, and the link below
    // points to it from inside. filesStayInsideLibrary() searches answers for its text, so keep
    // the two in step.
    QFile secret(m_dir.filePath("secret.txt"));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("outside");
    // Closed by hand because the object lives until the end of the function and the text could sit
    // in its buffer until then. The files in the loop above are closed by their destructors.
    secret.close();
    QFile::link(m_dir.filePath("secret.txt"), m_settings.documentLibrary + "/host/link.png");

    DocumentRecord slides;
    slides.accountId = m_hostId;
    slides.label = "Slides";
    slides.mimeType = "application/vnd.ms-powerpoint";
    slides.pageType = "image/png";
    slides.path = "host/slides/p1.png";
    // Page numbers start at 1, and assets() expects the pages back in this order.
    slides.pages = {{1, "image/png", "host/slides/p1.png"}, {2, "image/png", "host/slides/p2.png"}};
    DocumentRecord video{0, m_hostId, "Video", "video/mp4", "video/mp4", "host/video.mp4", {}};
    DocumentRecord audio{0, m_hostId, "Audio", "audio/mpeg", "audio/mpeg", "host/audio.mp3", {}};
    // assets() reads the list by position: slides first, then video, then audio. Adding them in
    // another order would break it.
    QVERIFY(m_db.addDocument(slides));
    QVERIFY(m_db.addDocument(video));
    QVERIFY(m_db.addDocument(audio));

    // The web service must be listening first, because its base address contains the port just
    // assigned. The account service hands that address out at sign-in as "voUrl".
    m_web = std::make_unique<BroadcastWebService>(&m_db, m_settings);
    QVERIFY(m_web->listenOn(QHostAddress::LocalHost, 0));
    m_accounts = std::make_unique<AccountService>(&m_db, m_settings);
    m_accounts->setWebBaseUrl(m_web->publicBaseUrl());
    QVERIFY(m_accounts->listenOn(QHostAddress::LocalHost, 0));
    m_webBase = m_web->publicBaseUrl();
    m_accountBase = QStringLiteral("http://127.0.0.1:%1/").arg(m_accounts->port());
}

// The version is answered as bare text and without signing in. Comparing the whole body also rules
// out quotes or a trailing line end.
void TestWebService::minimumVersion()
{
    const Answer a = send("GET", account("ds/api/system/bcminimumapkversion"));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, QByteArray("2.5.1"));
}

// The text column is a piece of the expected message and is used only by rows with a status of 400
// or more; successful rows leave it empty.
void TestWebService::signIn_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    auto json = [](const QString &name, const QJsonValue &password) {
        return QJsonDocument(QJsonObject{{"name", name}, {"password", password}}).toJson();
    };
    QTest::newRow("meetings: 200") << json("O'Brien", kHostPassword) << 200 << "";
    QTest::newRow("no meetings: 202") << json("empty", kHostPassword) << 202 << "";
    // A wrong password and an unknown name must give the same status and text, so that the answer
    // does not reveal which names exist.
    QTest::newRow("wrong password") << json("O'Brien", "p") << 401 << "Wrong user name or password.";
    QTest::newRow("unknown name") << json("nobody", kHostPassword) << 401 << "Wrong user name or password.";
    // If the name were pasted into a query, its condition would hold for any row. As a bound value
    // it is just a name nobody has.
    QTest::newRow("injected name") << json("O'Brien' OR '1'='1", kHostPassword) << 401
                                   << "Wrong user name or password.";
    // Names are matched exactly, including case.
    QTest::newRow("name in other case")
        << json("o'brien", kHostPassword) << 401 << "Wrong user name or password.";
    QTest::newRow("malformed JSON") << QByteArray("{\"name\": \"O'Brien\",") << 400 << "not a JSON object";
    QTest::newRow("array") << QByteArray("[\"O'Brien\"]") << 400 << "not a JSON object";
    // A password of the wrong JSON type counts as a malformed request, 400, and not as a wrong
    // password, 401. The message has to name the field.
    QTest::newRow("password a number") << json("O'Brien", 5) << 400 << "\"password\"";
    // The password alone is as long as the cap, so the JSON around it pushes the body over the
    // limit.
    QTest::newRow("oversized") << json("O'Brien", QString(AccountService::kLoginBodyCap, 'x')) << 413
                               << "too large";
}

void TestWebService::signIn()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, text);
    const Answer a = send("POST", account("ds/api/login/bc"), body, {{"Content-Type", "application/json"}});
    QCOMPARE(a.status, status);
    // Refusals are checked by their message, as some of those bodies cannot be parsed. On success
    // the answer must name the account that was asked for.
    if (status >= 400)
        QVERIFY2(QString::fromUtf8(a.body).contains(text), a.body.constData());
    else
        QCOMPARE(a.object().value("name").toString(),
                 QJsonDocument::fromJson(body).object().value("name").toString());
}

void TestWebService::signInAnswerFields()
{
    const QJsonObject o = signInAs("O'Brien", kHostPassword).object();
    // JSON numbers are held as doubles, which are exact for whole numbers up to 2^53. Ids and
    // millisecond times fit; a time such as 1700000000000 would not fit in an int.
    QCOMPARE(o.value("userId").toDouble(), double(m_hostId));
    QCOMPARE(o.value("displayName").toString(), QString("Dan \"the host\" O'Brien"));
    QCOMPARE(o.value("lastName").toString(), QString("O'Brien"));
    QCOMPARE(o.value("bcServerUrl").toString(), QString("rtmp://127.0.0.1:1999/KerloBroadcaster/"));
    QCOMPARE(o.value("bcAudienceLimit").toInt(), 250);
    QCOMPARE(o.value("voUrl").toString(), m_webBase);
    QCOMPARE(o.value("token").toString().size(), 64);
    // The scheduled meeting was added first and is expected first, although the other one has the
    // smaller start time, 0.
    const QJsonArray list = o.value("bcMeetingList").toArray();
    QCOMPARE(list.size(), 2);
    const QJsonObject m = list.at(0).toObject();
    QCOMPARE(m.value("title").toString(), m_scheduled.title);
    QCOMPARE(m.value("description").toString(), m_scheduled.description);
    QCOMPARE(m.value("startTime").toDouble(), 1700000000000.0);
    QCOMPARE(m.value("timeZone").toString(), QString("Europe/Berlin"));
    QCOMPARE(m.value("broadcastId").toDouble(), double(m_scheduled.id));
    // Checks the type because toBool() gives false for a missing field too, which would hide its
    // absence.
    QVERIFY(m.value("publicChatAllowed").isBool());
    QVERIFY(m.value("attendeeListAllowed").isBool());
    QCOMPARE(m.value("broadcastScopeId").toString(), m_scheduled.scopeId);
    QCOMPARE(m.value("hostToken").toString(), m_scheduled.hostToken);
    QCOMPARE(m.value("candidateToken").toString(), m_scheduled.candidateToken);
    QCOMPARE(m.value("audienceToken").toString(), m_scheduled.audienceToken);
    for (const char *key : {"endTime", "createdDate", "deletedTime"})
        QVERIFY2(m.value(key).isDouble(), key);
    QCOMPARE(list.at(1).toObject().value("startTime").toDouble(), 0.0);
}

// A load-balanced account gets the placeholder "dummy" as its server at sign-in. The client then
// asks findserver, with the user id and the meeting's scope, for the real address.
void TestWebService::loadBalancer()
{
    const Answer login = signInAs("balanced", kHostPassword);
    QCOMPARE(login.status, 200);
    QCOMPARE(login.object().value("bcServerUrl").toString(), QString("dummy"));

    const QString path =
        QStringLiteral("lbBC/api/findserver/%1/%2").arg(m_balancedId).arg(m_balancedMeeting.scopeId);
    const Answer a = send("GET", account(path));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.object().value("BCSERVER").toString(), QString("rtmp://127.0.0.1:1999/KerloBroadcaster/"));

    // Another user's scope, a user id that is no number, a missing scope.
    for (const QString &bad :
         {QStringLiteral("lbBC/api/findserver/%1/%2").arg(m_hostId).arg(m_balancedMeeting.scopeId),
          QStringLiteral("lbBC/api/findserver/x1/%1").arg(m_balancedMeeting.scopeId),
          QStringLiteral("lbBC/api/findserver/%1").arg(m_balancedId)}) {
        // A scope that exists but belongs to someone else gets the same 404 as a malformed
        // address, and each refusal carries some text.
        const Answer refused = send("GET", account(bad));
        QCOMPARE(refused.status, 404);
        QVERIFY(!refused.body.isEmpty());
    }
}

// Runs once before the rows are tried, so the rows share the two tokens obtained here by real
// sign-ins.
void TestWebService::logInAs_data()
{
    QTest::addColumn<QString>("authorization");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    const QString adminToken = signInAs("KB0001", kAdminPassword).object().value("token").toString();
    const QString hostToken = signInAs("O'Brien", kHostPassword).object().value("token").toString();
    // The database is given the hash of a login token and its expiry, while the client sends the
    // token itself. Storing an expiry one second in the past avoids waiting for a real token to
    // run out.
    const QString expired = Secrets::randomHex(32);
    const auto admin = m_db.accountByName("KB0001");
    QVERIFY(m_db.addLoginToken(Secrets::tokenHash(expired), admin->id,
                               QDateTime::currentMSecsSinceEpoch() - 1000));

    // The first three rows have no valid login and expect 401. A valid login without the right to
    // do this gets 403.
    QTest::newRow("no token") << QString() << QByteArray("O'Brien") << 401;
    QTest::newRow("unknown token") << "Bearer " + Secrets::randomHex(32) << QByteArray("O'Brien") << 401;
    QTest::newRow("expired admin token") << "Bearer " + expired << QByteArray("O'Brien") << 401;
    QTest::newRow("host's token") << "Bearer " + hostToken << QByteArray("O'Brien") << 403;
    // The body is a bare name, and the space around it is ignored. That is also why two blanks
    // further down count as an empty name and give 400.
    QTest::newRow("admin's token") << "Bearer " + adminToken << QByteArray("  O'Brien \n") << 200;
    QTest::newRow("admin, account without meetings") << "Bearer " + adminToken << QByteArray("empty") << 202;
    QTest::newRow("admin, unknown account") << "Bearer " + adminToken << QByteArray("nobody") << 404;
    // In another case the name matches no account and gives 404, while the exact name is found and
    // refused with 403, because an administrator may not use this call for the own account.
    QTest::newRow("admin, own name in other case") << "Bearer " + adminToken << QByteArray("kb0001") << 404;
    QTest::newRow("admin, own name") << "Bearer " + adminToken << QByteArray("KB0001") << 403;
    QTest::newRow("admin, empty name") << "Bearer " + adminToken << QByteArray("  ") << 400;
    // One byte over the cap, the smallest body that must be refused for its size.
    QTest::newRow("admin, oversized")
        << "Bearer " + adminToken << QByteArray(AccountService::kLoginAsBodyCap + 1, 'a') << 413;
}

void TestWebService::logInAs()
{
    QFETCH(QString, authorization);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    // The "no token" row has to send no header at all, which is a different case from a header
    // with an empty value.
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization.toLatin1()});
    const Answer a = send("POST", account("ds/api/login/bc/user"), body, headers);
    QCOMPARE(a.status, status);
    // On success the answer names the account asked for, not the administrator. The expected name
    // is trimmed just as the service has to trim it.
    if (status >= 400)
        QVERIFY(!a.body.isEmpty());
    else
        QCOMPARE(a.object().value("name").toString(), QString::fromUtf8(body).trimmed());
}

// Fixes the role numbers clients rely on: 1 for the host, 2 for a candidate, 3 for the audience.
void TestWebService::broadcastResponse_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("role");
    QTest::newRow("host") << m_scheduled.hostToken << 1;
    QTest::newRow("candidate") << m_scheduled.candidateToken << 2;
    QTest::newRow("audience") << m_scheduled.audienceToken << 3;
}

void TestWebService::broadcastResponse()
{
    QFETCH(QString, token);
    QFETCH(int, role);
    const Answer a = send("GET", web("API/broadcast/" + token));
    QCOMPARE(a.status, 200);
    const QJsonObject o = a.object();
    QCOMPARE(o.value("role").toInt(), role);
    QCOMPARE(o.value("broadcastScopeId").toString(), m_scheduled.scopeId);
    // The limit comes from the owner's account, not from the meeting record.
    QCOMPARE(o.value("attendeeLimit").toInt(), 250);
    QCOMPARE(o.value("title").toString(), m_scheduled.title);
    // The number is the start time in milliseconds since 1970 in UTC. The suffix is the offset of
    // the meeting's zone at that moment: Berlin is on winter time then, hence +0100.
    QCOMPARE(o.value("startDateTime").toString(), QString("/Date(1700000000000+0100)/"));
    QVERIFY(o.value("allowPublicChats").isBool());
    QVERIFY(o.value("allowPublicAttendeeList").isBool());
    const QJsonObject e = o.value("endPoints").toObject();
    QCOMPARE(e.value("streamingUrl").toString(), QString("rtmp://127.0.0.1:1999/KerloBroadcaster/"));
    // A host link is looked up only by whoever opens it, whom the app makes an audience member:
    // that answer carries the audience's addresses and invitation.
    const QString own = role == 1 ? m_scheduled.audienceToken : token;
    // The spelling of each path is compared exactly, including the mix of "api" and "API". The
    // update address ends in a slash because the property name is appended to it.
    QCOMPARE(e.value("assetsAPIUrl").toString(), m_webBase + "api/assets/" + own);
    QCOMPARE(e.value("broadcastSessionUrl").toString(), m_webBase + "API/session/" + own);
    QCOMPARE(e.value("updatePropertyUrl").toString(), m_webBase + "API/Broadcast/" + own + "/");
    QCOMPARE(e.value("invitationUrl").toString(), m_webBase + "broadcasts/broadcast.aspx?token=" + own);
    for (const char *key : {"departUrl", "meetingEndedUrl"})
        QVERIFY2(e.value(key).toString().startsWith(m_webBase), key);
    // No address gives away another role's token, nor ever the host token.
    const QByteArray text = a.body;
    // For the host row "own" is the audience token, so even the token in the request must not come
    // back. For the other two rows it is the token that was sent, and the remaining two must be
    // absent.
    for (const QString &other :
         {m_scheduled.hostToken, m_scheduled.candidateToken, m_scheduled.audienceToken}) {
        if (other != own)
            QVERIFY(!text.contains(other.toLatin1()));
    }
    // A start time of 0 must not be shown as a date in 1970.
    QCOMPARE(broadcastOf(m_unscheduled.audienceToken).value("startDateTime").toString(), QString());
}

void TestWebService::unknownTokens_data()
{
    QTest::addColumn<QString>("token");
    // Has the right length and only digits, so nothing but the lookup in the database can refuse
    // it.
    QTest::newRow("96 digits, not issued") << QString(96, '7');
    QTest::newRow("95 digits") << m_scheduled.audienceToken.left(95);
    QTest::newRow("97 digits") << m_scheduled.audienceToken + '1';
    QTest::newRow("letters") << QString("abc");
    QTest::newRow("SQL") << QString("' OR '1'='1");
    // Replaces the digit at index 48 of a real token: 48 digits, a quote and 47 digits make 96
    // characters again, so the length alone does not give it away.
    QTest::newRow("quote inside digits")
        << m_scheduled.audienceToken.left(48) + "'" + m_scheduled.audienceToken.mid(49);
}

void TestWebService::unknownTokens()
{
    QFETCH(QString, token);
    // Quotes, blanks and equals signs must arrive as part of the token instead of changing the
    // structure of the address.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
    for (const QString &path : {"API/broadcast/" + encoded, "api/assets/" + encoded,
                                "broadcasts/broadcast.aspx?token=" + encoded}) {
        const Answer a = send("GET", web(path));
        QCOMPARE(a.status, 404);
        QCOMPARE(a.body, QByteArray("Unknown broadcast token."));
    }
    // Sends the right secret, because without it the answer would be 403 whatever the token is.
    const Answer session =
        send("GET", web("API/session/" + encoded), {}, {{"X-Session-Secret", kSecret.toUtf8()}});
    QCOMPARE(session.status, 404);
    const Answer update = send("POST", web("API/Broadcast/" + encoded + "/allowPublicChats"), "value=false",
                               {{"Content-Type", "application/x-www-form-urlencoded"}});
    QCOMPARE(update.status, 404);
}

void TestWebService::propertyUpdateNeedsHostToken()
{
    const QByteArray form = "application/x-www-form-urlencoded";
    // These tokens are known to the service, so the refusal is 403 for lack of rights and not 404.
    for (const QString &token : {m_unscheduled.candidateToken, m_unscheduled.audienceToken}) {
        const Answer a = send("POST", web("API/Broadcast/" + token + "/allowPublicChats"), "value=false",
                              {{"Content-Type", form}});
        QCOMPARE(a.status, 403);
        QVERIFY(!a.body.isEmpty());
    }
    // Confirms that the refused updates changed nothing, and that chat is allowed in a new
    // meeting.
    QCOMPARE(broadcastOf(m_unscheduled.audienceToken).value("allowPublicChats").toBool(), true);

    QCOMPARE(send("POST", web("API/Broadcast/" + m_unscheduled.hostToken + "/allowPublicChats"),
                  "value=false", {{"Content-Type", form}})
                 .status,
             200);
    // Updated with the host token and read with the audience token: the flag belongs to the
    // meeting, not to a token.
    QCOMPARE(broadcastOf(m_unscheduled.audienceToken).value("allowPublicChats").toBool(), false);
    // Each property is stored on its own, so changing one must leave the other as it was.
    QCOMPARE(broadcastOf(m_unscheduled.audienceToken).value("allowPublicAttendeeList").toBool(), true);

    QCOMPARE(send("POST", web("API/Broadcast/" + m_unscheduled.hostToken + "/allowPublicAttendeeList"),
                  "value=false", {{"Content-Type", form}})
                 .status,
             200);
    QCOMPARE(send("POST", web("API/Broadcast/" + m_unscheduled.hostToken + "/allowPublicChats"), "value=true",
                  {{"Content-Type", form}})
                 .status,
             200);
    // Chat was switched off and on again while the list stayed off, so the last update did not
    // bring back older values. The meeting keeps these flags for the rest of the run.
    const QJsonObject after = broadcastOf(m_unscheduled.candidateToken);
    QCOMPARE(after.value("allowPublicChats").toBool(), true);
    QCOMPARE(after.value("allowPublicAttendeeList").toBool(), false);
}

void TestWebService::propertyUpdateRejectsBadInput_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray form = "application/x-www-form-urlencoded";
    // The accepted values are exactly "true" and "false"; other words and other cases give 400
    // instead of being read as false.
    QTest::newRow("value not a Boolean") << "allowPublicChats" << form << QByteArray("value=no") << 400;
    QTest::newRow("value in capitals") << "allowPublicChats" << form << QByteArray("value=FALSE") << 400;
    QTest::newRow("no value") << "allowPublicChats" << form << QByteArray("other=false") << 400;
    // With two contradicting values the request is refused, and neither the first nor the last one
    // wins.
    QTest::newRow("two values") << "allowPublicChats" << form << QByteArray("value=false&value=true") << 400;
    QTest::newRow("empty body") << "allowPublicChats" << form << QByteArray() << 400;
    QTest::newRow("JSON") << "allowPublicChats" << QByteArray("application/json")
                          << QByteArray("{\"value\":false}") << 415;
    // The body starts with a valid value, so its size is the one reason to refuse it. The padding
    // alone is as long as the cap, and the text before it goes over.
    QTest::newRow("oversized") << "allowPublicChats" << form
                               << "value=false&pad=" + QByteArray(BroadcastWebService::kPropertyBodyCap, 'x')
                               << 413;
    QTest::newRow("unknown property") << "allowEverything" << form << QByteArray("value=false") << 404;
    // Property names, like account names, are compared with their case.
    QTest::newRow("property in other case") << "allowpublicchats" << form << QByteArray("value=false") << 404;
}

void TestWebService::propertyUpdateRejectsBadInput()
{
    QFETCH(QString, property);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // The request uses the real host token, so the refusal must come from the input. Comparing the
    // complete answers before and after shows that no field changed.
    const QJsonObject before = broadcastOf(m_scheduled.audienceToken);
    const Answer a = send("POST", web("API/Broadcast/" + m_scheduled.hostToken + '/' + property), body,
                          {{"Content-Type", contentType}});
    QCOMPARE(a.status, status);
    QVERIFY(!a.body.isEmpty());
    QCOMPARE(broadcastOf(m_scheduled.audienceToken), before);
}

void TestWebService::sessionCheck()
{
    const QString path = "API/session/" + m_scheduled.candidateToken;
    // A missing secret, a wrong one and the right one with a letter added are all refused. The
    // last would pass if just the beginning were compared.
    QCOMPARE(send("GET", web(path)).status, 403);
    QCOMPARE(send("GET", web(path), {}, {{"X-Session-Secret", "wrong"}}).status, 403);
    QCOMPARE(send("GET", web(path), {}, {{"X-Session-Secret", kSecret.toUtf8() + "x"}}).status, 403);
    const Answer a = send("GET", web(path), {}, {{"X-Session-Secret", kSecret.toUtf8()}});
    QCOMPARE(a.status, 200);
    const QJsonObject o = a.object();
    QCOMPARE(o.value("role").toInt(), 2);
    QCOMPARE(o.value("scopeId").toString(), m_scheduled.scopeId);
    // The id is text here, whereas the meeting list at sign-in gives it as a number.
    QCOMPARE(o.value("broadcastId").toString(), QString::number(m_scheduled.id));
    QCOMPARE(o.value("attendeeLimit").toInt(), 250);
    QVERIFY(o.value("allowPublicChats").isBool());
    QVERIFY(o.value("allowPublicAttendeeList").isBool());
    QCOMPARE(o.value("hostDisplayName").toString(), QString("Dan \"the host\" O'Brien"));
    // This check reports the host token's own role, 1, so a caller holding the secret can tell the
    // host from the others.
    QCOMPARE(
        send("GET", web("API/session/" + m_scheduled.hostToken), {}, {{"X-Session-Secret", kSecret.toUtf8()}})
            .object()
            .value("role")
            .toInt(),
        1);
}

// A service without a configured secret must refuse this check to everyone instead of opening it.
// It runs on its own port with a changed copy of the settings, on the shared database.
void TestWebService::sessionCheckWithoutConfiguredSecret()
{
    WebServiceSettings open = m_settings;
    open.sessionSecret.clear();
    BroadcastWebService service(&m_db, open);
    QVERIFY(service.listenOn(QHostAddress::LocalHost, 0));
    const QString url = service.publicBaseUrl() + "API/session/" + m_scheduled.audienceToken;
    QCOMPARE(send("GET", url).status, 403);
    QCOMPARE(send("GET", url, {}, {{"X-Session-Secret", ""}}).status, 403);
}

void TestWebService::assets()
{
    // The list is given out for the host token; the other roles are refused at the end of this
    // test.
    const Answer a = send("GET", web("api/assets/" + m_scheduled.hostToken));
    QCOMPARE(a.status, 200);
    const QJsonArray list = a.array();
    QCOMPARE(list.size(), 3);

    const QJsonObject slides = list.at(0).toObject();
    QCOMPARE(slides.value("label").toString(), QString("Slides"));
    QCOMPARE(slides.value("type").toString(), QString("application/vnd.ms-powerpoint"));
    QCOMPARE(slides.value("pageType").toString(), QString("image/png"));
    QCOMPARE(slides.value("numPages").toInt(), 2);
    const QJsonArray pages = slides.value("pages").toArray();
    QCOMPARE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject p = pages.at(i).toObject();
        QCOMPARE(p.value("num").toInt(), i + 1);
        QCOMPARE(p.value("type").toString(), QString("image/png"));
        // Pages are numbered from 1 while the array starts at 0. Fetching each address shows that
        // it is usable and not just well formed.
        QCOMPARE(p.value("url").toString(),
                 m_webBase + QStringLiteral("library/host/slides/p%1.png").arg(i + 1));
        const Answer file = send("GET", p.value("url").toString());
        QCOMPARE(file.status, 200);
        QCOMPARE(file.body, m_file);
        QCOMPARE(file.headers.value("content-type"), QByteArray("image/png"));
    }

    // The app's rewrite of an MP4 address must land on the same file in the streaming server's
    // on-demand application: rtmp://<RTMPProtocol>/cfx/st/mp4:<path inside the library>.
    const QJsonObject video = list.at(1).toObject();
    QCOMPARE(video.value("type").toString(), QString("video/mp4"));
    // isNull() holds for an explicit JSON null but not for a missing field, so the field has to be
    // there although a video has no pages.
    QVERIFY(video.value("numPages").isNull());
    const QString url = video.value("url").toString();
    const QString http = video.value("HTTPProtocol").toString();
    // "HTTPProtocol" must be a part of the address that reaches up to the library folder. Skipping
    // it and the slash after it leaves the path inside the library, "host/video.mp4".
    const int at = url.indexOf(http);
    QVERIFY(at >= 0);
    const QString rewritten =
        "rtmp://" + video.value("RTMPProtocol").toString() + "/cfx/st/mp4:" + url.mid(at + http.size() + 1);
    QCOMPARE(rewritten, QString("rtmp://127.0.0.1:1999/cfx/st/mp4:host/video.mp4"));
    QCOMPARE(send("GET", url).body, m_file);

    const QJsonObject audio = list.at(2).toObject();
    QCOMPARE(audio.value("type").toString(), QString("audio/mpeg"));
    // The audio file is played from its plain address, so it must not carry the field used for
    // rewriting.
    QVERIFY(!audio.contains("HTTPProtocol"));
    QCOMPARE(send("GET", audio.value("url").toString()).headers.value("content-type"),
             QByteArray("audio/mpeg"));

    for (const QString &token : {m_scheduled.candidateToken, m_scheduled.audienceToken}) {
        const Answer refused = send("GET", web("api/assets/" + token));
        QCOMPARE(refused.status, 403);
        QVERIFY(!refused.body.isEmpty());
    }
}

// The file has 256 bytes, at offsets 0 to 255, and both "first" and "last" are included in the
// range. Rows with status 416 leave them at 0 because they have no content to compare.
void TestWebService::ranges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("none") << QByteArray() << 200 << 0 << 255;
    QTest::newRow("a-b") << QByteArray("bytes=10-19") << 206 << 10 << 19;
    // An end past the file is cut back to the last byte, 255, and the answer is still partial.
    QTest::newRow("a-b past the end") << QByteArray("bytes=250-999") << 206 << 250 << 255;
    QTest::newRow("a-") << QByteArray("bytes=200-") << 206 << 200 << 255;
    QTest::newRow("last byte") << QByteArray("bytes=255-255") << 206 << 255 << 255;
    // Without a start the number counts from the end: the last 6 of 256 bytes begin at 250.
    QTest::newRow("-n") << QByteArray("bytes=-6") << 206 << 250 << 255;
    // Asking for more final bytes than there are gives the whole file, but still as a 206.
    QTest::newRow("-n beyond size") << QByteArray("bytes=-1000") << 206 << 0 << 255;
    // Offset 256 is the first one behind the file, so no byte can be delivered. The same goes for
    // the last zero bytes in the next row.
    QTest::newRow("first beyond size") << QByteArray("bytes=256-") << 416 << 0 << 0;
    QTest::newRow("-0") << QByteArray("bytes=-0") << 416 << 0 << 0;
    // A range that makes no sense is treated as if the header were absent: the whole file with
    // 200, not an error. The next rows do the same for several ranges, other units and text.
    QTest::newRow("reversed: ignored") << QByteArray("bytes=20-10") << 200 << 0 << 255;
    QTest::newRow("several: ignored") << QByteArray("bytes=0-1,4-5") << 200 << 0 << 255;
    QTest::newRow("other unit: ignored") << QByteArray("items=0-1") << 200 << 0 << 255;
    QTest::newRow("not numbers: ignored") << QByteArray("bytes=a-b") << 200 << 0 << 255;
}

void TestWebService::ranges()
{
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(int, first);
    QFETCH(int, last);
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!range.isEmpty())
        headers.append({"Range", range});
    const Answer a = send("GET", web("library/host/audio.mp3"), {}, headers);
    QCOMPARE(a.status, status);
    QCOMPARE(a.headers.value("accept-ranges"), QByteArray("bytes"));
    if (status == 416) {
        // With nothing to deliver, the header gives a star in place of the range but still tells
        // the client the size, so it can ask again correctly.
        QCOMPARE(a.headers.value("content-range"), QByteArray("bytes */256"));
        return;
    }
    // Both ends count, hence the 1: for 10 to 19 that makes 10 bytes.
    QCOMPARE(a.body, m_file.mid(first, last - first + 1));
    if (status == 206)
        QCOMPARE(a.headers.value("content-range"),
                 QStringLiteral("bytes %1-%2/256").arg(first).arg(last).toLatin1());
    else
        QVERIFY(!a.headers.contains("content-range"));
}

void TestWebService::filesStayInsideLibrary_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("dot dot") << QByteArray("/library/host/../../secret.txt");
    QTest::newRow("encoded dot dot") << QByteArray("/library/%2e%2e/secret.txt");
    // The encoded slashes keep this a single segment until it is decoded, so a check made before
    // decoding would not notice the steps upwards.
    QTest::newRow("encoded slash") << QByteArray("/library/host%2F..%2F..%2Fsecret.txt");
    QTest::newRow("absolute") << QByteArray("/library//etc/passwd");
    // The path itself stays inside the library; only following the link leads out. The service
    // therefore has to look at where a file really is.
    QTest::newRow("link out of the library") << QByteArray("/library/host/link.png");
    // A folder exists but is not a file, and gets the same answer as a missing one.
    QTest::newRow("folder") << QByteArray("/library/host");
    QTest::newRow("missing") << QByteArray("/library/host/none.png");
}

void TestWebService::filesStayInsideLibrary()
{
    QFETCH(QByteArray, path);
    // A raw request, so that no client tidies the path before the service sees it.
    const QByteArray answer = rawGet(m_web->port(), path, "127.0.0.1");
    QVERIFY2(answer.startsWith("HTTP/1.1 404"), answer.constData());
    QVERIFY(answer.contains("No such file."));
    QVERIFY(!answer.contains("outside"));
}

void TestWebService::invitePage()
{
    const Answer a = send("GET", web("broadcasts/broadcast.aspx?token=" + m_scheduled.audienceToken));
    QCOMPARE(a.status, 200);
    QVERIFY(a.headers.value("content-type").startsWith("text/html"));
    const QString page = QString::fromUtf8(a.body);
    const QString link = m_webBase + "broadcasts/broadcast.aspx?token=" + m_scheduled.audienceToken;
    QVERIFY(page.contains(link));
    // The command on the page quotes the link for the shell. The quote may appear as an HTML
    // entity or as itself, since both look the same to the reader.
    QVERIFY(page.contains("kerlo-broadcaster --launch-link &#x27;" + link) ||
            page.contains("kerlo-broadcaster --launch-link '" + link));
    // The title contains "<b>", which must arrive escaped as text. The next check makes sure that
    // no real tag came through.
    QVERIFY(page.contains(m_scheduled.title.toHtmlEscaped()));
    QVERIFY(!page.contains("<b>"));
}

void TestWebService::methods()
{
    const Answer head = send("HEAD", web("library/host/audio.mp3"));
    QCOMPARE(head.status, 200);
    // HEAD must announce the size that GET would deliver, while sending no content.
    QCOMPARE(head.headers.value("content-length"), QByteArray("256"));
    QVERIFY(head.body.isEmpty());
    const Answer getSignIn = send("GET", account("ds/api/login/bc"));
    QCOMPARE(getSignIn.status, 405);
    // A known path with the wrong method gives 405 and names the allowed one, whereas an unknown
    // path gives 404.
    QCOMPARE(getSignIn.headers.value("allow"), QByteArray("POST"));
    QCOMPARE(send("DELETE", web("API/broadcast/" + m_scheduled.hostToken)).status, 405);
    QCOMPARE(send("GET", web("API/Broadcast/" + m_scheduled.hostToken + "/allowPublicChats")).status, 405);
    QCOMPARE(send("GET", web("nothing/here")).status, 404);
}

// Addresses in answers must come from the settings or the listening port, never from what the
// client claims as host. Otherwise a request could plant a foreign address in links that are
// passed on.
void TestWebService::urlsIgnoreHostHeader()
{
    WebServiceSettings fixed = m_settings;
    fixed.publicBaseUrl = "http://broadcasts.example/";
    BroadcastWebService service(&m_db, fixed);
    QVERIFY(service.listenOn(QHostAddress::LocalHost, 0));
    // Runs the same request against a service with a configured base address and against the
    // shared one, which has none and derives it from its port.
    for (BroadcastWebService *web : {&service, m_web.get()}) {
        const QByteArray answer =
            rawGet(web->port(), "/API/broadcast/" + m_scheduled.audienceToken.toLatin1(), "evil.example");
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
        QVERIFY(!answer.contains("evil.example"));
        QVERIFY(
            answer.contains((web->publicBaseUrl() + "api/assets/" + m_scheduled.audienceToken).toLatin1()));
    }
    QCOMPARE(service.publicBaseUrl(), QString("http://broadcasts.example/"));
}

void TestWebService::sessionCheckGivesHostStreamId()
{
    // Exactly what the host's app sends as its stream id: the default id, then the broadcast id.
    const QList<QPair<QByteArray, QByteArray>> secret{{"X-Session-Secret", kSecret.toUtf8()}};
    for (const QString &token :
         {m_scheduled.hostToken, m_scheduled.candidateToken, m_scheduled.audienceToken}) {
        const QJsonObject o = send("GET", web("API/session/" + token), {}, secret).object();
        QCOMPARE(o.value("hostStreamId").toString(),
                 "mobile_user_stream_id" + QString::number(m_scheduled.id));
    }
    // The first part of the stream id can be configured, while the broadcast id is still appended.
    WebServiceSettings custom = m_settings;
    custom.defaultStreamId = "studio_";
    BroadcastWebService service(&m_db, custom);
    QVERIFY(service.listenOn(QHostAddress::LocalHost, 0));
    const Answer a =
        send("GET", service.publicBaseUrl() + "API/session/" + m_unscheduled.audienceToken, {}, secret);
    QCOMPARE(a.object().value("hostStreamId").toString(), "studio_" + QString::number(m_unscheduled.id));
}

void TestWebService::invitationsNeverCarryTheHostToken()
{
    const QString invite = "broadcasts/broadcast.aspx?token=";
    // The host token is valid elsewhere, yet here it gets the same status and text as an unknown
    // one, so that a host link cannot be passed around as an invitation.
    QCOMPARE(send("GET", web(invite + m_scheduled.hostToken)).status, 404);
    QCOMPARE(send("GET", web(invite + m_scheduled.hostToken)).body, QByteArray("Unknown broadcast token."));
    QCOMPARE(send("GET", web(invite + m_scheduled.candidateToken)).status, 200);
    // Asking with the host token still yields an invitation, but one with the audience token in
    // it.
    const QString link =
        broadcastOf(m_scheduled.hostToken).value("endPoints").toObject().value("invitationUrl").toString();
    QCOMPARE(link, m_webBase + invite + m_scheduled.audienceToken);
    QVERIFY(!link.contains(m_scheduled.hostToken));
}

void TestWebService::deletedMeetingsAreGone()
{
    // Uses an account of its own, as an extra meeting would otherwise turn up among those the
    // other tests work with.
    AccountRecord owner;
    owner.name = "gone";
    owner.passwordHash = Secrets::hashPassword(kHostPassword);
    const qint64 ownerId = *m_db.addAccount(owner);
    MeetingRecord m;
    m.accountId = ownerId;
    m.title = "Deleted";
    // A time other than 0 marks the meeting as deleted; its row and tokens stay in the database.
    m.deletedTime = 1700000000000;
    m.timeZone = "UTC";
    m.scopeId = "scope_deleted";
    m.hostToken = Secrets::randomDigits(96);
    m.candidateToken = Secrets::randomDigits(96);
    m.audienceToken = Secrets::randomDigits(96);
    m.id = *m_db.addMeeting(m);

    const Answer login = signInAs("gone", kHostPassword);
    // The account can still sign in, but its one meeting is deleted, so it is treated like an
    // account without meetings.
    QCOMPARE(login.status, 202);
    QVERIFY(login.object().value("bcMeetingList").toArray().isEmpty());
    // The tokens are real and stored, so these 404 answers show that the lookups respect the
    // deletion time.
    for (const QString &token : {m.hostToken, m.candidateToken, m.audienceToken}) {
        QCOMPARE(send("GET", web("API/broadcast/" + token)).status, 404);
        QCOMPARE(
            send("GET", web("API/session/" + token), {}, {{"X-Session-Secret", kSecret.toUtf8()}}).status,
            404);
        QCOMPARE(send("GET", web("broadcasts/broadcast.aspx?token=" + token)).status, 404);
    }
    QCOMPARE(send("GET", web("api/assets/" + m.hostToken)).status, 404);
    QCOMPARE(send("POST", web("API/Broadcast/" + m.hostToken + "/allowPublicChats"), "value=false",
                  {{"Content-Type", "application/x-www-form-urlencoded"}})
                 .status,
             404);
    QCOMPARE(send("GET", account(QStringLiteral("lbBC/api/findserver/%1/scope_deleted").arg(ownerId))).status,
             404);
}

// Each file has one valid address. Variants with extra slashes must not be tidied up into it.
void TestWebService::libraryPathsAreExact_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("served");
    QTest::newRow("exact") << QByteArray("/library/host/audio.mp3") << true;
    QTest::newRow("trailing slash") << QByteArray("/library/host/audio.mp3/") << false;
    QTest::newRow("empty segment inside") << QByteArray("/library/host//audio.mp3") << false;
    QTest::newRow("empty segment first") << QByteArray("//library/host/audio.mp3") << false;
    QTest::newRow("two trailing slashes") << QByteArray("/library/host/audio.mp3//") << false;
}

void TestWebService::libraryPathsAreExact()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, served);
    // Sent raw so that the extra slashes arrive as written. The failure message is cut to 200
    // bytes because a served file is binary.
    const QByteArray answer = rawGet(m_web->port(), path, "127.0.0.1");
    QVERIFY2(answer.startsWith(served ? "HTTP/1.1 200" : "HTTP/1.1 404"), answer.left(200).constData());
}

void TestWebService::filesAreTypedAndNotSniffed()
{
    const QList<QPair<QString, QByteArray>> files{{"library/host/slides/p1.png", "image/png"},
                                                  {"library/host/video.mp4", "video/mp4"},
                                                  {"library/host/audio.mp3", "audio/mpeg"}};
    for (const auto &file : files) {
        const Answer a = send("GET", web(file.first));
        QCOMPARE(a.status, 200);
        QCOMPARE(a.headers.value("content-type"), file.second);
        // Tells browsers to trust the declared type and not to guess another one from the content.
        QCOMPARE(a.headers.value("x-content-type-options"), QByteArray("nosniff"));
    }
}

void TestWebService::refusedSignInsChallenge()
{
    const Answer wrong = signInAs("O'Brien", "not the password");
    QCOMPARE(wrong.status, 401);
    // HTTP requires a 401 to say which kind of login is expected. That applies both to a wrong
    // password and to a missing token.
    QVERIFY(wrong.headers.value("www-authenticate").startsWith("Bearer"));
    const Answer noToken = send("POST", account("ds/api/login/bc/user"), "O'Brien");
    QCOMPARE(noToken.status, 401);
    QVERIFY(noToken.headers.value("www-authenticate").startsWith("Bearer"));
}

// Uses a service of its own with small limits, and a clock the test moves by hand, so a window of
// 60 seconds passes without waiting.
void TestWebService::failedSignInsAreLimited()
{
    WebServiceSettings limited = m_settings;
    limited.signInFailuresPerName = 3;
    limited.signInFailuresPerAddress = 5;
    limited.signInFailureWindowSeconds = 60;
    AccountService service(&m_db, limited);
    qint64 now = 1700000000000;
    // The function reads "now" by reference, so adding to the variable later moves the service's
    // time as well.
    service.setClock([&now] { return now; });
    QVERIFY(service.listenOn(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/ds/api/login/bc").arg(service.port());
    auto attempt = [&](const QString &name, const QString &password) {
        return send("POST", url, QJsonDocument(QJsonObject{{"name", name}, {"password", password}}).toJson(),
                    {{"Content-Type", "application/json"}});
    };
    // Good sign-ins are not counted.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(attempt("O'Brien", kHostPassword).status, 200);
    // The third failure is still answered with 401; the lock applies from the next attempt on.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(attempt("O'Brien", "wrong").status, 401);
    // The name is now locked, even for its right password, and says for how long.
    const Answer locked = attempt("O'Brien", kHostPassword);
    QCOMPARE(locked.status, 429);
    // The clock has not moved since the failures, so the full window of 60 seconds remains. After
    // 45 more seconds it is 15.
    QCOMPARE(locked.headers.value("retry-after"), QByteArray("60"));
    QVERIFY(!locked.body.isEmpty());
    now += 45 * 1000;
    QCOMPARE(attempt("O'Brien", kHostPassword).headers.value("retry-after"), QByteArray("15"));
    // Another name can still sign in from the same address, which has three failures out of five.
    // The two attempts refused by the lock were not counted, or the limit would have been reached
    // here.
    QCOMPARE(attempt("empty", kHostPassword).status, 202);

    // The address: two more failures under other names use up its five.
    QCOMPARE(attempt("nobody1", "x").status, 401);
    QCOMPARE(attempt("nobody2", "x").status, 401);
    // Right password and a name without failures, but the address now has 3 + 2 = 5 failures and
    // is locked for all names.
    QCOMPARE(attempt("empty", kHostPassword).status, 429);

    // Now 45 + 16 = 61 seconds after the first three failures, so they have left the window. The
    // name is free, and the address is below five even though the last two failures are only 16
    // seconds old.
    now += 16 * 1000;
    QCOMPARE(attempt("O'Brien", kHostPassword).status, 200);
}

// Sends a GET over a plain socket, with path and host exactly as given, and returns the whole
// answer including status line and headers. On a timeout it returns a text that fails the callers'
// checks for "HTTP/1.1" and shows what had arrived.
QByteArray TestWebService::rawGet(quint16 port, const QByteArray &path, const QByteArray &host)
{
    // Declared before the socket: it writes into them until it is gone.
    QByteArray answer;
    bool closed = false;
    QTcpSocket socket;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    connect(&socket, &QTcpSocket::disconnected, this, [&] { closed = true; });
    // The request is written once the connection stands. These handlers run from the event loop
    // while qWaitFor() below is waiting.
    connect(&socket, &QTcpSocket::connected, this, [&] {
        socket.write("GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The answer is complete once its declared length has arrived (or the service closed).
    auto complete = [&] {
        // The blank line ends the headers. With it at offset 100, the content starts at 104, so
        // 110 bytes received mean 6 bytes of content.
        const int end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return closed;
        // Header names may come in any case. If no length is declared, only the closed connection
        // shows that the answer is complete.
        const QRegularExpression re(QStringLiteral("Content-Length: (\\d+)"),
                                    QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(QString::fromLatin1(answer.left(end)));
        return closed || (m.hasMatch() && answer.size() - end - 4 >= m.captured(1).toInt());
    };
    if (!QTest::qWaitFor(complete, 20000))
        return "no complete answer: " + answer;
    return answer;
}

// Provides an application object without a GUI. The network classes need its event loop, and the
// tests can run without a display.
QTEST_GUILESS_MAIN(TestWebService)
#include "tst_web_service.moc"
