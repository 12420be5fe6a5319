/*
 * Publishes synthetic camera and microphone media over RTMP and checks that it can be read back,
 * by ffprobe as an outside player and by the program's own receiver. initTestCase() starts the two
 * servers and sets up the synthetic devices that the tests share. Each test waits for the
 * connection's success code before it makes a stream, and for the publish start code before it
 * reads. Both tests then detach, close and publish again under the same name, because that is what
 * a camera switch does.
 */
#include "StreamingTestServer.h"
#include "support/NginxRtmpServer.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/Camera.h"
#include "platform/media/H264VideoStreamSettings.h"
#include "platform/media/MediaPublisher.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/Microphone.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {
// The result of one ffprobe run: an entry for each kind of stream, or an error. A kind that
// ffprobe did not report stays an empty object, so verifyProbe() then fails on its codec name.
struct Probe
{
    QJsonObject video;
    QJsonObject audio;
    QString error;
};

// ffprobe plays the stream as any viewer would and reports what it found.
Probe ffprobe(const QString &url, const QStringList &extra = {})
{
    Probe p;
    QProcess proc;
    // The option -rw_timeout counts microseconds, so ffprobe gives up on a silent socket after 20
    // seconds, well inside the 40 seconds allowed by the loop below.
    proc.start(QStringLiteral("ffprobe"),
               QStringList{"-v", "error", "-rw_timeout", "20000000"} + extra +
                   QStringList{"-show_entries",
                               "stream=codec_name,profile,level,width,height,sample_rate,channels", "-of",
                               "json", url});
    if (!proc.waitForStarted(10000)) {
        p.error = QStringLiteral("ffprobe missing (run scripts/install-deps)");
        return p;
    }
    // Keep the event loop turning: our publisher runs on it.
    QElapsedTimer t;
    t.start();
    while (proc.state() != QProcess::NotRunning && t.elapsed() < 40000)
        QTest::qWait(50);
    // Still running here means that the 40 seconds ran out. The process is killed and waited for,
    // so that proc is not destroyed with a live child.
    if (proc.state() != QProcess::NotRunning) {
        proc.kill();
        proc.waitForFinished(5000);
        p.error = QStringLiteral("ffprobe did not finish");
        return p;
    }
    const QJsonArray streams =
        QJsonDocument::fromJson(proc.readAllStandardOutput()).object().value("streams").toArray();
    // The kind of stream is not among the requested entries. Width serves instead, as ffprobe
    // gives it for video and not for audio.
    for (const QJsonValue &v : streams) {
        const QJsonObject o = v.toObject();
        if (o.contains("width"))
            p.video = o;
        else
            p.audio = o;
    }
    // The error output counts only when no stream came back; messages printed beside a usable
    // result do not fail the probe.
    if (streams.isEmpty())
        p.error = QString::fromLocal8Bit(proc.readAllStandardError());
    return p;
}

// Looks for a status code among the signals recorded from index from onwards. The spy is searched
// before each wait, so a code that arrived before the call is found too. There are up to 200
// rounds of at most 100 ms, about 20 seconds in all; a signal ends its wait early and the search
// runs again.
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

} // namespace

class TestMediaInterop : public QObject
{
    Q_OBJECT
private:
    NginxRtmpServer m_nginx;
    std::unique_ptr<StreamingTestServer> m_ours;

    // A failed check returns from this helper only: the test is marked as failed, but its calling
    // function goes on.
    void verifyProbe(const Probe &p, int width, int height)
    {
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.video.value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(p.video.value("profile").toString(), QStringLiteral("Constrained Baseline"));
        // ffprobe reports an H.264 level as ten times its number, so 2.1 reads as 21.
        QCOMPARE(p.video.value("level").toInt(), 21);
        QCOMPARE(p.video.value("width").toInt(), width);
        QCOMPARE(p.video.value("height").toInt(), height);
        QCOMPARE(p.audio.value("codec_name").toString(), QStringLiteral("speex"));
        // ffprobe writes the sample rate as a JSON string but the channel count as a number, and
        // toInt() on a JSON string would give 0.
        QCOMPARE(p.audio.value("sample_rate").toString(), QStringLiteral("16000"));
        QCOMPARE(p.audio.value("channels").toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        m_nginx.setWaitKey(true);
        const QString error = m_nginx.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_ours = std::make_unique<StreamingTestServer>();
        QVERIFY(m_ours->start());
        Camera::configureSynthetic(QString());
        Microphone::configureSynthetic(QString());
    }

    void publishedStreamReadsBack_data()
    {
        // Each server gets both picture sizes, so a size problem can be told from a server problem
        // by which rows fail.
        QTest::addColumn<bool>("ours");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("nginx phone") << false << 160 << 214;
        QTest::newRow("nginx tablet") << false << 320 << 240;
        QTest::newRow("our server phone") << true << 160 << 214;
        QTest::newRow("our server tablet") << true << 320 << 240;
    }

    // What we publish from the synthetic camera and microphone, before and
    // after a camera switch (republished under the same name), is read by
    // ffprobe through nginx and through our streaming server as Constrained
    // Baseline 2.1 and Speex 16 kHz.
    void publishedStreamReadsBack()
    {
        QFETCH(bool, ours);
        QFETCH(int, width);
        QFETCH(int, height);
        const QString streamId = StreamingTestServer::hostStreamId();
        const QString app =
            ours ? QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_ours->port()).arg(m_ours->app())
                 : m_nginx.url();
        // On nginx the name carries the width, cam160 or cam320, so the two rows do not share a
        // stream. On our server it is built from the host's stream id.
        const QString name = ours ? "Office_5_" + streamId : QStringLiteral("cam%1").arg(width);
        // Our server asks for a session: the host publishes, ffprobe plays as an audience member.
        const QStringList probeArgs =
            ours
                ? QStringList{"-rtmp_conn",
                              QStringLiteral("S:Ann S:viewer%1 N:3 S: S:%2 N:500 B:1")
                                  .arg(width)
                                  .arg(StreamingTestServer::sessionUrl(StreamingTestServer::audienceToken()))}
                : QStringList{};
        NetConnection nc;
        QSignalSpy ncStatus(&nc, &NetConnection::netStatus);
        nc.connectTo(
            app, ours ? StreamingTestServer::args("Dr. Host", streamId, 1, StreamingTestServer::hostToken())
                      : QVariantList{});
        QVERIFY(waitForCode(ncStatus, "NetConnection.Connect.Success"));

        Camera *front = Camera::getCamera(0);
        Camera *back = Camera::getCamera(1);
        // Both cameras get the same settings, because the probe after the switch expects the same
        // size as the first one.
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
        verifyProbe(ffprobe(app + "/" + name, probeArgs), width, height);

        // The camera switch as the publishing strip does it.
        NetStreamMedia::attachCamera(&ns, nullptr);
        // Both devices are detached before close(), and the new ones are attached before the next
        // publish().
        NetStreamMedia::attachAudio(&ns, nullptr);
        ns.close();
        NetStreamMedia::attachCamera(&ns, back);
        NetStreamMedia::attachAudio(&ns, mic);
        // The Publish.Start of the first round is still in the spy. Counting the signals here
        // makes the wait below accept only a new one; from 0 it would succeed at once on the old
        // one.
        const int seen = int(status.count());
        ns.publish(name, "live");
        QVERIFY(waitForCode(status, "NetStream.Publish.Start", seen));
        // The front camera must have been released by the switch, not left running beside the back
        // one.
        QVERIFY(!front->isCapturing());
        verifyProbe(ffprobe(app + "/" + name, probeArgs), width, height);
        NetStreamMedia::attachCamera(&ns, nullptr);
        NetStreamMedia::attachAudio(&ns, nullptr);
        ns.close();
        nc.close();
    }

