/*
 * Checks the RTMP chunk layer from three sides: the writer's bytes against hand-written hex, the
 * reader against hand-written streams, and the two against each other in round trips. Each test
 * makes its own writer and reader, because both compress or expand headers from the messages that
 * went before on the same chunk stream. The order of calls within a test is therefore part of what
 * it checks. Table functions ending in _data supply the rows for the test of the same name. Hex
 * literals are grouped by header field: basic header, timestamp or delta, length, type, message
 * stream id, then any extended timestamp and the payload.
 */
#include "platform/rtmp/ChunkStreamReader.h"
#include "platform/rtmp/ChunkStreamWriter.h"

#include <QTest>

// The test tables pass lists of messages through QVariant, which needs the element type known to
// the metatype system.
Q_DECLARE_METATYPE(RtmpMessage)

class TestChunkStream : public QObject
{
    Q_OBJECT

private slots:
    void headerForms_data();
    void headerForms();
    void exactBytes();
    void chunkStreamIds_data();
    void chunkStreamIds();
    void typeThreeNewMessage_data();
    void typeThreeNewMessage();
    void extendedTimestamps();
    void chunkSizeChangeMidMessage();
    void interleavedStreams();
    void abortDropsPartial();
    void byteByByte();
    void standaloneEncoding();
    void errors_data();
    void errors();
    void pendingLimit();
};

