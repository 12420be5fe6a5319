// A meeting of real app processes on loopback through our servers: one host and three candidates
// publishing, one audience member playing. For each app process: its CPU time against the ffmpeg
// command line encoding the same stream (same x264 options and size, with Speex sound) and
// decoding the streams the app plays, over the same wall time; its resident memory; and the
// delay from a candidate's capture stamp to the host's decoded picture. Reports, never asserts.
//     bench_meeting [--seconds N] [--warmup N] [--keep DIR]
#include "broadcaster/AppConstants.h"
#include "platform/media/Camera.h"
#include "platform/media/H264Encoder.h"
#include "platform/media/SyntheticCamera.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "support/AppProcess.h"
#include "support/ReferenceServers.h"

namespace {
constexpr int kFps = AppConstants::DEFAULT_FRAME_PER_SECOND;
constexpr int kWait = 90000;

struct Participant
{
    QString name;
    QString role;   // host, candidate, audience
    QString device; // phone, phone480, tablet
    std::unique_ptr<AppProcess> app;
    double cpuMs = 0;
    double residentMb = 0;
    QStringList playedSizes;
    double peerCpuMs = 0;
};

// User plus system time of a process, from /proc.
double cpuMsOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble(); // utime, stime
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double residentMbOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double percentile(QVector<double> v, double p)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min<int>(int(v.size()) - 1, int(p * (v.size() - 1) + 0.5))];
}

QSize captureSize(const QString &device)
{
    return device == QLatin1String("tablet")
               ? QSize(AppConstants::DEFAULT_VIDEO_CAPTURE_WIDTH, AppConstants::DEFAULT_VIDEO_CAPTURE_HEIGHT)
               : QSize(AppConstants::DEFAULT_PHONE_VIDEO_CAPTURE_WIDTH,
                       AppConstants::DEFAULT_PHONE_VIDEO_CAPTURE_HEIGHT);
}

// Ten seconds of the synthetic camera's own pictures (stamped, as in the meeting) as raw 4:2:0.
QString writeCameraYuv(const QSize &size, const QString &dir)
{
    const QString path =
        QDir(dir).filePath(QStringLiteral("camera_%1x%2.yuv").arg(size.width()).arg(size.height()));
    if (QFile::exists(path))
        return path;
    Camera::configureSynthetic(QStringLiteral("front"));
    SyntheticCamera::setCaptureStampEnabled(true);
    auto *cam = static_cast<SyntheticCamera *>(Camera::getCamera(0));
    cam->setMode(size.width(), size.height(), kFps);
    const int w = size.width(), h = size.height();
    const int ySize = w * h, cSize = (w / 2) * (h / 2);
    SwsContext *sws =
        sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    QByteArray frame(ySize + 2 * cSize, '\0');
    for (int n = 0; n < 10 * kFps; ++n) {
        const QImage img =
            cam->renderFrame(n, 1000000 + n * 1000 / kFps).convertToFormat(QImage::Format_ARGB32);
        const uint8_t *src[1] = {img.constBits()};
        const int srcStride[1] = {int(img.bytesPerLine())};
        auto *base = reinterpret_cast<uint8_t *>(frame.data());
        uint8_t *dst[3] = {base, base + ySize, base + ySize + cSize};
        const int dstStride[3] = {w, w / 2, w / 2};
        sws_scale(sws, src, srcStride, 0, h, dst, dstStride);
        out.write(frame);
    }
    sws_freeContext(sws);
    return path;
}

QStringList rawVideoInput(const QSize &size, const QString &yuv)
{
    return {"-re",
            "-stream_loop",
            "-1",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "yuv420p",
            "-s",
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            "-r",
            QString::number(kFps),
            "-i",
            yuv};
}

