/*
 * Wraps encoded events into one message that can be sent to many connections. The chunked form is
 * made on first request for a chunk size and kept, while events decodes the body again on each
 * call.
 */
#include "core/SharedObjectUpdate.h"

#include "core/ServerWire.h"

#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/SharedObjectMessage.h"

SharedObjectUpdate::SharedObjectUpdate(const QString &name, quint32 version,
                                       const QList<QByteArray> &encodedEvents)
    : m_name(name), m_version(version),
      m_message(RtmpMessage::make(RtmpMessage::SharedObjectAmf0, RtmpMessage::CommandChunkStream, 0, 0,
                                  ServerWire::sharedObjectBody(name, version, encodedEvents)))
{
}

QByteArray SharedObjectUpdate::chunked(quint32 chunkSize)
{
    // A linear search is enough, since the list grows only by one entry per distinct chunk size.
    for (const Chunked &c : m_chunked) {
        if (c.chunkSize == chunkSize)
            return c.bytes;
    }
    m_chunked.append({chunkSize, ChunkStreamWriter::encodeStandalone(m_message, chunkSize)});
    return m_chunked.back().bytes;
}

QList<SharedObjectEvent> SharedObjectUpdate::events() const
{
    SharedObjectMessage m;
    QString error;
    QList<SharedObjectEvent> out;
    // A body that does not decode yields an empty list, with the error text dropped.
    if (!SharedObjectMessage::decode(m_message.payload, m, &error))
        return out;
    for (const SharedObjectMessage::Event &e : m.events)
        out.append({SharedObjectEvent::Type(e.type), e.name, e.value});
    return out;
}
