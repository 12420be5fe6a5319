/*
 * Runs a streaming server inside the test process and talks to it over real local RTMP
 * connections, checking what each participant is told. A Member stands for one participant: it
 * connects, then records statuses, server callbacks and shared object changes as the event loop
 * delivers them. The tests make a call on one Member and wait until the effect shows up in the
 * records of another, so most checks poll with a timeout. Only a few look directly into the
 * server's directory or relay. Roles are plain numbers: 1 host, 2 candidate, 3 audience.
 */
#include "StreamingTestServer.h"

#include "core/BroadcastScope.h"

#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/rtmp/SharedObject.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Upper limit in milliseconds for each wait. The waits end as soon as their condition holds, so
// the large value costs time only when something fails.
constexpr int Wait = 15000;

// Real time plus a jump the test makes, so positions can move on without waiting.
class SkewedClock : public ServerClock
{
public:
    // Milliseconds added to the system clock on each reading. Raising it takes effect at the next
    // nowMs() call, with no restart of the server.
    qint64 skewMs = 0;
    qint64 nowMs() const override { return ServerClock::system()->nowMs() + skewMs; }
};

// One app-like participant: a connection with the seven server callbacks,
// its shared objects and their change lists.
class Member : public QObject
{
public:
    NetConnection nc;
    // Status codes in order of arrival. The first one is the server's verdict on the connect, and
    // both wait functions below rely on that.
    QStringList statuses;
    // Each recorded server call as name and arguments, oldest first. It is not cleared, so a check
    // sees the whole life of the member.
    QList<QPair<QString, QVariantList>> callbacks;
    QHash<QString, QList<QVariantMap>> changes; // shared object -> elements seen, in order

    // Starts the connection and returns at once; callers must use waitConnected() or waitRefused()
    // before going on. The status handler and the callbacks are set up before connectTo(), so an
    // early message from the server finds its receiver.
    Member(StreamingTestServer &t, const QString &name, const QString &streamId, int role,
           const QString &token, const QString &scope = "Office_5")
    {
        connect(&nc, &NetConnection::netStatus, this,
                [this](const QVariantMap &info) { statuses.append(info.value("code").toString()); });
        for (const char *cb : {"onBWDone", "changeAudienceChatStatus", "changeAttendeeListStatus",
                               "muteClient", "enableSingleAudienceChat", "broadcastTerminated"}) {
            const QString n = QLatin1String(cb);
            // The name is captured as its own QString, because one lambda body serves all names in
            // the loop and has to know later which one was called.
            nc.registerCallback(n, [this, n](const QVariantList &args) {
                callbacks.append({n, args});
                return QVariant();
            });
        }
        // This one gives the server a number as its answer and is left out of the records, so
        // hasCallback("onBWCheck") stays false.
        nc.registerCallback("onBWCheck", [](const QVariantList &) { return QVariant(0.0); });
        // One shared object per name and address in a process: each member gets an address of its own.
        nc.connectTo(QStringLiteral("rtmp://127.0.0.1:%1/KerloBroadcaster/%2?member=%3")
                         .arg(t.port())
                         .arg(scope, name + streamId),
                     StreamingTestServer::args(name, streamId, role, token));
    }

    bool waitConnected()
    {
        // The first status ends the wait whether it is good or bad, so a refusal fails the test at
        // once instead of after 15 seconds. isConnected() then tells the two apart.
        return QTest::qWaitFor([this] { return !statuses.isEmpty(); }, Wait) && nc.isConnected();
    }
    bool waitRefused()
    {
        // The && order matters: after a timeout the list is empty, and first() may not be called
        // on it.
        return QTest::qWaitFor([this] { return !statuses.isEmpty(); }, Wait) &&
               statuses.first() == "NetConnection.Connect.Rejected";
    }

    // Opens the shared object on first use and hands back the same one later. The change handler
    // is connected before connectTo(), so the very first "clear" is recorded too.
    SharedObject *so(const QString &name)
    {
        SharedObject *o = SharedObject::getRemote(name, nc.uri());
        // Without this guard each further call would connect the handler again, and every change
        // would be recorded more than once.
        if (!m_opened.contains(name)) {
            m_opened.insert(name);
            connect(o, &SharedObject::sync, this, [this, name](const QVariantList &list) {
                for (const QVariant &e : list)
                    changes[name].append(e.toMap());
            });
            o->connectTo(&nc);
        }
        return o;
    }
    bool waitSynced(const QString &name)
    {
        // Opens the object if no one has yet, then waits for it to connect. Tests that look at the
        // full history of a list call this before the first action they care about.
        SharedObject *o = so(name);
        return QTest::qWaitFor([o] { return o->isConnected(); }, Wait);
    }
    QVariantMap slot(const QString &soName, const QString &slot)
    {
        // A missing slot gives an empty map, whose values read as "", 0 or false. A check for
        // false therefore also passes when the slot is gone; test contains() where that difference
        // counts.
        return so(soName)->data().value(slot).toMap();
    }
    // Turns the recorded changes into short strings for comparison: an element with a name becomes
    // "delete:NAME" or "change:NAME", one without a name just "clear". It reads the record only
    // and does not open the object.
    QStringList codes(const QString &soName) const
    {
        QStringList out;
        for (const QVariantMap &e : changes.value(soName))
            out << (e.value("name").toString().isEmpty()
                        ? e.value("code").toString()
                        : e.value("code").toString() + ":" + e.value("name").toString());
        return out;
    }

