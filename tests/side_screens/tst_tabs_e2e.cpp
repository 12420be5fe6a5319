/*
 * Runs a tablet host and a phone audience member in one process, each with a connection of its own
 * to local reference servers. The host uses the application-wide state in ApplicationCache, while
 * the member's chat screen gets a separate MemberContext, so the two do not share configuration or
 * connection. An action on one side travels through the servers and is awaited on the other: chat
 * text, the attendee count, the block of a single member and the two header switches. The steps
 * build on one another, each starting from the state the last one left, so their order matters.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/AttendeeListTab.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/ChatTab.h"
#include "broadcaster/component/KerloTabNavigator.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ToggleSwitch.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>

#include "support/AppTestState.h"
#include "support/MemberContext.h"
#include "support/ReferenceServers.h"

namespace {
// Milliseconds allowed for whatever has to pass through a server. Checks that stay inside the
// process use the shorter default of QTRY_VERIFY.
constexpr int Wait = 20000;

// Connects and reports whether the first status to arrive within Wait is a success; another status
// first, or none in time, gives false. The tag ends up in the address and tells the two
// connections apart.
bool connectAsTheAppDoes(NetConnection &nc, BroadcasterConfig *c, const QString &tag)
{
    // Both callbacks are registered before connecting, so they are there if the server calls them
    // as soon as the connection stands.
    nc.registerCallback("onBWDone", [](const QVariantList &) { return QVariant(); });
    nc.registerCallback("onBWCheck", [](const QVariantList &) { return QVariant(0); });
    QSignalSpy status(&nc, &NetConnection::netStatus);
    // The arguments after the address go by position: name, stream id, role, depart address,
    // session address, attendee limit and chat permission.
    nc.connectTo(c->kerloStreamingUrl + c->scopeName + "?member=" + tag,
                 {c->userName, c->userStreamid, c->userType(), c->departUrl, c->broadcastSessionUrl,
                  c->attendeeLimit, c->allowPublicChats()});
    return status.wait(Wait) &&
           status.first().first().toMap().value("code") == QLatin1String("NetConnection.Connect.Success");
}
} // namespace

// The tablet host's side tabs and an audience member's phone chat screen over real connections to
// the reference web service and streaming server: chat both ways, the attendee count, the host
// blocking and unblocking the member from his attendee tab, and his header switches.
class tst_TabsE2e : public QObject
{
    Q_OBJECT
    ReferenceServers m_servers;
    QNetworkAccessManager m_net;
    std::unique_ptr<AppTestState> m_state;

    // Fetches a document and waits for it in a local event loop. A failed or late reply that is
    // not a JSON object gives an empty object, so callers see the defaults of the values they ask
    // for.
    QJsonObject getJson(const QString &url)
    {
        QNetworkReply *reply = m_net.get(QNetworkRequest(QUrl(url)));
        QSignalSpy done(reply, &QNetworkReply::finished);
        // A reply that is already finished sends no further signal, and waiting for one would use
        // up the whole 20 seconds.
        if (!reply->isFinished())
            done.wait(Wait);
        const QJsonObject doc = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return doc;
    }

private slots:
    void initTestCase()
    {
        // A failure here keeps the test below from running, so it can count on both servers.
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        m_state = std::make_unique<AppTestState>();
    }
    void cleanupTestCase()
    {
        m_state.reset();
        m_servers.stop();
    }

    void hostTabsAndAMemberChatScreen()
    {
        // The host on his tablet, through the application-wide state.
        const QJsonObject login = m_servers.hostLogin();
        const QJsonObject meeting = login.value("bcMeetingList").toArray().first().toObject();
        const QString hostToken = meeting.value("hostToken").toString();
        auto *host = new BroadcasterConfig;
        host->setUserType(AppConstants::ROLE_TYPE_HOST);
        host->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        host->kerloStreamingUrl = login.value("bcServerUrl").toString();
        // Goes through a variant so that a number and a string both work: 42 and "42" give "42",
        // while toString on a JSON number gives an empty string.
        host->scopeName = meeting.value("broadcastScopeId").toVariant().toString();
        host->userName = login.value("userName").toString();
        // Appends the broadcast's number to the prefix that the configuration already holds.
        host->userStreamid += QString::number(meeting.value("broadcastId").toInteger());
        host->broadcastSessionUrl = m_servers.webBase() + "API/session/" + hostToken;
        host->updatePropertyUrl = m_servers.webBase() + "API/Broadcast/" + hostToken + "/";
        ApplicationCache::setConfiguration(host);
        NetConnection hostNc;
        // Points at a local object, so it is cleared at the end of the test before hostNc goes out
        // of scope.
        ApplicationCache::connection = &hostNc;
        QVERIFY(connectAsTheAppDoes(hostNc, host, "host"));
        KerloTabNavigator tabs;
        tabs.resize(400, 760);
        tabs.show();
        tabs.init();
        tabs.enableChat(true);
        tabs.enableAttendeeList(true);

        // An audience member on his phone, with the server callbacks handled as the application
        // object hands them to an active chat screen.
        const QJsonObject b = getJson(m_servers.webBase() + "API/broadcast/" + m_servers.audienceToken());
        auto *ann = new BroadcasterConfig;
        ann->scopeName = b.value("broadcastScopeId").toString();
        ann->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        ann->kerloStreamingUrl = b.value("endPoints").toObject().value("streamingUrl").toString();
        ann->broadcastSessionUrl = b.value("endPoints").toObject().value("broadcastSessionUrl").toString();
        ann->setAllowPublicChats(b.value("allowPublicChats").toBool());
        ann->userName = QStringLiteral("Ann Audience");
        ann->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        // The host's configuration was handed to ApplicationCache; this one was not, so the test
        // owns it.
        std::unique_ptr<BroadcasterConfig> annOwned(ann);
        MemberContext annContext;
        NetConnection annNc;
        annContext.nc = &annNc;
        annContext.config = ann;
        ViewNavigator phone;
        phone.resize(480, 800);
        // A view beneath the chat screen, which the popView at the end returns to.
        phone.pushView(new View, {}, NoTransition);
        phone.show();
        // The screen is destroyed by the navigator's pop, not by the test. The QPointer turns null
        // at that moment, which the end of the test waits for.
        QPointer<ChatView> chat = new ChatView(nullptr, &annContext);
        // Her chat is open only when the audience may chat and she is not blocked herself: allowed
        // but blocked gives false. Before the screen is active, and after it is gone, a change is
        // kept in her configuration alone.
        auto follow = [&]() {
            if (chat && chat->isActive())
                chat->changeAudienceChat(ann->allowPublicChats() && !ann->chatBlocked);
        };
        annNc.registerCallback("enableSingleAudienceChat", [&](const QVariantList &args) {
            // The argument says enabled and the field says blocked, hence the negation.
            ann->chatBlocked = !args.value(0).toBool();
            follow();
            return QVariant();
        });
        annNc.registerCallback("changeAudienceChatStatus", [&](const QVariantList &args) {
            // Compared as text, so a boolean and the string "true" both count as allowed; anything
            // else closes the chat.
            ann->setAllowPublicChats(args.value(0).toString() == QLatin1String("true"));
            follow();
            return QVariant();
        });
        QStringList listCalls;
        // Only recorded, since no attendee screen is open on the phone to react to it.
        annNc.registerCallback("changeAttendeeListStatus", [&](const QVariantList &args) {
            listCalls << args.value(0).toString();
            return QVariant();
        });
        QVERIFY(connectAsTheAppDoes(annNc, ann, "ann"));
        phone.pushView(chat, {}, CommonViewTemplate::slideLeft);
        // The follow function ignores a screen that is not active, so nothing is sent before this
        // holds.
        QTRY_VERIFY(chat->isActive());

        // Chat both ways; the host's tab counts both of them.
        auto send = [](ChatPanel *panel, const QString &text) {
            // Sends by pressing Return in the input, the way a user does, so the panel's own key
            // handling is covered.
            panel->msgInput()->setFocus();
            panel->msgInput()->setText(text);
            QTest::keyClick(panel->msgInput(), Qt::Key_Return);
        };
        auto transcript = [](ChatPanel *panel) {
            return panel->messageContent()->msgDisplay()->toPlainText();
        };
        send(tabs.chatPanel(), "Welcome, Ann");
        QTRY_VERIFY_WITH_TIMEOUT(transcript(chat->chatPanel()).contains("Welcome, Ann"), Wait);
        send(chat->chatPanel(), "Thanks!");
        QTRY_VERIFY_WITH_TIMEOUT(transcript(tabs.chatPanel()).contains("Thanks!"), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(tabs.attendeeTabLabel(), QStringLiteral("Attendee List (2)"), Wait);

        // The host blocks Ann from his attendee tab: her chat screen closes, and opens again when
        // he lets her chat.
        tabs.setSelectedIndex(1);
        GridView *grid = tabs.attendeeList()->grid();
        // Looks Ann up by the name shown in the first column and clicks the chat cell of that row.
        // It searches afresh on each call, since rows may have moved, and returns false when she
        // is not listed.
        auto clickAnn = [&]() {
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, 0).data().toString() == "Ann Audience") {
                    const QModelIndex cell = grid->model()->index(r, AttendeeCollection::ChatColumn);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                    return true;
                }
            return false;
        };
        QVERIFY(clickAnn());
        QTRY_COMPARE_WITH_TIMEOUT(chat->chatPanel()->currentState(), ChatPanel::STATE_DISABLE_CHAT, Wait);
        const QString annId = annNc.clientId();
        // The next click is meant to unblock her, so it waits until the host's own list has
        // recorded the block too. Her connection's client id is her key in that list.
        QTRY_VERIFY_WITH_TIMEOUT(!ApplicationCache::attendees()->find(annId)->enableChat(), Wait);
        QVERIFY(clickAnn());
        QTRY_COMPARE_WITH_TIMEOUT(chat->chatPanel()->currentState(), ChatPanel::STATE_ENABLE_CHAT, Wait);

        // The host's header switches go through the web service and reach the member.
        TabHeader *chatHeader = tabs.chatTab()->chatHeader();
        tabs.setSelectedIndex(0);
        QTest::mouseClick(chatHeader->toggleControl(), Qt::LeftButton);
        // The switch is disabled while the update is under way, so its return marks the answer,
        // and the flag can be checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(chatHeader->toggleControl()->isEnabled(), Wait);
        QVERIFY(!host->allowPublicChats());
        QTRY_COMPARE_WITH_TIMEOUT(chat->chatPanel()->currentState(), ChatPanel::STATE_DISABLE_CHAT, Wait);
        // Opens the chat again, which is why the stored value is expected to be true at the end.
        QTest::mouseClick(chatHeader->toggleControl(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(chat->chatPanel()->currentState(), ChatPanel::STATE_ENABLE_CHAT, Wait);
        TabHeader *listHeader = tabs.attendeeListTab()->attendeeHeader();
        tabs.setSelectedIndex(1);
        QTest::mouseClick(listHeader->toggleControl(), Qt::LeftButton);
        // The whole list is compared, so a second call or another value would fail as well.
        QTRY_COMPARE_WITH_TIMEOUT(listCalls, QStringList{"false"}, Wait);
        QVERIFY(!host->allowPublicAttendeeList());
        const QJsonObject stored =
            getJson(m_servers.webBase() + "API/broadcast/" + m_servers.audienceToken());
        // Each default is the opposite of what is expected, so a missing key or a failed request
        // cannot pass for the right answer.
        QCOMPARE(stored.value("allowPublicChats").toBool(false), true);
        QCOMPARE(stored.value("allowPublicAttendeeList").toBool(true), false);

        // The chat screen goes first, while the connection it uses is still open; the connections
        // are closed after it.
        phone.popView(CommonViewTemplate::slideRight);
        QTRY_VERIFY(!chat);
        annNc.close();
        hostNc.close();
        ApplicationCache::connection = nullptr;
    }
};

QTEST_MAIN(tst_TabsE2e)
#include "tst_tabs_e2e.moc"
