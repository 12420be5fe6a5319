/*
 * Builds and splits the short headers in front of FLV audio and video payloads. The building
 * functions put a header before the payload, and the parse functions take it off again into a
 * packet struct. Nothing is kept between calls.
 */
#include "platform/media/FlvPacker.h"

namespace {
// A key frame gives the first byte (1 << 4) | 7 = 0x17; a composition time of 40 gives the last
// three bytes 00 00 28, high byte first.
QByteArray avcHeader(int frameType, int packetType, int cts)
{
    QByteArray h(5, '\0');
    h[0] = char((frameType << 4) | FlvPacker::CODEC_AVC);
    h[1] = char(packetType);
    h[2] = char((cts >> 16) & 0xff);
    h[3] = char((cts >> 8) & 0xff);
    h[4] = char(cts & 0xff);
    return h;
}
} // namespace

QByteArray FlvPacker::avcSequenceHeader(const QByteArray &decoderConfigurationRecord)
{
    return avcHeader(FRAME_KEY, AVC_SEQUENCE_HEADER, 0) + decoderConfigurationRecord;
}

QByteArray FlvPacker::avcFrame(const QByteArray &lengthPrefixedNals, bool keyFrame, int compositionTime)
{
    return avcHeader(keyFrame ? FRAME_KEY : FRAME_INTER, AVC_NALU, compositionTime) + lengthPrefixedNals;
}

QByteArray FlvPacker::speexAudio(const QByteArray &packet)
{
    return QByteArray(1, char(SPEEX_FLAGS)) + packet;
}

bool FlvPacker::parseVideo(const QByteArray &body, VideoPacket &out)
{
    if (body.isEmpty())
        return false;
    out = VideoPacket();
    out.frameType = (quint8(body[0]) >> 4) & 0x0f;
    out.codecId = quint8(body[0]) & 0x0f;
    // Other codecs have a one-byte header here, and avcPacketType stays -1.
    if (out.codecId != CODEC_AVC) {
        out.data = body.mid(1);
        return true;
    }
    if (body.size() < 5)
        return false;
    out.avcPacketType = quint8(body[1]);
    int cts = (quint8(body[2]) << 16) | (quint8(body[3]) << 8) | quint8(body[4]);
    // The time is a signed 24-bit number: 0xffffd8 is 16777176, and less 16777216 it is -40.
    if (cts & 0x800000)
        cts -= 0x1000000;
    out.compositionTime = cts;
    out.data = body.mid(5);
    return true;
}

bool FlvPacker::parseAudio(const QByteArray &body, AudioPacket &out)
{
    if (body.isEmpty())
        return false;
    out = AudioPacket();
    // For example 0xb6 splits into format 11, rate 1, size 1 and type 0.
    const quint8 f = quint8(body[0]);
    out.soundFormat = f >> 4;
    out.rateBits = (f >> 2) & 3;
    out.sizeBit = (f >> 1) & 1;
    out.typeBit = f & 1;
    out.data = body.mid(1);
    return true;
}
