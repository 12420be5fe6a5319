// One fuzz entry for what another participant's stream feeds the app: FLV video and audio
// message bodies into the receiver's decoders, and the AVC configuration record on its own.
// The input is a list of records: one byte (0 video body, 1 audio body, 2 configuration
// record), a big-endian 16-bit length, the bytes.
#include "platform/media/AvcDecoderConfigurationRecord.h"
#include "platform/media/MediaReceiver.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        abort();
}

void fuzzRecord(const QByteArray &data)
{
    AvcDecoderConfigurationRecord record;
    QString error;
    if (!AvcDecoderConfigurationRecord::parse(data, record, &error)) {
        check(!error.isEmpty());
        return;
    }
    // What we write, we read back to the same bytes.
    const QByteArray once = record.encode();
    AvcDecoderConfigurationRecord again;
    check(AvcDecoderConfigurationRecord::parse(once, again, &error));
    check(again.encode() == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    MediaReceiver receiver;
    receiver.setAudioEnabled(false); // decoded, never played
    quint32 timestamp = 0;
    size_t pos = 0;
    while (pos + 3 <= size) {
        const quint8 kind = bytes[pos] % 3;
        const size_t length = qMin(size - pos - 3, size_t(bytes[pos + 1]) << 8 | bytes[pos + 2]);
        const QByteArray body(reinterpret_cast<const char *>(bytes) + pos + 3, int(length));
        pos += 3 + length;
        timestamp += 40;
        switch (kind) {
        case 0:
            receiver.receiveVideo(timestamp, body);
            break;
        case 1:
            receiver.receiveAudio(timestamp, body);
            break;
        default:
            fuzzRecord(body);
            break;
        }
    }
    return 0;
}
