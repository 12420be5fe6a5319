/*
 * Holds one message as a plain value and builds the protocol control messages. The control
 * builders encode their numbers big-endian and pass through control() to make(), which fixes where
 * such messages travel and gives them timestamp 0. Comparison covers every field, so equal
 * payloads sent at different times are different messages.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>

// One message of the chunk stream, whole.
struct RtmpMessage
{
    // The enum is unscoped so that its values convert to the quint8 field below, which can also
    // hold a type not listed here.
    enum Type : quint8
    {
        SetChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowAckSize = 5,
        SetPeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        DataAmf3 = 15,
        SharedObjectAmf3 = 16,
        CommandAmf3 = 17,
        DataAmf0 = 18,
        SharedObjectAmf0 = 19,
        CommandAmf0 = 20,
        Aggregate = 22,
    };

    // Chunk stream ids used by convention.
    enum ChunkStream : quint32
    {
        ControlChunkStream = 2,
        CommandChunkStream = 3,
        AudioChunkStream = 4,
        VideoChunkStream = 6,
        DataChunkStream = 5,
    };

    // Zero is none of the listed types, so a default-built message stands for no real one until
    // type is set.
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    quint32 chunkStreamId = ControlChunkStream;
    QByteArray payload;

    static RtmpMessage make(quint8 type, quint32 chunkStreamId, quint32 streamId, quint32 timestamp,
                            const QByteArray &payload)
    {
        RtmpMessage m;
        m.type = type;
        m.chunkStreamId = chunkStreamId;
        m.streamId = streamId;
        m.timestamp = timestamp;
        m.payload = payload;
        return m;
    }

    enum UserControlEvent : quint16
    {
        StreamBegin = 0,
        StreamEof = 1,
        StreamDry = 2,
        SetBufferLength = 3,
        StreamIsRecorded = 4,
        PingRequest = 6,
        PingResponse = 7,
    };

    // Four bytes, highest first: 4096 becomes 00 00 10 00.
    static QByteArray u32(quint32 v)
    {
        QByteArray b(4, Qt::Uninitialized);
        qToBigEndian(v, b.data());
        return b;
    }

    // Protocol control messages travel on chunk stream 2, message stream 0.
    static RtmpMessage control(quint8 type, const QByteArray &payload)
    {
        return make(type, ControlChunkStream, 0, 0, payload);
    }
    // The top bit is cleared because the protocol reserves it as zero: 0x80000001 is sent as 1.
    static RtmpMessage setChunkSize(quint32 size) { return control(SetChunkSize, u32(size & 0x7FFFFFFF)); }
    static RtmpMessage acknowledgement(quint32 bytes) { return control(Acknowledgement, u32(bytes)); }
    static RtmpMessage windowAckSize(quint32 bytes) { return control(WindowAckSize, u32(bytes)); }
    static RtmpMessage setPeerBandwidth(quint32 bytes, quint8 limitType)
    {
        // The limit type follows the four size bytes, five bytes in all.
        return control(SetPeerBandwidth, u32(bytes) + char(limitType));
    }
    static RtmpMessage userControl(quint16 event, const QByteArray &data)
    {
        // The event number takes two bytes and the data follows directly, so a PingRequest with a
        // four-byte time has a six-byte payload.
        QByteArray p(2, Qt::Uninitialized);
        qToBigEndian(event, p.data());
        return control(UserControl, p + data);
    }

    bool operator==(const RtmpMessage &o) const
    {
        return type == o.type && streamId == o.streamId && timestamp == o.timestamp &&
               chunkStreamId == o.chunkStreamId && payload == o.payload;
    }
    bool operator!=(const RtmpMessage &o) const { return !(*this == o); }
};
