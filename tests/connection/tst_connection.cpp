/*
 * Drives the application object from the login form through the HTTP lookup of the broadcast to
 * the streaming connection, against a local web server and a fake RTMP server. Before each test
 * and each data row, init() builds fresh state, servers and endpoint settings; the test then
 * creates its own application object. Most checks look at what becomes visible outside: the
 * requests the servers received, the configuration record, the open alerts and the exit requests.
 * Answers and settings must be in place before the join, and signal spies before the action they
 * watch.
 */
#include <QtTest>

#include "FakeRtmpServer.h"
#include "KerloBroadcasterAndroid.h"
#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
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
#include "support/AppTestState.h"
#include "support/OpenAlerts.h"
#include "support/PassingVersionCheck.h"
#include "support/TestHttpServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// The application object between the login screen and the in-meeting screen: the broadcast
// lookup, the streaming connection and its statuses.
class tst_Connection : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppTestState> m_state;
    std::unique_ptr<PassingVersionCheck> m_version;
    // Null in the failed-lookup row that takes the web service away, hence the checks for it in
    // that test.
    std::unique_ptr<TestHttpServer> m_web;
    std::unique_ptr<FakeRtmpServer> m_rtmp;
    std::unique_ptr<QSignalSpy> m_exits;
    // Adjacent literals are joined, giving one token of 96 digits. It is expected whole in the
    // request path and in the session address.
    const QString m_token = QStringLiteral("123456789012345678901234567890123456789012345678"
                                           "901234567890123456789012345678901234567890123456");

    // The login screen is the first view and stays there when the meeting screen is pushed over
    // it. The result is null if there is no view or it has another type.
    static LoginView *loginView(KerloBroadcasterAndroid &app)
    {
        return qobject_cast<LoginView *>(app.navigator()->views().value(0));
    }

    // The complete answer that tests start from, changing or removing single fields. The two
    // permissions differ, so mixing them up would show. It reads the RTMP server's address and can
    // only be called once m_rtmp exists.
    QJsonObject fullResponse() const
    {
        return QJsonObject{
            {"broadcastScopeId", "Scope_77"},
            {"role", 3},
            {"attendeeLimit", 250},
            {"title", "Quarterly <b>results</b>"},
            {"startDateTime", "/Date(1700000000000+0100)/"},
            {"allowPublicAttendeeList", false},
            {"allowPublicChats", true},
            {"endPoints", QJsonObject{{"streamingUrl", m_rtmp->url(QStringLiteral("KerloBroadcaster/"))},
                                      {"meetingEndedUrl", "http://127.0.0.1:1/ended"},
                                      {"invitationUrl", "http://127.0.0.1:1/invite"},
                                      {"departUrl", "http://127.0.0.1:1/depart"},
                                      {"assetsAPIUrl", "http://127.0.0.1:1/api/assets/x"},
                                      {"broadcastSessionUrl", "http://127.0.0.1:1/API/session/" + m_token},
                                      {"updatePropertyUrl", "http://127.0.0.1:1/API/Broadcast/x/"}}},
        };
    }

    void answer(const QJsonObject &response, int status = 200)
    {
        m_web->setAnswer(status, QJsonDocument(response).toJson());
    }

    // Joins as a participant with a launch link, as a user would.
    void join(KerloBroadcasterAndroid &app, const QString &name = QStringLiteral("Ann"))
    {
        // QVERIFY leaves only this helper when it fails, not the calling test. The click merely
        // starts the lookup, so callers create their spy on broadcastLookupFinished before they
        // call join().
        LoginView *login = loginView(app);
        QVERIFY(login);
        login->userNameOrPassword->setText(name);
        login->joinButton->click();
    }

