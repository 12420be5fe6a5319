/*
 * Runs the phone and tablet video screens inside a real view navigator and checks layout, chat,
 * swipes, notices, on-air display and hardware keys for each role. Most tests call configure() for
 * a fresh configuration and meeting context, build a screen from it and pass that to show(). They
 * then push in simulated stream data, UI events or control-channel commands and read the resulting
 * widget state. Server calls never leave the process, because a lambda in the context answers them
 * at once. The last test goes through the whole application object instead. ApplicationCache, the
 * UI clock and the device profile are shared by the whole process, so what one test changes there
 * has to be put back.
 */
#include "support/AppTestState.h"
#include "support/PassingVersionCheck.h"

#include "KerloBroadcasterAndroid.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/PhoneVideoView.h"
#include "broadcaster/android/views/TabletVideoView.h"
#include "broadcaster/component/BadFlashNotice.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/HeaderPanel.h"
#include "broadcaster/component/HostControlBar.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneMainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BadFlashEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/model/MainPanelState.h"
#include "broadcaster/model/ScrollingChatModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TestControlChannel.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiClock.h"
#include "platform/ui/ViewNavigator.h"

#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The client id is derived from the stream name, so "host_stream" gives "id-host_stream". The
// stream starts unmuted and unrotated.
QVariantMap streamEntry(const QString &name, const QString &type, const QString &user)
{
    return {{"streamName", name},  {"streamType", type}, {"clientId", "id-" + name}, {"userName", user},
            {"audioMuted", false}, {"rotationAngle", 0}, {"mutedPermanently", false}};
}

// Unlike streamEntry(), this carries no stream name; the caller supplies it as the key of the
// surrounding map. The user "Guest" gets the client id "c-Guest".
QVariantMap liveEntry(const QString &user, bool mutedPermanently = false)
{
    return {{"userName", user},
            {"clientId", "c-" + user},
            {"audioMuted", false},
            {"rotationAngle", 0},
            {"mutedPermanently", mutedPermanently}};
}

// The search covers all descendants of the window. A pop-up that is still closing remains a child
// for a while, so it is filtered out here; otherwise a dismissed question would be counted as
// open. The list is a snapshot and has to be fetched again after each key or click.
QList<MobilePopUp *> openPopUps(QWidget *window)
{
    QList<MobilePopUp *> open;
    for (MobilePopUp *p : window->findChildren<MobilePopUp *>())
        if (p->isOpen() && !p->isClosing())
            open << p;
    return open;
}
} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each test
// function and each data row. The members above the slots are the fixture they share.
class tst_VideoScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppTestState> m_state;
    // Points at the record made by the latest configure() call. In a test that configures twice,
    // checks through this pointer concern the second screen.
    BroadcasterConfig *m_config = nullptr;
    // Owned here, while the context holds only a plain pointer to it. That pointer is valid until
    // the next configure() call or cleanup().
    std::unique_ptr<NetConnection> m_nc;
    QStringList m_calls;
    // What "startBroadcast" and "stopBroadcast" answer.
    QVariant m_broadcastAnswer = true;

    // Call this before constructing the screen, and change m_config between the two when a setting
    // has to be in place at activation. The returned context carries a lambda that captures this
    // test object, and a pointer to the connection held in m_nc.
    MeetingContext configure(int role, const QString &device = AppConstants::DEVICE_TYPE_PHONE)
    {
        m_config = new BroadcasterConfig;
        m_config->setUserType(role);
        m_config->setDeviceType(device);
        m_config->userStreamid = "me";
        m_config->userName = "Me";
        // The markup is deliberate: the tablet header test expects the tags to appear literally,
        // which fails if the label ever interprets the title as rich text.
        m_config->broadcastTitle = "Quarterly <b>review</b>";
        // Counted from the current time, so the meeting start is one hour ahead whenever the test
        // runs.
        m_config->broadcastStartTime = QDateTime::currentDateTime().addSecs(3600);
        ApplicationCache::setConfiguration(m_config);
        m_nc = std::make_unique<NetConnection>();
        MeetingContext context;
        context.connection = m_nc.get();
        context.config = m_config;
        context.rtmpUrl = "rtmp://127.0.0.1:1/KerloBroadcaster/Office_5";
        // The reply arrives before the call returns, so a test can check the effect of a tap on
        // the next line without waiting. m_broadcastAnswer is read at the moment of the call,
        // which lets a test change the answer between two taps.
        context.caller = [this](const QString &name, const QVariantList &args,
                                MeetingContext::ResultHandler done) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            m_calls << name + "(" + a.join(",") + ")";
            // A call made without a result handler expects no answer, and an empty handler must
            // not be invoked.
            if (!done)
                return;
            // The host counts as present, start and stop follow m_broadcastAnswer, and any other
            // method name is answered with false.
            if (name == AppConstants::IS_HOST_JOINED)
                done(true);
            else if (name == "startBroadcast" || name == "stopBroadcast")
                done(m_broadcastAnswer);
            else
                done(false);
        };
        return context;
    }

    // The caller has to keep the returned navigator for as long as it uses the screen. Held in a
    // local, it is destroyed at the end of the scope, before cleanup() or the next loop round's
    // configure() releases the connection the screen was given.
    static std::unique_ptr<ViewNavigator> show(View *screen, QSize size = QSize(480, 800))
    {
        auto nav = std::make_unique<ViewNavigator>();
        nav->resize(size);
        // Without a transition there is no animation to wait for, so the tests can inspect the
        // screen right after this function returns.
        nav->pushView(screen, {}, NoTransition);
        nav->show();
        // Lets pending show and layout events run first; the geometry checks would otherwise read
        // sizes from before the layout.
        QCoreApplication::processEvents();
        return nav;
    }

    // The host (and a candidate) on air, for the viewers' main panel to leave stand-by.
    static void hostOnAir(StreamVideoTemplate *main)
    {
        // The key in the data map and the name in the change entry have to match, since the change
        // list says which key of the map was updated.
        const QVariantMap data{{"host_stream", streamEntry("host_stream", "host", "Dr. Host")}};
        const QVariantList changes{QVariantMap{{"code", "change"}, {"name", "host_stream"}}};
        // One snapshot goes to both handlers, so the ready list and the live list agree about the
        // host's stream.
        main->panelState()->onBroadcastReadyStreamsChanged(data, changes);
        main->panelState()->onBroadcastStreamsChanged(data, changes);
    }

    // A shared document shown on a viewer's main panel.
    static void shareDocument(StreamVideoTemplate *main)
    {
        // The tests look only at the panel state that follows, not at the loaded picture, so the
        // address just has to stay on the local machine.
        const QVariantMap doc{
            {"docType", "image"}, {"url", "http://127.0.0.1:1/page1.png"}, {"zoomFactor", 1}};
        main->panelState()->onSharedDocumentChanged({{"doc", doc}},
                                                    {QVariantMap{{"code", "change"}, {"name", "doc"}}});
    }

    // One row per role: host, candidate, audience.
    static void roleRows()
    {
        // The column name and type have to agree with QFETCH(int, role) in the tests that use
        // these rows.
        QTest::addColumn<int>("role");
        QTest::newRow("host") << 1;
        QTest::newRow("candidate") << 2;
        QTest::newRow("audience") << 3;
    }

