#include "platform/rtmp/ChunkStreamWriter.h"

#include <QtEndian>

namespace {
void put24(QByteArray &out, quint32 v)
{
    const char b[3] = {char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 3);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}
} // namespace

ChunkStreamWriter::ChunkStreamWriter() = default;

QByteArray ChunkStreamWriter::setChunkSize(quint32 size)
{
    size = qBound(quint32(1), size, quint32(0xFFFFFF));
    const QByteArray bytes = write(RtmpMessage::setChunkSize(size));
    m_chunkSize = size;
    return bytes;
}

void ChunkStreamWriter::reset()
{
    m_table.fill(LastHeader{});
    m_last.clear();
}

ChunkStreamWriter::LastHeader &ChunkStreamWriter::lastFor(quint32 csid)
{
    return csid < TableSize ? m_table[csid] : m_last[csid];
}

void ChunkStreamWriter::basicHeader(QByteArray &out, quint8 fmt, quint32 csid)
{
    if (csid >= 2 && csid <= 63) {
        out.append(char((fmt << 6) | csid));
    } else if (csid >= 64 && csid <= 319) {
        out.append(char(fmt << 6));
        out.append(char(csid - 64));
    } else {
        const quint32 v = csid - 64;
        out.append(char((fmt << 6) | 1));
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }
}

void ChunkStreamWriter::chunk(QByteArray &out, const RtmpMessage &m, quint8 fmt, quint32 field,
                              quint32 chunkSize)
{
    const quint32 length = quint32(m.payload.size());
    const bool extended = field >= 0xFFFFFF;
    const quint32 chunks = length == 0 ? 1 : (length + chunkSize - 1) / chunkSize;
    out.reserve(out.size() + int(length) + 18 + int(chunks - 1) * (3 + (extended ? 4 : 0)));

    basicHeader(out, fmt, m.chunkStreamId);
    if (fmt <= 2)
        put24(out, extended ? 0xFFFFFF : field);
    if (fmt <= 1) {
        put24(out, length);
        out.append(char(m.type));
    }
    if (fmt == 0) {
        char b[4];
        qToLittleEndian(m.streamId, b);
        out.append(b, 4);
    }
    if (extended)
        put32(out, field);

    const char *data = m.payload.constData();
    quint32 sent = 0;
    for (;;) {
        const quint32 n = qMin(chunkSize, length - sent);
        out.append(data + sent, int(n));
        sent += n;
        if (sent >= length)
            break;
        basicHeader(out, 3, m.chunkStreamId);
        if (extended)
            put32(out, field);
    }
}

QByteArray ChunkStreamWriter::write(const RtmpMessage &message)
{
    QByteArray out;
    writeTo(out, message);
    return out;
}

void ChunkStreamWriter::writeTo(QByteArray &out, const RtmpMessage &m)
{
    Q_ASSERT(m.chunkStreamId >= 2 && m.chunkStreamId <= 65599);
    Q_ASSERT(m.payload.size() <= 0xFFFFFF);
    LastHeader &last = lastFor(m.chunkStreamId);
    const quint32 length = quint32(m.payload.size());
    quint8 fmt = 0;
    quint32 field = m.timestamp;
    quint32 delta = 0;
    if (last.known && last.streamId == m.streamId && m.timestamp >= last.timestamp) {
        delta = m.timestamp - last.timestamp;
        field = delta;
        if (last.type == m.type && last.length == length)
            fmt = last.deltaValid && last.delta == delta ? 3 : 2;
        else
            fmt = 1;
    }
    chunk(out, m, fmt, field, m_chunkSize);

    last.known = true;
    last.timestamp = m.timestamp;
    last.length = length;
    last.streamId = m.streamId;
    last.type = m.type;
    last.deltaValid = fmt != 0;
    last.delta = delta;
}

QByteArray ChunkStreamWriter::encodeStandalone(const RtmpMessage &message, quint32 chunkSize)
{
    QByteArray out;
    chunk(out, message, 0, message.timestamp, qBound(quint32(1), chunkSize, quint32(0xFFFFFF)));
    return out;
}

void ChunkStreamWriter::noteSent(const RtmpMessage &m)
{
    LastHeader &last = lastFor(m.chunkStreamId);
    last.known = true;
    last.timestamp = m.timestamp;
    last.length = quint32(m.payload.size());
    last.streamId = m.streamId;
    last.type = m.type;
    last.deltaValid = false;
    last.delta = 0;
}