    // A call and its answer's first value (invalid while none came).
    QVariant ask(const QString &name, const QVariantList &args = {})
    {
        QVariant answer;
        bool done = false;
        // An answer that is a list yields its first element, and a plain value such as false
        // yields itself, since it converts to an empty list and the default is taken. An error
        // reply ends the wait too but leaves the answer invalid, so it equals neither true nor
        // false.
        nc.call(
            name, [&](const QVariant &v) { answer = v.toList().value(0, v), done = true; }, args,
            [&](const QVariant &) { done = true; });
        QTest::qWaitFor([&] { return done; }, Wait);
        return answer;
    }
    // Looks through the whole record, so it cannot tell a second call of the same name from the
    // first. Use lastCallback() to see the newest arguments.
    bool hasCallback(const QString &name) const
    {
        for (const auto &c : callbacks)
            if (c.first == name)
                return true;
        return false;
    }
    QVariantList lastCallback(const QString &name) const
    {
        // Searches from the newest entry backwards. An empty list means either no such call or a
        // call without arguments.
        for (auto it = callbacks.crbegin(); it != callbacks.crend(); ++it)
            if (it->first == name)
                return it->second;
        return {};
    }

private:
    // Names of the shared objects whose change handler is already connected; so() is the only
    // place that adds to it.
    QSet<QString> m_opened;
};

// The name is the scope, an underscore and the host's stream id. The relay keeps it under the
// scope once more, as "Office_5/Office_5_mobile_user_stream_id5".
QString hostStream()
{
    return "Office_5_mobile_user_stream_id5";
}

QByteArray avcHeader()
{
    // The length has to be given, because the text holds zero bytes and would otherwise end after
    // its first byte. The second byte is 0, which is how the player's handler in the relay test
    // knows a header from a frame.
    return QByteArray("\x17\x00\x00\x00\x00\x01\x42\xC0\x15", 9);
}
// Builds a frame of 5 + 32 = 37 bytes. The tag fills the whole payload, so the last byte names the
// frame: tag 'd' is later seen as "frame:d". The second byte is 1, unlike in the header.
QByteArray videoFrame(bool key, char tag)
{
    return QByteArray(key ? "\x17\x01\x00\x00\x00" : "\x27\x01\x00\x00\x00", 5) + QByteArray(32, tag);
}
} // namespace

