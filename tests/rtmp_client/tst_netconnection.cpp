/*
 * Runs NetConnection against a scripted server over loopback and checks its status reports, the
 * routing of call answers and the callbacks a server may invoke. Client and server share one
 * thread, so nothing travels until a wait runs the event loop. A check placed directly after a
 * call therefore shows what that call did before returning. The status spy is set up before
 * connecting, so entry 0 is the outcome of the connect and entry 1, where there is one, the report
 * of the close.
 */
#include "FakeRtmpServer.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/NetConnection.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QtEndian>

// Each test builds its own servers and connections, so the order of tests does not matter. A slot
// ending in _data supplies the rows that the slot of the same name fetches.
class TestNetConnection : public QObject
{
    Q_OBJECT

private slots:
    void connectSendsObjectAndArguments();
    void refusedThenClosed_data();
    void refusedThenClosed();
    void failures_data();
    void failures();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
    void closeReportsAfterReturning();
    void callsRoutedByTransaction();
    void unansweredCallsFailOnClose();
    void serverCallbacks();
    void pingAndAcknowledgements();
    void handlersThatCloseOrDelete();
    void peerClosesMidMessage();
    void malformedStreamCloses();
};

// The signal carries one map as its first argument. The entry must exist, so callers check the
// spy's size or wait for a signal first.
static QString code(const QSignalSpy &spy, int i)
{
    return spy.at(i).at(0).toMap().value("code").toString();
}

static bool connectClient(NetConnection &nc, FakeRtmpServer &server, QSignalSpy &spy,
                          const QVariantList &args = {})
{
    nc.connectTo(server.url(), args);
    // wait() reports only signals that arrive while it runs, so isEmpty() covers one that came
    // earlier. Entry 0 is read afterwards, so a spy that is used again must be cleared first.
    if (!spy.wait(15000) && spy.isEmpty())
        return false;
    return code(spy, 0) == "NetConnection.Connect.Success";
}

void TestNetConnection::connectSendsObjectAndArguments()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    const QVariantList args{QStringLiteral("Ann"),
                            QStringLiteral("mobile_user_stream_id"),
                            2,
                            QString(),
                            QStringLiteral("http://x/API/session/1"),
                            100,
                            false};
    nc.connectTo(server.url(), args);
    // connectTo() reports nothing before it returns, so a caller can still attach handlers after
    // calling it.
    QVERIFY(spy.isEmpty());
    QVERIFY(!nc.isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 15000);
    QCOMPARE(code(spy, 0), QStringLiteral("NetConnection.Connect.Success"));
    QVERIFY(nc.isConnected());
    QCOMPARE(nc.uri(), server.url());
    // The server sends the id as the number 42.0; the client offers it as text without a fraction.
    QCOMPARE(nc.clientId(), QStringLiteral("42"));

    RtmpCommand connect;
    QVERIFY(server.waitForCommand("connect", &connect));
    QCOMPARE(connect.transactionId, 1.0);
    const QVariantMap obj = connect.commandObject.toMap();
    QCOMPARE(obj.value("app").toString(), QStringLiteral("app/inst"));
    QCOMPARE(obj.value("tcUrl").toString(), server.url());
    QCOMPARE(obj.value("objectEncoding").toDouble(), 0.0);
    // AMF0 has a single number type, so the integers 2 and 100 come back as 2.0 and 100.0. The
    // empty string must keep its place among the arguments.
    QCOMPARE(connect.args, (QVariantList{QStringLiteral("Ann"), QStringLiteral("mobile_user_stream_id"), 2.0,
                                         QString(), QStringLiteral("http://x/API/session/1"), 100.0, false}));
    // The client raised its chunk size before connecting and answered the peer bandwidth.
    QVERIFY(server.waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::WindowAckSize; }));
    // The server's reader learned this size from the client's own announcement, so the check shows
    // that the announcement arrived and was applied.
    QCOMPARE(server.peerChunkSize(), NetConnection::OutgoingChunkSize);
}

void TestNetConnection::refusedThenClosed_data()
{
    QTest::addColumn<bool>("serverDrops");
    QTest::newRow("server drops the link") << true;
    // The client does not wait for a server that keeps a refused link open.
    QTest::newRow("server keeps it open") << false;
}

