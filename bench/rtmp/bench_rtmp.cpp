// Chunk stream costs for the streaming server's fan-out: one media message
// chunked per receiving peer, against chunked once and shared. Also the reader's
// throughput against a plain copy of the same bytes. Prints ratios measured in
// the same run.
#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"

#include <QElapsedTimer>
#include <QList>

#include <cstdio>

namespace {
constexpr int Peers = 50;
constexpr int Frames = 2000;

// Every third message is a 6000-byte video and the others are 60-byte audio, stamped 20 ms apart.
// 2000 messages make 667 video and 1333 audio.
QList<RtmpMessage> frames()
{
    QList<RtmpMessage> out;
    for (int i = 0; i < Frames; ++i)
        out.append(RtmpMessage::make(i % 3 ? RtmpMessage::Audio : RtmpMessage::Video, i % 3 ? 4 : 6, 1,
                                     quint32(i * 20), QByteArray(i % 3 ? 60 : 6000, char(i))));
    return out;
}
} // namespace

int main()
{
    const QList<RtmpMessage> media = frames();
    // Sums the sizes produced and decides the exit code, so the compiler can't drop the measured
    // work as unused.
    qint64 sink = 0;

    QElapsedTimer t;
    t.start();
    {
        // One writer per peer, so every message is chunked 50 times.
        QList<ChunkStreamWriter> writers(Peers);
        for (const RtmpMessage &m : media)
            for (ChunkStreamWriter &w : writers)
                sink += w.write(m).size();
    }
    const qint64 perPeer = t.nsecsElapsed();

    t.restart();
    {
        // New writers, so this pass does not start from the state the first one left.
        QList<ChunkStreamWriter> writers(Peers);
        for (const RtmpMessage &m : media) {
            const QByteArray shared = ChunkStreamWriter::encodeStandalone(m, 128);
            for (ChunkStreamWriter &w : writers) {
                // QByteArray shares its data, so this takes a reference and copies no bytes.
                QByteArray copy = shared; // what a socket write holds on to
                sink += copy.size();
                // Stands in place of write(), so the shared way also pays its cost per peer.
                w.noteSent(m);
            }
        }
    }
    const qint64 shared = t.nsecsElapsed();

    ChunkStreamWriter writer;
    QByteArray wire;
    // Built outside the timed part, so only reading is measured.
    for (const RtmpMessage &m : media)
        writer.writeTo(wire, m);
    t.restart();
    // Each round reads the stream from its beginning, which calls for a new reader.
    for (int round = 0; round < 20; ++round) {
        ChunkStreamReader reader;
        for (int pos = 0; pos < wire.size(); pos += 1460)
            reader.feed(wire.constData() + pos, qMin(1460, int(wire.size()) - pos));
        while (reader.hasMessage())
            sink += reader.takeMessage().payload.size();
    }
    const qint64 reading = t.nsecsElapsed();
    t.restart();
    for (int round = 0; round < 20; ++round) {
        QByteArray copy;
        // Cuts the bytes into the same slices as the reader loop, so the ratio shows the cost of
        // parsing and not of slicing.
        for (int pos = 0; pos < wire.size(); pos += 1460)
            copy.append(wire.constData() + pos, qMin(1460, int(wire.size()) - pos));
        sink += copy.size();
    }
    const qint64 copying = t.nsecsElapsed();

    std::printf(
        "fan-out of %d messages to %d peers: chunked per peer %.1f ms, chunked once %.1f ms, ratio %.1f\n",
        Frames, Peers, perPeer / 1e6, shared / 1e6, double(perPeer) / double(qMax<qint64>(shared, 1)));
    // Both times cover 20 rounds, hence the factor on the size. qMax keeps the divisor above 0.
    std::printf("reading %.1f MB: chunk reader %.1f ms, plain copy %.1f ms, ratio %.1f\n",
                wire.size() * 20 / 1e6, reading / 1e6, copying / 1e6,
                double(reading) / double(qMax<qint64>(copying, 1)));
    return sink > 0 ? 0 : 1;
}
