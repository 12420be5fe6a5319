/*
 * Drives the main panel's state as a host (role 1), a candidate (role 2) or an audience member
 * (role 3) and compares the signals it emits, in order, with expected text lines. A test calls
 * init(), passes in answers and list changes as the server would, and takes the log after a step.
 * Taking empties the log, so each comparison covers what happened since the last take. List
 * changes come as a map with the slots' current values plus a list of notices that name the slots.
 * No widget, network or camera is used; the requests for them appear only as log lines.
 */
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/MainPanelState.h"

#include <QtTest>

namespace {
using W = MainPanelState::Window;
QString win(W w)
{
    return w == MainPanelState::HostWindow ? "host" : "cand";
}

// The client id is derived from the user name ("Ann" gives "id-Ann"), so a log line shows whether
// both came from the same entry. The angle is a double so that a test can pass a fraction.
QVariantMap entry(const QString &name, const QString &type, const QString &user, bool muted = false,
                  double angle = 0, bool permanent = false)
{
    return {
        {"streamName", name},  {"streamType", type},     {"clientId", "id-" + user},     {"userName", user},
        {"audioMuted", muted}, {"rotationAngle", angle}, {"mutedPermanently", permanent}};
}
// A change notice carries only the slot's name. The value has to be in the map passed with it, or
// the state finds nothing to read.
QVariantMap change(const QString &n)
{
    return {{"code", "change"}, {"name", n}};
}
QVariantMap del(const QString &n)
{
    return {{"code", "delete"}, {"name", n}};
}
// A notice about the list as a whole, such as "clear" or "success", which names no slot.
QVariantMap code(const QString &c)
{
    return {{"code", c}};
}

// Every notice of the state as one line, in the order emitted.
struct Log
{
    QStringList lines;
    // The connected lambdas write through the captured this, so a Log must stay at its address,
    // and in existence, for as long as the state can emit. Copying or moving one would leave the
    // connections pointing at the first object.
    explicit Log(MainPanelState &s)
    {
        auto add = [this](const QString &l) { lines << l; };
        QObject::connect(&s, &MainPanelState::viewStateChanged, [add](auto v) { add("state " + v); });
        QObject::connect(&s, &MainPanelState::standbyInit, [add] { add("standby init"); });
        QObject::connect(&s, &MainPanelState::standbyStop, [add] { add("standby stop"); });
        // Only the first argument of a call is logged. A call without arguments leaves no trailing
        // space, which the expected lines rely on.
        QObject::connect(&s, &MainPanelState::callRequested, [add](auto n, auto a) {
            add("call " + n + (a.isEmpty() ? QString() : " " + a.first().toString()));
        });
        QObject::connect(&s, &MainPanelState::sharedObjectOpenRequested, [add](auto n) { add("open " + n); });
        QObject::connect(&s, &MainPanelState::sharedDocumentCloseRequested, [add] { add("close document"); });
        QObject::connect(&s, &MainPanelState::chatVisibilityChanged,
                         [add](bool b) { add(QStringLiteral("chat %1").arg(b)); });
        QObject::connect(&s, &MainPanelState::attendeeListVisibilityChanged,
                         [add](bool b) { add(QStringLiteral("attendees %1").arg(b)); });
        QObject::connect(&s, &MainPanelState::broadcastStatusChanged,
                         [add](int c) { add(QStringLiteral("status %1").arg(c)); });
        QObject::connect(&s, &MainPanelState::windowShowsOwnCamera, [add](W w, const Stream &st, auto l) {
            add(QStringLiteral("%1 camera %2 '%3'").arg(win(w), st.streamName(), l));
        });
        // Booleans print as 1 or 0, so a muted stream reads "muted=1".
        QObject::connect(&s, &MainPanelState::windowPlays, [add](W w, const Stream &st, auto l) {
            add(QStringLiteral("%1 plays %2 '%3' %4 muted=%5 angle=%6")
                    .arg(win(w), st.streamName(), l, st.clientId())
                    .arg(st.isMuted())
                    .arg(st.rotationAngle()));
        });
        QObject::connect(&s, &MainPanelState::windowUpdated, [add](W w, bool m, int a) {
            add(QStringLiteral("%1 update muted=%2 angle=%3").arg(win(w)).arg(m).arg(a));
        });
        // The stream name is empty when the own camera leaves a window, which gives "cand stop
        // detach" with two spaces.
        QObject::connect(&s, &MainPanelState::windowStopped, [add](W w, auto n, bool d) {
            add(QStringLiteral("%1 stop %2%3").arg(win(w), n, d ? " detach" : ""));
        });
        QObject::connect(&s, &MainPanelState::candidateDisplayed, [add](bool b, bool c) {
            add(QStringLiteral("cand shown=%1 control=%2").arg(b).arg(c));
        });
        QObject::connect(&s, &MainPanelState::windowRotated,
                         [add](W w, int a) { add(QStringLiteral("%1 rotate %2").arg(win(w)).arg(a)); });
        QObject::connect(&s, &MainPanelState::windowMuteButton,
                         [add](W w, bool m) { add(QStringLiteral("%1 mute %2").arg(win(w)).arg(m)); });
        QObject::connect(&s, &MainPanelState::bullsEyeShown,
                         [add](W w, bool b) { add(QStringLiteral("%1 bullseye %2").arg(win(w)).arg(b)); });
        QObject::connect(&s, &MainPanelState::streamSuspended,
                         [add](W w, auto n) { add(QStringLiteral("%1 suspend %2").arg(win(w), n)); });
        QObject::connect(&s, &MainPanelState::streamResumed,
                         [add](W w, auto n) { add(QStringLiteral("%1 resume %2").arg(win(w), n)); });
        QObject::connect(&s, &MainPanelState::documentHostViewRequested,
                         [add](auto u, auto t) { add("doc host " + u.join(',') + " " + t); });
        QObject::connect(&s, &MainPanelState::documentShown,
                         [add](auto r) { add("doc show " + r.value("url").toString()); });
        QObject::connect(&s, &MainPanelState::documentStopped,
                         [add](bool k) { add(QStringLiteral("doc stop keep=%1").arg(k)); });
    }
    // Returns the lines so far and leaves the list empty. A bare take() in a test therefore throws
    // away the lines of a preparing step.
    QStringList take() { return std::exchange(lines, {}); }
};

// The order of the members matters: the state is built with a pointer to the config, and the log
// connects to the finished state. The config's values are set only after that, in the
// constructor's body, so they count from init() on; a test that needs other settings changes them
// before it calls init().
struct Fixture
{
    BroadcasterConfig config;
    MainPanelState state;
    Log log;
    explicit Fixture(int role, const QString &streamId = "me") : state(&config), log(state)
    {
        config.scopeName = "Office_5";
        config.userStreamid = streamId;
        config.userName = "Me";
        config.setUserType(role);
    }
    // The name is built from the scope and the stream id: "Office_5" and "me" give "Office_5_me",
    // as the expected camera lines show.
    QString own() const { return config.camStreamName(); }
};
} // namespace

