// The web service's transport under attack: oversized, malformed, slow and crowding clients.
#include "web/core/AccountService.h"
#include "web/core/BroadcastWebService.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Goes both into the service's settings and into the header of sessionRequest(), so the two agree.
const QByteArray kSecret = "robustness secret";

// One raw client connection that records what it gets and whether the service closed it.
class RawClient
{
public:
    // The handlers are connected before the socket connects, so no early byte or close is missed.
    // Binding to another loopback address makes the client count as a different one under the
    // limit per address.
    explicit RawClient(quint16 port, const QHostAddress &from = QHostAddress::LocalHost)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
    }
    // flush() tries to write at once instead of waiting for the event loop, which the byte-by-byte
    // test relies on.
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    bool waitClosed(int ms)
    {
        return QTest::qWaitFor([this] { return closed; }, ms);
    }
    // Also stops waiting when the service closes, then looks again: text that came before the
    // close still counts, and a close without it returns false without using up the time.
    bool waitFor(const QByteArray &text, int ms)
    {
        return QTest::qWaitFor([&] { return received.contains(text) || closed; }, ms) &&
               received.contains(text);
    }

    QByteArray received;
    // Set only by the disconnected signal, so it stays false for a connection that was not
    // established.
    bool closed = false;
    QTcpSocket socket; // last: its signals write into the members above until it is gone
};

// The highest resident memory of this process so far, from the kernel's status text: "VmHWM:
// 20480 kB" loses its six-character label and gives 20480. Returns 0 if the file or the line is
// missing.
qint64 peakResidentKiB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Writing 5 here makes Linux set the peak back to the present resident size, so that a later
// reading covers only what happened since.
void resetPeakResident()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

class TestWebRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void declaredOversizedBodyRefusedBeforeReading();
    void chunkedOversizedBodyRefused();
    void malformedRequests_data();
    void malformedRequests();
    void connectionCloseAndHttp10Honoured();
    void idleConnectionsClosed();
    void slowHeadersAndBodiesCutOff_data();
    void slowHeadersAndBodiesCutOff();
    void connectionsCappedPerAddress();
    void largeFilesStreamedFromDisk();
    void passwordChecksNeverDelaySessionChecks();

private:
    // A complete request that the service answers with a body holding "hostStreamId", the text the
    // tests wait for. It contains one blank line, at its end, which is where
    // connectionCloseAndHttp10Honoured() inserts a further header.
    QByteArray sessionRequest() const
    {
        return "GET /API/session/" + m_meeting.audienceToken.toLatin1() +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Session-Secret: " + kSecret + "\r\n\r\n";
    }

    // Declared first and so destroyed last, after the services and the database whose files it
    // holds. The services are given a pointer to m_db and likewise stand after it.
    QTemporaryDir m_dir;
    WebServiceSettings m_settings;
    WebDatabase m_db;
    std::unique_ptr<BroadcastWebService> m_web;
    std::unique_ptr<AccountService> m_accounts;
    MeetingRecord m_meeting;
};

// Runs once before the tests, which share these two services and one meeting. The settings are
// filled in first because the database path and both services take them from there.
void TestWebRobustness::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kerlo.web.info=false\nkerlo.web.http.debug=false"));
    QVERIFY(Secrets::initialize());
    m_settings.database = m_dir.filePath("web.sqlite");
    m_settings.documentLibrary = m_dir.filePath("library");
    m_settings.sessionSecret = QString::fromLatin1(kSecret);
    // Small limits keep the tests short, and the waits further down are chosen around them: four
    // connections per address, one second idle, two seconds for a whole request.
    m_settings.http.threads = 1;
    m_settings.http.maxConnectionsPerAddress = 4;
    m_settings.http.idleTimeoutSeconds = 1;
    m_settings.http.requestTimeoutSeconds = 2;
    // One hashing thread makes password checks queue up, which the last test depends on.
    m_settings.hashThreads = 1;
    m_settings.signInFailuresPerName = 0;
    m_settings.signInFailuresPerAddress = 0;
    QVERIFY(m_db.open(m_settings.database, nullptr));
    AccountRecord host;
    host.name = "host";
    host.passwordHash = Secrets::hashPassword("right");
    m_meeting.accountId = *m_db.addAccount(host);
    m_meeting.title = "Meeting";
    m_meeting.scopeId = "scope_r";
    m_meeting.hostToken = Secrets::randomDigits(96);
    m_meeting.candidateToken = Secrets::randomDigits(96);
    m_meeting.audienceToken = Secrets::randomDigits(96);
    m_meeting.id = *m_db.addMeeting(m_meeting);
    m_web = std::make_unique<BroadcastWebService>(&m_db, m_settings);
    // Port 0 lets the system pick a free one; the tests ask for it with port().
    QVERIFY(m_web->listenOn(QHostAddress::LocalHost, 0));
    m_accounts = std::make_unique<AccountService>(&m_db, m_settings);
    QVERIFY(m_accounts->listenOn(QHostAddress::LocalHost, 0));
}

