// The streaming server's session checker asking the web service, both in this process.
#include "core/HttpSessionChecker.h"
#include "web/core/BroadcastWebService.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

// Runs a web service on a loopback port over a temporary SQLite database with one account and one
// meeting, then puts that meeting's tokens through HttpSessionChecker and compares each answer
// with the stored records. Qt Test calls initTestCase first, so the meeting's tokens exist when
// checker_data copies them into rows. Service and checker share one process, so the wait in
// checker must keep the event loop turning.
class TestWebSessionCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checker_data();
    void checker();

private:
    // Members are destroyed in reverse order: the service goes before the database it was given a
    // pointer to, and the directory holding the database file goes last.
    QTemporaryDir m_dir;
    WebDatabase m_db;
    WebServiceSettings m_settings;
    std::unique_ptr<BroadcastWebService> m_web;
    MeetingRecord m_meeting;
};

void TestWebSessionCheck::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kerlo.web.info=false"));
    QVERIFY(Secrets::initialize());
    m_settings.sessionSecret = QStringLiteral("shared secret");
    m_settings.documentLibrary = m_dir.filePath("library");
    QVERIFY(m_db.open(m_dir.filePath("web.sqlite"), nullptr));
    AccountRecord host;
    host.name = "host";
    host.displayName = "Ann O'Host";
    host.passwordHash = Secrets::hashPassword("x");
    host.audienceLimit = 42;
    m_meeting.accountId = *m_db.addAccount(host);
    m_meeting.title = "Meeting";
    m_meeting.scopeId = "scope_1";
    m_meeting.publicChatAllowed = false;
    m_meeting.hostToken = Secrets::randomDigits(96);
    m_meeting.candidateToken = Secrets::randomDigits(96);
    m_meeting.audienceToken = Secrets::randomDigits(96);
    const auto id = m_db.addMeeting(m_meeting);
    QVERIFY2(id, qPrintable(m_db.lastError()));
    // The id comes from the insert, and checker builds the expected broadcast and stream ids from
    // it.
    m_meeting.id = *id;
    m_web = std::make_unique<BroadcastWebService>(&m_db, m_settings);
    // Port 0 lets the system pick a free port, so checker must take the address from
    // publicBaseUrl.
    QVERIFY(m_web->listenOn(QHostAddress::LocalHost, 0));
}

void TestWebSessionCheck::checker_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<int>("role");
    // Roles 1 to 3 are expected in the answer; 0 marks a row where no session may come back.
    QTest::newRow("host") << m_meeting.hostToken << QByteArray("shared secret") << 1;
    QTest::newRow("candidate") << m_meeting.candidateToken << QByteArray("shared secret") << 2;
    QTest::newRow("audience") << m_meeting.audienceToken << QByteArray("shared secret") << 3;
    // Differs from the configured secret only in the case of its last letter.
    QTest::newRow("wrong secret") << m_meeting.hostToken << QByteArray("shared secreT") << 0;
    QTest::newRow("unknown token") << QString(96, '1') << QByteArray("shared secret") << 0;
}

void TestWebSessionCheck::checker()
{
    QFETCH(QString, token);
    QFETCH(QByteArray, secret);
    QFETCH(int, role);
    HttpSessionChecker checker(QUrl(m_web->publicBaseUrl()), secret, 20000);
    bool done = false;
    std::optional<SessionInfo> info;
    // An empty answer is a valid result, so done, not info, records that the callback ran.
    checker.check(token, [&](std::optional<SessionInfo> answer) {
        info = answer;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    if (role == 0) {
        QVERIFY(!info);
        return;
    }
    QVERIFY(info);
    QCOMPARE(info->role, role);
    QCOMPARE(info->scopeId, QString("scope_1"));
    QCOMPARE(info->broadcastId, QString::number(m_meeting.id));
    QCOMPARE(info->attendeeLimit, 42);
    QCOMPARE(info->allowPublicChats, false);
    QCOMPARE(info->allowPublicAttendeeList, true);
    QCOMPARE(info->hostDisplayName, QString("Ann O'Host"));
    // What the host's app sends as its stream id: the default id and the broadcast id.
    QCOMPARE(info->hostStreamId, "mobile_user_stream_id" + QString::number(m_meeting.id));
}

QTEST_GUILESS_MAIN(TestWebSessionCheck)
#include "tst_web_session_check.moc"