class tst_MainPanelState : public QObject
{
    Q_OBJECT
private slots:
    // The host's own camera is up as soon as init() runs, without asking the server first.
    // Dropping a candidate only sends calls; the candidate window changes when the server's list
    // notices come back.
    void hostStartsWithOwnCameraAndTakesCandidates()
    {
        Fixture f(1);
        f.state.init();
        QCOMPARE(f.log.take(), (QStringList{"host camera Office_5_me 'Me (Host)'",
                                            "open broadcast_ready_stream_list", "open broadcast_stream_list",
                                            "open shared_document", "chat 1", "attendees 1"}));
        QCOMPARE(f.state.hostPlayType(), MainPanelState::HOST_PLAY_STREAM);
        // The host's own entry comes back through the list. It must cause nothing, since his
        // window already shows the camera directly and should not play it as a stream too.
        QVariantMap ready{{f.own(), entry(f.own(), "host", "Me")}};
        f.state.onBroadcastReadyStreamsChanged(ready, {code("clear"), change(f.own())});
        QVERIFY(f.log.take().isEmpty());

        // Drop matrix before anyone is on the main panel.
        f.state.dropStreamName("S_a");
        QCOMPARE(f.log.take(), QStringList{"call addCandidateReadyBroadcast S_a"});
        // The mark goes to the host window while there is no candidate and to the candidate window
        // once there is one, as the second call below shows.
        f.state.enableDisableBullEyes(true);
        QCOMPARE(f.log.take(), QStringList{"host bullseye 1"});
        QVERIFY(!f.state.canDragCandidate());

        ready.insert("S_a", entry("S_a", "candidate", "Ann", true, 90));
        f.state.onBroadcastReadyStreamsChanged(ready, {change("S_a")});
        QCOMPARE(f.log.take(),
                 (QStringList{"cand plays S_a 'Ann' id-Ann muted=1 angle=90", "cand shown=1 control=1"}));
        QVERIFY(f.state.canDragCandidate());
        f.state.enableDisableBullEyes(false);
        QCOMPARE(f.log.take(), QStringList{"cand bullseye 0"});
        // Dropping the candidate who is already shown sends nothing.
        f.state.dropStreamName("S_a");
        QVERIFY(f.log.take().isEmpty());
        // Another name replaces the present candidate: his removal is requested before the new one
        // is added. No window line appears yet, because the panel waits for the notices.
        f.state.dropStreamName("S_b");
        QCOMPARE(f.log.take(), (QStringList{"call removeCandidateReadyBroadcast S_a",
                                            "call addCandidateReadyBroadcast S_b"}));

        // The server replaces him: the old one's delete, then the new one's change, in one message.
        ready.remove("S_a");
        ready.insert("S_b", entry("S_b", "candidate", "Bob"));
        f.state.onBroadcastReadyStreamsChanged(ready, {del("S_a"), change("S_b")});
        QCOMPARE(f.log.take(),
                 (QStringList{"cand stop S_a", "cand shown=0 control=1",
                              "cand plays S_b 'Bob' id-Bob muted=0 angle=0", "cand shown=1 control=1"}));
        // A known entry changes: only mute and rotation follow; a new name is not taken.
        ready.insert("S_b", entry("S_b", "candidate", "Robert", true, 45.7));
        // Only the first line is compared, and take() discards whatever the repeated notices add.
        // The angle 45.7 arrives as 45, and "Robert" appears nowhere in the line.
        f.state.onBroadcastReadyStreamsChanged(ready, {change("S_b"), change("S_b"), change("S_b")});
        QCOMPARE(f.log.take().first(), "cand update muted=1 angle=45");
        // The broadcast list means nothing to the host.
        f.state.onBroadcastStreamsChanged(ready, {change("S_b"), del("S_b"), code("clear")});
        QVERIFY(f.log.take().isEmpty());
        // Off air: removed by the server.
        ready.remove("S_b");
        f.state.onBroadcastReadyStreamsChanged(ready, {del("S_b")});
        QCOMPARE(f.log.take(), (QStringList{"cand stop S_b", "cand shown=0 control=1"}));
        QVERIFY(!f.state.candidateStream());
    }

