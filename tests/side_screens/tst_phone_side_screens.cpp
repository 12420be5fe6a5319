#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/event/BackToPreviousEvent.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/model/ChatMessage.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QPushButton>
#include <QTextBrowser>

#include "support/AppTestState.h"

// The phone chat and attendee screens on a view stack: what each activation does and in which
// order, the replay of the history on the first activation only, leaving by swipe and by the
// back button, and the help overlay that every swipe dismisses first.
class tst_PhoneSideScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppTestState> m_state;
    std::unique_ptr<ViewNavigator> m_nav;
    BroadcasterConfig *m_config = nullptr;

    void configure(int role)
    {
        m_config = new BroadcasterConfig;
        m_config->setUserType(role);
        m_config->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        m_config->userName = QStringLiteral("Me");
        ApplicationCache::setConfiguration(m_config);
    }
    // The phone video screen's place at the bottom of the stack.
    void startStack()
    {
        m_nav = std::make_unique<ViewNavigator>();
        m_nav->resize(480, 800);
        m_nav->pushView(new View, {}, NoTransition);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    static void storeHistory(int count)
    {
        for (int i = 1; i <= count; ++i)
            ApplicationCache::chatHistory.enqueue(ChatMessage{
                QStringLiteral("Ann"), QStringLiteral("message %1").arg(i), i, QDateTime::currentDateTime()}
                                                      .toVariant());
    }
    static int occurrences(ChatPanel *panel, const QString &text)
    {
        return panel->messageContent()->msgDisplay()->toPlainText().count(text);
    }
    static void showHelp(CommonViewTemplate *screen)
    {
        HelpEvent show(HelpEvent::HELP_SHOW);
        EventDispatcher::dispatchEvent(screen, show);
        QVERIFY(screen->isOverlayShown());
    }
    static void dragAcross(QWidget *w, int dx)
    {
        const QPoint from(w->width() / 2 - dx / 2, w->height() / 2);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(w, from + QPoint(dx * i / 4, 0));
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

private slots:
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        SoftKeyboard::instance()->setResizesScreen(false);
    }
    void cleanup()
    {
        m_nav.reset();
        m_state.reset();
    }

    void chatActivationByRoleAndPermission_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("publicChat");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("host, chat closed") << AppConstants::ROLE_TYPE_HOST << false << false << true;
        QTest::newRow("candidate, chat closed")
            << AppConstants::ROLE_TYPE_CANDIDATE << false << false << true;
        QTest::newRow("audience allowed") << AppConstants::ROLE_TYPE_AUDIENCE << true << false << true;
        QTest::newRow("audience, chat closed") << AppConstants::ROLE_TYPE_AUDIENCE << false << false << false;
        QTest::newRow("audience blocked") << AppConstants::ROLE_TYPE_AUDIENCE << true << true << false;
    }
    // The permission is set before the replay: a member who may not chat finds the history
    // cleared and the replay adds nothing; everyone else reads it.
    void chatActivationByRoleAndPermission()
    {
        QFETCH(int, role);
        QFETCH(bool, publicChat);
        QFETCH(bool, blocked);
        QFETCH(bool, enabled);
        configure(role);
        m_config->setAllowPublicChats(publicChat);
        m_config->chatBlocked = blocked;
        storeHistory(3);
        startStack();
        auto *chat = new ChatView;
        m_nav->pushView(chat, {}, CommonViewTemplate::slideLeft);
        QTRY_VERIFY(chat->isActive());
        QCOMPARE(chat->chatPanel()->isChatEnabled(), enabled);
        QCOMPARE(chat->chatPanel()->currentState(),
                 enabled ? ChatPanel::STATE_ENABLE_CHAT : ChatPanel::STATE_DISABLE_CHAT);
        QVERIFY(chat->isHistoryIntialized());
        QCOMPARE(occurrences(chat->chatPanel(), "message 3"), enabled ? 1 : 0);
        QCOMPARE(ApplicationCache::chatHistory.isEmpty(), !enabled);
        // From the first chat screen on, the screen shrinks above the soft keyboard for good.
        QVERIFY(SoftKeyboard::instance()->resizesScreen());
    }

    // Each new screen replays the history into its own empty panel; covering a screen and coming
    // back to it replays nothing more.
    void historyReplayedOnTheFirstActivationOnly()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        storeHistory(2);
        startStack();
        for (int visit = 0; visit < 3; ++visit) {
            auto *chat = new ChatView;
            m_nav->pushView(chat, {}, CommonViewTemplate::slideLeft);
            QTRY_VERIFY(chat->isActive());
            QCOMPARE(occurrences(chat->chatPanel(), "message 1"), 1);
            // Deactivated under a cover, active again when it leaves.
            m_nav->pushView(new View, {}, NoTransition);
            QTRY_VERIFY(!chat->isActive());
            m_nav->popView(NoTransition);
            QTRY_VERIFY(chat->isActive());
            QCOMPARE(occurrences(chat->chatPanel(), "message 1"), 1);
            QCOMPARE(occurrences(chat->chatPanel(), "message 2"), 1);
            m_nav->popView(CommonViewTemplate::slideRight);
            QTRY_COMPARE(m_nav->length(), 1);
        }
    }

    // Deactivation lets go of "chats", moves the focus to the sink and stops hearing the back
    // button; the back button of an active screen pops it with slideRight.
    void deactivationAndTheBackButton()
    {
        configure(AppConstants::ROLE_TYPE_HOST);
        startStack();
        auto *chat = new ChatView;
        m_nav->pushView(chat, {}, CommonViewTemplate::slideLeft);
        QTRY_VERIFY(chat->isActive());
        chat->chatPanel()->msgInput()->setFocus();
        QWidget *focusAtDeactivation = nullptr;
        connect(chat, &View::deactivated, this,
                [&]() { focusAtDeactivation = chat->window()->focusWidget(); });

        auto *cover = new View;
        m_nav->pushView(cover, {}, NoTransition);
        QTRY_VERIFY(!chat->isActive());
        QCOMPARE(focusAtDeactivation, chat->chatPanel()->dummy());
        BackToPreviousEvent back(BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT);
        EventDispatcher::dispatchEvent(chat->chatPanel(), back);
        QCOMPARE(m_nav->activeView(), cover);

        m_nav->popView(NoTransition);
        QTRY_VERIFY(chat->isActive());
        QPointer<ChatView> guard(chat);
        BackToPreviousEvent again(BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT);
        EventDispatcher::dispatchEvent(chat->chatPanel(), again);
        QCOMPARE(m_nav->lastTransition(), CommonViewTemplate::slideRight);
        QTRY_VERIFY(!guard);
        QCOMPARE(m_nav->length(), 1);
    }

    void swipes_data()
    {
        QTest::addColumn<bool>("chatScreen");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("pops");
        QTest::newRow("chat, right swipe") << true << 1 << true;
        QTest::newRow("chat, left swipe") << true << -1 << false;
        QTest::newRow("attendees, left swipe") << false << -1 << true;
        QTest::newRow("attendees, right swipe") << false << 1 << false;
    }
    // Every swipe first takes the help overlay away; only the swipe back the way the screen came
    // pops it, with the opposite slide of its arrival.
    void swipes()
    {
        QFETCH(bool, chatScreen);
        QFETCH(int, offset);
        QFETCH(bool, pops);
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        startStack();
        CommonViewTemplate *screen = chatScreen ? static_cast<CommonViewTemplate *>(new ChatView)
                                                : static_cast<CommonViewTemplate *>(new AttendeeView);
        m_nav->pushView(screen, {},
                        chatScreen ? CommonViewTemplate::slideLeft : CommonViewTemplate::slideRight);
        QTRY_VERIFY(screen->isActive());
        showHelp(screen);
        bool overlayGoneFirst = false;
        connect(m_nav.get(), &ViewNavigator::viewChanged, this,
                [&]() { overlayGoneFirst = !screen->isOverlayShown(); });
        QPointer<CommonViewTemplate> guard(screen);
        // A real drag over the screen, as the finger makes it.
        dragAcross(screen, offset * 200);
        QVERIFY(!guard || !screen->isOverlayShown());
        if (pops) {
            QVERIFY(overlayGoneFirst);
            QCOMPARE(m_nav->lastTransition(),
                     chatScreen ? CommonViewTemplate::slideRight : CommonViewTemplate::slideLeft);
            QTRY_VERIFY(!guard);
        } else {
            QCOMPARE(m_nav->activeView(), screen);
            QVERIFY(screen->isActive());
        }
    }

    void attendeeActivationByRoleAndPermission_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("publicList");
        QTest::addColumn<bool>("shown");
        QTest::newRow("host, list closed") << AppConstants::ROLE_TYPE_HOST << false << true;
        QTest::newRow("candidate, list closed") << AppConstants::ROLE_TYPE_CANDIDATE << false << true;
        QTest::newRow("audience allowed") << AppConstants::ROLE_TYPE_AUDIENCE << true << true;
        QTest::newRow("audience, list closed") << AppConstants::ROLE_TYPE_AUDIENCE << false << false;
    }
    void attendeeActivationByRoleAndPermission()
    {
        QFETCH(int, role);
        QFETCH(bool, publicList);
        QFETCH(bool, shown);
        configure(role);
        m_config->setAllowPublicAttendeeList(publicList);
        startStack();
        auto *screen = new AttendeeView;
        m_nav->pushView(screen, {}, CommonViewTemplate::slideRight);
        QTRY_VERIFY(screen->isActive());
        QCOMPARE(screen->attendeeList()->currentState(),
                 shown ? AttendeeList::STATE_ENABLE_LIST : AttendeeList::STATE_DISABLE_LIST);
    }

    // What the server callbacks hand an active screen of an audience member.
    void permissionCallbacksOnTheActiveScreens()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        startStack();
        auto *chat = new ChatView;
        m_nav->pushView(chat, {}, CommonViewTemplate::slideLeft);
        QTRY_VERIFY(chat->isActive());
        chat->changeAudienceChat(false);
        QCOMPARE(chat->chatPanel()->currentState(), ChatPanel::STATE_DISABLE_CHAT);
        chat->changeAudienceChat(true);
        QCOMPARE(chat->chatPanel()->currentState(), ChatPanel::STATE_ENABLE_CHAT);
        m_nav->popView(CommonViewTemplate::slideRight);
        QTRY_COMPARE(m_nav->length(), 1);

        auto *list = new AttendeeView;
        m_nav->pushView(list, {}, CommonViewTemplate::slideRight);
        QTRY_VERIFY(list->isActive());
        list->changeAttendeeListStatus(false);
        QCOMPARE(list->attendeeList()->currentState(), AttendeeList::STATE_DISABLE_LIST);
        list->changeAttendeeListStatus(true);
        QCOMPARE(list->attendeeList()->currentState(), AttendeeList::STATE_ENABLE_LIST);
    }

    // With the setting on, the active screen shrinks to the space above the open keyboard.
    void screenShrinksAboveTheKeyboard()
    {
        configure(AppConstants::ROLE_TYPE_HOST);
        startStack();
        auto *chat = new ChatView;
        m_nav->pushView(chat, {}, CommonViewTemplate::slideLeft);
        QTRY_VERIFY(chat->isActive());
        const int full = chat->height();
        chat->chatPanel()->msgInput()->setFocus();
        QTRY_VERIFY(SoftKeyboard::instance()->isOpen());
        QCOMPARE(chat->height(), full - SoftKeyboard::instance()->height());
        // A press on the send button leaves the keyboard up, so the button stays under the finger
        // until the release sends.
        QTest::mousePress(chat->chatPanel()->submit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(chat->chatPanel()->msgInput()->hasFocus());
        QVERIFY(SoftKeyboard::instance()->isOpen());
        QCOMPARE(chat->height(), full - SoftKeyboard::instance()->height());
        QTest::mouseRelease(chat->chatPanel()->submit(), Qt::LeftButton);
        chat->chatPanel()->setFocusToDummy();
        QTRY_COMPARE(chat->height(), full);
    }
};

QTEST_MAIN(tst_PhoneSideScreens)
#include "tst_phone_side_screens.moc"
