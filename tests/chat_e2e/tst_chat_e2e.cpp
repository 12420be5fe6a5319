/*
 * Plays one meeting of four participants in a single process: each has a connection, a chat panel
 * and an attendee list, and what one does is awaited in the widgets of the others. Member holds
 * what belongs to one participant, while the test class starts the reference servers and fills
 * each participant's record from their answers. The scenario is one long test whose steps build on
 * each other, so later checks count on the messages, the block and the switched-off permissions
 * left by earlier ones. Results arrive through the event loop, which is why checks across
 * participants poll with a timeout.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/AudienceSettings.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/renderer/ChatStatusCellItemRenderer.h"
#include "broadcaster/event/ChatStatusChangeEvent.h"
#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ToggleSwitch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>

#include <memory>

#include "support/AppTestState.h"
#include "support/MemberContext.h"
#include "support/ReferenceServers.h"

namespace {
// Milliseconds. The polling macros go on as soon as their condition holds, so the whole 20 seconds
// pass only when something fails.
constexpr int Wait = 20000;

// One participant connected as the app connects (the seven connect arguments), with the chat
// panel and the attendee list switched on as the chat and attendee screens do.
struct Member
{
    // Declared first and therefore destroyed last: the member's own context keeps a pointer to it,
    // and its callbacks write into the list declared at the end.
    NetConnection nc;
    // Handed in by the caller. ~Member() deletes it only for a participant with a context of its
    // own; the app-wide record is released through ApplicationCache.
    BroadcasterConfig *config = nullptr;
    std::unique_ptr<MemberContext> own; // none for the participant that uses the app-wide state
    ClientContext *context = nullptr;
    std::unique_ptr<QWidget> window;
    // Panel and list are children of the window and null until connect() has returned true, so
    // send() and transcript() must not be used before that.
    ChatPanel *panel = nullptr;
    AttendeeList *list = nullptr;
    // Calls received from the server as "name(first argument)", for example
    // "enableSingleAudienceChat(false)". Entries are only added, so a test that waits for a second
    // call of the same name has to look for a different argument.
    QStringList callbacks;

    Member(BroadcasterConfig *cfg, bool appWide) : config(cfg)
    {
        // ApplicationCache holds a single configuration and connection, so only one member at a
        // time can be app-wide. The others carry their state in a MemberContext, which keeps four
        // participants apart in one process.
        if (appWide) {
            ApplicationCache::setConfiguration(cfg);
            ApplicationCache::connection = &nc;
            context = ClientContext::application();
        } else {
            own = std::make_unique<MemberContext>();
            own->nc = &nc;
            own->config = cfg;
            context = own.get();
        }
        nc.registerCallback("onBWDone", [](const QVariantList &) { return QVariant(); });
        nc.registerCallback("onBWCheck", [](const QVariantList &) { return QVariant(0); });
        // The callbacks only note the call and leave the member's config as it is. Capturing the
        // name pointer by value is enough, since it points to a string literal, but the captured
        // this means that a Member must stay where it was built.
        for (const char *name :
             {"changeAudienceChatStatus", "changeAttendeeListStatus", "enableSingleAudienceChat"})
            nc.registerCallback(name, [this, name](const QVariantList &args) {
                callbacks << QStringLiteral("%1(%2)").arg(name, args.value(0).toString());
                return QVariant();
            });
    }
    // The window goes first because its panel and list work on the connection and the context. The
    // cached connection is cleared only if it is still this one, otherwise the pointer would
    // outlive the object.
    ~Member()
    {
        window.reset();
        nc.close();
        if (ApplicationCache::connection == &nc)
            ApplicationCache::connection = nullptr;
        if (!own)
            ApplicationCache::setConfiguration(nullptr);
        else
            delete config;
    }

    // A distinct address per participant: one shared object per name and address in a process.
    bool connect(const QString &tag)
    {
        QSignalSpy status(&nc, &NetConnection::netStatus);
        nc.connectTo(config->kerloStreamingUrl + config->scopeName + "?member=" + tag,
                     {config->userName, config->userStreamid, config->userType(), config->departUrl,
                      config->broadcastSessionUrl, config->attendeeLimit, config->allowPublicChats()});
        // Only the first status decides: a refusal or a failure returns false before any widget is
        // made, as does silence for the whole wait.
        if (!status.wait(Wait) ||
            status.first().first().toMap().value("code") != QLatin1String("NetConnection.Connect.Success"))
            return false;
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        panel = new ChatPanel(window.get(), context);
        panel->setGeometry(0, 0, 450, 700);
        list = new AttendeeList(window.get(), context);
        list->setGeometry(450, 0, 450, 700);
        // Set before show(): the widgets count as visible and get their geometry without a window
        // on the screen. The later mouse clicks rely on that geometry.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        panel->setEnableChat(true);
        list->setEnableAttendeeList(true);
        return true;
    }

    // Types as a user would, through the input field and the Return key. It returns before the
    // server has seen the message, so callers wait for the text in a transcript.
    void send(const QString &text)
    {
        panel->msgInput()->setFocus();
        panel->msgInput()->setText(text);
        QTest::keyClick(panel->msgInput(), Qt::Key_Return);
    }
    QString transcript() const { return panel->messageContent()->msgDisplay()->toPlainText(); }
    AttendeeCollection *attendees() const { return context->attendeeList(); }
    // The collection as (id, name, role, may chat), sorted by id.
    QStringList attendeeRows() const
    {
        QStringList rows;
        for (int i = 0; i < attendees()->length(); ++i) {
            const Attendee *a = attendees()->attendeeAt(i);
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(a->id(), a->name())
                        .arg(a->roleId())
                        .arg(a->enableChat());
        }
        rows.sort();
        return rows;
    }
};

// Walks the peek cursor until peek() gives an invalid value, so an empty history counts 0. The
// cursor is put back afterwards, since the next reader would otherwise start at the end.
int historySize(ChatHistory *history)
{
    int n = 0;
    for (QVariant r = history->peek(); r.isValid(); history->moveCursorForPeek(), r = history->peek())
        ++n;
    history->resetCursorForPeek();
    return n;
}

int occurrences(const QString &text, const QString &part)
{
    return text.count(part);
}
} // namespace

// Chat, attendee lists and the host's permission switches of several participants in one process
// over real connections to the reference web service and streaming server.
class tst_ChatE2e : public QObject
{
    Q_OBJECT
private:
    ReferenceServers m_servers;
    QJsonObject m_login;
    QNetworkAccessManager m_net;
    std::unique_ptr<AppTestState> m_state;

    QString webBase() const { return m_servers.webBase(); }

    QJsonObject httpJson(QNetworkRequest request, const QByteArray &postBody = QByteArray(),
                         int *status = nullptr)
    {
        // A null body means GET. An empty but non-null byte array would be posted, so the test is
        // for isNull(), not isEmpty().
        QNetworkReply *reply = postBody.isNull() ? m_net.get(request) : m_net.post(request, postBody);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // Waiting for a signal that has already been sent would use up the whole timeout, hence
        // the check. An answer that is no JSON object comes back as an empty object rather than as
        // an error.
        if (!reply->isFinished())
            done.wait(Wait);
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject doc = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return doc;
    }

    // Asks the web service anew at each call, so it also serves to read back the stored permission
    // flags after the host has changed them.
    QJsonObject broadcast(const QString &token)
    {
        return httpJson(QNetworkRequest(QUrl(webBase() + "API/broadcast/" + token)));
    }

    // A participant's record as the broadcast response fills it.
    BroadcasterConfig *participant(const QString &token, const QString &name)
    {
        const QJsonObject b = broadcast(token);
        const QJsonObject endPoints = b.value("endPoints").toObject();
        auto *config = new BroadcasterConfig;
        config->scopeName = b.value("broadcastScopeId").toString();
        // Only role 2 is kept; any other value, including the host's 1 or an absent field, becomes
        // 3, an audience member.
        config->setUserType(b.value("role").toInt() == 2 ? 2 : 3);
        config->attendeeLimit = b.value("attendeeLimit").toInt();
        config->kerloStreamingUrl = endPoints.value("streamingUrl").toString();
        config->broadcastSessionUrl = endPoints.value("broadcastSessionUrl").toString();
        config->updatePropertyUrl = endPoints.value("updatePropertyUrl").toString();
        config->setAllowPublicChats(b.value("allowPublicChats").toBool());
        config->setAllowPublicAttendeeList(b.value("allowPublicAttendeeList").toBool());
        config->userName = name;
        config->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        // Gives the candidate a stream id of his own: "Carl Candidate" adds "_carlcandidate" to
        // the default. Audience members keep the default unchanged.
        if (config->userType() == AppConstants::ROLE_TYPE_CANDIDATE)
            config->userStreamid += "_" + name.toLower().remove(' ');
        return config;
    }

    // The host's record as his sign-in and meeting start fill it (tablet).
    BroadcasterConfig *hostRecord()
    {
        const QJsonObject meeting = m_login.value("bcMeetingList").toArray().first().toObject();
        const QString hostToken = meeting.value("hostToken").toString();
        auto *config = new BroadcasterConfig;
        config->setUserType(AppConstants::ROLE_TYPE_HOST);
        config->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        config->kerloStreamingUrl = m_login.value("bcServerUrl").toString();
        // Goes through a variant because toString() on a JSON number gives an empty string, while
        // this way an id works as number or as text.
        config->scopeName = meeting.value("broadcastScopeId").toVariant().toString();
        config->userName = m_login.value("userName").toString();
        config->userStreamid += QString::number(meeting.value("broadcastId").toInteger());
        config->broadcastSessionUrl = webBase() + "API/session/" + hostToken;
        config->updatePropertyUrl = webBase() + "API/Broadcast/" + hostToken + "/";
        return config;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        m_login = m_servers.hostLogin();
        QVERIFY(!m_login.isEmpty());
        m_state = std::make_unique<AppTestState>();
    }

    // The app state goes while the servers are still running, in the reverse order of
    // initTestCase().
    void cleanupTestCase()
    {
        m_state.reset();
        m_servers.stop();
    }

    void chatAttendeesAndPermissions()
    {
        // The host has to be the app-wide member: AudienceSettings below is created without a
        // context, and its effect is checked in this config.
        Member host(hostRecord(), true);
        QVERIFY(host.connect("host"));
        Member ann(participant(m_servers.audienceToken(), "Ann Audience"), false);
        QVERIFY(ann.connect("ann"));
        Member carl(participant(m_servers.candidateToken(), "Carl Candidate"), false);
        QVERIFY(carl.connect("carl"));
        QCOMPARE(carl.config->userType(), AppConstants::ROLE_TYPE_CANDIDATE);

        // Chat between them, in the order the server took it, in every panel.
        host.send("Hello everybody");
        QTRY_VERIFY_WITH_TIMEOUT(ann.transcript().contains("Hello everybody"), Wait);
        ann.send("  Hi host  ");
        QTRY_VERIFY_WITH_TIMEOUT(carl.transcript().contains("Hi host"), Wait);
        carl.send("Candidate here, see www.example.com/agenda");
        for (Member *m : {&host, &ann, &carl}) {
            QTRY_VERIFY_WITH_TIMEOUT(m->transcript().contains("Candidate here"), Wait);
            const QString t = m->transcript();
            QVERIFY2(t.indexOf("Hello everybody") < t.indexOf("Hi host") &&
                         t.indexOf("Hi host") < t.indexOf("Candidate here"),
                     qPrintable(t));
            QCOMPARE(historySize(m->context->chatHistory()), 3);
        }
        QVERIFY(!ann.transcript().contains("  Hi host  "));

        // A late joiner: his phone's strip and his chat panel both read "chats"; the history keeps
        // each message once, and a new chat screen's panel replays it once.
        Member bob(participant(m_servers.audienceToken(), "Bob Late"), false);
        // A second model on Bob's history. Both it and his panel are fed by the same "chats"
        // object, so each message is offered to the history twice and must still be counted once:
        // 3, not 6.
        ChatModel strip(bob.own->chatHistory());
        strip.setEnabled(true);
        QVERIFY(bob.connect("bob"));
        SharedObject *bobChats = SharedObject::getRemote(ChatPanel::CHATS_SO, bob.nc.uri());
        QObject::connect(bobChats, &SharedObject::sync, &strip,
                         [&](const QVariantList &changes) { strip.applyChanges(bobChats->data(), changes); });
        QTRY_VERIFY_WITH_TIMEOUT(bob.transcript().contains("Candidate here"), Wait);
        QCOMPARE(historySize(bob.own->chatHistory()), 3);
        ChatPanel again(nullptr, bob.context);
        again.setEnableChat(true);
        again.initChatHistory();
        const QString replayed = again.messageContent()->msgDisplay()->toPlainText();
        QCOMPARE(occurrences(replayed, "Hello everybody"), 1);
        QCOMPARE(occurrences(replayed, "Candidate here"), 1);
        // This panel lives on to the end of the test, so it is taken off the chat object before
        // further messages are sent.
        again.unregisterChatObject();

        // Every list shows the four participants as "user_map" has them.
        for (Member *m : {&host, &ann, &carl, &bob})
            QTRY_COMPARE_WITH_TIMEOUT(m->attendees()->length(), 4, Wait);
        // The server's id for this connection, under which the attendee collections find her. The
        // wait for four rows above comes first because find() is dereferenced later without a
        // check.
        const QString annId = ann.nc.clientId();
        QVERIFY(!annId.isEmpty());

        // The host blocks Ann from his grid's chat cell; the call goes as the attendee tab sends it.
        EventDispatcher::addEventListener(
            host.list, ChatStatusChangeEvent::CHAT_STATUS_CHANGE, [&](UiEvent &e) {
                auto &c = static_cast<ChatStatusChangeEvent &>(e);
                host.nc.call(AppConstants::CHANGE_SINGLE_AUDIENCE_CHAT_STATUS, {}, {c.enabled(), c.userId()});
            });
        GridView *grid = host.list->grid();
        QModelIndex annCell;
        // Searches for the row by the name shown in column 0, so the test does not depend on the
        // grid's sorting.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == "Ann Audience")
                annCell = grid->model()->index(r, AttendeeCollection::ChatColumn);
        QVERIFY(annCell.isValid());
        // Item views take mouse events on their viewport, and visualRect() is in its coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(annCell).center());
        QTRY_VERIFY_WITH_TIMEOUT(ann.callbacks.contains("enableSingleAudienceChat(false)"), Wait);
        for (Member *m : {&host, &ann, &carl, &bob})
            QTRY_VERIFY_WITH_TIMEOUT(!m->attendees()->find(annId)->enableChat(), Wait);
        // A plain QModelIndex is not kept up to date, so no rows may come or go between finding
        // the cell and reading it here.
        QCOMPARE(ChatStatusCellItemRenderer::stateFor(annCell), QStringLiteral("inActive"));
        // Her send is refused by the server: the next message arrives, hers never does.
        ann.send("Am I still heard?");
        carl.send("After the block");
        QTRY_VERIFY_WITH_TIMEOUT(host.transcript().contains("After the block"), Wait);
        // Also shows that the block stops only her sending: she still receives what others write.
        QTRY_VERIFY_WITH_TIMEOUT(ann.transcript().contains("After the block"), Wait);
        for (Member *m : {&host, &ann, &carl, &bob})
            QVERIFY(!m->transcript().contains("Am I still heard?"));

        // The host's switches change the stored flags through the web service and send the calls.
        QWidget stage;
        stage.resize(1280, 800);
        stage.setAttribute(Qt::WA_DontShowOnScreen);
        stage.show();
        auto *settings = new AudienceSettings;
        settings->placeOver(&stage);
        settings->open(&stage, true);
        QTest::mouseClick(settings->audienceChatControl(), Qt::LeftButton);
        QTest::mouseClick(settings->attendeeListControl(), Qt::LeftButton);
        // Both switches being enabled again is taken as the end of their web requests; the flags
        // are read only after that.
        QTRY_VERIFY_WITH_TIMEOUT(settings->audienceChatControl()->isEnabled() &&
                                     settings->attendeeListControl()->isEnabled(),
                                 Wait);
        QVERIFY(!host.config->allowPublicChats());
        QVERIFY(!host.config->allowPublicAttendeeList());
        const QJsonObject stored2 = broadcast(m_servers.audienceToken());
        // The default of true makes an absent or non-boolean field fail, so only a stored false
        // passes.
        QCOMPARE(stored2.value("allowPublicChats").toBool(true), false);
        QCOMPARE(stored2.value("allowPublicAttendeeList").toBool(true), false);
        for (Member *m : {&ann, &carl, &bob}) {
            QTRY_VERIFY_WITH_TIMEOUT(m->callbacks.contains("changeAudienceChatStatus(false)"), Wait);
            QTRY_VERIFY_WITH_TIMEOUT(m->callbacks.contains("changeAttendeeListStatus(false)"), Wait);
        }
        // With public chat off, an audience member's message is refused too; the host is heard.
        bob.send("Bob while closed");
        host.send("Chat is closed for now");
        QTRY_VERIFY_WITH_TIMEOUT(bob.transcript().contains("Chat is closed for now"), Wait);
        QVERIFY(!host.transcript().contains("Bob while closed"));
        // A second click opens the chat again. The attendee list stays off, which the last step
        // needs.
        QTest::mouseClick(settings->audienceChatControl(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ann.callbacks.contains("changeAudienceChatStatus(true)"), Wait);
        QVERIFY(host.config->allowPublicChats());
        QCOMPARE(broadcast(m_servers.audienceToken()).value("allowPublicChats").toBool(), true);
        settings->close();

        // A member leaves; the lists still follow "user_map" (Ann's too, with her list permission
        // off), and agree with what the server holds.
        bob.nc.close();
        SharedObject *truth = SharedObject::getRemote(AttendeeList::ATTENDEE_SO, host.nc.uri());
        for (Member *m : {&host, &ann, &carl})
            QTRY_COMPARE_WITH_TIMEOUT(m->attendees()->length(), 3, Wait);
        QStringList expected;
        // Builds the rows from the raw "user_map" records in the format of attendeeRows(), so the
        // collections are checked against the server's data and not just against each other. Ann's
        // chatBlocked of true becomes 0, as enableChat is its opposite.
        for (auto it = truth->data().constBegin(); it != truth->data().constEnd(); ++it) {
            const QVariantMap e = it.value().toMap();
            expected << QStringLiteral("%1|%2|%3|%4")
                            .arg(e.value("id").toString(), e.value("userName").toString())
                            .arg(Attendee::roleIdFromUserType(e.value("userType")))
                            .arg(!e.value("chatBlocked").toBool());
        }
        expected.sort();
        // Guards the comparison: without it, an empty object on one side and empty lists on the
        // other would agree.
        QCOMPARE(expected.size(), 3);
        for (Member *m : {&host, &ann, &carl})
            QCOMPARE(m->attendeeRows(), expected);
    }
};

QTEST_MAIN(tst_ChatE2e)
#include "tst_chat_e2e.moc"