    void aSlotDeletedLaterInTheListIsNotRead()
    {
        Fixture f(1);
        f.state.init();
        f.log.take();
        // The element's slot has no value any more: nothing is read or taken.
        f.state.onBroadcastReadyStreamsChanged({}, {change("S_a"), del("S_a")});
        QCOMPARE(f.log.take(), QStringList{});
        QVERIFY(!f.state.candidateStream());
        // An entry no Stream can be built from (no stream name) is not taken.
        f.state.onBroadcastReadyStreamsChanged({{"S_x", QVariantMap{{"streamType", "candidate"}}}},
                                               {change("S_x")});
        QVERIFY(f.log.take().isEmpty());
        QVERIFY(!f.state.candidateStream());
    }

    // The candidate first asks whether the host is there and opens the three lists only after the
    // answer. An empty answer leaves him waiting; false sends him to stand-by, with the lists open
    // so that the host's arrival is noticed.
    void candidateWaitsForTheHost()
    {
        Fixture f(2);
        f.state.init();
        QCOMPARE(f.log.take(), (QStringList{"call isHostJoined", "chat 1", "attendees 1"}));
        f.state.checkHost({});
        QVERIFY(f.log.take().isEmpty());
        f.state.checkHost({false});
        QCOMPARE(f.log.take(),
                 (QStringList{"state standby", "standby init", "open broadcast_ready_stream_list",
                              "open broadcast_stream_list", "open shared_document"}));
        QCOMPARE(f.state.hostPlayType(), MainPanelState::HOST_PLAY_ADV);

        // He himself is put on air before the host's entry arrives: held, then shown right after.
        QVariantMap ready{{f.own(), entry(f.own(), "candidate", "Me")}, {"S_h", entry("S_h", "host", "Hal")}};
        // The notices name his own stream first and the host's second, yet the log has the host
        // window first. The candidate window waits until a host stream is known.
        f.state.onBroadcastReadyStreamsChanged(ready, {change(f.own()), change("S_h")});
        QCOMPARE(f.log.take(), (QStringList{"state normal", "standby stop",
                                            "host plays S_h 'Hal (Host)' id-Hal muted=0 angle=0",
                                            "cand camera Office_5_me 'Me'", "cand shown=1 control=0"}));
        // The button change goes to the candidate window, because that is where his own camera now
        // is.
        f.state.changeMuteButton(true);
        QCOMPARE(f.log.take(), QStringList{"cand mute 1"});
        QVERIFY(f.state.candidateShowsOwnStream());
        // The own entry has no record: a later change sets the window up again.
        f.state.onBroadcastReadyStreamsChanged(ready, {change(f.own())});
        QCOMPARE(f.log.take(), (QStringList{"cand camera Office_5_me 'Me'", "cand shown=1 control=0"}));

        // The broadcast list gives only the host's on-air state.
        f.state.onBroadcastStreamsChanged(ready, {change(f.own()), change("S_h")});
        QCOMPARE(f.log.take(), QStringList{"status 1"});
        f.state.onBroadcastStreamsChanged({}, {del(f.own()), del("S_h")});
        QCOMPARE(f.log.take(), QStringList{"status 3"});

        // Off air himself: the own camera leaves the main panel.
        ready.remove(f.own());
        f.state.onBroadcastReadyStreamsChanged(ready, {del(f.own())});
        // The empty name and "detach" tell the removal of an own camera from the stop of a played
        // stream.
        QCOMPARE(f.log.take(), (QStringList{"cand stop  detach", "cand shown=0 control=0"}));
    }

