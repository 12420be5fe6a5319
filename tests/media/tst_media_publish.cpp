/*
 * Runs MediaPublisher on the synthetic camera and microphone and inspects the stream it emits.
 * watch() records the publisher's signals in arrival order into m_bodies and m_data, and the tests
 * wait on count() and then parse, or replay into a MediaReceiver, what was gathered. These lists
 * are shared by all tests, so init() empties them before each one, and watch() must be called
 * before start() or the opening packets are lost.
 */
#include "platform/media/AvcDecoderConfigurationRecord.h"
#include "platform/media/Camera.h"
#include "platform/media/FlvPacker.h"
#include "platform/media/MediaPublisher.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/Microphone.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// One emitted packet; the flag tells the two tracks apart in the common list.
struct Body
{
    bool video;
    quint32 ts;
    QByteArray data;
};
} // namespace

class TestMediaPublish : public QObject
{
    Q_OBJECT
private:
    QList<Body> m_bodies;
    QList<QVariantList> m_data;

    void watch(MediaPublisher &pub)
    {
        connect(&pub, &MediaPublisher::videoReady, this, [this](quint32 ts, const QByteArray &b) {
            m_bodies << Body{true, ts, b};
        });
        connect(&pub, &MediaPublisher::audioReady, this, [this](quint32 ts, const QByteArray &b) {
            m_bodies << Body{false, ts, b};
        });
        // The handler name is put in front of its arguments, so value(0) is the name and the
        // metadata map sits at value(2).
        connect(&pub, &MediaPublisher::dataReady, this,
                [this](const QString &h, const QVariantList &args) { m_data << (QVariantList{h} + args); });
    }
    int count(bool video) const
    {
        return int(std::count_if(m_bodies.begin(), m_bodies.end(),
                                 [video](const Body &b) { return b.video == video; }));
    }

private slots:
    void init()
    {
        m_bodies.clear();
        m_data.clear();
        Camera::configureSynthetic(QString());
        Microphone::configureSynthetic(QString());
    }

    // Before start nothing flows; after it: metadata, then the configuration
    // record, a key frame, pictures and sound stamped on one clock from 0.
    void publishesFromStart()
    {
        Camera *cam = Camera::getCamera(0);
        cam->setMode(160, 214, 15);
        cam->setQuality(0, 95);
        Microphone *mic = Microphone::getEnhancedMicrophone();
        mic->setSilenceLevel(0, 2000);
        MediaPublisher pub;
        watch(pub);
        pub.attachAudio(mic);
        pub.attachCamera(cam);
        QVERIFY(cam->isCapturing() && mic->isCapturing());
        // Both devices are already capturing, so this wait would show any packet that slipped out
        // before start().
        QTest::qWait(300);
        QVERIFY(m_bodies.isEmpty());
        // Started just ahead of start() so that the stamps can be compared with wall time from the
        // same origin.
        QElapsedTimer t;
        t.start();
        pub.start();
        // Checked with no wait in between, so start() has to emit the metadata before it returns.
        QCOMPARE(m_data.size(), 1);
        QCOMPARE(m_data[0].value(0).toString(), QStringLiteral("@setDataFrame"));
        QCOMPARE(m_data[0].value(1).toString(), QStringLiteral("onMetaData"));
        const QVariantMap meta = m_data[0].value(2).toMap();
        QCOMPARE(meta.value("width").toInt(), 160);
        QCOMPARE(meta.value("height").toInt(), 214);
        // 11 is the FLV sound format number of Speex.
        QCOMPARE(meta.value("audiocodecid").toInt(), 11);
        // 40 sound packets of 20 ms are 0.8 seconds; 12 video bodies are the record and 11
        // pictures.
        QTRY_VERIFY_WITH_TIMEOUT(count(true) >= 12 && count(false) >= 40, 15000);
        const qint64 elapsed = t.elapsed();

        QList<Body> video;
        for (const Body &b : m_bodies)
            if (b.video)
                video << b;
        FlvPacker::VideoPacket p;
        QVERIFY(FlvPacker::parseVideo(video[0].data, p));
        QCOMPARE(p.avcPacketType, FlvPacker::AVC_SEQUENCE_HEADER);
        AvcDecoderConfigurationRecord rec;
        QVERIFY(AvcDecoderConfigurationRecord::parse(p.data, rec));
        QCOMPARE(rec.level(), 21);
        QVERIFY(FlvPacker::parseVideo(video[1].data, p));
        QVERIFY(p.isKeyFrame());
        QCOMPARE(p.avcPacketType, FlvPacker::AVC_NALU);
        // The devices ran for 300 ms before start(), so a stamp under 200 shows that the clock
        // begins at start() and not at attachment.
        QVERIFY(video[0].ts < 200);

        // Indexed by the video flag: 0 is sound, 1 is video. Order is required within a track
        // only, and equal stamps are allowed, so the record and its key frame may share one.
        quint32 last[2] = {0, 0};
        for (const Body &b : m_bodies) {
            QVERIFY(b.ts >= last[b.video]);
            last[b.video] = b.ts;
            if (!b.video)
                QCOMPARE(quint8(b.data[0]), quint8(0xb6));
        }
        // Both tracks follow the same clock as the wall: within a few frames of it.
        QVERIFY2(std::abs(qint64(last[0]) - elapsed) < 300, qPrintable(QString::number(last[0])));
        QVERIFY2(std::abs(qint64(last[1]) - elapsed) < 300, qPrintable(QString::number(last[1])));

        MediaReceiver rx;
        rx.setAudioEnabled(false);
        for (const Body &b : m_bodies)
            b.video ? rx.receiveVideo(b.ts, b.data) : rx.receiveAudio(b.ts, b.data);
        // One video body is the configuration record, which yields no picture.
        QCOMPARE(rx.framesDecoded(), count(true) - 1);
        QCOMPARE(rx.currentFrame().size(), QSize(160, 214));
        QVERIFY(rx.audioSamplesDecoded() >= 40 * 320);

        pub.stop();
        // Taken after stop(), so packets that were sent up to that point do not count against the
        // check.
        const int n = int(m_bodies.size());
        QTest::qWait(300);
        QCOMPARE(int(m_bodies.size()), n);
        pub.attachCamera(nullptr);
        pub.attachAudio(nullptr);
        // Detaching is what must leave both devices idle.
        QVERIFY(!cam->isCapturing() && !mic->isCapturing());
    }