QStringList soundInput()
{
    return {"-re", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=16000"};
}

// The app's encoder settings (H264Encoder, MediaPublisher) as ffmpeg options, and its Speex.
QStringList encoderOptions()
{
    const QString params = QStringLiteral("keyint=%1:min-keyint=%1:scenecut=0:open-gop=0:bframes=0")
                               .arg(AppConstants::VIDEO_KEY_FRAME_INTERVAL);
    return {
        "-c:v",         "libx264",
        "-preset",      H264Encoder::Settings().preset,
        "-tune",        "zerolatency",
        "-profile:v",   "baseline",
        "-level",       "2.1",
        "-crf",         QString::number(H264Encoder::crfForQuality(AppConstants::VIDEO_LOW_COMPRESS_RATIO)),
        "-x264-params", params,
        "-threads",     "1",
        "-c:a",         "libspeex",
        "-ar",          "16000",
        "-ac",          "1"};
}

// A played stream as the server sends it: H.264 and Speex in FLV, made once per size.
QString writePlayedFlv(const QSize &size, const QString &dir, QString *error)
{
    const QString path =
        QDir(dir).filePath(QStringLiteral("played_%1x%2.flv").arg(size.width()).arg(size.height()));
    if (QFile::exists(path))
        return path;
    const QString yuv = writeCameraYuv(size, dir);
    QStringList args{"-nostdin", "-hide_banner", "-loglevel", "error"};
    args << rawVideoInput(size, yuv).mid(1)
         << QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=16000"}
         << QStringList{"-t", "10", "-map", "0:v", "-map", "1:a"} << encoderOptions()
         << QStringList{"-f", "flv", "-y", path};
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg could not make %1: %2")
                     .arg(path, QString::fromLocal8Bit(p.readAllStandardError()));
        return QString();
    }
    return path;
}

// The ffmpeg command line doing a participant's media work in real time: encoding his camera and
// sound (publishers only) and decoding each stream he plays.
QStringList peerArguments(const Participant &p, const QString &dir, QString *error)
{
    QStringList args{"-nostdin", "-hide_banner", "-loglevel", "error"};
    QStringList outputs;
    int input = 0;
    if (p.role != QLatin1String("audience")) {
        const QSize size = captureSize(p.device);
        args << rawVideoInput(size, writeCameraYuv(size, dir)) << soundInput();
        outputs << QStringList{"-map", "0:v", "-map", "1:a"} << encoderOptions()
                << QStringList{"-f", "flv", "-y", "/dev/null"};
        input = 2;
    }
    for (const QString &sizeText : p.playedSizes) {
        const QStringList wh = sizeText.split('x');
        const QString flv = writePlayedFlv(QSize(wh.value(0).toInt(), wh.value(1).toInt()), dir, error);
        if (flv.isEmpty())
            return {};
        args << QStringList{"-re", "-stream_loop", "-1", "-i", flv};
        outputs << QStringList{"-map", QString::number(input++), "-f", "null", "-"};
    }
    return args + outputs;
}