// Spaces in the literal merely separate fields: "03 123456" gives the four bytes 03 12 34 56.
static QByteArray hex(const char *h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// The payload is one byte repeated size times. Where the order of payload bytes matters,
// chunkSizeChangeMidMessage builds a counting payload instead.
static RtmpMessage msg(quint8 type, quint32 csid, quint32 stream, quint32 ts, int size, char fill = 'p')
{
    return RtmpMessage::make(type, csid, stream, ts, QByteArray(size, fill));
}

// Feeds everything in one call to a fresh reader, so it starts with the default chunk size and no
// header history. If feed() fails the list comes back empty, even if messages were completed
// before the error, so callers that expect messages also notice a failure.
static QList<RtmpMessage> readAll(const QByteArray &bytes, QString *error = nullptr)
{
    ChunkStreamReader reader;
    const bool ok = reader.feed(bytes);
    if (error)
        *error = reader.errorString();
    QList<RtmpMessage> out;
    while (ok && reader.hasMessage())
        out.append(reader.takeMessage());
    return out;
}

// The forms column holds the expected header form of each message's first chunk: 0 is a full
// header, 1 drops the message stream id, 2 carries just a timestamp delta, and 3 carries no
// message header fields at all.
void TestChunkStream::headerForms_data()
{
    QTest::addColumn<QList<RtmpMessage>>("messages");
    QTest::addColumn<QList<int>>("forms");
    const quint8 V = RtmpMessage::Video, A = RtmpMessage::Audio;
    QTest::newRow("first message is full") << QList<RtmpMessage>{msg(V, 6, 1, 100, 10)} << QList<int>{0};
    QTest::newRow("new length") << QList<RtmpMessage>{msg(V, 6, 1, 0, 10), msg(V, 6, 1, 40, 20)}
                                << QList<int>{0, 1};
    QTest::newRow("new type") << QList<RtmpMessage>{msg(V, 6, 1, 0, 10), msg(A, 6, 1, 40, 10)}
                              << QList<int>{0, 1};
    // Form 3 needs an earlier delta to repeat. The step 0 to 20 introduces delta 20 with form 2;
    // 20 to 40 and 40 to 60 repeat it, so both shrink to form 3.
    QTest::newRow("same delta after type 2 is type 3")
        << QList<RtmpMessage>{msg(A, 4, 1, 0, 10), msg(A, 4, 1, 20, 10), msg(A, 4, 1, 40, 10),
                              msg(A, 4, 1, 60, 10)}
        << QList<int>{0, 2, 3, 3};
    // A full header carries a timestamp and no delta, so the second message has to state its delta
    // of 0 in form 2 before the third can repeat it.
    QTest::newRow("never type 3 right after type 0")
        << QList<RtmpMessage>{msg(A, 4, 1, 0, 10), msg(A, 4, 1, 0, 10), msg(A, 4, 1, 0, 10)}
        << QList<int>{0, 2, 3};
    QTest::newRow("new delta") << QList<RtmpMessage>{msg(A, 4, 1, 0, 10), msg(A, 4, 1, 20, 10),
                                                     msg(A, 4, 1, 50, 10)}
                               << QList<int>{0, 2, 2};
    // Form 0 is the one form with room for a message stream id, so a change from 1 to 2 forces it.
    QTest::newRow("other message stream")
        << QList<RtmpMessage>{msg(A, 4, 1, 0, 10), msg(A, 4, 2, 20, 10)} << QList<int>{0, 0};
    // Deltas are unsigned, so going from 100 back to 50 takes a new absolute timestamp.
    QTest::newRow("timestamp backwards")
        << QList<RtmpMessage>{msg(A, 4, 1, 100, 10), msg(A, 4, 1, 50, 10)} << QList<int>{0, 0};
    // The video message on chunk stream 6 must not disturb the history of stream 4: the last audio
    // message is still compressed against the first, with delta 20.
    QTest::newRow("chunk streams are separate")
        << QList<RtmpMessage>{msg(A, 4, 1, 0, 10), msg(V, 6, 1, 0, 10), msg(A, 4, 1, 20, 10)}
        << QList<int>{0, 0, 2};
    // A message without payload still needs a chunk for its header, or the reader would never
    // learn of it.
    QTest::newRow("empty payloads") << QList<RtmpMessage>{msg(A, 4, 1, 0, 0), msg(A, 4, 1, 10, 0),
                                                          msg(A, 4, 1, 20, 0)}
                                    << QList<int>{0, 2, 3};
    // A message's continuation chunks do not count here, as just its first byte is examined. The
    // last message repeats delta 33 but changes the length from 300 to 5, which rules out form 3
    // and gives form 1.
    QTest::newRow("multi-chunk messages") << QList<RtmpMessage>{msg(V, 6, 1, 0, 300), msg(V, 6, 1, 33, 300),
                                                                msg(V, 6, 1, 66, 300), msg(V, 6, 1, 99, 5)}
                                          << QList<int>{0, 2, 3, 1};
}

void TestChunkStream::headerForms()
{
    QFETCH(QList<RtmpMessage>, messages);
    QFETCH(QList<int>, forms);
    // One writer serves the whole row, since each header depends on those written before it.
    ChunkStreamWriter writer;
    QByteArray all;
    QList<int> actual;
    for (const RtmpMessage &m : messages) {
        const QByteArray bytes = writer.write(m);
        // The form sits in the top two bits of the first byte. The cast to quint8 matters where
        // char is signed: 0xC4 would otherwise be negative and shift to -1 instead of 3.
        actual.append(quint8(bytes[0]) >> 6);
        all += bytes;
    }
    QCOMPARE(actual, forms);
    QString error;
    QCOMPARE(readAll(all, &error), messages);
    QCOMPARE(error, QString());
}

// Each write shrinks the next header, so these comparisons depend on one another and can't be
// reordered.
void TestChunkStream::exactBytes()
{
    ChunkStreamWriter writer;
    const QByteArray payload = hex("01020304");
    QCOMPARE(writer.write(RtmpMessage::make(20, 3, 0, 0x123456, payload)).toHex(' '),
             hex("03 123456 000004 14 00000000 01020304").toHex(' '));
    // The delta is 0x123460 - 0x123456 = 0x0a, and the length falls from 4 to 2, so form 1 is due:
    // 0x40 | 3 = 0x43.
    QCOMPARE(writer.write(RtmpMessage::make(20, 3, 0, 0x123460, hex("0506"))).toHex(' '),
             hex("43 00000a 000002 14 0506").toHex(' '));
    // Same length and type, but a new delta of 0x10: form 2, 0x80 | 3 = 0x83.
    QCOMPARE(writer.write(RtmpMessage::make(20, 3, 0, 0x123470, hex("0708"))).toHex(' '),
             hex("83 000010 0708").toHex(' '));
    // Delta 0x10 once more, so the basic header 0xc3 is all that precedes the payload.
    QCOMPARE(writer.write(RtmpMessage::make(20, 3, 0, 0x123480, hex("090a"))).toHex(' '),
             hex("c3 090a").toHex(' '));
    // The message stream id is little-endian; a long payload continues in type 3 chunks.
    QByteArray big(130, 'x');
    const QByteArray bytes = writer.write(RtmpMessage::make(9, 5, 0x01020304, 7, big));
    QCOMPARE(bytes.left(12).toHex(' '), hex("05 000007 000082 09 04030201").toHex(' '));
    // After the 12-byte header and a full chunk of 128 payload bytes comes the continuation byte
    // 0xC0 | 5, then the remaining 130 - 128 = 2 bytes.
    QCOMPARE(quint8(bytes[12 + 128]), quint8(0xC5));
    QCOMPARE(bytes.size(), 12 + 128 + 1 + 2);
    // The call returns the bytes that announce the new size, a type 1 message on chunk stream 2,
    // and switches the writer itself. Those bytes must go out before later messages, or the peer
    // would split them at the old size.
    QCOMPARE(writer.setChunkSize(4096).toHex(' '), hex("02 000000 000004 01 00000000 00001000").toHex(' '));
    QCOMPARE(writer.chunkSize(), 4096u);
}

// Rows sit at the edges of the three basic header lengths. Ids 2 to 63 fit in the low six bits; 64
// to 319 store id - 64 in one extra byte; 320 to 65599 store it in two, low byte first. So 320 -
// 64 = 256 is written as 00 01.
void TestChunkStream::chunkStreamIds_data()
{
    QTest::addColumn<quint32>("csid");
    QTest::addColumn<QByteArray>("basic");
    QTest::newRow("2") << 2u << hex("02");
    QTest::newRow("63") << 63u << hex("3f");
    QTest::newRow("64") << 64u << hex("00 00");
    QTest::newRow("319") << 319u << hex("00 ff");
    QTest::newRow("320") << 320u << hex("01 00 01");
    QTest::newRow("65599") << 65599u << hex("01 ff ff");
}

void TestChunkStream::chunkStreamIds()
{
    QFETCH(quint32, csid);
    QFETCH(QByteArray, basic);
    ChunkStreamWriter writer;
    // At 200 bytes each message takes two chunks, so the longer ids are also read back from
    // continuation headers, and the steps of 10 ms bring in compressed headers too.
    const QList<RtmpMessage> messages{msg(8, csid, 1, 0, 200), msg(8, csid, 1, 10, 200),
                                      msg(8, csid, 1, 20, 200)};
    QByteArray all;
    for (const RtmpMessage &m : messages)
        all += writer.write(m);
    QCOMPARE(all.left(basic.size()).toHex(' '), basic.toHex(' '));
    QCOMPARE(readAll(all), messages);
}

// Here the last chunk of each row, where it starts with c4, opens a new message because the
// previous one is already complete. The form byte alone does not tell a new message from a
// continuation; the reader has to know whether one is pending.
void TestChunkStream::typeThreeNewMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<quint32>>("timestamps");
    // With no delta seen yet the timestamp stays at 0x64 = 100.
    QTest::newRow("after type 0 repeats the timestamp")
        << hex("04 000064 000001 08 01000000 aa c4 bb") << QList<quint32>{100, 100};
    QTest::newRow("after type 2 adds the delta again")
        << hex("04 000064 000001 08 01000000 aa 84 000014 bb c4 cc") << QList<quint32>{100, 120, 140};
    QTest::newRow("after type 1 adds the delta again")
        << hex("04 000064 000001 08 01000000 aa 44 00000a 000002 08 bbbb c4 cccc")
        << QList<quint32>{100, 110, 120};
    // The length 0x82 = 130 leaves 2 bytes for a second chunk, which repeats the four-byte
    // extended field. Taking that field for payload would shift the rest of the stream. The next
    // header holds the plain delta 0x10, giving 0x01234577.
    QTest::newRow("extended field on a continuation chunk, then a small delta")
        << (hex("04 ffffff 000082 08 01000000 01234567") + QByteArray(128, 'a') + hex("c4 01234567 aaaa") +
            hex("44 000010 000001 08 bb"))
        << QList<quint32>{0x01234567u, 0x01234577u};
    // Timestamps are 32-bit and wrap: 0xfffffff0 + 0x20 = 0x10.
    QTest::newRow("timestamps wrap") << hex("04 ffffff 000001 08 01000000 fffffff0 aa 84 000020 bb")
                                     << QList<quint32>{0xFFFFFFF0u, 0x10u};
}

