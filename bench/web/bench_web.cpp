// Floods the web service (a child process, so that its memory is its own) and measures the session
// check and the broadcast lookup meanwhile: a sign-in flood of wrong passwords from many names and
// several addresses, idle connections, slow bodies and 300 clients at once. It prints p50 and p95
// against the quiet service of the same run and the service's resident memory; it asserts nothing.
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kFloodConnections = 128;
constexpr int kFloodAddresses = 8;
constexpr int kPhaseMs = 5000;
const QByteArray kSecret = "bench secret";

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

qint64 residentKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A keep-alive HTTP client that sends the next request as soon as an answer is whole, and
// reconnects when the service closes on it.
class Client
{
public:
    using Next = std::function<QByteArray()>;
    using Done = std::function<void(int status, double ms)>;

    Client(quint16 port, const QHostAddress &from, Next next, Done done, int pauseMs = 0)
        : m_port(port), m_from(from), m_next(std::move(next)), m_done(std::move(done)), m_pauseMs(pauseMs)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] { send(); });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { read(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] {
            ++closes;
            if (m_running)
                QTimer::singleShot(10, [this] { open(); });
        });
    }
    void start()
    {
        m_running = true;
        open();
    }
    void stop()
    {
        m_running = false;
        m_socket.abort();
    }
    int closes = 0;

private:
    void open()
    {
        if (!m_running)
            return;
        m_buffer.clear();
        m_socket.abort();
        m_socket.bind(m_from);
        m_socket.connectToHost(QHostAddress::LocalHost, m_port);
    }
    void send()
    {
        m_timer.start();
        m_socket.write(m_next());
    }
    void read()
    {
        m_buffer += m_socket.readAll();
        for (;;) {
            const int end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_buffer.left(end).toLower();
            const int at = head.indexOf("content-length:");
            const int length =
                at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
            if (m_buffer.size() < end + 4 + length)
                return;
            const int status = m_buffer.mid(9, 3).toInt();
            m_buffer.remove(0, end + 4 + length);
            m_done(status, double(m_timer.nsecsElapsed()) / 1e6);
            if (m_running && m_pauseMs > 0)
                QTimer::singleShot(m_pauseMs, [this] {
                    if (m_running && m_socket.state() == QAbstractSocket::ConnectedState)
                        send();
                });
            else if (m_running)
                send();
        }
    }

    QTcpSocket m_socket;
    quint16 m_port;
    QHostAddress m_from;
    Next m_next;
    Done m_done;
    QByteArray m_buffer;
    QElapsedTimer m_timer;
    int m_pauseMs = 0;
    bool m_running = false;
};

struct Latency
{
    std::vector<double> ms;
    int failures = 0;
    double percentile(double p) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
    }
};

struct Phase
{
    QString name;
    Latency session;
    Latency lookup;
    qint64 peakKiB = 0;
    QString note;
};

class Bench
{
public:
    bool setUp();
    void tearDown();
    Phase measure(const QString &name, const std::function<void()> &during = {});
    void signInFlood(Phase &phase, int names);
    void idleFlood(Phase &phase);
    void slowBodyFlood(Phase &phase);
    void manyClients(Phase &phase);
    qint64 pid() const { return m_service.processId(); }

private:
    QByteArray get(const QByteArray &path, const QByteArray &extra = {}) const
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
    }
    QByteArray sessionRequest() const
    {
        return get("/API/session/" + m_token, "X-Session-Secret: " + kSecret + "\r\n");
    }
    QByteArray lookupRequest() const { return get("/API/broadcast/" + m_token); }

    QTemporaryDir m_dir;
    QProcess m_service;
    quint16 m_accountPort = 0;
    quint16 m_webPort = 0;
    QByteArray m_token;
};

