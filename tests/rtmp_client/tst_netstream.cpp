/*
 * Checks how a NetStream publishes, plays, closes and starts again, by running a NetConnection
 * against a FakeRtmpServer that lives in the same process. A typical test connects, calls the
 * stream, waits for the commands or messages the server recorded, then sends statuses or media
 * back and compares the signals that come out. The first stream created on a connection is
 * expected to get id 1, which is why the server's statuses and media are addressed to 1. The waits
 * also run the event loop, without which neither side would make progress.
 */
#include "FakeRtmpServer.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

class TestNetStream : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so each
    // starts with a new server and an unconnected client.
    void init();
    void cleanup();
    void publishSendsMedia();
    void republishAfterClose();
    void playReceivesInOrder();
    void playAgainAfterClose();
    void streamBeforeConnectWaits();
    void createStreamRefused_data();
    void createStreamRefused();

private:
    bool connectClient();
    FakeRtmpServer *server = nullptr;
    NetConnection *nc = nullptr;
};

// Wait until entry i exists before calling this, because at() needs a valid index. A status
// without a "code" gives an empty string.
static QString code(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).toMap().value("code").toString();
}

void TestNetStream::init()
{
    server = new FakeRtmpServer;
    nc = new NetConnection;
}

void TestNetStream::cleanup()
{
    // The connection goes before the server it talks to. The streams are locals of the tests, so
    // they are already destroyed by now.
    delete nc;
    delete server;
}

// The spy exists before connecting, so the answer can't be missed. wait() ends on whichever status
// comes first, hence the check of its code; silence gives false after 15 seconds. The result is a
// bool because a failing QVERIFY in here would leave only this helper, not the test.
bool TestNetStream::connectClient()
{
    QSignalSpy spy(nc, &NetConnection::netStatus);
    nc->connectTo(server->url(), {});
    return spy.wait(15000) && code(spy, 0) == "NetConnection.Connect.Success";
}

void TestNetStream::publishSendsMedia()
{
    QVERIFY(connectClient());
    NetStream ns(nc);
    QSignalSpy status(&ns, &NetStream::netStatus);
    // If this reached the server, the media count below would be 6 instead of 5.
    ns.sendAudio(0, "dropped: not publishing");
    ns.publish("mobile_user_stream_id1");
    RtmpCommand publish;
    QVERIFY(server->waitForCommand("publish", &publish));
    QCOMPARE(publish.args, (QVariantList{QStringLiteral("mobile_user_stream_id1"), QStringLiteral("live")}));
    QCOMPARE(ns.streamId(), 1u);
    // The stream counts as publishing once its command is out, before the Start status is sent
    // below.
    QVERIFY(ns.isPublishing());
    server->sendStatus(1, "NetStream.Publish.Start");
    QVERIFY(status.wait(15000));
    QCOMPARE(code(status, 0), QStringLiteral("NetStream.Publish.Start"));

    ns.sendData("@setDataFrame", {QStringLiteral("onMetaData"), QVariantMap{{"width", 320.0}}});
    ns.sendVideo(0, QByteArray::fromHex("1700000000"));
    ns.sendAudio(0, QByteArray::fromHex("b2"));
    ns.sendVideo(33, QByteArray(5000, 'v'));
    ns.sendAudio(20, QByteArray::fromHex("b2aa"));
    // Messages arrive in the order they were sent, so seeing the last one means the four before it
    // are recorded too. Timestamp 20 tells it from the audio at 0.
    QVERIFY(server->waitForMessage([](const RtmpMessage &m) { return m.type == 8 && m.timestamp == 20; }));
    // RTMP types 8, 9 and 18 are audio, video and AMF0 data; commands and control messages are
    // left out.
    QList<RtmpMessage> media;
    for (const RtmpMessage &m : std::as_const(server->messages))
        if (m.type == 8 || m.type == 9 || m.type == 18)
            media << m;
    QCOMPARE(media.size(), 5);
    for (const RtmpMessage &m : media)
        QCOMPARE(m.streamId, 1u);
    QVariantList data;
    QVERIFY(Amf0::decodeAll(media[0].payload, data, nullptr));
    QCOMPARE(data, (QVariantList{QStringLiteral("@setDataFrame"), QStringLiteral("onMetaData"),
                                 QVariantMap{{"width", 320.0}}}));
    QCOMPARE(media[1], RtmpMessage::make(9, 6, 1, 0, QByteArray::fromHex("1700000000")));
    // 5000 bytes is far above RTMP's default chunk size of 128, so this shows that a long body
    // comes through whole.
    QCOMPARE(media[3].payload, QByteArray(5000, 'v'));
    QCOMPARE(media[3].timestamp, 33u);
    QCOMPARE(media[4].payload, QByteArray::fromHex("b2aa"));
}

