// Media benchmark: reports, never asserts.
//   (a) encoding CPU per frame against the ffmpeg command line
#include "EncodeBench.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("(a) H.264 encoding CPU per frame, 15 fps, 1 thread (goal: ratio <= 1.2)\n");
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
    return 0;
}
