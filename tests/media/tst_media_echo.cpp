/*
 * Simulates a room around the echo-cancelling microphone and measures how much echo is removed and
 * how well a near-end tone survives. Noise is queued on an AudioChannel; when AudioOutput reports
 * samples as played, the handler computes their echo, adds the tone, pushes the sum into the
 * synthetic source and refills the queue. Playback thus drives the microphone input, and the
 * recorded vectors share one sample index, which the measurements at the end rely on.
 */
#include "platform/media/AudioChannel.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/EchoCancellingMicrophone.h"
#include "platform/media/Microphone.h"
#include "platform/media/SyntheticAudioSource.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {
// Mean square over the range; an empty range gives 0 instead of a division by zero.
double energy(const QVector<double> &s, int from, int to)
{
    double e = 0;
    for (int i = from; i < to; ++i)
        e += s[i] * s[i];
    return e / std::max(1, to - from);
}

// Correlates with a cosine and a sine and takes the magnitude, so the result does not depend on
// the phase and a delay in the microphone path does no harm.
double toneAmplitude(const QVector<double> &s, int from, int to, double hz)
{
    const double w = 2 * M_PI * hz / 16000.0;
    double re = 0, im = 0;
    for (int i = from; i < to; ++i) {
        re += s[i] * std::cos(w * i);
        im += s[i] * std::sin(w * i);
    }
    return 2 * std::sqrt(re * re + im * im) / (to - from);
}
} // namespace

// Far-end speech-like noise is played through the audio output and comes back
// into the microphone through a simulated room (45 ms delay, decaying taps).
// The echo-cancelling microphone must take the echo down by 15 dB within
// three seconds and let a near-end tone through within a few dB.
class TestMediaEcho : public QObject
{
    Q_OBJECT
private slots:
    void cancelsRoomEcho()
    {
        constexpr int rate = 16000;
        constexpr int farEndEnd = 4 * rate;
        // Sample 68800. The gap of 300 ms is longer than the 100 ms room, so the echo has died
        // away before the tone begins.
        constexpr int toneStart = farEndEnd + rate * 3 / 10;
        constexpr int toneEnd = toneStart + rate;
        constexpr double toneHz = 1000;

        Microphone::configureSynthetic(QStringLiteral("silence"));
        auto *src = static_cast<SyntheticAudioSource *>(Microphone::sourceForTest());
        // From here on the samples are the ones the test pushes in.
        src->setExternal(true);
        auto *mic = static_cast<EchoCancellingMicrophone *>(Microphone::getEnhancedMicrophone());
        QVERIFY(mic && mic->isEnhanced());
        mic->setFullDuplex(true);
        mic->setEchoPath(128);
        mic->setNonLinearProcessing(true);
        mic->setSilenceLevel(0, 2000);
        // Input and output levels of the tone are compared directly further down, so the gain has
        // to leave the level about unchanged.
        mic->setGain(50);

        // Room: direct echo at 45 ms, then exponentially decaying random taps to 100 ms.
        QVector<double> room(1600, 0.0);
        // A fixed seed makes the room and the noise repeatable. The same generator serves both, so
        // one more draw here would change all the noise after it.
        QRandomGenerator rng(7);
        room[720] = 0.5;
        // The decay constant is 250 samples, about 16 ms: a tap is at most 0.075 near the direct
        // echo and about 0.028 at k = 970.
        for (int k = 721; k < 1600; ++k)
            room[k] = 0.25 * std::exp(-(k - 720) / 250.0) * (rng.generateDouble() * 2 - 1) * 0.3;

        QVector<double> played; // what the output played, as -1..1
        QVector<double> micIn;  // what reached the microphone
        QVector<double> micOut; // what the microphone delivered
        played.reserve(toneEnd + rate);
        // Connected before acquire() so that micOut starts with the first captured sample and
        // lines up with micIn.
        connect(mic, &Microphone::samplesCaptured, this, [&](const QVector<qint16> &f, qint64) {
            for (qint16 v : f)
                micOut << v / 32768.0;
        });
        mic->acquire();

        AudioChannel far;
        int farGenerated = 0;
        double lp = 0;
        auto topUp = [&] {
            QVector<qint16> chunk;
            // Keeps less than 100 ms waiting. The chunk counts too, because its samples are not
            // yet in the queue.
            while (farGenerated < farEndEnd && far.queued() + chunk.size() < 1600) {
                const double t = farGenerated / double(rate);
                // Swells between 0.2 and 1 five times a second, roughly like syllables.
                const double envelope = 0.2 + 0.8 * std::abs(std::sin(2 * M_PI * 2.5 * t));
                // A one-pole low-pass; the weights add up to 1, so lp stays within -1 to 1 and the
                // sample below cannot overflow.
                lp = 0.6 * lp + 0.4 * (rng.generateDouble() * 2 - 1);
                chunk << qint16(std::lround(0.35 * envelope * lp * 32767));
                ++farGenerated;
            }
            if (!chunk.isEmpty())
                far.push(chunk);
        };
        // Fills the queue once by hand; later refills come from the played handler.
        topUp();
        connect(AudioOutput::instance(), &AudioOutput::played, this, [&](const QVector<qint16> &s) {
            QVector<qint16> in(s.size());
            for (int i = 0; i < s.size(); ++i) {
                played << s[i] / 32768.0;
                const int n = int(played.size()) - 1;
                double e = 0;
                // Convolution of the played signal with the room. It starts at 720 because the
                // taps before that are zero, and k <= n keeps it from reaching back before the
                // first sample.
                for (int k = 720; k < room.size() && k <= n; ++k)
                    e += room[k] * played[n - k];
                const double near =
                    (n >= toneStart && n < toneEnd) ? 0.1 * std::sin(2 * M_PI * toneHz * n / rate) : 0.0;
                // The limit keeps the conversion to 16 bits in range, and micIn stores the limited
                // value, the one the microphone gets.
                const double v = std::clamp(e + near, -1.0, 1.0);
                micIn << v;
                in[i] = qint16(std::lround(v * 32767));
            }
            src->push(in);
            topUp();
        });
        // The tone ends at sample 84800, which is 5.3 seconds of sound.
        QTRY_VERIFY_WITH_TIMEOUT(micOut.size() >= toneEnd, 30000);
        mic->release();

        // After three seconds of far-end talk the echo is 15 dB down.
        const double before = energy(micIn, 3 * rate, farEndEnd);
        const double after = energy(micOut, 3 * rate, farEndEnd);
        // Without a real echo at the input, the ratio below would prove nothing.
        QVERIFY(before > 1e-4);
        // The floor under the output energy avoids dividing by zero when the canceller leaves pure
        // silence.
        const double erle = 10 * std::log10(before / std::max(after, 1e-12));
        QVERIFY2(erle >= 15.0, qPrintable(QStringLiteral("echo only %1 dB down").arg(erle)));

        // The near-end tone passes within 3 dB.
        const double toneIn = toneAmplitude(micIn, toneStart + rate / 5, toneEnd, toneHz);
        const double toneOut = toneAmplitude(micOut, toneStart + rate / 5, toneEnd, toneHz);
        const double diff = 20 * std::log10(toneOut / toneIn);
        qInfo("echo %.1f dB down, near-end tone %+.2f dB", erle, diff);
        QVERIFY2(std::abs(diff) <= 3.0, qPrintable(QStringLiteral("tone changed by %1 dB").arg(diff)));
    }
};

QTEST_MAIN(TestMediaEcho)
#include "tst_media_echo.moc"