void aim(const char *what, double value, double target, bool below)
{
    const bool met = value >= 0 && (below ? value < target : value <= target);
    std::printf("    %-34s %9.2f   aim %s %.2f   %s\n", what, value, below ? "<" : "<=", target,
                value < 0 ? "n/a"
                : met     ? "met"
                          : "NOT MET");
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int seconds = 20;
    int warmup = 8;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds"))
            seconds = std::max(2, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--warmup"))
            warmup = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
    }

    QTemporaryDir tmp;
    const QString dir = keep.isEmpty() ? tmp.path() : keep;
    QDir().mkpath(dir);
    if (!AppProcess::setFolder(dir)) {
        std::fprintf(stderr, "bench_meeting: cannot use %s\n", qPrintable(dir));
        return 1;
    }
    ReferenceServers servers;
    if (!servers.start()) {
        std::fprintf(stderr, "bench_meeting: %s\n", qPrintable(servers.errorString()));
        return 1;
    }

    std::vector<Participant> people;
    auto add = [&](const char *name, const char *role, const char *device) {
        Participant p;
        p.name = QString::fromLatin1(name);
        p.role = QString::fromLatin1(role);
        p.device = QString::fromLatin1(device);
        p.app = std::make_unique<AppProcess>(p.name.toLower().remove(' '), p.device, servers.settingsFile());
        people.push_back(std::move(p));
    };
    add("Host", "host", "tablet");
    add("Cand One", "candidate", "phone");
    add("Cand Two", "candidate", "phone480");
    add("Cand Three", "candidate", "tablet");
    add("Aud One", "audience", "phone");

    auto fail = [&](const QString &what) {
        std::fprintf(stderr, "bench_meeting: %s\n", qPrintable(what));
        for (Participant &p : people)
            if (p.app->isRunning())
                std::fprintf(stderr, "  %s: %s\n", qPrintable(p.name),
                             qPrintable(p.app->standardError().right(800)));
        return 1;
    };

    std::printf("bench_meeting: %d s measured after %d s of warm-up, %d fps cameras\n", seconds, warmup,
                kFps);
    AppProcess &host = *people[0].app;
    if (!host.start() || !host.signInAsHost(ReferenceServers::hostName(), servers.hostPassword(), 0, kWait))
        return fail(host.errorString());
    for (size_t i = 1; i < people.size(); ++i) {
        Participant &p = people[i];
        const QString link =
            p.role == QLatin1String("candidate") ? servers.candidateLink() : servers.audienceLink();
        if (!p.app->start(link) || !p.app->joinWithName(p.name, kWait))
            return fail(p.app->errorString());
    }
    // Every candidate's tile in the host's strip, then on air with the first of them.
    if (!QTest::qWaitFor([&] { return host->property("video2", "visible").toBool(); }, kWait))
        return fail(QStringLiteral("the host's strip never showed three candidates"));
    if (!host->tap(QStringLiteral("broadcastButton")) ||
        !QTest::qWaitFor([&] { return host->property("broadcastButton", "selected").toBool(); }, kWait))
        return fail(QStringLiteral("the broadcast did not start: ") + host->lastError());
    if (!host->drop(QStringLiteral("video0"), QStringLiteral("hostDisplay")))
        std::printf("  (no candidate put on air: %s)\n", qPrintable(host->lastError()));

    // Stamps on every candidate's camera; the host counts what he decodes.
    for (Participant &p : people)
        p.app->control().decodeStamps(p.role == QLatin1String("candidate"));
    QTest::qWait(warmup * 1000);
    for (Participant &p : people) {
        p.app->control().decodeStamps();
        p.cpuMs = cpuMsOf(p.app->processId());
    }
    QTest::qWait(seconds * 1000);
    QVector<double> delays;
    for (Participant &p : people) {
        const double cpu = cpuMsOf(p.app->processId());
        p.cpuMs = cpu < 0 || p.cpuMs < 0 ? -1 : cpu - p.cpuMs;
        p.residentMb = residentMbOf(p.app->processId());
        const QJsonObject stamps = p.app->control().decodeStamps(false);
        for (const QJsonValue &s : stamps.value(QStringLiteral("sizes")).toArray())
            p.playedSizes << s.toString();
        if (p.role == QLatin1String("host"))
            for (const QJsonValue &d : stamps.value(QStringLiteral("delays")).toArray())
                delays << d.toDouble();
    }
    for (Participant &p : people)
        p.app.reset();
    servers.stop();

    // The peers: one ffmpeg per participant, all at once, for the same wall time.
    QString error;
    std::vector<std::unique_ptr<QProcess>> peers;
    for (Participant &p : people) {
        const QStringList peerArgs = peerArguments(p, dir, &error);
        if (!error.isEmpty())
            return fail(error);
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(QStringLiteral("ffmpeg"), peerArgs);
        if (!proc->waitForStarted(10000))
            return fail(QStringLiteral("ffmpeg does not start"));
        peers.push_back(std::move(proc));
    }
    QTest::qWait(warmup * 1000);
    std::vector<double> before;
    for (auto &proc : peers)
        before.push_back(cpuMsOf(proc->processId()));
    QTest::qWait(seconds * 1000);
    for (size_t i = 0; i < peers.size(); ++i) {
        const double cpu = cpuMsOf(peers[i]->processId());
        people[i].peerCpuMs = cpu < 0 || before[i] < 0 ? -1 : cpu - before[i];
        if (peers[i]->state() == QProcess::NotRunning)
            return fail(QStringLiteral("an ffmpeg peer ended early (%1)").arg(people[i].name));
        peers[i]->kill();
        peers[i]->waitForFinished(10000);
    }

    std::printf("\n  %-11s %-9s %-9s %8s %10s %10s %8s  %s\n", "app", "role", "device", "plays", "CPU ms",
                "ffmpeg ms", "RSS MB", "played sizes");
    for (const Participant &p : people)
        std::printf("  %-11s %-9s %-9s %8lld %10.0f %10.0f %8.1f  %s\n", qPrintable(p.name),
                    qPrintable(p.role), qPrintable(p.device), qlonglong(p.playedSizes.size()), p.cpuMs,
                    p.peerCpuMs, p.residentMb, qPrintable(p.playedSizes.join(' ')));
    std::printf("\n");
    for (const Participant &p : people) {
        std::printf("  %s (%s, %s):\n", qPrintable(p.name), qPrintable(p.role), qPrintable(p.device));
        aim("CPU against ffmpeg (ratio)", p.peerCpuMs > 0 && p.cpuMs >= 0 ? p.cpuMs / p.peerCpuMs : -1, 1.2,
            false);
        aim("resident memory (MB)", p.residentMb, 100, true);
    }
    std::printf("  candidate capture to host decode, %lld pictures:\n", qlonglong(delays.size()));
    aim("p50 (ms)", percentile(delays, 0.5), 30, true);
    aim("p95 (ms)", percentile(delays, 0.95), 30, true);
    return 0;
}
