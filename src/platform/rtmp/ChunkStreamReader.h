#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QByteArray>
#include <QHash>
#include <QQueue>
#include <QString>

// Turns received chunk stream bytes into whole messages. Set Chunk Size and
// Abort are applied here and not passed on. Any protocol fault stops the
// reader for good (hasError()): the connection carrying it must be dropped.
class ChunkStreamReader
{
public:
    static constexpr quint32 DefaultChunkSize = 128;
    static constexpr quint32 MaxChunkSize = 0xFFFFFF;

    ChunkStreamReader();

    // Limits: the largest message accepted and the most payload bytes held in
    // unfinished messages across all chunk streams.
    void setLimits(quint32 maxMessageSize, qint64 maxPendingBytes);

    // Returns false once the stream is broken.
    bool feed(const QByteArray &bytes);
    bool feed(const char *data, int size);

    bool hasMessage() const { return !m_ready.isEmpty(); }
    RtmpMessage takeMessage() { return m_ready.dequeue(); }

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    quint32 chunkSize() const { return m_chunkSize; }
    // Total bytes fed so far (wraps like the acknowledgement counter).
    quint64 bytesReceived() const { return m_bytesReceived; }

private:
    struct ChunkState
    {
        bool hasHeader = false;
        bool extended = false;
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 extendedValue = 0;
        quint32 length = 0;
        quint8 type = 0;
        quint32 streamId = 0;
        bool inProgress = false;
        QByteArray partial;
    };

    // One chunk from the buffer: 1 done, 0 needs more bytes, -1 failed.
    int parseChunk();
    bool fail(const QString &message);
    bool deliver(quint32 csid, ChunkState &st);

    QByteArray m_buffer;
    int m_pos = 0;
    QHash<quint32, ChunkState> m_streams;
    QQueue<RtmpMessage> m_ready;
    QString m_error;
    quint32 m_chunkSize = DefaultChunkSize;
    quint32 m_maxMessageSize = MaxChunkSize;
    qint64 m_maxPending = 64 * 1024 * 1024;
    qint64 m_pending = 0;
    quint64 m_bytesReceived = 0;
};
