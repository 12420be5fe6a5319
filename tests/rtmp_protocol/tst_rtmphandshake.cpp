/*
 * Connects a client and a server handshake through two byte queues and runs them until both are
 * done, then checks that application data sent right behind the handshake survives. A second test
 * feeds each role a wrong version byte and expects a lasting failure.
 */
#include "platform/rtmp/RtmpHandshake.h"

#include <QTest>

class TestRtmpHandshake : public QObject
{
    Q_OBJECT

private slots:
    void clientAndServer_data();
    void clientAndServer();
    void wrongVersion_data();
    void wrongVersion();
};

void TestRtmpHandshake::clientAndServer_data()
{
    // The largest number of bytes handed over per feed() call; 777 makes pieces straddle the
    // packet borders.
    QTest::addColumn<int>("step");
    QTest::newRow("whole packets") << 100000;
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("odd pieces") << 777;
}

void TestRtmpHandshake::clientAndServer()
{
    QFETCH(int, step);
    RtmpHandshake client(RtmpHandshake::Role::Client);
    RtmpHandshake server(RtmpHandshake::Role::Server);
    QCOMPARE(server.start(), QByteArray());
    QByteArray toServer = client.start();
    // The client speaks first with its version byte and a 1536-byte packet. In that packet four
    // time bytes come first, so the zero field checked below is at offset 1 + 4 = 5.
    QCOMPARE(toServer.size(), 1 + 1536);
    QCOMPARE(toServer[0], char(3));
    QCOMPARE(toServer.mid(5, 4), QByteArray(4, '\0'));
    // Data that follows each side's last handshake packet is handed on untouched.
    const QByteArray clientData = "connect-bytes";
    const QByteArray serverData = "window-ack";
    QByteArray toClient;
    bool clientSentData = false, serverSentData = false;
    // The round limit turns a stalled handshake into a failed check instead of an endless loop.
    // Byte by byte, the client's 1 + 1536 + 1536 bytes still fit well within it.
    for (int round = 0; round < 10000 && !(client.isDone() && server.isDone()); ++round) {
        const QByteArray s = toServer.left(step);
        toServer.remove(0, s.size());
        toClient += server.feed(s);
        if (server.isDone() && !serverSentData) {
            toClient += serverData;
            serverSentData = true;
        }
        const QByteArray c = toClient.left(step);
        toClient.remove(0, c.size());
        toServer += client.feed(c);
        if (client.isDone() && !clientSentData) {
            toServer += clientData;
            clientSentData = true;
        }
    }
    QVERIFY(client.isDone());
    QVERIFY(server.isDone());
    QVERIFY(!client.hasFailed() && !server.hasFailed());
    // Bytes swallowed by the last feed() come before those still queued, so the remainder goes
    // first.
    QByteArray atServer = server.takeRemainder() + toServer;
    QByteArray atClient = client.takeRemainder() + toClient;
    // The client finishes on S2 and sends at once; the server's data comes after its S2.
    QVERIFY2(atServer.endsWith(clientData), atServer.constData());
    QVERIFY2(atClient.endsWith(serverData), atClient.constData());
}

void TestRtmpHandshake::wrongVersion_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("client") << int(RtmpHandshake::Role::Client);
    QTest::newRow("server") << int(RtmpHandshake::Role::Server);
}

void TestRtmpHandshake::wrongVersion()
{
    QFETCH(int, role);
    RtmpHandshake hs{RtmpHandshake::Role(role)};
    hs.start();
    // The input suits both roles, as each expects a version byte and then 1536 bytes from its
    // peer. Nothing may be sent in reply.
    QCOMPARE(hs.feed(QByteArray(1, char(6)) + QByteArray(1536, 'x')), QByteArray());
    QVERIFY(hs.hasFailed());
    QVERIFY(!hs.isDone());
    QCOMPARE(hs.errorString(), QStringLiteral("unsupported RTMP version 6"));
    // A correct version byte after the failure must not restart the exchange.
    QCOMPARE(hs.feed(QByteArray(1, char(3))), QByteArray());
}

QTEST_GUILESS_MAIN(TestRtmpHandshake)
#include "tst_rtmphandshake.moc"
