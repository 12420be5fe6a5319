// One fuzz entry for the protocol code that reads peer input. The first byte
// picks the reader; the rest is its input.
#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/FlvReader.h"
#include "platform/rtmp/RtmpCommand.h"
#include "platform/rtmp/RtmpHandshake.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting makes a broken rule a crash that the fuzzer records, in builds with asserts switched
// off too.
void check(bool ok)
{
    if (!ok)
        abort();
}

void fuzzAmf0(const QByteArray &data)
{
    QVariantList values;
    QString error;
    if (!Amf0::decodeAll(data, values, &error)) {
        // A refusal has to come with an error text.
        check(!error.isEmpty());
        return;
    }
    // Encoding is stable: what we write, we read back to the same bytes.
    const QByteArray once = Amf0::encodeList(values);
    QVariantList again;
    check(Amf0::decodeAll(once, again, &error));
    // Bytes are compared instead of values, because a NaN number never equals itself.
    check(Amf0::encodeList(again) == once);
}

void fuzzChunkStream(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    // The first byte sets the piece size, 1 to 64: 0x40 gives 1 and 0x3f gives 64. Messages
    // therefore arrive split at varied places.
    const int step = 1 + quint8(data[0]) % 64;
    ChunkStreamReader reader;
    reader.setLimits(1 << 20, 4 << 20);
    QList<RtmpMessage> messages;
    // Reading starts after the step byte and stops at the first error. Messages completed before
    // the error are kept and still checked below.
    for (int pos = 1; pos < data.size() && !reader.hasError(); pos += step) {
        // The last piece may be shorter: 9 bytes in steps of 4 go in as 4, 4 and 1.
        reader.feed(data.constData() + pos, qMin(step, int(data.size()) - pos));
        while (reader.hasMessage())
            messages.append(reader.takeMessage());
    }
    // Whatever was read survives a trip through the writer and a fresh reader.
    ChunkStreamWriter writer;
    QByteArray bytes;
    for (const RtmpMessage &m : std::as_const(messages))
        writer.writeTo(bytes, m);
    ChunkStreamReader back;
    check(back.feed(bytes));
    for (const RtmpMessage &m : std::as_const(messages)) {
        check(back.hasMessage());
        check(back.takeMessage() == m);
    }
    check(!back.hasMessage());
    for (const RtmpMessage &m : std::as_const(messages)) {
        RtmpCommand cmd;
        // The result is ignored, since refusing is a valid answer; the call only has to return.
        RtmpCommand::decode(m, cmd, nullptr);
    }
}

void fuzzMessages(const QByteArray &data)
{
    SharedObjectMessage so;
    if (SharedObjectMessage::decode(data, so, nullptr)) {
        SharedObjectMessage again;
        // What was decoded must encode to something decodable; the two objects are not compared.
        check(SharedObjectMessage::decode(so.encode(), again, nullptr));
    }
    for (quint8 type : {quint8(RtmpMessage::CommandAmf0), quint8(RtmpMessage::CommandAmf3),
                        quint8(RtmpMessage::DataAmf0)}) {
        RtmpCommand cmd;
        RtmpCommand::decode(RtmpMessage::make(type, 3, 0, 0, data), cmd, nullptr);
    }
}

void fuzzFiles(const QByteArray &data)
{
    QList<FlvReader::Tag> tags;
    FlvReader::parse(data, tags, nullptr);
    RtmpHandshake server(RtmpHandshake::Role::Server);
    server.feed(data);
    RtmpHandshake client(RtmpHandshake::Role::Client);
    client.start();
    client.feed(data);
    client.takeRemainder();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // Without this, bytes[0] would be read out of range and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const QByteArray data(reinterpret_cast<const char *>(bytes) + 1, int(size - 1));
    // The remainder gives every first byte a reader: 7 goes to fuzzFiles.
    switch (bytes[0] % 4) {
    case 0:
        fuzzAmf0(data);
        break;
    case 1:
        fuzzChunkStream(data);
        break;
    case 2:
        fuzzMessages(data);
        break;
    default:
        fuzzFiles(data);
        break;
    }
    return 0;
}