void TestNetConnection::refusedThenClosed()
{
    QFETCH(bool, serverDrops);
    FakeRtmpServer server;
    server.refuseWith = "NetConnection.Connect.Rejected";
    server.dropAfterRefusing = serverDrops;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    nc.connectTo(server.url(), {});
    // A refusal gives two reports, the server's code and then the close, whichever side ends the
    // link.
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    QCOMPARE(code(spy, 0), QStringLiteral("NetConnection.Connect.Rejected"));
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
    QVERIFY(!nc.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(!server.hasClient(), 15000);
    // A refusal and the socket's disconnect could each cause a close report. The pause gives a
    // second one time to show up.
    QTest::qWait(50);
    QCOMPARE(spy.size(), 2);
}

void TestNetConnection::failures_data()
{
    QTest::addColumn<QString>("url");
    // Listening on port 0 and closing again yields a port that was free a moment ago, so the
    // connection attempt should be refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 freePort = probe.serverPort();
    probe.close();
    QTest::newRow("nothing listening") << QStringLiteral("rtmp://127.0.0.1:%1/app").arg(freePort);
    QTest::newRow("not rtmp") << QStringLiteral("http://127.0.0.1/app");
    QTest::newRow("no host") << QStringLiteral("rtmp:///app");
}

void TestNetConnection::failures()
{
    QFETCH(QString, url);
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    nc.connectTo(url, {});
    // Even an address that is plainly unusable is reported later, not from inside connectTo().
    QVERIFY(spy.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 15000);
    QCOMPARE(code(spy, 0), QStringLiteral("NetConnection.Connect.Failed"));
    QCOMPARE(spy.at(0).at(0).toMap().value("level").toString(), QStringLiteral("error"));
    QTest::qWait(50);
    // Failed is the only report: a link that never came up is not reported as closed as well.
    QCOMPARE(spy.size(), 1);
}

void TestNetConnection::silentServerTimesOut_data()
{
    QTest::addColumn<bool>("handshakes");
    // Here the TCP connection is accepted by the system, but nobody answers the handshake. In the
    // other row the handshake completes and the connect command gets no reply.
    QTest::newRow("accepts and says nothing") << false;
    QTest::newRow("never answers the connect") << true;
}

void TestNetConnection::silentServerTimesOut()
{
    QFETCH(bool, handshakes);
    FakeRtmpServer server;
    server.answerConnect = false;
    // Both servers exist in both rows; the address chosen below decides which one the client
    // meets.
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
    const QString url =
        handshakes ? server.url() : QStringLiteral("rtmp://127.0.0.1:%1/app").arg(mute.serverPort());
    NetConnection nc;
    // Pins the default of 30 seconds before it is shortened to 300 ms, which the failure text then
    // gives as 0.3 s.
    QCOMPARE(nc.connectTimeout(), 30000);
    nc.setConnectTimeout(300);
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    nc.connectTo(url, {});
    // The waiting state begins inside connectTo(), before any byte has been exchanged.
    QVERIFY(nc.awaitsConnectAnswer());
    if (handshakes)
        QVERIFY(server.waitForCommand("connect"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 15000);
    QCOMPARE(code(spy, 0), QStringLiteral("NetConnection.Connect.Failed"));
    QCOMPARE(spy.at(0).at(0).toMap().value("description").toString(),
             QStringLiteral("no answer from the server within 0.3 s"));
    QVERIFY(!nc.isConnected());
    QVERIFY(!nc.awaitsConnectAnswer());

    // A connection that succeeded is not timed out later: its answer stopped the clock.
    FakeRtmpServer answering;
    // connectClient() reads entry 0, which would otherwise still be the failure from above.
    spy.clear();
    QVERIFY(connectClient(nc, answering, spy));
    QVERIFY(!nc.awaitsConnectAnswer());
    QCOMPARE(spy.size(), 1);
    QVERIFY(nc.isConnected());
}

void TestNetConnection::closeReportsAfterReturning()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));
    bool reportedInside = false;
    QStringList order;
    // Attached after the connect succeeded, so it sees just the close report.
    connect(&nc, &NetConnection::netStatus, this, [&](const QVariantMap &info) {
        reportedInside = true;
        order << info.value("code").toString();
    });
    nc.call("waiting", {}, {}, [&](const QVariant &e) {
        reportedInside = true;
        order << "call: " + e.toMap().value("code").toString();
    });
    // The call must have reached the server and still be unanswered when the connection closes.
    QVERIFY(server.waitForCommand("waiting"));
    nc.close();
    // Any report sets the flag, so checking it right after close() shows that none was delivered
    // from inside it. A handler can thus not run in the middle of the code that closes.
    QVERIFY(!reportedInside);
    QVERIFY(!nc.isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 15000);
    // The status report comes first and the failure of open calls second, so a call's error
    // handler can rely on the close being known.
    QCOMPARE(order, (QStringList{"NetConnection.Connect.Closed", "call: NetConnection.Call.Failed"}));
    nc.close(); // a second close reports nothing more
    QTest::qWait(50);
    QCOMPARE(spy.size(), 2);

    // The same connection object connects again.
    FakeRtmpServer second;
    spy.clear();
    QVERIFY(connectClient(nc, second, spy));
}