    void candidateLosesHostAndDocument()
    {
        Fixture f(2);
        f.state.init();
        // The number 1.0 counts as true, so the host is taken to be present.
        f.state.checkHost({1.0});
        QVariantMap ready{{"S_h", entry("S_h", "host", "Hal")}, {"S_c", entry("S_c", "candidate", "Cy")}};
        f.state.onBroadcastReadyStreamsChanged(ready, {change("S_h"), change("S_c")});
        f.state.onSharedDocumentChanged({{"document", QVariantMap{{"url", "http://x/p1.png"}}}},
                                        {change("document")});
        QCOMPARE(f.state.viewState(), "document");
        QCOMPARE(f.state.docKey(), "document");
        f.log.take();
        // Only the host's delete is sent, yet the candidate and the document go too: without a
        // host nothing stays on the panel. Closing the document first returns the view to normal,
        // and stand-by follows, which is why two state lines appear.
        f.state.onBroadcastReadyStreamsChanged({}, {del("S_h")});
        QCOMPARE(f.log.take(),
                 (QStringList{"host stop S_h", "cand stop S_c", "cand shown=0 control=0", "doc stop keep=0",
                              "state normal", "state standby", "standby init"}));
        // Forgotten, so a resume shows nothing stale.
        QVERIFY(!f.state.document().hasDocKey());
        QVERIFY(!f.state.candidateStream() && !f.state.hostStream());
        // Going active again must stay silent, as there is neither a stream nor a document key
        // left to resume.
        f.state.activateApp();
        QVERIFY(f.log.take().isEmpty());
    }

