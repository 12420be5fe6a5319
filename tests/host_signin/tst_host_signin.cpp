/*
 * Drives the host's way from typing a name and password to the start of a chosen meeting, using
 * real widgets and a local HTTP server in place of the services. init() builds a fresh state,
 * server, configuration and login view for each test. A test then sets the server's answers, calls
 * signIn() and looks at the recorded requests, the alerts, the meeting list and the shared
 * configuration. Answers have to be set before the click that asks for them. Most outcomes arrive
 * through the event loop, so the tests wait for them with time limits instead of checking at once.
 */
#include <QtTest>

#include "support/AppTestState.h"
#include "support/TestHttpServer.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/model/MeetingListModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/HttpRequest.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewNavigator.h"
#include "platform/ui/ViewStates.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>

// Lets an Answer be stored in a test table column, as redirectedSignIn_data() and
// loadBalancerFailures_data() do.
Q_DECLARE_METATYPE(TestHttpServer::Answer)

namespace {
// LOGIN is the beginning of LOGIN_AS, so a search by prefix for the first path also finds requests
// sent to the second.
const QByteArray LOGIN = "/ds/api/login/bc";
const QByteArray LOGIN_AS = "/ds/api/login/bc/user";
const QByteArray LOOKUP = "/lbBC/api/findserver/";

// Builds a good sign-in answer with two meetings whose values differ in each checked field, so
// that mixing them up shows. A null voUrl leaves the key out, while an empty one is sent as empty
// text. Passing "dummy" as the server makes the client ask the load balancer once a meeting is
// chosen.
QByteArray loginAnswer(const QString &voUrl = QStringLiteral("http://web.test/vo"),
                       const QString &server = QStringLiteral("rtmp://stream.test/KerloBroadcaster/"))
{
    // The name is capitalised unlike the typed demo.host, which shows whose spelling ends up in
    // the configuration. The fractional limit 250.7 must arrive there as 250.
    QJsonObject o{{"name", "Demo.Host"},         {"userId", 31},          {"displayName", "Dana"},
                  {"token", "host-login-token"}, {"bcServerUrl", server}, {"bcAudienceLimit", 250.7}};
    if (!voUrl.isNull())
        o.insert("voUrl", voUrl);
    o.insert("bcMeetingList",
             QJsonDocument::fromJson("[\n"
                                     "        {\"title\": \"Weekly sync\", \"description\": \"Team\", "
                                     "\"broadcastId\": 4711, \"broadcastScopeId\": \"scope_9\",\n"
                                     "         \"publicChatAllowed\": true, \"attendeeListAllowed\": false, "
                                     "\"candidateToken\": \"c-tok\",\n"
                                     "         \"audienceToken\": \"a-tok\", \"hostToken\": \"h-tok\", "
                                     "\"startTime\": 1767866400000},\n"
                                     "        {\"title\": \"Town hall\", \"broadcastId\": 12, "
                                     "\"broadcastScopeId\": \"scope_12\", \"hostToken\": \"h12\",\n"
                                     "         \"publicChatAllowed\": 0, \"attendeeListAllowed\": \"yes\"}]")
                 .array());
    return QJsonDocument(o).toJson();
}

TestHttpServer::Answer ok(const QByteArray &body, int status = 200)
{
    // The two flags stay off: the answer is neither held back until release() nor replaced by a
    // connection that ends without one.
    return TestHttpServer::Answer{status, body, false, false};
}

// A credential store whose reads answer only when the test says so, as a slow keyring does.
class SlowCredentialStore : public MemoryCredentialStore
{
public:
    // Queues the read instead of running it. The key and callback are captured by value, because
    // the caller has returned by the time answerReads() runs them. Writes are not overridden and
    // go straight to the base class.
    void readPassword(const QString &key, ReadCallback done) override
    {
        m_reads.append([this, key, done] { MemoryCredentialStore::readPassword(key, done); });
    }
    void answerReads()
    {
        // The list is emptied before the reads run. A callback that starts another read thus adds
        // it to the next round and does not change the list being walked.
        const auto reads = std::exchange(m_reads, {});
        for (const auto &read : reads)
            read();
    }
    int pendingReads() const { return int(m_reads.size()); }

private:
    QList<std::function<void()>> m_reads;
};
} // namespace

