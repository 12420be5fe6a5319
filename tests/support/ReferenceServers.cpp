/*
 * Prepares and runs a web service and a streaming server for a test. start() picks three ports,
 * writes the settings file, lets the web program seed its data and print the invite links, then
 * launches the web server and after it the streaming server. Streaming output gathers in one
 * buffer, which the start-up check, streamingLog() and waitForStreamingLine() share. The waits
 * there either block on the process or turn a local event loop, so the calls look synchronous to
 * the test.
 */
#include "support/ReferenceServers.h"

#include "support/EndsWithTest.h"
#include "support/TestPorts.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <QTimer>
#include <QUuid>

namespace {
// Applies to each server separately, counted from when its process has started.
constexpr int kStartMs = 60000;

QString binary(const char *relative)
{
    return QStringLiteral(KERLO_BINARY_DIR "/") + QLatin1String(relative);
}

const QString kWebProgram = binary("server/web/broadcast-web-service");
const QString kStreamingProgram = binary("server/streaming/broadcast-streaming-server");
} // namespace

// Id128 yields bare hex digits without braces or hyphens, so the password is "host-" plus 12 of
// them and needs no quoting in the settings file.
ReferenceServers::ReferenceServers()
    : m_hostPassword(QStringLiteral("host-") + QUuid::createUuid().toString(QUuid::Id128).left(12))
{
    // This handler drains the process whenever output arrives, so other code must look in
    // m_streamingOutput rather than expect the bytes from the process.
    QObject::connect(&m_streaming, &QProcess::readyRead, &m_streaming,
                     [this] { m_streamingOutput += m_streaming.readAll(); });
}

ReferenceServers::~ReferenceServers()
{
    // The handler above writes to m_streamingOutput, which is destroyed before m_streaming, so the
    // process is ended here while both exist.
    stop();
}

QString ReferenceServers::accountBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_accountPort);
}

QString ReferenceServers::webBase() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_webPort);
}

QString ReferenceServers::tokenOf(const QString &link)
{
    // Takes everything after "token=" (6 characters) to the end, so the token has to come last:
    // "x?token=abc" gives "abc". A link without it gives an empty string.
    const int at = link.indexOf(QLatin1String("token="));
    return at < 0 ? QString() : link.mid(at + 6).trimmed();
}

bool ReferenceServers::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QList<quint16> ports = reserveTestPorts(3);
    if (ports.size() != 3) {
        m_error = QStringLiteral("no free loopback ports");
        return false;
    }
    m_accountPort = ports[0];
    m_webPort = ports[1];
    m_streamingPort = ports[2];

    // Both base addresses are built from the ports, which must therefore be assigned first. Only
    // webBase() ends in a slash, which is why the account paths below begin with one.
    const QString account = accountBase();
    const QString api = webBase() + "API/broadcast/";
    m_settings = m_dir.filePath(QStringLiteral("settings.ini"));
    QFile file(m_settings);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1").arg(m_settings);
        return false;
    }
    // The temporary stream flushes into the file when this statement ends. Both servers get the
    // same documentLibrary folder, and sessionCheckBase points the streaming server at the web
    // service.
    QTextStream(&file) << "[endpoints]\n"
                       << "authenticateUrl=" << account << "/ds/api/login/bc\n"
                       << "minimumAPKVersionUrl=" << account << "/ds/api/system/bcminimumapkversion\n"
                       << "loadBalancerUrl=" << account << "/lbBC/api/findserver/\n"
                       << "developmentAPIUrl=" << api << "\nqaAPIUrl=" << api << "\nproductionAPIUrl=" << api
                       << "\nvoEndPointUrl=" << webBase() << "\n"
                       << "[accounts]\nadminUserName=KB0001\ndemoHostPassword=" << m_hostPassword
                       << "\ndemoAdminPassword=admin-" << QUuid::createUuid().toString(QUuid::Id128).left(12)
                       << "\n[web]\naddress=127.0.0.1\naccountPort=" << m_accountPort
                       << "\nbroadcastPort=" << m_webPort << "\npublicBaseUrl=" << webBase()
                       << "\ndatabase=" << m_dir.filePath("web.sqlite")
                       << "\ndocumentLibrary=" << m_dir.filePath("library") << "\nminimumAppVersion=1.0.0\n"
                       << "[streaming]\naddress=127.0.0.1\nport=" << m_streamingPort
                       << "\napplication=KerloBroadcaster\ndocumentLibrary=" << m_dir.filePath("library")
                       << "\nsessionCheckBase=" << webBase() << "\n[secrets]\nsessionSecret=test-"
                       << QUuid::createUuid().toString(QUuid::Id128) << "\n";
    file.close();

    QProcess seed;
    seed.setProcessChannelMode(QProcess::MergedChannels);
    seed.start(kWebProgram, {QStringLiteral("--settings"), m_settings, QStringLiteral("--seed-demo")});
    // Seeding must finish with exit code 0 before the web server is launched. A program that
    // cannot be started also ends up here, as waitForFinished() then returns false.
    if (!seed.waitForFinished(90000) || seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
        m_error = QStringLiteral("seeding the demo failed: %1").arg(QString::fromUtf8(seed.readAll()));
        return false;
    }
    const QString summary = QString::fromUtf8(seed.readAll());
    // 15 and 16 are the lengths of the two prefixes, including the blank after the colon.
    for (const QString &line : summary.split('\n')) {
        if (line.startsWith(QLatin1String("audience-link: ")))
            m_audienceLink = line.mid(15).trimmed();
        else if (line.startsWith(QLatin1String("candidate-link: ")))
            m_candidateLink = line.mid(16).trimmed();
    }
    // Testing the tokens instead of the links also rejects a link that was printed without
    // "token=".
    if (audienceToken().isEmpty() || candidateToken().isEmpty()) {
        m_error = QStringLiteral("the demo summary names no invite links: %1").arg(summary);
        return false;
    }
    // If the streaming server fails afterwards, the web server keeps running until stop() or the
    // destructor.
    if (!startServer(m_web, kWebProgram))
        return false;
    m_streaming.setProcessChannelMode(QProcess::MergedChannels);
    return startServer(m_streaming, kStreamingProgram);
}

