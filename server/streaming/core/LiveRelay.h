#pragma once

#include "core/MediaTarget.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

// Live streams by name: one publisher, any number of players. A player gets
// the metadata and codec headers first and then starts at a key frame; each
// media message is chunked once per stream id and the same bytes go to every
// player. A player stays subscribed across an unpublish and a publish again.
class LiveRelay
{
public:
    LiveRelay();
    ~LiveRelay();

    // False when another publisher holds the name.
    bool publish(const QString &key, MediaTarget *publisher, quint32 streamId);
    // The publisher stopped (camera switch) or its connection is gone.
    void unpublish(const QString &key, MediaTarget *publisher, bool connectionGone);
    bool isPublishing(const QString &key) const;

    void play(const QString &key, MediaTarget *player, quint32 streamId);
    void stop(const QString &key, MediaTarget *player, quint32 streamId);
    void setPaused(const QString &key, MediaTarget *player, quint32 streamId, bool paused);
    // Forgets every stream the target plays or publishes.
    void forget(MediaTarget *target);

    // A message of a publisher's stream: audio, video or data.
    void relay(const QString &key, MediaTarget *publisher, const RtmpMessage &message);

    int playerCount(const QString &key) const;

private:
    struct Player
    {
        MediaTarget *target = nullptr;
        quint32 streamId = 0;
        bool waitingForKey = true;
        bool paused = false;
    };
    struct Stream
    {
        MediaTarget *publisher = nullptr;
        quint32 publisherStreamId = 0;
        QByteArray metadata; // AMF0 body of onMetaData
        QByteArray videoHeader;
        QByteArray audioHeader;
        bool hasVideo = false;
        quint32 lastTimestamp = 0;
        QList<Player> players;
    };

    void sendHeaders(const Stream &s, const Player &p);
    void dropIfUnused(const QString &key);

    QHash<QString, std::shared_ptr<Stream>> m_streams;
};