    // The camera switch: detach, stop, attach the other camera, start again.
    // The new publication opens with its own record and key frame at the new
    // size; a player that stayed decodes it.
    void republishAfterCameraSwitch()
    {
        Camera *front = Camera::getCamera(0);
        Camera *back = Camera::getCamera(1);
        front->setMode(320, 240, 15);
        back->setMode(160, 214, 15);
        MediaPublisher pub;
        watch(pub);
        MediaReceiver rx;
        rx.setAudioEnabled(false);
        // This receiver stays connected through both publications, like a player that does not
        // leave during the switch.
        connect(&pub, &MediaPublisher::videoReady, &rx, &MediaReceiver::receiveVideo);
        pub.attachCamera(front);
        pub.start();
        QTRY_VERIFY_WITH_TIMEOUT(rx.framesDecoded() >= 3, 15000);
        QCOMPARE(rx.currentFrame().size(), QSize(320, 240));

        pub.attachCamera(nullptr);
        pub.stop();
        QVERIFY(!front->isCapturing());
        pub.attachCamera(back);
        // Emptied before the second start() so that index 0 is the first body of the new
        // publication. No microphone is attached, so the list holds video only.
        m_bodies.clear();
        pub.start();
        QTRY_VERIFY_WITH_TIMEOUT(rx.currentFrame().size() == QSize(160, 214), 15000);
        FlvPacker::VideoPacket p;
        QVERIFY(FlvPacker::parseVideo(m_bodies[0].data, p));
        QCOMPARE(p.avcPacketType, FlvPacker::AVC_SEQUENCE_HEADER);
        QVERIFY(FlvPacker::parseVideo(m_bodies[1].data, p));
        QVERIFY(p.isKeyFrame());
        // The stamps begin near 0 again; they do not carry on from the first publication.
        QVERIFY(m_bodies[0].ts < 200);
        QVERIFY(!front->isCapturing() && back->isCapturing());
    }

    // A muted publisher (no microphone) sends pictures only; without a
    // camera, sound only.
    void videoOnlyAndAudioOnly()
    {
        MediaPublisher pub;
        watch(pub);
        pub.attachCamera(Camera::getCamera(0));
        pub.start();
        QTRY_VERIFY_WITH_TIMEOUT(count(true) >= 3, 15000);
        QCOMPARE(count(false), 0);
        QVERIFY(!m_data[0].value(2).toMap().contains("audiocodecid"));
        Microphone *mic = Microphone::getMicrophone();
        mic->setSilenceLevel(0);
        // The microphone is attached before the camera goes, so one device remains at all times;
        // with none left the publisher would suspend, as suspendAndResume shows.
        pub.attachAudio(mic);
        pub.attachCamera(nullptr);
        // Read after the detach, so no further video body may arrive from here on.
        const int v = count(true);
        QTRY_VERIFY_WITH_TIMEOUT(count(false) >= 5, 15000);
        QCOMPARE(count(true), v);
    }

    // Detaching both devices suspends sending. Attached again while the
    // stream is still published, sending resumes on the same timeline with a
    // new record and key frame; otherwise it waits for the next start().
    void suspendAndResume()
    {
        // Captured by reference, so changing it later changes the answer of the resume check. It
        // is declared before the publisher and therefore outlives it.
        bool published = true;
        MediaPublisher pub;
        pub.setResumeCheck([&published] { return published; });
        watch(pub);
        Camera *cam = Camera::getCamera(0);
        pub.attachCamera(cam);
        pub.start();
        QTRY_VERIFY_WITH_TIMEOUT(count(true) >= 4, 15000);
        pub.attachCamera(nullptr);
        QVERIFY(!pub.isStarted());
        // Has to be saved before the list is cleared below.
        const quint32 lastTs = m_bodies.last().ts;
        QTest::qWait(200);
        m_bodies.clear();
        pub.attachCamera(cam);
        QVERIFY(pub.isStarted());
        QTRY_VERIFY_WITH_TIMEOUT(count(true) >= 2, 15000);
        FlvPacker::VideoPacket p;
        QVERIFY(FlvPacker::parseVideo(m_bodies[0].data, p));
        QCOMPARE(p.avcPacketType, FlvPacker::AVC_SEQUENCE_HEADER);
        // The timeline runs on while sending is suspended. With a last stamp of 266 and the 200 ms
        // wait, the new record must lie above 416; the other 50 ms are slack for timers.
        QVERIFY(m_bodies[0].ts > lastTs + 150);

        pub.attachCamera(nullptr);
        // With the stream no longer published, attaching the camera alone must not restart
        // sending.
        published = false;
        pub.attachCamera(cam);
        QVERIFY(!pub.isStarted());
        m_bodies.clear();
        QTest::qWait(300);
        QVERIFY(m_bodies.isEmpty());
    }
};

QTEST_MAIN(TestMediaPublish)
#include "tst_media_publish.moc"
