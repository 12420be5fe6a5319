/*
 * Fans one publisher's messages out to the players of the same key. publish() and play() may come
 * in either order, as both create the stream entry. relay() keeps the latest metadata and codec
 * headers there, and sendHeaders() hands them to players who join midway. A player then waits for
 * a video key frame, and waits again after a pause or a failed send. The entry goes once it has
 * neither publisher nor players. Targets are held as bare pointers, so forget() has to run before
 * one is destroyed.
 */
#include "core/LiveRelay.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/ChunkStreamWriter.h"

#include <QVarLengthArray>

namespace {
// The high four bits of the first byte are the FLV frame type: 0x17 gives 1, a key frame, while
// 0x27 gives 2.
bool isVideoKeyFrame(const QByteArray &p)
{
    return !p.isEmpty() && (quint8(p[0]) >> 4) == 1;
}

// Codec 7 is AVC, and a zero second byte marks its decoder configuration: 0x17 0x00 is a header,
// 0x17 0x01 a picture. Such a header passes isVideoKeyFrame() too, so relay() tests for both.
bool isVideoHeader(const QByteArray &p)
{
    return p.size() >= 2 && (quint8(p[0]) & 0x0F) == 7 && p[1] == 0;
}

// The same for AAC, format 10: 0xAF 0x00 is the configuration, 0xAF 0x01 is sound.
bool isAudioHeader(const QByteArray &p)
{
    return p.size() >= 2 && (quint8(p[0]) >> 4) == 10 && p[1] == 0;
}

// "@setDataFrame", "onMetaData", {...} becomes "onMetaData", {...} for players.
QByteArray metadataForPlayers(const QByteArray &payload)
{
    int pos = 0;
    QVariant first;
    QString error;
    if (!Amf0::decode(payload, pos, first, &error))
        return {};
    if (first.toString() == QLatin1String("@setDataFrame"))
        return payload.mid(pos);
    // Other data messages give an empty array, which tells relay() to pass them on unchanged and
    // not store them.
    return first.toString() == QLatin1String("onMetaData") ? payload : QByteArray();
}
} // namespace

LiveRelay::LiveRelay() = default;
LiveRelay::~LiveRelay() = default;

bool LiveRelay::publish(const QString &key, MediaTarget *publisher, quint32 streamId)
{
    auto &slot = m_streams[key];
    if (!slot)
        slot = std::make_shared<Stream>();
    // The first publisher keeps the key until unpublish(); a second publish() is refused even from
    // the same target.
    if (slot->publisher)
        return false;
    slot->publisher = publisher;
    slot->publisherStreamId = streamId;
    // Headers of an earlier publisher may not fit the new stream, so they are dropped, and players
    // who stayed on wait for a new key frame.
    slot->metadata.clear();
    slot->videoHeader.clear();
    slot->audioHeader.clear();
    slot->hasVideo = false;
    for (Player &p : slot->players) {
        p.waitingForKey = true;
        p.target->sendStatus(p.streamId, "status", "NetStream.Play.PublishNotify",
                             key + " is now published.");
    }
    return true;
}

void LiveRelay::unpublish(const QString &key, MediaTarget *publisher, bool connectionGone)
{
    const auto it = m_streams.find(key);
    if (it == m_streams.end() || (*it)->publisher != publisher)
        return;
    const std::shared_ptr<Stream> s = *it;
    s->publisher = nullptr;
    // Copied before the list may be cleared, so the players being detached can still be told.
    // After a plain unpublish they stay listed and carry on with the next publish().
    const QList<Player> players = s->players;
    if (connectionGone)
        s->players.clear();
    for (const Player &p : players) {
        if (connectionGone) {
            p.target->sendMessage(
                RtmpMessage::userControl(RtmpMessage::StreamEof, RtmpMessage::u32(p.streamId)));
            p.target->sendStatus(p.streamId, "status", "NetStream.Play.Stop", "The publisher has left.");
        } else {
            p.target->sendStatus(p.streamId, "status", "NetStream.Play.UnpublishNotify",
                                 key + " is now unpublished.");
        }
    }
    dropIfUnused(key);
}

bool LiveRelay::isPublishing(const QString &key) const
{
    const auto it = m_streams.constFind(key);
    return it != m_streams.constEnd() && (*it)->publisher;
}

void LiveRelay::play(const QString &key, MediaTarget *player, quint32 streamId)
{
    auto &slot = m_streams[key];
    if (!slot)
        slot = std::make_shared<Stream>();
    // Starts out waiting for a key frame, since the frames in between build on pictures this
    // player never received.
    Player p{player, streamId, true, false};
    slot->players.append(p);
    if (slot->publisher)
        sendHeaders(*slot, p);
}

// Stamped with the last relayed time, so someone joining at 60000 ms gets headers at 60000 and not
// at an earlier time.
void LiveRelay::sendHeaders(const Stream &s, const Player &p)
{
    if (!s.metadata.isEmpty())
        p.target->sendMessage(RtmpMessage::make(RtmpMessage::DataAmf0, RtmpMessage::DataChunkStream,
                                                p.streamId, s.lastTimestamp, s.metadata));
    if (!s.videoHeader.isEmpty())
        p.target->sendMessage(RtmpMessage::make(RtmpMessage::Video, RtmpMessage::VideoChunkStream, p.streamId,
                                                s.lastTimestamp, s.videoHeader));
    if (!s.audioHeader.isEmpty())
        p.target->sendMessage(RtmpMessage::make(RtmpMessage::Audio, RtmpMessage::AudioChunkStream, p.streamId,
                                                s.lastTimestamp, s.audioHeader));
}