void TestNetStream::republishAfterClose()
{
    QVERIFY(connectClient());
    NetStream ns(nc);
    QSignalSpy status(&ns, &NetStream::netStatus);
    ns.publish("cam");
    QVERIFY(server->waitForCommand("publish"));
    ns.close();
    QVERIFY(!ns.isPublishing());
    ns.sendAudio(5, "after close");
    ns.publish("cam");
    // The 2 asks for the second publish; the first is already recorded and would end a plain wait
    // at once.
    QVERIFY(server->waitForCommand("publish", nullptr, 2));
    QVERIFY(server->waitForCommand("closeStream"));
    // close() keeps the stream on the server, so publishing again reuses its id.
    QCOMPARE(server->countCommands("createStream"), 1);
    // closeStream came between the two publishes, on the stream
    QStringList order;
    for (const RtmpCommand &c : std::as_const(server->commands))
        if (c.name == "publish" || c.name == "closeStream")
            order << c.name;
    QCOMPARE(order, (QStringList{"publish", "closeStream", "publish"}));
    for (const RtmpMessage &m : std::as_const(server->messages))
        QVERIFY(m.type != 8);
    server->sendStatus(1, "NetStream.Publish.Start");
    QVERIFY(status.wait(15000));

    // Destroying the stream releases it on the server.
    {
        // This second stream gets id 2. It dies at the end of the block while ns is still alive,
        // so the deleteStream checked below is its own.
        NetStream other(nc);
        other.play("x");
        QVERIFY(server->waitForCommand("play"));
    }
    RtmpCommand del;
    QVERIFY(server->waitForCommand("deleteStream", &del));
    QCOMPARE(del.args, QVariantList{2.0});
}

