#include "platform/rtmp/ChunkStreamReader.h"

#include <QtEndian>

namespace {
quint32 be24(const char *p)
{
    return (quint32(quint8(p[0])) << 16) | (quint32(quint8(p[1])) << 8) | quint32(quint8(p[2]));
}
} // namespace

ChunkStreamReader::ChunkStreamReader() = default;

void ChunkStreamReader::setLimits(quint32 maxMessageSize, qint64 maxPendingBytes)
{
    m_maxMessageSize = qMin(maxMessageSize, MaxChunkSize);
    m_maxPending = maxPendingBytes;
}

bool ChunkStreamReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_buffer.clear();
    m_pos = 0;
    m_streams.clear();
    return false;
}

bool ChunkStreamReader::feed(const QByteArray &bytes)
{
    return feed(bytes.constData(), int(bytes.size()));
}

bool ChunkStreamReader::feed(const char *data, int size)
{
    if (hasError())
        return false;
    m_bytesReceived += quint64(size);
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    } else if (m_pos > 65536 && m_pos > m_buffer.size() / 2) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(data, size);
    for (;;) {
        const int r = parseChunk();
        if (r < 0)
            return false;
        if (r == 0)
            break;
    }
    if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    return true;
}

int ChunkStreamReader::parseChunk()
{
    const char *p = m_buffer.constData() + m_pos;
    const qint64 avail = m_buffer.size() - m_pos;
    if (avail < 1)
        return 0;
    const quint8 fmt = quint8(p[0]) >> 6;
    quint32 csid = quint8(p[0]) & 0x3F;
    int n = 1;
    if (csid == 0) {
        if (avail < 2)
            return 0;
        csid = 64 + quint8(p[1]);
        n = 2;
    } else if (csid == 1) {
        if (avail < 3)
            return 0;
        csid = 64 + quint8(p[1]) + 256 * quint32(quint8(p[2]));
        n = 3;
    }
    static const int headerSize[4] = {11, 7, 3, 0};
    if (avail < n + headerSize[fmt])
        return 0;

    auto found = m_streams.find(csid);
    const bool known = found != m_streams.end() && found->hasHeader;
    if (fmt != 0 && !known) {
        fail(QStringLiteral("chunk stream %1 continues without a full header").arg(csid));
        return -1;
    }
    const bool inProgress = known && found->inProgress;
    if (fmt != 3 && inProgress) {
        fail(QStringLiteral("chunk stream %1 starts a message before the previous one ended").arg(csid));
        return -1;
    }

    // The header is read into locals and committed only once the whole chunk is here.
    quint32 length = known ? found->length : 0;
    quint8 type = known ? found->type : 0;
    quint32 streamId = known ? found->streamId : 0;
    quint32 timestamp = known ? found->timestamp : 0;
    quint32 delta = known ? found->delta : 0;
    bool extended = known && found->extended;
    quint32 extendedValue = known ? found->extendedValue : 0;

    quint32 field = 0;
    if (fmt <= 2) {
        field = be24(p + n);
        if (fmt <= 1) {
            length = be24(p + n + 3);
            type = quint8(p[n + 6]);
            if (fmt == 0)
                streamId = qFromLittleEndian<quint32>(p + n + 7);
        }
        extended = field == 0xFFFFFF;
    }
    n += headerSize[fmt];
    if (extended) {
        if (avail < n + 4)
            return 0;
        const quint32 ext = qFromBigEndian<quint32>(p + n);
        n += 4;
        if (fmt <= 2)
            extendedValue = ext;
        field = extendedValue;
    }

    if (!inProgress) {
        if (length > m_maxMessageSize) {
            fail(QStringLiteral("message of %1 bytes on chunk stream %2 exceeds the limit of %3 bytes")
                     .arg(length)
                     .arg(csid)
                     .arg(m_maxMessageSize));
            return -1;
        }
        switch (fmt) {
        case 0:
            timestamp = field;
            // A type 3 header starting the next message repeats this timestamp.
            delta = 0;
            break;
        case 1:
        case 2:
            delta = field;
            timestamp += field;
            break;
        default:
            timestamp += delta;
            break;
        }
    }

    const quint32 have = inProgress ? quint32(found->partial.size()) : 0;
    const quint32 take = qMin(m_chunkSize, length - have);
    if (avail < n + qint64(take))
        return 0;
    if (m_pending + take > m_maxPending) {
        fail(QStringLiteral("unfinished messages exceed %1 bytes").arg(m_maxPending));
        return -1;
    }

    ChunkState &st = known ? *found : m_streams[csid];
    st.hasHeader = true;
    st.length = length;
    st.type = type;
    st.streamId = streamId;
    st.timestamp = timestamp;
    st.delta = delta;
    st.extended = extended;
    st.extendedValue = extendedValue;
    st.partial.append(p + n, int(take));
    m_pending += take;
    m_pos += n + int(take);
    st.inProgress = quint32(st.partial.size()) < length;
    if (!st.inProgress)
        return deliver(csid, st) ? 1 : -1;
    return 1;
}

bool ChunkStreamReader::deliver(quint32 csid, ChunkState &st)
{
    RtmpMessage m;
    m.type = st.type;
    m.streamId = st.streamId;
    m.timestamp = st.timestamp;
    m.chunkStreamId = csid;
    m.payload = std::move(st.partial);
    st.partial = QByteArray();
    m_pending -= m.payload.size();

    if (m.type == RtmpMessage::SetChunkSize) {
        if (m.payload.size() < 4)
            return fail(
                QStringLiteral("set chunk size message of %1 bytes is too short").arg(m.payload.size()));
        const quint32 size = qFromBigEndian<quint32>(m.payload.constData()) & 0x7FFFFFFF;
        if (size < 1 || size > MaxChunkSize)
            return fail(QStringLiteral("invalid chunk size %1").arg(size));
        m_chunkSize = size;
        return true;
    }
    if (m.type == RtmpMessage::Abort) {
        if (m.payload.size() < 4)
            return fail(QStringLiteral("abort message of %1 bytes is too short").arg(m.payload.size()));
        const quint32 target = qFromBigEndian<quint32>(m.payload.constData());
        auto it = m_streams.find(target);
        if (it != m_streams.end() && it->inProgress) {
            m_pending -= it->partial.size();
            it->partial = QByteArray();
            it->inProgress = false;
        }
        return true;
    }
    m_ready.enqueue(std::move(m));
    return true;
}