    // An audience member follows the broadcast list, not the ready list, and opens the shared
    // document only once the host plays. The permissions are set before init(), with chat allowed
    // and the attendee list not.
    void audienceFollowsTheBroadcastList()
    {
        Fixture f(3);
        f.config.setAllowPublicChats(true);
        f.config.setAllowPublicAttendeeList(false);
        f.state.init();
        QCOMPARE(f.log.take(), QStringList{"call isBroadcastStarted"});
        // The text "0" counts as false, so the broadcast has not begun. Chat is hidden during the
        // wait even though public chat is allowed.
        f.state.checkBroadcast({QStringLiteral("0")});
        QCOMPARE(f.log.take(), (QStringList{"chat 0", "attendees 0", "state standby", "standby init",
                                            "open broadcast_stream_list"}));
        // The first "clear" while waiting changes nothing; permission changes are only stored.
        f.state.onBroadcastStreamsChanged({}, {code("clear")});
        f.state.changeAttendeeListStatus(true);
        QVERIFY(f.log.take().isEmpty());
        QVERIFY(f.config.allowPublicAttendeeList());

        QVariantMap list{{"S_h", entry("S_h", "host", "Hal")}};
        // The "attendees 1" line comes from the permission stored during the wait, since the test
        // began with the attendee list not allowed. The status comes last, after the windows and
        // panels are set.
        f.state.onBroadcastStreamsChanged(list, {change("S_h")});
        QCOMPARE(f.log.take(), (QStringList{"state normal", "standby stop",
                                            "host plays S_h 'Hal (Host)' id-Hal muted=0 angle=0",
                                            "open shared_document", "chat 1", "attendees 1", "status 1"}));
        list.insert("S_c", entry("S_c", "candidate", "Cy"));
        list.insert("S_h", entry("S_h", "host", "Hal", true));
        // The notices are handled in their order, candidate before host. A later change of the
        // host's entry updates his window and raises status 1 again.
        f.state.onBroadcastStreamsChanged(list, {change("S_c"), change("S_h")});
        QCOMPARE(f.log.take(),
                 (QStringList{"cand plays S_c 'Cy' id-Cy muted=0 angle=0", "cand shown=1 control=0",
                              "host update muted=1 angle=0", "status 1"}));
        f.state.onSharedDocumentChanged({{"document", QVariantMap{{"url", "http://x/v.mp4"}}}},
                                        {change("document")});
        f.log.take();
        // The host leaves: document ended, chat hidden, stand-by, code 3 last.
        f.state.onBroadcastStreamsChanged({}, {del("S_h")});
        QCOMPARE(f.log.take(), (QStringList{"host stop S_h", "cand stop S_c", "cand shown=0 control=0",
                                            "doc stop keep=0", "state normal", "state standby",
                                            "standby init", "close document", "chat 0", "status 3"}));
        // A delete while no host stream is known raises no status.
        f.state.onBroadcastStreamsChanged({}, {del("S_c")});
        QVERIFY(f.log.take().isEmpty());
        // "success" while playing sends the panel back to stand-by without resetting anything.
        f.state.onBroadcastStreamsChanged(list, {change("S_h")});
        f.log.take();
        f.state.onBroadcastStreamsChanged(list, {code("success")});
        QCOMPARE(f.log.take(), (QStringList{"state standby", "standby init"}));
        QVERIFY(f.state.hostStream());
    }