void TestChunkStream::typeThreeNewMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<quint32>, timestamps);
    QString error;
    const QList<RtmpMessage> out = readAll(bytes, &error);
    QCOMPARE(error, QString());
    QList<quint32> actual;
    for (const RtmpMessage &m : out) {
        actual.append(m.timestamp);
        QCOMPARE(m.streamId, 1u);
        QCOMPARE(m.type, quint8(8));
    }
    QCOMPARE(actual, timestamps);
}

void TestChunkStream::extendedTimestamps()
{
    ChunkStreamWriter writer;
    const QList<RtmpMessage> messages{
        msg(9, 6, 1, 0x01000000, 300),             // absolute beyond 24 bits, three chunks
        msg(9, 6, 1, 0x01000000 + 40, 300),        // small delta again
        msg(9, 6, 1, 0x01000028 + 0x1000000, 300), // delta beyond 24 bits
        msg(9, 6, 1, 0x01000028 + 0x2000000, 300), // same large delta: type 3 with extended field
        msg(9, 6, 1, 0xFFFFFF, 10),                // exactly the marker value: still extended
    };
    QByteArray all;
    QList<QByteArray> parts;
    for (const RtmpMessage &m : messages) {
        parts.append(writer.write(m));
        all += parts.last();
    }
    // ffffff in the three-byte field says that the real value follows the header as four bytes, so
    // the payload starts at 12 + 4 = 16.
    QCOMPARE(parts[0].left(16).toHex(' '), hex("06 ffffff 00012c 09 01000000 01000000").toHex(' '));
    // Continuation chunks repeat the extended field.
    QCOMPARE(parts[0].mid(16 + 128, 5).toHex(' '), hex("c6 01000000").toHex(' '));
    // The delta 40 = 0x28 fits in 24 bits, so the extended field disappears again although the
    // absolute time is beyond 24 bits.
    QCOMPARE(parts[1].left(4).toHex(' '), hex("86 000028").toHex(' '));
    // In a compressed header the extended field holds the delta, 0x1000000, not the absolute
    // timestamp.
    QCOMPARE(parts[2].left(8).toHex(' '), hex("86 ffffff 01000000").toHex(' '));
    // Form 3 has no timestamp field of its own, yet the extended field is repeated because the
    // delta in force needs it.
    QCOMPARE(parts[3].left(5).toHex(' '), hex("c6 01000000").toHex(' '));
    // 0xFFFFFF lies before the previous timestamp 0x03000028, so a full header is due.
    QCOMPARE(quint8(parts[4][0]) >> 6, 0);
    QCOMPARE(readAll(all), messages);
}