void TestNetStream::playReceivesInOrder()
{
    QVERIFY(connectClient());
    NetStream ns(nc);
    ns.setBufferTime(2);
    // All four signals write to one list, so the order between statuses, data, audio and video is
    // checked too.
    QStringList events;
    connect(&ns, &NetStream::netStatus, this,
            [&](const QVariantMap &info) { events << info.value("code").toString(); });
    connect(&ns, &NetStream::audioReceived, this, [&](quint32 ts, const QByteArray &b) {
        events << QStringLiteral("audio %1 %2").arg(ts).arg(b.size());
    });
    connect(&ns, &NetStream::videoReceived, this, [&](quint32 ts, const QByteArray &b) {
        events << QStringLiteral("video %1 %2").arg(ts).arg(b.size());
    });
    connect(&ns, &NetStream::dataReceived, this,
            [&](const QString &h, const QVariantList &a) { events << h + QString::number(a.size()); });
    ns.play("host_stream");
    RtmpCommand play;
    QVERIFY(server->waitForCommand("play", &play));
    QCOMPARE(play.args.value(0).toString(), QStringLiteral("host_stream"));
    RtmpMessage buffer;
    QVERIFY(server->waitForMessage(
        [](const RtmpMessage &m) {
            return m.type == RtmpMessage::UserControl && m.payload.left(2) == QByteArray::fromHex("0003");
        },
        &buffer));
    // Two seconds of buffer go out as stream id 1 in four bytes, then 2000 milliseconds, which is
    // 0x7d0.
    QCOMPARE(buffer.payload.mid(2).toHex(), QByteArray("00000001000007d0"));

    server->sendStatus(1, "NetStream.Play.Start");
    server->send(
        RtmpMessage::make(18, 5, 1, 0, Amf0::encodeList({QStringLiteral("onMetaData"), QVariantMap()})));
    server->send(RtmpMessage::make(9, 6, 1, 0, QByteArray(4000, 'h')));
    server->send(RtmpMessage::make(8, 4, 1, 0, QByteArray(2, 'a')));
    server->send(RtmpMessage::make(9, 6, 1, 40, QByteArray(30, 'f')));
    server->send(RtmpMessage::make(9, 6, 2, 40, QByteArray(30, 'x'))); // another stream: not ours
    server->sendStatus(1, "NetStream.Play.UnpublishNotify");
    server->sendStatus(1, "NetStream.Play.PublishNotify");
    // An aggregate of two FLV tags (audio at +0, video at +10 relative to the first).
    QByteArray agg = QByteArray::fromHex("08000001 000064 00 000000") + "A" + QByteArray::fromHex("0000000c");
    agg += QByteArray::fromHex("09000001 00006e 00 000000") + "V" + QByteArray::fromHex("0000000c");
    // The tags carry the times 0x64 = 100 and 0x6e = 110. The first is delivered at the message's
    // own 500, the second keeps its distance: 500 + (110 - 100) = 510. Each trailing 0x0c is the
    // tag's size, 11 header bytes plus 1 body byte.
    server->send(RtmpMessage::make(22, 6, 1, 500, agg));
    // The aggregate is sent last, so by the time its two events are in, the video for stream 2
    // would have appeared as an extra entry.
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 9, 15000);
    QCOMPARE(events, (QStringList{"NetStream.Play.Start", "onMetaData1", "video 0 4000", "audio 0 2",
                                  "video 40 30", "NetStream.Play.UnpublishNotify",
                                  "NetStream.Play.PublishNotify", "audio 500 1", "video 510 1"}));
}

void TestNetStream::playAgainAfterClose()
{
    QVERIFY(connectClient());
    NetStream ns(nc);
    QSignalSpy status(&ns, &NetStream::netStatus);
    ns.play("a");
    QVERIFY(server->waitForCommand("play"));
    server->sendStatus(1, "NetStream.Play.Start");
    QVERIFY(status.wait(15000));
    // A handler that closes the stream on the first frame: the frames read with it are not delivered.
    QList<quint32> frames;
    auto closer = connect(&ns, &NetStream::videoReceived, this, [&](quint32 ts, const QByteArray &) {
        frames << ts;
        ns.close();
    });
    // Both frames go out in one send, so that the second can already be with the client when the
    // handler closes the stream.
    QByteArray twoFrames;
    ChunkStreamWriter writer;
    writer.writeTo(twoFrames, RtmpMessage::make(9, 9, 1, 10, "f"));
    writer.writeTo(twoFrames, RtmpMessage::make(9, 9, 1, 20, "g"));
    server->sendRaw(twoFrames);
    QVERIFY(server->waitForCommand("closeStream"));
    // Left connected, this handler would close the stream again on the frame at 40.
    disconnect(closer);
    // Media that comes after the close is dropped too; the server's statuses still arrive.
    server->send(RtmpMessage::make(9, 6, 1, 30, "h"));
    server->sendStatus(1, "NetStream.Play.Stop");
    // Stop is sent after the frame at 30, so once it arrives that frame has been dealt with and
    // can't turn up later.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 15000);
    QCOMPARE(frames, QList<quint32>{10});
    connect(&ns, &NetStream::videoReceived, this, [&](quint32 ts, const QByteArray &) { frames << ts; });
    ns.play("a");
    RtmpCommand again;
    QVERIFY(server->waitForCommand("play", &again, 2));
    QCOMPARE(again.args.value(0).toString(), QStringLiteral("a"));
    server->sendStatus(1, "NetStream.Play.Start");
    server->send(RtmpMessage::make(9, 6, 1, 40, "i"));
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 3, 15000);
    QCOMPARE(code(status, 1), QStringLiteral("NetStream.Play.Stop"));
    QCOMPARE(code(status, 2), QStringLiteral("NetStream.Play.Start"));
    QTRY_COMPARE_WITH_TIMEOUT(frames, (QList<quint32>{10, 40}), 15000);
    QCOMPARE(server->countCommands("createStream"), 1);
}

