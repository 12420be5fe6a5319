// Fans one live stream (H.264 video and Speex audio, made with ffmpeg at run
// time) out to many players on our server and on nginx-rtmp, each server
// pinned to one core, and prints CPU time per delivered megabyte, relay
// latency, complete players, resident memory per player and a connect storm.
// Players are real RTMP clients in child processes; it reports and never
// asserts.
#include "RawRtmpClient.h"

#include "platform/rtmp/FlvReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Child processes divide by this to get a bucket number and the parent multiplies by it to get
// milliseconds back, so both sides must use one value. A delay of 1250 us falls in bucket 12.
constexpr qint64 BucketUs = 100;              // latency histogram resolution
constexpr qint64 MaxLatencyUs = 10 * 1000000; // later counts in the last bucket
const QStringList AppSharedObjects = {
    "live_stream_list", "broadcast_ready_stream_list", "broadcast_stream_list", "user_map", "chats",
    "shared_document"};

// Runs the event loop until done() holds or ms have passed. Timers and sockets keep working
// meanwhile, so a wait whose condition is always false serves as a pause during which the
// publisher goes on sending. The last done() call makes the result reflect the final state, even
// after a timeout.
bool wait(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// In an FLV video body the low four bits of the first byte are the codec, 7 for H.264, and a zero
// second byte marks the sequence header. So 0x17 0x00 is a header and 0x17 0x01 a key frame.
// Bodies under two bytes are not headers.
bool isVideoHeader(const QByteArray &p)
{
    return p.size() >= 2 && (quint8(p[0]) & 0x0F) == 7 && p[1] == 0;
}

// ---------------------------------------------------------------- players
// A child process holding some of the players. Lines in: "window A B" (count
// the messages stamped A..B ms), "report", "quit". Lines out: "ready N" once
// every player plays, "report ..." on request.
struct PlayerState
{
    // Null until the player's start timer has fired.
    std::unique_ptr<RawRtmpClient> client;
    // Video, audio and bytes count only what falls inside the window.
    qint64 video = 0;
    qint64 audio = 0;
    qint64 bytes = 0;
    bool playing = false;
};

// All players, the ready timer and the command reader share one thread and its event loop. The
// lambdas can therefore change these locals by reference without locks, and the locals stay alive
// until exec() returns.
int runPlayers(const QCommandLineParser &args)
{
    const quint16 port = quint16(args.value("port").toUInt());
    const QString app = args.value("app");
    const QString stream = args.value("stream");
    const int count = args.value("count").toInt();
    const int spreadMs = args.value("spread-ms").toInt();
    // The parent's RawRtmpClient::nowUs() at stamp 0. The latency below subtracts it from this
    // process's nowUs(), so the two processes must read the same clock.
    const qint64 t0Us = args.value("t0").toLongLong();
    const bool sharedObjects = args.isSet("shared-objects");
    const QVariantList connectArgs =
        QJsonDocument::fromJson(args.value("connect-args").toUtf8()).array().toVariantList();

    // Sized once and not resized afterwards, since the timers and hooks address players by index
    // for the whole run.
    std::vector<PlayerState> players(size_t(qMax(0, count)));
    std::map<qint64, qint64> histogram;
    // From above to makes an empty window: no stamp passes the test in the hook until a "window"
    // line arrives.
    quint32 windowFrom = 0xFFFFFFFF, windowTo = 0;
    int playing = 0;
    bool readySaid = false;

    for (int i = 0; i < count; ++i) {
        // Spaces the joins evenly from 0 to spreadMs: 5 players over 10000 ms start at 0, 2500,
        // 5000, 7500 and 10000. A single player starts at once, which also avoids dividing by
        // count - 1 = 0.
        QTimer::singleShot(count > 1 ? qint64(spreadMs) * i / (count - 1) : 0, [&, i] {
            PlayerState &p = players[size_t(i)];
            p.client = std::make_unique<RawRtmpClient>();
            RawRtmpClient *c = p.client.get();
            c->keepMedia = false;
            // The playing check comes before the window filter because the parent sets the window
            // only after it has waited for "ready".
            c->mediaHook = [&, i](const RtmpMessage &m) {
                PlayerState &s = players[size_t(i)];
                // Playing once video flows: both servers start it at a key frame.
                if (!s.playing && m.type == RtmpMessage::Video && !isVideoHeader(m.payload)) {
                    s.playing = true;
                    ++playing;
                }
                // Both ends are inclusive, as in Publisher::sentIn. Metadata and video headers are
                // left out because the publisher's log holds loop messages only; counting them
                // here would break the comparison of the totals.
                if (m.timestamp < windowFrom || m.timestamp > windowTo || m.type == RtmpMessage::DataAmf0 ||
                    (m.type == RtmpMessage::Video && isVideoHeader(m.payload)))
                    return;
                (m.type == RtmpMessage::Video ? s.video : s.audio) += 1;
                s.bytes += m.payload.size();
                // A message is due at t0 plus its stamp. With t0 = 5000000 us, stamp 2000 is due
                // at 7000000; arriving at 7001250 it is 1250 us late. Delay in the publisher's own
                // timer is included.
                const qint64 late = RawRtmpClient::nowUs() - (t0Us + qint64(m.timestamp) * 1000);
                // Negative values go to bucket 0 and those of 10 s or more to bucket 100000, which
                // bounds the size of the map and of the report line.
                histogram[qBound<qint64>(0, late, MaxLatencyUs) / BucketUs] += 1;
            };
            // Connected before start() so the change can't be missed. The signal also covers the
            // loss of a connection, hence the check. The shared objects are requested ahead of
            // play.
            QObject::connect(c, &RawRtmpClient::connectedChanged, c, [c, sharedObjects, stream] {
                if (!c->isConnected())
                    return;
                if (sharedObjects) {
                    for (const QString &name : AppSharedObjects)
                        c->sendSharedObject(name, {1});
                }
                c->play(stream);
            });
            c->start(port, app, connectArgs);
        });
    }
    // Polls for the moment when all players of this process have video. If one never gets there,
    // "ready" is not printed and the parent goes on after its own timeout.
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!readySaid && playing == count) {
            readySaid = true;
            std::printf("ready %d\n", count);
            // Stdout is a pipe here and so is buffered; without the flush the parent would not see
            // the line while this process keeps running.
            std::fflush(stdout);
        }
    });
    ready.start(50);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[512];
        const ssize_t n = ::read(0, buf, sizeof buf);
        // End of input means the parent has closed its end or is gone, so the child leaves too.
        if (n <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        // A read may end inside a line or hold several lines. Only complete lines are taken out
        // below, and the rest waits for the next read.
        pending.append(buf, int(n));
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(nl).trimmed().split(' ');
            pending.remove(0, nl + 1);
            // value() gives an empty array for a missing word, so a short line reads as 0 and does
            // not index out of range.
            if (words.value(0) == "window") {
                windowFrom = words.value(1).toUInt();
                windowTo = words.value(2).toUInt();
            } else if (words.value(0) == "report") {
                // Per player: video, audio, bytes; then the histogram.
                QByteArray out = "report";
                for (const PlayerState &p : players) {
                    // A player whose start timer has not fired has no client and is reported as
                    // closed.
                    const bool closed = !p.client || p.client->isClosed();
                    out += ' ' + QByteArray::number(p.video) + ':' + QByteArray::number(p.audio) + ':' +
                           QByteArray::number(p.bytes) + ':' + QByteArray::number(int(closed));
                }
                out += " |";
                // The whole answer is one line, such as "report 300:1000:1500000:0 | 12:40 13:7":
                // one player, then 40 messages in bucket 12 and 7 in bucket 13. runOnce splits it
                // at the bar and relies on the newline as its end.
                for (const auto &[bucket, n] : histogram)
                    out += ' ' + QByteArray::number(bucket) + ':' + QByteArray::number(n);
                std::printf("%s\n", out.constData());
                std::fflush(stdout);
            } else if (words.value(0) == "quit") {
                QCoreApplication::exit(0);
            }
        }
    });
    return QCoreApplication::exec();
}

