// The host's road against the reference web service and streaming server, run as child processes
// on loopback ports: sign-in, meeting list, information pop-up, join, and the streaming server
// granting the host's role only to the host's own session.
#include <QtTest>

#include "KerloBroadcasterAndroid.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"
#include "broadcaster/model/MeetingListModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/rtmp/NetConnection.h"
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

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include "support/ReferenceServers.h"

namespace {
// A status of 0 means that no HTTP status came: the attribute is then an invalid QVariant and
// toInt() gives 0, so a later comparison with 200 or 401 fails.
struct WebAnswer
{
    int status = 0;
    QByteArray body;
};

// Blocks the caller, but keeps the event loop turning, until the reply is finished or 20 seconds
// are over. Any method other than "POST" is sent as a GET, and the body is then left out.
WebAnswer http(const QString &method, const QString &url, const QByteArray &body = {})
{
    static QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply =
        method == QLatin1String("POST") ? manager.post(request, body) : manager.get(request);
    // The spy is attached before the event loop runs again, so the end of the request falls within
    // the wait.
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(20000);
    WebAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return answer;
}

// Connects and waits for the first status code.
QString connectAs(NetConnection &connection, const QString &url, const QVariantList &args)
{
    // The spy must be there before connectTo, so that it records from the very first status. Of
    // several statuses only the earliest counts: its first argument is a map whose "code" names
    // the outcome.
    QSignalSpy status(&connection, &NetConnection::netStatus);
    connection.connectTo(url, args);
    if (!status.wait(20000))
        return QStringLiteral("<no status>");
    return status.first().first().toMap().value(QStringLiteral("code")).toString();
}

// A remote call's first answer value; an invalid value when none came.
QVariant ask(NetConnection &connection, const QString &name)
{
    // Both callbacks set the flag, so an error answer ends the wait at once instead of using up
    // the 20 seconds. An error and a timeout both leave the answer invalid, which is not equal to
    // QVariant(false), so a check for false cannot pass by silence.
    QVariant answer;
    bool answered = false;
    connection.call(
        name, [&](const QVariant &v) { answer = v, answered = true; }, {},
        [&](const QVariant &) { answered = true; });
    QTest::qWaitFor([&] { return answered; }, 20000);
    return answer;
}

// Looks through all widgets of the process and leaves out alerts already on their way out, so one
// that was just closed does not count as open. allWidgets() promises no order, so first() is only
// meaningful while a single alert shows.
QList<MobilePopUp *> openAlerts()
{
    QList<MobilePopUp *> list;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *p = qobject_cast<MobilePopUp *>(w); p && p->isOpen() && !p->isClosing())
            list << p;
    return list;
}

QString waitForAlert()
{
    if (!QTest::qWaitFor([] { return !openAlerts().isEmpty(); }, 20000))
        return QStringLiteral("<no alert>");
    return openAlerts().first()->message();
}

// Null while no information pop-up is open, so the call serves as a condition to wait on. The test
// looks the pop-up up again at each use and keeps no pointer to it.
MeetingInfoPopUp *openInfo()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *p = qobject_cast<MeetingInfoPopUp *>(w); p && p->isOpen() && !p->isClosing())
            return p;
    return nullptr;
}
} // namespace