void TestChunkStream::chunkSizeChangeMidMessage()
{
    // A 300-byte message: 128 bytes, then the peer raises its chunk size, then the
    // remaining 172 bytes in one chunk.
    QByteArray payload(300, Qt::Uninitialized);
    // Counting bytes would show a piece joined at the wrong offset, as a repeated letter would
    // not.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i);
    QByteArray bytes = hex("06 000000 00012c 09 01000000") + payload.left(128);
    bytes += hex("02 000000 000004 01 00000000 00001000");
    bytes += hex("c6") + payload.mid(128);
    // 0x46 is form 1 on chunk stream 6: delta 0x10 after timestamp 0 gives 16, with a new length
    // of 5 and type 8.
    bytes += hex("46 000010 000005 08") + QByteArray(5, 'a'); // following message uses the new size too
    ChunkStreamReader reader;
    QVERIFY(reader.feed(bytes));
    QCOMPARE(reader.chunkSize(), 4096u);
    QVERIFY(reader.hasMessage());
    QCOMPARE(reader.takeMessage(), RtmpMessage::make(9, 6, 1, 0, payload));
    QVERIFY(reader.hasMessage());
    QCOMPARE(reader.takeMessage(), RtmpMessage::make(8, 6, 1, 16, QByteArray(5, 'a')));
    // Just the two media messages come out; the set chunk size message is acted on inside the
    // reader and not queued.
    QVERIFY(!reader.hasMessage());
    QCOMPARE(reader.bytesReceived(), quint64(bytes.size()));
}