    // Chat opens only on a clear "not forbidden": false, 0 or the text "0". Null and an empty
    // answer count as a ban just as true does, so a failed query keeps chat hidden.
    void chatBanAnswers_data()
    {
        QTest::addColumn<QVariantList>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("false") << QVariantList{false} << QStringList{"chat 1"} << false;
        QTest::newRow("0") << QVariantList{0.0} << QStringList{"chat 1"} << false;
        QTest::newRow("text 0") << QVariantList{"0"} << QStringList{"chat 1"} << false;
        QTest::newRow("true") << QVariantList{true} << QStringList{"chat 0"} << true;
        QTest::newRow("null") << QVariantList{QVariant::fromValue(nullptr)} << QStringList{"chat 0"} << true;
        QTest::newRow("no value") << QVariantList{} << QStringList{"chat 0"} << true;
    }
    void chatBanAnswers()
    {
        QFETCH(QVariantList, answer);
        QFETCH(QStringList, expected);
        QFETCH(bool, blocked);
        Fixture f(3);
        f.state.init();
        f.log.take();
        // With the broadcast already running there is no stand-by. The attendee list is shown at
        // once, but chat gives no line until the answer about the ban has come.
        f.state.checkBroadcast({true});
        QCOMPARE(f.log.take(),
                 (QStringList{"open broadcast_stream_list", "attendees 1", "call isIpChatForbidden"}));
        QCOMPARE(f.state.viewState(), "normal");
        f.state.audienceChatBanChecker(answer);
        QCOMPARE(f.log.take(), expected);
        QCOMPARE(f.config.chatBlocked, blocked);
        // A blocked member's public-chat change is stored and shows nothing.
        f.state.onBroadcastStreamsChanged({{"S_h", entry("S_h", "host", "Hal")}}, {change("S_h")});
        f.log.take();
        f.state.changeAudienceChat(false);
        QCOMPARE(f.log.take(), blocked ? QStringList{} : QStringList{"chat 0"});
        QVERIFY(!f.config.allowPublicChats());
        // With false as the second argument the change shows chat in either case, even for a
        // member who was blocked.
        f.state.changeAudienceChat(true, false);
        QCOMPARE(f.log.take(), QStringList{"chat 1"});
    }

    // For a viewer the document view depends on the host being on air as well as on the record.
    // Without a host only the key is kept.
    void sharedDocumentForViewers()
    {
        Fixture f(3);
        f.state.init();
        f.state.checkBroadcast({false});
        f.log.take();
        // No host yet: nothing shown, but the key is recorded.
        QVariantMap doc{{"document", QVariantMap{{"url", "http://x/p1.png"}, {"docType", "image"}}}};
        f.state.onSharedDocumentChanged(doc, {change("document")});
        QVERIFY(f.log.take().isEmpty());
        QCOMPARE(f.state.docKey(), "document");
        f.state.onBroadcastStreamsChanged({{"S_h", entry("S_h", "host", "Hal")}}, {change("S_h")});
        f.log.take();
        // The same record as before is sent again, and this time it switches the view, because a
        // host stream is now known.
        f.state.onSharedDocumentChanged(doc, {change("document")});
        QCOMPARE(f.log.take(), (QStringList{"state document", "doc show http://x/p1.png"}));
        // A record with no URL is not shown and leaves the key.
        f.state.onSharedDocumentChanged({{"other", QVariantMap{{"url", ""}}}}, {change("other")});
        QVERIFY(f.log.take().isEmpty());
        QCOMPARE(f.state.docKey(), "document");
        // A page turn shows again; suspend keeps the play-head; resume shows the record under docKey.
        doc.insert("document", QVariantMap{{"url", "http://x/p2.png"}});
        f.state.onSharedDocumentChanged(doc, {change("document")});
        QCOMPARE(f.log.take(), QStringList{"doc show http://x/p2.png"});
        // Suspending stops the host's stream and then the document, keeping its position (keep=1).
        // Resuming brings both back in that order. No state line appears, because the view stays
        // "document" throughout.
        f.state.deactivateApp();
        QCOMPARE(f.log.take(), (QStringList{"host suspend S_h", "doc stop keep=1"}));
        f.state.activateApp();
        QCOMPARE(f.log.take(), (QStringList{"host resume S_h", "doc show http://x/p2.png"}));
        // The delete of the slot under the key ends the view for a viewer, without keeping a
        // position, and clears the key.
        f.state.onSharedDocumentChanged({}, {del("document")});
        QCOMPARE(f.log.take(), (QStringList{"doc stop keep=0", "state normal"}));
        QVERIFY(!f.state.document().hasDocKey());
    }

