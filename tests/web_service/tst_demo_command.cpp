// scripts/demo without the app: it seeds, writes one settings file, starts the servers, prints
// the accounts and links, and on Ctrl-C stops exactly what it started.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestPorts.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// True if something accepts a connection on this local port within two seconds. The same call
// serves both ways: to prove that a server is up, and after the stop that its port is closed. The
// socket is a local, so the probing connection ends on return.
bool listening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

} // namespace

// Drives the script as a child process and talks to its servers over HTTP. The process and its
// collected output are members, not locals, so that cleanup() can still stop the script and find
// the printed process ids when a check leaves serversOnly() early.
class TestDemoCommand : public QObject
{
    Q_OBJECT

private slots:
    void serversOnly();
    void cleanup();

private:
    struct Answer
    {
        // Stays 0 when no HTTP answer came, since a missing status attribute converts to 0; a
        // comparison with 200 then fails as it should.
        int status = 0;
        QByteArray body;
    };
    Answer get(const QString &url, const QByteArray &secret = {});
    Answer post(const QString &url, const QByteArray &body);
    void stopDemo();

    QNetworkAccessManager m_nam;
    QProcess m_demo;
    QByteArray m_output;
};

// Makes the request look blocking: wait() spins the event loop until the reply finishes or 20
// seconds pass. The spy can be set up after the request because the reply finishes from the event
// loop, not inside get(). The secret's header is sent only when a secret is given.
TestDemoCommand::Answer TestDemoCommand::get(const QString &url, const QByteArray &secret)
{
    // Braces matter here: with round brackets the line would declare a function.
    QNetworkRequest request{QUrl(url)};
    if (!secret.isEmpty())
        request.setRawHeader("X-Session-Secret", secret);
    QNetworkReply *reply = m_nam.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(20000);
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return a;
}

// Waits in the same way as get(), with a JSON body.
TestDemoCommand::Answer TestDemoCommand::post(const QString &url, const QByteArray &body)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = m_nam.post(request, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(20000);
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return a;
}

// Does nothing when the script is not running, so the test can call it and cleanup() can call it
// again. The signal goes to the script's process alone, whereas Ctrl-C in a terminal reaches the
// whole foreground group; the script therefore has to pass the stop on to its servers.
void TestDemoCommand::stopDemo()
{
    if (m_demo.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_demo.processId()), SIGINT);
    // Thirty seconds for an orderly stop. After kill() the script has no chance to stop its
    // servers, which leaves them to the loop in cleanup().
    if (!m_demo.waitForFinished(30000)) {
        m_demo.kill();
        m_demo.waitForFinished(5000);
    }
}

// QtTest calls this after each test function, passed or failed. After a passed run the ids belong
// to processes that are gone, and kill() merely returns an error.
void TestDemoCommand::cleanup()
{
    stopDemo();
    // After a failure nothing the demo started may outlive the test.
    const QRegularExpression startedRe(QStringLiteral("demo: started .* \\(pid (\\d+)\\)"));
    for (auto it = startedRe.globalMatch(QString::fromUtf8(m_output)); it.hasNext();)
        ::kill(pid_t(it.next().captured(1).toLongLong()), SIGTERM);
}

