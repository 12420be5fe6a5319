/*
 * Keeps one process-wide list of capture sources and hands out shared microphones on top of them.
 * The list is built on first use, from the real input devices or, when there are none, from a
 * synthetic source chosen by the spec. A microphone takes its source with its first user and gives
 * it back with the last. In between, captured chunks are cut into fixed frames, which pass through
 * processing, gain and silence detection before they are emitted.
 */
#include "platform/media/Microphone.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/EchoCancellingMicrophone.h"
#include "platform/media/MediaClock.h"
#include "platform/media/QtAudioCaptureSource.h"
#include "platform/media/SyntheticAudioSource.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

namespace {

// The three vectors run parallel: index i in plain and enhanced belongs to sources[i]. Microphone
// slots stay null until first asked for.
struct Registry
{
    QString spec;
    bool built = false;
    QVector<QPointer<AudioCaptureSource>> sources;
    QVector<QPointer<Microphone>> plain;
    QVector<QPointer<Microphone>> enhanced;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The microphones and their sources live until the application ends (or the synthetic set changes).
void releaseAll()
{
    Registry &r = registry();
    // Microphones go before the sources, because their destructor may still call release() on the
    // source.
    for (const auto &m : std::as_const(r.plain))
        delete m.data();
    for (const auto &m : std::as_const(r.enhanced))
        delete m.data();
    for (const auto &s : std::as_const(r.sources))
        delete s.data();
    r.plain.clear();
    r.enhanced.clear();
    r.sources.clear();
    r.built = false;
}

void build()
{
    Registry &r = registry();
    if (r.built)
        return;
    // The static initialiser registers the cleanup once, although build() runs its body again
    // after each releaseAll().
    static const bool releasedAtExit = (qAddPostRoutine(releaseAll), true);
    Q_UNUSED(releasedAtExit);
    r.built = true;
    const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    if (!devices.isEmpty()) {
        for (const QAudioDevice &d : devices)
            r.sources << new QtAudioCaptureSource(d);
    } else {
        const QString spec = r.spec.trimmed().toLower();
        if (spec == QLatin1String("none")) {
            // No microphone at all.
        } else if (spec == QLatin1String("silence")) {
            r.sources << new SyntheticAudioSource(QStringLiteral("Synthetic microphone"), 0, 0);
        } else {
            double hz = 440;
            if (spec.startsWith(QLatin1String("tone:"))) {
                bool ok = false;
                const double v = spec.mid(5).toDouble(&ok);
                // "tone:1000" gives 1000 Hz. A value that does not parse, is not positive or
                // reaches half the sample rate leaves 440.
                if (ok && v > 0 && v < AudioFormat::SAMPLE_RATE / 2)
                    hz = v;
            }
            r.sources << new SyntheticAudioSource(QStringLiteral("Synthetic microphone"), hz, 0.25);
        }
    }
    r.plain = QVector<QPointer<Microphone>>(r.sources.size());
    r.enhanced = QVector<QPointer<Microphone>>(r.sources.size());
}

class PlainMicrophone : public Microphone
{
public:
    PlainMicrophone(AudioCaptureSource *source, int index) : Microphone(source, index) {}
};

} // namespace

Microphone::Microphone(AudioCaptureSource *source, int index) : m_source(source), m_index(index) {}

Microphone::~Microphone()
{
    // One release is enough for any number of users, since acquire() takes the source only for the
    // first.
    if (m_users > 0 && m_source)
        m_source->release();
}

bool Microphone::isSupported()
{
    build();
    return !registry().sources.isEmpty();
}

QStringList Microphone::names()
{
    build();
    QStringList out;
    // A source that is gone still yields an empty name, so positions in the list keep matching the
    // indexes getMicrophone() takes.
    for (const auto &s : std::as_const(registry().sources))
        out << (s ? s->name() : QString());
    return out;
}

Microphone *Microphone::getMicrophone(int index)
{
    build();
    Registry &r = registry();
    if (index < 0 || index >= r.sources.size() || !r.sources[index])
        return nullptr;
    if (!r.plain[index])
        r.plain[index] = new PlainMicrophone(r.sources[index], index);
    return r.plain[index];
}

Microphone *Microphone::getEnhancedMicrophone(int index)
{
    build();
    Registry &r = registry();
    if (index < 0 || index >= r.sources.size() || !r.sources[index])
        return nullptr;
    if (!r.enhanced[index])
        r.enhanced[index] = new EchoCancellingMicrophone(r.sources[index], index);
    return r.enhanced[index];
}

void Microphone::configureSynthetic(const QString &spec)
{
    // Deletes every microphone handed out so far, so pointers from earlier calls must not be used
    // afterwards. The next lookup builds the list with the new spec.
    releaseAll();
    registry().spec = spec;
}

AudioCaptureSource *Microphone::sourceForTest(int index)
{
    build();
    return registry().sources.value(index);
}

QString Microphone::name() const
{
    return m_source ? m_source->name() : QString();
}

void Microphone::setGain(double gain)
{
    m_gain = std::clamp(gain, 0.0, 100.0);
}

// Each step of gain is 0.4 dB around 50: 50 gives a factor of 1, 100 gives +20 dB or 10, and 25
// gives -10 dB or about 0.32. Zero is a true mute rather than -20 dB.
double Microphone::gainFactor(double gain)
{
    if (gain <= 0)
        return 0;
    return std::pow(10.0, (std::min(gain, 100.0) - 50.0) * 0.4 / 20.0);
}

void Microphone::setSilenceLevel(double level, int timeoutMs)
{
    m_silenceLevel = std::clamp(level, 0.0, 100.0);
    // A negative timeout keeps the former one.
    if (timeoutMs >= 0)
        m_silenceTimeout = timeoutMs;
}

void Microphone::acquire()
{
    if (m_users++ > 0 || !m_source)
        return;
    // Leftover samples and silence state from an earlier capture would otherwise run into this one
    // with a wrong start time.
    m_pending.clear();
    m_silent = false;
    m_quietSinceMs = -1;
    started();
    connect(m_source, &AudioCaptureSource::captured, this, &Microphone::onCaptured);
    m_source->acquire();
}

void Microphone::release()
{
    if (m_users <= 0)
        return;
    if (--m_users > 0 || !m_source)
        return;
    disconnect(m_source, &AudioCaptureSource::captured, this, &Microphone::onCaptured);
    m_source->release();
    stopped();
}

void Microphone::onCaptured(const QVector<qint16> &samples, qint64 captureMs)
{
    // The chunk's time counts only when nothing is left over. Otherwise the start time follows
    // from the samples consumed, so frames spanning two chunks keep an even spacing.
    if (m_pending.isEmpty())
        m_pendingStartMs = captureMs;
    m_pending += samples;
    int offset = 0;
    while (m_pending.size() - offset >= AudioFormat::FRAME_SAMPLES) {
        QVector<qint16> frame(m_pending.constBegin() + offset,
                              m_pending.constBegin() + offset + AudioFormat::FRAME_SAMPLES);
        // The frame's time is that of its first sample: at 16 kHz an offset of 320 samples adds 20
        // ms.
        const qint64 ms = m_pendingStartMs + qint64(offset) * 1000 / AudioFormat::SAMPLE_RATE;
        offset += AudioFormat::FRAME_SAMPLES;
        handleFrame(std::move(frame), ms);
    }
    m_pending.remove(0, offset);
    m_pendingStartMs += qint64(offset) * 1000 / AudioFormat::SAMPLE_RATE;
}

void Microphone::processFrame(QVector<qint16> &) {}

void Microphone::handleFrame(QVector<qint16> frame, qint64 captureMs)
{
    processFrame(frame);
    double factor = gainFactor(m_gain);
    // While the application is playing sound, a plain microphone is turned down by a further 20
    // dB; an enhanced one is left alone.
    if (m_echoSuppression && !isEnhanced()) {
        AudioOutput *out = AudioOutput::existing();
        if (out && out->isPlayingSound())
            factor *= 0.1;
    }
    double sum = 0;
    for (qint16 &s : frame) {
        // Clamped before the conversion, as a loud sample times the gain can exceed 16 bits. The
        // level below is measured on these values, so gain also shifts what counts as quiet.
        const double v = std::clamp(s * factor, -32768.0, 32767.0);
        s = qint16(std::lround(v));
        sum += v * v;
    }
    const double rms = std::sqrt(sum / frame.size());
    // A frame of zeros has no logarithm, so it gets -100, which the clamp below turns into 0.
    const double dbfs = rms > 0 ? 20 * std::log10(rms / 32768.0) : -100;
    // Maps -60..0 dBFS to 0..100: an rms of 3276.8 is -20 dBFS and gives about 66.7.
    m_activity = std::clamp((dbfs + 60) * 100 / 60, 0.0, 100.0);

    // A silence level of 0 turns the detection off, as no frame is then quiet.
    const bool quiet = m_silenceLevel > 0 && m_activity < m_silenceLevel;
    if (!quiet) {
        m_quietSinceMs = -1;
        if (m_silent) {
            m_silent = false;
            emit activity(true);
        }
    } else {
        if (m_quietSinceMs < 0)
            m_quietSinceMs = captureMs;
        // Quiet must last without a break in capture time: with a timeout of 2000, quiet from 5000
        // turns silent at the first frame stamped 7000 or later. One louder frame restarts the
        // wait.
        if (!m_silent && captureMs - m_quietSinceMs >= m_silenceTimeout) {
            m_silent = true;
            emit activity(false);
        }
    }
    // Tested after the state change, so quiet frames still go out during the timeout, the frame
    // that ends it is withheld, and the first louder frame is sent.
    if (!m_silent)
        emit samplesCaptured(frame, captureMs);
}
