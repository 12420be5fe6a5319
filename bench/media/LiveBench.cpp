#include "LiveBench.h"

#include "platform/media/Camera.h"
#include "platform/media/MediaClock.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/Microphone.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <memory>

namespace {
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

double percentile(QVector<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<int>(v.size() - 1, int(p * (v.size() - 1) + 0.5))];
}
} // namespace

double LiveBench::residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

LiveBench::Result LiveBench::run(const QString &baseUrl, const QString &streamName, int players, int seconds,
                                 const QVariantList &publisherArgs, const QVariantList &playerArgs)
{
    Result r;
    SyntheticCamera::setCaptureStampEnabled(true);
    Camera *cam = Camera::getCamera(0);
    cam->setMode(320, 240, 15);
    cam->setQuality(0, 95);
    cam->setKeyFrameInterval(30);
    Microphone *mic = Microphone::getEnhancedMicrophone();
    if (mic)
        mic->setSilenceLevel(0, 2000);

    NetConnection pubConn;
    pubConn.connectTo(baseUrl, publisherArgs);
    std::vector<std::unique_ptr<NetConnection>> playConns;
    for (int i = 0; i < players; ++i) {
        playConns.push_back(std::make_unique<NetConnection>());
        playConns.back()->connectTo(baseUrl, playerArgs);
    }
    auto allConnected = [&] {
        if (!pubConn.isConnected())
            return false;
        for (auto &c : playConns)
            if (!c->isConnected())
                return false;
        return true;
    };
    if (!waitFor(allConnected, 15000)) {
        r.error = QStringLiteral("could not connect to ") + baseUrl;
        return r;
    }
    NetStream pub(&pubConn);
    pub.setBufferTime(0);
    NetStreamMedia::attachAudio(&pub, mic);
    NetStreamMedia::attachCamera(&pub, cam);
    pub.publish(streamName, QStringLiteral("live"));

    std::vector<std::unique_ptr<NetStream>> plays;
    for (auto &c : playConns) {
        plays.push_back(std::make_unique<NetStream>(c.get()));
        NetStream *ns = plays.back().get();
        ns->setBufferTime(0);
        MediaReceiver *rx = NetStreamMedia::receiver(ns);
        const bool measure = plays.size() == 1;
        QObject::connect(rx, &MediaReceiver::frameDecoded, rx, [&r, measure](const QImage &img, quint32) {
            ++r.framesDecoded;
            if (!measure)
                return;
            bool ok = false;
            const quint32 stamp = SyntheticCamera::readCaptureStamp(img, &ok);
            if (!ok)
                return;
            const quint32 now = quint32(MediaClock::wallMs()) & 0xffffff;
            r.latenciesMs << double((now - stamp) & 0xffffff);
        });
        ns->play(streamName);
    }
    // Let it settle, then measure.
    waitFor([] { return false; }, 2000);
    r.latenciesMs.clear();
    waitFor([] { return false; }, seconds * 1000);
    r.residentMb = residentMb();
    r.p50 = percentile(r.latenciesMs, 0.5);
    r.p95 = percentile(r.latenciesMs, 0.95);
    if (r.latenciesMs.isEmpty())
        r.error = QStringLiteral("no stamped picture arrived");
    for (auto &ns : plays)
        ns->close();
    NetStreamMedia::attachCamera(&pub, nullptr);
    NetStreamMedia::attachAudio(&pub, nullptr);
    pub.close();
    SyntheticCamera::setCaptureStampEnabled(false);
    return r;
}
