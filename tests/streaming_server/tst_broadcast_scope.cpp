/*
 * Checks the rules of a broadcast scope without sockets: participants join directly, calls go in
 * by method name, and what each member would be sent lands in a RecordingSink. init() builds a new
 * scope with a host, two candidates and an audience member before each test. The usual path is to
 * subscribe, reset the sinks, make a call and compare the ordered changes and deletes or the last
 * value of a slot. Time comes from a hand-moved clock that init() does not set back, so tests rely
 * on differences, not on absolute times. Tests that need other settings or the directory build
 * their own scope.
 */
#include "core/BroadcastDirectory.h"
#include "core/BroadcastScope.h"

#include <QTest>

namespace {
// Time stands still until a test adds milliseconds to now, so rate limits and play times give
// exact results. Scopes get a pointer to it, so it has to outlive them.
class ManualClock : public ServerClock
{
public:
    qint64 now = 1000;
    qint64 nowMs() const override { return now; }
};

// One sendSharedObject() call. The events stay grouped, so a test can tell one message with two
// events from two messages with one each.
struct Sent
{
    QString so;
    QList<SharedObjectEvent> events;
};

// Stands in for a member's connection and keeps what the scope sends, in order. join() is given
// its address, so one sink belongs to one participant in these tests.
class RecordingSink : public ParticipantSink
{
public:
    QList<Sent> objects;
    QList<QPair<QString, QVariantList>> callbacks;
    bool closing = false;

    // The unnamed number is dropped, so no test here checks it.
    void sendSharedObject(const QString &name, quint32, const QList<SharedObjectEvent> &events) override
    {
        objects.append({name, events});
    }
    void sendCallback(const QString &name, const QVariantList &args) override
    {
        callbacks.append({name, args});
    }
    // Only notes the request. The participant stays in the scope until the test itself calls
    // leave(), as terminate() does.
    void closeSoon() override { closing = true; }
    void replace() override { replaced = true; }
    bool replaced = false;

    // "change:slot" / "delete:slot" / "clear" for one shared object, in order.
    QStringList codes(const QString &so) const
    {
        // Other event types are skipped. A first report of UseSuccess, Clear and four changes
        // therefore reads as five codes: "clear" and four "change:" entries.
        QStringList out;
        for (const Sent &s : objects) {
            if (s.so != so)
                continue;
            for (const SharedObjectEvent &e : s.events) {
                if (e.type == SharedObjectEvent::Change)
                    out << "change:" + e.name;
                else if (e.type == SharedObjectEvent::Remove)
                    out << "delete:" + e.name;
                else if (e.type == SharedObjectEvent::Clear)
                    out << "clear";
            }
        }
        return out;
    }
    // Searches the newest message first and, inside it, the newest event first. Deletes are passed
    // over, so a removed slot still gives its last value; use codes() to check a removal. The map
    // is empty if the slot was not changed since the last reset().
    QVariantMap lastValue(const QString &so, const QString &slot) const
    {
        for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
            if (it->so != so)
                continue;
            for (auto e = it->events.crbegin(); e != it->events.crend(); ++e) {
                if (e->name == slot && e->type == SharedObjectEvent::Change)
                    return e->value.toMap();
            }
        }
        return {};
    }
    // Forgets messages only. closing and replaced keep their values, which is why init() clears
    // closing separately.
    void reset()
    {
        objects.clear();
        callbacks.clear();
    }
};

// The session data a scope is created from. scopeId and a stream id joined by "_" form a stream
// name, so id "c1" gives "Office_5_c1". hostStreamId decides which id belongs to the host, even
// before he has joined.
SessionInfo session(int limit = 10)
{
    SessionInfo s;
    s.role = 1;
    s.scopeId = "Office_5";
    s.broadcastId = "5";
    s.attendeeLimit = limit;
    s.allowPublicChats = true;
    s.allowPublicAttendeeList = true;
    s.hostDisplayName = "Dr. Host";
    s.hostStreamId = "mobile_user_stream_id5";
    return s;
}

const QString HostToken = QString(96, '1');
// Bound as references, so a QString constant defined in another source file is not read during
// static initialisation, when it might not be built yet.
const QString &Live = BroadcastScope::LiveStreams;
const QString &Ready = BroadcastScope::ReadyStreams;
const QString &OnAir = BroadcastScope::BroadcastStreams;
} // namespace

class TestBroadcastScope : public QObject
{
    Q_OBJECT

    ManualClock clock;
    StreamingSettings settings;
    // Replaced by init() before each test, which also ends the Participant pointers below. They
    // come from join() and must not be used once their scope is replaced.
    std::unique_ptr<BroadcastScope> scope;
    RecordingSink hostSink, candSink, cand2Sink, audSink;
    Participant *host = nullptr, *cand = nullptr, *cand2 = nullptr, *aud = nullptr;

    // The key is what a member is recognised by after a reconnect; it falls back to the name as
    // passed in, before trimming. No token is given, so init() joins the host by a direct call
    // instead.
    Participant *join(int role, const QString &name, const QString &streamId, RecordingSink &sink,
                      const QString &key = {})
    {
        return scope->join({role, name, streamId, key.isEmpty() ? name : key, &sink});
    }

    // Each first subscription sends the current content at once, so tests that count events reset
    // the sinks afterwards. A failing QVERIFY returns from this helper only: the test is marked
    // failed but still runs on.
    void subscribeAll(const QString &so)
    {
        for (Participant *p : {host, cand, cand2, aud})
            QVERIFY(scope->subscribe(p->clientId, so));
    }