class tst_HostSignIn : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppTestState> m_state;
    // Borrowed: it points at the store the code under test is using and is not deleted here. A
    // test that installs another store must update it.
    MemoryCredentialStore *m_store = nullptr;
    TestHttpServer *m_http = nullptr;
    QWidget *m_window = nullptr;
    // A child of m_window, so deleting the window destroys it too.
    LoginView *m_view = nullptr;
    int m_starts = 0;
    QSignalSpy *m_exits = nullptr;

    BroadcasterConfig *config() { return ApplicationCache::configuration(); }

    // Finds alerts by walking all widgets of the application, since the test holds no pointer to
    // them. One that is already closing counts as gone, so a fading alert is not mistaken for a
    // new one.
    static QList<MobilePopUp *> openAlerts()
    {
        QList<MobilePopUp *> list;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *p = qobject_cast<MobilePopUp *>(w); p && p->isOpen() && !p->isClosing())
                list << p;
        return list;
    }
    // The message of the one alert that opens, once it has.
    static QString alertText()
    {
        // A missing alert or several at once give a marker text instead of a crash, and the
        // caller's QCOMPARE then prints what went wrong.
        if (!QTest::qWaitFor([] { return !openAlerts().isEmpty(); }, 15000))
            return QStringLiteral("<no alert>");
        return openAlerts().size() == 1 ? openAlerts().first()->message()
                                        : QStringLiteral("<several alerts>");
    }
    static void closeAlerts()
    {
        for (MobilePopUp *p : openAlerts())
            p->close();
        // Closing may finish later in the event loop, so this waits until no alert is left. A
        // failure here marks the test as failed but returns only from this helper.
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts().isEmpty(), 10000);
    }

    // Null until a sign-in has produced a list and again after cleanupMeetingList(), so callers
    // test it or call waitForList() first.
    MeetingListPopUp *list() { return m_view->hostSignIn()->meetingListPopUp(); }

    void signIn(const QString &user = QStringLiteral("demo.host"),
                const QString &password = QStringLiteral("s3cret ';--"))
    {
        // The role comes first because both fields serve two roles: userNameOrPassword holds a
        // participant's name before the switch and the password after it. Switching can also fill
        // the fields with saved credentials, which the typed texts then replace.
        m_view->selectHostRole();
        m_view->inviteLinkOrUser->setText(user);
        m_view->userNameOrPassword->setText(password);
        m_view->joinButton->click();
    }

    bool waitForList()
    {
        // Checks for existence before asking whether it is open, as the pop-up is created only
        // after the answer arrives.
        return QTest::qWaitFor([this] { return list() && list()->isOpen(); }, 15000);
    }

    // A tap in the middle of a row's title: chooses the meeting.
    void tapRow(int row)
    {
        MeetingList *rows = list()->meetingListPopup;
        QTest::mouseClick(rows->meetingList->viewport(), Qt::LeftButton, {}, rows->rowRect(row).center());
    }
    // Taps the icon area of a row, which opens the meeting's information instead of choosing the
    // meeting. The click goes to the viewport because that is the widget in which a list view
    // receives its mouse events.
    void tapInfo(int row)
    {
        MeetingList *rows = list()->meetingListPopup;
        QTest::mouseClick(rows->meetingList->viewport(), Qt::LeftButton, {},
                          rows->renderer()->iconRect(rows->rowRect(row)).center());
    }
    static MeetingInfoPopUp *openInfo()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *p = qobject_cast<MeetingInfoPopUp *>(w); p && p->isOpen() && !p->isClosing())
                return p;
        return nullptr;
    }

    // Matches by prefix so that lookups with ids in their path are found. Tests that care about
    // the exact path compare it separately.
    QList<TestHttpServer::Request> requestsTo(const QByteArray &prefix)
    {
        QList<TestHttpServer::Request> found;
        for (const auto &r : m_http->requests())
            if (r.path.startsWith(prefix))
                found << r;
        return found;
    }

