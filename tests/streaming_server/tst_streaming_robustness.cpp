#include "RawRtmpClient.h"
#include "StreamingTestServer.h"

#include "core/BroadcastScope.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/ChunkStreamWriter.h"
#include "platform/rtmp/SharedObjectMessage.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <sys/socket.h>

namespace {
constexpr int Players = 5;
constexpr int Frames = 400; // video and audio messages in all
constexpr int Wait = 15000;
const QString CandidateId = "mobile_user_stream_idc0ffee";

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

// The frames a player got, headers and data left out, byte for byte.
QList<QByteArray> frames(const QList<RtmpMessage> &media)
{
    QList<QByteArray> out;
    for (const RtmpMessage &m : media) {
        if ((m.type == RtmpMessage::Video && m.payload.size() > 9 && m.payload[1] == 1) ||
            (m.type == RtmpMessage::Audio && m.payload.size() > 5))
            out.append(m.payload);
    }
    return out;
}

// Resident memory of this process (server and clients alike), in kB.
qint64 statusKb(const char *field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The peak so far becomes the present, so that VmHWM shows the peak from here on.
void resetPeakMemory()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Writes count copies of one message, no faster than the server reads
// them, so that the flood lives in the server and not in this process.
void flood(RawRtmpClient &c, const RtmpMessage &unit, int count)
{
    const QByteArray one = ChunkStreamWriter::encodeStandalone(unit, 128);
    const int perBatch = qMax(1, 64 * 1024 / int(one.size()));
    const QByteArray batch = one.repeated(perBatch);
    QTcpSocket *s = c.socket();
    for (int sent = 0; sent < count && s->state() == QAbstractSocket::ConnectedState;) {
        if (s->bytesToWrite() < 256 * 1024) {
            const int n = qMin(perBatch, count - sent);
            s->write(n == perBatch ? batch : one.repeated(n));
            sent += n;
        }
        QCoreApplication::processEvents();
    }
}

enum Attack
{
    HalfOpenHandshake,
    BadChunk,
    OversizedMessage,
    ShortString,
    CallFlood,
    UseFlood,
    UseAndReleaseNeverReading,
    PingFloodBeforeConnect,
    PingFloodNeverReading,
    AudienceWithHostId,
    CandidateWithHostId,
    HostSessionWithOtherId,
    CandidateWithTakenId,
    PublishHostStream,
    RegisterHostStream,
    CameraSwitchRace
};

// A running broadcast: the host publishes and is registered, a candidate is
// registered, players play the host's stream.
struct Stage
{
    StreamingTestServer t;
    RawRtmpClient host, candidate;
    std::vector<std::unique_ptr<RawRtmpClient>> players;
    QList<QByteArray> sent;
    QTimer pace;
    int seq = 0;

    static StreamingSettings settings()
    {
        StreamingSettings s;
        s.handshakeTimeoutMs = 3000;
        s.chatBurst = 200;
        return s;
    }

    Stage() : t(500, settings()) {}

    bool start()
    {
        if (!t.start())
            return false;
        host.start(t.port(), t.app(), t.args("H", t.hostStreamId(), 1, t.hostToken()));
        candidate.start(t.port(), t.app(), t.args("C", CandidateId, 2, t.candidateToken()));
        if (!QTest::qWaitFor([&] { return host.isConnected() && candidate.isConnected(); }, Wait))
            return false;
        host.publish(t.hostStreamName());
        const double h = host.call("addHostStream", {t.hostStreamName(), 0, false});
        const double c = candidate.call("addGuestStream", {"Office_5_" + CandidateId, 0, false});
        if (!QTest::qWaitFor([&] { return host.statuses.contains("NetStream.Publish.Start"); }, Wait))
            return false;
        sendHeaders();
        for (int i = 0; i < Players; ++i) {
            players.push_back(std::make_unique<RawRtmpClient>());
            players.back()->start(
                t.port(), t.app(),
                t.args(QString("P%1").arg(i), "mobile_user_stream_id", 3, t.audienceToken()));
        }
        for (auto &p : players) {
            if (!QTest::qWaitFor([&] { return p->isConnected(); }, Wait))
                return false;
            p->play(t.hostStreamName());
        }
        for (auto &p : players) {
            if (!QTest::qWaitFor(
                    [&] { return p->statuses.contains("NetStream.Play.Start") && p->media.size() >= 2; },
                    Wait))
                return false;
        }
        return host.results.value(int(h)).value(1) == QVariant(true) &&
               candidate.results.value(int(c)).value(1) == QVariant(true);
    }

    void sendHeaders()
    {
        host.sendMedia(RtmpMessage::DataAmf0, 0,
                       Amf0::encodeList({"@setDataFrame", "onMetaData", QVariantMap{{"width", 320.0}}}));
        host.sendMedia(RtmpMessage::Video, 0, QByteArray("\x17\x00\x00\x00\x00\x01\x42\x00\x1e", 9));
    }

    // The host's frames, paced, while whatever else runs.
    void startFrames()
    {
        QObject::connect(&pace, &QTimer::timeout, [this] {
            for (int k = 0; k < 4 && seq < Frames; ++k, ++seq) {
                const quint8 type = seq % 2 ? RtmpMessage::Audio : RtmpMessage::Video;
                sent.append(frame(type, seq));
                host.sendMedia(type, quint32(seq * 10), sent.back());
            }
        });
        pace.start(10);
    }

    BroadcastScope *scope() const { return t.server->directory().find("Office_5"); }
    QString listed(const QString &so, const QString &slot) const
    {
        const SharedObjectState *o = scope() ? scope()->sharedObject(so) : nullptr;
        return o ? o->value(slot).toMap().value("clientId").toString() : QString();
    }

    std::unique_ptr<RawRtmpClient> join(const QString &streamId, int role, const QString &token)
    {
        auto c = std::make_unique<RawRtmpClient>();
        c->start(t.port(), t.app(), t.args("X", streamId, role, token));
        QTest::qWaitFor([&] { return c->isConnected() || c->isRefused() || c->isClosed(); }, Wait);
        return c;
    }
};

bool waitStatus(RawRtmpClient &c, int count)
{
    return QTest::qWaitFor([&] { return c.statuses.size() >= count; }, Wait);
}
} // namespace

class TestStreamingRobustness : public QObject
{
    Q_OBJECT

private slots:
    // Each attack comes from clients of its own while the broadcast runs: the
    // attacker is refused or dropped, the host's stream, name and entries stay
    // his, every player gets every frame byte for byte, and the process grows
    // by less than 20 MB.
    void attacksDisturbNoOne_data()
    {
        QTest::addColumn<int>("attack");
        QTest::newRow("handshake left half done") << int(HalfOpenHandshake);
        QTest::newRow("continuation chunk before its start") << int(BadChunk);
        QTest::newRow("message over the limit") << int(OversizedMessage);
        QTest::newRow("string past the end of its command") << int(ShortString);
        QTest::newRow("call flood") << int(CallFlood);
        QTest::newRow("shared-object use flood, never reading") << int(UseFlood);
        QTest::newRow("use and release within the rate, never reading") << int(UseAndReleaseNeverReading);
        QTest::newRow("ping flood before connect") << int(PingFloodBeforeConnect);
        QTest::newRow("ping flood, never reading") << int(PingFloodNeverReading);
        QTest::newRow("audience connects with the host's stream id") << int(AudienceWithHostId);
        QTest::newRow("candidate connects with the host's stream id") << int(CandidateWithHostId);
        QTest::newRow("host session with another stream id") << int(HostSessionWithOtherId);
        QTest::newRow("candidate connects with a taken stream id") << int(CandidateWithTakenId);
        QTest::newRow("publish of the host's stream") << int(PublishHostStream);
        QTest::newRow("registration of the host's stream") << int(RegisterHostStream);
        QTest::newRow("publish in the gap of a camera switch") << int(CameraSwitchRace);
    }

