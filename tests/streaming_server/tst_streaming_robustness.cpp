#include "RawRtmpClient.h"
#include "StreamingTestServer.h"

#include "platform/rtmp/Amf0.h"

#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace {
constexpr int Players = 20;
constexpr int Frames = 400; // video and audio messages in all

QByteArray frame(quint8 type, int seq)
{
    QByteArray p;
    if (type == RtmpMessage::Video) {
        p.append(char(seq % 30 == 0 ? 0x17 : 0x27));
        p.append("\x01\x00\x00\x00", 4);
    } else {
        p.append(char(0xB2));
    }
    char b[4];
    qToBigEndian(quint32(seq), b);
    p.append(b, 4);
    p.append(QByteArray(type == RtmpMessage::Video ? 700 : 40, char(seq)));
    return p;
}

// The sequence numbers of the frames a player got, headers left out.
QList<int> sequence(const QList<RtmpMessage> &media)
{
    QList<int> out;
    for (const RtmpMessage &m : media) {
        if (m.type == RtmpMessage::Video && m.payload.size() > 9 && m.payload[1] == 1)
            out.append(int(qFromBigEndian<quint32>(m.payload.constData() + 5)));
        else if (m.type == RtmpMessage::Audio && m.payload.size() > 5)
            out.append(int(qFromBigEndian<quint32>(m.payload.constData() + 1)));
    }
    return out;
}
} // namespace

class TestStreamingRobustness : public QObject
{
    Q_OBJECT

private slots:
    void misbehavingClientsDisturbNoOne()
    {
        StreamingSettings base;
        base.handshakeTimeoutMs = 1000;
        StreamingTestServer t(500, base);
        QVERIFY(t.start());
        const QString name = "Office_5_host";

        RawRtmpClient publisher;
        publisher.start(t.port(), t.app(), t.args("H", "host", 1, t.hostToken()));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.isConnected(), 15000);
        publisher.publish(name);
        QTRY_VERIFY_WITH_TIMEOUT(publisher.statuses.contains("NetStream.Publish.Start"), 15000);
        publisher.sendMedia(RtmpMessage::DataAmf0, 0,
                            Amf0::encodeList({"@setDataFrame", "onMetaData", QVariantMap{{"width", 320.0}}}));
        publisher.sendMedia(RtmpMessage::Video, 0, QByteArray("\x17\x00\x00\x00\x00\x01\x42\x00\x1e", 9));

        std::vector<std::unique_ptr<RawRtmpClient>> players;
        for (int i = 0; i < Players; ++i) {
            players.push_back(std::make_unique<RawRtmpClient>());
            players.back()->start(t.port(), t.app(),
                                  t.args(QString("P%1").arg(i), "x", 3, t.audienceToken()));
        }
        for (auto &p : players) {
            QTRY_VERIFY_WITH_TIMEOUT(p->isConnected(), 15000);
            p->play(name);
        }
        for (auto &p : players)
            QTRY_VERIFY_WITH_TIMEOUT(p->statuses.contains("NetStream.Play.Start") && p->media.size() >= 2,
                                     15000);

        // Fifty clients that misbehave in five ways, all at once.
        std::vector<std::unique_ptr<RawRtmpClient>> bad;
        std::vector<std::unique_ptr<QTcpSocket>> halfOpen;
        for (int i = 0; i < 40; ++i) {
            bad.push_back(std::make_unique<RawRtmpClient>());
            bad.back()->start(t.port(), t.app(), t.args("B", "b", 3, t.audienceToken()));
        }
        for (int i = 0; i < 10; ++i) {
            halfOpen.push_back(std::make_unique<QTcpSocket>());
            halfOpen.back()->connectToHost(QHostAddress::LocalHost, t.port());
            halfOpen.back()->write(QByteArray(1, 3) + QByteArray(700, 'x'));
        }
        for (auto &b : bad)
            QTRY_VERIFY_WITH_TIMEOUT(b->isConnected(), 15000);
        for (int i = 0; i < 40; ++i) {
            QTcpSocket *s = bad[i]->socket();
            switch (i % 4) {
            case 0: // a continuation chunk on a chunk stream that never started, then noise
                s->write(QByteArray("\xC9") + QByteArray(300, char(0xEE)));
                break;
            case 1: // a message far over the limit
                s->write(QByteArray("\x03\x00\x00\x00\xFF\xFF\xFF\x14\x00\x00\x00\x00", 12) +
                         QByteArray(4000, 'A'));
                break;
            case 2: { // a command whose string claims more bytes than there are
                const QByteArray body("\x02\xFF\xF0too short", 12);
                bad[i]->send(RtmpMessage::make(RtmpMessage::CommandAmf0, 3, 0, 0, body));
                break;
            }
            case 3: // a flood of calls
                for (int n = 0; n < 3000; ++n)
                    bad[i]->call("isBroadcastStarted");
                break;
            }
        }

        int seq = 0;
        QTimer pace;
        connect(&pace, &QTimer::timeout, [&] {
            for (int k = 0; k < 8 && seq < Frames; ++k, ++seq)
                publisher.sendMedia(seq % 2 ? RtmpMessage::Audio : RtmpMessage::Video, quint32(seq * 10),
                                    frame(seq % 2 ? RtmpMessage::Audio : RtmpMessage::Video, seq));
        });
        pace.start(5);
        QTRY_COMPARE_WITH_TIMEOUT(seq, Frames, 30000);

        QList<int> expected;
        for (int i = 0; i < Frames; ++i)
            expected.append(i);
        for (auto &p : players) {
            QTRY_COMPARE_WITH_TIMEOUT(sequence(p->media).size(), Frames, 20000);
            QCOMPARE(sequence(p->media), expected);
            QVERIFY(p->isConnected());
        }
        // Every misbehaving client was dropped; the half-open ones by the handshake time-out.
        for (auto &b : bad)
            QTRY_VERIFY_WITH_TIMEOUT(b->isClosed(), 15000);
        for (auto &s : halfOpen)
            QTRY_COMPARE_WITH_TIMEOUT(s->state(), QAbstractSocket::UnconnectedState, 15000);

        // The server still takes newcomers.
        RawRtmpClient late;
        late.start(t.port(), t.app(), t.args("L", "l", 3, t.audienceToken()));
        QTRY_VERIFY_WITH_TIMEOUT(late.isConnected(), 15000);
        QVERIFY(publisher.isConnected());
    }

    void silentPlayersArePingedNotDropped()
    {
        StreamingSettings base;
        base.pingIntervalMs = 200;
        base.idleTimeoutMs = 1200;
        StreamingTestServer t(500, base);
        QVERIFY(t.start());
        RawRtmpClient answering, mute;
        mute.answerPings = false;
        answering.start(t.port(), t.app(), t.args("A", "a", 3, t.audienceToken()));
        mute.start(t.port(), t.app(), t.args("M", "m", 3, t.audienceToken()));
        QTRY_VERIFY_WITH_TIMEOUT(answering.isConnected() && mute.isConnected(), 15000);
        // Neither sends anything of its own; only the one that answers pings stays.
        QTRY_VERIFY_WITH_TIMEOUT(mute.isClosed(), 15000);
        QVERIFY(answering.isConnected());
        QVERIFY(answering.pingsAnswered > 3);
    }
};

QTEST_GUILESS_MAIN(TestStreamingRobustness)
#include "tst_streaming_robustness.moc"