private slots:
    // The order matters: the test state comes first, then the server whose address goes into the
    // configuration, and last the view that works with all of them.
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        AppSettings::setForTest(QStringLiteral("accounts/adminUserName"), QStringLiteral("KB0001"));
        m_http = new TestHttpServer;
        // An empty prefix fits any path, so a request that no test prepared for gets a 404 instead
        // of silence.
        m_http->answer(QByteArray(), TestHttpServer::Answer{404, "no such path", false, false});
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        config()->authenticateUrl = m_http->baseUrl() + QString::fromLatin1(LOGIN);
        config()->loadBalancerUrl = m_http->baseUrl() + QString::fromLatin1(LOOKUP);
        config()->voEndPointUrl = QStringLiteral("http://configured.test/");
        m_store = m_state->credentials();
        m_window = new QWidget;
        m_window->resize(480, 800);
        m_view = new LoginView(m_window);
        m_view->resize(480, 800);
        m_window->show();
        // Visibility checks and mouse clicks need a window that is really on screen, so setup
        // waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_starts = 0;
        // The listener sits on the window, above the view, and counts the start events that reach
        // it. No broadcast has to run for the tests to see that one was asked for.
        EventDispatcher::addEventListener(m_window, BroadcastStartEvent::BROADCAST_STARTS,
                                          [this](UiEvent &) { ++m_starts; });
        m_exits = new QSignalSpy(MobileRuntime::instance(), &MobileRuntime::exitRequested);
    }

    // Takes things down in reverse: the spy, then the window with its views, then the server, and
    // the shared state last, so that the widgets do not outlive what they work with.
    void cleanup()
    {
        delete m_exits;
        delete m_window;
        delete m_http;
        m_state.reset();
    }

    void signInRequestCarriesTheTypedTexts()
    {
        m_http->answer(LOGIN, ok(loginAnswer()));
        // The blanks around the password belong to it. Trimming them would send a different
        // password, which the body check below would show.
        signIn(QStringLiteral("demo.host"), QStringLiteral(" s3cret ';-- "));
        QVERIFY(waitForList());
        const auto sent = requestsTo(LOGIN);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        // requestsTo() compares beginnings only, so this confirms that the request went to the
        // plain login path and not to the longer one.
        QCOMPARE(sent[0].path, LOGIN);
        QCOMPARE(sent[0].headers.value("content-type"), QByteArray("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
        // Exactly two members: nothing besides name and password is sent.
        QCOMPARE(body.size(), 2);
        QCOMPARE(body.value("name").toString(), QStringLiteral("demo.host"));
        QCOMPARE(body.value("password").toString(), QStringLiteral(" s3cret ';-- "));
        QVERIFY(!sent[0].headers.contains("authorization"));
        QVERIFY(!m_view->isEnabled()); // stays disabled beneath the list
        QCOMPARE(list()->size(), m_view->size());
        QCOMPARE(list()->meetingListPopup->model()->rowCount(), 2);
        QCOMPARE(ApplicationCache::host()->userId, 31.0);
    }

    void statusRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("200") << 200 << loginAnswer() << true << QString();
        QTest::newRow("202") << 202 << loginAnswer() << true << QString();
        // Outside 200 and 202 a body is shown only as plain text: a login answer's tokens never are.
        QTest::newRow("201 with a login answer")
            << 201 << loginAnswer() << false << QStringLiteral("Cannot login!");
        // The first 40 bytes are no longer valid JSON but are still part of a login answer.
        // Refusing only bodies that parse would let this one reach the alert.
        QTest::newRow("201 with a cut login answer")
            << 201 << loginAnswer().left(40) << false << QStringLiteral("Cannot login!");
        QTest::newRow("429 with a text")
            << 429 << QByteArray("Too many failed sign-ins. Try again later.") << false
            << QStringLiteral("Too many failed sign-ins. Try again later.");
        QTest::newRow("204") << 204 << QByteArray() << false << QStringLiteral("Cannot login!");
        QTest::newRow("401 with a text") << 401 << QByteArray("Wrong user name or <b>password</b>.") << false
                                         << QStringLiteral("Wrong user name or <b>password</b>.");
        // Valid JSON is not enough: with an accepted status the body must be an object. The row
        // after it shows that a text body is not quoted when the status is 200.
        QTest::newRow("200 that is no object")
            << 200 << QByteArray("[1, 2]") << false << QStringLiteral("Cannot login!");
        QTest::newRow("200 that is no JSON")
            << 200 << QByteArray("<html>") << false << QStringLiteral("Cannot login!");
    }
    void statusRule()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        m_http->answer(LOGIN, ok(body, status));
        signIn();
        // Accepted rows leave here because the checks below read the first open alert, which they
        // do not have.
        if (accepted) {
            QVERIFY(waitForList());
            QVERIFY(openAlerts().isEmpty());
            return;
        }
        QCOMPARE(alertText(), message);
        QVERIFY(m_view->isEnabled());
        QVERIFY(m_view->bi->isHidden());
        QVERIFY(!list());
        // The text comes from the service, so markup such as <b> has to appear as typed characters
        // and not be rendered.
        QCOMPARE(openAlerts().first()->messageLabel()->textFormat(), Qt::PlainText);
        QVERIFY(!message.contains("host-login-token"));
    }

    // Only the final answer counts; a redirect on the way marks nothing.
    void redirectedSignIn_data()
    {
        // 307 and 308 tell a client to repeat the same method and body at the new address, so the
        // sign-in must arrive there as a POST with its JSON intact.
        QTest::addColumn<int>("redirect");
        QTest::addColumn<TestHttpServer::Answer>("final");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("307 to 200") << 307 << ok(loginAnswer()) << QString();
        QTest::newRow("308 to 202") << 308 << ok(loginAnswer(), 202) << QString();
        QTest::newRow("307 to 401") << 307 << ok("Wrong password.", 401) << QStringLiteral("Wrong password.");
        QTest::newRow("307 to 500 with a login answer")
            << 307 << ok(loginAnswer(), 500) << QStringLiteral("Cannot login!");
    }
    void redirectedSignIn()
    {
        QFETCH(int, redirect);
        QFETCH(TestHttpServer::Answer, final);
        QFETCH(QString, message);
        TestHttpServer::Answer moved = ok("Moved", redirect);
        moved.location = (m_http->baseUrl() + "/moved/login").toUtf8();
        m_http->answer(LOGIN, moved);
        m_http->answer("/moved/login", final);
        signIn();
        if (message.isEmpty()) {
            QVERIFY(waitForList());
            QVERIFY(openAlerts().isEmpty());
        } else {
            QCOMPARE(alertText(), message);
            QVERIFY(m_view->isEnabled());
        }
        const auto sent = requestsTo("/moved/login");
        // The credentials reach the new address once, for accepted and refused sign-ins alike.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(QJsonDocument::fromJson(sent[0].body).object().value("name").toString(),
                 QStringLiteral("demo.host"));
    }

    void aQuickJoinWaitsForTheSavedPassword()
    {
        // The slow store has to be installed before selectHostRole(), because that call starts the
        // read of the saved password.
        auto *store = new SlowCredentialStore;
        CredentialStore::setInstance(store);
        m_store = store;
        store->writePassword(LoginView::SAVED_PASSWORD_KEY, QStringLiteral("saved-pass"),
                             [](bool, const QString &) {});
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("demo.host"));
        m_http->answer(LOGIN, ok(loginAnswer()));
        // This text stands in the field that becomes the password field. If Join did not wait for
        // the store, the participant's name could go out as the password.
        m_view->userNameOrPassword->setText(QStringLiteral("Pat Participant"));
        QSignalSpy restored(m_view, &LoginView::credentialsRestored);
        m_view->selectHostRole();
        QTRY_COMPARE(store->pendingReads(), 1);
        m_view->joinButton->click(); // before the store has answered
        // Gives a request sent too early time to reach the server, since checking at once could
        // miss it.
        QTest::qWait(100);
        QVERIFY(requestsTo(LOGIN).isEmpty());
        QVERIFY(!m_view->isEnabled());
        QVERIFY(m_view->bi->isVisible());
        store->answerReads();
        // wait() reports only signals sent after it is called, so the restored credentials must
        // arrive through the event loop and not inside answerReads().
        QVERIFY(restored.wait(10000));
        QVERIFY(waitForList());
        const auto sent = requestsTo(LOGIN);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
        QCOMPARE(body.value("name").toString(), QStringLiteral("demo.host"));
        QCOMPARE(body.value("password").toString(), QStringLiteral("saved-pass"));
    }

    void aQuickJoinSendsNothingWhenTheSavedPasswordCannotBeRead()
    {
        auto *store = new SlowCredentialStore;
        CredentialStore::setInstance(store);
        m_store = store;
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("demo.host"));
        m_http->answer(LOGIN, ok(loginAnswer()));
        m_view->userNameOrPassword->setText(QStringLiteral("Pat Participant"));
        m_view->selectHostRole();
        QTRY_COMPARE(store->pendingReads(), 1);
        m_view->joinButton->click();
        // The failure can be set after the click because the queued read reaches the base class
        // only in answerReads(). It then reports this text.
        store->setFailure(QStringLiteral("The keyring is locked."));
        store->answerReads();
        QCOMPARE(alertText(), QStringLiteral("The keyring is locked."));
        QVERIFY(m_view->isEnabled());
        QVERIFY(m_view->bi->isHidden());
        // The alert alone does not prove that nothing was sent, so the test leaves time for a
        // stray request before looking.
        QTest::qWait(100);
        QVERIFY(requestsTo(LOGIN).isEmpty());
    }

    void aSilentLoginApiFailsTheSignIn()
    {
        // The held answer does not come, so the client's own time limit must end the sign-in. 300
        // ms keeps the test short.
        HttpRequest::setTimeoutForTest(300);
        m_http->answer(LOGIN, TestHttpServer::Answer{200, {}, true, false});
        signIn();
        QCOMPARE(alertText(), QStringLiteral("Cannot login!"));
        QVERIFY(m_view->isEnabled());
        QVERIFY(m_view->bi->isHidden());
    }

    void failedSignInThenGoodOne()
    {
        m_http->answer(LOGIN, ok("Locked for a minute", 403));
        signIn();
        QCOMPARE(alertText(), QStringLiteral("Locked for a minute"));
        closeAlerts();
        m_http->answer(LOGIN, ok(loginAnswer(), 202));
        // Clicks Join without typing again, so the fields must have kept their texts after the
        // refusal.
        m_view->joinButton->click();
        QVERIFY(waitForList()); // judged by its own status alone
    }

    void signInWithoutAnswer()
    {
        // Here the connection ends without any answer, as opposed to staying silent. With no body
        // to show, the general message appears.
        m_http->answer(LOGIN, TestHttpServer::Answer{200, {}, false, true});
        signIn();
        QCOMPARE(alertText(), QStringLiteral("Cannot login!"));
        QVERIFY(m_view->isEnabled());
    }

    void failureTextIsCut_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        // The limit counts UTF-16 units, and this character takes two of them, a surrogate pair
        // that must not be split.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("short") << QStringLiteral("No such user") << QStringLiteral("No such user");
        QTest::newRow("exactly 300") << QString(300, 'x') << QString(300, 'x');
        QTest::newRow("longer") << QString(301, 'x') << QString(300, 'x');
        // After 299 letters the pair takes units 300 and 301. A plain cut at 300 would keep half a
        // character, so the whole pair is dropped and 299 units remain.
        QTest::newRow("pair across the cut") << QString(299, 'x') + emoji + "tail" << QString(299, 'x');
        // 298 letters plus the pair make exactly 300 units, so the pair stays and only the tail
        // goes.
        QTest::newRow("pair before the cut")
            << QString(298, 'x') + emoji + "tail" << QString(298, 'x') + emoji;
    }
    void failureTextIsCut()
    {
        QFETCH(QString, body);
        QFETCH(QString, shown);
        QCOMPARE(HostSignIn::failureText(body.toUtf8()), shown);
    }

    void configurationWrites_data()
    {
        QTest::addColumn<QString>("voUrl");
        QTest::addColumn<QString>("base");
        QTest::newRow("without slash") << "http://web.test/vo"
                                       << "http://web.test/vo/";
        QTest::newRow("with slash") << "http://web.test/vo/"
                                    << "http://web.test/vo/";
        QTest::newRow("empty keeps the configured base") << ""
                                                         << "http://configured.test/";
        // The null string makes loginAnswer() leave the key out, whereas the row above sends the
        // key with empty text. Both must keep the configured address.
        QTest::newRow("missing keeps the configured base") << QString() << "http://configured.test/";
    }
    void configurationWrites()
    {
        QFETCH(QString, voUrl);
        QFETCH(QString, base);
        m_http->answer(LOGIN, ok(loginAnswer(voUrl)));
        signIn(QStringLiteral("typed.name"));
        QVERIFY(waitForList());
        QCOMPARE(config()->kerloStreamingUrl, QStringLiteral("rtmp://stream.test/KerloBroadcaster/"));
        QCOMPARE(config()->attendeeLimit, 250);
        QCOMPARE(config()->voEndPointUrl, base);
        // The server, limit and base address are written as soon as the sign-in succeeds, but a
        // start needs a chosen meeting.
        QCOMPARE(m_starts, 0);

        tapRow(0);
        QCOMPARE(m_starts, 1);
        QCOMPARE(config()->scopeName, QStringLiteral("scope_9"));
        QCOMPARE(config()->allowPublicAttendeeList(), false);
        QCOMPARE(config()->allowPublicChats(), true);
        QCOMPARE(config()->userName, QStringLiteral("Demo.Host")); // the answer's name, not the typed one
        // The id is a fixed beginning followed by the meeting's broadcastId, here 4711 with no
        // decimal part.
        QCOMPARE(config()->userStreamid, QStringLiteral("mobile_user_stream_id4711"));
        QCOMPARE(config()->broadcastTitle, QStringLiteral("Weekly sync"));
        QCOMPARE(config()->assetUrl, base + "api/assets/h-tok");
        QCOMPARE(config()->updatePropertyUrl, base + "API/Broadcast/h-tok/");
        QCOMPARE(config()->currentCandidateInviteUrl(), base + "broadcasts/broadcast.aspx?token=c-tok");
        QCOMPARE(config()->currentAudienceInviteUrl(), base + "broadcasts/broadcast.aspx?token=a-tok");
        QCOMPARE(config()->broadcastSessionUrl, base + "API/session/h-tok");
        QCOMPARE(config()->userType(), AppConstants::ROLE_TYPE_HOST);
        // From the choice until the start is settled, the list is disabled and its busy sign is
        // shown.
        QVERIFY(!list()->meetingListPopup->isEnabled());
        QVERIFY(!list()->bi->isHidden());

        // One start at a time: a second choice, by a row or the information pop-up, does nothing.
        list()->meetingListPopup->setEnabled(true);
        // The list was enabled by hand so that this tap gets through. It must still be ignored,
        // which shows that the guard does not rest on the disabled list alone.
        tapRow(1);
        QCOMPARE(m_starts, 1);
        QCOMPARE(config()->scopeName, QStringLiteral("scope_9"));
    }

    void refusedStartLeavesTheListUsable()
    {
        m_http->answer(LOGIN, ok(loginAnswer()));
        signIn();
        QVERIFY(waitForList());
        tapRow(0);
        QCOMPARE(m_starts, 1);
        // Reports that the start did not go ahead. This is what frees the list for another choice;
        // until then further taps are ignored.
        m_view->hostSignIn()->meetingStartRefused();
        QVERIFY(list()->meetingListPopup->isEnabled());
        QVERIFY(list()->bi->isHidden());
        tapRow(1);
        QCOMPARE(m_starts, 2);
        // Built from the stream id as it stood before the first start, never appended twice.
        QCOMPARE(config()->userStreamid, QStringLiteral("mobile_user_stream_id12"));
        // The second meeting has the flags the other way round: "yes" is non-empty text and counts
        // as true, and 0 counts as false. Values left over from the first choice would fail here.
        QCOMPARE(config()->allowPublicAttendeeList(), true);
        QCOMPARE(config()->allowPublicChats(), false);
    }

    void noMeetingsExitsAfterSavingCredentials_data()
    {
        QTest::addColumn<QByteArray>("meetings");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("[]");
        QTest::newRow("no array") << QByteArray("{\"0\": {}}");
    }
    void noMeetingsExitsAfterSavingCredentials()
    {
        QFETCH(QByteArray, meetings);
        // Written by hand, since loginAnswer() includes meetings. The text is left open so that
        // the row can add its own list, or none, before the closing brace.
        QByteArray answer =
            "{\"name\": \"demo.host\", \"bcServerUrl\": \"rtmp://s/\", \"voUrl\": \"http://w/\"";
        if (!meetings.isEmpty())
            answer += ", \"bcMeetingList\": " + meetings;
        answer += "}";
        m_http->answer(LOGIN, ok(answer));
        m_view->selectHostRole();
        // signIn() selects the host role once more, and that second call has to leave this tick in
        // place.
        m_view->saveCredential->setSelected(true);
        signIn(QStringLiteral("demo.host"), QStringLiteral("pw"));
        QCOMPARE(alertText(), QStringLiteral("Please add at least one broadcast!"));
        // The password is stored in its own time, so the test waits for it. The user name goes
        // into the persistent settings instead.
        QTRY_VERIFY_WITH_TIMEOUT(m_store->contains(QStringLiteral("bc_password")), 10000);
        QCOMPARE(m_store->storedValue(QStringLiteral("bc_password")), QStringLiteral("pw"));
        QCOMPARE(ApplicationCache::persistenceManager()->value(QStringLiteral("bc_userName")).toString(),
                 QStringLiteral("demo.host"));
        // The exit waits for the user: nothing is requested while the message is open, and one
        // request follows after it is closed.
        QCOMPARE(m_exits->count(), 0);
        closeAlerts();
        QTRY_COMPARE_WITH_TIMEOUT(m_exits->count(), 1, 10000);
    }

    void loadBalancerLookup_data()
    {
        QTest::addColumn<bool>("throughInfo");
        QTest::newRow("row") << false;
        QTest::newRow("information pop-up") << true;
    }
    void loadBalancerLookup()
    {
        QFETCH(bool, throughInfo);
        // "dummy" in place of a server address is what makes choosing a meeting start a lookup.
        m_http->answer(LOGIN, ok(loginAnswer(QStringLiteral("http://w/"), QStringLiteral("dummy"))));
        m_http->answer(LOOKUP, ok("{\"BCSERVER\": \"rtmp://chosen.test/KerloBroadcaster/\"}"));
        signIn();
        QVERIFY(waitForList());
        if (throughInfo) {
            tapInfo(1);
            QTRY_VERIFY_WITH_TIMEOUT(openInfo(), 10000);
            QCOMPARE(openInfo()->meetingTitle->text(), QStringLiteral("Town hall"));
            // Joining from the information pop-up must take the same way as a tap on the row, with
            // one lookup and one start.
            openInfo()->joinButton->click();
        } else {
            tapRow(1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_starts, 1, 15000);
        const auto lookups = requestsTo(LOOKUP);
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups[0].method, QByteArray("GET"));
        // The path ends in the host's user id and the meeting's scope. The id is held as a double
        // but has to be written as 31.
        QCOMPARE(lookups[0].path, LOOKUP + "31/scope_12");
        QCOMPARE(config()->kerloStreamingUrl, QStringLiteral("rtmp://chosen.test/KerloBroadcaster/"));
        QCOMPARE(config()->scopeName, QStringLiteral("scope_12"));
    }

    void loadBalancerFailures_data()
    {
        QTest::addColumn<TestHttpServer::Answer>("answer");
        QTest::addColumn<QString>("message"); // empty: nothing is shown
        QTest::newRow("server error") << ok("boom", 500) << "Cannot decide streaming server!";
        QTest::newRow("no connection")
            << TestHttpServer::Answer{200, {}, false, true} << "Cannot decide streaming server!";
        QTest::newRow("no JSON object") << ok("rtmp://x/") << "Cannot decide streaming server!";
        QTest::newRow("no server named") << ok("{\"OTHER\": 1}") << "Cannot decide streaming server!";
        // An empty body is the quiet case: no message appears and no broadcast starts, yet the
        // list must become usable again.
        QTest::newRow("empty body") << ok(QByteArray()) << QString();
        QTest::newRow("no answer in time")
            << TestHttpServer::Answer{200, {}, true, false} << "Cannot decide streaming server!";
    }
    void loadBalancerFailures()
    {
        QFETCH(TestHttpServer::Answer, answer);
        QFETCH(QString, message);
        // Only the held answer needs the short limit. The other rows keep the normal one, so a
        // slow machine cannot turn them into timeouts.
        if (answer.held)
            HttpRequest::setTimeoutForTest(300);
        m_http->answer(LOGIN, ok(loginAnswer(QStringLiteral("http://w/"), QStringLiteral("dummy"))));
        m_http->answer(LOOKUP, answer);
        signIn();
        QVERIFY(waitForList());
        tapRow(0);
        if (message.isEmpty()) {
            // No alert is expected, so there is nothing to wait for but the request itself. The
            // short pause after it leaves time for an unwanted alert to open.
            QTRY_COMPARE_WITH_TIMEOUT(requestsTo(LOOKUP).size(), 1, 10000);
            QTest::qWait(100);
            QVERIFY(openAlerts().isEmpty());
        } else {
            QCOMPARE(alertText(), message);
            closeAlerts();
        }
        QCOMPARE(m_starts, 0);
        QVERIFY(list()->meetingListPopup->isEnabled());
        QVERIFY(list()->bi->isHidden());
        // The list stays usable: another choice looks up again and may start.
        m_http->answer(LOOKUP, ok("{\"BCSERVER\": \"rtmp://s2/\"}"));
        tapRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(m_starts, 1, 15000);
        QCOMPARE(config()->kerloStreamingUrl, QStringLiteral("rtmp://s2/"));
    }

    void laterChoiceReplacesARunningLookup()
    {
        m_http->answer(LOGIN, ok(loginAnswer(QStringLiteral("http://w/"), QStringLiteral("dummy"))));
        // The answer is held back, so both lookups are still open when release() is called.
        m_http->answer(LOOKUP, TestHttpServer::Answer{200, "{\"BCSERVER\": \"rtmp://late/\"}", true, false});
        signIn();
        QVERIFY(waitForList());
        tapRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(LOOKUP).size(), 1, 10000);
        // Unlike during a start, the list accepts taps while a lookup runs, and a new choice takes
        // the place of the old one.
        tapRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(LOOKUP).size(), 2, 10000);
        m_http->release(LOOKUP); // both answers arrive; only the newer one counts
        QTRY_COMPARE_WITH_TIMEOUT(m_starts, 1, 15000);
        // The answer to the first lookup might still come after the start, so the test waits
        // before confirming that no second start followed.
        QTest::qWait(200);
        QCOMPARE(m_starts, 1);
        QCOMPARE(config()->scopeName, QStringLiteral("scope_12"));
        QVERIFY(openAlerts().isEmpty());
    }

    void administratorLogsInAsAnotherAccount()
    {
        // The account counts as the administrator by its name, compared without regard to case:
        // the setting made in init() is KB0001 and the answer says kb0001.
        m_http->answer(
            LOGIN,
            ok("{\"name\": \"kb0001\", \"token\": \"admin-secret-token\", \"bcServerUrl\": \"rtmp://no/\"}"));
        m_view->selectHostRole();
        m_view->saveCredential->setSelected(true);
        signIn(QStringLiteral("KB0001"), QStringLiteral("admin-pw"));
        // An administrator gets no meeting list. The view changes to a state that asks for the
        // account to sign in as, with the name field emptied for it.
        QTRY_COMPARE_WITH_TIMEOUT(m_view->currentState(), LoginView::STATE_ADMIN, 15000);
        QVERIFY(m_view->isEnabled());
        QVERIFY(m_view->bi->isHidden());
        QVERIFY(m_view->inviteLinkOrUser->text().isEmpty());
        QVERIFY(!list());
        QVERIFY(config()->kerloStreamingUrl != QStringLiteral("rtmp://no/")); // the record is not touched
        QTRY_VERIFY_WITH_TIMEOUT(m_store->contains(QStringLiteral("bc_password")),
                                 10000); // saved with password
        // Taken after the saving has finished, so that any later use of the store shows as a
        // difference.
        const int storeOperations = m_store->operationCount();

        // The administrator's own name is refused on the device, without a message.
        m_view->inviteLinkOrUser->setText(QStringLiteral("Kb0001"));
        m_view->joinButton->click();
        QVERIFY(m_view->isEnabled());
        // Still one request, so the refusal needed no server. This count has to be made before the
        // log-in-as, whose path begins with LOGIN too.
        QCOMPARE(requestsTo(LOGIN).size(), 1);
        QVERIFY(openAlerts().isEmpty());

        m_http->answer(LOGIN_AS, ok(loginAnswer()));
        m_view->inviteLinkOrUser->setText(QStringLiteral("demo.host"));
        m_view->joinButton->click();
        QVERIFY(waitForList());
        const auto sent = requestsTo(LOGIN_AS);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].path, LOGIN_AS);
        QCOMPARE(sent[0].body, QByteArray("demo.host")); // the bare name, no JSON text
        QCOMPARE(sent[0].headers.value("content-type"), QByteArray("application/json"));
        // The token from the administrator's own sign-in proves the right to this second one, so
        // the password is not sent again.
        QCOMPARE(sent[0].headers.value("authorization"), QByteArray("Bearer admin-secret-token"));
        QCOMPARE(ApplicationCache::host()->userName, QStringLiteral("Demo.Host"));
        QCOMPARE(config()->userType(), AppConstants::ROLE_TYPE_HOST);
        // Nothing saved after a log-in-as, and the administrator's token only ever lived in memory.
        QTest::qWait(100);
        QCOMPARE(m_store->operationCount(), storeOperations);
        QCOMPARE(ApplicationCache::persistenceManager()->value(QStringLiteral("bc_userName")).toString(),
                 QStringLiteral("KB0001"));
        // Writes the settings out first, so that the raw bytes read below are the current ones. A
        // token stored under any key would be found.
        ApplicationCache::persistenceManager()->save();
        QFile stored(ApplicationCache::persistenceManager()->fileName());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(!stored.readAll().contains("admin-secret-token"));
        // The administrator's password is still the saved one, not replaced by the log-in-as.
        QVERIFY(m_store->storedValue(QStringLiteral("bc_password")) == QStringLiteral("admin-pw"));
    }

    void logInAsRefusedShowsTheServiceText()
    {
        m_http->answer(LOGIN, ok("{\"name\": \"KB0001\", \"token\": \"t\"}"));
        signIn(QStringLiteral("kb0001"));
        QTRY_COMPARE_WITH_TIMEOUT(m_view->currentState(), LoginView::STATE_ADMIN, 15000);
        m_http->answer(LOGIN_AS, ok("Only administrators may do that.", 403));
        m_view->inviteLinkOrUser->setText(QStringLiteral("someone"));
        m_view->joinButton->click();
        QCOMPARE(alertText(), QStringLiteral("Only administrators may do that."));
        QVERIFY(m_view->isEnabled());
        // After a refusal the view stays with the administrator, so another account name can be
        // tried without signing in again.
        QCOMPARE(m_view->currentState(), LoginView::STATE_ADMIN);
    }

    void cleanupClosesAndForgetsTheList()
    {
        m_http->answer(LOGIN, ok(loginAnswer()));
        signIn();
        QVERIFY(waitForList());
        // A QPointer becomes null when its widget is destroyed, so it can be checked safely after
        // the view has let go of the pop-up.
        QPointer<MeetingListPopUp> popUp = list();
        // Leaves a start unfinished, so the cleanup is tested on a list that is disabled and busy.
        tapRow(0);
        m_view->cleanupMeetingList();
        // The view forgets the list at once, while the widget itself may go later through the
        // event loop, hence the wait that follows.
        QVERIFY(!list());
        QTRY_VERIFY_WITH_TIMEOUT(!popUp, 10000); // closed and dropped
    }
};

// These tests show widgets and click on them, so they need a full QApplication.
QTEST_MAIN(tst_HostSignIn)
#include "tst_host_signin.moc"