void TestNetConnection::callsRoutedByTransaction()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));

    QStringList log;
    nc.call("isHostJoined", [&](const QVariant &v) { log << "joined:" + v.toString(); },
            {QStringLiteral("x")});
    // This call gets a result, so its error handler must stay silent; "started failed" in the log
    // would fail the comparison below.
    nc.call(
        "isBroadcastStarted", [&](const QVariant &v) { log << "started:" + v.toString(); }, {},
        [&](const QVariant &) { log << "started failed"; });
    nc.call("startBroadcast", {}, {},
            [&](const QVariant &e) { log << "error:" + e.toMap().value("code").toString(); });
    // With neither handler given, the call goes out with transaction 0 and leaves nothing waiting.
    nc.call("addChatMessage", {}, {QStringLiteral("hi")});

    RtmpCommand a, b, c, d;
    QVERIFY(server.waitForCommand("isHostJoined", &a));
    QVERIFY(server.waitForCommand("isBroadcastStarted", &b));
    QVERIFY(server.waitForCommand("startBroadcast", &c));
    QVERIFY(server.waitForCommand("addChatMessage", &d));
    QCOMPARE(a.args, QVariantList{QStringLiteral("x")});
    // Ids must differ so that answers can be told apart, and must exceed 1, which the connect
    // command used.
    QVERIFY(a.transactionId != b.transactionId && b.transactionId != c.transactionId && a.transactionId > 1);
    QCOMPARE(d.transactionId, 0.0); // no answer wanted
    // Answers in another order than the calls; one unknown transaction.
    server.sendCommand("_result", b.transactionId, {false});
    server.sendCommand("_error", c.transactionId, {QVariantMap{{"code", "NetConnection.Call.Failed"}}});
    server.sendCommand("_result", 999, {true});
    // The handler receives the first argument of the answer; the second is dropped.
    server.sendCommand("_result", a.transactionId, {true, QStringLiteral("ignored")});
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), 3, 15000);
    // The log follows the order of the answers, not of the calls. The answer for transaction 999
    // leaves no trace.
    QCOMPARE(log, (QStringList{"started:false", "error:NetConnection.Call.Failed", "joined:true"}));
    // An answer is used once.
    server.sendCommand("_result", a.transactionId, {false});
    QTest::qWait(100);
    QCOMPARE(log.size(), 3);

    // A call too long for a message header fails on its own; the stream stays intact for the next one.
    nc.call(
        "addChatMessage", [&](const QVariant &) { log << "sent"; }, {QString(0x1000000, 'x')},
        [&](const QVariant &e) { log << "too large:" + e.toMap().value("code").toString(); });
    // The failure is known at once but is still delivered later, as other reports are.
    QCOMPARE(log.size(), 3);
    nc.call("isHostJoined", [&](const QVariant &v) { log << "joined:" + v.toString(); });
    RtmpCommand next;
    // The first isHostJoined is still in the server's list, so this has to wait for the second.
    QVERIFY(server.waitForCommand("isHostJoined", &next, 2));
    server.sendCommand("_result", next.transactionId, {true});
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), 5, 15000);
    QCOMPARE(log.mid(3), (QStringList{"too large:NetConnection.Call.Failed", "joined:true"}));
    // The one recorded is the short "hi" from above; the long one never arrived as a command.
    QCOMPARE(server.countCommands("addChatMessage"), 1);
    QVERIFY(nc.isConnected());
}