void TestChunkStream::interleavedStreams()
{
    ChunkStreamWriter writer;
    const RtmpMessage video = msg(9, 6, 1, 0, 300, 'v');
    const RtmpMessage audio = msg(8, 4, 1, 0, 200, 'a');
    const QByteArray v = writer.write(video); // 12+128, 1+128, 1+44
    const QByteArray a = writer.write(audio); // 12+128, 1+72
    // Cuts fall on chunk borders: video is 140 + 129 + 45 bytes, audio 140 + 73. Audio completes
    // first, so it is expected first even though video started earlier.
    QByteArray mixed = v.left(140) + a.left(140) + v.mid(140, 129) + a.mid(140) + v.mid(269);
    QCOMPARE(mixed.size(), v.size() + a.size());
    QCOMPARE(readAll(mixed), (QList<RtmpMessage>{audio, video}));
}

void TestChunkStream::abortDropsPartial()
{
    QByteArray bytes = hex("06 000000 00012c 09 01000000") + QByteArray(128, 'x');
    bytes += hex("02 000000 000004 02 00000000 00000006");
    // The abort names chunk stream 6 in its payload. Without it, this full header would arrive
    // with 172 bytes still owed and be refused as a message begun too early.
    bytes += hex("06 000005 000003 09 01000000 616263");
    QString error;
    QCOMPARE(readAll(bytes, &error), (QList<RtmpMessage>{RtmpMessage::make(9, 6, 1, 5, "abc")}));
    QCOMPARE(error, QString());
}

void TestChunkStream::byteByByte()
{
    ChunkStreamWriter writer;
    QByteArray all = writer.setChunkSize(60);
    QList<RtmpMessage> messages;
    // The mix covers an empty payload (i = 0), sizes up to 231 bytes and so up to four chunks of
    // 60, the three-byte basic header of id 400, and extended timestamps from i = 11 on.
    for (int i = 0; i < 20; ++i)
        messages.append(msg(i % 2 ? 8 : 9, i % 2 ? 4 : 400, 1, quint32(i * 33) + (i > 10 ? 0x1000000u : 0u),
                            (i * 37) % 250, char('a' + i)));
    for (const RtmpMessage &m : messages)
        all += writer.write(m);
    ChunkStreamReader reader;
    QList<RtmpMessage> out;
    for (char c : std::as_const(all)) {
        // A lone byte often ends inside a header; feed() must keep it and still report success.
        QVERIFY(reader.feed(&c, 1));
        while (reader.hasMessage())
            out.append(reader.takeMessage());
    }
    QCOMPARE(out, messages);
}

