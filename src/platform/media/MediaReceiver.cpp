/*
 * Decodes FLV bodies into pictures, emitted as signals, and into sound, pushed to a channel that
 * is created when first needed. Bodies of another codec, or that fail to parse, are dropped
 * silently. Video passes two gates: a configuration record must have arrived, and after a new
 * record or a reset() a key frame must decode first.
 */
#include "platform/media/MediaReceiver.h"

#include "platform/media/AudioChannel.h"
#include "platform/media/FlvPacker.h"

namespace {
MediaReceiver::DecodeObserver &decodeObserver()
{
    static MediaReceiver::DecodeObserver observer;
    return observer;
}
} // namespace

MediaReceiver::MediaReceiver(QObject *parent) : QObject(parent) {}

void MediaReceiver::setDecodeObserver(DecodeObserver observer)
{
    decodeObserver() = std::move(observer);
}

MediaReceiver::~MediaReceiver() = default;

void MediaReceiver::setAudioEnabled(bool on)
{
    m_audioEnabled = on;
    // Deleting the channel also nulls the QPointer, so receiveAudio makes a new one once sound is
    // enabled again.
    if (!on && m_channel)
        delete m_channel.data();
}

void MediaReceiver::reset()
{
    m_video.reset();
    m_audio.close();
    m_waitKey = true;
    if (m_channel)
        m_channel->clear();
}

void MediaReceiver::receiveVideo(quint32 timestamp, const QByteArray &body)
{
    FlvPacker::VideoPacket p;
    if (!FlvPacker::parseVideo(body, p) || p.codecId != FlvPacker::CODEC_AVC)
        return;
    if (p.avcPacketType == FlvPacker::AVC_SEQUENCE_HEADER) {
        // A changed record reopens the decoder, which must start at a key frame.
        if (!m_video.isConfigured() || m_video.record() != p.data)
            m_waitKey = true;
        m_video.configure(p.data);
        return;
    }
    if (p.avcPacketType != FlvPacker::AVC_NALU || !m_video.isConfigured())
        return;
    if (m_waitKey && !p.isKeyFrame())
        return;
    const QImage img = m_video.decode(p.data);
    if (img.isNull())
        return;
    // Cleared only after a picture came out, so a key frame that yields none leaves the gate shut
    // for the delta frames behind it.
    m_waitKey = false;
    m_current = img;
    ++m_framesDecoded;
    if (decodeObserver())
        decodeObserver()(this, img);
    emit frameDecoded(img, timestamp);
}

void MediaReceiver::receiveAudio(quint32, const QByteArray &body)
{
    FlvPacker::AudioPacket p;
    if (!FlvPacker::parseAudio(body, p) || p.soundFormat != FlvPacker::SOUND_SPEEX || p.data.isEmpty())
        return;
    if (!m_audio.isOpen() && !m_audio.open())
        return;
    const QVector<qint16> samples = m_audio.decode(p.data);
    if (samples.isEmpty())
        return;
    m_samplesDecoded += samples.size();
    // Checked after decoding, so the decoder keeps up with the stream and the sample count grows
    // even while sound is off.
    if (!m_audioEnabled)
        return;
    if (!m_channel)
        m_channel = new AudioChannel(this);
    m_channel->push(samples);
}
