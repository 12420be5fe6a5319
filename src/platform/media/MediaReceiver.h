#pragma once

#include "platform/media/H264Decoder.h"
#include "platform/media/SpeexDecoder.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>

class AudioChannel;

// Decodes the FLV message bodies of a played stream: pictures for the video
// display, sound into the shared audio output.
class MediaReceiver : public QObject
{
    Q_OBJECT
public:
    explicit MediaReceiver(QObject *parent = nullptr);
    ~MediaReceiver() override;

    QImage currentFrame() const { return m_current; }
    int framesDecoded() const { return m_framesDecoded; }
    int audioSamplesDecoded() const { return m_samplesDecoded; }
    // Sound goes to the audio output while enabled (the default).
    void setAudioEnabled(bool on);

    void receiveVideo(quint32 timestamp, const QByteArray &body);
    void receiveAudio(quint32 timestamp, const QByteArray &body);
    // A new play or publication: decoding waits for the next configuration
    // record and key frame; the last picture stays until a new one arrives.
    void reset();

    // Tests and benchmarks only: called with every picture any receiver of the process decodes.
    using DecodeObserver = std::function<void(const MediaReceiver *receiver, const QImage &image)>;
    static void setDecodeObserver(DecodeObserver observer);

signals:
    void frameDecoded(const QImage &image, quint32 timestamp);

private:
    H264Decoder m_video;
    SpeexDecoder m_audio;
    QPointer<AudioChannel> m_channel;
    QImage m_current;
    bool m_audioEnabled = true;
    bool m_waitKey = true;
    int m_framesDecoded = 0;
    int m_samplesDecoded = 0;
};