// ---------------------------------------------------------------- the run
double processCpuSeconds(qint64 pid)
{
    // Gives 0 when the process no longer exists.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray s = f.readAll();
    // The program name stands in parentheses and may itself hold spaces or parentheses, so the
    // split begins after the last one. Index 0 is then the state, and 11 and 12 are user and
    // system time in clock ticks: 150 + 50 ticks at 100 per second make 2.0 s.
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Reads the number from a line like "VmRSS:   12345 kB". Gives 0 if the process is gone or has no
// such line.
double residentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Listening on port 0 makes the kernel pick an unused port. The socket closes on return, which
// leaves the port free for the server that is about to be configured with it.
quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Filled once by makeMedia and then shared by all runs; each Publisher keeps a reference to it.
struct Media
{
    QList<FlvReader::Tag> headers; // metadata and sequence headers
    QList<FlvReader::Tag> loop;    // the rest, sent again and again
    quint32 loopMs = 0;
};

// Encodes a 12 s clip into dir and sorts its tags into media. Returns false if ffmpeg fails or
// needs more than 120 s, if the file can't be read or parsed, or if no loop messages remain.
bool makeMedia(const QString &dir, Media &media)
{
    const QString path = dir + "/mix.flv";
    // What the app publishes: 320x240 at 15 fps, baseline H.264 with a key
    // frame every 30 frames, Speex wideband in 20 ms frames.
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel",   "error",   "-y",
                            "-f",           "lavfi",       "-i",      "testsrc2=size=320x240:rate=15",
                            "-f",           "lavfi",       "-i",      "sine=frequency=440:sample_rate=16000",
                            "-t",           "12",          "-c:v",    "libx264",
                            "-profile:v",   "baseline",    "-preset", "veryfast",
                            "-tune",        "zerolatency", "-g",      "30",
                            "-b:v",         "300k",        "-c:a",    "libspeex",
                            "-ar",          "16000",       "-ac",     "1",
                            "-f",           "flv",         path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QList<FlvReader::Tag> tags;
    QString error;
    if (!FlvReader::parse(f.readAll(), tags, &error))
        return false;
    for (const FlvReader::Tag &t : tags) {
        // Tag type 18 is metadata, 9 video and 8 audio. The audio test matches the sequence header
        // of AAC, sound format 10; Speex is format 11, so its tags go to the loop.
        const bool header =
            t.type == 18 || (t.type == 9 && isVideoHeader(t.body)) ||
            (t.type == 8 && t.body.size() >= 2 && (quint8(t.body[0]) >> 4) == 10 && t.body[1] == 0);
        (header ? media.headers : media.loop).append(t);
    }
    // stampOf divides by the loop's size, so an empty loop must not get past here.
    if (media.loop.isEmpty())
        return false;
    // Adds one video frame, 66 ms in integer division, so the next pass does not begin on the
    // stamp that ended the last. A final stamp of 11980 gives 12046.
    media.loopMs = media.loop.back().timestamp + 1000 / 15;
    return true;
}

// Sends the media loop at real time from t0 on, stamps continuing over loops.
class Publisher
{
public:
    // Keeps a reference, so media must outlive the publisher.
    Publisher(const Media &media) : m_media(media) {}

    // Connects, publishes, sends the headers once with stamp 0 and only then starts the clock.
    // Each wait lasts up to 20 s; on false no timer is running and nothing of the loop has been
    // sent.
    bool start(quint16 port, const QString &app, const QVariantList &args, const QString &stream)
    {
        m_client.keepMedia = false;
        m_client.start(port, app, args);
        if (!wait([&] { return m_client.isConnected(); }, 20000))
            return false;
        m_client.publish(stream);
        if (!wait([&] { return m_client.statuses.contains("NetStream.Publish.Start"); }, 20000))
            return false;
        for (const FlvReader::Tag &t : m_media.headers) {
            QByteArray body = t.body;
            // The prefix is an AMF0 string: marker 2, the length 13 in two bytes, then the 13
            // characters. The size of 16 must be given because the literal contains a zero byte,
            // where a plain C string would end.
            if (t.type == 18) // as a publisher sends it
                body.prepend(QByteArray("\x02\x00\x0d@setDataFrame", 16));
            m_client.sendMedia(t.type, 0, body);
        }
        // Stamp 0 is due at this moment. Set after the handshake and headers so that their time
        // does not count as lateness.
        m_t0Us = RawRtmpClient::nowUs();
        // The tick only triggers a check; the clock decides what is due, so a late tick is made up
        // for by the next one.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sendDue(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(1);
        return true;
    }
    qint64 t0Us() const { return m_t0Us; }
    // Stamp of the first message not yet sent, which lets runOnce place its window ahead of the
    // stream.
    quint32 nextStamp() const { return stampOf(m_next); }
    // Video and audio messages sent with stamps in [from, to].
    std::pair<qint64, qint64> sentIn(quint32 from, quint32 to) const
    {
        qint64 v = 0, a = 0;
        // Whatever is not type 9 counts as audio, the same split the players make.
        for (const auto &[stamp, type] : m_sent) {
            if (stamp >= from && stamp <= to)
                (type == 9 ? v : a) += 1;
        }
        return {v, a};
    }
    // Called right after each loop message has been handed to the client, with that message's
    // stamp.
    std::function<void(quint32)> onSent;

private:
    quint32 stampOf(qint64 i) const
    {
        // i runs on across passes. With 4 tags and a loopMs of 1000, message 9 is tag 1 of the
        // third pass; if that tag's stamp is 20, the result is 2 * 1000 + 20 = 2020.
        const qint64 n = m_media.loop.size();
        return quint32((i / n) * m_media.loopMs + m_media.loop[int(i % n)].timestamp);
    }
    void sendDue()
    {
        // Rounded down, so no message leaves before its due time.
        const qint64 elapsedMs = (RawRtmpClient::nowUs() - m_t0Us) / 1000;
        // Sends everything that has fallen due since the last tick, so a stalled event loop delays
        // messages but drops none.
        while (stampOf(m_next) <= elapsedMs) {
            const FlvReader::Tag &t = m_media.loop[int(m_next % m_media.loop.size())];
            const quint32 stamp = stampOf(m_next);
            m_client.sendMedia(t.type, stamp, t.body);
            // The log and m_next are brought up to date before onSent runs, so sentIn() and
            // nextStamp() already account for this message inside the hook.
            m_sent.push_back({stamp, t.type});
            ++m_next;
            if (onSent)
                onSent(stamp);
        }
    }

    const Media &m_media;
    RawRtmpClient m_client;
    QTimer m_timer;
    qint64 m_t0Us = 0;
    // Counts messages over all passes and is not reset at the end of the loop.
    qint64 m_next = 0;
    // Loop messages only; the headers sent in start() are not logged.
    std::vector<std::pair<quint32, quint8>> m_sent;
};

// One server under test: how to start it and what the publisher and players say when they connect.
// runOnce handles both servers through this alone.
struct Target
{
    QString label;
    QString program;
    QStringList arguments; // of the server, started under taskset
    // Passed on to the children as --shared-objects.
    bool sharedObjects = false;
    QString app;
    QString stream;
    QVariantList publishArgs;
    QVariantList playArgs;
    // Before the start: a port the configuration names (0: the server
    // prints the one it took).
    std::function<quint16()> prepare;
};

// One run's figures. They stay zero when a run ends early, and measure() then drops the result
// because ran is false.
struct Result
{
    bool ran = false;
    int players = 0;
    // Players that received exactly as many video and audio messages as were sent in the window.
    int complete = 0;
    double cpuMsPerMb = 0;
    double megabytes = 0;
    double p50Ms = 0;
    double p95Ms = 0;
    double kbPerPlayer = 0;
};

// Settings shared by all runs. self is the path of this program, started again for the player
// processes; the core fields are lists in the form taskset -c takes.
struct Options
{
    QString self;
    QString core;
    QString otherCores;
    int processes = 8;
    int windowS = 20;
};

// One full measurement: server, publisher, memory baseline, players, window, reports, teardown.
// The order matters, as each reading relies on the state the earlier steps have reached. Each
// early return after the server has started stops it first.
Result runOnce(const Options &o, const Target &t, const Media &media, int players, int spreadMs)
{
    Result r;
    r.players = players;
    QProcess server;
    server.setStandardErrorFile(QProcess::nullDevice());
    quint16 port = t.prepare ? t.prepare() : 0;
    // taskset sets the affinity and then executes the program in its own process, so processId()
    // is the server's and the CPU and memory readings below are of the server itself.
    server.start("taskset", QStringList{"-c", o.core, t.program} + t.arguments);
    if (!server.waitForStarted(5000))
        return r;
    if (port == 0) {
        // "listening on ADDRESS port N"
        server.waitForReadyRead(10000);
        // The port is the last word of the first line: "listening on ADDRESS port 40123" gives
        // 40123. No line or no number gives 0, which ends the run below.
        const QByteArray first = server.readLine();
        port = quint16(first.mid(first.lastIndexOf(' ') + 1).trimmed().toUInt());
    } else {
        // With a configured port nothing is read from the server, so it gets half a second to
        // start listening.
        wait([] { return false; }, 500);
    }
    if (port == 0) {
        server.kill();
        server.waitForFinished();
        return r;
    }
    auto stopServer = [&] {
        server.kill();
        // Waits for the process to be gone, so that it takes no CPU from the next run on the same
        // core.
        server.waitForFinished();
    };
    Publisher pub(media);
    if (!pub.start(port, t.app, t.publishArgs, t.stream)) {
        stopServer();
        return r;
    }
    wait([] { return false; }, 300);
    // Taken with the stream already live, so the server's own memory and the publisher's share
    // drop out of the figure per player.
    const double rssBefore = residentKb(server.processId());

    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<QByteArray> output;
    // The connect arguments travel on the command line as one JSON array, which runPlayers parses
    // back into a list.
    const QString connectArgs = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromVariantList(t.playArgs)).toJson(QJsonDocument::Compact));
    for (int i = 0; i < o.processes; ++i) {
        // The first players % processes children take one more: 10 players over 8 processes give
        // 2, 2, 1, 1, 1, 1, 1, 1.
        const int share = players / o.processes + (i < players % o.processes ? 1 : 0);
        // With fewer players than processes the rest are not started, so the loops below go over
        // children and not over o.processes.
        if (share == 0)
            continue;
        auto c = std::make_unique<QProcess>();
        c->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same program in its player mode, kept on the other cores so that the
        // players' work does not compete with the server being measured.
        QStringList a{"-c",
                      o.otherCores,
                      o.self,
                      "--players-process",
                      "--port",
                      QString::number(port),
                      "--app",
                      t.app,
                      "--stream",
                      t.stream,
                      "--count",
                      QString::number(share),
                      "--spread-ms",
                      QString::number(spreadMs),
                      "--t0",
                      QString::number(pub.t0Us()),
                      "--connect-args",
                      connectArgs};
        if (t.sharedObjects)
            a << "--shared-objects";
        c->start("taskset", a);
        children.push_back(std::move(c));
    }
    // One buffer per child at the same index, sized once the list of children is final.
    output.resize(children.size());
    auto readLines = [&](size_t i) {
        // Collects and returns all text so far, so a line that arrives in two pieces is still
        // found.
        output[i] += children[i]->readAllStandardOutput();
        return output[i];
    };
    // Everyone plays (or gives up) before the window.
    wait(
        [&] {
            // Asks each child in turn for its "ready". After a timeout the run continues, and
            // players without media lower the complete count.
            for (size_t i = 0; i < children.size(); ++i) {
                if (!readLines(i).contains("ready"))
                    return false;
            }
            return true;
        },
        spreadMs + 60000);
    wait([] { return false; }, 1000);
    // Growth from 50000 to 90000 KB with 1000 players gives 40 KB each.
    r.kbPerPlayer = players > 0 ? (residentKb(server.processId()) - rssBefore) / players : 0;

    // Starts half a second ahead so that the window line reaches the children before the first
    // message it covers. If the next stamp is 61000 and the window 20 s, it runs from 61500 to
    // 81500.
    const quint32 from = pub.nextStamp() + 500;
    const quint32 to = from + quint32(o.windowS) * 1000;
    for (auto &c : children)
        c->write(QStringLiteral("window %1 %2\n").arg(from).arg(to).toUtf8());
    // -1 means not read yet.
    double cpuFrom = -1, cpuTo = -1;
    pub.onSent = [&](quint32 stamp) {
        // The readings are tied to stamps, not to a timer, so the CPU time covers the same stretch
        // of stream as the players' counts. The first is taken at the first stamp inside the
        // window, the second at the first stamp beyond it.
        if (stamp >= from && cpuFrom < 0)
            cpuFrom = processCpuSeconds(server.processId());
        if (stamp > to && cpuTo < 0)
            cpuTo = processCpuSeconds(server.processId());
    };
    // Stamps advance in real milliseconds, so the difference is the time left in the window; 10 s
    // are added for delays.
    wait([&] { return cpuTo >= 0; }, int(to - pub.nextStamp()) + 10000);
    wait([] { return false; }, 2000); // the last messages on their way

    for (size_t i = 0; i < children.size(); ++i) {
        // Drops the old "ready" line, since the wait below takes the first newline as the end of
        // the report.
        output[i].clear();
        children[i]->write("report\n");
    }
    wait(
        [&] {
            for (size_t i = 0; i < children.size(); ++i) {
                if (!readLines(i).contains('\n'))
                    return false;
            }
            return true;
        },
        20000);
    const auto [video, audio] = pub.sentIn(from, to);
    std::map<qint64, qint64> histogram;
    qint64 bytes = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const QByteArray line = output[i].left(output[i].indexOf('\n'));
        const int bar = line.indexOf('|');
        // mid(1) drops the word "report". The space before the bar leaves an empty last entry,
        // which the size check skips.
        for (const QByteArray &p : line.left(bar).split(' ').mid(1)) {
            const QList<QByteArray> f = p.split(':');
            if (f.size() < 4)
                continue;
            bytes += f[2].toLongLong();
            // Both counts must match exactly, so a player with a missing or a repeated message is
            // not complete.
            r.complete += f[0].toLongLong() == video && f[1].toLongLong() == audio;
        }
        // Adds up the children's buckets, so the percentiles are over all messages at all players
        // and not averages per process.
        for (const QByteArray &p : line.mid(bar + 1).trimmed().split(' ')) {
            const QList<QByteArray> f = p.split(':');
            if (f.size() == 2)
                histogram[f[0].toLongLong()] += f[1].toLongLong();
        }
        children[i]->write("quit\n");
    }
    qint64 total = 0;
    for (const auto &[b, n] : histogram)
        total += n;
    qint64 seen = 0;
    // Walks the buckets upwards until they hold 50 and then 95 percent of the messages, and
    // reports the bucket's upper edge. With 60 in bucket 3, 30 in bucket 5 and 10 in bucket 9, p50
    // is 0.4 ms and p95 is 1.0 ms. An upper edge is above 0, so 0 can mean not found yet; it stays
    // 0 if nothing arrived.
    for (const auto &[b, n] : histogram) {
        if (r.p50Ms == 0 && (seen + n) * 2 >= total)
            r.p50Ms = double((b + 1) * BucketUs) / 1000.0;
        if (r.p95Ms == 0 && (seen + n) * 100 >= total * 95) {
            r.p95Ms = double((b + 1) * BucketUs) / 1000.0;
            break;
        }
        seen += n;
    }
    r.megabytes = double(bytes) / 1e6;
    // Stays 0 if nothing was delivered or the window's end was not reached. When cpuTo is set,
    // cpuFrom is too, because a stamp past the end is also past the start.
    r.cpuMsPerMb = r.megabytes > 0 && cpuTo >= 0 ? (cpuTo - cpuFrom) * 1000 / r.megabytes : 0;
    r.ran = true;
    for (auto &c : children) {
        if (!c->waitForFinished(5000))
            c->kill();
    }
    stopServer();
    return r;
}