void TestWebRobustness::declaredOversizedBodyRefusedBeforeReading()
{
    // 256 MiB announced, not one byte of it sent: the answer comes at once.
    RawClient client(m_accounts->port());
    client.send("POST /ds/api/login/bc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: 268435456\r\n\r\n");
    QVERIFY2(client.waitFor("\r\n\r\n", 5000), client.received.constData());
    QVERIFY2(client.received.startsWith("HTTP/1.1 413"), client.received.constData());
    QVERIFY(client.received.contains("The sign-in request is too large."));
    // The announced body will not come, so the connection cannot carry another request and has to
    // end.
    QVERIFY(client.waitClosed(5000));
}

void TestWebRobustness::chunkedOversizedBodyRefused()
{
    RawClient client(m_web->port());
    client.send("POST /API/Broadcast/" + m_meeting.hostToken.toLatin1() +
                "/allowPublicChats HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n");
    // No length is announced, so the excess shows only as the chunks add up: four of 1000 bytes,
    // each headed by its size in hex, "3e8". The loop stops early if the service has already
    // closed.
    const QByteArray chunk(1000, 'x');
    for (int i = 0; i < 4 && !client.closed; ++i)
        client.send(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    client.send("0\r\n\r\n");
    QVERIFY(client.waitFor("\r\n\r\n", 5000));
    QVERIFY2(client.received.startsWith("HTTP/1.1 413"), client.received.constData());
}

void TestWebRobustness::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("no version") << QByteArray("GET /Broadcasts\r\n\r\n");
    // This row, the extra word and the header without colon all carry a Host, so its absence
    // cannot be the reason for their 400.
    QTest::newRow("unknown protocol") << QByteArray("GET /Broadcasts FOO/1.1\r\nHost: a\r\n\r\n");
    QTest::newRow("extra word") << QByteArray("GET /Broadcasts HTTP/1.1 x\r\nHost: a\r\n\r\n");
    QTest::newRow("garbage") << QByteArray("\x01\x02 \x03 nonsense\r\n\r\n");
    QTest::newRow("header without colon") << QByteArray("GET /Broadcasts HTTP/1.1\r\nHost: a\r\nbad\r\n\r\n");
    QTest::newRow("HTTP/1.1 without Host") << QByteArray("GET /Broadcasts HTTP/1.1\r\n\r\n");
}

void TestWebRobustness::malformedRequests()
{
    QFETCH(QByteArray, request);
    RawClient client(m_web->port());
    client.send(request);
    QVERIFY(client.waitFor("\r\n", 5000));
    QVERIFY2(client.received.startsWith("HTTP/1.1 400"), client.received.constData());
}

void TestWebRobustness::connectionCloseAndHttp10Honoured()
{
    // Kept open by default, so two requests share one connection...
    RawClient keep(m_web->port());
    keep.send(sessionRequest());
    QVERIFY(keep.waitFor("hostStreamId", 5000));
    // Without this the next wait would be met by the first answer.
    keep.received.clear();
    keep.send(sessionRequest());
    QVERIFY(keep.waitFor("hostStreamId", 5000));
    // Looked at straight after the second answer, before the one-second idle limit can close the
    // connection.
    QVERIFY(!keep.closed);

    // ...but closed after the answer when the client asks, or speaks HTTP/1.0.
    for (const QByteArray &request :
         {QByteArray(sessionRequest()).replace("\r\n\r\n", "\r\nConnection: close\r\n\r\n"),
          QByteArray(sessionRequest()).replace("HTTP/1.1", "HTTP/1.0")}) {
        RawClient client(m_web->port());
        client.send(request);
        QVERIFY(client.waitFor("hostStreamId", 5000));
        // 900 ms is less than the idle limit of one second, so a close within it comes from the
        // request and not from idling.
        QVERIFY2(client.waitClosed(900), "the connection stayed open");
    }
}

void TestWebRobustness::idleConnectionsClosed()
{
    RawClient client(m_web->port());
    // Shows that the connection was up, so the close that follows is the service's doing.
    QVERIFY(client.socket.state() == QAbstractSocket::ConnectedState);
    QVERIFY(client.waitClosed(5000));
    // An idle client is dropped without any answer, not even an error.
    QVERIFY(client.received.isEmpty());
}

// Neither row can finish in time: 208 bytes of an unfinished header, or 200 bytes of body, take a
// minute or more at one byte every 300 ms.
void TestWebRobustness::slowHeadersAndBodiesCutOff_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("trickle");
    QTest::newRow("headers") << QByteArray("GET /Broadcasts HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                             << QByteArray("X-Slow: ") + QByteArray(200, 'a');
    QTest::newRow("body") << QByteArray("POST /ds/api/login/bc HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                        "Content-Type: application/json\r\nContent-Length: 200\r\n\r\n")
                          << QByteArray(200, ' ');
}

void TestWebRobustness::slowHeadersAndBodiesCutOff()
{
    // One byte every 300 ms is never idle for the 1 s idle limit, yet the request must be whole in 2 s.
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, trickle);
    const quint16 port = head.startsWith("POST") ? m_accounts->port() : m_web->port();
    RawClient client(port);
    client.send(head);
    QElapsedTimer t;
    t.start();
    // Ends as soon as the service closes, and after eight seconds at the latest. The wait in the
    // loop spaces out the bytes and also runs the event loop, without which the close would go
    // unnoticed.
    for (int i = 0; i < trickle.size() && !client.closed && t.elapsed() < 8000; ++i) {
        client.send(trickle.mid(i, 1));
        QTest::qWait(300);
    }
    QVERIFY2(client.closed, "a trickling client kept its connection");
    // Leaves slack over the two-second limit for a slow machine.
    QVERIFY(t.elapsed() < 6000);
}

