/*
 * Runs the whole application object against a fake RTMP server and checks what then shows on the
 * screens, in the exit requests and among the commands the server received. Each test builds its
 * own app and brings it into the meeting with enterMeeting, then dispatches events at a view or
 * the stage, sends a server command, or calls a handler out of app.serverCallbacks() directly. The
 * configuration, the connection and the on-air and microphone flags sit in ApplicationCache,
 * outside the app, so init puts up new fixtures before every test and cleanup takes them down once
 * the test's local app is gone.
 */
#include <QtTest>

#include "FakeRtmpServer.h"
#include "KerloBroadcasterAndroid.h"
#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/android/views/PhoneVideoView.h"
#include "broadcaster/android/views/TabletVideoView.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneHostQuitList.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/BroadcastTerminateEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/model/MainPanelState.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/ViewNavigator.h"
#include "support/AppTestState.h"
#include "support/OpenAlerts.h"
#include "support/PassingVersionCheck.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {
// A video screen that records what reaches its microphone.
class RecordingVideoScreen : public VideoViewTemplate
{
public:
    // The texts in order of arrival, stored as handed over, so a test can tell "TRUE" from "true".
    // The override does not call the base class, so the microphone state stays untouched.
    QStringList mutes;
    void muteCandidate(const QString &text) override { mutes << text; }
};
} // namespace

// The application object in the meeting: the server callbacks on the screens, the phone's on-air
// flag, the host's termination and quit chooser, and the server's notice that the broadcast ended.
class tst_Termination : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppTestState> m_state;
    // Not reset in cleanup: it lives until the next init puts a new one in its place.
    std::unique_ptr<PassingVersionCheck> m_version;
    std::unique_ptr<FakeRtmpServer> m_rtmp;
    // Counts the requests to leave the app. It is set up before the app is built, so a test can
    // demand exactly 0 or 1 for its whole run.
    std::unique_ptr<QSignalSpy> m_exits;

    // Connected, in the meeting, as this role on this device.
    void enterMeeting(KerloBroadcasterAndroid &app, int role, bool tablet)
    {
        // The configuration is filled before doConnection, which starts the connection with it.
        // The tags in the title are deliberate: quitChooser checks that they are shown as letters.
        BroadcasterConfig *config = ApplicationCache::configuration();
        config->setDeviceType(tablet ? QStringLiteral("tablet") : QStringLiteral("phone"));
        config->kerloStreamingUrl = m_rtmp->url(QStringLiteral("KerloBroadcaster/"));
        config->scopeName = QStringLiteral("S1");
        config->broadcastTitle = QStringLiteral("Quarterly <b>results</b>");
        config->setUserType(role);
        app.doConnection();
        // A failed check in this helper returns from the helper only; the test is marked as
        // failed, but its body runs on.
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("connect")));
        // Two views on the stack mean the meeting screen has been pushed. The 20 seconds are an
        // upper limit; the wait ends as soon as the length is right.
        QTRY_VERIFY_WITH_TIMEOUT(app.navigator()->length() == 2, 20000);
    }

    // Answers the n-th "terminateBroadcast": a value, no value, or an error reply.
    void answerTermination(const QString &kind, const QVariant &value, int nth = 1)
    {
        // The reply must carry the transaction id of the call it answers, so the call is fetched
        // first. Counting starts at 1: nth = 2 waits for a second request. "none" sends a _result
        // with an empty argument list, which is not the same as sending a value of false.
        RtmpCommand call;
        QVERIFY(m_rtmp->waitForCommand(AppConstants::TERMINATE_BROADCAST, &call, nth));
        if (kind == QLatin1String("error"))
            m_rtmp->sendCommand(QStringLiteral("_error"), call.transactionId,
                                {QVariantMap{{"level", "error"}, {"code", "NetConnection.Call.Failed"}}});
        else if (kind == QLatin1String("none"))
            m_rtmp->sendCommand(QStringLiteral("_result"), call.transactionId, {});
        else
            m_rtmp->sendCommand(QStringLiteral("_result"), call.transactionId, {value});
    }

    template <typename View> View *push(KerloBroadcasterAndroid &app, View *view)
    {
        app.navigator()->pushView(view);
        // QTRY_COMPARE contains a bare return, which does not compile in a function that returns a
        // value; the void lambda gives it a place to return from. The wait is needed because the
        // pushed view need not be active at once.
        [&] { QTRY_COMPARE(app.navigator()->activeView(), view); }();
        return view;
    }

