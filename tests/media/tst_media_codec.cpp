/*
 * Sends pictures and sound through the encoders, the FLV packing and the receiver in one process
 * and compares what comes out with what went in. Synthetic camera pictures pass through
 * H264Encoder, FlvPacker and MediaReceiver; generated sine frames pass through SpeexEncoder and
 * FlvPacker into both a MediaReceiver and a separate SpeexDecoder. Other tests feed fixed or
 * random bytes to the record, NAL unit and receiver code. initTestCase has to run first, because
 * the camera tests cast camera 0 to SyntheticCamera, and the video tests hand the receiver a
 * sequence header before the frames.
 */
#include "platform/media/AvcDecoderConfigurationRecord.h"
#include "platform/media/Camera.h"
#include "platform/media/FlvPacker.h"
#include "platform/media/H264Encoder.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/NalUnits.h"
#include "platform/media/SpeexDecoder.h"
#include "platform/media/SpeexEncoder.h"
#include "platform/media/SyntheticCamera.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// Relative power of one frequency (Goertzel), per sample.
double tonePower(const QVector<qint16> &s, int from, int to, double hz)
{
    const double w = 2 * M_PI * hz / 16000.0;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int i = from; i < to; ++i) {
        const double s0 = s[i] / 32768.0 + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Squared magnitude of the tone's correlation over the range, taken from the last two filter
    // states alone.
    const double p = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A sine of amplitude A gives a magnitude of A * N / 2, so this scaling returns A squared and
    // the square root of the result is the amplitude. The range must not be empty, since its
    // length is the divisor.
    return 4 * p / double(to - from) / double(to - from);
}