private slots:
    // Runs once, before the first test. Synthetic devices make the results independent of the
    // cameras and microphones of the machine.
    void initTestCase()
    {
        Camera::configureSynthetic("front,back");
        Microphone::configureSynthetic("none");
    }
    // Resets what an earlier test may have left behind; tabletOnAirDisplay(), for example, ends
    // its host row with m_broadcastAnswer set to false.
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        m_calls.clear();
        m_broadcastAnswer = true;
    }
    // Also runs after a test that stopped early at a failed check, which is why the clock is
    // switched back here and not at the end of the tests that take control of it. The connection
    // goes last, after the application state.
    void cleanup()
    {
        UiClock::setManualForTest(false);
        m_state.reset();
        m_nc.reset();
    }

    // Builds the phone screen once per role and checks which parts exist and that they stack
    // without gaps. The host has control bar, main panel and strip, the candidate has no control
    // bar, and the audience has the main panel alone.
    void phoneColumnByRole()
    {
        for (int role : {1, 2, 3}) {
            auto *screen = new PhoneVideoView(configure(role));
            auto nav = show(screen);
            // Roles count from 1 and the list from 0, so role 2 picks "candidate".
            QCOMPARE(screen->currentState(), QStringList({"host", "candidate", "audience"})[role - 1]);
            QCOMPARE(screen->hostControl != nullptr, role == 1);
            QCOMPARE(screen->vPanel != nullptr, role != 3);
            QVERIFY(screen->isActionBarVisible());
            // One column: control bar, main panel, strip, the whole width.
            const QRect main = screen->bPanel->geometry();
            QCOMPARE(main.width(), screen->width());
            // QRect::bottom() is the last row inside the rectangle, not the first one below it. A
            // bar with top 0 and height 50 has bottom 49, so the panel under it has to start at
            // 50.
            QCOMPARE(main.top(), role == 1 ? screen->hostControl->geometry().bottom() + 1 : 0);
            // The same rule at the lower edge: in a screen 700 high the last row is 699, and with
            // a strip starting at 600 the panel has to end at 599.
            QCOMPARE(main.bottom(), role == 3 ? screen->height() - 1 : screen->vPanel->geometry().top() - 1);
            if (role == 1)
                QCOMPARE(screen->hostControl->currentState(), HostControlBar::STATE_PHONE);
        }
    }

    void phoneActivation()
    {
        // An audience member's first run: the overlay once, the strip by permission, the
        // subscription once, a pending camera switch carried out and cleared.
        MeetingContext context = configure(AppConstants::ROLE_TYPE_AUDIENCE);
        m_config->setAllowPublicChats(false);
        // True before the screen is shown and false afterwards: showing the screen uses up the
        // flag along with putting up the overlay.
        QVERIFY(m_config->firstTimeDisplayed());
        auto *screen = new PhoneVideoView(context);
        auto nav = show(screen);
        QVERIFY(screen->isOverlayShown());
        QVERIFY(!m_config->firstTimeDisplayed());
        QVERIFY(!screen->scrollingChatsOn());
        QVERIFY(!screen->chatsSubscription()); // chat never allowed: nothing read

        // Public chat allowed: the next setting of the switch subscribes, once.
        m_config->setAllowPublicChats(true);
        screen->setScrollingChatsOn(true);
        QVERIFY(screen->scrollingChatsOn());
        // A QPointer turns null if the object is destroyed, so the later comparisons also notice a
        // subscription that was closed in between.
        QPointer<SharedObject> chats = screen->chatsSubscription();
        QVERIFY(chats);
        // Asking for the same name and URI again has to yield the very same object, which
        // identifies what the screen subscribed to.
        QCOMPARE(chats, SharedObject::getRemote(PhoneVideoView::CHATS_SO, m_nc->uri(), false));
        // Switching off and on must neither close the subscription nor open a second one.
        screen->setScrollingChatsOn(false);
        screen->setScrollingChatsOn(true);
        QCOMPARE(screen->chatsSubscription(), chats.data());

        // Over the chat screen: a blocked member and a camera switch asked for meanwhile.
        int switches = 0;
        EventDispatcher::addEventListener(screen, CameraChangeEvent::CAMERA_CHANGED,
                                          [&](UiEvent &) { ++switches; });
        // Covering the screen deactivates it. The two changes that follow are made while it is
        // covered, so they can only take effect when it becomes active again.
        nav->pushView(new ChatView, {}, NoTransition);
        QVERIFY(!screen->isOverlayShown());
        m_config->chatBlocked = true;
        ApplicationCache::switchCamera = true;
        // Still zero, because setting the flag sends no event by itself; the returning screen
        // reads it, sends one event and clears it.
        QCOMPARE(switches, 0);
        nav->popView(NoTransition);
        QTRY_VERIFY(nav->activeView() == screen);
        QCOMPARE(switches, 1);
        QVERIFY(!ApplicationCache::switchCamera);
        QVERIFY(!screen->scrollingChatsOn());                // blocked wins over the menu's setting
        QVERIFY(!screen->isOverlayShown());                  // the first run is over
        QCOMPARE(screen->chatsSubscription(), chats.data()); // still open

        // A host never gets the overlay by himself.
        auto *host = new PhoneVideoView(configure(AppConstants::ROLE_TYPE_HOST));
        auto hostNav = show(host);
        QVERIFY(!host->isOverlayShown());
        QVERIFY(host->scrollingChatsOn());
    }

    // Feeds chat changes straight into the model and follows them to the label and the shared
    // history, first with the strip on and then with it off.
    void scrollingStripShowsTheLatestLine()
    {
        auto *screen = new PhoneVideoView(configure(AppConstants::ROLE_TYPE_CANDIDATE));
        auto nav = show(screen);
        QVERIFY(screen->scrollingChatContainer->isHidden()); // nothing said yet
        // The map key "7" is the chat id as text, and the change entry below refers to the message
        // by that key.
        const QVariantMap data{
            {"7", QVariantMap{{"userName", "Ann"}, {"chatText", "<i>hi</i>"}, {"chatId", 7}}}};
        screen->chatModel()->onChatsChanged(data, {QVariantMap{{"code", "change"}, {"name", "7"}}});
        // The line is the user name, a colon, a space and the text. The tags have to survive
        // unchanged, and the plain text format checked next keeps a participant's message from
        // being rendered as markup.
        QCOMPARE(screen->scrollingChats->text(), QStringLiteral("Ann: <i>hi</i>"));
        QCOMPARE(screen->scrollingChats->textFormat(), Qt::PlainText);
        QVERIFY(screen->scrollingChatContainer->isVisible());
        QVERIFY(!ApplicationCache::chatHistory.isEmpty());
        // Off only hides the strip; on again shows the latest line.
        screen->setScrollingChatsOn(false);
        QVERIFY(screen->scrollingChatContainer->isHidden());
        const QVariantMap more{{"8", QVariantMap{{"userName", "Bo"}, {"chatText", "later"}, {"chatId", 8}}}};
        // This message arrives while the strip is hidden. It still has to reach the history, as
        // otherwise switching the strip on would show the old line from Ann.
        screen->chatModel()->onChatsChanged(more, {QVariantMap{{"code", "change"}, {"name", "8"}}});
        QCOMPARE(ApplicationCache::chatHistory.peekLast().toMap().value("chatText").toString(),
                 QStringLiteral("later"));
        screen->setScrollingChatsOn(true);
        QVERIFY(screen->scrollingChatContainer->isVisible());
        QCOMPARE(screen->scrollingChats->text(), QStringLiteral("Bo: later"));
        // A row of its own between the main panel and the publishing strip.
        QCOMPARE(screen->scrollingChatContainer->geometry().top(), screen->bPanel->geometry().bottom() + 1);
        QCOMPARE(screen->scrollingChatContainer->geometry().bottom(), screen->vPanel->geometry().top() - 1);
    }

    // Swipes run from stand-by to on air to a shared document, since the panel's state decides
    // what a swipe does. Horizontal ones change the screen once the panel is on air, vertical ones
    // only hide or show the document.
    void swipesThroughTheControlChannel()
    {
        MeetingContext context = configure(AppConstants::ROLE_TYPE_AUDIENCE);
        // Keeps the first-run overlay away, so that the overlay seen below comes from the help
        // event alone.
        m_config->setFirstTimeDisplayed(false);
        auto *screen = new PhoneVideoView(context);
        auto nav = show(screen);
        TestControlChannel channel(nav.get());
        // Points are in navigator coordinates. A failed QVERIFY inside a lambda returns from the
        // lambda only, so the test is marked as failed but carries on with the next step.
        auto swipe = [&](QPoint from, QPoint to) {
            QVERIFY(channel
                        .execute({{"cmd", "swipe"},
                                  {"from", QJsonArray{from.x(), from.y()}},
                                  {"to", QJsonArray{to.x(), to.y()}}})
                        .value("ok")
                        .toBool());
            QCoreApplication::processEvents();
        };
        const int w = nav->width();
        const int h = nav->height();
        // With the default size of 480 by 800 this is the point (240, 400).
        const QPoint mid(w / 2, h / 2);

        // In stand-by an audience member's swipe only dismisses the overlay.
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_STANDBY);
        HelpEvent help(HelpEvent::HELP_SHOW); // as the menu's Help row asks
        EventDispatcher::dispatchEvent(screen, help);
        QVERIFY(screen->isOverlayShown());
        // This moves 230 pixels to the left, far more than the 96 that make a fifth of the width,
        // so distance is not the reason the screen stays.
        swipe(mid, mid - QPoint(w / 2 - 10, 0));
        QVERIFY(!screen->isOverlayShown());
        QCOMPARE(nav->activeView(), screen);

        // On air: left is the chat screen, right the attendee screen; each comes back by Back.
        hostOnAir(screen->bPanel);
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_NORMAL);
        // From x 240 to 144, which is 96 pixels on a width of 480. The limit itself already counts
        // as a swipe.
        swipe(mid, mid - QPoint(w / 5, 0)); // exactly a fifth of the width
        QTRY_VERIFY(qobject_cast<ChatView *>(nav->activeView()));
        nav->popView(NoTransition);
        QTRY_COMPARE(nav->activeView(), screen);
        // A swipe that starts on the help overlay removes it and still opens the chat screen.
        EventDispatcher::dispatchEvent(screen, help);
        QVERIFY(screen->isOverlayShown());
        swipe(mid, mid - QPoint(w / 2 - 10, 0));
        QVERIFY(!screen->isOverlayShown());
        QTRY_VERIFY(qobject_cast<ChatView *>(nav->activeView()));
        nav->popView(NoTransition);
        QTRY_COMPARE(nav->activeView(), screen);
        // 94 pixels, two less than the limit of 96.
        swipe(mid, mid + QPoint(w / 5 - 2, 0)); // short of a fifth: nothing
        QCOMPARE(nav->activeView(), screen);
        // Both directions count as horizontal.
        swipe(QPoint(40, 200), QPoint(40 + w / 2, 200 + h / 3));
        // The drag went 240 pixels across and 266 down, more than a fifth of the size both ways.
        // The horizontal part decides, although the vertical part is longer.
        QTRY_VERIFY(qobject_cast<AttendeeView *>(nav->activeView()));
        nav->popView(NoTransition);
        QTRY_COMPARE(nav->activeView(), screen);

        // Up hides the shared document, down shows it again; nothing without one.
        swipe(mid, mid + QPoint(0, h / 4));
        // No document is shared yet, so the downward swipe has nothing to show and the state stays
        // normal.
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_NORMAL);
        shareDocument(screen->bPanel);
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_DOCUMENT);
        // 160 pixels on a height of 800, so the limit of a fifth applies vertically too and is
        // again inclusive.
        swipe(mid, mid - QPoint(0, h / 5));
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_NORMAL);
        // Starts a quarter above the middle and ends a quarter below it, 400 pixels in all, to
        // bring the hidden document back.
        swipe(mid - QPoint(0, h / 4), mid + QPoint(0, h / 4));
        QCOMPARE(screen->bPanel->currentState(), MainPanelState::STATE_DOCUMENT);
        QCOMPARE(nav->activeView(), screen);
    }

    // Makes the same kind of leftward drag twice, from a tile in the strip and from the main
    // panel, and expects only the second to change the screen. Where the drag begins is what
    // matters.
    void hostDragsAreNoSwipes()
    {
        auto *screen = new PhoneVideoView(configure(AppConstants::ROLE_TYPE_HOST));
        auto nav = show(screen);
        hostOnAir(screen->bPanel);
        // The strip needs somebody in it before there is a tile to drag; the key "guest" is the
        // stream name that goes with the entry.
        screen->vPanel->liveStreamListChanged({{"guest", liveEntry("Guest")}},
                                              {QVariantMap{{"code", "change"}, {"name", "guest"}}});
        QCoreApplication::processEvents();
        QVERIFY(!screen->vPanel->tiles().isEmpty());
        VideoWindow *tile = screen->vPanel->tiles().first();
        QVERIFY(tile->isVisible());
        TestControlChannel channel(nav.get());
        // The channel takes navigator coordinates, so the centre of the tile has to be converted
        // from the tile's own.
        const QPoint from = tile->mapTo(nav.get(), tile->rect().center());
        // Leftwards from a strip tile, far enough for a swipe: still this screen.
        channel.execute({{"cmd", "swipe"},
                         {"from", QJsonArray{from.x(), from.y()}},
                         {"to", QJsonArray{from.x() - nav->width() / 2, from.y() - nav->height() / 2}}});
        QCoreApplication::processEvents();
        QCOMPARE(nav->activeView(), screen);
        // The same drag from the main panel is a swipe.
        const QPoint onMain = screen->bPanel->mapTo(nav.get(), QPoint(screen->bPanel->width() - 20, 40));
        // The drag starts 20 pixels from the right edge, which leaves room for half the width to
        // the left.
        channel.execute({{"cmd", "swipe"},
                         {"from", QJsonArray{onMain.x(), onMain.y()}},
                         {"to", QJsonArray{onMain.x() - nav->width() / 2, onMain.y()}}});
        QTRY_VERIFY(qobject_cast<ChatView *>(nav->activeView()));
    }

    void hostDocumentButtonComesBackWithTheShareEnd()
    {
        auto *screen = new PhoneVideoView(configure(AppConstants::ROLE_TYPE_HOST));
        auto nav = show(screen);
        // Puts the button into the disabled state by hand, so that finding it enabled below can
        // only be the work of the event.
        screen->hostControl->assetButton->setEnabled(false);
        // An "asset" 4 from inside the main panel (the document players) enables it again.
        AssetEvent removed({}, AssetEvent::ASSET_REMOVE);
        // Sent from the main panel and not from the screen, so it also has to travel up to the
        // screen's listener.
        EventDispatcher::dispatchEvent(screen->bPanel, removed);
        QVERIFY(screen->hostControl->assetButton->isEnabled());
    }

    // Steps through the whole life of the notice on a manual clock: placement, five seconds at
    // rest, one second of animation, the end and the removal. A last part checks that a covered
    // screen shows none.
    void badFlashNotice()
    {
        // Has to come before the event that creates the notice, so that its waiting time runs on
        // the clock the test advances.
        UiClock::setManualForTest(true);
        auto *screen = new PhoneVideoView(configure(AppConstants::ROLE_TYPE_HOST));
        auto nav = show(screen);
        BadFlashEvent bad;
        bad.userName = "Old Player";
        EventDispatcher::dispatchEvent(screen->vPanel, bad);
        QList<BadFlashNotice *> notices = nav->findChildren<BadFlashNotice *>();
        QCOMPARE(notices.size(), 1);
        // Turns null when the notice is deleted, which is how its removal is detected further
        // down.
        QPointer<BadFlashNotice> notice = notices.first();
        QCOMPARE(notice->parentWidget(), nav.get()); // on the stage, above the views
        // On a navigator of 480 by 800 the box starts at (96, 400) and is 384 wide, so it reaches
        // exactly to the right edge.
        QCOMPARE(notice->box().topLeft(), QPoint(qRound(nav->width() * 0.2), nav->height() / 2));
        QCOMPARE(notice->box().width(), qRound(nav->width() * 0.8));
        QVERIFY(notice->box().height() >= 100);
        QCOMPARE(notice->fontPixelSize(), 28);
        QString text;
        for (QObject *c : notice->characters())
            text += c->property("text").toString();
        // Blanks and line breaks have no character object of their own, so they are taken out of
        // the expected message before comparing.
        QCOMPARE(text, QString(BadFlashNotice::message("Old Player")).remove(' ').remove('\n'));

        // Five seconds unchanged, then a second of quadratic ease-in to the drawn goals.
        QList<QObject *> chars = notice->characters();
        QObject *first = chars.first();
        const double startX = first->property("x").toDouble();
        // 4990 ms is just short of the five seconds, so nothing may have moved. The next step of
        // 20 ms leads to 5010 and past the start of the animation.
        UiClock::advanceForTest(4990);
        QCOMPARE(first->property("x").toDouble(), startX);
        QCOMPARE(first->property("alpha").toDouble(), 1.0);
        UiClock::advanceForTest(20);
        // The goals are checked against ranges, not fixed values, so the actual ones are read from
        // the running animations and kept for the comparison at the end.
        QHash<QObject *, QHash<QByteArray, double>> goals;
        for (QObject *c : chars)
            for (const QByteArray &p :
                 {QByteArray("x"), QByteArray("y"), QByteArray("scaleX"), QByteArray("scaleY"),
                  QByteArray("rotation"), QByteArray("blurX"), QByteArray("alpha")}) {
                UiAnimation *a = UiAnimation::running(c, p);
                // A null pointer here means that no animation is running for that property;
                // checking it first protects the calls below.
                QVERIFY(a);
                QCOMPARE(a->easing().type(), QEasingCurve::InQuad);
                QCOMPARE(a->duration(), 1000);
                goals[c][p] = a->goal();
            }
        for (QObject *c : chars) {
            QVERIFY(goals[c]["x"] >= -100 && goals[c]["x"] <= 550);
            QVERIFY(goals[c]["y"] >= -100 && goals[c]["y"] <= 250);
            QVERIFY(goals[c]["scaleX"] >= -2 && goals[c]["scaleX"] <= 2);
            QVERIFY(goals[c]["rotation"] >= -180 && goals[c]["rotation"] <= 180);
            QCOMPARE(goals[c]["blurX"], 10.0);
            QCOMPARE(goals[c]["alpha"], 0.0);
        }
        // Mid-way (ease-in: a quarter of the way at half the time).
        UiClock::advanceForTest(490);
        // About 500 of the 1000 ms have passed. Quadratic ease-in gives 0.5 * 0.5 = 0.25 of the
        // way, so alpha is near 0.75; a linear fade would be near 0.5 and fall outside the limits,
        // which leave room for a small shift in the start.
        const double midAlpha = first->property("alpha").toDouble();
        QVERIFY2(midAlpha > 0.6 && midAlpha < 0.9, qPrintable(QString::number(midAlpha)));
        // The end: every character at its goals and hidden, then the notice goes.
        QSignalSpy finished(notice.data(), &BadFlashNotice::finished);
        // A failed check in the lambda below leaves only the lambda. This flag is set on its last
        // line, so it proves that every character was examined.
        bool checked = false;
        // The final values are read while the signal is being delivered, because the notice and
        // its characters go away soon afterwards.
        connect(notice.data(), &BadFlashNotice::finished, this, [&] {
            for (QObject *c : chars) {
                QCOMPARE(c->property("x").toDouble(), goals[c]["x"]);
                QCOMPARE(c->property("rotation").toDouble(), goals[c]["rotation"]);
                QCOMPARE(c->property("scaleY").toDouble(), goals[c]["scaleY"]);
                QCOMPARE(c->property("alpha").toDouble(), 0.0);
                QCOMPARE(c->property("visible").toBool(), false);
            }
            checked = true;
        });
        // Leads to about 6100 ms, past the end of the animation at about 6000.
        UiClock::advanceForTest(600);
        QCOMPARE(finished.size(), 1);
        QVERIFY(checked);
        // The deletion may need a turn of the event loop, so this waits and does not check just
        // once.
        QTRY_VERIFY(!notice);

        // Covered by the chat screen: no notice, then or later.
        nav->pushView(new ChatView, {}, NoTransition);
        EventDispatcher::dispatchEvent(screen->vPanel, bad);
        nav->popView(NoTransition);
        QTRY_COMPARE(nav->activeView(), screen);
        // An event that arrives while the screen is covered is dropped, not kept for its return.
        QVERIFY(nav->findChildren<BadFlashNotice *>().isEmpty());
    }

    // Builds the tablet screen once per role. The header and its title are common to all three,
    // while the control bar inside it exists for host and candidate only.
    void tabletHeaderByRole()
    {
        for (int role : {1, 2, 3}) {
            auto *screen = new TabletVideoView(configure(role, AppConstants::DEVICE_TYPE_TABLET));
            auto nav = show(screen, QSize(1280, 800));
            QVERIFY(!screen->isActionBarVisible());
            HeaderPanel *header = screen->headerPanel;
            QCOMPARE(header->height(), 33);
            QCOMPARE(header->width(), screen->width());
            QCOMPARE(header->broadcastTitle->textFormat(), Qt::PlainText);
            QCOMPARE(header->broadcastTitle->text(), QStringLiteral("Quarterly <b>review</b>"));
            QCOMPARE(screen->vPanel != nullptr, role != 3);
            // The main panel begins directly under the header, which is 33 pixels high.
            QCOMPARE(screen->bPanel->geometry().top(), 33);
            if (role == 3) {
                QCOMPARE(header->currentState(), HeaderPanel::STATE_VIEW);
                // The audience has no control bar, so this pointer is null and the round has to
                // end before the checks that use it.
                QVERIFY(!header->navigation);
                continue;
            }
            QCOMPARE(header->currentState(), HeaderPanel::STATE_INTERACT);
            HostControlBar *bar = header->navigation;
            QVERIFY(bar && bar->isVisible());
            QCOMPARE(bar->currentState(), HostControlBar::STATE_TABLET);
            // A candidate gets the same bar as the host, but with the host controls off.
            QCOMPARE(bar->enableHostControl(), role == 1);
            if (role == 2)
                QCOMPARE(bar->width(), 200);
            QVERIFY(header->controlPanel->isAncestorOf(bar));
        }
    }

    // Qt Test finds the rows by the _data suffix, so the two names have to change together.
    void tabletOnAirDisplay_data() { roleRows(); }
    void tabletOnAirDisplay()
    {
        QFETCH(int, role);
        UiClock::setManualForTest(true);
        auto *screen = new TabletVideoView(configure(role, AppConstants::DEVICE_TYPE_TABLET));
        auto nav = show(screen, QSize(1280, 800));
        HeaderPanel *header = screen->headerPanel;
        // Sends the status from the main panel, so the tests cover its way to the header as well.
        auto status = [&](int code) {
            BroadcastStatusChangeEvent e(code);
            EventDispatcher::dispatchEvent(screen->bPanel, e);
        };
        QVERIFY(!header->isOnAirShown());
        status(BroadcastStatusChangeEvent::BROADCAST_STARTED);
        QCOMPARE(header->isOnAirShown(), role != 3);
        // For the audience the light never appears, and there is no fading to follow.
        if (role == 3)
            return;
        QVERIFY(header->isFading());
        // The light fades down and up again, over and over.
        UiClock::advanceForTest(HeaderPanel::FADE_MS);
        // After one period the fade has reached its low point. Two more periods take it up and
        // down again, so the same value at three periods shows that it repeats.
        QCOMPARE(header->fadeEffect->opacity(), HeaderPanel::FADE_LOW);
        UiClock::advanceForTest(HeaderPanel::FADE_MS * 2);
        QCOMPARE(header->fadeEffect->opacity(), HeaderPanel::FADE_LOW);
        // A failed stop leaves it; a stop hides it; a failed start leaves it hidden.
        status(BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_STOP);
        QVERIFY(header->isOnAirShown());
        status(BroadcastStatusChangeEvent::BROADCAST_STOPPED);
        QVERIFY(!header->isOnAirShown());
        QVERIFY(!header->isFading());
        status(BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_START);
        QVERIFY(!header->isOnAirShown());
        // The host's own toggle lights it.
        if (role == 1) {
            // The tap goes through the real button and the context's caller, so it covers the path
            // from the click to the light and not just the event.
            TestControlChannel channel(nav.get());
            const QJsonObject tap{{"cmd", "tap"}, {"target", "broadcastButton"}};
            QVERIFY(channel.execute(tap).value("ok").toBool());
            QVERIFY(header->isOnAirShown());
            // The second tap asks for a stop and is now refused. The broadcast goes on, so the
            // light stays on and the button stays selected.
            m_broadcastAnswer = false;
            QVERIFY(channel.execute(tap).value("ok").toBool());
            QVERIFY(header->isOnAirShown());
            QVERIFY(header->navigation->broadcastButton->isSelected());
        }
    }

    void tabletForwards()
    {
        auto *screen =
            new TabletVideoView(configure(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET));
        auto nav = show(screen, QSize(1280, 800));
        // The host's document button comes back with the share's end, through the header.
        HostControlBar *bar = screen->headerPanel->navigation;
        // Disabled by hand, as in the phone test; here the event has to pass from the screen
        // through the header to the bar.
        bar->assetButton->setEnabled(false);
        AssetEvent removed({}, AssetEvent::ASSET_REMOVE);
        EventDispatcher::dispatchEvent(screen->bPanel, removed);
        QVERIFY(bar->assetButton->isEnabled());

        // Permissions go to the main panel, which keeps them in the record.
        auto *viewer = new TabletVideoView(
            configure(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_TABLET));
        auto viewerNav = show(viewer, QSize(1280, 800));
        // m_config belongs to the viewer by now, since the second configure() call replaced the
        // host's. Each permission is set to false and then to true, so a value that merely
        // happened to be the default cannot pass.
        viewer->changeAudienceChatStatus(false);
        QVERIFY(!m_config->allowPublicChats());
        viewer->changeAudienceChatStatus(true);
        QVERIFY(m_config->allowPublicChats());
        viewer->changeAttendeeListStatus(false);
        QVERIFY(!m_config->allowPublicAttendeeList());
        viewer->changeAttendeeListStatus(true);
        QVERIFY(m_config->allowPublicAttendeeList());
    }

    // One row per role, because a Back key on the bare screen means something different to a host
    // than to the others.
    void keysOnThePhoneScreens_data() { roleRows(); }
    void keysOnThePhoneScreens()
    {
        QFETCH(int, role);
        MeetingContext context = configure(role);
        m_config->setFirstTimeDisplayed(false);
        auto *screen = new PhoneVideoView(context);
        auto nav = show(screen);
        HardwareKeys keys;
        QList<int> unhandled;
        // Collects the keys that no screen has handled. The list has to stay empty here, as the
        // phone screen deals with Menu, Back and Search itself.
        keys.setDefaultAction([&](int code) { unhandled << code; });
        int quits = 0;
        // Listens on the stage, where the host's request to quit is expected to arrive.
        EventDispatcher::addEventListener(EventDispatcher::stage(), PhoneHostQuitEvent::PHONE_HOST_QUIT_EVENT,
                                          [&](UiEvent &) { ++quits; });
        // Records requests to exit, so the test can tell asking the user from really leaving.
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        TestControlChannel channel(nav.get());
        auto key = [&](const char *name) {
            QVERIFY(channel.execute({{"cmd", "key"}, {"key", name}}).value("ok").toBool());
        };

        // Menu opens and closes the menu; Back with it open only closes it; Search does nothing.
        key("Menu");
        QVERIFY(screen->isMenuOpen());
        key("Back");
        QVERIFY(!screen->isMenuOpen());
        QCOMPARE(quits, 0);
        QVERIFY(openPopUps(nav.get()).isEmpty());
        key("Search");
        QVERIFY(!screen->isMenuOpen());
        QVERIFY(unhandled.isEmpty());

        key("Back");
        // The host's screen only sends the event and opens no question; the others ask for
        // themselves and send no event.
        if (role == AppConstants::ROLE_TYPE_HOST) {
            // The application opens the host's quit chooser on this.
            QCOMPARE(quits, 1);
            QVERIFY(openPopUps(nav.get()).isEmpty());
        } else {
            QCOMPARE(quits, 0);
            const QList<MobilePopUp *> asked = openPopUps(nav.get());
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first()->message(), QStringLiteral("Do you want to exit?"));
            asked.first()->cancelButton()->click();
            // Cancelling may take a moment to close the pop-up. The next Back has to find no open
            // question and bring up a new one.
            QTRY_VERIFY(openPopUps(nav.get()).isEmpty());
            QCOMPARE(exits.size(), 0);
            key("Back");
            openPopUps(nav.get()).first()->okButton()->click();
            QCOMPARE(exits.size(), 1);
        }
        QVERIFY(unhandled.isEmpty());

        // On the chat screen above it, Back pops back to it.
        nav->pushView(new ChatView, {}, NoTransition);
        QTRY_VERIFY(qobject_cast<ChatView *>(nav->activeView()));
        key("Back");
        QTRY_COMPARE(nav->activeView(), screen);
    }

    // In contrast to the phone screen, Back is passed on here, even when it has just closed the
    // menu.
    void keysOnTheTabletScreen()
    {
        auto *screen = new TabletVideoView(
            configure(AppConstants::ROLE_TYPE_CANDIDATE, AppConstants::DEVICE_TYPE_TABLET));
        auto nav = show(screen, QSize(1280, 800));
        HardwareKeys keys;
        QList<int> unhandled;
        keys.setDefaultAction([&](int code) { unhandled << code; });
        TestControlChannel channel(nav.get());
        auto key = [&](const char *name) {
            QVERIFY(channel.execute({{"cmd", "key"}, {"key", name}}).value("ok").toBool());
        };
        // The Menu key is the only way to the menu here; Back closes it and goes on to the
        // application's handler, with the menu open or not.
        key("Menu");
        QVERIFY(screen->isMenuOpen());
        key("Back");
        QVERIFY(!screen->isMenuOpen());
        // The key did both: it closed the menu and still reached the default action.
        QCOMPARE(unhandled, QList<int>{Qt::Key_Back});
        key("Back");
        QCOMPARE(unhandled, (QList<int>{Qt::Key_Back, Qt::Key_Back}));
        key("Search");
        // Still the two Back entries, so Search was consumed without any effect.
        QCOMPARE(unhandled.size(), 2);
    }

    // Through the application object: a tablet's Back reaches the login screen's handler, which asks
    // before the app ends; a phone participant's screen asks itself.
    void backEndsTheRunAsEachDeviceSays_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("role");
        QTest::newRow("tablet host") << "1280x800@160" << 1;
        QTest::newRow("tablet audience") << "1280x800@160" << 3;
        QTest::newRow("phone candidate") << "480x800@240" << 2;
    }
    void backEndsTheRunAsEachDeviceSays()
    {
        QFETCH(QString, device);
        QFETCH(int, role);
        // Has to be listening before the application is created, because the application checks
        // its version on starting up.
        PassingVersionCheck version;
        QVERIFY(version.isListening());
        // Set before the application exists, since its size and the choice between phone and
        // tablet screens depend on the profile.
        DeviceProfile::setCurrent(*DeviceProfile::parse(device));
        const bool tablet = device.startsWith("1280");
        {
            // The inner block destroys the application before the device profile is changed back
            // below.
            KerloBroadcasterAndroid app;
            app.resize(DeviceProfile::current().logicalSize());
            app.show();
            QSignalSpy checked(&app, &KerloBroadcasterAndroid::versionChecked);
            QVERIFY(checked.wait(10000));
            // The role has to be set before the connection reports success, because the video
            // screen opened in answer to that is built for the role.
            ApplicationCache::configuration()->setUserType(role);
            ApplicationCache::configuration()->setFirstTimeDisplayed(false);
            // A phone participant's join drops the login screen's own Back handler.
            if (!tablet)
                qobject_cast<LoginView *>(app.navigator()->views().value(0))->cleanUpListeners();
            // Reports a successful connection directly, so no server is needed to get from the
            // login screen to the video screen.
            app.onNetStatusChanged({{"code", "NetConnection.Connect.Success"}});
            QTRY_VERIFY(tablet ? qobject_cast<TabletVideoView *>(app.navigator()->activeView()) != nullptr
                               : qobject_cast<PhoneVideoView *>(app.navigator()->activeView()) != nullptr);
            QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
            TestControlChannel channel(&app);
            QVERIFY(channel.execute({{"cmd", "key"}, {"key", "Back"}}).value("ok").toBool());
            // Searches from the application's window, so it finds the question whether the login
            // screen or the phone screen asked it.
            QList<MobilePopUp *> asked;
            for (MobilePopUp *p : app.window()->findChildren<MobilePopUp *>())
                if (p->isOpen() && !p->isClosing())
                    asked << p;
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first()->message(), QStringLiteral("Do you want to exit?"));
            // Asking alone must not end the run; the exit request comes only with the OK button.
            QCOMPARE(exits.size(), 0);
            asked.first()->okButton()->click();
            QCOMPARE(exits.size(), 1);
        }
        // The profile is shared by the whole process, so the default is put back for whatever runs
        // next.
        DeviceProfile::setCurrent(DeviceProfile());
    }
};

// Supplies main() with an application object and runs the slots. The generated moc source has to
// be included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_VideoScreens)
#include "tst_video_screens.moc"
