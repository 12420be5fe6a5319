#include "platform/media/EchoCancellingMicrophone.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/AudioOutput.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

namespace {
// Played sound not yet matched by captured sound is bounded, so a stalled
// capture cannot grow it without end or push the alignment past the filter.
constexpr size_t kMaxFarEnd = AudioFormat::SAMPLE_RATE / 2;
} // namespace

EchoCancellingMicrophone::EchoCancellingMicrophone(AudioCaptureSource *source, int index)
    : Microphone(source, index)
{
}

EchoCancellingMicrophone::~EchoCancellingMicrophone()
{
    QObject::disconnect(m_playedConnection);
    destroyStates();
}

void EchoCancellingMicrophone::setEchoPath(int ms)
{
    m_echoPathMs = ms > 128 ? 256 : 128;
    if (m_echo)
        createStates();
}

void EchoCancellingMicrophone::setNonLinearProcessing(bool on)
{
    m_nlp = on;
    if (m_echo)
        createStates();
}

void EchoCancellingMicrophone::createStates()
{
    destroyStates();
    const int tail = m_echoPathMs * AudioFormat::SAMPLE_RATE / 1000;
    m_echo = speex_echo_state_init(AudioFormat::FRAME_SAMPLES, tail);
    int rate = AudioFormat::SAMPLE_RATE;
    speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    if (m_nlp) {
        m_pre = speex_preprocess_state_init(AudioFormat::FRAME_SAMPLES, AudioFormat::SAMPLE_RATE);
        int off = 0;
        // Only the echo suppression is wanted: noise removal would eat steady tones.
        speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_DENOISE, &off);
        speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_AGC, &off);
        speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_DEREVERB, &off);
        speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
    }
}

void EchoCancellingMicrophone::destroyStates()
{
    if (m_pre)
        speex_preprocess_state_destroy(m_pre);
    if (m_echo)
        speex_echo_state_destroy(m_echo);
    m_pre = nullptr;
    m_echo = nullptr;
}

void EchoCancellingMicrophone::started()
{
    createStates();
    m_farEnd.clear();
    QObject::disconnect(m_playedConnection);
    m_playedConnection =
        connect(AudioOutput::instance(), &AudioOutput::played, this, &EchoCancellingMicrophone::onPlayed);
}

void EchoCancellingMicrophone::stopped()
{
    QObject::disconnect(m_playedConnection);
    m_farEnd.clear();
    destroyStates();
}

void EchoCancellingMicrophone::onPlayed(const QVector<qint16> &samples)
{
    m_farEnd.insert(m_farEnd.end(), samples.constBegin(), samples.constEnd());
    if (m_farEnd.size() > kMaxFarEnd)
        m_farEnd.erase(m_farEnd.begin(), m_farEnd.begin() + long(m_farEnd.size() - kMaxFarEnd));
}

void EchoCancellingMicrophone::processFrame(QVector<qint16> &frame)
{
    if (!m_echo || frame.size() != AudioFormat::FRAME_SAMPLES)
        return;
    QVector<qint16> far(AudioFormat::FRAME_SAMPLES, 0);
    const size_t n = std::min<size_t>(m_farEnd.size(), AudioFormat::FRAME_SAMPLES);
    std::copy(m_farEnd.begin(), m_farEnd.begin() + long(n), far.begin());
    m_farEnd.erase(m_farEnd.begin(), m_farEnd.begin() + long(n));
    QVector<qint16> out(AudioFormat::FRAME_SAMPLES);
    speex_echo_cancellation(m_echo, frame.constData(), far.constData(), out.data());
    if (m_pre)
        speex_preprocess_run(m_pre, out.data());
    frame = std::move(out);
}
