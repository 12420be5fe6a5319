/*
 * Tests the synthetic cameras and microphones, which are set up from short text specs and then
 * used through the ordinary Camera and Microphone calls. Devices are shared objects that deliver
 * between acquire() and release(), and signal spies collect the frames. Timing tests let the
 * source run at its own pace, while the tests of gain, silence and echo suppression feed samples
 * by hand to get exact frame counts. Audio is 16-bit at 16000 samples a second, in frames of 320
 * samples or 20 ms.
 */
#include "platform/media/AudioCaptureSource.h"
#include "platform/media/AudioChannel.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraPosition.h"
#include "platform/media/EchoCancellingMicrophone.h"
#include "platform/media/Microphone.h"
#include "platform/media/SyntheticAudioSource.h"
#include "platform/media/SyntheticCamera.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {
// Makes n samples of a sine wave, with amplitude as a fraction of full scale; above 1 the values
// would no longer fit in 16 bits. At 500 Hz one period is 32 samples, so a frame of 320 holds ten
// whole periods and contains the exact maximum. For amplitude 0.05 that is 1638.
QVector<qint16> tone(int n, double amplitude, double hz = 500)
{
    QVector<qint16> s(n);
    for (int i = 0; i < n; ++i)
        s[i] = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / 16000.0)));
    return s;
}

// Widens each sample to int before taking the absolute value, so -32768 gives 32768. An empty
// vector gives 0.
int peak(const QVector<qint16> &s)
{
    int p = 0;
    for (qint16 v : s)
        p = std::max(p, std::abs(int(v)));
    return p;
}
} // namespace

class TestMediaCapture : public QObject
{
    Q_OBJECT
private slots:
    // The specs are global, so a test that sets one would otherwise change the devices of the next
    // test. The other tests count on the default devices being there.
    void cleanup()
    {
        Camera::configureSynthetic(QString());
        Microphone::configureSynthetic(QString());
    }

