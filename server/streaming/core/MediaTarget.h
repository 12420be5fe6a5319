#pragma once

#include "platform/rtmp/RtmpMessage.h"

#include <QString>

// A connection as the relay sees it: where a played stream's messages go.
class MediaTarget
{
public:
    virtual ~MediaTarget() = default;
    virtual void sendStatus(quint32 streamId, const QString &level, const QString &code,
                            const QString &description) = 0;
    // A message through the connection's own writer (statuses, metadata, codec headers).
    virtual void sendMessage(const RtmpMessage &message) = 0;
    // A media message already chunked for every player with this chunk size;
    // false when the player is too far behind and the message was dropped.
    virtual bool sendShared(const RtmpMessage &message, const QByteArray &chunked) = 0;
    virtual quint32 outgoingChunkSize() const = 0;
    // Bytes sent but not yet taken by the peer.
    virtual qint64 queuedBytes() const = 0;
};