    // Reads the client id from p, so p has to be a current member. After a leave(), call through
    // someone who is still there.
    BroadcastScope::CallResult call(Participant *p, const QString &m, const QVariantList &args = {})
    {
        return scope->call(p->clientId, m, args);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row cannot
    // see what an earlier row did to the scope.
    void init()
    {
        // Back to the defaults first, because chatHistoryIsBounded() changes this member and the
        // next scope would otherwise be built with its limits.
        settings = StreamingSettings();
        scope = std::make_unique<BroadcastScope>(session(), settings, &clock);
        // The sinks are members and live on from test to test, so what earlier tests recorded has
        // to be emptied here.
        for (RecordingSink *s : {&hostSink, &candSink, &cand2Sink, &audSink}) {
            s->reset();
            s->closing = false;
        }
        // "ignored" must lose against the session's hostDisplayName. The token is what later lets
        // the same host session replace this connection.
        host =
            scope->join({Participant::Host, "ignored", "mobile_user_stream_id5", "h", &hostSink, HostToken});
        // The spaces around the name are there for usersAndFirstReport(), which expects plain
        // "Carla".
        cand = join(Participant::Candidate, "  Carla  ", "c1", candSink);
        cand2 = join(Participant::Candidate, "Chris", "c2", cand2Sink);
        // The 80 letters must exceed maxNameLength for the cut to show. The name differs from the
        // key on purpose: blockedMemberStaysBlockedAcrossReconnect() comes back with the same key
        // under another name.
        aud = join(Participant::Audience, QString(80, 'a'), "mobile_user_stream_id", audSink, "1.2.3.4/Ann");
    }

    void usersAndFirstReport()
    {
        QCOMPARE(host->userName, QString("Dr. Host"));
        QCOMPARE(cand->userName, QString("Carla"));
        QCOMPARE(aud->userName.size(), settings.maxNameLength);
        QCOMPARE(cand->streamName, QString("Office_5_c1"));
        QCOMPARE(host->streamName, QString("Office_5_mobile_user_stream_id5"));
        QVERIFY(aud->streamName.isEmpty()); // the audience never publishes
        QVERIFY(scope->subscribe(aud->clientId, BroadcastScope::Users));
        QCOMPARE(audSink.objects.size(), 1);
        const QList<SharedObjectEvent> &ev = audSink.objects[0].events;
        // UseSuccess and Clear, then one change for each of the four members. Clear has to come
        // before the changes, or a client would wipe the entries it has just received.
        QCOMPARE(ev.size(), 2 + 4);
        QCOMPARE(ev[0].type, SharedObjectEvent::UseSuccess);
        QCOMPARE(ev[1].type, SharedObjectEvent::Clear);
        const QVariantMap entry = audSink.lastValue(BroadcastScope::Users, cand->clientId);
        QCOMPARE(entry.value("userType").toString(), QString("candidate"));
        QCOMPARE(entry.value("id").toString(), cand->clientId);
        QCOMPARE(entry.value("chatBlocked").toBool(), false);
        QVERIFY(!scope->subscribe(aud->clientId, "no_such_object"));
        // A use of an object already held sends nothing again.
        QVERIFY(scope->subscribe(aud->clientId, BroadcastScope::Users));
        QCOMPARE(audSink.objects.size(), 1);

        // A later join is a change; a leave a delete.
        audSink.reset();
        RecordingSink other;
        Participant *late = join(Participant::Audience, "Late", "x", other);
        // Copied because the participant ends with the leave, while the id is still needed for the
        // comparison.
        const QString lateId = late->clientId;
        scope->leave(lateId);
        QCOMPARE(audSink.codes(BroadcastScope::Users), QStringList({"change:" + lateId, "delete:" + lateId}));
    }

    // An empty refusal means admitted. The rows run against the members from init(): the host,
    // candidates "c1" and "c2", and an audience member with the default id. other is a token that
    // none of them joined with.
    void admission_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("streamId");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("replacesHost");
        const QString other(96, '4');
        // Same id and same token as the connected host, so this is taken as his reconnect. Two
        // rows down the id is the same but the token is not, and the newcomer is refused instead.
        QTest::newRow("host's reconnect") << 1 << "mobile_user_stream_id5" << HostToken << "" << true;
        QTest::newRow("host with another id")
            << 1 << "mobile_user_stream_id6" << HostToken << "not the host's stream id" << false;
        QTest::newRow("other host session")
            << 1 << "mobile_user_stream_id5" << other << "host already connected" << false;
        QTest::newRow("candidate with the host's id")
            << 2 << "mobile_user_stream_id5" << other << "the host's stream id" << false;
        QTest::newRow("audience with the host's id")
            << 3 << "mobile_user_stream_id5" << other << "the host's stream id" << false;
        QTest::newRow("candidate with a taken id") << 2 << "c1" << other << "stream id taken" << false;
        QTest::newRow("candidate with a new id") << 2 << "c3" << other << "" << false;
        // A candidate holds "c1", yet this is admitted: an audience member gets no stream name, so
        // his id cannot clash with a published stream.
        QTest::newRow("audience with a candidate's id") << 3 << "c1" << other << "" << false;
        // The audience member from init() already has this id. Viewers may share it, whereas two
        // candidates may not share theirs.
        QTest::newRow("audience with the default id") << 3 << "mobile_user_stream_id" << other << "" << false;
    }

