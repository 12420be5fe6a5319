#include "NginxRtmp.h"

#include "platform/media/Camera.h"
#include "platform/media/H264VideoStreamSettings.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/Microphone.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {
struct Probe
{
    QJsonObject video;
    QJsonObject audio;
    QString error;
};

// ffprobe plays the stream as any viewer would and reports what it found.
Probe ffprobe(const QString &url)
{
    Probe p;
    QProcess proc;
    proc.start(QStringLiteral("ffprobe"),
               {"-v", "error", "-rw_timeout", "20000000", "-show_entries",
                "stream=codec_name,profile,level,width,height,sample_rate,channels", "-of", "json", url});
    if (!proc.waitForStarted(10000)) {
        p.error = QStringLiteral("ffprobe missing (run scripts/install-deps)");
        return p;
    }
    // Keep the event loop turning: our publisher runs on it.
    QElapsedTimer t;
    t.start();
    while (proc.state() != QProcess::NotRunning && t.elapsed() < 40000)
        QTest::qWait(50);
    if (proc.state() != QProcess::NotRunning) {
        proc.kill();
        proc.waitForFinished(5000);
        p.error = QStringLiteral("ffprobe did not finish");
        return p;
    }
    const QJsonArray streams =
        QJsonDocument::fromJson(proc.readAllStandardOutput()).object().value("streams").toArray();
    for (const QJsonValue &v : streams) {
        const QJsonObject o = v.toObject();
        if (o.contains("width"))
            p.video = o;
        else
            p.audio = o;
    }
    if (streams.isEmpty())
        p.error = QString::fromLocal8Bit(proc.readAllStandardError());
    return p;
}

bool waitForCode(QSignalSpy &spy, const QString &code, int from = 0)
{
    for (int i = 0; i < 200; ++i) {
        for (int k = from; k < spy.count(); ++k)
            if (spy.at(k).at(0).toMap().value("code").toString() == code)
                return true;
        spy.wait(100);
    }
    return false;
}

QString colourName(QRgb c)
{
    auto hi = [](int v) { return v > 140; };
    auto lo = [](int v) { return v < 70; };
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const char *names[8] = {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "grey"};
    if ((hi(r) || lo(r)) && (hi(g) || lo(g)) && (hi(b) || lo(b)))
        return names[(hi(r) ? 4 : 0) + (hi(g) ? 2 : 0) + (hi(b) ? 1 : 0)];
    return QStringLiteral("other(%1,%2,%3)").arg(r).arg(g).arg(b);
}
} // namespace

class TestMediaInterop : public QObject
{
    Q_OBJECT
private:
    NginxRtmp m_nginx;

    void verifyProbe(const Probe &p, int width, int height)
    {
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.video.value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(p.video.value("profile").toString(), QStringLiteral("Constrained Baseline"));
        QCOMPARE(p.video.value("level").toInt(), 21);
        QCOMPARE(p.video.value("width").toInt(), width);
        QCOMPARE(p.video.value("height").toInt(), height);
        QCOMPARE(p.audio.value("codec_name").toString(), QStringLiteral("speex"));
        QCOMPARE(p.audio.value("sample_rate").toString(), QStringLiteral("16000"));
        QCOMPARE(p.audio.value("channels").toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_nginx.start(&error), qPrintable(error));
        Camera::configureSynthetic(QString());
        Microphone::configureSynthetic(QString());
    }