void LiveRelay::stop(const QString &key, MediaTarget *player, quint32 streamId)
{
    const auto it = m_streams.find(key);
    if (it == m_streams.end())
        return;
    (*it)->players.removeIf([&](const Player &p) { return p.target == player && p.streamId == streamId; });
    dropIfUnused(key);
}

void LiveRelay::setPaused(const QString &key, MediaTarget *player, quint32 streamId, bool paused)
{
    const auto it = m_streams.find(key);
    if (it == m_streams.end())
        return;
    for (Player &p : (*it)->players) {
        if (p.target == player && p.streamId == streamId) {
            p.paused = paused;
            // Set on resuming as well as on pausing: frames were skipped meanwhile, so pictures
            // can only restart at a key frame.
            p.waitingForKey = true;
        }
    }
}

void LiveRelay::forget(MediaTarget *target)
{
    // Walks a copy of the keys because unpublish() and dropIfUnused() may erase entries; for the
    // same reason the key is looked up again after unpublish().
    const QStringList keys = m_streams.keys();
    for (const QString &key : keys) {
        const auto it = m_streams.find(key);
        if (it == m_streams.end())
            continue;
        if ((*it)->publisher == target)
            unpublish(key, target, true);
        const auto again = m_streams.find(key);
        if (again == m_streams.end())
            continue;
        (*again)->players.removeIf([&](const Player &p) { return p.target == target; });
        dropIfUnused(key);
    }
}

void LiveRelay::dropIfUnused(const QString &key)
{
    const auto it = m_streams.find(key);
    if (it != m_streams.end() && !(*it)->publisher && (*it)->players.isEmpty())
        m_streams.erase(it);
}

int LiveRelay::playerCount(const QString &key) const
{
    const auto it = m_streams.constFind(key);
    return it == m_streams.constEnd() ? 0 : int((*it)->players.size());
}

void LiveRelay::relay(const QString &key, MediaTarget *publisher, const RtmpMessage &in)
{
    const auto it = m_streams.find(key);
    if (it == m_streams.end() || (*it)->publisher != publisher)
        return;
    // Players may leave while we deliver (a failed write closes a connection
    // later, never now), so the stream stays alive for the loop.
    const std::shared_ptr<Stream> s = *it;
    s->lastTimestamp = in.timestamp;

    quint32 csid = RtmpMessage::DataChunkStream;
    bool header = false;
    bool key_ = false;
    QByteArray payload = in.payload;
    quint8 type = in.type;
    if (in.type == RtmpMessage::Video) {
        csid = RtmpMessage::VideoChunkStream;
        s->hasVideo = true;
        header = isVideoHeader(payload);
        key_ = isVideoKeyFrame(payload) && !header;
        if (header)
            s->videoHeader = payload;
    } else if (in.type == RtmpMessage::Audio) {
        csid = RtmpMessage::AudioChunkStream;
        header = isAudioHeader(payload);
        if (header)
            s->audioHeader = payload;
    } else if (in.type == RtmpMessage::DataAmf0) {
        const QByteArray meta = metadataForPlayers(payload);
        if (!meta.isEmpty()) {
            s->metadata = meta;
            payload = meta;
            // Metadata counts as a header from here on, so it also reaches players that are paused
            // or waiting.
            header = true;
        }
    } else {
        return;
    }

    // Chunked once per stream id in use; nearly always one.
    struct Encoded
    {
        quint32 streamId;
        quint32 chunkSize;
        RtmpMessage message;
        QByteArray bytes;
    };
    QVarLengthArray<Encoded, 4> cache;
    // Two players on stream 1 with chunk size 4096 share one encoding; a third with 128 gets its
    // own. The reference points into cache, which a later append may move, so it holds only until
    // the next call.
    const auto encodedFor = [&](quint32 streamId, quint32 chunkSize) -> const Encoded & {
        for (const Encoded &e : cache) {
            if (e.streamId == streamId && e.chunkSize == chunkSize)
                return e;
        }
        RtmpMessage m = RtmpMessage::make(type, csid, streamId, in.timestamp, payload);
        QByteArray bytes = ChunkStreamWriter::encodeStandalone(m, chunkSize);
        cache.append({streamId, chunkSize, std::move(m), std::move(bytes)});
        return cache.back();
    };

    for (Player &p : s->players) {
        if (p.paused && !header)
            continue;
        if (p.waitingForKey && !header) {
            // Once video has been seen, sound is held back from a waiting player until the key
            // frame. On a stream with sound alone it flows at once, and data messages pass in both
            // cases.
            const bool startsHere =
                type == RtmpMessage::Video ? key_ : !s->hasVideo || type == RtmpMessage::DataAmf0;
            if (!startsHere)
                continue;
            // Sound does not end the wait, so if video begins later the player still starts at a
            // key frame.
            if (type == RtmpMessage::Video)
                p.waitingForKey = false;
        }
        const Encoded &e = encodedFor(p.streamId, p.target->outgoingChunkSize());
        if (!p.target->sendShared(e.message, e.bytes) && !header)
            p.waitingForKey = true; // behind: pick up again at the next key frame
    }
}