void TestWebRobustness::connectionsCappedPerAddress()
{
    // Four idle connections from 127.0.0.2 fill its share; a fifth is refused, others still served.
    std::vector<std::unique_ptr<RawClient>> crowd;
    // Held by pointer because a RawClient must stay in place: its handlers capture its address,
    // and its socket cannot be copied.
    for (int i = 0; i < 4; ++i)
        crowd.push_back(std::make_unique<RawClient>(m_web->port(), QHostAddress("127.0.0.2")));
    // Gives the service time to take in the four before the fifth arrives.
    QTest::qWait(100);
    RawClient extra(m_web->port(), QHostAddress("127.0.0.2"));
    extra.send(sessionRequest());
    // Again shorter than the idle limit, so the close is the refusal itself.
    QVERIFY(extra.waitClosed(900));
    QVERIFY(!extra.received.contains("hostStreamId"));
    RawClient other(m_web->port(), QHostAddress("127.0.0.3"));
    other.send(sessionRequest());
    QVERIFY(other.waitFor("hostStreamId", 5000));
}

void TestWebRobustness::largeFilesStreamedFromDisk()
{
    const qint64 size = 128 * 1024 * 1024;
    QDir(m_settings.documentLibrary).mkpath("big");
    QFile file(m_settings.documentLibrary + "/big/large.mp4");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets the length without writing 128 MiB of data; the added part reads as zeros.
    QVERIFY(file.resize(size));
    file.close();
    // A plain socket read into one fixed buffer, so that the client itself allocates nothing.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_web->port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to), 0);
    // Done after the file and the connection are ready, so that earlier peaks do not hide growth
    // during the transfer.
    resetPeakResident();
    const qint64 before = peakResidentKiB();
    const QByteArray request = "GET /library/big/large.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QCOMPARE(::send(fd, request.constData(), size_t(request.size()), 0), ssize_t(request.size()));
    static char buffer[64 * 1024];
    qint64 received = 0;
    QElapsedTimer t;
    t.start();
    // The service lives in this process, so each round must run events as well as read.
    // MSG_DONTWAIT keeps recv() from blocking this thread while there is nothing to read; it then
    // returns -1 and the loop goes round again. A 0 means that the service closed.
    while (received < size && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            break;
        if (n > 0)
            received += n;
    }
    ::close(fd);
    // The count includes the answer's headers, hence at least the size and not exactly it.
    QVERIFY(received >= size);
    // The file never sits in memory whole: the peak grew by far less than its size.
    const qint64 grownKiB = peakResidentKiB() - before;
    // The bound is a quarter of the file: 134217728 / 1024 / 4 = 32768 KiB, or 32 MiB.
    QVERIFY2(grownKiB < size / 1024 / 4, qPrintable(QString::number(grownKiB)));
    QFile::remove(file.fileName());
}

void TestWebRobustness::passwordChecksNeverDelaySessionChecks()
{
    // Eight wrong sign-ins queue on one hashing thread; a session check sent after them is answered
    // while they still wait.
    std::vector<std::unique_ptr<RawClient>> signIns;
    for (int i = 0; i < 8; ++i) {
        auto client = std::make_unique<RawClient>(m_accounts->port(),
                                                  QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1)));
        const QByteArray body =
            QJsonDocument(QJsonObject{{"name", QStringLiteral("user%1").arg(i)}, {"password", "wrong"}})
                .toJson(QJsonDocument::Compact);
        client->send("POST /ds/api/login/bc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                     "Content-Length: " +
                     QByteArray::number(body.size()) + "\r\n\r\n" + body);
        signIns.push_back(std::move(client));
    }
    // Lets the sign-ins reach the service before the session check is sent.
    QTest::qWait(50);
    RawClient check(m_web->port());
    check.send(sessionRequest());
    QVERIFY(check.waitFor("hostStreamId", 10000));
    int answered = 0;
    // Counts what has arrived so far without waiting. Fewer than eight means that the session
    // check overtook at least one sign-in.
    for (const auto &client : signIns)
        answered += client->received.contains("HTTP/1.1 401") ? 1 : 0;
    QVERIFY2(answered < 8, "the session check waited for every password check");
    // Every sign-in must still get its answer in the end. Text received earlier is kept, so those
    // already answered pass at once.
    for (const auto &client : signIns)
        QVERIFY(client->waitFor("HTTP/1.1 401", 20000));
}

QTEST_GUILESS_MAIN(TestWebRobustness)
#include "tst_web_robustness.moc"