private slots:
    void initTestCase()
    {
        // Fades and transitions take no time, so tests need not wait for animations. These
        // settings are static and hold for the whole run, so once is enough.
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
    }

    void init()
    {
        m_state = std::make_unique<AppTestState>();
        // Back to the default device, so that no test depends on a profile set earlier.
        DeviceProfile::setCurrent(DeviceProfile());
        m_version = std::make_unique<PassingVersionCheck>();
        QVERIFY(m_version->isListening());
        m_web = std::make_unique<TestHttpServer>();
        QVERIFY(m_web->listen());
        m_rtmp = std::make_unique<FakeRtmpServer>();
        // All three endpoint keys get the same address, so the lookup reaches m_web whichever of
        // them the application reads.
        for (const char *key :
             {"endpoints/productionAPIUrl", "endpoints/qaAPIUrl", "endpoints/developmentAPIUrl"})
            AppSettings::setForTest(QString::fromLatin1(key), m_web->baseUrl() + "/API/broadcast/");
        // The runtime is one shared instance; a new spy per test makes the count of exit requests
        // start at 0.
        m_exits = std::make_unique<QSignalSpy>(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        // Comes last, since the response contains the address of the RTMP server created above.
        answer(fullResponse());
    }

    // The state is released here and not left to the assignment in init(), which would build the
    // new state before the old one is destroyed.
    void cleanup()
    {
        m_exits.reset();
        m_state.reset();
    }

    void aJoinLooksUpTheBroadcastAndConnects()
    {
        KerloBroadcasterAndroid app;
        ApplicationCache::setLaunchLinkUrl("https://www.example.test/broadcasts/broadcast.aspx?token=" +
                                           m_token);
        app.navigator()->activeView()->setFocus();
        // The link was set after the application object had been created, so the login view is
        // activated by hand to take it up.
        loginView(app)->activateView();
        BroadcasterConfig *config = ApplicationCache::configuration();
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        join(app, QStringLiteral("Ann Lee"));
        QVERIFY(looked.wait(20000));
        QCOMPARE(looked.first().first().toBool(), true);

        const TestHttpServer::Request request = m_web->requests().last();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/API/broadcast/") + m_token.toLatin1());
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));

        QCOMPARE(config->scopeName, QStringLiteral("Scope_77"));
        QCOMPARE(config->userType(), AppConstants::ROLE_TYPE_AUDIENCE);
        QCOMPARE(config->attendeeLimit, 250);
        QCOMPARE(config->kerloStreamingUrl, m_rtmp->url(QStringLiteral("KerloBroadcaster/")));
        QCOMPARE(config->meetingEndedUrl, QStringLiteral("http://127.0.0.1:1/ended"));
        QCOMPARE(config->invitationUrl, QStringLiteral("http://127.0.0.1:1/invite"));
        QCOMPARE(config->broadcastTitle, QStringLiteral("Quarterly <b>results</b>"));
        // The number in "/Date(1700000000000+0100)/" is already in UTC milliseconds; the "+0100"
        // must not shift it.
        QCOMPARE(config->broadcastStartTime.toMSecsSinceEpoch(), 1700000000000LL);
        QCOMPARE(config->departUrl, QStringLiteral("http://127.0.0.1:1/depart"));
        QCOMPARE(config->assetUrl, QStringLiteral("http://127.0.0.1:1/api/assets/x"));
        QCOMPARE(config->broadcastSessionUrl, "http://127.0.0.1:1/API/session/" + m_token);
        QCOMPARE(config->updatePropertyUrl, QStringLiteral("http://127.0.0.1:1/API/Broadcast/x/"));
        QVERIFY(!config->allowPublicAttendeeList());
        QVERIFY(config->allowPublicChats());

        // The connection: the address and the seven arguments, in their order.
        RtmpCommand connect;
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("connect"), &connect));
        // The address is the streaming URL followed directly by the scope name, so the slash has
        // to come from the URL: "KerloBroadcaster/" and "Scope_77" give
        // "KerloBroadcaster/Scope_77".
        QCOMPARE(connect.commandObject.toMap().value("tcUrl").toString(),
                 m_rtmp->url(QStringLiteral("KerloBroadcaster/Scope_77")));
        // The order is fixed: name, stream id, role, depart address, session address, attendee
        // limit, public chat. Role and limit are compared as 3.0 and 250.0 because AMF0 has no
        // integers and sends numbers as doubles.
        const QVariantList expected{QStringLiteral("Ann Lee"),
                                    QStringLiteral("mobile_user_stream_id"),
                                    3.0,
                                    QStringLiteral("http://127.0.0.1:1/depart"),
                                    "http://127.0.0.1:1/API/session/" + m_token,
                                    250.0,
                                    true};
        QCOMPARE(connect.args, expected);

        // Success pushes the in-meeting screen over the login screen.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VideoViewTemplate *>(app.navigator()->activeView()), 20000);
        // The login screen stays underneath, so there are two views and not one.
        QCOMPARE(app.navigator()->length(), 2);
        auto *meeting = qobject_cast<VideoViewTemplate *>(app.navigator()->activeView());
        QCOMPARE(meeting->currentState(), AppConstants::VIEW_STATE_AUDIENCE);
        QVERIFY(openAlerts(app).isEmpty());
    }

    // Each row replaces one field of the full response and names the config property that must
    // show the result. The cases pin down loose input: numbers as text, fractions, absent fields
    // and values of the wrong type.
    void conversions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // Undefined marks a field to be left out altogether, which is not the same as a JSON null.
        const QJsonValue missing(QJsonValue::Undefined);
        QTest::newRow("role 1 becomes audience") << "role" << QJsonValue(1) << "userType" << QVariant(3);
        QTest::newRow("role 2 candidate") << "role" << QJsonValue(2) << "userType" << QVariant(2);
        QTest::newRow("role 3 audience") << "role" << QJsonValue(3) << "userType" << QVariant(3);
        // Cut, not rounded: 2.9 gives role 2, a candidate, where rounding would give 3.
        QTest::newRow("role 2.9 cut to 2") << "role" << QJsonValue(2.9) << "userType" << QVariant(2);
        QTest::newRow("role text 2") << "role" << QJsonValue("2") << "userType" << QVariant(2);
        QTest::newRow("role missing") << "role" << missing << "userType" << QVariant(3);
        QTest::newRow("role 7 unknown") << "role" << QJsonValue(7) << "userType" << QVariant(3);
        QTest::newRow("role -1 unknown") << "role" << QJsonValue(-1) << "userType" << QVariant(3);
        QTest::newRow("limit fraction cut")
            << "attendeeLimit" << QJsonValue(99.9) << "attendeeLimit" << QVariant(99);
        QTest::newRow("limit missing") << "attendeeLimit" << missing << "attendeeLimit" << QVariant(0);
        QTest::newRow("limit not a number")
            << "attendeeLimit" << QJsonValue("many") << "attendeeLimit" << QVariant(0);
        QTest::newRow("scope number as text")
            << "broadcastScopeId" << QJsonValue(42) << "scopeName" << QVariant("42");
        QTest::newRow("title missing") << "title" << missing << "broadcastTitle" << QVariant(QString());
        QTest::newRow("chats false") << "allowPublicChats" << QJsonValue(false) << "allowPublicChats"
                                     << QVariant(false);
        QTest::newRow("chats missing")
            << "allowPublicChats" << missing << "allowPublicChats" << QVariant(false);
        // A permission sent as text counts as true unless the text is empty, so even "no" switches
        // it on. As numbers, 0 is false and 1 is true.
        QTest::newRow("chats text") << "allowPublicChats" << QJsonValue("no") << "allowPublicChats"
                                    << QVariant(true);
        QTest::newRow("chats zero") << "allowPublicChats" << QJsonValue(0) << "allowPublicChats"
                                    << QVariant(false);
        QTest::newRow("list one") << "allowPublicAttendeeList" << QJsonValue(1) << "allowPublicAttendeeList"
                                  << QVariant(true);
        QTest::newRow("list empty text")
            << "allowPublicAttendeeList" << QJsonValue("") << "allowPublicAttendeeList" << QVariant(false);
    }
    void conversions()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QJsonObject response = fullResponse();
        if (value.isUndefined())
            response.remove(key);
        else
            response.insert(key, value);
        answer(response);
        KerloBroadcasterAndroid app;
        ApplicationCache::setLaunchLinkUrl("https://a.test/?token=" + m_token);
        loginView(app)->activateView();
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        join(app);
        QVERIFY(looked.wait(20000));
        // The field is read by name through the property system. A misspelt name would give an
        // invalid variant and fail the comparison.
        QCOMPARE(ApplicationCache::configuration()->property(field.toLatin1()), expected);
    }

    // Calls the functions in the callback table directly with argument lists, so no connection is
    // needed.
    void permissionCallbacksChangeTheRecord()
    {
        KerloBroadcasterAndroid app;
        const auto table = app.serverCallbacks();
        BroadcasterConfig *config = ApplicationCache::configuration();
        config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        // Here the text "false" means false, unlike a text in the lookup response, where anything
        // non-empty counts as true.
        table.value("changeAudienceChatStatus")({QStringLiteral("false")});
        QVERIFY(!config->allowPublicChats());
        table.value("changeAudienceChatStatus")({true});
        QVERIFY(config->allowPublicChats());
        table.value("changeAttendeeListStatus")({false});
        QVERIFY(!config->allowPublicAttendeeList());
        // The argument says whether chat is enabled and the field whether it is blocked, so false
        // sets chatBlocked and true clears it.
        table.value("enableSingleAudienceChat")({false});
        QVERIFY(config->chatBlocked);
        table.value("enableSingleAudienceChat")({true});
        QVERIFY(!config->chatBlocked);
        // Only an audience member's chat is blocked by the host.
        config->setUserType(AppConstants::ROLE_TYPE_CANDIDATE);
        // The call before left chatBlocked false, so the unchanged value shows that the call has
        // no effect for a candidate.
        table.value("enableSingleAudienceChat")({false});
        QVERIFY(!config->chatBlocked);
    }

    void aMissingStartTimeIsNow()
    {
        QJsonObject response = fullResponse();
        response.remove("startDateTime");
        answer(response);
        KerloBroadcasterAndroid app;
        ApplicationCache::setLaunchLinkUrl("https://a.test/?token=" + m_token);
        loginView(app)->activateView();
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        // Taken before the join, so the start time must lie between this moment and the check. A
        // second of slack on either side keeps small differences in precision from failing the
        // test.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        join(app);
        QVERIFY(looked.wait(20000));
        const QDateTime start = ApplicationCache::configuration()->broadcastStartTime;
        QVERIFY(start >= before.addSecs(-1) && start <= QDateTime::currentDateTimeUtc().addSecs(1));
    }

    void candidatesGetAUniqueStreamId()
    {
        QJsonObject response = fullResponse();
        response.insert("role", 2);
        response.insert("allowPublicChats", false);
        answer(response);
        KerloBroadcasterAndroid app;
        ApplicationCache::setLaunchLinkUrl("https://a.test/?token=" + m_token);
        loginView(app)->activateView();
        // Collects the names of changed properties in the order they are announced; it must be
        // connected before the join starts the lookup.
        QStringList order;
        connect(ApplicationCache::configuration(), &BroadcasterConfig::propertyChange, this,
                [&order](const QString &name) { order << name; });
        join(app);
        // This local hides QObject::connect for the rest of the function, so signal connections
        // have to stand above it.
        RtmpCommand connect;
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("connect"), &connect));
        const QString id = ApplicationCache::configuration()->userStreamid;
        // 57 is the default "mobile_user_stream_id" with 21 characters plus a UUID of 36: 32
        // hexadecimal digits and 4 hyphens. The pattern below also demands capital letters and no
        // braces.
        QCOMPARE(id.size(), 57);
        QVERIFY(QRegularExpression(
                    "^mobile_user_stream_id[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(id)
                    .hasMatch());
        // The id in the record and the id sent to the server have to be the same, so the suffix
        // may be made only once per join.
        QCOMPARE(connect.args.value(1).toString(), id);
        QCOMPARE(connect.args.value(2).toDouble(), 2.0);
        QCOMPARE(connect.args.value(6).toBool(), false);
        // The observable fields change in the order of the broadcast response.
        QCOMPARE(order, (QStringList{"userType", "allowPublicAttendeeList", "allowPublicChats"}));
        // Two calls in a row must differ, or two candidates could end up with the same stream id.
        QVERIFY(KerloBroadcasterAndroid::candidateSuffix() != KerloBroadcasterAndroid::candidateSuffix());
    }

    // A status of 0 or more is the HTTP status to answer with. The negative ones choose a failure
    // below HTTP: -1 for a server that is gone, -2 for one that accepts the request and stays
    // silent.
    void aFailedLookupReturnsToTheLoginScreen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("link");
        const QString link = "https://a.test/?token=" + m_token;
        // The body alone would be usable, as it has an endPoints object, so this row shows that
        // the 404 by itself makes the lookup fail.
        QTest::newRow("unknown token 404") << 404 << QByteArray("{\"endPoints\":{}}") << link;
        QTest::newRow("server error") << 500 << QByteArray("oops") << link;
        QTest::newRow("not json") << 200 << QByteArray("<html>hello</html>") << link;
        QTest::newRow("json array") << 200 << QByteArray("[1,2]") << link;
        // Carries a role and a scope id that must not reach the record: the test compares both
        // with their values before the join.
        QTest::newRow("no endPoints") << 200 << QByteArray("{\"role\":2,\"broadcastScopeId\":\"S\"}") << link;
        QTest::newRow("endPoints not an object") << 200 << QByteArray("{\"endPoints\":\"x\"}") << link;
        QTest::newRow("no web service") << -1 << QByteArray() << link;
        QTest::newRow("a web service that never answers") << -2 << QByteArray() << link;
        QTest::newRow("link without a token")
            << 200 << QByteArray() << QStringLiteral("https://a.test/nothing");
    }
    void aFailedLookupReturnsToTheLoginScreen()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, link);
        if (status == -2) {
            // Shortens the request timeout to 300 milliseconds, so that the row ends long before
            // the 20 second wait.
            HttpRequest::setTimeoutForTest(300);
            m_web->answer(QByteArray(), TestHttpServer::Answer{200, {}, true, false});
        } else if (status < 0) {
            // A port that nobody listens on any more.
            const QString base = m_web->baseUrl() + "/API/broadcast/";
            m_web.reset();
            AppSettings::setForTest(QStringLiteral("endpoints/productionAPIUrl"), base);
        } else {
            m_web->setAnswer(status, body);
        }
        KerloBroadcasterAndroid app;
        LoginView *login = loginView(app);
        BroadcasterConfig *config = ApplicationCache::configuration();
        // Remembered to show that a failed lookup leaves the record as it was. Only the user name
        // changes, since it comes from the form and not from the response.
        const QString scope = config->scopeName;
        const int role = config->userType();
        const QString streaming = config->kerloStreamingUrl;
        login->inviteLinkOrUser->setText(link);
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        join(app, QStringLiteral("Ann"));
        QVERIFY(looked.wait(20000));
        QCOMPARE(looked.first().first().toBool(), false);

        QCOMPARE(openAlerts(app).size(), 1);
        QCOMPARE(openAlerts(app).first()->message(), QStringLiteral("Not able to connect to meeting!"));
        // The form must be usable again and the busy indicator gone, otherwise a second attempt
        // would be impossible.
        QVERIFY(login->isEnabled());
        QVERIFY(login->bi->isHidden());
        QCOMPARE(config->scopeName, scope);
        QCOMPARE(config->userType(), role);
        QCOMPARE(config->kerloStreamingUrl, streaming);
        QCOMPARE(config->userName, QStringLiteral("Ann"));
        // No connection may be started, since there is no valid streaming address to connect to.
        QVERIFY(!ApplicationCache::connection);
        QCOMPARE(app.navigator()->activeView(), login);

        // The participant may join again: a second lookup with the same link.
        openAlerts(app).first()->okButton()->click();
        QTRY_VERIFY(openAlerts(app).isEmpty());
        // Closing this alert returns to the form. Only the terminate alert, tested further down,
        // ends the run.
        QCOMPARE(m_exits->size(), 0);
        const int asked = m_web ? m_web->requests().size() : 0;
        if (m_web)
            answer(fullResponse());
        // Drops the first result, so that first() below belongs to the second lookup.
        looked.clear();
        login->joinButton->click();
        QVERIFY(looked.wait(20000));
        // The second attempt can only succeed where a web service is left and the link has a
        // token. The other rows check merely that the lookup finishes again.
        if (m_web && link.contains("token=")) {
            QCOMPARE(m_web->requests().size(), asked + 1);
            QCOMPARE(m_web->requests().last().path, m_web->requests().first().path);
            QCOMPARE(looked.first().first().toBool(), true);
        }
    }

    // The token is put into the path percent-encoded: slash becomes %2F, question mark %3F, equals
    // sign %3D and hash %23, while dots stay. Unencoded, the same text would change the path, add
    // a query and cut off the rest as a fragment.
    void theTokenNamesOnlyOnePathSegment()
    {
        KerloBroadcasterAndroid app;
        ApplicationCache::setLaunchLinkUrl(QStringLiteral("https://a.test/?token=../../admin?x=1#frag"));
        loginView(app)->activateView();
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        join(app);
        QVERIFY(looked.wait(20000));
        QCOMPARE(m_web->requests().last().path, QByteArray("/API/broadcast/..%2F..%2Fadmin%3Fx%3D1%23frag"));
    }

    // Gives 24 rows: four status codes for three roles, each before and after a successful
    // connection. An empty message means that no alert may appear.
    void statuses_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("midRun");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exits");
        for (const bool mid : {false, true}) {
            const char *phase = mid ? "mid-run" : "at start";
            for (const int role : {1, 2, 3}) {
                const QByteArray r = QByteArray::number(role);
                QTest::addRow("refused, role %s, %s", r.constData(), phase)
                    << "NetConnection.Connect.Rejected" << role << mid << "Connection attempt was refused!"
                    << (role != 1);
                // A failure and a network change end the run for every role, while a refusal lets
                // the host, role 1, stay.
                QTest::addRow("failed, role %s, %s", r.constData(), phase)
                    << "NetConnection.Connect.Failed" << role << mid << "Connection attempt failed!" << true;
                QTest::addRow("network change, role %s, %s", r.constData(), phase)
                    << "NetConnection.Connect.NetworkChange" << role << mid << "Connection attempt failed!"
                    << true;
                // A drop of a running meeting ends it as a termination does; before success the
                // close belongs to a refusal or a failure already shown.
                QTest::addRow("closed, role %s, %s", r.constData(), phase)
                    << "NetConnection.Connect.Closed" << role << mid
                    << (mid ? QStringLiteral("Connection was closed!") : QString()) << mid;
            }
        }
    }
    void statuses()
    {
        QFETCH(QString, code);
        QFETCH(int, role);
        QFETCH(bool, midRun);
        QFETCH(QString, message);
        QFETCH(bool, exits);
        KerloBroadcasterAndroid app;
        // Set before the status is delivered, because the outcome of a refusal depends on the
        // role.
        ApplicationCache::configuration()->setUserType(role);
        if (midRun) {
            // Statuses are handed in directly, without a server. A success first pushes the
            // meeting screen, which is what makes the later status count as mid-run.
            app.onNetStatusChanged({{"code", "NetConnection.Connect.Success"}});
            QTRY_VERIFY(qobject_cast<VideoViewTemplate *>(app.navigator()->activeView()));
        }
        app.onNetStatusChanged({{"code", code}, {"level", "error"}});
        if (message.isEmpty()) {
            QVERIFY(openAlerts(app).isEmpty());
            QCOMPARE(m_exits->size(), 0);
            return;
        }
        // Compares the whole list, so it also fails if a second alert is open beside the terminate
        // alert.
        QCOMPARE(openAlerts(app), QList<MobilePopUp *>{app.terminateAlert()});
        QCOMPARE(app.terminateAlert()->message(), message);
        app.terminateAlert()->okButton()->click();
        QTRY_VERIFY(!app.terminateAlert()->isOpen());
        // Leaves time for a late or repeated exit request, which an immediate count would miss.
        QTest::qWait(20);
        QCOMPARE(m_exits->size(), exits ? 1 : 0);
        // The screens stay as they were.
        QCOMPARE(app.navigator()->length(), midRun ? 2 : 1);
    }

    void theAlertHasOneExitHandler()
    {
        KerloBroadcasterAndroid app;
        // Both openings ask for an exit. If each added a handler of its own, the one click on OK
        // below would request two exits.
        app.openTernimateAlert(QStringLiteral("first"), true);
        app.openTernimateAlert(QStringLiteral("second"), true);
        // Opened twice, it is one alert showing the latest message.
        QCOMPARE(openAlerts(app).size(), 1);
        QCOMPARE(app.terminateAlert()->message(), QStringLiteral("second"));
        app.terminateAlert()->okButton()->click();
        QTRY_COMPARE(m_exits->size(), 1);
        QTest::qWait(20);
        QCOMPARE(m_exits->size(), 1);

        // Once an exiting alert was shown, every later closing ends the run, and a message-less
        // opening keeps the current text.
        app.openTernimateAlert(QString(), false);
        QCOMPARE(app.terminateAlert()->message(), QStringLiteral("second"));
        app.terminateAlert()->okButton()->click();
        QTRY_COMPARE(m_exits->size(), 2);
    }

    // The opposite order to the test before: an alert that does not exit comes first and must not
    // keep a later failure from ending the run. The count goes from 0 after the refusal to 1 after
    // the failure.
    void aRefusedHostStaysThenAFailureExits()
    {
        KerloBroadcasterAndroid app;
        ApplicationCache::configuration()->setUserType(AppConstants::ROLE_TYPE_HOST);
        app.onNetStatusChanged({{"code", "NetConnection.Connect.Rejected"}});
        app.terminateAlert()->okButton()->click();
        QTRY_VERIFY(!app.terminateAlert()->isOpen());
        QCOMPARE(m_exits->size(), 0);
        app.onNetStatusChanged({{"code", "NetConnection.Connect.Failed"}});
        app.terminateAlert()->okButton()->click();
        QTRY_COMPARE(m_exits->size(), 1);
    }

    void serverCallbacksAreAnswered()
    {
        KerloBroadcasterAndroid app;
        BroadcasterConfig *config = ApplicationCache::configuration();
        // The record is filled by hand and doConnection() called directly, so this test needs no
        // lookup.
        config->kerloStreamingUrl = m_rtmp->url(QStringLiteral("KerloBroadcaster/"));
        config->scopeName = QStringLiteral("S1");
        config->setUserType(AppConstants::ROLE_TYPE_HOST);
        app.doConnection();
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("connect")));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VideoViewTemplate *>(app.navigator()->activeView()), 20000);
        // The host keeps the default stream id; the unique suffix is for candidates.
        QCOMPARE(config->userStreamid, QStringLiteral("mobile_user_stream_id"));

        // The leading null fills the place of the command object, and the arguments follow it.
        // Transaction id 0 asks for no reply.
        m_rtmp->sendCommand(QStringLiteral("onBWDone"), 0, {QVariant::fromValue(nullptr), 1234.0});
        // A name without a handler must not disturb the connection, which is checked at the end.
        m_rtmp->sendCommand(QStringLiteral("noSuchCallback"), 7, {QVariant::fromValue(nullptr)});
        m_rtmp->sendCommand(QStringLiteral("onBWCheck"), 5, {QVariant::fromValue(nullptr), 1.0});
        RtmpCommand result;
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("_result"), &result));
        // The reply carries the id of the onBWCheck call, 5, so the server can match it to its
        // question.
        QCOMPARE(result.transactionId, 5.0);
        QCOMPARE(result.args.value(0).toDouble(), 0.0);
        QVERIFY(ApplicationCache::connection->isConnected());
        QVERIFY(openAlerts(app).isEmpty());
    }

    void aStartByLinkShowsOnlyTheNameField()
    {
        // Posted before the application object exists, so the link is picked up during its start
        // and activateView() is not called here.
        MobileRuntime::instance()->postInvocation({"https://a.test/?token=" + m_token});
        KerloBroadcasterAndroid app;
        QVERIFY(loginView(app)->isLaunchedByLink());
        QVERIFY(loginView(app)->usernameContainer->isHidden());
        QSignalSpy looked(&app, &KerloBroadcasterAndroid::broadcastLookupFinished);
        join(app);
        QVERIFY(looked.wait(20000));
        QCOMPARE(looked.first().first().toBool(), true);
    }

    void theBackKeyReachesTheLoginScreen()
    {
        KerloBroadcasterAndroid app;
        app.show();
        // The window has to be exposed before a key press is sent. Escape goes to the text field
        // and must pass on to the login screen, which asks for the exit.
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QTest::keyClick(loginView(app)->userNameOrPassword->textDisplay(), Qt::Key_Escape);
        QCOMPARE(m_exits->size(), 1);
    }

    void aNewConnectionDropsTheOldOnesHandlers()
    {
        KerloBroadcasterAndroid app;
        BroadcasterConfig *config = ApplicationCache::configuration();
        config->kerloStreamingUrl = m_rtmp->url(QStringLiteral("KerloBroadcaster/"));
        app.doConnection();
        QVERIFY(m_rtmp->waitForCommand(QStringLiteral("connect")));
        // QPointers turn null when their object is deleted, which is how the end of the test sees
        // that the old connection and its shared object are gone.
        QPointer<NetConnection> first = ApplicationCache::connection;
        QTRY_VERIFY(first->isConnected());
        // The meeting's shared objects belong to the broadcast being left.
        QPointer<SharedObject> users = SharedObject::getRemote(QStringLiteral("user_map"), first->uri());
        users->connectTo(first);

        FakeRtmpServer second;
        config->kerloStreamingUrl = second.url(QStringLiteral("KerloBroadcaster/"));
        // Set before the second doConnection(), so that this server refuses the very first
        // attempt.
        second.refuseWith = QStringLiteral("NetConnection.Connect.Rejected");
        app.doConnection();
        // The cached connection is replaced at once, before the new server has answered.
        QVERIFY(ApplicationCache::connection != first);
        QVERIFY(second.waitForCommand(QStringLiteral("connect")));
        // Only the new connection's refusal is heard; the old one's closing is not.
        QTRY_COMPARE(openAlerts(app).size(), 1);
        // The old connection had succeeded, so its closing would have brought up "Connection was
        // closed!" had its handlers still been attached.
        QCOMPARE(app.terminateAlert()->message(), QStringLiteral("Connection attempt was refused!"));
        // The old connection is deleted later from the event loop, so this polls. Its shared
        // object must be gone by then too, which is why the next check does not wait.
        QTRY_VERIFY(!first);
        QVERIFY(!users);
    }
};

QTEST_MAIN(tst_Connection)
#include "tst_connection.moc"