    // A spec is a comma-separated list of positions, each with an optional name after a colon, and
    // its order sets the indexes. Spaces around an entry are dropped. An unknown position such as
    // "side" still gives a camera, which keeps the word in its name but reports "unknown".
    void cameraSpecs_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("default") << QString() << QStringList{"front", "back"}
                                 << QStringList{"Synthetic front camera", "Synthetic back camera"};
        QTest::newRow("one") << "back" << QStringList{"back"} << QStringList{"Synthetic back camera"};
        QTest::newRow("none") << "none" << QStringList{} << QStringList{};
        QTest::newRow("named") << " back:Rear , front:Selfie" << QStringList{"back", "front"}
                               << QStringList{"Rear", "Selfie"};
        QTest::newRow("same names kept apart")
            << "front,front" << QStringList{"front", "front"}
            << QStringList{"Synthetic front camera", "Synthetic front camera 2"};
        QTest::newRow("unknown position")
            << "side" << QStringList{"unknown"} << QStringList{"Synthetic side camera"};
    }

    void cameraSpecs()
    {
        QFETCH(QString, spec);
        QFETCH(QStringList, positions);
        QFETCH(QStringList, names);
        Camera::configureSynthetic(spec);
        QCOMPARE(Camera::names(), names);
        QCOMPARE(Camera::isSupported(), !names.isEmpty());
        for (int i = 0; i < names.size(); ++i) {
            Camera *c = Camera::getCamera(i);
            QVERIFY(c);
            QCOMPARE(c, Camera::getCamera(i)); // one shared instance per device
            QCOMPARE(c->index(), i);
            QCOMPARE(c->name(), names[i]);
            QCOMPARE(c->position(), positions[i]);
        }
        // One past the end and -1 both give null. In the "none" row the loop above does not run
        // and index 0 is already past the end.
        QVERIFY(!Camera::getCamera(names.size()));
        QVERIFY(!Camera::getCamera(-1));
    }

    // Pictures of the asked size at about the asked rate, only while used,
    // each showing a new frame.
    void syntheticCameraCaptures()
    {
        // The default spec lists front and then back, so index 1 needs both cameras.
        Camera *cam = Camera::getCamera(1);
        cam->setMode(160, 214, 15);
        cam->setQuality(0, 95);
        cam->setKeyFrameInterval(30);
        QCOMPARE(cam->keyFrameInterval(), 30);
        QCOMPARE(cam->quality(), 95);
        QSignalSpy spy(cam, &Camera::frameCaptured);
        // At 15 fps a running camera would deliver a frame within this time, so a count of 0 shows
        // that it does not run before acquire().
        QTest::qWait(100);
        QCOMPARE(spy.count(), 0);
        QElapsedTimer t;
        t.start();
        // Acquired twice on purpose: users are counted, so the first release() below keeps the
        // camera running and only the second stops it.
        cam->acquire();
        cam->acquire();
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 8, 15000);
        const qint64 ms = t.elapsed();
        // 8 frames at 15 fps take about 470 ms; far faster would mean no pacing.
        QVERIFY2(ms >= 400, qPrintable(QString::number(ms)));
        const QImage a = spy.at(0).at(0).value<QImage>();
        const QImage b = spy.at(5).at(0).value<QImage>();
        QCOMPARE(a.size(), QSize(160, 214));
        QVERIFY(a != b);
        // The second signal argument has to grow from frame to frame.
        QVERIFY(spy.at(5).at(1).toLongLong() > spy.at(0).at(1).toLongLong());
        cam->release();
        QVERIFY(cam->isCapturing());
        cam->release();
        QVERIFY(!cam->isCapturing());
        // Lets a frame that was already on its way arrive before the count is taken. The 300 ms
        // after that would bring about four more if the camera still ran.
        QTest::qWait(50);
        const int after = spy.count();
        QTest::qWait(300);
        QCOMPARE(spy.count(), after);
    }

    // Values that cannot be used are adjusted, not refused: width 161 becomes 160, height 3 is
    // raised to 16 and 500 fps is cut to 60. Sizes need not be multiples of 16, since the capture
    // test gets its 214 lines unchanged.
    void modeIsKeptEncodable()
    {
        Camera *cam = Camera::getCamera(0);
        cam->setMode(161, 3, 500);
        QCOMPARE(cam->width(), 160);
        QCOMPARE(cam->height(), 16);
        QCOMPARE(cam->fps(), 60);
    }

    void microphoneSpecs()
    {
        QVERIFY(Microphone::isSupported());
        Microphone *m = Microphone::getMicrophone();
        QVERIFY(m);
        QCOMPARE(Microphone::getMicrophone(), m);
        // The enhanced microphone is a separate shared object, so settings made on one are not
        // made on the other.
        Microphone *e = Microphone::getEnhancedMicrophone();
        QVERIFY(e && e != m && e->isEnhanced() && !m->isEnhanced());
        // The rate is given in kHz, while the sample counts in these tests are based on 16000 a
        // second.
        QCOMPARE(m->rate(), 16);
        QCOMPARE(m->codec(), QStringLiteral("Speex"));
        Microphone::configureSynthetic(QStringLiteral("none"));
        QVERIFY(!Microphone::isSupported());
        QVERIFY(!Microphone::getMicrophone());
        QVERIFY(!Microphone::getEnhancedMicrophone());
    }

    void syntheticToneIsRealTime()
    {
        Microphone::configureSynthetic(QStringLiteral("tone:1000"));
        Microphone *m = Microphone::getMicrophone();
        // Level 0 turns silence detection off, so no frame is held back and the count depends on
        // time alone.
        m->setSilenceLevel(0, 2000);
        QSignalSpy spy(m, &Microphone::samplesCaptured);
        QElapsedTimer t;
        t.start();
        m->acquire();
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 25, 15000);
        // 25 frames of 20 ms are 500 ms of sound. The limit of 400 leaves room for timing jitter
        // but catches a source that delivers without pacing.
        QVERIFY(t.elapsed() >= 400);
        const auto frame = spy.at(3).at(0).value<QVector<qint16>>();
        QCOMPARE(frame.size(), 320);
        QVERIFY(std::abs(peak(frame) - 8192) < 200);
        m->release();
    }

    // The factors follow 10 to the power (gain - 50) / 50: 100 gives 10, 50 gives 1 and 25 gives
    // about 0.316. Gain 0 is a special case, as the formula would give 0.1 where full mute is
    // expected.
    void gain_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("factor");
        QTest::newRow("mute") << 0.0 << 0.0;
        QTest::newRow("unity") << 50.0 << 1.0;
        QTest::newRow("max") << 100.0 << 10.0;
        QTest::newRow("low") << 25.0 << std::pow(10.0, -0.5);
    }

    void gain()
    {
        QFETCH(double, gain);
        QFETCH(double, factor);
        QVERIFY(std::abs(Microphone::gainFactor(gain) - factor) < 1e-9);
        auto *src = static_cast<SyntheticAudioSource *>(Microphone::sourceForTest());
        // In external mode the samples come from push() alone, so the frame counts below are
        // exact.
        src->setExternal(true);
        Microphone *m = Microphone::getMicrophone();
        m->setGain(gain);
        m->setSilenceLevel(0);
        QSignalSpy spy(m, &Microphone::samplesCaptured);
        m->acquire();
        src->push(tone(640, 0.05));
        // 640 samples make two frames, and both have been delivered by the time push() returns.
        QCOMPARE(spy.count(), 2);
        const int p = peak(spy.at(1).at(0).value<QVector<qint16>>());
        // The tolerance is 2 steps for rounding plus 1 percent of the peak. At gain 100 the
        // expected peak is about 16384, so roughly 165 either way is accepted; when muted, the
        // peak may be at most 2.
        QVERIFY2(std::abs(p - 0.05 * 32767 * factor) <= 2 + 0.01 * p, qPrintable(QString::number(p)));
        m->release();
    }

    // Below the silence level for the time-out, nothing is delivered; sound
    // brings it back at once. Level 0 never falls silent.
    void silence()
    {
        auto *src = static_cast<SyntheticAudioSource *>(Microphone::sourceForTest());
        src->setExternal(true);
        Microphone *m = Microphone::getMicrophone();
        m->setSilenceLevel(10, 200);
        QSignalSpy frames(m, &Microphone::samplesCaptured);
        QSignalSpy activity(m, &Microphone::activity);
        m->acquire();
        src->push(QVector<qint16>(16000, 0)); // one second, 50 frames
        // The time-out of 200 ms equals 10 frames. Those are still delivered, and the other 40 of
        // the second are held back.
        QCOMPARE(frames.count(), 10);
        QCOMPARE(activity.count(), 1);
        QCOMPARE(activity.at(0).at(0).toBool(), false);
        QVERIFY(m->isSilent());
        src->push(tone(320, 0.3));
        // The loud frame that ends the silence is itself delivered, so the start of speech is not
        // lost.
        QCOMPARE(frames.count(), 11);
        QCOMPARE(activity.at(1).at(0).toBool(), true);
        QVERIFY(m->activityLevel() > 50);
        m->release();

        m->setSilenceLevel(0, 200);
        frames.clear();
        m->acquire();
        src->push(QVector<qint16>(16000, 0));
        // The same second of zeros as before, but at level 0 all 50 frames arrive.
        QCOMPARE(frames.count(), 50);
        m->release();
    }

    // The plain microphone's echo suppression lowers capture by 20 dB while
    // the audio output plays sound; the echo-cancelling one leaves that to
    // its canceller.
    void echoSuppressionWhileOutputPlays()
    {
        auto *src = static_cast<SyntheticAudioSource *>(Microphone::sourceForTest());
        src->setExternal(true);
        Microphone *m = Microphone::getMicrophone();
        m->setSilenceLevel(0);
        m->setUseEchoSuppression(true);
        QSignalSpy spy(m, &Microphone::samplesCaptured);
        m->acquire();
        AudioChannel far;
        // Sound from earlier playback would lower the reference frame as well, so the output must
        // be quiet first.
        QTRY_VERIFY_WITH_TIMEOUT(!AudioOutput::instance()->isPlayingSound(), 15000);
        src->push(tone(320, 0.2));
        const int quiet = peak(spy.last().at(0).value<QVector<qint16>>());
        // One second of sound, long enough for the next frame to be pushed while it still plays.
        far.push(tone(16000, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(AudioOutput::instance()->isPlayingSound(), 15000);
        src->push(tone(320, 0.2));
        const int during = peak(spy.last().at(0).value<QVector<qint16>>());
        // 20 dB is a factor of 10 in amplitude: a peak of about 6553 must drop to about 655, with
        // 2 steps allowed for rounding.
        QVERIFY2(std::abs(during - quiet / 10) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(quiet).arg(during)));
        m->release();
    }
};

QTEST_MAIN(TestMediaCapture)
#include "tst_media_capture.moc"