    void admission()
    {
        QFETCH(int, role);
        QFETCH(QString, streamId);
        QFETCH(QString, token);
        QFETCH(QString, refusal);
        QFETCH(bool, replacesHost);
        RecordingSink sink;
        // admission() only decides and joins nobody, so the request may carry a sink that lives no
        // longer than this test.
        const BroadcastScope::Admission a = scope->admission({role, "N", streamId, "k", &sink, token});
        QCOMPARE(a.refusal, refusal);
        // On a reconnect the answer names the very participant to be replaced; for all other rows,
        // admitted or refused, it is null.
        QCOMPARE(a.replaces, replacesHost ? host : nullptr);
    }

    void admissionWithoutHostAndLimits()
    {
        // The host's id is the sessions', not the first comer's.
        auto empty = std::make_unique<BroadcastScope>(session(1), settings, &clock);
        RecordingSink s1, s2;
        // No host is connected here, and the wrong id is still refused, since it is compared with
        // the session's hostStreamId.
        QCOMPARE(empty->admission({Participant::Host, "", "x", "h", &s1, HostToken}).refusal,
                 QString("not the host's stream id"));
        QCOMPARE(empty->admission({Participant::Candidate, "", "mobile_user_stream_id5", "c", &s1}).refusal,
                 QString("the host's stream id"));
        // One audience member uses up the limit of 1, so the candidate that follows is turned
        // away. Viewers and candidates count against the same limit.
        empty->join({Participant::Audience, "a", "a", "a", &s2});
        QCOMPARE(empty->admission({Participant::Candidate, "", "c", "c", &s1}).refusal,
                 QString("attendee limit reached"));
        // The host is not counted.
        QVERIFY(empty->admission({Participant::Host, "", "mobile_user_stream_id5", "h", &s1, HostToken})
                    .refusal.isEmpty());
    }

    void registrationFillsTheLists()
    {
        subscribeAll(Live);
        subscribeAll(Ready);
        // Drops the first reports of both lists, so the codes below hold only what the
        // registrations cause.
        candSink.reset();
        // The arguments are the caller's own stream name, the rotation angle and the muted flag;
        // 90 and false come back in the entry checked below.
        QCOMPARE(call(host, "addHostStream", {host->streamName, 90, false}).value, QVariant(true));
        QCOMPARE(call(cand, "addGuestStream", {cand->streamName, -90, false}).value, QVariant(true));
        QCOMPARE(candSink.codes(Live),
                 QStringList({"change:" + host->streamName, "change:" + cand->streamName}));
        const QVariantMap e = candSink.lastValue(Live, host->streamName);
        QCOMPARE(e.value("userName").toString(), QString("Dr. Host"));
        QCOMPARE(e.value("clientId").toString(), host->clientId);
        QCOMPARE(e.value("rotationAngle").toInt(), 90);
        QCOMPARE(e.value("audioMuted").toBool(), false);
        QCOMPARE(e.value("mutedPermanently").toBool(), false);
        // The host is on the ready list from his registration on; candidates are not.
        QCOMPARE(candSink.codes(Ready), QStringList({"change:" + host->streamName}));
        // The ready list marks what kind of stream an entry is, so viewers can tell the host from
        // a candidate; candidateOnAirAndReplaced() checks the other value.
        QCOMPARE(candSink.lastValue(Ready, host->streamName).value("streamType").toString(), QString("host"));

        // Leaving takes the entries with it.
        candSink.reset();
        scope->leave(cand2->clientId);
        scope->leave(host->clientId);
        QCOMPARE(candSink.codes(Live), QStringList({"delete:" + host->streamName}));
        QCOMPARE(candSink.codes(Ready), QStringList({"delete:" + host->streamName}));
        QCOMPARE(call(cand, "isHostJoined").value, QVariant(false));
    }