bool Bench::setUp()
{
    if (!Secrets::initialize() || !m_dir.isValid())
        return false;
    {
        WebDatabase db;
        if (!db.open(m_dir.filePath("web.sqlite"), nullptr))
            return false;
        AccountRecord host;
        host.name = "bench.host";
        host.displayName = "Bench Host";
        host.passwordHash = Secrets::hashPassword("right password");
        MeetingRecord m;
        m.accountId = *db.addAccount(host);
        m.title = "Bench";
        m.timeZone = "UTC";
        m.scopeId = "bench_scope";
        m.hostToken = Secrets::randomDigits(96);
        m.candidateToken = Secrets::randomDigits(96);
        m.audienceToken = Secrets::randomDigits(96);
        db.addMeeting(m);
        m_token = m.audienceToken.toLatin1();
    }
    m_accountPort = freePort();
    m_webPort = freePort();
    QFile settings(m_dir.filePath("settings.ini"));
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    // Many clients share loopback here, so the caps are raised; the failure limit per name stays,
    // the one per address is lifted so that the flood reaches the password checks.
    settings.write(
        QStringLiteral("[web]\naccountPort=%1\nbroadcastPort=%2\ndatabase=web.sqlite\n"
                       "documentLibrary=library\nmaxConnections=1000\nmaxConnectionsPerAddress=400\n"
                       "signInFailuresPerAddress=0\n[secrets]\nsessionSecret=%3\n")
            .arg(m_accountPort)
            .arg(m_webPort)
            .arg(QString::fromLatin1(kSecret))
            .toUtf8());
    settings.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "kerlo.web.info=false");
    m_service.setProcessEnvironment(env);
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_service.start(QStringLiteral(KERLO_BINARY_DIR "/server/web/broadcast-web-service"),
                    {"--settings", settings.fileName()});
    if (!m_service.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    while (!m_service.readAllStandardOutput().contains("listening") && t.elapsed() < 10000)
        m_service.waitForReadyRead(100);
    return t.elapsed() < 10000;
}

void Bench::tearDown()
{
    m_service.terminate();
    if (!m_service.waitForFinished(5000))
        m_service.kill();
}

Phase Bench::measure(const QString &name, const std::function<void()> &during)
{
    Phase phase;
    phase.name = name;
    if (during)
        during();
    // Two probes, each one request at a time, as the streaming server and an app would ask.
    auto record = [](Latency &l) {
        return [&l](int status, double ms) {
            if (status == 200)
                l.ms.push_back(ms);
            else
                ++l.failures;
        };
    };
    Client session(
        m_webPort, QHostAddress::LocalHost, [this] { return sessionRequest(); }, record(phase.session));
    Client lookup(
        m_webPort, QHostAddress::LocalHost, [this] { return lookupRequest(); }, record(phase.lookup));
    session.start();
    lookup.start();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kPhaseMs) {
        spin(100);
        phase.peakKiB = std::max(phase.peakKiB, residentKiB(pid()));
    }
    session.stop();
    lookup.stop();
    return phase;
}

void print(const Phase &p, const Phase &quiet)
{
    const double ratio =
        quiet.session.percentile(0.95) > 0 ? p.session.percentile(0.95) / quiet.session.percentile(0.95) : 0;
    std::printf(
        "%-34s session p50 %7.2f ms  p95 %7.2f ms (x%5.1f of quiet)  lookup p50 %7.2f ms  p95 %7.2f ms  "
        "answers %6zu  failed %4d  service RSS peak %6.1f MB  %s\n",
        qPrintable(p.name), p.session.percentile(0.5), p.session.percentile(0.95), ratio,
        p.lookup.percentile(0.5), p.lookup.percentile(0.95), p.session.ms.size() + p.lookup.ms.size(),
        p.session.failures + p.lookup.failures, double(p.peakKiB) / 1024.0, qPrintable(p.note));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    if (!bench.setUp()) {
        std::fprintf(stderr, "bench_web: the web service did not start\n");
        return 1;
    }
    std::printf("web service pid %lld, resident at start %.1f MB\n", bench.pid(),
                double(residentKiB(bench.pid())) / 1024.0);
    const Phase quiet = bench.measure("quiet");
    print(quiet, quiet);

    Phase flood;
    bench.signInFlood(flood, 0);
    print(flood, quiet);
    Phase limited;
    bench.signInFlood(limited, 4);
    print(limited, quiet);
    Phase idle;
    bench.idleFlood(idle);
    print(idle, quiet);
    Phase slow;
    bench.slowBodyFlood(slow);
    print(slow, quiet);
    Phase many;
    bench.manyClients(many);
    print(many, quiet);
    std::printf("service resident at the end %.1f MB\n", double(residentKiB(bench.pid())) / 1024.0);
    bench.tearDown();
    return 0;
}