// Each test starts a server of its own, so no attendee, block or stream carries over from one to
// the next. Members are declared after the server and are therefore destroyed before it.
class TestStreamingIntegration : public QObject
{
    Q_OBJECT

private slots:
    void connectRefusals_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("candidate as candidate")
            << StreamingTestServer::candidateToken() << 2 << "Office_5" << true;
        QTest::newRow("candidate joins as audience")
            << StreamingTestServer::candidateToken() << 3 << "Office_5" << true;
        // Together with the row above this fixes the direction of the rule: a candidate's token
        // may be used for the lesser audience role, but not for the host's.
        QTest::newRow("candidate claims host")
            << StreamingTestServer::candidateToken() << 1 << "Office_5" << false;
        QTest::newRow("audience claims candidate")
            << StreamingTestServer::audienceToken() << 2 << "Office_5" << false;
        // The token is the host's own, but the test connects each guest with the stream id "g1",
        // which is not the one the host's session belongs to.
        QTest::newRow("host with another stream id")
            << StreamingTestServer::hostToken() << 1 << "Office_5" << false;
        // This row has 96 characters and the next one 95, so both an unknown token and one of a
        // different length are tried.
        QTest::newRow("unknown token") << QString(96, '9') << 3 << "Office_5" << false;
        QTest::newRow("short token") << QString(95, '3') << 3 << "Office_5" << false;
        // The same token and role get in under Office_5 in other tests; here only the scope
        // differs.
        QTest::newRow("other scope") << StreamingTestServer::audienceToken() << 3 << "Office_6" << false;
    }

    void connectRefusals()
    {
        QFETCH(QString, token);
        QFETCH(int, role);
        QFETCH(QString, scope);
        QFETCH(bool, accepted);
        StreamingTestServer t;
        QVERIFY(t.start());
        // The host joins first so that someone is there to look at the attendee list, even when
        // the guest is refused.
        Member host(t, "Host", "mobile_user_stream_id5", 1, t.hostToken());
        QVERIFY(host.waitConnected());
        QVERIFY(!host.nc.clientId().isEmpty());
        Member m(t, "Guest", "g1", role, token, scope);
        if (accepted) {
            QVERIFY(m.waitConnected());
            // The callback may come before or after the connect status, so it is looked for in the
            // record first and then waited for.
            QVERIFY(m.hasCallback("onBWDone") ||
                    QTest::qWaitFor([&] { return m.hasCallback("onBWDone"); }, Wait));
        } else {
            QVERIFY(m.waitRefused());
        }
        // The host always sees who is there.
        QVERIFY(host.waitSynced("user_map"));
        // Two entries are host and guest, one is the host alone. A single look is enough, because
        // the list is opened only after the guest has had its answer.
        QCOMPARE(host.so("user_map")->data().size(), accepted ? 2 : 1);
    }

    void attendeeLimit()
    {
        // The limit is 2, and A and B use it up. All the guests share the stream id "x", so they
        // differ by name and token only.
        StreamingTestServer t(2);
        QVERIFY(t.start());
        Member a(t, "A", "x", 3, t.audienceToken()), b(t, "B", "x", 2, t.candidateToken());
        QVERIFY(a.waitConnected() && b.waitConnected());
        Member c(t, "C", "x", 3, t.audienceToken());
        QVERIFY(c.waitRefused());
        Member host(t, "Host", t.hostStreamId(), 1, t.hostToken()); // the host is not counted
        QVERIFY(host.waitConnected());
        a.nc.close();
        // The size here does include the host: B and the host make 2. The wait is needed because
        // the close reaches the server later; without it D could arrive while A still holds the
        // place and be refused.
        QTRY_COMPARE_WITH_TIMEOUT(t.server->directory().find("Office_5")->size(), 2, Wait);
        Member d(t, "D", "x", 3, t.audienceToken());
        QVERIFY(d.waitConnected());
    }

    void hostReconnectReplacesTheStaleConnection()
    {
        // A host who lost the network may come back before the server has noticed the loss. The
        // test plays this by leaving the first connection open while the second one joins with the
        // same token and stream id.
        StreamingTestServer t;
        QVERIFY(t.start());
        Member aud(t, "A", "mobile_user_stream_id", 3, t.audienceToken());
        Member stale(t, "H", t.hostStreamId(), 1, t.hostToken());
        QVERIFY(aud.waitConnected() && stale.waitConnected());
        QObject streams; // deletes the streams at the end
        auto *pub = new NetStream(&stale.nc, &streams);
        pub->publish(hostStream());
        QCOMPARE(stale.ask("addHostStream", {hostStream(), 0, false}), QVariant(true));
        // The stale connection must really hold the name before the second host arrives, otherwise
        // the takeover would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(t.server->relay().isPublishing("Office_5/" + hostStream()), Wait);

        // The same host session again, from a new network: the old connection closes, the new one
        // takes the name; the stream id stays the host's.
        Member fresh(t, "H", t.hostStreamId(), 1, t.hostToken());
        QVERIFY(fresh.waitConnected());
        QTRY_VERIFY_WITH_TIMEOUT(stale.statuses.contains("NetConnection.Connect.Closed"), Wait);
        BroadcastScope *scope = t.server->directory().find("Office_5");
        // The scope's host has to be the new connection, and a size of 2 means the audience member
        // and the new host, with the old one no longer counted.
        QCOMPARE(scope->host()->clientId, fresh.nc.clientId());
        QCOMPARE(scope->size(), 2);
        auto *again = new NetStream(&fresh.nc, &streams);
        // The spy is created before publish() so that the answer cannot slip past it.
        QSignalSpy status(again, &NetStream::netStatus);
        again->publish(hostStream());
        QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), Wait);
        // Start as the very first status shows that the name was free again. Had the old
        // publication still held it, a second publisher would get BadName, as the relay test
        // checks.
        QCOMPARE(status.first().first().toMap().value("code").toString(), QString("NetStream.Publish.Start"));
        QCOMPARE(fresh.ask("addHostStream", {hostStream(), 0, false}), QVariant(true));
        QVERIFY(aud.waitSynced("live_stream_list"));
        // The entry is stored by stream name, which stays the same across the takeover, so only
        // the client id inside it shows who owns it now.
        QCOMPARE(aud.slot("live_stream_list", hostStream()).value("clientId").toString(),
                 fresh.nc.clientId());
    }

    void streamListsAndBroadcastControl()
    {
        StreamingTestServer t;
        QVERIFY(t.start());
        // The name given here does not appear anywhere: the attendee list shows "Dr. Host" for
        // this member.
        Member host(t, "ignored", "mobile_user_stream_id5", 1, t.hostToken());
        // The spaces around the name are part of the test; the lists must show "Carla".
        Member cand(t, "  Carla ", "mobile_user_stream_idC1", 2, t.candidateToken());
        Member cand2(t, "Chris", "mobile_user_stream_idC2", 2, t.candidateToken());
        Member aud(t, "Ann", "mobile_user_stream_id", 3, t.audienceToken());
        for (Member *m : {&host, &cand, &cand2, &aud})
            QVERIFY(m->waitConnected());
        const QString c1 = "Office_5_mobile_user_stream_idC1", c2 = "Office_5_mobile_user_stream_idC2";

        // Attendees with their roles as text; the host by the session's name.
        QVERIFY(aud.waitSynced("user_map"));
        // Attendees are keyed by client id, while the stream lists further down are keyed by
        // stream name.
        QCOMPARE(aud.slot("user_map", host.nc.clientId()).value("userName").toString(), QString("Dr. Host"));
        QCOMPARE(aud.slot("user_map", host.nc.clientId()).value("userType").toString(), QString("host"));
        QCOMPARE(aud.slot("user_map", cand.nc.clientId()).value("userName").toString(), QString("Carla"));
        QCOMPARE(aud.slot("user_map", cand.nc.clientId()).value("userType").toString(), QString("candidate"));
        QCOMPARE(aud.slot("user_map", aud.nc.clientId()).value("userType").toString(), QString("audience"));

        // Registration: the others' entries appear in the live list.
        QVERIFY(cand.waitSynced("live_stream_list") && host.waitSynced("live_stream_list"));
        QCOMPARE(cand.ask("isHostJoined"), QVariant(true));
        // The second argument is the rotation, and -90 must come out of the list with its sign.
        QCOMPARE(host.ask("addHostStream", {hostStream(), -90, false}), QVariant(true));
        QCOMPARE(cand.ask("addGuestStream", {c1, 90, false}), QVariant(true));
        QCOMPARE(cand2.ask("addGuestStream", {c2, 0, false}), QVariant(true));
        // The call's answer goes to the caller and the list change to another connection, so the
        // change has to be waited for. The client id is part of the same entry and can then be
        // read directly.
        QTRY_COMPARE_WITH_TIMEOUT(cand.slot("live_stream_list", hostStream()).value("rotationAngle").toInt(),
                                  -90, Wait);
        QCOMPARE(cand.slot("live_stream_list", hostStream()).value("clientId").toString(),
                 host.nc.clientId());
        QTRY_COMPARE_WITH_TIMEOUT(host.slot("live_stream_list", c1).value("userName").toString(),
                                  QString("Carla"), Wait);
        QCOMPARE(host.slot("live_stream_list", c1).value("mutedPermanently").toBool(), false);

        // Who may do what: refused calls are answered false and nobody sees a change.
        QVERIFY(aud.waitSynced("broadcast_stream_list") && cand.waitSynced("broadcast_ready_stream_list"));
        // The audience may not register a stream even under a name built from its own id, and a
        // candidate may not register under another candidate's name.
        QCOMPARE(aud.ask("addGuestStream", {"Office_5_mobile_user_stream_id", 0, false}), QVariant(false));
        QCOMPARE(cand.ask("addGuestStream", {c2, 0, false}), QVariant(false));
        QCOMPARE(cand.ask("startBroadcast"), QVariant(false));
        QCOMPARE(aud.ask("stopBroadcast"), QVariant(false));
        QCOMPARE(cand.ask("addCandidateReadyBroadcast", {c1}), QVariant(false));
        QCOMPARE(cand.ask("muteClient", {cand2.nc.clientId(), true}), QVariant(false));
        QCOMPARE(aud.ask("terminateBroadcast"), QVariant(false));
        QCOMPARE(aud.ask("isBroadcastStarted"), QVariant(false));
        // The list was opened before the refused calls, so its history would show any change they
        // caused. The single "clear" is the first report of an empty list.
        QCOMPARE(aud.codes("broadcast_stream_list"), QStringList({"clear"}));
        QVERIFY(!cand2.hasCallback("muteClient"));

        // The ready list's first report comes before the broadcast list's; on air with the host.
        QCOMPARE(cand.so("broadcast_ready_stream_list")->data().keys(), QStringList({hostStream()}));
        // Before this call the host's stream was only in the ready list; going on air is what puts
        // it into the list the audience sees.
        QCOMPARE(host.ask("startBroadcast"), QVariant(true));
        QCOMPARE(aud.ask("isBroadcastStarted"), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(
            aud.slot("broadcast_stream_list", hostStream()).value("streamType").toString(), QString("host"),
            Wait);
        QCOMPARE(aud.slot("broadcast_stream_list", hostStream()).value("streamName").toString(),
                 hostStream());

        // A candidate onto the main panel, then replaced: delete before change.
        host.ask("addCandidateReadyBroadcast", {c1});
        // Waiting for the first candidate makes sure that the next call really replaces someone.
        QTRY_VERIFY_WITH_TIMEOUT(aud.so("broadcast_stream_list")->data().contains(c1), Wait);
        host.ask("addCandidateReadyBroadcast", {c2});
        QTRY_VERIFY_WITH_TIMEOUT(cand.so("broadcast_ready_stream_list")->data().contains(c2), Wait);
        const QStringList ready = cand.codes("broadcast_ready_stream_list");
        // Only the last two entries matter: adding the second candidate must first take out the
        // one before. As c2 has already arrived at this point, the delete before it is in the
        // record as well.
        QCOMPARE(ready.mid(ready.size() - 2), QStringList({"delete:" + c1, "change:" + c2}));
        QCOMPARE(cand.slot("broadcast_ready_stream_list", c2).value("streamType").toString(),
                 QString("candidate"));

        // Mute by the host reaches the candidate and every list; own mute and rotation too.
        host.nc.call("muteClient", {}, {cand2.nc.clientId(), true});
        QTRY_VERIFY_WITH_TIMEOUT(cand2.hasCallback("muteClient"), Wait);
        QCOMPARE(cand2.lastCallback("muteClient"), QVariantList{true});
        QTRY_VERIFY_WITH_TIMEOUT(aud.slot("broadcast_stream_list", c2).value("audioMuted").toBool(), Wait);
        // The flag must show in both lists, since the stream is on the panel and registered as
        // live at the same time.
        QTRY_VERIFY_WITH_TIMEOUT(host.slot("live_stream_list", c2).value("audioMuted").toBool(), Wait);
        // The unmute goes out before the rotation on the same connection. Once the rotation of 90
        // is visible, the unmute must have been handled too, so it is checked below without a
        // wait.
        cand2.nc.call("muteAudioByClient", {}, {false});
        cand2.nc.call("rotateVideo", {}, {90});
        QTRY_COMPARE_WITH_TIMEOUT(aud.slot("broadcast_stream_list", c2).value("rotationAngle").toInt(), 90,
                                  Wait);
        QVERIFY(!aud.slot("broadcast_stream_list", c2).value("audioMuted").toBool());

        // Off the panel and off air.
        host.nc.call("removeCandidateReadyBroadcast", {}, {c2});
        QTRY_VERIFY_WITH_TIMEOUT(!aud.so("broadcast_stream_list")->data().contains(c2), Wait);
        QCOMPARE(host.ask("stopBroadcast"), QVariant(true));
        QTRY_VERIFY_WITH_TIMEOUT(aud.so("broadcast_stream_list")->data().isEmpty(), Wait);
        // The first entry is the opening "clear" and is skipped. The list must have been emptied
        // by deletes alone, with no further reset.
        QVERIFY(!aud.codes("broadcast_stream_list").mid(1).contains("clear"));

        // A candidate who leaves leaves every list.
        const QString leaving = cand.nc.clientId();
        // The client id was copied before the close, so that the check of the attendee list does
        // not depend on what a closed connection still reports.
        cand.nc.close();
        QTRY_VERIFY_WITH_TIMEOUT(!host.so("live_stream_list")->data().contains(c1), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!aud.so("user_map")->data().contains(leaving), Wait);
        // Host, second candidate and audience member remain.
        QCOMPARE(aud.so("user_map")->data().size(), 3);
    }

    void liveRelayAndCameraSwitch()
    {
        StreamingTestServer t;
        QVERIFY(t.start());
        Member host(t, "H", "mobile_user_stream_id5", 1, t.hostToken());
        Member aud(t, "A", "mobile_user_stream_id", 3, t.audienceToken());
        Member cand(t, "C", "mobile_user_stream_idc1", 2, t.candidateToken());
        QVERIFY(host.waitConnected() && aud.waitConnected() && cand.waitConnected());
        QObject streams; // deletes the streams before their connections go

        // Only the own name may be published (the audience has none), and only once.
        auto *wrong = new NetStream(&host.nc, &streams);
        QSignalSpy wrongStatus(wrong, &NetStream::netStatus);
        wrong->publish("Office_5_someone_else");
        QTRY_VERIFY_WITH_TIMEOUT(!wrongStatus.isEmpty(), Wait);
        // The first first() is the first signal and the second is its only argument, the status
        // map.
        QCOMPARE(wrongStatus.first().first().toMap().value("code").toString(),
                 QString("NetStream.Publish.BadName"));
        auto *audience = new NetStream(&aud.nc, &streams);
        QSignalSpy audienceStatus(audience, &NetStream::netStatus);
        audience->publish("Office_5_mobile_user_stream_id");
        QTRY_VERIFY_WITH_TIMEOUT(!audienceStatus.isEmpty(), Wait);
        QCOMPARE(audienceStatus.first().first().toMap().value("code").toString(),
                 QString("NetStream.Publish.BadName"));
        auto *first = new NetStream(&cand.nc, &streams), *second = new NetStream(&cand.nc, &streams);
        QSignalSpy firstStatus(first, &NetStream::netStatus), secondStatus(second, &NetStream::netStatus);
        first->publish("Office_5_mobile_user_stream_idc1");
        // The first stream must have its answer before the second asks, so that the name is
        // certainly taken. Both belong to one connection, which shows that even the owner cannot
        // publish twice.
        QTRY_VERIFY_WITH_TIMEOUT(!firstStatus.isEmpty(), Wait);
        second->publish("Office_5_mobile_user_stream_idc1");
        QTRY_VERIFY_WITH_TIMEOUT(!secondStatus.isEmpty(), Wait);
        QCOMPARE(firstStatus.first().first().toMap().value("code").toString(),
                 QString("NetStream.Publish.Start"));
        QCOMPARE(secondStatus.first().first().toMap().value("code").toString(),
                 QString("NetStream.Publish.BadName"));
        first->close();

        auto *pub = new NetStream(&host.nc, &streams);
        QSignalSpy pubStatus(pub, &NetStream::netStatus);
        pub->publish(hostStream());
        QTRY_VERIFY_WITH_TIMEOUT(!pubStatus.isEmpty(), Wait);
        QCOMPARE(pubStatus.first().first().toMap().value("code").toString(),
                 QString("NetStream.Publish.Start"));
        QCOMPARE(host.ask("addHostStream", {hostStream(), 0, false}), QVariant(true));
        // The player later sees this as "onMetaData": the outer name is an instruction to the
        // server and is not passed on.
        pub->sendData("@setDataFrame", {"onMetaData", QVariantMap{{"width", 160.0}}});
        pub->sendVideo(0, avcHeader());
        pub->sendVideo(10, videoFrame(true, 'a'));
        // Frames a and b go out before anyone is playing, and neither may reach the player that
        // joins afterwards.
        pub->sendVideo(20, videoFrame(false, 'b'));

        // A player joining now: metadata and codec header first, then from the next key frame.
        auto *player = new NetStream(&aud.nc, &streams);
        QStringList got;
        QStringList codes;
        connect(player, &NetStream::netStatus,
                [&](const QVariantMap &i) { codes << i.value("code").toString(); });
        connect(player, &NetStream::dataReceived,
                [&](const QString &h, const QVariantList &) { got << "data:" + h; });
        // A second byte of 0 means the codec header; anything else is noted by its last byte, the
        // tag. The size check keeps short messages from being read past their end.
        connect(player, &NetStream::videoReceived, [&](quint32, const QByteArray &b) {
            got << (b.size() > 1 && b[1] == 0 ? QString("header") : QString("frame:") + b.back());
        });
        player->play(hostStream());
        // Only when the header has arrived is the player surely joined. Frame c is sent after
        // that, so its absence below comes from the wait for a key frame and not from a late join.
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains("NetStream.Play.Start") && got.contains("header"), Wait);
        pub->sendVideo(30, videoFrame(false, 'c'));
        pub->sendVideo(40, videoFrame(true, 'd'));
        pub->sendVideo(50, videoFrame(false, 'e'));
        QTRY_VERIFY_WITH_TIMEOUT(got.contains("frame:e"), Wait);
        // These extra data messages are not part of what is tested, so they are taken out before
        // the order is compared.
        got.removeAll("data:|RtmpSampleAccess");
        // Sent were a, b, c, d, e. The first two came too early, c is no key frame and cannot be
        // decoded on its own, so playing starts with d.
        QCOMPARE(got, QStringList({"data:onMetaData", "header", "frame:d", "frame:e"}));

        // Camera switch: unpublish and publish the same name again; the player stays, the entry stays.
        QVERIFY(aud.waitSynced("live_stream_list"));
        // The list is opened just before this, while the entry exists, so a delete during the
        // switch would be in the record.
        pub->close();
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains("NetStream.Play.UnpublishNotify"), Wait);
        auto *again = new NetStream(&host.nc, &streams);
        again->publish(hostStream());
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains("NetStream.Play.PublishNotify"), Wait);
        // Cleared only after PublishNotify, so that the comparison below holds nothing but the
        // second publication.
        got.clear();
        again->sendVideo(0, avcHeader());
        again->sendVideo(5, videoFrame(false, 'f'));
        again->sendVideo(10, videoFrame(true, 'g'));
        QTRY_VERIFY_WITH_TIMEOUT(got.contains("frame:g"), Wait);
        // The wait for a key frame starts afresh with the new publication: f is dropped, although
        // the player had been receiving frames before the switch.
        QCOMPARE(got, QStringList({"header", "frame:g"}));
        QVERIFY(aud.so("live_stream_list")->data().contains(hostStream()));
        QVERIFY(!aud.codes("live_stream_list").contains("delete:" + hostStream()));
        QVERIFY(!codes.contains("NetStream.Play.Stop"));

        // The publisher's connection goes: the player is stopped.
        host.nc.close();
        // Unlike the unpublish above, the loss of the connection ends playing and also removes the
        // host's entry from the live list.
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains("NetStream.Play.Stop"), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!aud.so("live_stream_list")->data().contains(hostStream()), Wait);
    }

    void chatPermissionsAndBlocks()
    {
        StreamingTestServer t;
        QVERIFY(t.start());
        Member host(t, "H", "mobile_user_stream_id5", 1, t.hostToken());
        Member cand(t, "Carla", "mobile_user_stream_idC", 2, t.candidateToken());
        Member aud(t, " Ann ", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(host.waitConnected() && cand.waitConnected() && aud.waitConnected());
        // Both lists are opened before anything is said or blocked, so the later waits only have
        // to watch for changes.
        QVERIFY(cand.waitSynced("chats") && host.waitSynced("user_map"));

        aud.nc.call("addChatMessage", {}, {"  hello there \n"});
        QTRY_COMPARE_WITH_TIMEOUT(cand.so("chats")->data().size(), 1, Wait);
        // The test does not know the slot's name and takes the only entry there is.
        const QVariantMap msg = cand.so("chats")->data().first().toMap();
        QCOMPARE(msg.value("userName").toString(), QString("Ann"));
        QCOMPARE(msg.value("chatText").toString(), QString("hello there"));
        QVERIFY(msg.contains("chatId"));
        // The time has to arrive as a real date value and not as text or a number.
        QCOMPARE(msg.value("messageTime").typeId(), QMetaType::QDateTime);

        // Public chat off: the others hear of it; the audience's messages are refused.
        QCOMPARE(aud.ask("changeAudienceChatStatus", {false}), QVariant(false));
        QVERIFY(!cand.hasCallback("changeAudienceChatStatus"));
        host.nc.call("changeAudienceChatStatus", {}, {false});
        // The wait covers both receivers, and only then is it checked that the host, who made the
        // change, was not called himself.
        QTRY_VERIFY_WITH_TIMEOUT(aud.hasCallback("changeAudienceChatStatus") &&
                                     cand.hasCallback("changeAudienceChatStatus"),
                                 Wait);
        QCOMPARE(aud.lastCallback("changeAudienceChatStatus"), QVariantList{false});
        QVERIFY(!host.hasCallback("changeAudienceChatStatus"));
        QCOMPARE(aud.ask("addChatMessage", {"refused"}), QVariant(false));
        QCOMPARE(cand.ask("addChatMessage", {"candidates still chat"}), QVariant(true));
        // Two messages: the first one and the candidate's. The refused one must not have been
        // stored.
        QTRY_COMPARE_WITH_TIMEOUT(cand.so("chats")->data().size(), 2, Wait);
        // Chat has to be open again for the next part, or the refusals there would not show the
        // block of a single member. The attendee list call sent after it is waited for, and the
        // server gets the two in that order.
        host.nc.call("changeAudienceChatStatus", {}, {true});
        host.nc.call("changeAttendeeListStatus", {}, {false});
        QTRY_VERIFY_WITH_TIMEOUT(aud.hasCallback("changeAttendeeListStatus"), Wait);
        QCOMPARE(aud.lastCallback("changeAttendeeListStatus"), QVariantList{false});

        // One member blocked: callback to him, the flag in the attendee list, kept across a reconnect.
        QCOMPARE(aud.ask("isIpChatForbidden"), QVariant(false));
        QCOMPARE(cand.ask("changeSingleAudienceChatStatus", {false, aud.nc.clientId()}), QVariant(false));
        host.nc.call("changeSingleAudienceChatStatus", {}, {false, aud.nc.clientId()});
        QTRY_VERIFY_WITH_TIMEOUT(aud.hasCallback("enableSingleAudienceChat"), Wait);
        // The callback carries "may chat", here false, while the flag in the attendee list means
        // the opposite and turns true.
        QCOMPARE(aud.lastCallback("enableSingleAudienceChat"), QVariantList{false});
        QVERIFY(!cand.hasCallback("enableSingleAudienceChat"));
        QTRY_VERIFY_WITH_TIMEOUT(host.slot("user_map", aud.nc.clientId()).value("chatBlocked").toBool(),
                                 Wait);
        QCOMPARE(aud.ask("isIpChatForbidden"), QVariant(true));
        QCOMPARE(aud.ask("addChatMessage", {"blocked"}), QVariant(false));
        aud.nc.close();
        // The same person with the same token, but over a new connection. The block must already
        // hold, and the host lifts it through the new client id.
        Member back(t, "Ann", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(back.waitConnected());
        QCOMPARE(back.ask("isIpChatForbidden"), QVariant(true));
        host.nc.call("changeSingleAudienceChatStatus", {}, {true, back.nc.clientId()});
        QTRY_VERIFY_WITH_TIMEOUT(back.hasCallback("enableSingleAudienceChat"), Wait);
        QCOMPARE(back.ask("addChatMessage", {"free again"}), QVariant(true));
        // The messages are "hello there", the candidate's and "free again"; the two refused ones
        // are missing.
        QTRY_COMPARE_WITH_TIMEOUT(cand.so("chats")->data().size(), 3, Wait);
    }

    void sharedDocument()
    {
        // Declared before the server, so that it is still there when the server is destroyed. The
        // server is given the clock before start().
        SkewedClock clock;
        StreamingTestServer t;
        t.clock = &clock;
        QVERIFY(t.start());
        Member host(t, "H", "mobile_user_stream_id5", 1, t.hostToken());
        Member aud(t, "A", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(host.waitConnected() && aud.waitConnected());
        QVERIFY(aud.waitSynced("shared_document"));
        const QString url = "rtmp://127.0.0.1/cfx/st/mp4:talks/a.mp4";
        QCOMPARE(aud.ask("setSharedDocument", {url, "video", 1}), QVariant(false));
        host.nc.call("setSharedDocument", {}, {url, "video", 1});
        QTRY_VERIFY_WITH_TIMEOUT(!aud.so("shared_document")->data().isEmpty(), Wait);
        // The server picks the slot's name; it is read once here and must stay the same until the
        // document is removed.
        const QString slot = aud.so("shared_document")->data().firstKey();
        QVariantMap r = aud.slot("shared_document", slot);
        QCOMPARE(r.value("url").toString(), url);
        QCOMPARE(r.value("docType").toString(), QString("video"));
        // The position as the record is sent: the real clock may have moved a millisecond or two.
        QVERIFY(qAbs(r.value("startTime").toDouble()) < 0.5);
        QCOMPARE(r.value("paused").toBool(), false);

        // A viewer who comes later starts where the host is.
        clock.skewMs += 1100;
        Member late(t, "L", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(late.waitConnected() && late.waitSynced("shared_document"));
        // The clock was moved by 1100 ms and startTime is in seconds, so a document shared at 0
        // now stands at about 1.1. The margin of 0.1 allows for rounding.
        QVERIFY(late.slot("shared_document", slot).value("startTime").toDouble() >= 1.0);

        const int before = aud.changes.value("shared_document").size();
        host.nc.call("changeSharedDocumentPlayStatus", {}, {true});
        QTRY_VERIFY_WITH_TIMEOUT(aud.slot("shared_document", slot).value("paused").toBool(), Wait);
        // The audience's copy was near 0 until now. Pausing must send the current position along,
        // not only the flag.
        QVERIFY(aud.slot("shared_document", slot).value("startTime").toDouble() >= 1.0);
        host.nc.call("changeSharedDocumentZoom", {}, {2.0});
        QTRY_COMPARE_WITH_TIMEOUT(aud.slot("shared_document", slot).value("zoomFactor").toDouble(), 2.0,
                                  Wait);
        // Pause and zoom make exactly one change each. The zoom came last and has arrived, so both
        // are counted by now.
        QCOMPARE(aud.changes.value("shared_document").size(), before + 2);
        host.nc.call("removeSharedDocument", {}, {});
        QTRY_VERIFY_WITH_TIMEOUT(aud.so("shared_document")->data().isEmpty(), Wait);
        QCOMPARE(aud.codes("shared_document").last(), "delete:" + slot);
    }

    void terminate()
    {
        StreamingSettings base;
        // Passed to the server through its settings, so it has to be set before the server is
        // built. 300 ms is far below the 15 seconds the closes are waited for.
        base.terminateGraceMs = 300;
        StreamingTestServer t(200, base);
        QVERIFY(t.start());
        Member host(t, "H", "mobile_user_stream_id5", 1, t.hostToken());
        Member cand(t, "C", "c", 2, t.candidateToken());
        Member aud(t, "A", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(host.waitConnected() && cand.waitConnected() && aud.waitConnected());
        QCOMPARE(cand.ask("terminateBroadcast"), QVariant(false));
        QCOMPARE(host.ask("terminateBroadcast"), QVariant(true));
        QTRY_VERIFY_WITH_TIMEOUT(
            cand.hasCallback("broadcastTerminated") && aud.hasCallback("broadcastTerminated"), Wait);
        // The host learns the result from the answer to his own call, so the callback goes to the
        // others only. His connection is still closed with theirs.
        QVERIFY(!host.hasCallback("broadcastTerminated"));
        // Nobody is left hanging, and the broadcast takes no one again.
        for (Member *m : {&host, &cand, &aud})
            QTRY_VERIFY_WITH_TIMEOUT(m->statuses.contains("NetConnection.Connect.Closed"), Wait);
        // The same name, stream id and token were accepted at the start of the test, so the
        // refusal comes from the ended broadcast.
        Member again(t, "A", "mobile_user_stream_id", 3, t.audienceToken());
        QVERIFY(again.waitRefused());
    }
};

// The tests need an event loop for sockets and waits but no windows. The moc file is included
// below because the test class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestStreamingIntegration)
#include "tst_streaming_integration.moc"
