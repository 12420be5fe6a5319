#include "platform/media/AudioChannel.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/AudioOutput.h"

namespace {
// Live sound must not lag: beyond this backlog the oldest part is dropped.
constexpr size_t kMaxQueued = AudioFormat::SAMPLE_RATE * 3 / 10;
constexpr size_t kKeepAfterDrop = AudioFormat::SAMPLE_RATE / 10;
} // namespace

AudioChannel::AudioChannel(QObject *parent) : QObject(parent)
{
    AudioOutput::instance()->addChannel(this);
}

AudioChannel::~AudioChannel()
{
    if (AudioOutput *out = AudioOutput::existing())
        out->removeChannel(this);
}

void AudioChannel::push(const QVector<qint16> &samples)
{
    m_queue.insert(m_queue.end(), samples.constBegin(), samples.constEnd());
    if (m_queue.size() > kMaxQueued)
        m_queue.erase(m_queue.begin(), m_queue.begin() + long(m_queue.size() - kKeepAfterDrop));
}

void AudioChannel::mixInto(QVector<int> &mix, int n)
{
    const int take = std::min<int>(n, int(m_queue.size()));
    for (int i = 0; i < take; ++i)
        mix[i] += m_queue[size_t(i)];
    m_queue.erase(m_queue.begin(), m_queue.begin() + take);
}