void TestNetStream::streamBeforeConnectWaits()
{
    NetStream ns(nc);
    // There is no connection yet, so the publish has to be kept until one succeeds.
    ns.publish("early");
    nc->connectTo(server->url(), {});
    RtmpCommand publish;
    QVERIFY(server->waitForCommand("publish", &publish));
    QCOMPARE(publish.args.value(0).toString(), QStringLiteral("early"));
    // The connection drops: the stream stops. Publishing again on a new
    // connection asks for a new id.
    QSignalSpy spy(nc, &NetConnection::netStatus);
    server->dropClient();
    QVERIFY(spy.wait(15000));
    QCOMPARE(ns.streamId(), 0u);
    QVERIFY(!ns.isPublishing());
    delete server;
    // The new server has empty records, so the counts below concern the second connection alone.
    server = new FakeRtmpServer;
    QVERIFY(connectClient());
    // Nothing signals that a command was not sent, so leave 50 ms for an unwanted createStream to
    // show up.
    QTest::qWait(50);
    QCOMPARE(server->countCommands("createStream"), 0);
    ns.publish("early");
    QVERIFY(server->waitForCommand("publish"));
    QCOMPARE(ns.streamId(), 1u);
}

void TestNetStream::createStreamRefused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("error") << "_error" << QVariant(QVariantMap{{"code", "NetConnection.Call.Failed"}});
    // RTMP uses stream 0 for the connection's own messages, so it can't be the id of a created
    // stream.
    QTest::newRow("zero") << "_result" << QVariant(0.0);
    QTest::newRow("negative") << "_result" << QVariant(-1.0);
    // Above 4294967295, the largest id that fits in 32 bits.
    QTest::newRow("too large") << "_result" << QVariant(1e20);
    QTest::newRow("fraction") << "_result" << QVariant(1.5);
    // Text is refused even though it would convert to a valid id.
    QTest::newRow("not a number") << "_result" << QVariant(QStringLiteral("1"));
    QTest::newRow("nothing") << "_result" << Amf0::null();
}

void TestNetStream::createStreamRefused()
{
    QFETCH(QString, answer);
    QFETCH(QVariant, value);
    // The test gives the answer itself, so the server's automatic one is turned off before
    // connecting.
    server->answerCreateStream = false;
    QVERIFY(connectClient());
    NetStream ns(nc);
    QSignalSpy status(&ns, &NetStream::netStatus);
    ns.play("x");
    RtmpCommand create;
    QVERIFY(server->waitForCommand("createStream", &create));
    // The answer repeats the request's transaction id, which is how RTMP ties a result to its
    // call.
    server->sendCommand(answer, create.transactionId, {value});
    QVERIFY(status.wait(15000));
    QCOMPARE(code(status, 0), QStringLiteral("NetStream.Failed"));
    QVERIFY(!ns.isPlaying());
    QCOMPARE(ns.streamId(), 0u);
    QTest::qWait(50);
    QCOMPARE(server->countCommands("play"), 0);
}

QTEST_GUILESS_MAIN(TestNetStream)
#include "tst_netstream.moc"
