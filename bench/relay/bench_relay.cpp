// Fans one 300 kbps live stream out to 10, 100 and 500 players, on our server
// and on nginx-rtmp in the same run, and prints the servers' CPU time per
// delivered megabyte and the publish-to-player latency.
#include "RawRtmpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int Fps = 15;
constexpr int FrameBytes = 300000 / 8 / Fps; // 300 kbps of video
constexpr int Seconds = 6;

struct Result
{
    double cpuSeconds = 0;
    double megabytes = 0;
    double p50Ms = 0;
    double p95Ms = 0;
    int players = 0;
    int complete = 0;
};

double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

bool wait(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QByteArray frame(int n)
{
    QByteArray p(FrameBytes, char(n));
    p[0] = char(n % Fps == 0 ? 0x17 : 0x27);
    p[1] = 1;
    p[2] = p[3] = p[4] = 0;
    qToBigEndian(RawRtmpClient::nowUs(), p.data() + 5);
    return p;
}

struct Target
{
    QString label;
    qint64 pid = 0;
    quint16 port = 0;
    QString app;
    QString stream;
    QVariantList publishArgs;
    QVariantList playArgs;
};

Result run(const Target &t, int players)
{
    Result r;
    r.players = players;
    RawRtmpClient pub;
    pub.keepMedia = false;
    pub.start(t.port, t.app, t.publishArgs);
    if (!wait([&] { return pub.isConnected(); }, 20000))
        return r;
    pub.publish(t.stream);
    wait([&] { return pub.statuses.contains("NetStream.Publish.Start"); }, 20000);
    pub.sendMedia(RtmpMessage::Video, 0, QByteArray("\x17\x00\x00\x00\x00\x01\x42\xC0\x15", 9));

    std::vector<std::unique_ptr<RawRtmpClient>> list;
    for (int i = 0; i < players; ++i) {
        list.push_back(std::make_unique<RawRtmpClient>());
        list.back()->keepMedia = false;
        list.back()->measureLatency = true;
        list.back()->start(t.port, t.app, t.playArgs);
    }
    wait([&] { return std::all_of(list.begin(), list.end(), [](auto &c) { return c->isConnected(); }); },
         60000);
    for (auto &c : list)
        c->play(t.stream);
    wait(
        [&] {
            return std::all_of(list.begin(), list.end(),
                               [](auto &c) { return c->statuses.contains("NetStream.Play.Start"); });
        },
        60000);
    for (auto &c : list) {
        c->latenciesUs.clear();
        c->mediaBytes = 0;
    }

    const double cpuBefore = processCpuSeconds(t.pid);
    const int frames = Fps * Seconds;
    int sent = 0;
    QElapsedTimer clock;
    clock.start();
    while (sent < frames) {
        const qint64 due = qint64(sent) * 1000 / Fps;
        if (clock.elapsed() >= due) {
            pub.sendMedia(RtmpMessage::Video, quint32(due), frame(sent));
            ++sent;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    wait(
        [&] {
            return std::all_of(list.begin(), list.end(),
                               [&](auto &c) { return c->latenciesUs.size() >= frames - Fps; });
        },
        5000);
    const double cpuAfter = processCpuSeconds(t.pid);

    QList<qint64> all;
    qint64 bytes = 0;
    for (auto &c : list) {
        all += c->latenciesUs;
        bytes += c->mediaBytes;
        r.complete += c->latenciesUs.size() >= frames - Fps;
    }
    std::sort(all.begin(), all.end());
    r.cpuSeconds = cpuAfter - cpuBefore;
    r.megabytes = double(bytes) / 1e6;
    if (!all.isEmpty()) {
        r.p50Ms = double(all[all.size() / 2]) / 1000.0;
        r.p95Ms = double(all[qMin(all.size() - 1, all.size() * 95 / 100)]) / 1000.0;
    }
    return r;
}

void raiseFileLimit()
{
    rlimit lim;
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
}
} // namespace

int main(int argc, char **argv)
{
    raiseFileLimit(); // children inherit it
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString token(96, '1');
    const QString audience(96, '3');
    {
        QFile f(dir.filePath("sessions.json"));
        f.open(QIODevice::WriteOnly);
        const QString session =
            R"({"role":%1,"scopeId":"Office_5","broadcastId":"5","attendeeLimit":1000,)"
            R"("allowPublicChats":true,"allowPublicAttendeeList":true,"hostDisplayName":"H","hostStreamId":"host"})";
        f.write(QStringLiteral("{\"%1\": %2, \"%3\": %4}")
                    .arg(token, session.arg(1), audience, session.arg(3))
                    .toUtf8());
    }
    QProcess ours;
    ours.setStandardErrorFile(QProcess::nullDevice());
    ours.start(QStringLiteral(KERLO_BINARY_DIR "/server/streaming/broadcast-streaming-server"),
               {"--port", "0", "--sessions", dir.filePath("sessions.json")});
    ours.waitForReadyRead(10000);
    const QByteArray first = ours.readLine();
    Target o;
    o.label = "ours";
    o.pid = ours.processId();
    o.port = quint16(first.mid(first.lastIndexOf(' ') + 1).trimmed().toUInt());
    o.app = "KerloBroadcaster/Office_5";
    o.stream = "Office_5_host";
    const QString sessionUrl = "http://127.0.0.1/API/session/";
    o.publishArgs = {"H", "host", 1.0, QString(), sessionUrl + token, 1000.0, true};
    o.playArgs = {"P", "mobile_user_stream_id", 3.0, QString(), sessionUrl + audience, 1000.0, true};

    Target n;
    n.label = "nginx-rtmp";
    n.port = freePort();
    n.app = "live";
    n.stream = "bench";
    QDir().mkpath(dir.filePath("nginx/logs"));
    {
        QFile f(dir.filePath("nginx/nginx.conf"));
        f.open(QIODevice::WriteOnly);
        f.write(
            QStringLiteral("load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
                           "daemon off; master_process off; worker_processes 1; worker_rlimit_nofile 8192;\n"
                           "error_log %1/error.log; pid %1/nginx.pid;\n"
                           "events { worker_connections 4096; }\n"
                           "rtmp { server { listen 127.0.0.1:%2; chunk_size 4096;\n"
                           "  application live { live on; } } }\n")
                .arg(dir.filePath("nginx/logs"))
                .arg(n.port)
                .toUtf8());
    }
    QProcess nginx;
    nginx.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    nginx.start("nginx", {"-p", dir.filePath("nginx"), "-c", dir.filePath("nginx/nginx.conf")});
    const bool nginxUp = nginx.waitForStarted(5000);
    n.pid = nginx.processId();
    wait([] { return false; }, 500);
    if (!nginxUp || o.port == 0) {
        std::fprintf(stderr, "cannot start the servers (nginx with libnginx-mod-rtmp is needed)\n");
        return 1;
    }

    std::printf("one %d kbps stream, %d s per run; CPU is the server process's user+system time\n", 300,
                Seconds);
    std::printf("%-8s %-11s %10s %10s %9s %9s %9s\n", "players", "server", "complete", "cpu ms/MB", "p50 ms",
                "p95 ms", "MB");
    for (int players : {10, 100, 500}) {
        Result res[2];
        const Target *targets[2] = {&o, &n};
        for (int i = 0; i < 2; ++i) {
            res[i] = run(*targets[i], players);
            std::printf("%-8d %-11s %6d/%-3d %10.2f %9.3f %9.3f %9.1f\n", players,
                        qPrintable(targets[i]->label), res[i].complete, players,
                        res[i].megabytes > 0 ? res[i].cpuSeconds * 1000 / res[i].megabytes : 0, res[i].p50Ms,
                        res[i].p95Ms, res[i].megabytes);
            std::fflush(stdout);
            wait([] { return false; }, 300);
        }
        const double oc = res[0].megabytes > 0 ? res[0].cpuSeconds / res[0].megabytes : 0;
        const double nc = res[1].megabytes > 0 ? res[1].cpuSeconds / res[1].megabytes : 0;
        std::printf("%-8d ratio ours/nginx: cpu per MB %.2f, p50 %.2f, p95 %.2f\n", players,
                    nc > 0 ? oc / nc : 0, res[1].p50Ms > 0 ? res[0].p50Ms / res[1].p50Ms : 0,
                    res[1].p95Ms > 0 ? res[0].p95Ms / res[1].p95Ms : 0);
    }
    ours.kill();
    nginx.kill();
    ours.waitForFinished();
    nginx.waitForFinished();
    return 0;
}