void TestChunkStream::standaloneEncoding()
{
    const RtmpMessage m = msg(9, 6, 1, 1234, 300);
    ChunkStreamWriter fresh;
    const QByteArray shared = ChunkStreamWriter::encodeStandalone(m, 128);
    QCOMPARE(shared, fresh.write(m));

    // A writer that has sent other messages on the chunk stream still gets a full
    // header in the shared bytes, and compresses its next header against them.
    ChunkStreamWriter writer;
    QByteArray wire = writer.write(msg(9, 6, 1, 1000, 20));
    wire += shared;
    // Tells the writer that m went out without its help. Otherwise it would compress the next
    // header against the message at 1000, while the reader has already moved on to 1234.
    writer.noteSent(m);
    const RtmpMessage next = msg(9, 6, 1, 1267, 300);
    const QByteArray nextBytes = writer.write(next);
    // Measured against m, length and type are unchanged and the delta is 1267 - 1234 = 33, hence
    // form 2.
    QCOMPARE(quint8(nextBytes[0]) >> 6, 2);
    wire += nextBytes;
    QCOMPARE(readAll(wire), (QList<RtmpMessage>{msg(9, 6, 1, 1000, 20), m, next}));
}

void TestChunkStream::errors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("type 1 first") << hex("44 000000 000001 08 00")
                                  << "chunk stream 4 continues without a full header";
    QTest::newRow("type 3 first") << hex("c4 00") << "chunk stream 4 continues without a full header";
    // The header promises 0xc8 = 200 bytes but 128 have arrived when 0x84 tries to open another
    // message.
    QTest::newRow("new header mid-message")
        << (hex("04 000000 0000c8 08 01000000") + QByteArray(128, 'x') + hex("84 000001 00"))
        << "chunk stream 4 starts a message before the previous one ended";
    QTest::newRow("chunk size zero") << hex("02 000000 000004 01 00000000 00000000")
                                     << "invalid chunk size 0";
    QTest::newRow("chunk size too big")
        << hex("02 000000 000004 01 00000000 7fffffff") << "invalid chunk size 2147483647";
    QTest::newRow("short set chunk size")
        << hex("02 000000 000002 01 00000000 0010") << "set chunk size message of 2 bytes is too short";
    QTest::newRow("short abort") << hex("02 000000 000001 02 00000000 06")
                                 << "abort message of 1 bytes is too short";
}

void TestChunkStream::errors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    ChunkStreamReader reader;
    QVERIFY(!reader.feed(bytes));
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), error);
    QVERIFY(!reader.hasMessage());
    // A broken stream stays broken.
    QVERIFY(!reader.feed(hex("04 000000 000000 08 00000000")));
    QCOMPARE(reader.errorString(), error);
}

void TestChunkStream::pendingLimit()
{
    ChunkStreamReader reader;
    // The first limit bounds the declared length of one message, the second the bytes held for all
    // unfinished ones.
    reader.setLimits(1000, 300);
    // 0x3e9 = 1001 is rejected from the header alone, before any payload arrives.
    QVERIFY(!reader.feed(hex("04 000000 0003e9 08 01000000")));
    QCOMPARE(reader.errorString(),
             QStringLiteral("message of 1001 bytes on chunk stream 4 exceeds the limit of 1000 bytes"));

    // Three unfinished messages on different chunk streams, 128 bytes each.
    ChunkStreamReader second;
    second.setLimits(1000, 300);
    const QByteArray chunk = QByteArray(128, 'x');
    QVERIFY(second.feed(hex("04 000000 0003e8 08 01000000") + chunk));
    QVERIFY(second.feed(hex("05 000000 0003e8 08 01000000") + chunk));
    // Bytes received count, not declared lengths: 128 and 256 pass although the two messages
    // announce 2000 together, and the third chunk brings 384, above 300.
    QVERIFY(!second.feed(hex("06 000000 0003e8 08 01000000") + chunk));
    QCOMPARE(second.errorString(), QStringLiteral("unfinished messages exceed 300 bytes"));
}

QTEST_GUILESS_MAIN(TestChunkStream)
#include "tst_chunkstream.moc"
