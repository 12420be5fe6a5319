/*
 * Drives the tablet's tab navigator and its two tabs as real widgets, without a server. The
 * configuration and the attendee list are shared through ApplicationCache, so a test changes them
 * there and then looks at titles, labels, switches and skins. Remote calls end in a recording
 * caller, and the property update is held until the test answers it, which makes the state between
 * a click and its answer visible. Each test starts from a fresh AppTestState and calls configure
 * before it makes a tab or navigator. Whether init has run on the widget matters too, and several
 * tests check behaviour on both sides of it.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/AttendeeListTab.h"
#include "broadcaster/component/AudiencePermissionControl.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/ChatTab.h"
#include "broadcaster/component/KerloTabNavigator.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/skin/SelectedTabSkin.h"
#include "broadcaster/skin/TabSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/GridView.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/ToggleSwitch.h"

#include <QPushButton>

#include "support/AppTestState.h"

// The tablet's chat and attendee tabs and their navigator: the candidate's titles read from the
// permissions at call time, the host's header switches, the per-member chat switch, and the
// attendee tab's label through arrivals, departures and a closed list.
class tst_TabletTabs : public QObject
{
    Q_OBJECT
    struct RecordingCaller : RemoteCaller
    {
        // Name and arguments of each call in the order made, so a test can check the count as well
        // as the content.
        QList<QPair<QString, QVariantList>> calls;
        void call(const QString &name, const QVariantList &args) override { calls.append({name, args}); }
    };
    // The property update held until the test answers it.
    struct HeldRequest
    {
        QString name;
        bool value = false;
        // Running one of these two plays the server's answer. Until then the permission change
        // stays pending, with its switch disabled.
        std::function<void()> ok;
        std::function<void(const QString &)> fail;
    };

    // Made anew for each test and each data row, so attendees and settings of one do not reach the
    // next.
    std::unique_ptr<AppTestState> m_state;
    // The object that configure last handed to ApplicationCache, kept here so that a test can
    // change permissions while the widgets are alive. It is valid for a test only after that test
    // has called configure.
    BroadcasterConfig *m_config = nullptr;

    // Sets role and device before the configuration is published, so whatever reads it from the
    // cache finds both in place. Must run before a tab or navigator is made.
    void configure(int role)
    {
        m_config = new BroadcasterConfig;
        m_config->setUserType(role);
        m_config->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        ApplicationCache::setConfiguration(m_config);
    }
    // Adds a member whose chat is allowed, so the first flip of that member's switch asks for
    // false.
    static void arrive(const QString &id, const QString &name, const QString &type)
    {
        ApplicationCache::attendees()->changeAttendee(
            {{"id", id}, {"userName", name}, {"userType", type}, {"chatBlocked", false}});
    }
    // Finds the row by member id, so a test does not depend on the order of the rows, and clicks
    // the middle of its chat cell. visualRect gives viewport coordinates, which is why the click
    // goes to the viewport. The grid must be shown and laid out first. For an unknown id QFAIL
    // records the failure and leaves this helper, not the calling test.
    static void clickChatCell(AttendeeList *list, const QString &id)
    {
        GridView *grid = list->grid();
        QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, AttendeeCollection::ChatColumn);
            if (index.data(AttendeeCollection::AttendeeIdRole).toString() == id) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                return;
            }
        }
        QFAIL("no such row");
    }

private slots:
    void init() { m_state = std::make_unique<AppTestState>(); }
    void cleanup() { m_state.reset(); }

    // In the first three rows the permission and the argument disagree, so a title built from the
    // argument would fail there.
    void candidateTitlesFollowThePermissions_data()
    {
        QTest::addColumn<bool>("chatTab");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<QString>("title");
        QTest::newRow("chat closed, pane on") << true << false << true << "Audience Chat Disabled";
        QTest::newRow("chat open, pane off") << true << true << false << "Audience Chat Enabled";
        QTest::newRow("list closed, pane on") << false << false << true << "Audience Attendee List Disabled";
        QTest::newRow("list open, pane on") << false << true << true << "Audience Attendee List Enabled";
    }
    // The title states the audience's permission as it stands at the call; the pane takes the
    // argument (a candidate's pane never closes, as a candidate is no audience member).
    void candidateTitlesFollowThePermissions()
    {
        QFETCH(bool, chatTab);
        QFETCH(bool, permission);
        QFETCH(bool, argument);
        QFETCH(QString, title);
        configure(AppConstants::ROLE_TYPE_CANDIDATE);
        // Both permissions hold the opposite value until init is done and get the real one
        // afterwards. In the first row the chat is open during init and closed at the call, so a
        // title remembered from init would read "Audience Chat Enabled" and fail.
        m_config->setAllowPublicChats(!permission);
        m_config->setAllowPublicAttendeeList(!permission);
        KerloTabNavigator nav;
        nav.init();
        m_config->setAllowPublicChats(permission);
        m_config->setAllowPublicAttendeeList(permission);
        if (chatTab) {
            nav.enableChat(argument);
            QCOMPARE(nav.chatHeaderTitle(), title);
            QCOMPARE(nav.chatPanel()->currentState(), ChatPanel::STATE_ENABLE_CHAT);
            // The argument shows up here and not in the state: for "chat open, pane off" the panel
            // is in STATE_ENABLE_CHAT while isChatEnabled is false.
            QCOMPARE(nav.chatPanel()->isChatEnabled(), argument);
        } else {
            nav.enableAttendeeList(argument);
            QCOMPARE(nav.attendeeHeaderTitle(), title);
            QCOMPARE(nav.attendeeList()->currentState(), AttendeeList::STATE_ENABLE_LIST);
        }
        // The switch in the header belongs to the host; a candidate only reads the title.
        QVERIFY(!nav.chatTab()->chatHeader()->enableSwitch());
    }

    void hostAndAudienceTitlesStay_data()
    {
        QTest::addColumn<int>("role");
        QTest::newRow("host") << AppConstants::ROLE_TYPE_HOST;
        QTest::newRow("audience") << AppConstants::ROLE_TYPE_AUDIENCE;
    }
    void hostAndAudienceTitlesStay()
    {
        QFETCH(int, role);
        configure(role);
        KerloTabNavigator nav;
        nav.init();
        const QString chat = nav.chatHeaderTitle();
        const QString list = nav.attendeeHeaderTitle();
        // Goes through false first and ends on true. The last check, that the audience's list is
        // enabled, rests on that order.
        for (bool flag : {false, true}) {
            m_config->setAllowPublicChats(flag);
            m_config->setAllowPublicAttendeeList(flag);
            nav.enableChat(flag);
            nav.enableAttendeeList(flag);
            QCOMPARE(nav.chatHeaderTitle(), chat);
            QCOMPARE(nav.attendeeHeaderTitle(), list);
        }
        QCOMPARE(nav.chatTab()->chatHeader()->enableSwitch(), role == AppConstants::ROLE_TYPE_HOST);
        QCOMPARE(nav.attendeeListTab()->attendeeHeader()->enableSwitch(),
                 role == AppConstants::ROLE_TYPE_HOST);
        // The audience's panes follow the argument.
        if (role == AppConstants::ROLE_TYPE_AUDIENCE)
            QCOMPARE(nav.attendeeList()->currentState(), AttendeeList::STATE_ENABLE_LIST);
    }

    // Crosses the two tabs with the two outcomes of the update.
    void hostHeaderSwitches_data()
    {
        QTest::addColumn<bool>("chatTab");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("public chat off") << true << true;
        QTest::newRow("attendee list off") << false << true;
        QTest::newRow("public chat fails") << true << false;
        QTest::newRow("attendee list fails") << false << false;
    }
    // A flip runs the permission change: the update first with the switch disabled, then the flag
    // and the call; a failure is told and the switch goes back once the pop-up closes.
    void hostHeaderSwitches()
    {
        QFETCH(bool, chatTab);
        QFETCH(bool, succeeds);
        configure(AppConstants::ROLE_TYPE_HOST);
        KerloTabNavigator nav;
        nav.resize(400, 700);
        nav.show();
        nav.init();
        // The attendee tab has to be in front, since the flip below is a real mouse click on its
        // header.
        if (!chatTab)
            nav.setSelectedIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        TabHeader *header = chatTab ? nav.chatTab()->chatHeader() : nav.attendeeListTab()->attendeeHeader();
        AudiencePermissionControl *change =
            chatTab ? nav.chatTab()->permissionControl() : nav.attendeeListTab()->permissionControl();
        // Shared with the permission object, so the test can still read the record after handing
        // the caller over.
        auto caller = std::make_shared<RecordingCaller>();
        HeldRequest held;
        change->permission()->setCaller(caller);
        change->permission()->setRequest([&held](const QString &name, bool value, std::function<void()> ok,
                                                 std::function<void(const QString &)> fail) {
            // Answers nothing by itself; it stores both callbacks so that the checks below run
            // while the update is still open.
            held = {name, value, std::move(ok), std::move(fail)};
        });
        // The permission is on at the start, so one click asks for false.
        QVERIFY(header->isOn());
        QTest::mouseClick(header->toggleControl(), Qt::LeftButton);
        QCOMPARE(held.name,
                 chatTab ? QStringLiteral("allowPublicChats") : QStringLiteral("allowPublicAttendeeList"));
        QCOMPARE(held.value, false);
        QVERIFY(!header->toggleControl()->isEnabled());
        // The audience must not be told before the update has succeeded, so no call may be
        // recorded yet.
        QVERIFY(caller->calls.isEmpty());

        if (succeeds) {
            // The flag, the call and the switch are checked straight after this, without waiting,
            // so the whole success path has to run inside the callback.
            held.ok();
            QCOMPARE(chatTab ? m_config->allowPublicChats() : m_config->allowPublicAttendeeList(), false);
            QCOMPARE(caller->calls.size(), 1);
            QCOMPARE(caller->calls[0].first, chatTab ? AppConstants::CHANGE_AUDIENCE_CHAT_STATUS
                                                     : QStringLiteral("changeAttendeeListStatus"));
            QCOMPARE(caller->calls[0].second, QVariantList{false});
            QVERIFY(!header->isOn());
            QVERIFY(header->toggleControl()->isEnabled());
            return;
        }
        held.fail(QStringLiteral("connection refused"));
        MobilePopUp *alert = change->failurePopUp();
        QVERIFY(alert);
        // The pop-up gives a fixed text for each tab; the reason passed to fail is not part of it.
        QCOMPARE(alert->message(), chatTab ? QStringLiteral("Could not change audience chat status!")
                                           : QStringLiteral("Could not change attendee list status!"));
        // The switch stays disabled for as long as the pop-up is open, so a second flip cannot
        // start before the first is settled.
        QVERIFY(!header->toggleControl()->isEnabled());
        QTest::mouseClick(alert->okButton(), Qt::LeftButton);
        // Closing the pop-up may take a few turns of the event loop, hence the retry.
        QTRY_VERIFY(header->toggleControl()->isEnabled());
        QVERIFY(header->isOn());
        // Setting the switch back must not count as a flip of its own: no call has gone out, and
        // the flag still holds its first value.
        QVERIFY(caller->calls.isEmpty());
        QCOMPARE(chatTab ? m_config->allowPublicChats() : m_config->allowPublicAttendeeList(), true);
    }

    // Before init a flip of a member's chat cell sends nothing; after it, each flip sends
    // (enabled, member id) in that order.
    void memberChatSwitchSentOnceStarted()
    {
        configure(AppConstants::ROLE_TYPE_HOST);
        arrive("c-1", "Dr. Host", "host");
        arrive("c-7", "Ann Lee", "audience");
        AttendeeListTab tab;
        auto caller = std::make_shared<RecordingCaller>();
        // The caller is in place before init, so the silence after the first click comes from the
        // missing init and not from a missing caller.
        tab.setRemoteCaller(caller);
        tab.resize(400, 600);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // Opens the list pane, so the grid is there to be clicked.
        tab.enableAttendeeList(true);
        clickChatCell(tab.attendeeList(), "c-7");
        QVERIFY(caller->calls.isEmpty());

        tab.init();
        clickChatCell(tab.attendeeList(), "c-7");
        QCOMPARE(caller->calls.size(), 1);
        QCOMPARE(caller->calls[0].first, QStringLiteral("changeSingleAudienceChatStatus"));
        // False and not true: the member arrived with chat allowed, and the click made before init
        // has not turned that round.
        QCOMPARE(caller->calls[0].second, (QVariantList{false, QStringLiteral("c-7")}));
        // The host's own row has no switch.
        clickChatCell(tab.attendeeList(), "c-1");
        // Still the one call from before, so clicking the host's own cell sent nothing.
        QCOMPARE(caller->calls.size(), 1);
    }

    // Both tabs exist from the start, side by side at the tab height with the gap between,
    // dressed by the two tab styles; the selected tab wears the selected skin.
    void tabsMadeAtOnceAndDressed()
    {
        // init is left out on purpose of the sequence: pages, labels and skins have to be there
        // from construction alone.
        configure(AppConstants::ROLE_TYPE_HOST);
        KerloTabNavigator nav;
        nav.resize(400, 700);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QCOMPARE(nav.count(), 2);
        QCOMPARE(nav.tabLabel(0), QStringLiteral("Chat"));
        QCOMPARE(nav.tabLabel(1), QStringLiteral("Attendee List"));
        QCOMPARE(nav.selectedIndex(), 0);
        QVERIFY(nav.attendeeListContainer()->isAncestorOf(nav.attendeeList()));
        QVERIFY(nav.chatPanel() && nav.attendeeList());
        SkinnableButton *chat = nav.tabButton(0);
        SkinnableButton *list = nav.tabButton(1);
        QCOMPARE(chat->height(), 55);
        // The two tabs share 400 - 5 = 395 pixels, which does not divide evenly. The checks
        // therefore fix the gap and the outer edges and leave the single widths open.
        QCOMPARE(list->x() - (chat->x() + chat->width()), 5);
        QCOMPARE(chat->x(), 0);
        QCOMPARE(list->x() + list->width(), nav.width());
        // The page begins right under the tabs, at their height of 55.
        QCOMPARE(nav.page(0)->mapTo(&nav, QPoint(0, 0)), QPoint(0, 55));
        QVERIFY(qobject_cast<SelectedTabSkin *>(chat->skin()));
        // Both casts are checked, so that the tab in the background is known to wear the plain
        // skin and not the selected one.
        QVERIFY(!qobject_cast<SelectedTabSkin *>(list->skin()) && qobject_cast<TabSkin *>(list->skin()));
        QCOMPARE(chat->styleName(), QStringLiteral("selectedSarvikTabs"));
        QCOMPARE(list->styleName(), QStringLiteral("SarvikTabs"));

        // A click on the button instead of setSelectedIndex, so the way from button to selection
        // is covered as well. Skins and style names must change places.
        QTest::mouseClick(list, Qt::LeftButton);
        QCOMPARE(nav.selectedIndex(), 1);
        QVERIFY(nav.attendeeList()->isVisible());
        QVERIFY(qobject_cast<SelectedTabSkin *>(list->skin()));
        QVERIFY(!qobject_cast<SelectedTabSkin *>(chat->skin()));
        QCOMPARE(chat->styleName(), QStringLiteral("SarvikTabs"));
    }

    // The attendee tab counts an enabled list, including one that has emptied, and drops the
    // count for a closed one; before init nothing relabels it.
    void attendeeTabLabel()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        KerloTabNavigator nav;
        arrive("a", "Ann", "audience");
        arrive("b", "Bob", "audience");
        // Two members are already in the collection, yet the label has no count because init has
        // not run.
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List"));

        nav.init();
        nav.enableAttendeeList(true);
        // Removing and adding the same member changes the list twice after it was enabled and
        // leaves two members, which gives "(2)".
        ApplicationCache::attendees()->deleteAttendee("b");
        arrive("b", "Bob", "audience");
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List (2)"));
        arrive("c", "Carl", "candidate");
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List (3)"));
        ApplicationCache::attendees()->removeAll();
        // An enabled list that is empty keeps its count; only a closed one goes back to the plain
        // label.
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List (0)"));
        arrive("a", "Ann", "audience");
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List (1)"));
        nav.enableAttendeeList(false);
        // The list changes twice after closing, once by emptying and once by an arrival, and
        // neither may bring the count back.
        ApplicationCache::attendees()->removeAll();
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List"));
        arrive("a", "Ann", "audience");
        QCOMPARE(nav.attendeeTabLabel(), QStringLiteral("Attendee List"));
    }
};

QTEST_MAIN(tst_TabletTabs)
#include "tst_tablet_tabs.moc"
