// Media benchmark: reports, never asserts.
//   (a) encoding CPU per frame against the ffmpeg command line
//   (b) capture-to-decoded-picture latency through an RTMP server, buffer time 0
//   (c) resident memory of a client publishing one stream and playing four
//   (d) the document player's CPU per second of played video against ffmpeg decoding to nothing
#include "DocumentPlayerBench.h"
#include "EncodeBench.h"
#include "LiveBench.h"
#include "StreamingTestServer.h"
#include "support/NginxRtmpServer.h"

#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {
void latencyLine(const char *through, const LiveBench::Result &r)
{
    if (!r.error.isEmpty()) {
        std::printf("    %s: %s\n", through, qPrintable(r.error));
        return;
    }
    std::printf("    %s: p50 %.0f ms, p95 %.0f ms over %d pictures\n", through, r.p50, r.p95,
                int(r.latenciesMs.size()));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    std::printf("(a) H.264 encoding CPU per frame, 15 fps, 1 thread\n");
    for (const QSize &size : {QSize(160, 214), QSize(320, 240)}) {
        const EncodeBench::Result r = EncodeBench::run(size.width(), size.height(), 300, dir.path());
        if (!r.error.isEmpty()) {
            std::printf("    %dx%d: %s\n", r.width, r.height, qPrintable(r.error));
            continue;
        }
        std::printf("    %dx%d: ours %.3f ms, ffmpeg %.3f ms, ratio %.2f\n", r.width, r.height,
                    r.oursMsPerFrame, r.ffmpegMsPerFrame,
                    r.ffmpegMsPerFrame > 0 ? r.oursMsPerFrame / r.ffmpegMsPerFrame : 0.0);
    }

    Camera::configureSynthetic(QString());
    Microphone::configureSynthetic(QString());
    NginxRtmpServer nginx;
    nginx.setWaitKey(true);
    const QString error = nginx.start();
    const bool haveNginx = error.isEmpty();

    std::printf("(b) latency, capture stamp to decoded picture in a second client, 320x240\n");
    // Our server in this process: its work shares the clients' thread, as a worst case.
    StreamingTestServer ours;
    if (ours.start()) {
        const QString url = QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(ours.port()).arg(ours.app());
        latencyLine("our server",
                    LiveBench::run(
                        url, QStringLiteral("Office_5_bench"), 1, 10,
                        StreamingTestServer::args("Host", "bench", 1, StreamingTestServer::hostToken()),
                        StreamingTestServer::args("Ann", "viewer", 3, StreamingTestServer::audienceToken())));
    } else {
        std::printf("    our server: did not start\n");
    }
    if (haveNginx)
        latencyLine("nginx-rtmp", LiveBench::run(nginx.url(), QStringLiteral("latency"), 1, 10));
    else
        std::printf("    nginx-rtmp: %s\n", qPrintable(error));

    std::printf("(c) resident memory, one client publishing one stream and playing four\n");
    if (haveNginx) {
        const LiveBench::Result r = LiveBench::run(nginx.url(), QStringLiteral("memory"), 4, 8);
        if (r.error.isEmpty())
            std::printf("    %.1f MB (%d pictures decoded)\n", r.residentMb, r.framesDecoded);
        else
            std::printf("    %s\n", qPrintable(r.error));
    }

    std::printf("(d) document player, CPU per second of played video (H.264 + AAC, 15 fps)\n");
    {
        const DocumentPlayerBench::Result r = DocumentPlayerBench::run(320, 240, 10, dir.path());
        if (!r.error.isEmpty())
            std::printf("    %dx%d: %s\n", r.width, r.height, qPrintable(r.error));
        else
            std::printf("    %dx%d: ours %.1f ms/s over %.1f s (%d pictures), ffmpeg -f null %.1f ms/s, "
                        "ratio %.2f\n",
                        r.width, r.height, r.oursMsPerSecond, r.playedSeconds, r.pictures,
                        r.ffmpegMsPerSecond,
                        r.ffmpegMsPerSecond > 0 ? r.oursMsPerSecond / r.ffmpegMsPerSecond : 0.0);
    }
    return 0;
}
