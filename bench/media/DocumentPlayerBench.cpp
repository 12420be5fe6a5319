#include "DocumentPlayerBench.h"

#include "CpuTime.h"

#include "platform/media/FfmpegMediaPlayer.h"
#include "platform/media/MediaPlayerState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace {
bool runFfmpeg(const QStringList &args, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-loglevel", "error"} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// Waits in the event loop until done() holds or the time is up, asleep between events (a busy
// loop here would be counted as the player's CPU).
bool spin(const std::function<bool()> &done, int timeoutMs)
{
    QTimer wake;
    wake.start(50);
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}
} // namespace

DocumentPlayerBench::Result DocumentPlayerBench::run(int width, int height, double seconds,
                                                     const QString &workDir)
{
    Result r;
    r.width = width;
    r.height = height;
    // The demo library's kind of file: H.264 at 15 fps with AAC sound.
    const QString file = workDir + QStringLiteral("/document-%1x%2.mp4").arg(width).arg(height);
    const QString duration = QString::number(seconds + 1);
    if (!runFfmpeg(
            {"-y", "-f", "lavfi", "-i",
             QStringLiteral("testsrc=size=%1x%2:rate=15:duration=%3").arg(width).arg(height).arg(duration),
             "-f", "lavfi", "-i",
             QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(duration), "-c:v",
             "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", file},
            &r.error))
        return r;

    FfmpegMediaPlayer player;
    player.setAutoDisplayFirstFrame(false);
    QObject::connect(&player, &MediaPlayer::frameReady, [&r](const QImage &) { ++r.pictures; });
    player.setSource(file);
    if (!spin([&] { return player.state() == MediaPlayerState::READY; }, 20000)) {
        r.error = QStringLiteral("the player did not open the file");
        return r;
    }
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    player.play();
    spin([&] { return player.currentTime() >= seconds; }, int(seconds * 1000) + 20000);
    r.playedSeconds = player.currentTime();
    const double cpu = processCpuMs() - cpuBefore;
    player.stop();
    if (r.playedSeconds <= 0) {
        r.error = QStringLiteral("nothing played");
        return r;
    }
    r.oursMsPerSecond = cpu / r.playedSeconds;

    // ffmpeg's decode of the same seconds, its start-up taken off by a run over a tenth of a second.
    const auto ffmpegCpu = [&](double length) {
        const double before = childrenCpuMs();
        if (!runFfmpeg({"-t", QString::number(length), "-i", file, "-f", "null", "-"}, &r.error))
            return -1.0;
        return childrenCpuMs() - before;
    };
    const double startUp = ffmpegCpu(0.1);
    const double all = ffmpegCpu(r.playedSeconds);
    if (startUp < 0 || all < 0)
        return r;
    r.ffmpegMsPerSecond = std::max(0.0, all - startUp) / r.playedSeconds;
    return r;
}