void TestDemoCommand::serversOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<quint16> ports = reserveTestPorts(3);
    QCOMPARE(ports.size(), 3);
    const quint16 accountPort = ports[0];
    const quint16 webPort = ports[1];
    const quint16 streamingPort = ports[2];

    // Starts from the present environment, so the script still finds PATH and the rest.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KERLO_BUILD_DIR", KERLO_BINARY_DIR);
    // Not created here: the script makes this folder, and its access mode is checked at the end.
    // It vanishes together with the temporary folder.
    env.insert("KERLO_DEMO_DIR", dir.filePath("demo"));
    env.insert("KERLO_DEMO_PREBUILT", "1");
    env.insert("KERLO_DEMO_ACCOUNT_PORT", QString::number(accountPort));
    env.insert("KERLO_DEMO_WEB_PORT", QString::number(webPort));
    env.insert("KERLO_DEMO_STREAMING_PORT", QString::number(streamingPort));
    m_demo.setProcessEnvironment(env);
    // One stream for both channels, so the markers are found wherever they were printed and a
    // failure message shows everything.
    m_demo.setProcessChannelMode(QProcess::MergedChannels);
    m_demo.start("bash", {QStringLiteral(KERLO_SOURCE_DIR "/scripts/demo"), "--no-app"});
    QVERIFY(m_demo.waitForStarted(20000));

    // An alias for the member, so whatever is read here is also there for cleanup().
    QByteArray &out = m_output;
    // The macro evaluates this again and again, and each round appends the new output before
    // searching it. A script that exits also ends the wait, rather than using up the 90 seconds,
    // which is why the marker is checked once more below.
    QTRY_VERIFY2_WITH_TIMEOUT((out += m_demo.readAll()).contains("demo: ready") ||
                                  m_demo.state() == QProcess::NotRunning,
                              out.constData(), 90000);
    QVERIFY2(out.contains("demo: ready"), out.constData());

    // Takes the text after "label:" up to the next white space: "Demo host:  demo.host / abc"
    // gives "demo.host". A label that was not printed gives an empty string.
    auto field = [&](const QString &label) {
        const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral(":\\s+(\\S+)"));
        return re.match(QString::fromUtf8(out)).captured(1);
    };
    const QString audienceLink = field("Audience link");
    const QString candidateLink = field("Candidate link");
    const QString hostUser = field("Demo host");
    // The same line holds the password after a slash: cut after the label, then at the line's end,
    // then after the first "/", and trimmed, so the line above gives "abc". Later slashes would
    // stay part of the password.
    const QString hostPassword =
        QString::fromUtf8(out).section("Demo host:", 1).section('\n', 0, 0).section('/', 1).trimmed();
    // Ends in a slash; the paths below are appended without one.
    const QString web = QStringLiteral("http://127.0.0.1:%1/").arg(webPort);
    QVERIFY2(audienceLink.startsWith(web + "broadcasts/broadcast.aspx?token="), out.constData());
    QVERIFY(candidateLink.startsWith(web + "broadcasts/broadcast.aspx?token="));
    QCOMPARE(hostUser, QString("demo.host"));
    QVERIFY(!hostPassword.isEmpty());

    // One settings file for all three programs, readable by its owner only.
    const QString settingsFile = dir.filePath("demo/settings.ini");
    // Masks out the read bits of group and others, and neither may be left.
    QCOMPARE(QFile::permissions(settingsFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QSettings settings(settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value("endpoints/productionAPIUrl").toString(), web + "API/broadcast/");
    QCOMPARE(settings.value("endpoints/authenticateUrl").toString(),
             QStringLiteral("http://127.0.0.1:%1/ds/api/login/bc").arg(accountPort));
    QCOMPARE(settings.value("streaming/sessionCheckBase").toString(), web);
    const QByteArray secret = settings.value("secrets/sessionSecret").toByteArray();
    QCOMPARE(secret.size(), 64);
    QVERIFY(!out.contains(secret));

    // The audience link's token is the audience's, its addresses point at the running service.
    const QString audienceToken = audienceLink.section("token=", 1);
    // A failed request or broken JSON gives an empty object, whose role reads as 0, so the
    // comparison fails without a crash.
    const QJsonObject broadcast =
        QJsonDocument::fromJson(get(web + "API/broadcast/" + audienceToken).body).object();
    QCOMPARE(broadcast.value("role").toInt(), 3);
    QCOMPARE(broadcast.value("endPoints").toObject().value("streamingUrl").toString(),
             QStringLiteral("rtmp://127.0.0.1:%1/KerloBroadcaster/").arg(streamingPort));
    QVERIFY(broadcast.value("startDateTime").toString().startsWith("/Date("));
    QCOMPARE(get(web + "API/session/" + audienceToken, secret).status, 200);
    QCOMPARE(get(web + "broadcasts/broadcast.aspx?token=" + audienceToken).status, 200);

    // The demo host signs in with the printed password; his library holds the made files.
    const Answer login =
        post(QStringLiteral("http://127.0.0.1:%1/ds/api/login/bc").arg(accountPort),
             QJsonDocument(QJsonObject{{"name", hostUser}, {"password", hostPassword}}).toJson());
    QCOMPARE(login.status, 200);
    const QJsonObject host = QJsonDocument::fromJson(login.body).object();
    // A missing list, entry or key yields an empty string here, and the asset count below then
    // fails.
    const QString hostToken =
        host.value("bcMeetingList").toArray().at(0).toObject().value("hostToken").toString();
    // The order matters below: the asset with pages, then the video, then the sound.
    const QJsonArray assets = QJsonDocument::fromJson(get(web + "api/assets/" + hostToken).body).array();
    QCOMPARE(assets.size(), 3);
    const QJsonArray pages = assets.at(0).toObject().value("pages").toArray();
    QCOMPARE(pages.size(), 3);
    for (const QJsonValue &page : pages)
        QVERIFY(get(page.toObject().value("url").toString()).body.startsWith("\x89PNG"));
    // An MP4 file opens with a four-byte box size followed by the box type, so "ftyp" stands at
    // offset 4.
    QCOMPARE(get(assets.at(1).toObject().value("url").toString()).body.mid(4, 4), QByteArray("ftyp"));
    const QByteArray mp3 = get(assets.at(2).toObject().value("url").toString()).body;
    // An MP3 starts with an ID3 tag or directly with a frame, whose first byte is 0xFF. The cast
    // is needed because a signed char would read that byte as -1, not 255.
    QVERIFY(mp3.startsWith("ID3") || (mp3.size() > 2 && quint8(mp3.at(0)) == 0xFF));

    QVERIFY(listening(accountPort));
    QVERIFY(listening(webPort));
    // The streaming server is optional: its port is tested only if the script says it started one
    // and does not say it runs without.
    const bool streamingStarted = out.contains("started broadcast-streaming-server");
    if (streamingStarted && !out.contains("running without a streaming server"))
        QVERIFY(listening(streamingPort));

    // Ctrl-C stops exactly what it started.
    QList<qint64> started;
    const QRegularExpression startedRe(QStringLiteral("demo: started .* \\(pid (\\d+)\\)"));
    for (auto it = startedRe.globalMatch(QString::fromUtf8(out)); it.hasNext();)
        started.append(it.next().captured(1).toLongLong());
    // One process serves both the account port and the web port, hence one id without the
    // streaming server and two with it.
    QCOMPARE(started.size(), streamingStarted ? 2 : 1);
    stopDemo();
    // Fetches what the script printed while stopping.
    out += m_demo.readAll();
    QVERIFY2(out.contains("demo: stopped broadcast-web-service"), out.constData());
    // Signal 0 delivers nothing and only tests whether the process exists, so an error is the
    // wanted result.
    for (qint64 pid : started)
        QVERIFY2(::kill(pid_t(pid), 0) != 0, "a started process still runs");
    QVERIFY(!listening(webPort));
    QVERIFY(!listening(accountPort));

    // The database holds meeting tokens: it and its folder are its owner's only.
    const QString database = dir.filePath("demo/web.sqlite");
    // Keeps the nine permission bits, so a regular file with st_mode 0100600 gives 0600. A path
    // that cannot be read gives -1, which matches neither expected mode.
    auto mode = [](const QString &path) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    QCOMPARE(mode(database), 0600);
    QCOMPARE(mode(dir.filePath("demo")), 0700);
    // Every demo account has a hash of its own, even those that share a password.
    {
        // The enclosing block ends the query and the handle before removeDatabase(), which would
        // otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "demo-check");
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT COUNT(*), COUNT(DISTINCT password_hash) FROM accounts"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 4);
        QCOMPARE(q.value(1).toInt(), 4);
    }
    QSqlDatabase::removeDatabase("demo-check");
}

QTEST_GUILESS_MAIN(TestDemoCommand)
#include "tst_demo_command.moc"