void TestNetConnection::unansweredCallsFailOnClose()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVariantList errors;
    // A call made before connecting is not queued for later: it fails, though not before call()
    // returns.
    nc.call("early", {}, {}, [&](const QVariant &e) { errors << e; });
    QVERIFY(errors.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 15000);
    QCOMPARE(errors[0].toMap().value("code").toString(), QStringLiteral("NetConnection.Call.Failed"));

    // The failed early call must leave no status report behind, as entry 0 has to be the success.
    QVERIFY(connectClient(nc, server, spy));
    bool answered = false;
    nc.call(
        "terminateBroadcast", [&](const QVariant &) { answered = true; }, {},
        [&](const QVariant &e) { errors << e; });
    QVERIFY(server.waitForCommand("terminateBroadcast"));
    // The server goes away with the call open, so the error handler runs and the result handler
    // does not.
    server.dropClient();
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 15000);
    QVERIFY(!answered);
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
}

void TestNetConnection::serverCallbacks()
{
    FakeRtmpServer server;
    NetConnection nc;
    QList<QVariantList> calls;
    // The callback's return value becomes the answer, provided that the server's command has a
    // transaction id other than 0.
    nc.registerCallback("onBWCheck", [&](const QVariantList &args) {
        calls << args;
        return QVariant(0);
    });
    nc.registerCallback("muteClient", [&](const QVariantList &args) {
        calls << args;
        return QVariant();
    });
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));

    server.sendCommand("onBWCheck", 5, {});
    server.sendCommand("muteClient", 0, {QStringLiteral("true")});
    server.sendCommand("deleteEverything", 7, {1}); // not in the table
    server.sendCommand("muteClient", 8, {QStringLiteral("false")});
    // Four commands were sent but three reach a callback, as the unknown name is skipped without
    // disturbing the one behind it.
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 3, 15000);
    QCOMPARE(calls[0], QVariantList{});
    QCOMPARE(calls[1], QVariantList{QStringLiteral("true")});
    QCOMPARE(calls[2], QVariantList{QStringLiteral("false")});

    // The client handles commands in order, so an answer to transaction 7 would have arrived
    // before the one to 8. Waiting for the second result is therefore enough to count them.
    QVERIFY(server.waitForCommand("_result", nullptr, 2));
    QList<RtmpCommand> results;
    for (const RtmpCommand &c : std::as_const(server.commands))
        if (c.name == "_result")
            results << c;
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].transactionId, 5.0);
    // The integer 0 travels as the number 0.0. An empty QVariant, as returned by muteClient, is
    // still answered, with an AMF0 null.
    QCOMPARE(results[0].args, QVariantList{0.0});
    QCOMPARE(results[1].transactionId, 8.0);
    QCOMPARE(results[1].args, QVariantList{Amf0::null()});
    QVERIFY(nc.isConnected());
}

void TestNetConnection::pingAndAcknowledgements()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));
    server.send(RtmpMessage::userControl(RtmpMessage::PingRequest, QByteArray::fromHex("00abcdef")));
    RtmpMessage pong;
    QVERIFY(server.waitForMessage(
        [](const RtmpMessage &m) {
            // A user control payload starts with a two-byte event type, here 7 for a ping
            // response. The four bytes after it must repeat those of the request.
            return m.type == RtmpMessage::UserControl && m.payload.left(2) == QByteArray::fromHex("0007");
        },
        &pong));
    QCOMPARE(pong.payload.mid(2).toHex(), QByteArray("00abcdef"));

    // Replaces the window of 2500000 set while connecting, which this test would not reach. Ten
    // commands of over 1000 bytes pass 5000 well before the last.
    server.send(RtmpMessage::windowAckSize(5000));
    for (int i = 0; i < 10; ++i)
        server.sendCommand("unknownNotice", 0, {QString(1000, 'x')});
    RtmpMessage ack;
    QVERIFY(server.waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::Acknowledgement; },
                                  &ack));
    // The acknowledgement carries the number of bytes received so far, in big-endian order, so it
    // cannot be below the window that triggered it.
    QVERIFY(qFromBigEndian<quint32>(ack.payload.constData()) >= 5000);
}

// Commands in one write, so that the client reads them in one go. They travel
// on a chunk stream of their own, apart from the server's writer.
static QByteArray batch(const QList<RtmpCommand> &commands)
{
    // A new writer has no earlier header to build on, so its first message carries a full one. The
    // reader needs that on a chunk stream it has not seen before.
    ChunkStreamWriter writer;
    QByteArray out;
    for (const RtmpCommand &c : commands)
        writer.writeTo(out, c.toMessage(9, 0));
    return out;
}