    // Switching cameras, detaching and attaching, closing and playing the
    // name again, over and over: pictures keep coming, and nothing piles up
    // (one publisher and one receiver per stream, one sound channel each).
    void repeatedSwitchesAndReplays()
    {
        // One connection publishes and the other plays, so the pictures really travel through
        // nginx.
        NetConnection pubConn, playConn;
        QSignalSpy pubStatus(&pubConn, &NetConnection::netStatus);
        QSignalSpy playStatus(&playConn, &NetConnection::netStatus);
        pubConn.connectTo(m_nginx.url());
        playConn.connectTo(m_nginx.url());
        QVERIFY(waitForCode(pubStatus, "NetConnection.Connect.Success"));
        QVERIFY(waitForCode(playStatus, "NetConnection.Connect.Success"));
        Camera *cams[2] = {Camera::getCamera(0), Camera::getCamera(1)};
        for (Camera *c : cams)
            c->setMode(160, 214, 15);
        Microphone *mic = Microphone::getEnhancedMicrophone();
        mic->setSilenceLevel(0, 2000);
        NetStream pub(&pubConn);
        QSignalSpy status(&pub, &NetStream::netStatus);
        NetStream play(&playConn);
        play.setBufferTime(0);
        // The receiver is fetched once and used in every round, so its counters run on across
        // replays.
        MediaReceiver *rx = NetStreamMedia::receiver(&play);
        const int channelsBefore = AudioOutput::instance()->channelCount();
        for (int round = 0; round < 4; ++round) {
            // In round 0 nothing is attached or published yet, so this also covers detaching and
            // closing an idle stream.
            NetStreamMedia::attachCamera(&pub, nullptr);
            NetStreamMedia::attachAudio(&pub, nullptr);
            pub.close();
            // Rounds 0 to 3 use cameras 0, 1, 0, 1; the index (round + 1) % 2 below is the one
            // that must be idle.
            NetStreamMedia::attachCamera(&pub, cams[round % 2]);
            NetStreamMedia::attachAudio(&pub, mic);
            const int seen = int(status.count());
            pub.publish("cycle", "live");
            QVERIFY(waitForCode(status, "NetStream.Publish.Start", seen));
            QVERIFY(!cams[(round + 1) % 2]->isCapturing());
            play.close();
            // Taken after close() and before play(), so that frames of earlier rounds do not
            // count. With 12 frames decoded so far, the round passes at 17.
            const int before = rx->framesDecoded();
            play.play("cycle");
            QTRY_VERIFY_WITH_TIMEOUT(rx->framesDecoded() >= before + 5, 20000);
        }
        // Sound is checked once, over all rounds together, while pictures are checked in each
        // round.
        QTRY_VERIFY_WITH_TIMEOUT(rx->audioSamplesDecoded() > 0, 20000);
        // After four rounds, a publisher or receiver left behind by each switch or replay would
        // show up here as an extra child of its stream.
        QCOMPARE(pub.findChildren<MediaPublisher *>().size(), 1);
        QCOMPARE(play.findChildren<MediaReceiver *>().size(), 1);
        // The audio output is shared, so the limit is set against the count taken before the
        // rounds.
        QVERIFY(AudioOutput::instance()->channelCount() <= channelsBefore + 1);
        NetStreamMedia::attachCamera(&pub, nullptr);
        NetStreamMedia::attachAudio(&pub, nullptr);
        QVERIFY(!cams[0]->isCapturing() && !cams[1]->isCapturing() && !mic->isCapturing());
    }
};

QTEST_MAIN(TestMediaInterop)
#include "tst_media_interop.moc"
