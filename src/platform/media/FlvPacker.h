#pragma once

#include <QByteArray>

// FLV audio and video message bodies as RTMP carries them: H.264 (AVC) video
// and Speex audio.
class FlvPacker
{
public:
    static constexpr int CODEC_AVC = 7;
    static constexpr int SOUND_SPEEX = 11;
    static constexpr int FRAME_KEY = 1;
    static constexpr int FRAME_INTER = 2;
    static constexpr int AVC_SEQUENCE_HEADER = 0;
    static constexpr int AVC_NALU = 1;
    static constexpr int AVC_END_OF_SEQUENCE = 2;
    // Speex, 16-bit, mono; the rate bits say 11 kHz by convention, the codec
    // always runs at 16 kHz.
    static constexpr quint8 SPEEX_FLAGS = 0xb6;

    struct VideoPacket
    {
        int frameType = 0;
        int codecId = 0;
        int avcPacketType = -1;
        int compositionTime = 0;
        QByteArray data;
        bool isKeyFrame() const { return frameType == FRAME_KEY; }
    };
    struct AudioPacket
    {
        int soundFormat = 0;
        int rateBits = 0;
        int sizeBit = 0;
        int typeBit = 0;
        QByteArray data;
    };

    static QByteArray avcSequenceHeader(const QByteArray &decoderConfigurationRecord);
    static QByteArray avcFrame(const QByteArray &lengthPrefixedNals, bool keyFrame, int compositionTime = 0);
    static QByteArray speexAudio(const QByteArray &packet);

    // False for a body too short for its header.
    static bool parseVideo(const QByteArray &body, VideoPacket &out);
    static bool parseAudio(const QByteArray &body, AudioPacket &out);
};