// Mean difference per colour channel on a 0 to 255 scale. The loops follow the size of a, so b
// must be at least as large; h264RoundTrip compares the sizes before it calls this.
double meanAbsDiff(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table whose rows
// its namesake reads with QFETCH.
class TestMediaCodec : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Camera::configureSynthetic(QString());
        // The stamp drawn into each picture is what h264RoundTrip reads back after decoding to
        // prove that the picture is the right one and not an earlier one.
        SyntheticCamera::setCaptureStampEnabled(true);
    }

    void h264RoundTrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("phone") << 160 << 214;
        QTest::newRow("tablet") << 320 << 240;
    }

    // The published video: Constrained Baseline 2.1, a key frame exactly
    // every 30 frames, packed as FLV and decoded back to the same picture.
    void h264RoundTrip()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        auto *cam = static_cast<SyntheticCamera *>(Camera::getCamera(0));
        cam->setMode(width, height, 15);
        H264Encoder enc;
        H264Encoder::Settings s;
        s.width = width;
        s.height = height;
        s.fps = 15;
        s.quality = 95;
        s.keyFrameInterval = 30;
        QString error;
        QVERIFY2(enc.open(s, &error), qPrintable(error));
        const AvcDecoderConfigurationRecord &rec = enc.configurationRecord();
        QCOMPARE(rec.profile(), 66);
        QVERIFY(rec.constraints() & 0x40); // constraint_set1: constrained baseline
        QCOMPARE(rec.level(), 21);
        QCOMPARE(rec.lengthSize, 4);

        MediaReceiver rx;
        rx.setAudioEnabled(false);
        const QByteArray header = FlvPacker::avcSequenceHeader(rec.encode());
        // High nibble 1 marks a key frame and low nibble 7 marks AVC; the next byte 0 says
        // sequence header, and the last three are a zero composition time.
        QCOMPARE(header.left(5), QByteArray::fromHex("1700000000"));
        rx.receiveVideo(0, header);

        QList<int> keys;
        double worst = 0;
        int decoded = 0;
        // 75 frames take in the key frames at 0, 30 and 60 and stop short of the next one at 90.
        for (int n = 0; n < 75; ++n) {
            // 67 ms is one frame interval at 15 frames per second, rounded.
            const qint64 wall = 1000000 + n * 67;
            const QImage src = cam->renderFrame(n, wall);
            const auto frames = enc.encode(src, n * 67);
            QCOMPARE(frames.size(), 1); // zero latency: one frame in, one out
            const H264Encoder::Frame &f = frames[0];
            if (f.keyFrame)
                keys << n;
            QList<QByteArray> nals;
            QVERIFY(NalUnits::splitLengthPrefixed(f.nals, 4, nals));
            bool idr = false;
            for (const QByteArray &nal : nals) {
                // Parameter sets travel in the configuration record only, so a frame must not
                // repeat the SPS.
                QVERIFY(NalUnits::type(nal) != NalUnits::TYPE_SPS);
                idr = idr || NalUnits::type(nal) == NalUnits::TYPE_IDR;
            }
            QCOMPARE(idr, f.keyFrame);
            const QByteArray body = FlvPacker::avcFrame(f.nals, f.keyFrame);
            // 0x27 is the inter frame counterpart of 0x17: same codec nibble, frame type 2.
            QCOMPARE(quint8(body[0]), quint8(f.keyFrame ? 0x17 : 0x27));
            QCOMPARE(quint8(body[1]), quint8(1));
            rx.receiveVideo(quint32(n * 67), body);
            // The count is read straight after receiveVideo, so decoding has to finish inside that
            // call, one picture for each body.
            QCOMPARE(rx.framesDecoded(), ++decoded);
            const QImage out = rx.currentFrame();
            QCOMPARE(out.size(), QSize(width, height));
            worst = std::max(worst, meanAbsDiff(src, out));
            bool ok = false;
            // The stamp carries the low 24 bits of the wall time. The largest value here is
            // 1000000 + 74 * 67 = 1004958, which fits, so the mask drops nothing.
            QCOMPARE(SyntheticCamera::readCaptureStamp(out, &ok), quint32(wall) & 0xffffff);
            QVERIFY(ok);
        }
        QCOMPARE(keys, (QList<int>{0, 30, 60}));
        // The worst frame is judged, not the average, so a single damaged picture fails the test
        // even when the other 74 are good.
        QVERIFY2(worst < 6.0, qPrintable(QString::number(worst)));
    }

    void qualityNeverLossless()
    {
        QCOMPARE(H264Encoder::crfForQuality(100), 1.0);
        QCOMPARE(H264Encoder::crfForQuality(95), 3.5);
        QCOMPARE(H264Encoder::crfForQuality(0), 51.0);
        QCOMPARE(H264Encoder::crfForQuality(500), 1.0);
        QCOMPARE(H264Encoder::levelMaxBitrate(21), 4000000);
        // Even the best quality encodes at Baseline (lossless would need High 4:4:4).
        H264Encoder enc;
        H264Encoder::Settings s;
        s.quality = 100;
        QVERIFY(enc.open(s));
        QCOMPARE(enc.configurationRecord().profile(), 66);
    }

    // A bandwidth above 0 caps the rate; 0 leaves only the level's limit.
    void bandwidthCap()
    {
        auto *cam = static_cast<SyntheticCamera *>(Camera::getCamera(0));
        cam->setMode(320, 240, 15);
        // Each call opens a new encoder, so the rate control of one measurement has no influence
        // on the next.
        auto bitsPerSecond = [cam](int bandwidth) {
            H264Encoder enc;
            H264Encoder::Settings s;
            s.quality = 95;
            s.bandwidth = bandwidth;
            enc.open(s);
            qint64 bytes = 0;
            for (int n = 0; n < 90; ++n)
                for (const auto &f : enc.encode(cam->renderFrame(n, 1000000 + n * 67), n * 67))
                    bytes += f.nals.size();
            // 90 frames at 15 per second last 6 seconds.
            return bytes * 8 / 6.0;
        };
        const double capped = bitsPerSecond(6000); // 48 kbit/s
        const double free = bitsPerSecond(0);
        // The limit is 72 kbit/s, half as much again as the cap, which leaves room for the large
        // key frames in so short a run.
        QVERIFY2(capped < 48000 * 1.5, qPrintable(QString::number(capped)));
        // The uncapped run must be over three times larger, or the cap would not have been what
        // held the first run down; the upper bound is the level 2.1 limit plus 10 percent.
        QVERIFY2(free > capped * 3 && free < 4000000 * 1.1, qPrintable(QString::number(free)));
    }

    void configurationRecordParse_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        // Version 1, profile 0x42, constraints 0xc0, level 0x15, then 0xff whose low two bits (3)
        // mean 4-byte lengths, and 0xe1 whose low five bits count one SPS. The 4-byte SPS follows
        // its 16-bit length, then come a count of one PPS, its length and its 4 bytes: 19 bytes in
        // all.
        const QByteArray good = QByteArray::fromHex("0142c015ffe1000467"
                                                    "42c015"
                                                    "01000468ce3c80");
        QTest::newRow("good") << good << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("version") << QByteArray::fromHex("0242c015ffe1000467"
                                                        "42c015"
                                                        "01000468ce3c80")
                                 << false;
        // The SPS length reads 0x0040, so 64 bytes are claimed where 4 are left.
        QTest::newRow("sps runs past end") << QByteArray::fromHex("0142c015ffe1004067"
                                                                  "42c015")
                                           << false;
        // The first 12 bytes end exactly behind the SPS, so the PPS count is the first thing
        // missing.
        QTest::newRow("no pps count") << good.left(12) << false;
        QTest::newRow("pps truncated") << good.left(good.size() - 1) << false;
        // 0xe0 in place of 0xe1 sets the SPS count to zero; the rest is well formed.
        QTest::newRow("no sps") << QByteArray::fromHex("0142c015ffe001000468ce3c80") << false;
        // 0xfe ends in the bits 10, which means 3-byte lengths, a size the format does not allow.
        QTest::newRow("length size 3") << QByteArray::fromHex("0142c015fee1000467"
                                                              "42c015"
                                                              "01000468ce3c80")
                                       << false;
    }

    void configurationRecordParse()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        AvcDecoderConfigurationRecord r;
        QString error;
        QCOMPARE(AvcDecoderConfigurationRecord::parse(data, r, &error), ok);
        if (ok) {
            // Encoding must give back the same bytes, which also covers the reserved bits around
            // the length size and the SPS count.
            QCOMPARE(r.encode(), data);
            QCOMPARE(r.level(), 0x15);
        } else {
            // A refused record has to come with a reason for the caller.
            QVERIFY(!error.isEmpty());
        }
    }

    void lengthPrefixed_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The number of units expected, or -1 where the split must fail.
        QTest::addColumn<int>("count");
        QTest::newRow("two units") << QByteArray::fromHex("0000000265880000000141") << 2;
        // The prefix claims 9 bytes and one follows.
        QTest::newRow("length past end") << QByteArray::fromHex("0000000965") << -1;
        QTest::newRow("zero length") << QByteArray::fromHex("00000000") << -1;
        // Three bytes cannot hold the 4-byte prefix itself.
        QTest::newRow("short length") << QByteArray::fromHex("000001") << -1;
    }

    void lengthPrefixed()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QList<QByteArray> nals;
        QCOMPARE(NalUnits::splitLengthPrefixed(data, 4, nals), count >= 0);
        if (count >= 0) {
            QCOMPARE(nals.size(), count);
            QCOMPARE(NalUnits::toLengthPrefixed(nals), data);
        }
        // The start codes differ on purpose: 00000001, then one with an additional zero in front,
        // then the short 000001. The surplus zeros belong to the separator and must not end up at
        // the tail of the unit 6742.
        QCOMPARE(NalUnits::splitAnnexB(QByteArray::fromHex("000000016742000000000168ce00000165aa")),
                 (QList<QByteArray>{QByteArray::fromHex("6742"), QByteArray::fromHex("68ce"),
                                    QByteArray::fromHex("65aa")}));
    }

    // Bodies from the network may be anything: nothing crashes, nothing decodes.
    void receiverSurvivesGarbage()
    {
        MediaReceiver rx;
        rx.setAudioEnabled(false);
        auto *rng = QRandomGenerator::global();
        H264Encoder enc;
        QVERIFY(enc.open(H264Encoder::Settings()));
        // With a valid record in place first, the junk that follows meets a configured receiver.
        rx.receiveVideo(0, FlvPacker::avcSequenceHeader(enc.configurationRecord().encode()));
        for (int i = 0; i < 300; ++i) {
            QByteArray junk(int(rng->bounded(0, 400)), '\0');
            for (char &c : junk)
                c = char(rng->bounded(256));
            // Purely random bytes would seldom look like AVC, so odd rounds get a valid first byte
            // and a packet type of 0, 1 or 2. Round 3 is a junk sequence header, round 7 junk
            // picture data and round 5 has type 2.
            if (junk.size() > 1 && i % 2)
                junk[0] = char(0x17), junk[1] = char(i % 3);
            rx.receiveVideo(quint32(i), junk);
            rx.receiveAudio(quint32(i), junk);
        }
        // Bodies cut off inside the fixed header: no packet type, then no composition time, then
        // no audio flags at all.
        rx.receiveVideo(0, QByteArray::fromHex("17"));
        rx.receiveVideo(0, QByteArray::fromHex("1700"));
        rx.receiveAudio(0, QByteArray());
        // A key frame after all that still decodes.
        const auto frames = enc.encode(QImage(320, 240, QImage::Format_RGB32), 0);
        QVERIFY(!frames.isEmpty() && frames[0].keyFrame);
        // The record is sent again because junk sequence headers have gone in since the first one.
        rx.receiveVideo(0, FlvPacker::avcSequenceHeader(enc.configurationRecord().encode()));
        rx.receiveVideo(1, FlvPacker::avcFrame(frames[0].nals, true));
        QCOMPARE(rx.currentFrame().size(), QSize(320, 240));
    }

    // An inter frame before the first key frame shows nothing (no grey smear).
    void receiverWaitsForKeyFrame()
    {
        H264Encoder enc;
        QVERIFY(enc.open(H264Encoder::Settings()));
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::red);
        const auto key = enc.encode(img, 0);
        // The second picture from the same encoder, well inside the key frame interval, comes out
        // as an inter frame.
        const auto inter = enc.encode(img, 67);
        QVERIFY(key[0].keyFrame && !inter[0].keyFrame);
        MediaReceiver rx;
        rx.receiveVideo(0, FlvPacker::avcSequenceHeader(enc.configurationRecord().encode()));
        rx.receiveVideo(67, FlvPacker::avcFrame(inter[0].nals, false));
        QCOMPARE(rx.framesDecoded(), 0);
        rx.receiveVideo(0, FlvPacker::avcFrame(key[0].nals, true));
        rx.receiveVideo(67, FlvPacker::avcFrame(inter[0].nals, false));
        // The inter frame that arrived too early is not counted; the two are the key frame and the
        // same inter frame sent again behind it.
        QCOMPARE(rx.framesDecoded(), 2);
        QVERIFY(qRed(rx.currentFrame().pixel(160, 120)) > 200);
    }

    void speexRoundTrip_data()
    {
        QTest::addColumn<quint8>("flags");
        // All three values keep the Speex format in the high nibble and differ only in the low
        // one, which holds the rate, sample size and channel bits.
        QTest::newRow("ours 0xb6") << quint8(0xb6);
        QTest::newRow("5.5 kHz bits") << quint8(0xb2);
        QTest::newRow("44 kHz stereo bits") << quint8(0xbf);
    }

    // Speex wideband, one 20 ms frame per packet, decoded at 16 kHz mono
    // whatever the rate bits say.
    void speexRoundTrip()
    {
        QFETCH(quint8, flags);
        SpeexEncoder enc;
        QVERIFY(enc.open(6));
        MediaReceiver rx;
        // receiveAudio still decodes and counts samples with audio disabled; the sample count
        // checked at the end depends on it.
        rx.setAudioEnabled(false);
        SpeexDecoder dec;
        QVERIFY(dec.open());
        QVector<qint16> decoded;
        int packets = 0;
        for (int f = 0; f < 50; ++f) {
            // 320 samples are 20 ms at 16 kHz. The sine's phase runs on over f * 320 + i because
            // 440 Hz makes 8.8 cycles in a frame, and starting anew each time would put a jump at
            // every joint.
            QVector<qint16> frame(320);
            for (int i = 0; i < 320; ++i)
                frame[i] = qint16(8000 * std::sin(2 * M_PI * 440 * (f * 320 + i) / 16000.0));
            for (const QByteArray &p : enc.encode(frame)) {
                ++packets;
                QByteArray body = FlvPacker::speexAudio(p);
                QCOMPARE(quint8(body[0]), quint8(0xb6));
                // The packer's own flags are checked first, then replaced by the row's value, so
                // the decoding side sees rate and channel bits that do not match the sound.
                body[0] = char(flags);
                rx.receiveAudio(quint32(f * 20), body);
                FlvPacker::AudioPacket ap;
                QVERIFY(FlvPacker::parseAudio(body, ap));
                decoded += dec.decode(ap.data);
            }
        }
        // The encoder may hold back one frame, so 49 packets for 50 frames are accepted.
        QVERIFY(packets >= 49 && packets <= 50);
        QCOMPARE(rx.audioSamplesDecoded(), packets * 320);
        QCOMPARE(decoded.size(), packets * 320);
        const double in = 8000.0 / 32768.0;
        // The first 3200 samples, 200 ms, are left out so that the codec's start does not distort
        // the level.
        const double amp = std::sqrt(tonePower(decoded, 3200, decoded.size(), 440));
        // 3 dB either way lets the amplitude of about 0.244 come back multiplied by roughly 0.71
        // to 1.41.
        QVERIFY2(std::abs(20 * std::log10(amp / in)) < 3.0, qPrintable(QString::number(amp)));
    }
};

QTEST_MAIN(TestMediaCodec)
#include "tst_media_codec.moc"