    // Qt Test calls this once, before init() has made the participants for the rows. Client ids
    // are therefore not known here and appear as the placeholders AUD and CAND; OWN stands for the
    // caller's stream name.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        // 0 host, 1 candidate, 3 audience; stream names are filled in by the test.
        QTest::newRow("guest stream by audience") << 3 << "addGuestStream" << QVariantList{"OWN", 0, false};
        QTest::newRow("guest stream by host") << 0 << "addGuestStream" << QVariantList{"OWN", 0, false};
        QTest::newRow("host stream by candidate") << 1 << "addHostStream" << QVariantList{"OWN", 0, false};
        // This name belongs to the second candidate. The caller has the right role, so the row
        // shows that the name itself is checked against its owner.
        QTest::newRow("someone else's stream")
            << 1 << "addGuestStream" << QVariantList{"Office_5_c2", 0, false};
        QTest::newRow("start by candidate") << 1 << "startBroadcast" << QVariantList{};
        QTest::newRow("stop by audience") << 3 << "stopBroadcast" << QVariantList{};
        QTest::newRow("terminate by candidate") << 1 << "terminateBroadcast" << QVariantList{};
        QTest::newRow("on air by candidate")
            << 1 << "addCandidateReadyBroadcast" << QVariantList{"Office_5_c1"};
        QTest::newRow("off air by audience")
            << 3 << "removeCandidateReadyBroadcast" << QVariantList{"Office_5_c1"};
        // The host may make this call, but no registered stream has that name.
        QTest::newRow("on air unknown name")
            << 0 << "addCandidateReadyBroadcast" << QVariantList{"Office_5_zz"};
        QTest::newRow("mute others by candidate") << 1 << "muteClient" << QVariantList{"AUD", true};
        // A text is not taken as a flag. Calls with a wrong argument type are refused rather than
        // converted.
        QTest::newRow("mute with bad flag") << 0 << "muteClient" << QVariantList{"AUD", "yes"};
        QTest::newRow("permission by candidate") << 1 << "changeAudienceChatStatus" << QVariantList{false};
        QTest::newRow("list permission by audience")
            << 3 << "changeAttendeeListStatus" << QVariantList{false};
        QTest::newRow("block by candidate")
            << 1 << "changeSingleAudienceChatStatus" << QVariantList{false, "AUD"};
        // The host may block chat for audience members only; the id given here is valid but
        // belongs to a candidate.
        QTest::newRow("block a candidate")
            << 0 << "changeSingleAudienceChatStatus" << QVariantList{false, "CAND"};
        QTest::newRow("document by candidate") << 1 << "setSharedDocument" << QVariantList{"u", "image", 1};
        QTest::newRow("document bad type") << 0 << "setSharedDocument" << QVariantList{"u", "exe", 1};
        QTest::newRow("document bad zoom") << 0 << "setSharedDocument" << QVariantList{"u", "image", -1};
        QTest::newRow("pause by audience") << 3 << "changeSharedDocumentPlayStatus" << QVariantList{true};
        // The caller is the host and the flag is good, but a new scope has no document to pause.
        QTest::newRow("pause without document")
            << 0 << "changeSharedDocumentPlayStatus" << QVariantList{true};
        QTest::newRow("zoom by candidate") << 1 << "changeSharedDocumentZoom" << QVariantList{2};
        QTest::newRow("remove by audience") << 3 << "removeSharedDocument" << QVariantList{};
        QTest::newRow("rotate by audience") << 3 << "rotateVideo" << QVariantList{90};
        // Text that would convert to 90 is still refused, because the angle has to arrive as a
        // number.
        QTest::newRow("rotate not a number") << 1 << "rotateVideo" << QVariantList{"90"};
        // Nothing is left of this message after trimming, so it counts as empty.
        QTest::newRow("empty chat") << 1 << "addChatMessage" << QVariantList{" \n\t "};
        QTest::newRow("chat not text") << 1 << "addChatMessage" << QVariantList{42};
    }

    void refusalsChangeNothing()
    {
        QFETCH(int, who);
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        // 0 is the host and 1 the first candidate; any other number falls through to the audience
        // member, for which the rows use 3.
        Participant *p = who == 0 ? host : who == 1 ? cand : aud;
        // args is this test's own copy of the row, so the placeholders can be overwritten in
        // place.
        for (QVariant &a : args) {
            if (a == QVariant("OWN"))
                a = p->streamName;
            else if (a == QVariant("AUD"))
                a = aud->clientId;
            else if (a == QVariant("CAND"))
                a = cand->clientId;
        }
        // All four members hold all six objects, so a stray change to any of them reaches at least
        // one sink. The reset below comes after this, or the first reports would be taken for
        // changes.
        for (const QString &so : {Live, Ready, OnAir, BroadcastScope::Chats, BroadcastScope::Users,
                                  BroadcastScope::SharedDocument})
            subscribeAll(so);
        for (RecordingSink *s : {&hostSink, &candSink, &cand2Sink, &audSink})
            s->reset();
        const auto r = call(p, method, args);
        // The value alone is not enough: a query such as isBroadcastStarted also answers false
        // when it succeeds. The status is what marks a refusal.
        QCOMPARE(r.status, BroadcastScope::CallResult::Refused);
        QCOMPARE(r.value, QVariant(false));
        for (RecordingSink *s : {&hostSink, &candSink, &cand2Sink, &audSink}) {
            QVERIFY(s->objects.isEmpty());
            QVERIFY(s->callbacks.isEmpty());
        }
        // These two look at the scope's own state, which a refused call could have changed without
        // sending anything.
        QVERIFY(!scope->isTerminated());
        QCOMPARE(call(aud, "isBroadcastStarted").value, QVariant(false));
    }

    void unknownCall()
    {
        // Even the host gets Unknown for a name the scope does not handle. It is kept apart from
        // Refused, which means a known call that was not allowed.
        QCOMPARE(call(host, "getNumberOfClients").status, BroadcastScope::CallResult::Unknown);
    }

    // Walks one scope through several phases, each building on the state the one before left
    // behind. The order of the calls therefore matters, and audSink is reset between phases so
    // that each comparison starts empty.
    void candidateOnAirAndReplaced()
    {
        subscribeAll(Ready);
        subscribeAll(OnAir);
        // Both kinds of stream have to be registered first: startBroadcast is refused without the
        // host's, and only a known stream name can be put on the main panel.
        call(host, "addHostStream", {host->streamName, 0, false});
        call(cand, "addGuestStream", {cand->streamName, 0, false});
        call(cand2, "addGuestStream", {cand2->streamName, 0, false});
        QCOMPARE(call(host, "startBroadcast").value, QVariant(true));
        QCOMPARE(call(aud, "isBroadcastStarted").value, QVariant(true));
        audSink.reset();
        QCOMPARE(call(host, "addCandidateReadyBroadcast", {cand->streamName}).value, QVariant(true));
        // Adding the candidate who is already there succeeds but sends nothing, which is why the
        // list below has one change for him and not two.
        QCOMPARE(call(host, "addCandidateReadyBroadcast", {cand->streamName}).value, QVariant(true));
        // Replacing: the old one's delete comes before the new one's change, in one message.
        QCOMPARE(call(host, "addCandidateReadyBroadcast", {cand2->streamName}).value, QVariant(true));
        QCOMPARE(audSink.codes(Ready),
                 QStringList({"change:" + cand->streamName, "delete:" + cand->streamName,
                              "change:" + cand2->streamName}));
        // Delete and change travel together, so a viewer does not see the panel empty between the
        // two candidates.
        QCOMPARE(audSink.objects.last().events.size(), 2);
        // While the broadcast runs, both lists change in step. The host is in neither result
        // because his entries were sent before the reset.
        QCOMPARE(audSink.codes(OnAir), audSink.codes(Ready));
        QCOMPARE(audSink.lastValue(OnAir, cand2->streamName).value("streamType").toString(),
                 QString("candidate"));

        // Off the main panel, then stop and start again: the host goes on air alone.
        audSink.reset();
        // The first candidate was replaced above and is no longer on the panel, so removing him is
        // refused; only the second one can be taken off.
        QCOMPARE(call(host, "removeCandidateReadyBroadcast", {cand->streamName}).status,
                 BroadcastScope::CallResult::Refused);
        QCOMPARE(call(host, "removeCandidateReadyBroadcast", {cand2->streamName}).value, QVariant(true));
        QCOMPARE(call(host, "stopBroadcast").value, QVariant(true));
        QCOMPARE(call(host, "startBroadcast").value, QVariant(true));
        // One code for each of the three calls: the removal deletes the candidate, the stop
        // deletes the host, and the start brings the host back alone because the panel is empty by
        // then.
        QCOMPARE(audSink.codes(OnAir),
                 QStringList({"delete:" + cand2->streamName, "delete:" + host->streamName,
                              "change:" + host->streamName}));

        // A candidate on the main panel before the start goes on air with the host.
        call(host, "stopBroadcast");
        // Off air, this fills only the ready list. The on-air entry comes with the start below,
        // host first and candidate second.
        call(host, "addCandidateReadyBroadcast", {cand->streamName});
        audSink.reset();
        call(host, "startBroadcast");
        QCOMPARE(audSink.codes(OnAir),
                 QStringList({"change:" + host->streamName, "change:" + cand->streamName}));
        // The candidate leaving takes him off both lists.
        audSink.reset();
        const QString candStream = cand->streamName; // the participant goes with the leave
        scope->leave(cand->clientId);
        QCOMPARE(audSink.codes(OnAir), QStringList({"delete:" + candStream}));
        QCOMPARE(audSink.codes(Ready), QStringList({"delete:" + candStream}));
    }

    // A broadcast cannot go on without its host: when he leaves, the candidate is taken off air
    // too, and the broadcast counts as stopped.
    void hostLeavingOnAirTakesTheBroadcastOffAir()
    {
        subscribeAll(OnAir);
        call(host, "addHostStream", {host->streamName, 0, false});
        call(cand, "addGuestStream", {cand->streamName, 0, false});
        call(host, "addCandidateReadyBroadcast", {cand->streamName});
        call(host, "startBroadcast");
        audSink.reset();
        scope->leave(host->clientId);
        QCOMPARE(audSink.codes(OnAir),
                 QStringList({"delete:" + cand->streamName, "delete:" + host->streamName}));
        // Looks at the object's content and not only at what was sent, so a late subscriber would
        // also find nobody on air.
        QVERIFY(scope->sharedObject(OnAir)->entries().isEmpty());
        QCOMPARE(call(aud, "isBroadcastStarted").value, QVariant(false));
    }

    // init() has joined the host, but he has not called addHostStream, so there is nothing to put
    // on air. Being connected is not enough.
    void startNeedsTheHostStream()
    {
        QCOMPARE(call(host, "startBroadcast").status, BroadcastScope::CallResult::Refused);
    }

    // The setup puts the candidate into all three lists: the live list by his registration, the
    // ready list by the host's call and the on-air list by the start. A change that misses one
    // list shows up in the loops below.
    void muteAndRotateUpdateEveryList()
    {
        subscribeAll(Live);
        subscribeAll(Ready);
        subscribeAll(OnAir);
        call(host, "addHostStream", {host->streamName, 0, false});
        call(cand, "addGuestStream", {cand->streamName, 0, false});
        call(host, "addCandidateReadyBroadcast", {cand->streamName});
        call(host, "startBroadcast");
        for (RecordingSink *s : {&hostSink, &candSink, &cand2Sink, &audSink})
            s->reset();
        QCOMPARE(call(host, "muteClient", {cand->clientId, true}).value, QVariant(true));
        // The callback goes to the muted client, who has to silence his microphone himself; others
        // learn of it from the lists, as the second candidate's empty callbacks show.
        QCOMPARE(candSink.callbacks.size(), 1);
        QCOMPARE(candSink.callbacks[0].first, QString("muteClient"));
        QCOMPARE(candSink.callbacks[0].second, QVariantList{true});
        QVERIFY(cand2Sink.callbacks.isEmpty());
        for (const QString &so : {Live, Ready, OnAir})
            QCOMPARE(audSink.lastValue(so, cand->streamName).value("audioMuted").toBool(), true);

        // The candidate may lift the host's mute on his own, and the flag is cleared in all three
        // lists.
        call(cand, "muteAudioByClient", {false});
        // Fractions are cut toward zero, so -90.7 becomes -90, where rounding would give -91. The
        // sign is kept and not turned into 270.
        call(cand, "rotateVideo", {-90.7});
        for (const QString &so : {Live, Ready, OnAir}) {
            QCOMPARE(audSink.lastValue(so, cand->streamName).value("audioMuted").toBool(), false);
            QCOMPARE(audSink.lastValue(so, cand->streamName).value("rotationAngle").toInt(), -90);
        }
        // Full turns are taken off: 450 - 360 = 90.
        call(host, "rotateVideo", {450});
        QCOMPARE(audSink.lastValue(OnAir, host->streamName).value("rotationAngle").toInt(), 90);
    }

    void chat()
    {
        subscribeAll(BroadcastScope::Chats);
        audSink.reset();
        // Two spaces, then 50 letters more than allowed. Trimming has to come before the cut:
        // cutting first would spend two places on the leading spaces and leave maxChatLength - 2
        // letters.
        const QString longText = "  " + QString(settings.maxChatLength + 50, 'x') + "  ";
        QCOMPARE(call(aud, "addChatMessage", {"  hello  "}).value, QVariant(true));
        QCOMPARE(call(host, "addChatMessage", {longText}).value, QVariant(true));
        QCOMPARE(audSink.objects.size(), 2);
        const SharedObjectEvent first = audSink.objects[0].events[0];
        const QVariantMap m = first.value.toMap();
        QCOMPARE(m.value("chatText").toString(), QString("hello"));
        QCOMPARE(m.value("userName").toString(), aud->userName);
        // The time is sent as a date value, not as text, so clients can format it themselves.
        QCOMPARE(m.value("messageTime").typeId(), QMetaType::QDateTime);
        const QVariantMap m2 = audSink.objects[1].events[0].value.toMap();
        QCOMPARE(m2.value("userName").toString(), QString("Dr. Host"));
        QCOMPARE(m2.value("chatText").toString().size(), settings.maxChatLength);
        QVERIFY(m.value("chatId") != m2.value("chatId"));
        // A message is stored under its own id as the slot name, so two messages from the same
        // person do not overwrite each other.
        QCOMPARE(first.name, m.value("chatId").toString());

        // A burst, then the rate holds; time gives tokens back.
        int accepted = 0;
        // The clock stands still, so no allowance comes back during the loop, and chatBurst has to
        // be below 20 for the limit to be reached. The audience member and the host have each
        // chatted already; that the candidate still gets the full burst shows the allowance is
        // counted per member.
        for (int i = 0; i < 20; ++i)
            accepted += call(cand, "addChatMessage", {"spam"}).status == BroadcastScope::CallResult::Done;
        QCOMPARE(accepted, settings.chatBurst);
        // Two seconds have to restore at least one message for this to pass.
        clock.now += 2000;
        QCOMPARE(call(cand, "addChatMessage", {"again"}).value, QVariant(true));

        // Audience chat off: audience refused, candidates still chat; callbacks to all but the host.
        QCOMPARE(call(host, "changeAudienceChatStatus", {false}).value, QVariant(true));
        QVERIFY(hostSink.callbacks.isEmpty());
        for (RecordingSink *s : {&candSink, &cand2Sink, &audSink})
            QCOMPARE(s->callbacks.last(),
                     qMakePair(QString("changeAudienceChatStatus"), QVariantList{false}));
        QCOMPARE(call(aud, "addChatMessage", {"hi"}).status, BroadcastScope::CallResult::Refused);
        // The second candidate has not written yet, so his allowance is full and the rate limit
        // cannot disturb the result.
        QCOMPARE(call(cand2, "addChatMessage", {"hi"}).value, QVariant(true));
        call(host, "changeAttendeeListStatus", {false});
        QCOMPARE(audSink.callbacks.last(),
                 qMakePair(QString("changeAttendeeListStatus"), QVariantList{false}));
    }

    void chatHistoryIsBounded()
    {
        // Both limits are set before the scope is built. The burst of 100 lets five messages
        // through while the clock stands still, so only the history limit is at work.
        settings.maxChatHistory = 3;
        settings.chatBurst = 100;
        scope = std::make_unique<BroadcastScope>(session(), settings, &clock);
        RecordingSink s;
        // The members from init() belonged to the scope just replaced, so this one needs a host of
        // its own. join() takes him with the id "h", though admission() would refuse it.
        Participant *h = scope->join({Participant::Host, "", "h", "h", &s});
        for (int i = 0; i < 5; ++i)
            scope->call(h->clientId, "addChatMessage", {QString::number(i)});
        // Slots are named by message ids, which count from 1, while the texts run from 0 to 4.
        // After five messages with room for three, ids 1 and 2 are gone.
        QCOMPARE(scope->sharedObject(BroadcastScope::Chats)->entries().keys(), QStringList({"3", "4", "5"}));
    }

    void blockedMemberStaysBlockedAcrossReconnect()
    {
        subscribeAll(BroadcastScope::Users);
        QCOMPARE(call(aud, "isIpChatForbidden").value, QVariant(false));
        // The flag says whether chat is allowed, so false blocks. The user entry holds the
        // opposite sense: false here gives chatBlocked true there.
        QCOMPARE(call(host, "changeSingleAudienceChatStatus", {false, aud->clientId}).value, QVariant(true));
        QCOMPARE(audSink.callbacks.last(),
                 qMakePair(QString("enableSingleAudienceChat"), QVariantList{false}));
        // Only the blocked member gets the callback; the others see the block through his entry in
        // the user list.
        QVERIFY(candSink.callbacks.isEmpty());
        QCOMPARE(candSink.lastValue(BroadcastScope::Users, aud->clientId).value("chatBlocked").toBool(),
                 true);
        QCOMPARE(call(aud, "isIpChatForbidden").value, QVariant(true));
        QCOMPARE(call(aud, "addChatMessage", {"hi"}).status, BroadcastScope::CallResult::Refused);

        // Back with a new connection: still blocked; another member is not.
        scope->leave(aud->clientId);
        RecordingSink again, otherSink;
        // Name, stream id and client id are all new and only the key is the same, so it is the key
        // that carries the block. Bob's key shares the part before the slash and is not blocked.
        Participant *back = scope->join({Participant::Audience, "Ann", "x", "1.2.3.4/Ann", &again});
        Participant *other = scope->join({Participant::Audience, "Bob", "x", "1.2.3.4/Bob", &otherSink});
        QCOMPARE(scope->call(back->clientId, "isIpChatForbidden", {}).value, QVariant(true));
        QCOMPARE(scope->call(other->clientId, "isIpChatForbidden", {}).value, QVariant(false));
        QCOMPARE(back->userEntry().value("chatBlocked").toBool(), true);
        // The unblock names the new client id, yet it clears what the old connection caused,
        // because both ids lead to the same key.
        scope->call(host->clientId, "changeSingleAudienceChatStatus", {true, back->clientId});
        QCOMPARE(scope->call(back->clientId, "isIpChatForbidden", {}).value, QVariant(false));
        QCOMPARE(scope->call(back->clientId, "addChatMessage", {"hi"}).value, QVariant(true));
    }

    // A storm of joins and leaves reaches each holder of "user_map" as one
    // change list per interval; a member who takes the list meanwhile gets
    // every entry at once and then only what changed after, ending with the
    // same entries as one who held it all along.
    void userListChangesAreBatched()
    {
        int scheduled = 0;
        // The scheduler only counts the requests. The test takes the place of the timer and calls
        // flushBatched() itself, so it decides when an interval ends.
        scope->setBatchScheduler([&] { ++scheduled; });
        QVERIFY(scope->subscribe(aud->clientId, BroadcastScope::Users));
        audSink.reset();
        RecordingSink s1, s2, s3;
        const QString a = join(Participant::Audience, "A", "x", s1)->clientId;
        QCOMPARE(scheduled, 1); // the first goes at once
        QCOMPARE(audSink.codes(BroadcastScope::Users), QStringList{"change:" + a});
        const QString b = join(Participant::Audience, "B", "x", s2)->clientId;
        scope->leave(a);
        // Taken while changes are waiting: his first report already has B and no longer has A, so
        // neither of these may be sent to him again.
        QVERIFY(scope->subscribe(cand->clientId, BroadcastScope::Users));
        QCOMPARE(call(host, "changeSingleAudienceChatStatus", {false, b}).value, QVariant(true));
        // B's join, A's leave and B's block are all still waiting: the viewer has only the message
        // about A's join, and no second run was asked for.
        QCOMPARE(audSink.objects.size(), 1);
        QCOMPARE(scheduled, 1);

        QVERIFY(scope->flushBatched());
        QCOMPARE(audSink.objects.size(), 2);
        // Waiting changes are sent in order and not merged: B appears twice, once for joining and
        // once for being blocked, and A's delete goes out although he left within the interval.
        QCOMPARE(audSink.codes(BroadcastScope::Users),
                 QStringList({"change:" + a, "change:" + b, "delete:" + a, "change:" + b}));
        QCOMPARE(audSink.lastValue(BroadcastScope::Users, b).value("chatBlocked").toBool(), true);
        // Rebuilds the ids a client would hold after applying the codes in order. "change:" and
        // "delete:" are both 7 characters long, so mid(7) gives the id in either case.
        const auto held = [](const RecordingSink &sink) {
            QSet<QString> ids;
            for (const QString &c : sink.codes(BroadcastScope::Users)) {
                if (c == "clear")
                    ids.clear();
                else if (c.startsWith("change:"))
                    ids.insert(c.mid(7));
                else
                    ids.remove(c.mid(7));
            }
            return ids;
        };
        // The viewer's first report was reset above, so the four members it contained are added
        // back. Both sides then come to five ids: these four and B.
        const QSet<QString> first{host->clientId, cand->clientId, cand2->clientId, aud->clientId};
        QCOMPARE(held(candSink), held(audSink) + first);
        QCOMPARE(candSink.objects.size(), 2);
        // Only B's block came after he took the list. With the first report that makes the two
        // messages counted above.
        QCOMPARE(candSink.objects[1].events.size(), 1);
        QCOMPARE(candSink.lastValue(BroadcastScope::Users, b).value("chatBlocked").toBool(), true);

        // Nothing waited: the batch closes and the next change goes at once.
        QVERIFY(!scope->flushBatched());
        const QString c = join(Participant::Audience, "C", "x", s3)->clientId;
        // The count moves from 1 to 2 with this join, so neither flush asked for another run
        // itself; a new request comes only when a change opens a new batch.
        QCOMPARE(scheduled, 2);
        QCOMPARE(audSink.codes(BroadcastScope::Users).last(), "change:" + c);
    }

    // The clock runs in milliseconds and startTime is in seconds. The scope works out the position
    // when it sends the entry, so the test moves the clock and then checks the number that the
    // next message carries.
    void sharedDocumentFollowsThePlayTime()
    {
        const QString Doc = BroadcastScope::SharedDocument;
        QVERIFY(scope->subscribe(aud->clientId, Doc));
        audSink.reset();
        QCOMPARE(call(host, "setSharedDocument", {"rtmp://h/cfx/st/mp4:a.mp4", "video", 1}).value,
                 QVariant(true));
        QVariantMap r = audSink.lastValue(Doc, BroadcastScope::DocumentSlot);
        QCOMPARE(r.value("startTime").toDouble(), 0.0);
        QCOMPARE(r.value("paused").toBool(), false);
        QCOMPARE(r.value("docType").toString(), QString("video"));
        QCOMPARE(r.value("url").toString(), QString("rtmp://h/cfx/st/mp4:a.mp4"));

        // Nothing is written between the calls; a late viewer gets where the host is now.
        clock.now += 10000;
        QCOMPARE(audSink.objects.size(), 1);
        QVERIFY(scope->subscribe(cand->clientId, Doc));
        // Worked out at the moment of subscribing: 10000 ms since the document was set give 10.0,
        // although the entry was first sent with 0.
        QCOMPARE(candSink.lastValue(Doc, BroadcastScope::DocumentSlot).value("startTime").toDouble(), 10.0);

        clock.now += 2000;
        call(host, "changeSharedDocumentPlayStatus", {true});
        r = audSink.lastValue(Doc, BroadcastScope::DocumentSlot);
        QCOMPARE(r.value("paused").toBool(), true);
        // 10 s before the late viewer came and 2 s after make 12. Pausing freezes the position
        // there.
        QCOMPARE(r.value("startTime").toDouble(), 12.0);
        clock.now += 30000; // paused time does not count
        call(host, "changeSharedDocumentPlayStatus", {false});
        r = audSink.lastValue(Doc, BroadcastScope::DocumentSlot);
        QCOMPARE(r.value("paused").toBool(), false);
        // Still 12 after 30 s of pause; counting them would give 42.
        QCOMPARE(r.value("startTime").toDouble(), 12.0);
        clock.now += 3000;
        call(host, "changeSharedDocumentZoom", {1.5});
        r = audSink.lastValue(Doc, BroadcastScope::DocumentSlot);
        QCOMPARE(r.value("zoomFactor").toDouble(), 1.5);
        // 12 s held at the resume plus 3 s of play. A zoom change sends the whole entry again, so
        // it has to carry the current position, or viewers would jump back.
        QCOMPARE(r.value("startTime").toDouble(), 15.0);

        // A new document starts at 0; remove deletes the slot.
        call(host, "setSharedDocument", {"http://h/p2.png", "image", 0.5});
        QCOMPARE(audSink.lastValue(Doc, BroadcastScope::DocumentSlot).value("startTime").toDouble(), 0.0);
        audSink.reset();
        call(host, "removeSharedDocument");
        QCOMPARE(audSink.codes(Doc), QStringList({"delete:" + BroadcastScope::DocumentSlot}));
    }

    // Needs the directory as well as a scope, because it is the directory that remembers an ended
    // broadcast once its scope has been released.
    void terminate()
    {
        BroadcastDirectory dir(settings, &clock);
        BroadcastScope *s = dir.scopeFor(session());
        RecordingSink h, a;
        Participant *hp = s->join({Participant::Host, "", "h", "h", &h});
        Participant *ap = s->join({Participant::Audience, "A", "a", "a", &a});
        // Tried by the audience first, while the broadcast is still running, so the refusal comes
        // from the role and not from an earlier end.
        QCOMPARE(s->call(ap->clientId, "terminateBroadcast", {}).status, BroadcastScope::CallResult::Refused);
        QCOMPARE(s->call(hp->clientId, "terminateBroadcast", {}).value, QVariant(true));
        // The others are told by callback; the host made the call and has its result. Both
        // connections are asked to close.
        QCOMPARE(a.callbacks, (QList<QPair<QString, QVariantList>>{{"broadcastTerminated", {}}}));
        QVERIFY(h.callbacks.isEmpty());
        QVERIFY(h.closing && a.closing);
        QCOMPARE(s->admission({Participant::Audience, "B", "b", "b", &a}).refusal,
                 QString("broadcast terminated"));
        // The member is still in the scope, because his sink only noted the request to close, but
        // his calls are no longer carried out.
        QCOMPARE(s->call(ap->clientId, "addChatMessage", {"late"}).status,
                 BroadcastScope::CallResult::Refused);
        s->leave(hp->clientId);
        s->leave(ap->clientId);
        // Works only after both leaves, when the scope is empty. s is not used again from here on.
        dir.releaseIfEmpty("Office_5");
        QVERIFY(dir.wasTerminated("Office_5"));
        // The same session gets a null scope now, so a caller has to check the pointer before
        // joining anyone.
        QVERIFY(!dir.scopeFor(session()));
    }
};

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(TestBroadcastScope)
#include "tst_broadcast_scope.moc"