void TestNetConnection::handlersThatCloseOrDelete()
{
    // A callback that closes the connection: the callbacks read with it never
    // run, and nothing is answered.
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));
    QStringList ran;
    nc.registerCallback("kick", [&](const QVariantList &) {
        ran << "kick";
        // Closes the connection while it is still working through input. The value returned
        // afterwards has no link to go out on.
        nc.close();
        return QVariant(true);
    });
    nc.registerCallback("after", [&](const QVariantList &) {
        ran << "after";
        return QVariant();
    });
    server.sendRaw(
        batch({RtmpCommand::make("kick", 3, Amf0::null()), RtmpCommand::make("after", 4, Amf0::null())}));
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
    // Gives a wrongly run "after" callback or a late answer time to appear before the checks.
    QTest::qWait(100);
    QCOMPARE(ran, QStringList{"kick"});
    QCOMPARE(server.countCommands("_result"), 0);

    // Handlers that delete the connection, with more answers and calls behind them.
    FakeRtmpServer second;
    auto *doomed = new NetConnection;
    QPointer<NetConnection> watch(doomed);
    QSignalSpy secondSpy(doomed, &NetConnection::netStatus);
    QVERIFY(connectClient(*doomed, second, secondSpy));
    doomed->registerCallback("bye", [&](const QVariantList &) {
        ran << "bye";
        // Destroys the connection from inside its own callback. Once the callback returns, the
        // connection's code must not touch its members again, and the callback itself uses nothing
        // captured after this line.
        delete doomed;
        return QVariant(1);
    });
    doomed->call("a", [&](const QVariant &) { ran << "a"; }, {});
    doomed->call(
        "b", [&](const QVariant &) { ran << "b"; }, {}, [&](const QVariant &) { ran << "b failed"; });
    RtmpCommand a, b;
    QVERIFY(second.waitForCommand("a", &a));
    QVERIFY(second.waitForCommand("b", &b));
    // The first result is delivered, the callback then deletes the connection, and the second
    // result has nobody left to receive it.
    second.sendRaw(batch({RtmpCommand::make("_result", a.transactionId, Amf0::null(), {1}),
                          RtmpCommand::make("bye", 7, Amf0::null()),
                          RtmpCommand::make("_result", b.transactionId, Amf0::null(), {2})}));
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 15000);
    QTest::qWait(100);
    // Neither "b" nor "b failed" may appear: deleting the connection discards open calls silently,
    // whereas close() reports them as failed.
    QCOMPARE(ran, (QStringList{"kick", "a", "bye"}));
}

void TestNetConnection::peerClosesMidMessage()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    bool called = false;
    nc.registerCallback("half", [&](const QVariantList &) {
        called = true;
        return QVariant();
    });
    QVERIFY(connectClient(nc, server, spy));
    ChunkStreamWriter writer;
    // A separate writer yields the raw bytes, so that they can be cut. With 500 characters of text
    // the cut falls inside the message, not between two messages.
    const QByteArray whole =
        writer.write(RtmpCommand::make("half", 0, Amf0::null(), {QString(500, 'y')}).toMessage(3, 0));
    server.sendRaw(whole.left(whole.size() / 2));
    // Buffered bytes are still sent before the link closes, so the client does receive the first
    // half.
    server.dropClient();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
    // An incomplete message is discarded; the callback must not run with part of its arguments.
    QVERIFY(!called);
}

void TestNetConnection::malformedStreamCloses()
{
    FakeRtmpServer server;
    NetConnection nc;
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    QVERIFY(connectClient(nc, server, spy));
    // The first byte, 0x4f, is 01 001111 in binary: the top two bits give header type 1, the low
    // six chunk stream 15, the number named in the expected description.
    server.sendRaw(QByteArray::fromHex("4f000000000001080000")); // type 1 header on an unused chunk stream
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 15000);
    // The link had been up, so the fault is reported as Closed, not Failed, with its cause in the
    // description.
    QCOMPARE(code(spy, 1), QStringLiteral("NetConnection.Connect.Closed"));
    QCOMPARE(spy.at(1).at(0).toMap().value("description").toString(),
             QStringLiteral("protocol error: chunk stream 15 continues without a full header"));
    QVERIFY(!nc.isConnected());
}

// Needs no display: sockets and timers work with a core application's event loop.
QTEST_GUILESS_MAIN(TestNetConnection)
#include "tst_netconnection.moc"