    // For the host the document view belongs to his own action. Notices of the shared list may
    // change the key but do not open or close the view; docShareStopHandler() closes it.
    void hostDocumentEndsOnlyByAsset()
    {
        Fixture f(1);
        f.state.init();
        f.log.take();
        // An empty address list is ignored, so the view does not switch to a document with nothing
        // in it.
        f.state.displayDocumentHostView({}, "video/mp4");
        QVERIFY(f.log.take().isEmpty());
        f.state.displayDocumentHostView({"http://x/v.mp4"}, "video/mp4");
        QCOMPARE(f.log.take(), (QStringList{"state document", "doc host http://x/v.mp4 video/mp4"}));
        // Until the server's record arrives, the video's address stands in as the key. The change
        // notice below replaces it with the slot's name, "document".
        QCOMPARE(f.state.docKey(), "http://x/v.mp4");
        f.state.onSharedDocumentChanged({{"document", QVariantMap{{"url", "http://x/v.mp4"}}}},
                                        {change("document")});
        QCOMPARE(f.state.docKey(), "document");
        f.state.onSharedDocumentChanged({}, {del("document")});
        QVERIFY(f.log.take().isEmpty());
        // Both calls are logged together. Only the stop appears: there is no suspend or resume
        // line for the host's own camera, and the document is not shown again.
        f.state.deactivateApp();
        f.state.activateApp();
        QCOMPARE(f.log.take(), QStringList{"doc stop keep=1"}); // his own video stays stopped
        f.state.docShareStopHandler();
        QCOMPARE(f.log.take(), (QStringList{"doc stop keep=0", "state normal"}));
        // Images record no key, unlike the video above, whose address became the key at once.
        f.state.displayDocumentHostView({"http://x/p1.png", "http://x/p2.png"}, "image");
        QVERIFY(!f.state.document().hasDocKey());
    }

    void advertRecordAndRotations()
    {
        Fixture f(3);
        // Set before init(), so that the state knows from the start which stream name is the
        // advert.
        f.config.advStreamName = "kerlo.flv";
        f.state.init();
        f.state.checkBroadcast({true});
        // The advert stream played as the host's, then the real host: the advert record goes first.
        QVariantMap list{{"kerlo.flv", entry("kerlo.flv", "host", "Ad")}};
        // The entry has the type "host", so the advert is played in the host window until a real
        // host's entry comes.
        f.state.onBroadcastStreamsChanged(list, {change("kerlo.flv")});
        QVERIFY(f.state.isPlayed("kerlo.flv"));
        list.insert("S_h", entry("S_h", "host", "Hal"));
        list.insert("S_c", entry("S_c", "candidate", "Cy"));
        f.log.take();
        // The advert is stopped before the host's stream starts, since both use the host window.
        // "standby stop" comes without a "state normal" line, because the view was normal already.
        f.state.onBroadcastStreamsChanged(list, {change("S_h"), change("S_c")});
        QCOMPARE(
            f.log.take(),
            (QStringList{"host stop kerlo.flv", "standby stop",
                         "host plays S_h 'Hal (Host)' id-Hal muted=0 angle=0", "chat 1", "attendees 1",
                         "status 1", "cand plays S_c 'Cy' id-Cy muted=0 angle=0", "cand shown=1 control=0"}));
        QVERIFY(!f.state.isPlayed("kerlo.flv"));
        f.state.onBroadcastStreamsChanged(list, {change("S_h")});
        f.log.take();
        // "front" gives -90 degrees and "back" gives 90; a word that is neither, such as
        // "unknown", emits nothing. That is why three calls leave two lines.
        f.state.rotateHostVideo("front");
        f.state.rotateHostVideo("unknown");
        f.state.rotateCandidateVideo("back");
        QCOMPARE(f.log.take(), (QStringList{"host rotate -90", "cand rotate 90"}));
        // Audience drops send nothing.
        f.state.dropStreamName("S_x");
        QVERIFY(f.log.take().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_MainPanelState)
#include "tst_main_panel_state.moc"