// Formats smallest, median and largest: 1.9, 2.1 and 2.0 with "%.2f" give "1.90/2.00/2.10". An
// even number of runs uses the upper of the middle two. format must take exactly one double.
template <typename F> QString spread(const std::vector<Result> &runs, F field, const char *format)
{
    std::vector<double> v;
    for (const Result &r : runs)
        v.push_back(field(r));
    if (v.empty())
        return "-";
    std::sort(v.begin(), v.end());
    return QString::asprintf(format, v.front()) + "/" + QString::asprintf(format, v[v.size() / 2]) + "/" +
           QString::asprintf(format, v.back());
}

// Picks the middle as spread() does. Gives 0 without runs, which the ratio in main relies on.
template <typename F> double median(const std::vector<Result> &runs, F field)
{
    std::vector<double> v;
    for (const Result &r : runs)
        v.push_back(field(r));
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void raiseFileLimit()
{
    rlimit lim;
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0) {
        // A process may raise its soft limit up to the hard one without privileges. Every player
        // needs a socket in its child and another in the server, so large counts can exceed the
        // usual soft limit.
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
}
} // namespace

int main(int argc, char **argv)
{
    raiseFileLimit(); // children inherit it
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOptions({{"players", "Player counts, comma-separated.", "list", "10,100,500,1000,2000,4000"},
                     {"repeats", "Runs per count and server.", "n", "3"},
                     {"window", "Seconds measured per run.", "s", "20"},
                     {"processes", "Child processes holding the players.", "n", "8"},
                     {"storm", "Players joining within --storm-seconds (0: none).", "n", "3000"},
                     {"storm-seconds", "Seconds the storm's joins are spread over.", "s", "10"},
                     {"core", "The core each server is pinned to.", "n"},
                     {"server", "Our server's program (another build of it).", "path",
                      KERLO_BINARY_DIR "/server/streaming/broadcast-streaming-server"},
                     {"players-process", "Internal: a child holding players."},
                     {"port", "Internal.", "n"},
                     {"app", "Internal.", "name"},
                     {"stream", "Internal.", "name"},
                     {"count", "Internal.", "n"},
                     {"spread-ms", "Internal.", "ms", "0"},
                     {"t0", "Internal.", "us"},
                     {"connect-args", "Internal.", "json"},
                     {"shared-objects", "Internal."}});
    args.process(app);
    // Must come before the media and the servers are set up: a child needs only its arguments.
    if (args.isSet("players-process"))
        return runPlayers(args);

    const int cores = int(sysconf(_SC_NPROCESSORS_ONLN));
    Options o;
    o.self = QCoreApplication::applicationFilePath();
    // The last core by default. With 4 cores the server gets 3 and the players "0,1,2"; with one
    // core they share it.
    o.core = args.isSet("core") ? args.value("core") : QString::number(cores - 1);
    QStringList others;
    for (int i = 0; i < cores; ++i) {
        if (QString::number(i) != o.core)
            others << QString::number(i);
    }
    o.otherCores = others.isEmpty() ? o.core : others.join(',');
    // At least 1, since runOnce divides by it.
    o.processes = qMax(1, args.value("processes").toInt());
    o.windowS = qMax(1, args.value("window").toInt());
    const int repeats = qMax(1, args.value("repeats").toInt());
    QList<int> counts;
    for (const QString &c : args.value("players").split(',', Qt::SkipEmptyParts))
        counts << c.toInt();
    const int storm = args.value("storm").toInt();
    const int stormMs = args.value("storm-seconds").toInt() * 1000;

    // Holds the clip, the session file and nginx's files, and is removed when main returns, so it
    // must outlive all runs.
    QTemporaryDir dir;
    Media media;
    if (!makeMedia(dir.path(), media)) {
        std::fprintf(stderr, "cannot make the media with ffmpeg (libx264 and libspeex are needed)\n");
        return 1;
    }
    // These keys name the two sessions in the file below and also end the URLs in the connect
    // arguments, so both places must use the same strings.
    const QString token(96, '1');
    const QString audience(96, '3');
    {
        // The enclosing block closes the file, which puts its content on disk before a server is
        // started.
        QFile f(dir.filePath("sessions.json"));
        f.open(QIODevice::WriteOnly);
        const QString session =
            R"({"role":%1,"scopeId":"Office_5","broadcastId":"5","attendeeLimit":100000,)"
            R"("allowPublicChats":true,"allowPublicAttendeeList":true,"hostDisplayName":"H","hostStreamId":"host"})";
        // The form of arg() with several strings replaces all places in one pass, so the inserted
        // JSON is not searched for further markers. The inner arg() calls fill in the role: 1 for
        // the publisher's session, 3 for the players'.
        f.write(QStringLiteral("{\"%1\": %2, \"%3\": %4}")
                    .arg(token, session.arg(1), audience, session.arg(3))
                    .toUtf8());
    }
    const QString sessionUrl = "http://127.0.0.1/API/session/";
    Target ours;
    ours.label = "ours";
    ours.program = args.value("server");
    // Port 0 and no prepare: runOnce reads the chosen port from the server's output.
    ours.arguments = {"--port", "0", "--sessions", dir.filePath("sessions.json")};
    ours.sharedObjects = true;
    ours.app = "KerloBroadcaster/Office_5";
    ours.stream = "Office_5_host";
    ours.publishArgs = {"H", "host", 1.0, QString(), sessionUrl + token, 100000.0, true};
    ours.playArgs = {"P", "mobile_user_stream_id", 3.0, QString(), sessionUrl + audience, 100000.0, true};
    Target nginx;
    nginx.label = "nginx-rtmp";
    nginx.program = "nginx";
    nginx.app = "live";
    nginx.stream = "bench";
    // Needed before prepare runs, as opening a file for writing does not create its directories.
    QDir().mkpath(dir.filePath("nginx/logs"));
    nginx.arguments = {"-p", dir.filePath("nginx"), "-c", dir.filePath("nginx/nginx.conf")};
    // Called at the start of each run, so every nginx gets a fresh port and a rewritten
    // configuration.
    nginx.prepare = [&dir]() -> quint16 {
        const quint16 port = freePort();
        QFile f(dir.filePath("nginx/nginx.conf"));
        f.open(QIODevice::WriteOnly);
        // With daemon and master process off, nginx does all its work in the process that was
        // started, and the readings by process ID cover it completely.
        f.write(
            QStringLiteral("load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
                           "daemon off; master_process off; worker_processes 1; worker_rlimit_nofile 16384;\n"
                           "error_log %1/error.log; pid %1/nginx.pid;\n"
                           "events { worker_connections 8192; }\n"
                           "rtmp { server { listen 127.0.0.1:%2; chunk_size 4096;\n"
                           "  application live { live on; } } }\n")
                .arg(dir.filePath("nginx/logs"))
                .arg(port)
                .toUtf8());
        return port;
    };
    std::printf("stream: H.264 320x240 15 fps ~300 kbps + Speex 16 kHz (%lld video/audio messages per %u ms "
                "loop); each server pinned to core %s, players in %d processes on the other cores; %d s "
                "windows, %d runs per count (min/median/max)\n",
                qlonglong(media.loop.size()), media.loopMs, qPrintable(o.core), o.processes, o.windowS,
                repeats);
    std::printf("CPU: the server's user+system time over the window per MB delivered to players; latency: "
                "due time of a message's stamp to its arrival at a player; memory: resident growth per "
                "player after all joined\n");
    std::printf("%-7s %-11s %-17s %-20s %-8s %-20s %-9s\n", "players", "server", "complete", "cpu ms/MB",
                "p50 ms", "p95 ms", "KB/player");

    auto runTarget = [&](const Target &t, int players, int spreadMs) {
        return runOnce(o, t, media, players, spreadMs);
    };
    // runs[0] is ours and runs[1] is nginx, the order measure() fills them in.
    auto report = [&](const QString &what, const std::vector<Result>(&runs)[2], int players) {
        const Target *targets[2] = {&ours, &nginx};
        for (int i = 0; i < 2; ++i) {
            std::printf("%-7s %-11s %-17s %-20s %-8.2f %-20s %-9.1f\n", qPrintable(what),
                        qPrintable(targets[i]->label),
                        qPrintable(spread(
                                       runs[i], [](const Result &r) { return double(r.complete); }, "%.0f") +
                                   "/" + QString::number(players)),
                        qPrintable(spread(
                            runs[i], [](const Result &r) { return r.cpuMsPerMb; }, "%.2f")),
                        median(runs[i], [](const Result &r) { return r.p50Ms; }),
                        qPrintable(spread(
                            runs[i], [](const Result &r) { return r.p95Ms; }, "%.1f")),
                        median(runs[i], [](const Result &r) { return r.kbPerPlayer; }));
        }
        // Ours divided by nginx, so 3.0 against 4.0 prints 0.75 and a value below 1 means ours
        // needed less. Prints 0 when nginx has no runs or a median of 0.
        const auto ratio = [&](auto field) {
            const double n = median(runs[1], field);
            return n > 0 ? median(runs[0], field) / n : 0.0;
        };
        std::printf(
            "%-7s ratio ours/nginx of the medians: cpu per MB %.2f, p95 %.2f, memory per player %.2f\n",
            qPrintable(what), ratio([](const Result &r) { return r.cpuMsPerMb; }),
            ratio([](const Result &r) { return r.p95Ms; }),
            ratio([](const Result &r) { return r.kbPerPlayer; }));
        std::fflush(stdout);
    };
    auto measure = [&](int players, int spreadMs) {
        std::vector<Result> runs[2];
        const Target *targets[2] = {&ours, &nginx};
        for (int rep = 0; rep < repeats; ++rep) {
            for (int k = 0; k < 2; ++k) {
                // Even repeats run ours first and odd ones nginx, so a slow drift of the machine
                // does not always fall on the same server.
                const int i = (rep % 2 == 0) ? k : 1 - k; // alternate which goes first
                const Result r = runTarget(*targets[i], players, spreadMs);
                // A failed run is reported and left out; the medians then rest on fewer runs.
                if (r.ran)
                    runs[i].push_back(r);
                else
                    std::fprintf(stderr, "%s did not run with %d players\n", qPrintable(targets[i]->label),
                                 players);
            }
        }
        return std::make_pair(runs[0], runs[1]);
    };
    for (int players : counts) {
        // A spread of 0 lets all players of a child start at once; the storm below uses the same
        // path with the joins spread out.
        const auto [a, b] = measure(players, 0);
        const std::vector<Result> runs[2] = {a, b};
        report(QString::number(players), runs, players);
    }
    if (storm > 0) {
        std::printf("connect storm: %d players joining within %d s, then one window\n", storm,
                    stormMs / 1000);
        const auto [a, b] = measure(storm, stormMs);
        const std::vector<Result> runs[2] = {a, b};
        report(QStringLiteral("storm"), runs, storm);
    }
    return 0;
}