    void attacksDisturbNoOne()
    {
        QFETCH(int, attack);
        Stage st;
        QVERIFY(st.start());
        StreamingTestServer &t = st.t;
        const QString hostName = t.hostStreamName();
        const QString candidateName = "Office_5_" + CandidateId;
        const QString hostClient = st.host.clientId();
        const QString candidateClient = st.candidate.clientId();
        QVERIFY(!hostClient.isEmpty() && !candidateClient.isEmpty());
        const int hostPublishStarts = 1;

        resetPeakMemory();
        const qint64 before = statusKb("VmRSS:");
        if (attack != CameraSwitchRace)
            st.startFrames();

        std::vector<std::unique_ptr<RawRtmpClient>> attackers;
        const auto connected = [&](const QString &id, int role, const QString &token) -> RawRtmpClient & {
            attackers.push_back(st.join(id, role, token));
            return *attackers.back();
        };
        QTcpSocket halfOpen;
        switch (Attack(attack)) {
        case HalfOpenHandshake:
            halfOpen.connectToHost(QHostAddress::LocalHost, t.port());
            halfOpen.write(QByteArray(1, 3) + QByteArray(700, 'x'));
            break;
        case BadChunk:
            connected("mobile_user_stream_id", 3, t.audienceToken())
                .socket()
                ->write(QByteArray("\xC9") + QByteArray(300, char(0xEE)));
            break;
        case OversizedMessage:
            connected("mobile_user_stream_id", 3, t.audienceToken())
                .socket()
                ->write(QByteArray("\x03\x00\x00\x00\xFF\xFF\xFF\x14\x00\x00\x00\x00", 12) +
                        QByteArray(4000, 'A'));
            break;
        case ShortString: {
            const QByteArray body("\x02\xFF\xF0too short", 12);
            connected("mobile_user_stream_id", 3, t.audienceToken())
                .send(RtmpMessage::make(RtmpMessage::CommandAmf0, 3, 0, 0, body));
            break;
        }
        case CallFlood: {
            RawRtmpClient &a = connected("mobile_user_stream_id", 3, t.audienceToken());
            for (int n = 0; n < 3000; ++n)
                a.call("isBroadcastStarted");
            break;
        }
        case UseFlood: {
            RawRtmpClient &a = connected("mobile_user_stream_id", 3, t.audienceToken());
            a.stopReading();
            SharedObjectMessage use;
            use.name = BroadcastScope::Users;
            use.events.append(SharedObjectMessage::event(SharedObjectMessage::Use));
            flood(a, RtmpMessage::make(RtmpMessage::SharedObjectAmf0, 3, 0, 0, use.encode()), 100000);
            break;
        }
        case UseAndReleaseNeverReading: {
            // A long chat history makes every report big; the rate is kept.
            for (int i = 0; i < 150; ++i)
                st.candidate.call("addChatMessage", {QString(1000, QChar('a' + i % 26))});
            QTRY_COMPARE_WITH_TIMEOUT(st.scope()->sharedObject(BroadcastScope::Chats)->entries().size(), 150,
                                      Wait);
            RawRtmpClient &a = connected("mobile_user_stream_id", 3, t.audienceToken());
            a.stopReading();
            for (int i = 0; i < 150 && a.socket()->state() == QAbstractSocket::ConnectedState; ++i) {
                a.sendSharedObject(BroadcastScope::Chats,
                                   {SharedObjectMessage::Release, SharedObjectMessage::Use});
                QTest::qWait(2);
            }
            break;
        }
        case PingFloodBeforeConnect: {
            auto a = std::make_unique<RawRtmpClient>();
            a->sendConnect = false;
            a->start(t.port(), t.app(), {});
            QTRY_VERIFY_WITH_TIMEOUT(a->isHandshakeDone(), Wait);
            flood(*a, RtmpMessage::userControl(RtmpMessage::PingRequest, RtmpMessage::u32(7)), 100000);
            attackers.push_back(std::move(a));
            break;
        }
        case PingFloodNeverReading: {
            RawRtmpClient &a = connected("mobile_user_stream_id", 3, t.audienceToken());
            a.stopReading();
            flood(a, RtmpMessage::userControl(RtmpMessage::PingRequest, RtmpMessage::u32(7)), 100000);
            break;
        }
        case AudienceWithHostId:
            connected(t.hostStreamId(), 3, t.audienceToken()).publish(hostName);
            break;
        case CandidateWithHostId:
            connected(t.hostStreamId(), 2, t.candidateToken()).call("addGuestStream", {hostName, 0, false});
            break;
        case HostSessionWithOtherId:
            connected("mobile_user_stream_id6", 1, t.hostToken()).publish("Office_5_mobile_user_stream_id6");
            break;
        case CandidateWithTakenId:
            connected(CandidateId, 2, t.candidateToken()).call("addGuestStream", {candidateName, 0, false});
            break;
        case PublishHostStream:
            for (int role : {2, 3}) {
                RawRtmpClient &a =
                    connected(role == 2 ? QString("mobile_user_stream_idbad") : "mobile_user_stream_id", role,
                              role == 2 ? t.candidateToken() : t.audienceToken());
                a.publish(hostName);
                QVERIFY(waitStatus(a, 1));
                QCOMPARE(a.statuses, QStringList({"NetStream.Publish.BadName"}));
            }
            break;
        case RegisterHostStream: {
            RawRtmpClient &a = connected("mobile_user_stream_idbad", 2, t.candidateToken());
            RawRtmpClient &b = connected("mobile_user_stream_id", 3, t.audienceToken());
            const double t1 = a.call("addGuestStream", {hostName, 0, false});
            const double t2 = a.call("addHostStream", {hostName, 0, false});
            const double t3 = b.call("addGuestStream", {hostName, 0, false});
            QTRY_VERIFY_WITH_TIMEOUT(b.results.contains(int(t3)) && a.results.contains(int(t2)), Wait);
            for (const QVariant &v :
                 {a.results[int(t1)].value(1), a.results[int(t2)].value(1), b.results[int(t3)].value(1)})
                QCOMPARE(v, QVariant(false));
            break;
        }
        case CameraSwitchRace: {
            // Rivals retry the host's name while he switches cameras.
            std::vector<RawRtmpClient *> rivals{
                &connected(t.hostStreamId(), 3, t.audienceToken()),
                &connected(t.hostStreamId(), 2, t.candidateToken()),
                &connected("mobile_user_stream_id", 3, t.audienceToken()),
                &connected("mobile_user_stream_idbad", 2, t.candidateToken())};
            st.host.call("closeStream", {}, st.host.mediaStreamId());
            QTRY_VERIFY_WITH_TIMEOUT(st.players[0]->statuses.contains("NetStream.Play.UnpublishNotify"),
                                     Wait);
            for (int round = 0; round < 3; ++round) {
                for (RawRtmpClient *r : rivals) {
                    if (r->isConnected())
                        r->publish(hostName);
                }
                QTest::qWait(20);
            }
            st.host.publish(hostName);
            QTRY_COMPARE_WITH_TIMEOUT(st.host.statuses.count("NetStream.Publish.Start") +
                                          st.host.statuses.count("NetStream.Publish.BadName"),
                                      2, Wait);
            st.sendHeaders();
            st.startFrames();
            break;
        }
        }

        QTRY_COMPARE_WITH_TIMEOUT(st.seq, Frames, 30000);
        for (auto &p : st.players) {
            QTRY_COMPARE_WITH_TIMEOUT(frames(p->media).size(), Frames, 20000);
            QCOMPARE(frames(p->media), st.sent);
            QVERIFY(p->isConnected());
        }
        const qint64 grownKb = statusKb("VmHWM:") - before;
#ifndef KERLO_SANITIZE // AddressSanitizer holds freed memory back (its quarantine): no peak to judge by
        QVERIFY2(grownKb < 20 * 1024, qPrintable(QString("grew by %1 kB").arg(grownKb)));
#else
        Q_UNUSED(grownKb);
#endif

        // The attacker got nowhere: refused, or dropped, or a rival publish refused.
        for (auto &a : attackers) {
            a->resumeReading();
            if (a->isConnected() &&
                (attack == PublishHostStream || attack == RegisterHostStream || attack == CameraSwitchRace)) {
                QVERIFY(!a->statuses.contains("NetStream.Publish.Start"));
                continue;
            }
            QTRY_VERIFY_WITH_TIMEOUT(a->isRefused() || a->isClosed(), Wait);
            QCOMPARE(a->pingResponses, 0);
        }
        if (attack == HalfOpenHandshake)
            QTRY_COMPARE_WITH_TIMEOUT(halfOpen.state(), QAbstractSocket::UnconnectedState, Wait);
        // The host's stream, name and entries are his alone.
        QVERIFY(st.host.isConnected() && st.candidate.isConnected());
        QCOMPARE(st.host.statuses.count("NetStream.Publish.Start"),
                 hostPublishStarts + (attack == CameraSwitchRace ? 1 : 0));
        QVERIFY(!st.host.statuses.contains("NetStream.Publish.BadName"));
        QVERIFY(t.server->relay().isPublishing("Office_5/" + hostName));
        QCOMPARE(st.listed(BroadcastScope::LiveStreams, hostName), hostClient);
        QCOMPARE(st.listed(BroadcastScope::ReadyStreams, hostName), hostClient);
        QCOMPARE(st.listed(BroadcastScope::LiveStreams, candidateName), candidateClient);
        QCOMPARE(st.scope()->sharedObject(BroadcastScope::LiveStreams)->entries().size(), 2);
        QCOMPARE(st.scope()->host()->clientId, hostClient);

        // The server still takes newcomers.
        auto late = st.join("mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(late->isConnected());
    }

    void hostLeavingOnAirEmptiesTheLists()
    {
        Stage st;
        QVERIFY(st.start());
        const QString candidateName = "Office_5_" + CandidateId;
        const double ready = st.host.call("addCandidateReadyBroadcast", {candidateName});
        const double start = st.host.call("startBroadcast");
        QTRY_COMPARE_WITH_TIMEOUT(st.host.results.value(int(start)).value(1), QVariant(true), Wait);
        QCOMPARE(st.host.results.value(int(ready)).value(1), QVariant(true));
        const SharedObjectState *onAir = st.scope()->sharedObject(BroadcastScope::BroadcastStreams);
        QCOMPARE(onAir->entries().size(), 2);

        st.host.socket()->abort();
        QTRY_VERIFY_WITH_TIMEOUT(!st.scope()->host(), Wait);
        QVERIFY(onAir->entries().isEmpty());
        for (const QString &so : {BroadcastScope::LiveStreams, BroadcastScope::ReadyStreams})
            QVERIFY(!st.scope()->sharedObject(so)->has(st.t.hostStreamName()));
        const double started = st.players[0]->call("isBroadcastStarted");
        QTRY_COMPARE_WITH_TIMEOUT(st.players[0]->results.value(int(started)).value(1), QVariant(false), Wait);

        // A late viewer finds nothing on air; with the candidate gone the three lists are empty.
        st.candidate.socket()->abort();
        QTRY_VERIFY_WITH_TIMEOUT(st.scope()->size() == Players, Wait);
        for (const QString &so :
             {BroadcastScope::LiveStreams, BroadcastScope::ReadyStreams, BroadcastScope::BroadcastStreams})
            QVERIFY2(st.scope()->sharedObject(so)->entries().isEmpty(), qPrintable(so));
    }

    // Members that reset their connections right after asking to play: the
    // reset comes with the request, the status's write fails, and each one
    // still goes.
    void resetConnectionsAreGone()
    {
        StreamingTestServer t;
        QVERIFY(t.start());
        std::vector<std::unique_ptr<RawRtmpClient>> members;
        for (int i = 0; i < 5; ++i) {
            members.push_back(std::make_unique<RawRtmpClient>());
            members.back()->start(t.port(), t.app(),
                                  t.args(QString("A%1").arg(i), "a", 3, t.audienceToken()));
        }
        for (auto &m : members)
            QTRY_VERIFY_WITH_TIMEOUT(m->isConnected(), Wait);
        QCOMPARE(t.server->connectionCount(), 5);
        for (auto &m : members) {
            const int created = int(m->call("createStream"));
            QTRY_VERIFY_WITH_TIMEOUT(m->results.contains(created), Wait);
            m->call("play", {t.hostStreamName()}, quint32(m->results.value(created).value(1).toDouble()));
            QTcpSocket *s = m->socket();
            s->flush();
            const linger reset{1, 0};
            ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            s->abort();
        }
        QTRY_VERIFY_WITH_TIMEOUT(t.server->connectionCount() == 0, Wait);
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
