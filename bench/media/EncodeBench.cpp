#include "EncodeBench.h"

#include "CpuTime.h"

#include "platform/media/Camera.h"
#include "platform/media/H264Encoder.h"
#include "platform/media/SyntheticCamera.h"

#include <QFile>
#include <QProcess>

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace {
// CPU time of one ffmpeg run over the first n frames.
double ffmpegCpu(const QString &yuv, int w, int h, int n, const H264Encoder::Settings &s, QString *error)
{
    const QString params =
        QStringLiteral("keyint=%1:min-keyint=%1:scenecut=0:open-gop=0:bframes=0").arg(s.keyFrameInterval);
    const QStringList args{"-nostdin",
                           "-hide_banner",
                           "-loglevel",
                           "error",
                           "-stream_loop",
                           "-1",
                           "-f",
                           "rawvideo",
                           "-pix_fmt",
                           "yuv420p",
                           "-s",
                           QStringLiteral("%1x%2").arg(w).arg(h),
                           "-r",
                           QString::number(s.fps),
                           "-i",
                           yuv,
                           "-frames:v",
                           QString::number(n),
                           "-c:v",
                           "libx264",
                           "-preset",
                           s.preset,
                           "-tune",
                           "zerolatency",
                           "-profile:v",
                           "baseline",
                           "-level",
                           "2.1",
                           "-crf",
                           QString::number(H264Encoder::crfForQuality(s.quality)),
                           "-maxrate",
                           "4000k",
                           "-bufsize",
                           "4000k",
                           "-x264-params",
                           params,
                           "-threads",
                           QString::number(s.threads),
                           "-f",
                           "null",
                           "-"};
    const double before = childrenCpuMs();
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return 0;
    }
    return childrenCpuMs() - before;
}
} // namespace

EncodeBench::Result EncodeBench::run(int width, int height, int frames, const QString &workDir)
{
    Result r;
    r.width = width;
    r.height = height;
    r.frames = frames * 6;
    Camera::configureSynthetic(QStringLiteral("front"));
    auto *cam = static_cast<SyntheticCamera *>(Camera::getCamera(0));
    cam->setMode(width, height, 15);

    // One YUV input for both encoders.
    const int ySize = width * height;
    const int cSize = (width / 2) * (height / 2);
    QByteArray yuv;
    yuv.reserve(qsizetype(frames) * (ySize + 2 * cSize));
    SwsContext *sws = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                     SWS_POINT, nullptr, nullptr, nullptr);
    QByteArray frame(ySize + 2 * cSize, '\0');
    for (int n = 0; n < frames; ++n) {
        const QImage img = cam->renderFrame(n, 1000000 + n * 67);
        const uint8_t *src[1] = {img.constBits()};
        const int srcStride[1] = {int(img.bytesPerLine())};
        auto *base = reinterpret_cast<uint8_t *>(frame.data());
        uint8_t *dst[3] = {base, base + ySize, base + ySize + cSize};
        const int dstStride[3] = {width, width / 2, width / 2};
        sws_scale(sws, src, srcStride, 0, height, dst, dstStride);
        yuv += frame;
    }
    sws_freeContext(sws);
    const QString path = QStringLiteral("%1/bench_%2x%3.yuv").arg(workDir).arg(width).arg(height);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(yuv) != yuv.size()) {
        r.error = QStringLiteral("cannot write ") + path;
        return r;
    }
    f.close();

    H264Encoder::Settings s;
    s.width = width;
    s.height = height;
    s.fps = 15;
    s.quality = 95;
    s.keyFrameInterval = 30;
    s.threads = 1;

    // The best of a few runs of each: the machine is shared, so the least
    // disturbed run is the truest.
    constexpr int kRuns = 3;
    // The input is encoded several times over, so start-up noise weighs little.
    const int total = frames * 6;
    const auto *base = reinterpret_cast<const quint8 *>(yuv.constData());
    double ours = -1;
    for (int run = 0; run < kRuns; ++run) {
        H264Encoder enc;
        if (!enc.open(s, &r.error))
            return r;
        const double t0 = processCpuMs();
        for (int n = 0; n < total; ++n) {
            const quint8 *y = base + qsizetype(n % frames) * (ySize + 2 * cSize);
            enc.encodeI420(y, y + ySize, y + ySize + cSize, width, width / 2, qint64(n) * 1000 / 15);
        }
        const double t = processCpuMs() - t0;
        ours = ours < 0 ? t : std::min(ours, t);
    }
    r.oursMsPerFrame = ours / total;

    // ffmpeg's start-up (and its first frame) is the cost of a one-frame run.
    double one = -1;
    double all = -1;
    for (int run = 0; run < kRuns && r.error.isEmpty(); ++run) {
        const double o = ffmpegCpu(path, width, height, 1, s, &r.error);
        const double a = ffmpegCpu(path, width, height, total, s, &r.error);
        one = one < 0 ? o : std::min(one, o);
        all = all < 0 ? a : std::min(all, a);
    }
    if (r.error.isEmpty())
        r.ffmpegMsPerFrame = (all - one) / (total - 1);
    QFile::remove(path);
    return r;
}