    void publishedStreamReadsBack_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("phone") << 160 << 214;
        QTest::newRow("tablet") << 320 << 240;
    }

    // What we publish from the synthetic camera and microphone, before and
    // after a camera switch (republished under the same name), is read by
    // ffprobe through nginx as Constrained Baseline 2.1 and Speex 16 kHz.
    void publishedStreamReadsBack()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const QString name = QStringLiteral("cam%1").arg(width);
        NetConnection nc;
        QSignalSpy ncStatus(&nc, &NetConnection::netStatus);
        nc.connectTo(m_nginx.url());
        QVERIFY(waitForCode(ncStatus, "NetConnection.Connect.Success"));

        Camera *front = Camera::getCamera(0);
        Camera *back = Camera::getCamera(1);
        for (Camera *c : {front, back}) {
            c->setMode(width, height, 15);
            c->setQuality(0, 95);
            c->setKeyFrameInterval(30);
        }
        Microphone *mic = Microphone::getEnhancedMicrophone();
        mic->setSilenceLevel(0, 2000);
        NetStream ns(&nc);
        QSignalSpy status(&ns, &NetStream::netStatus);
        ns.setBufferTime(0);
        H264VideoStreamSettings h264;
        h264.setProfileLevel(H264VideoStreamSettings::BASELINE, H264VideoStreamSettings::LEVEL_2_1);
        NetStreamMedia::setVideoStreamSettings(&ns, h264);
        NetStreamMedia::attachAudio(&ns, mic);
        NetStreamMedia::attachCamera(&ns, front);
        ns.publish(name, "live");
        QVERIFY(waitForCode(status, "NetStream.Publish.Start"));
        verifyProbe(ffprobe(m_nginx.url() + "/" + name), width, height);

        // The camera switch as the publishing strip does it.
        NetStreamMedia::attachCamera(&ns, nullptr);
        NetStreamMedia::attachAudio(&ns, nullptr);
        ns.close();
        NetStreamMedia::attachCamera(&ns, back);
        NetStreamMedia::attachAudio(&ns, mic);
        const int seen = int(status.count());
        ns.publish(name, "live");
        QVERIFY(waitForCode(status, "NetStream.Publish.Start", seen));
        QVERIFY(!front->isCapturing());
        verifyProbe(ffprobe(m_nginx.url() + "/" + name), width, height);
        NetStreamMedia::attachCamera(&ns, nullptr);
        NetStreamMedia::attachAudio(&ns, nullptr);
        ns.close();
        nc.close();
    }

    // A stream that ffmpeg publishes (colour bars and a tone) plays in our
    // display: the decoded picture shows the bars where they belong.
    void ffmpegStreamPlays()
    {
        NetConnection nc;
        QSignalSpy ncStatus(&nc, &NetConnection::netStatus);
        nc.connectTo(m_nginx.url());
        QVERIFY(waitForCode(ncStatus, "NetConnection.Connect.Success"));
        NetStream ns(&nc);
        QSignalSpy status(&ns, &NetStream::netStatus);
        ns.setBufferTime(0);
        MediaReceiver *rx = NetStreamMedia::receiver(&ns);
        VideoDisplay display;
        display.resize(280, 210);
        display.setScaleMode(VideoDisplay::STRETCH);
        display.setSource(StreamingVideoSource::emptyLive());
        display.attachReceiver(rx);
        ns.play("bars");

        QProcess ff;
        ff.start(QStringLiteral("ffmpeg"), {"-nostdin",
                                            "-v",
                                            "error",
                                            "-re",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "smptebars=size=320x240:rate=15",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=16000",
                                            "-t",
                                            "30",
                                            "-c:v",
                                            "libx264",
                                            "-preset",
                                            "veryfast",
                                            "-tune",
                                            "zerolatency",
                                            "-profile:v",
                                            "baseline",
                                            "-level",
                                            "2.1",
                                            "-g",
                                            "30",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-c:a",
                                            "libspeex",
                                            "-ar",
                                            "16000",
                                            "-ac",
                                            "1",
                                            "-f",
                                            "flv",
                                            m_nginx.url() + "/bars"});
        QVERIFY2(ff.waitForStarted(10000), "ffmpeg missing (run scripts/install-deps)");
        QVERIFY(waitForCode(status, "NetStream.Play.Start"));
        QTRY_VERIFY_WITH_TIMEOUT(display.framesShown() >= 10, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(rx->audioSamplesDecoded() >= 16000, 20000);
        QCOMPARE(rx->currentFrame().size(), QSize(320, 240));
        const QImage shot = display.grab().toImage();
        QStringList bars;
        for (int i = 0; i < 7; ++i)
            bars << colourName(shot.pixel(int((i + 0.5) * shot.width() / 7), shot.height() / 3));
        QCOMPARE(bars, (QStringList{"grey", "yellow", "cyan", "green", "magenta", "red", "blue"}));
        ff.kill();
        ff.waitForFinished(5000);
        ns.close();
        nc.close();
    }
};

QTEST_MAIN(TestMediaInterop)
#include "tst_media_interop.moc"