private slots:
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        // A default profile, so that a device set by an earlier test does not carry over.
        DeviceProfile::setCurrent(DeviceProfile());
        m_version = std::make_unique<PassingVersionCheck>();
        QVERIFY(m_version->isListening());
        m_rtmp = std::make_unique<FakeRtmpServer>();
        m_exits = std::make_unique<QSignalSpy>(MobileRuntime::instance(), &MobileRuntime::exitRequested);
    }

    void cleanup()
    {
        // The app was a local of the test function and is already destroyed here. The spy goes
        // first and the server last, so the server outlasts everything that may have talked to it.
        m_exits.reset();
        m_state.reset();
        m_rtmp.reset();
    }

    void terminationFromTheServer_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }

    void terminationFromTheServer()
    {
        QFETCH(bool, tablet);
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_AUDIENCE, tablet);
        // Taken before the notice, so the check below asks this meeting's own connection, whatever
        // the cache holds by then.
        QPointer<NetConnection> connection = ApplicationCache::connection;
        // What shows at the moment the app leaves.
        int alertsAtExit = -1;
        // Runs inside the emit, so it counts the alerts open at that very moment and not after the
        // event loop has moved on. With app as the context object the connection ends with the
        // app, before the captured local could be used too late. The starting value -1 would show
        // that no exit was requested.
        QObject::connect(MobileRuntime::instance(), &MobileRuntime::exitRequested, &app,
                         [&] { alertsAtExit = int(openAlerts(app).size()); });
        // Transaction id 0 marks a command that expects no reply.
        m_rtmp->sendCommand(QStringLiteral("broadcastTerminated"), 0, {Amf0::null()});
        QTRY_VERIFY(app.broadcasterTerminated());
        QVERIFY(!connection->isConnected());
        if (!tablet) {
            // A phone leaves at once, without a word.
            QCOMPARE(m_exits->size(), 1);
            QCOMPARE(alertsAtExit, 0);
            return;
        }
        // The host's own answer and the server's notice can both end it: still one alert.
        app.serverCallbacks().value(QStringLiteral("broadcastTerminated"))({});
        // The handler has now run twice, once through the wire and once by hand. Comparing the
        // whole list of open alerts, not just the message, is what proves that the second run
        // added none.
        QTRY_COMPARE(app.terminateAlert()->message(), QStringLiteral("Connection was closed!"));
        QCOMPARE(openAlerts(app), QList<MobilePopUp *>{app.terminateAlert()});
        QCOMPARE(m_exits->size(), 0);
        // On a tablet the exit hangs on this button: no request before the click, one after it.
        app.terminateAlert()->okButton()->click();
        QTRY_COMPARE(m_exits->size(), 1);
    }

    // Three roads times six answers make 18 rows. Only a boolean true and the number 1 end the
    // broadcast; the text "true", an empty reply and an error count as a refusal.
    void terminateAnswers_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ends");
        // The tablet's terminate button, the phone's chooser, and a tablet host's menu Exit.
        for (const char *road : {"tablet button", "phone chooser", "tablet menu"}) {
            QTest::addRow("%s, true", road) << road << "value" << QVariant(true) << true;
            // Written as a double because AMF0 has no integer type: a 1 from the server arrives as
            // 1.0.
            QTest::addRow("%s, 1", road) << road << "value" << QVariant(1.0) << true;
            QTest::addRow("%s, false", road) << road << "value" << QVariant(false) << false;
            QTest::addRow("%s, text true", road)
                << road << "value" << QVariant(QStringLiteral("true")) << false;
            QTest::addRow("%s, no value", road) << road << "none" << QVariant() << false;
            QTest::addRow("%s, error", road) << road << "error" << QVariant() << false;
        }
    }

    // Sends one request along the row's road, answers it as the row says, then follows one of two
    // endings. An accepted request must end the meeting, by alert on a tablet and by exit on a
    // phone. A refused one must leave the connection up and allow a second request.
    void terminateAnswers()
    {
        QFETCH(QString, road);
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(bool, ends);
        const bool tablet = road.startsWith(QLatin1String("tablet"));
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_HOST, tablet);
        // Makes one request along the row's road. The tablet button's event leads straight to the
        // call, while the other two roads open the chooser first and need a click on its terminate
        // button.
        auto request = [&] {
            if (road == QLatin1String("tablet button")) {
                BroadcastTerminateEvent e;
                EventDispatcher::dispatchEvent(app.navigator()->activeView(), e);
                return;
            }
            // The phone's Back key and control bar raise it on the screen, the menu at the stage.
            PhoneHostQuitEvent e;
            EventDispatcher::dispatchEvent(road == QLatin1String("tablet menu")
                                               ? EventDispatcher::stage()
                                               : app.navigator()->activeView(),
                                           e);
            // A QPointer turns null when the chooser is destroyed, so the wait below covers its
            // deletion and not merely its closing.
            QPointer<PhoneHostQuitList> chooser = app.quitChooser();
            QVERIFY(chooser && chooser->isOpen());
            chooser->terminateButton()->click();
            // Closed at once; the host is back on the meeting screen until the answer.
            QTRY_VERIFY(!chooser);
        };
        request();
        QVERIFY(m_rtmp->waitForCommand(AppConstants::TERMINATE_BROADCAST));
        // The flag must be up between the call and its answer. It is checked before
        // answerTermination, since the reply clears it.
        QVERIFY(app.awaitingTerminateAnswer());
        // No second call while the answer is awaited.
        if (road == QLatin1String("tablet button"))
            request();
        answerTermination(kind, value);
        if (ends) {
            QTRY_VERIFY(app.broadcasterTerminated());
            if (tablet)
                QTRY_COMPARE(app.terminateAlert()->message(), QStringLiteral("Connection was closed!"));
            else
                QCOMPARE(m_exits->size(), 1);
            // The tablet button asked twice in this run, so a count of 1 also proves that the
            // second request was dropped.
            QCOMPARE(m_rtmp->countCommands(AppConstants::TERMINATE_BROADCAST), 1);
            return;
        }
        // Refused: the meeting goes on and the host is told.
        QTRY_VERIFY(!app.awaitingTerminateAnswer());
        QTRY_COMPARE(openAlerts(app).size(), 1);
        MobilePopUp *told = openAlerts(app).first();
        // The refusal has a message box of its own. The terminate alert must not be used for it,
        // because its OK button leaves the app.
        QVERIFY(told != app.terminateAlert());
        QVERIFY(told->message().startsWith(QStringLiteral("Could not terminate the broadcast!")));
        QVERIFY(!app.broadcasterTerminated());
        QVERIFY(ApplicationCache::connection->isConnected());
        QCOMPARE(m_exits->size(), 0);
        QCOMPARE(m_rtmp->countCommands(AppConstants::TERMINATE_BROADCAST), 1);
        told->okButton()->click();
        QTRY_VERIFY(openAlerts(app).isEmpty());
        QCOMPARE(m_exits->size(), 0);
        // He may try again.
        request();
        // Waits for the second command in the server's record; the first is still counted there.
        // Its content is of no interest, hence the null pointer.
        QVERIFY(m_rtmp->waitForCommand(AppConstants::TERMINATE_BROADCAST, nullptr, 2));
    }

    void quitChooser()
    {
        KerloBroadcasterAndroid app;
        // A fixed window size gives the view a definite area, against which the chooser's geometry
        // is compared.
        app.resize(480, 800);
        enterMeeting(app, AppConstants::ROLE_TYPE_HOST, false);
        // A phone keeps its orientation rules.
        QVERIFY(!MobileRuntime::instance()->orientationLocked());
        View *screen = app.navigator()->activeView();
        PhoneHostQuitEvent first;
        EventDispatcher::dispatchEvent(screen, first);
        QPointer<PhoneHostQuitList> chooser = app.quitChooser();
        QVERIFY(chooser && chooser->isOpen() && chooser->isModal());
        // As large as the view it covers, at the origin, with the title as plain text.
        QCOMPARE(chooser->geometry(), QRect(QPoint(0, 0), screen->size()));
        QVERIFY(chooser->meetingTitle()->text().startsWith(QStringLiteral("Quarterly <b>")));
        QCOMPARE(chooser->meetingTitle()->textFormat(), Qt::PlainText);
        // Asked again while it is open (Back pressed twice): still the one chooser.
        PhoneHostQuitEvent again;
        EventDispatcher::dispatchEvent(screen, again);
        QCOMPARE(app.quitChooser(), chooser.data());
        // Counts the choosers in the app's object tree. quitChooser() alone would not reveal a
        // second one opened beside the first.
        QCOMPARE(app.findChildren<PhoneHostQuitList *>().size(), 1);

        // Cancel closes it and does nothing else; the next request makes a new chooser.
        chooser->cancelButton()->click();
        QTRY_VERIFY(!chooser);
        PhoneHostQuitEvent second;
        EventDispatcher::dispatchEvent(screen, second);
        QPointer<PhoneHostQuitList> next = app.quitChooser();
        QVERIFY(next && next->isOpen());
        QCOMPARE(m_exits->size(), 0);
        QCOMPARE(m_rtmp->countCommands(AppConstants::TERMINATE_BROADCAST), 0);
        // Quit leaves without ending the broadcast.
        next->quitButton()->click();
        // Checked without waiting: the exit must be requested within the click itself. Only the
        // chooser's deletion is left to the event loop.
        QCOMPARE(m_exits->size(), 1);
        QTRY_VERIFY(!next);
        QCOMPARE(m_rtmp->countCommands(AppConstants::TERMINATE_BROADCAST), 0);
        QVERIFY(!app.broadcasterTerminated());
    }

    // Neither the quit event at the stage nor the terminate event on the screen may have an effect
    // for this role: no chooser opens and no command goes out.
    void noChooserForATabletCandidate()
    {
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_CANDIDATE, true);
        PhoneHostQuitEvent e;
        EventDispatcher::dispatchEvent(EventDispatcher::stage(), e);
        QVERIFY(!app.quitChooser());
        BroadcastTerminateEvent t;
        EventDispatcher::dispatchEvent(app.navigator()->activeView(), t);
        // Gives a wrongly sent command time to reach the server; without the wait the count could
        // be 0 merely because it was read too early.
        QTest::qWait(50);
        QCOMPARE(m_rtmp->countCommands(AppConstants::TERMINATE_BROADCAST), 0);
    }

    void callbacksReachTheActiveScreen()
    {
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_AUDIENCE, false);
        BroadcasterConfig *config = ApplicationCache::configuration();
        // Maps callback names to handlers that take the argument list. Calling them directly skips
        // the network, so most results can be checked on the very next line.
        const auto table = app.serverCallbacks();
        // Pushed over the meeting's own screen, so this is the video screen that lies directly
        // beneath the chat and attendee screens.
        auto *video = push(app, new RecordingVideoScreen);

        // A blocked member on the chat screen stays blocked when public chat comes on.
        config->setAllowPublicChats(false);
        config->chatBlocked = true;
        auto *chat = push(app, new ChatView);
        QVERIFY(!chat->chatPanel()->isChatEnabled());
        table.value(AppConstants::CHANGE_AUDIENCE_CHAT_STATUS)({QStringLiteral("true")});
        QVERIFY(config->allowPublicChats());
        QVERIFY(!chat->chatPanel()->isChatEnabled());
        // Unblocked, he chats; "TRUE" is not "true" and switches public chat off.
        table.value(QStringLiteral("enableSingleAudienceChat"))({true});
        QVERIFY(!config->chatBlocked);
        QVERIFY(chat->chatPanel()->isChatEnabled());
        table.value(AppConstants::CHANGE_AUDIENCE_CHAT_STATUS)({QStringLiteral("TRUE")});
        QVERIFY(!config->allowPublicChats());
        QVERIFY(!chat->chatPanel()->isChatEnabled());

        // The host's mute reaches the video screen beneath, unchanged.
        table.value(AppConstants::MUTE_CLIENT)({QStringLiteral("TRUE")});
        QCOMPARE(video->mutes, QStringList{QStringLiteral("TRUE")});

        app.navigator()->popView();
        QTRY_COMPARE(app.navigator()->activeView(), video);
        auto *attendees = push(app, new AttendeeView);
        table.value(AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS)({QStringLiteral("false")});
        QVERIFY(!config->allowPublicAttendeeList());
        QCOMPARE(attendees->attendeeList()->currentState(), QStringLiteral("disableList"));
        table.value(AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS)({QStringLiteral("true")});
        QCOMPARE(attendees->attendeeList()->currentState(), QStringLiteral("enableList"));
        // An empty argument is passed on too, as a second entry in the record.
        table.value(AppConstants::MUTE_CLIENT)({QString()});
        QCOMPARE(video->mutes.size(), 2);
        QCOMPARE(video->mutes.last(), QString());
    }

    void thePhoneStripFollowsThePermissions()
    {
        // The phone's strip weighs the permissions itself; the callback hands it the setting.
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_AUDIENCE, false);
        BroadcasterConfig *config = ApplicationCache::configuration();
        const auto table = app.serverCallbacks();
        auto *phone = qobject_cast<PhoneVideoView *>(app.navigator()->activeView());
        QVERIFY(phone);
        table.value(AppConstants::CHANGE_AUDIENCE_CHAT_STATUS)({QStringLiteral("false")});
        QVERIFY(!phone->scrollingChatsOn());
        table.value(AppConstants::CHANGE_AUDIENCE_CHAT_STATUS)({QStringLiteral("true")});
        QVERIFY(phone->scrollingChatsOn());
        // The argument says whether the member may chat, so false sets chatBlocked to true. The
        // strip goes off although public chat is still on from the step before.
        table.value(QStringLiteral("enableSingleAudienceChat"))({false});
        QVERIFY(config->chatBlocked);
        QVERIFY(!phone->scrollingChatsOn());
    }

    void theHostsMuteReachesAPhoneCandidateOnTheChatScreen()
    {
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_CANDIDATE, false);
        const auto table = app.serverCallbacks();
        QVERIFY(qobject_cast<PhoneVideoView *>(app.navigator()->activeView()));
        push(app, new ChatView);
        // Confirms the starting state; with the microphone already off, the mute check below would
        // prove nothing.
        QVERIFY(ApplicationCache::isMicEnabled);
        // Any letter case mutes; the video screen beneath holds the microphone.
        table.value(AppConstants::MUTE_CLIENT)({QStringLiteral("True")});
        QVERIFY(!ApplicationCache::isMicEnabled);
        table.value(AppConstants::MUTE_CLIENT)({QStringLiteral("false")});
        QVERIFY(ApplicationCache::isMicEnabled);
    }

    void theTabletTabsFollowThePermissions()
    {
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_AUDIENCE, true);
        BroadcasterConfig *config = ApplicationCache::configuration();
        const auto table = app.serverCallbacks();
        auto *tablet = qobject_cast<TabletVideoView *>(app.navigator()->activeView());
        QVERIFY(tablet);
        // The spies watch the signals that carry the visibility of the two tabs. The sizes show
        // that a callback signals once, the first argument shows which way.
        QSignalSpy chat(tablet->bPanel->panelState(), &MainPanelState::chatVisibilityChanged);
        QSignalSpy list(tablet->bPanel->panelState(), &MainPanelState::attendeeListVisibilityChanged);
        table.value(AppConstants::CHANGE_AUDIENCE_CHAT_STATUS)({QStringLiteral("TRUE")});
        QVERIFY(!config->allowPublicChats());
        QCOMPARE(chat.size(), 1);
        QCOMPARE(chat.last().first().toBool(), false);
        table.value(AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS)({QStringLiteral("true")});
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.last().first().toBool(), true);
        // A member's own chat follows his flag; the public setting stays off.
        table.value(QStringLiteral("enableSingleAudienceChat"))({true});
        QCOMPARE(chat.size(), 2);
        QCOMPARE(chat.last().first().toBool(), true);
        QVERIFY(!config->allowPublicChats());
        QVERIFY(!config->chatBlocked);
    }

    // "popped" tells whether going off air takes the member from a side screen back to the video
    // screen. That holds for the audience only; candidate and host stay where they are.
    void offAirOnPhones_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("popped");
        QTest::newRow("audience") << int(AppConstants::ROLE_TYPE_AUDIENCE) << true;
        QTest::newRow("candidate") << int(AppConstants::ROLE_TYPE_CANDIDATE) << false;
        QTest::newRow("host") << int(AppConstants::ROLE_TYPE_HOST) << false;
    }

    void offAirOnPhones()
    {
        QFETCH(int, role);
        QFETCH(bool, popped);
        KerloBroadcasterAndroid app;
        enterMeeting(app, role, false);
        auto *video = push(app, new RecordingVideoScreen);
        // Looks up the active view at the time of the call, so the same lambda serves the video
        // screen and the side screens.
        auto status = [&](int code) {
            BroadcastStatusChangeEvent e(code);
            EventDispatcher::dispatchEvent(app.navigator()->activeView(), e);
        };
        // The depth with the video screen on top: 2 from enterMeeting plus 1 pushed here, so 3. A
        // pop too many or too few shows up against it.
        const int length = app.navigator()->length();
        status(BroadcastStatusChangeEvent::BROADCAST_STARTED);
        QVERIFY(ApplicationCache::isBCOn);
        // Compares addresses, not pixels: the indicator must hand out the very asset object.
        QCOMPARE(&CommonViewTemplate::indicatorIcon(), &AssetConstants::IMAGE_ONAIR_ON());
        // A failed stop keeps it on air.
        status(BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_STOP);
        QVERIFY(ApplicationCache::isBCOn);
        QCOMPARE(&CommonViewTemplate::indicatorIcon(), &AssetConstants::IMAGE_ONAIR_ON());

        // Off air on the chat screen, then on the attendee screen.
        for (bool chatScreen : {true, false}) {
            status(BroadcastStatusChangeEvent::BROADCAST_STARTED);
            // The cast gives both branches the common type View *; ChatView * and AttendeeView *
            // alone would not convert to each other.
            View *side = chatScreen ? static_cast<View *>(new ChatView) : new AttendeeView;
            push(app, side);
            status(BroadcastStatusChangeEvent::BROADCAST_STOPPED);
            QVERIFY(!ApplicationCache::isBCOn);
            QCOMPARE(&CommonViewTemplate::indicatorIcon(), &AssetConstants::IMAGE_ONAIR_OFF());
            if (popped) {
                QTRY_COMPARE(app.navigator()->activeView(), video);
                QCOMPARE(app.navigator()->length(), length);
            } else {
                // A pop that should not happen would come through the event loop, so it gets 50 ms
                // to show itself. The side screen is then popped by hand, so the next pass starts
                // from the video screen again.
                QTest::qWait(50);
                QCOMPARE(app.navigator()->activeView(), side);
                app.navigator()->popView();
                QTRY_COMPARE(app.navigator()->activeView(), video);
            }
        }
        // On the video screen nothing moves; a failed start keeps it off air.
        status(BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_START);
        QVERIFY(!ApplicationCache::isBCOn);
        QCOMPARE(app.navigator()->activeView(), video);
        QCOMPARE(app.navigator()->length(), length);
    }

    void tabletsKeepNoOnAirFlag()
    {
        KerloBroadcasterAndroid app;
        enterMeeting(app, AppConstants::ROLE_TYPE_HOST, true);
        // The counterpart to quitChooser, where a phone's orientation is not locked.
        QVERIFY(MobileRuntime::instance()->orientationLocked());
        BroadcastStatusChangeEvent e(BroadcastStatusChangeEvent::BROADCAST_STARTED);
        // The same event that sets isBCOn on a phone in offAirOnPhones must leave it false here.
        EventDispatcher::dispatchEvent(app.navigator()->activeView(), e);
        QVERIFY(!ApplicationCache::isBCOn);
    }
};

// Supplies main with the Qt application object and runs the private slots. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_Termination)
#include "tst_termination.moc"