// One long scenario in a single slot: its steps build on the state that earlier ones left on the
// servers, so their order matters.
class tst_E2eHost : public QObject
{
    Q_OBJECT
private:
    ReferenceServers m_servers;
    QString m_accountBase; // http://127.0.0.1:<account port>
    // Ends in a slash, so paths are appended without a leading one; the account base has none, and
    // its paths start with "/ds".
    QString m_webBase;     // http://127.0.0.1:<broadcast port>/
    // Used twice: in the direct sign-in request and typed into the login view.
    QString m_hostPassword;

private slots:
    void initTestCase()
    {
        // The servers come first, since the addresses, the password, the app's folder and the
        // settings file below are all taken from them.
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        m_accountBase = m_servers.accountBase();
        m_webBase = m_servers.webBase();
        m_hostPassword = m_servers.hostPassword();

        // With no fades or transitions, the checks after a click do not have to allow for
        // animation time.
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
        MobileRuntime::instance()->setQuitsOnExit(false);
        LocalStore::setFolderForTest(m_servers.folder() + QStringLiteral("/app"));
        // Credentials stay in memory for the run; the cleanup takes this store out again.
        CredentialStore::setInstance(new MemoryCredentialStore);
        QString error;
        QVERIFY2(AppSettings::loadFile(m_servers.settingsFile(), &error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        m_servers.stop();
        CredentialStore::setInstance(nullptr);
        AppSettings::resetForTest();
    }

    // The first meeting serves for the refused start, the second for the accepted one. The
    // candidate connected to the second stays on throughout and reports what the streaming server
    // holds, independently of the app.
    void hostSignsInAndStartsHisMeeting()
    {
        // What the service knows of the demo host, asked the way the app asks it.
        const WebAnswer own =
            http(QStringLiteral("POST"), m_accountBase + "/ds/api/login/bc",
                 QJsonDocument(QJsonObject{{"name", "demo.host"}, {"password", m_hostPassword}})
                     .toJson(QJsonDocument::Compact));
        QCOMPARE(own.status, 200);
        const QJsonObject login = QJsonDocument::fromJson(own.body).object();
        const QJsonArray meetings = login.value(QStringLiteral("bcMeetingList")).toArray();
        // Both meetings.first() and meetings.at(1) are read below, so fewer than two must stop the
        // test here.
        QVERIFY(meetings.size() >= 2);
        const QJsonObject meeting = meetings.first().toObject();
        const QJsonObject second = meetings.at(1).toObject();
        const QString voUrl = login.value(QStringLiteral("voUrl")).toString();
        const QString streamingBase = login.value(QStringLiteral("bcServerUrl")).toString();
        // Base and scope id are joined without a separator, so the base has to bring its own.
        const QString rtmpUrl = streamingBase + meeting.value(QStringLiteral("broadcastScopeId")).toString();
        const QString secondUrl = streamingBase + second.value(QStringLiteral("broadcastScopeId")).toString();
        // The host's stream id is the fixed prefix followed by the broadcast id: an id of 12 gives
        // "mobile_user_stream_id12".
        const QString firstHostStreamId = QStringLiteral("mobile_user_stream_id") +
                                          QString::number(meeting.value("broadcastId").toInteger());

        // A candidate of the second meeting, connected with his own session.
        const WebAnswer candidateAnswer =
            http(QStringLiteral("GET"),
                 m_webBase + "API/broadcast/" + second.value(QStringLiteral("candidateToken")).toString());
        QCOMPARE(candidateAnswer.status, 200);
        const QJsonObject candidateEndPoints = QJsonDocument::fromJson(candidateAnswer.body)
                                                   .object()
                                                   .value(QStringLiteral("endPoints"))
                                                   .toObject();
        // The third argument is the role asked for: 1 for the host, 2 for a candidate and 3 for
        // the audience in this test's connections. The fifth is the session address that backs the
        // claim.
        NetConnection candidate;
        QCOMPARE(connectAs(candidate, secondUrl,
                           {QStringLiteral("Cara"), QStringLiteral("mobile_user_stream_idCAND"), 2, QString(),
                            candidateEndPoints.value(QStringLiteral("broadcastSessionUrl")).toString(), 500,
                            true}),
                 QStringLiteral("NetConnection.Connect.Success"));
        QCOMPARE(ask(candidate, QStringLiteral("isHostJoined")), QVariant(false));

        // The first meeting is ended by an earlier connection of its host: the app's start there is
        // refused. The host's stream id is the web service's, nothing else is taken as the host's.
        const QString firstSession =
            voUrl + "API/session/" + meeting.value(QStringLiteral("hostToken")).toString();
        // Has the host's true session and role but a made-up stream id. The next connection
        // differs from it in the stream id alone, so that id is what decides between rejection and
        // success.
        NetConnection rival;
        QCOMPARE(connectAs(rival, rtmpUrl,
                           {QStringLiteral("x"), QStringLiteral("mobile_user_stream_idX"), 1, QString(),
                            firstSession, 500, true}),
                 QStringLiteral("NetConnection.Connect.Rejected"));
        NetConnection earlier;
        QCOMPARE(connectAs(earlier, rtmpUrl,
                           {QStringLiteral("x"), firstHostStreamId, 1, QString(), firstSession, 500, true}),
                 QStringLiteral("NetConnection.Connect.Success"));
        // This leaves the first meeting terminated on the server, which the refusal of the app's
        // join further down depends on.
        QCOMPARE(ask(earlier, QStringLiteral("terminateBroadcast")), QVariant(true));

        KerloBroadcasterAndroid app;
        // Attached before the window is shown, so a version check that ends early is still
        // recorded.
        QSignalSpy versionChecked(&app, &KerloBroadcasterAndroid::versionChecked);
        app.resize(480, 800);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto *loginView = qobject_cast<LoginView *>(app.navigator()->activeView());
        QVERIFY(loginView);
        // QSignalSpy::wait() only notices signals that arrive while it waits, so a check that is
        // already recorded has to be asked for first.
        QVERIFY(!versionChecked.isEmpty() || versionChecked.wait(20000));
        QVERIFY(openAlerts().isEmpty()); // equal versions: no alert

        // A wrong password shows the service's own text.
        const WebAnswer refused =
            http(QStringLiteral("POST"), m_accountBase + "/ds/api/login/bc",
                 QJsonDocument(QJsonObject{{"name", "demo.host"}, {"password", "not it"}}).toJson());
        // The same wrong password is sent directly, and the expected alert text is worked out from
        // this answer's body. The test therefore holds no copy of the service's wording.
        QCOMPARE(refused.status, 401);
        // In the host role the two fields change their meaning: the first takes the user name, the
        // second the password.
        loginView->selectHostRole();
        loginView->inviteLinkOrUser->setText(QStringLiteral("demo.host"));
        loginView->userNameOrPassword->setText(QStringLiteral("not it"));
        loginView->joinButton->click();
        QCOMPARE(waitForAlert(), HostSignIn::failureText(refused.body));
        openAlerts().first()->close();
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts().isEmpty(), 10000);
        // The view has to be usable again after the refusal, because the second attempt is typed
        // into it. Only the password is replaced then; the name is still there.
        QVERIFY(loginView->isEnabled());

        // The right one: his meetings in the service's order.
        loginView->userNameOrPassword->setText(m_hostPassword);
        loginView->joinButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(loginView->hostSignIn()->meetingListPopUp(), 20000);
        // The pop-up belongs to the sign-in, which drops it once a meeting is joined; list and
        // rows are used only up to that point.
        MeetingListPopUp *list = loginView->hostSignIn()->meetingListPopUp();
        MeetingList *rows = list->meetingListPopup;
        QCOMPARE(rows->model()->rowCount(), meetings.size());
        // The expected title goes through the renderer's own shortening with a limit of 40, the
        // pop-up's title through its own with 50, so long titles compare correctly too.
        QCOMPARE(
            rows->model()->index(0).data().toString(),
            InteractiveIconItemRenderer::formatString(meeting.value(QStringLiteral("title")).toString(), 40));

        // The information pop-up, then its join.
        QTest::mouseClick(rows->meetingList->viewport(), Qt::LeftButton, {},
                          rows->renderer()->iconRect(rows->rowRect(0)).center());
        // A click on a row's icon opens the information, while a click in the middle of the row,
        // as done for the second meeting, starts the join directly.
        QTRY_VERIFY_WITH_TIMEOUT(openInfo(), 10000);
        QCOMPARE(openInfo()->meetingTitle->text(),
                 MeetingInfoPopUp::formatString(meeting.value(QStringLiteral("title")).toString(), 50));
        openInfo()->joinButton->click();
        // The session is valid, but the broadcast was terminated above by the earlier connection.
        QCOMPARE(waitForAlert(), QStringLiteral("Connection attempt was refused!"));
        QVERIFY(!list->meetingListPopup->isEnabled()); // still starting while the alert shows
        openAlerts().first()->close();
        // The list becomes usable again only after the alert is closed, and the second meeting is
        // chosen from this same list.
        QTRY_VERIFY_WITH_TIMEOUT(list->meetingListPopup->isEnabled(), 10000);
        QVERIFY(list->bi->isHidden());

        // The host chooses the second meeting and is accepted as its host.
        QCOMPARE(ask(candidate, QStringLiteral("isHostJoined")), QVariant(false));
        // Row 1 is the second meeting, since the rows keep the service's order.
        QTest::mouseClick(rows->meetingList->viewport(), Qt::LeftButton, {}, rows->rowRect(1).center());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VideoViewTemplate *>(app.navigator()->activeView()), 20000);
        QVERIFY(!loginView->hostSignIn()->meetingListPopUp()); // closed and forgotten
        QVERIFY(openAlerts().isEmpty());
        const BroadcasterConfig *config = ApplicationCache::configuration();
        // The app must have built the same form of id as above, this time from the second
        // meeting's broadcast id.
        QCOMPARE(config->userStreamid, QStringLiteral("mobile_user_stream_id") +
                                           QString::number(second.value("broadcastId").toInteger()));
        QCOMPARE(config->broadcastSessionUrl, voUrl + "API/session/" + second.value("hostToken").toString());
        // The answer was false just before the click, so the change comes from the app's join and
        // is seen by another client, not read from the app's own state.
        QCOMPARE(ask(candidate, QStringLiteral("isHostJoined")), QVariant(true));

        // An audience member cannot do what only the host may.
        const WebAnswer audienceAnswer =
            http(QStringLiteral("GET"),
                 m_webBase + "API/broadcast/" + second.value(QStringLiteral("audienceToken")).toString());
        const QJsonObject audienceEndPoints = QJsonDocument::fromJson(audienceAnswer.body)
                                                  .object()
                                                  .value(QStringLiteral("endPoints"))
                                                  .toObject();
        NetConnection audience;
        QCOMPARE(
            connectAs(audience, secondUrl,
                      {QStringLiteral("Abe"), QStringLiteral("mobile_user_stream_id"), 3, QString(),
                       audienceEndPoints.value(QStringLiteral("broadcastSessionUrl")).toString(), 500, true}),
            QStringLiteral("NetConnection.Connect.Success"));
        // The call is answered, with false, and the candidate's connection then confirms that the
        // server's state did not change and that the host is still in.
        QCOMPARE(ask(audience, QStringLiteral("startBroadcast")), QVariant(false));
        QCOMPARE(ask(candidate, QStringLiteral("isBroadcastStarted")), QVariant(false));
        QCOMPARE(ask(candidate, QStringLiteral("isHostJoined")), QVariant(true));
        candidate.close();
        audience.close();
    }
};

// Creates the QApplication that the widgets need and runs the private slots, with initTestCase
// first and cleanupTestCase last.
QTEST_MAIN(tst_E2eHost)
#include "tst_e2e_host.moc"
