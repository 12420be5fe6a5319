#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QByteArray>
#include <QHash>
#include <array>

// Turns messages into chunk stream bytes, compressing headers against the
// previous message of the same chunk stream. A type 3 header never starts a
// new message straight after a type 0 header (peers read that case
// differently), and a timestamp that goes backwards gets a full header.
class ChunkStreamWriter
{
public:
    static constexpr quint32 DefaultChunkSize = 128;

    ChunkStreamWriter();

    quint32 chunkSize() const { return m_chunkSize; }
    // Returns the Set Chunk Size message to send; later messages use the new size.
    QByteArray setChunkSize(quint32 size);

    QByteArray write(const RtmpMessage &message);
    void writeTo(QByteArray &out, const RtmpMessage &message);

    // A message chunked on its own, starting with a full header, for sending the
    // same bytes to many peers. Follow it with noteSent() on each writer whose
    // peer got it, so that writer's next header is compressed against it.
    static QByteArray encodeStandalone(const RtmpMessage &message, quint32 chunkSize);
    void noteSent(const RtmpMessage &message);

    // Forgets every chunk stream's previous header.
    void reset();

private:
    struct LastHeader
    {
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 type = 0;
        bool deltaValid = false; // false after a type 0 header
        bool known = false;      // a message of this chunk stream was written
    };

    // One-byte chunk stream ids (all this system uses) in a fixed table;
    // larger ones, rare, in the hash.
    static constexpr quint32 TableSize = 64;
    LastHeader &lastFor(quint32 csid);

    static void basicHeader(QByteArray &out, quint8 fmt, quint32 csid);
    static void chunk(QByteArray &out, const RtmpMessage &m, quint8 fmt, quint32 field, quint32 chunkSize);

    std::array<LastHeader, TableSize> m_table{};
    QHash<quint32, LastHeader> m_last;
    quint32 m_chunkSize = DefaultChunkSize;
};