bool ReferenceServers::startServer(QProcess &process, const QString &program)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    endsWithTest(process);
    process.start(program, {QStringLiteral("--settings"), m_settings});
    if (!process.waitForStarted(20000)) {
        m_error = QStringLiteral("%1 did not start").arg(program);
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray seen;
    while (timer.elapsed() < kStartMs) {
        // The readyRead handler has already taken the streaming server's output, so its buffer is
        // consulted; the web server has no such handler and is read directly.
        if (&process == &m_streaming) {
            seen = m_streamingOutput;
        } else {
            seen += process.readAll();
        }
        // The search covers all output so far, so a word split across two reads is still found.
        if (seen.contains("listening"))
            return true;
        if (process.state() != QProcess::Running)
            break;
        // Besides pausing, this lets QProcess take in output and emit readyRead without a running
        // event loop.
        process.waitForReadyRead(200);
    }
    m_error = QStringLiteral("%1 is not listening: %2").arg(program, QString::fromUtf8(seen));
    return false;
}

void ReferenceServers::stop()
{
    for (QProcess *p : {&m_streaming, &m_web}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

bool ReferenceServers::stopStreaming()
{
    // Also returns false if the server was not running. A server that outlasts the wait is not
    // killed here; stop() can still do that.
    m_streaming.terminate();
    return m_streaming.waitForFinished(10000);
}

QJsonObject ReferenceServers::hostLogin() const
{
    QNetworkAccessManager net;
    QNetworkRequest request(QUrl(accountBase() + "/ds/api/login/bc"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply =
        net.post(request, QJsonDocument(QJsonObject{{"name", hostName()}, {"password", m_hostPassword}})
                              .toJson(QJsonDocument::Compact));
    // The local loop ends on the reply or after 20 seconds. On a timeout there is no status
    // attribute, so status is 0 and the result is empty.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return status == 200 ? answer : QJsonObject();
}

QString ReferenceServers::streamingLog()
{
    // Fetches bytes for which readyRead has not been handled yet; readAll() removes them from the
    // process, so nothing is appended twice.
    m_streamingOutput += m_streaming.readAll();
    return QString::fromUtf8(m_streamingOutput);
}

QRegularExpressionMatch ReferenceServers::waitForStreamingLine(const QRegularExpression &pattern,
                                                               int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The whole log is scanned each round, so a line written before the call matches too, and
        // repeating a pattern returns the same first line again.
        const QStringList lines = streamingLog().split('\n');
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = pattern.match(line);
            if (m.hasMatch())
                return m;
        }
        // Checked after the scan, so even a timeout of 0 looks once. The match returned here has
        // hasMatch() false.
        if (timer.elapsed() >= timeoutMs)
            return QRegularExpressionMatch();
        // Turning the loop instead of sleeping keeps the test's own sockets and timers working
        // meanwhile.
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