namespace {

void Bench::signInFlood(Phase &phase, int names)
{
    // Wrong passwords from eight addresses, for ever new names (names 0: every attempt costs a password
    // check) or for a few names that the per-name limit soon refuses without one.
    int answered = 0, refused = 0, limited = 0;
    static int serial = 0;
    std::vector<std::unique_ptr<Client>> flood;
    for (int i = 0; i < kFloodConnections; ++i) {
        const QHostAddress from(QStringLiteral("127.0.2.%1").arg(1 + i % kFloodAddresses));
        flood.push_back(std::make_unique<Client>(
            m_accountPort, from,
            [names] {
                const QByteArray body =
                    QJsonDocument(QJsonObject{{"name", QStringLiteral("flood%1").arg(names ? ++serial % names
                                                                                           : ++serial)},
                                              {"password", "wrong"}})
                        .toJson(QJsonDocument::Compact);
                return "POST /ds/api/login/bc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/json\r\n"
                       "Content-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body;
            },
            [&](int status, double) {
                ++answered;
                refused += status == 401;
                limited += status == 429;
            }));
    }
    const QString name = names ? QStringLiteral("sign-in flood, %1 names").arg(names)
                               : QStringLiteral("sign-in flood, new names");
    phase = measure(name, [&] {
        for (auto &c : flood)
            c->start();
        spin(500);
    });
    for (auto &c : flood)
        c->stop();
    phase.note = QStringLiteral("sign-ins answered %1 (401: %2, 429: %3, %4/s)")
                     .arg(answered)
                     .arg(refused)
                     .arg(limited)
                     .arg(double(answered) / ((kPhaseMs + 500) / 1000.0), 0, 'f', 1);
    // The checks still queued run out before the next phase.
    QElapsedTimer drain;
    drain.start();
    while (residentKiB(pid()) > 80 * 1024 && drain.elapsed() < 30000)
        spin(200);
    spin(500);
}

void Bench::idleFlood(Phase &phase)
{
    // Connections that never send a byte, from several addresses: they are closed when idle.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    int closed = 0;
    for (int i = 0; i < 600; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        QObject::connect(s.get(), &QTcpSocket::disconnected, [&closed] { ++closed; });
        s->bind(QHostAddress(QStringLiteral("127.0.3.%1").arg(1 + i % 4)));
        s->connectToHost(QHostAddress::LocalHost, m_webPort);
        idle.push_back(std::move(s));
    }
    phase = measure("idle-connection flood (600)", [] { spin(300); });
    spin(1500);
    phase.note = QStringLiteral("idle connections closed by the service %1 of 600").arg(closed);
}

void Bench::slowBodyFlood(Phase &phase)
{
    // Sign-ins that announce a body and send one byte every 500 ms: cut off at the request time-out.
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    int closed = 0;
    for (int i = 0; i < kFloodConnections; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        QObject::connect(s.get(), &QTcpSocket::disconnected, [&closed] { ++closed; });
        QTcpSocket *raw = s.get();
        QObject::connect(s.get(), &QTcpSocket::connected, [raw] {
            raw->write(
                "POST /ds/api/login/bc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                "Content-Length: 4000\r\n\r\n");
        });
        s->bind(QHostAddress(QStringLiteral("127.0.4.%1").arg(1 + i % kFloodAddresses)));
        s->connectToHost(QHostAddress::LocalHost, m_accountPort);
        slow.push_back(std::move(s));
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (auto &s : slow) {
            if (s->state() == QAbstractSocket::ConnectedState)
                s->write(" ");
        }
    });
    trickle.start(500);
    phase = measure(QStringLiteral("slow-body flood (%1)").arg(kFloodConnections), [] { spin(300); });
    spin(6000);
    trickle.stop();
    phase.note = QStringLiteral("slow connections cut off %1 of %2").arg(closed).arg(kFloodConnections);
}

void Bench::manyClients(Phase &phase)
{
    // 300 clients connected at once, each asking again 200 ms after its answer (about 1500 a second).
    Latency all;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 300; ++i) {
        clients.push_back(std::make_unique<Client>(
            m_webPort, QHostAddress::LocalHost, [this] { return sessionRequest(); },
            [&all](int status, double ms) {
                if (status == 200)
                    all.ms.push_back(ms);
                else
                    ++all.failures;
            },
            200));
    }
    phase = measure("300 concurrent clients", [&] {
        for (auto &c : clients)
            c->start();
        spin(300);
    });
    for (auto &c : clients)
        c->stop();
    phase.note = QStringLiteral("the 300 clients: p50 %1 ms p95 %2 ms, %3 answers, %4 failed")
                     .arg(all.percentile(0.5), 0, 'f', 2)
                     .arg(all.percentile(0.95), 0, 'f', 2)
                     .arg(all.ms.size())
                     .arg(all.failures);
}

} // namespace
