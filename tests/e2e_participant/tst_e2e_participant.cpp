/*
 * Runs the app's real main window inside the test process against reference servers started as a
 * fixture, and checks each join from two sides. One side is the app's own state: active view,
 * configuration and alerts. The other is an observer connection in the same broadcast, whose
 * shared object shows what the server recorded. The servers are shared by all tests, while the
 * app's global state is reset before each window is made. The test that stops the streaming server
 * has to run last, because nothing can join after it.
 */
#include <QtTest>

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

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

#include "support/OpenAlerts.h"
#include "support/ReferenceServers.h"

// A participant joins a broadcast of the reference web service and streaming server: the app's
// main window with a launch link and a typed name, watched by a second client through "user_map".
class tst_E2eParticipant : public QObject
{
    Q_OBJECT
private:
    // Holds the app's local store for the run and is deleted together with the test object.
    QTemporaryDir m_dir;
    ReferenceServers m_servers;
    QString m_audienceLink;
    QString m_candidateLink;
    // Token of the first meeting in the host's list, used to build a participant link from a
    // host's token.
    QString m_hostToken;
    QNetworkAccessManager m_net;

    QString webBase() const { return m_servers.webBase(); }

    // A null body means GET, any other body POST; an empty but non-null one, such as
    // QByteArray(""), is still posted. A body that is not JSON gives a null document, whose
    // object() is empty, so callers who need to tell failures apart pass a status pointer.
    QJsonDocument httpJson(QNetworkRequest request, const QByteArray &postBody = QByteArray(),
                           int *status = nullptr)
    {
        QNetworkReply *reply = postBody.isNull() ? m_net.get(request) : m_net.post(request, postBody);
        QSignalSpy done(reply, &QNetworkReply::finished);
        // A reply that is already finished sends no further signal, and waiting for one would cost
        // the full 20 seconds.
        if (!reply->isFinished())
            done.wait(20000);
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return doc;
    }

    // A second client in the broadcast of a token: audience, with the session of that token.
    struct Observer
    {
        // The observer owns its connection, and the map is kept up to date through it, so the
        // observer has to live as long as its users are read.
        std::unique_ptr<NetConnection> connection;
        SharedObject *users = nullptr;
    };

    // Gives false when the web service does not answer 200 or the first connection status is not a
    // success. In both cases users stays null, so callers must check the result before reading the
    // map.
    bool observe(const QString &token, Observer &observer)
    {
        int status = 0;
        const QJsonObject broadcast =
            httpJson(QNetworkRequest(QUrl(webBase() + "API/broadcast/" + token)), QByteArray(), &status)
                .object();
        if (status != 200)
            return false;
        const QJsonObject endPoints = broadcast.value("endPoints").toObject();
        observer.connection = std::make_unique<NetConnection>();
        QSignalSpy status1(observer.connection.get(), &NetConnection::netStatus);
        observer.connection->connectTo(
            endPoints.value("streamingUrl").toString() + broadcast.value("broadcastScopeId").toString(),
            {QStringLiteral("Observer"), QStringLiteral("observer_stream"), 3.0, QString(),
             endPoints.value("broadcastSessionUrl").toString(), 500.0, true});
        // The order of the two conditions matters: after a timeout the spy is empty, and first()
        // must not be called on it.
        if (!status1.wait(20000) ||
            status1.first().first().toMap().value("code") != QLatin1String("NetConnection.Connect.Success"))
            return false;
        // The shared object is looked up by the connection's own address and then attached to that
        // connection, which is done only once the connection stands.
        observer.users = SharedObject::getRemote(QStringLiteral("user_map"), observer.connection->uri());
        observer.users->connectTo(observer.connection.get());
        return true;
    }

    // Searches by user name and gives the first match. An empty map means that nobody of that name
    // is present, which the tests use both to wait for an arrival and to wait for a departure.
    // Each case joins under its own name, so an entry left by another cannot match.
    static QVariantMap memberNamed(const SharedObject *users, const QString &name)
    {
        for (const QVariant &entry : users->data())
            if (entry.toMap().value("userName").toString() == name)
                return entry.toMap();
        return {};
    }

    // The app's window, started by a link, and the join with a typed name.
    std::unique_ptr<KerloBroadcasterAndroid> startAppAndJoin(const QString &link, const QString &name)
    {
        // Clears what an earlier window left in the app's global objects. The exit setting is made
        // after the runtime's reset, and the link is posted before the window exists, so that it
        // is found as a launch link.
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        MobileRuntime::instance()->resetForTest();
        MobileRuntime::instance()->setQuitsOnExit(false);
        MobileRuntime::instance()->postInvocation({link});
        auto app = std::make_unique<KerloBroadcasterAndroid>();
        app->show();
        auto *login = qobject_cast<LoginView *>(app->navigator()->activeView());
        // The window is returned even without a login view. Nothing is typed then, and the
        // caller's wait for the next view or alert fails.
        if (!login)
            return app;
        // With an invite link this field takes the participant's name; the Return key submits it,
        // so no button is clicked.
        QTest::keyClicks(login->userNameOrPassword->textDisplay(), name);
        QTest::keyClick(login->userNameOrPassword->textDisplay(), Qt::Key_Return);
        return app;
    }

private slots:
    void initTestCase()
    {
        // Without animations, views and pop-ups reach their final state at once and the waits
        // below only cover the servers' work.
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
        QVERIFY(m_dir.isValid());
        LocalStore::setFolderForTest(m_dir.filePath("store"));
        CredentialStore::setInstance(new MemoryCredentialStore);
        MobileRuntime::instance()->setApplicationVersionForTest(QStringLiteral("1.0.0"));
        DeviceProfile::setCurrent(DeviceProfile());

        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        QString error;
        // The settings file is supplied by the running servers, so it can only be loaded after
        // start().
        QVERIFY2(AppSettings::loadFile(m_servers.settingsFile(), &error), qPrintable(error));
        m_audienceLink = m_servers.audienceLink();
        m_candidateLink = m_servers.candidateLink();

        // The host token, as the host's own sign-in gives it.
        m_hostToken = m_servers.hostLogin()
                          .value("bcMeetingList")
                          .toArray()
                          .first()
                          .toObject()
                          .value("hostToken")
                          .toString();
        // An empty or cut token would otherwise show up only later, as a puzzling failure of the
        // host link case.
        QCOMPARE(m_hostToken.size(), 96);
    }

    void cleanupTestCase()
    {
        m_servers.stop();
        ApplicationCache::resetForTest();
        CredentialStore::setInstance(nullptr);
        LocalStore::setFolderForTest(QString());
        AppSettings::resetForTest();
    }

    // The role column is the role the server is expected to grant, not the one the link's token
    // belongs to. The third row shows the difference: a host's token, but the audience role.
    void participantsJoin_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("audience") << "audience"
                                  << "Ann Audience" << AppConstants::ROLE_TYPE_AUDIENCE;
        QTest::newRow("candidate") << "candidate"
                                   << "Carl Candidate" << AppConstants::ROLE_TYPE_CANDIDATE;
        QTest::newRow("host link joins as audience") << "host"
                                                     << "Hal Hostlink" << AppConstants::ROLE_TYPE_AUDIENCE;
    }
    void participantsJoin()
    {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QFETCH(int, role);
        // The host's token is put into the same form of address as a participant link, so the app
        // treats it like any other invitation.
        const QString link = which == "audience" ? m_audienceLink
                             : which == "candidate"
                                 ? m_candidateLink
                                 : webBase() + "broadcasts/broadcast.aspx?token=" + m_hostToken;
        // The observer uses the audience link in every row, so finding the member in its map also
        // shows that all three links lead to the same broadcast. It is declared before the app and
        // therefore outlives it.
        Observer observer;
        QVERIFY(observe(ReferenceServers::tokenOf(m_audienceLink), observer));

        std::unique_ptr<KerloBroadcasterAndroid> app = startAppAndJoin(link, name);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VideoViewTemplate *>(app->navigator()->activeView()), 30000);
        QVERIFY(openAlerts(*app).isEmpty());
        const BroadcasterConfig *config = ApplicationCache::configuration();
        QCOMPARE(config->userType(), role);
        QCOMPARE(config->userName, name);
        if (role == AppConstants::ROLE_TYPE_CANDIDATE) {
            // The prefix has 21 characters, so 36 more follow it for a candidate; an audience
            // member keeps the bare prefix.
            QCOMPARE(config->userStreamid.size(), 57);
            QVERIFY(config->userStreamid.startsWith("mobile_user_stream_id"));
        } else {
            QCOMPARE(config->userStreamid, QStringLiteral("mobile_user_stream_id"));
        }

        // The other client sees the member under the typed name, in the role the server granted.
        QTRY_VERIFY_WITH_TIMEOUT(!memberNamed(observer.users, name).isEmpty(), 30000);
        const QString roleText = role == AppConstants::ROLE_TYPE_CANDIDATE ? "candidate" : "audience";
        // This is the server's entry, read through the observer, whereas the checks above read the
        // app's own configuration.
        QCOMPARE(memberNamed(observer.users, name).value("userType").toString(), roleText);

        if (which == "host") {
            // A host-only call from the link's audience member changes nothing.
            QVariant started = QStringLiteral("no answer");
            ApplicationCache::connection->call(AppConstants::START_BROADCAST,
                                               [&started](const QVariant &r) { started = r; }, {});
            // The starting text tells "not answered yet" from an answer of false, which a plain
            // bool could not do. No error handler is given, so a failed call ends in the timeout.
            QTRY_VERIFY_WITH_TIMEOUT(started != QVariant(QStringLiteral("no answer")), 20000);
            QCOMPARE(started.toBool(), false);
            QVariant onAir = QStringLiteral("no answer");
            // Asked over the observer's connection, so the answer does not depend on the client
            // that tried to start the broadcast.
            observer.connection->call(AppConstants::IS_BROADCAST_STARTED,
                                      [&onAir](const QVariant &r) { onAir = r; }, {});
            QTRY_VERIFY_WITH_TIMEOUT(onAir != QVariant(QStringLiteral("no answer")), 20000);
            QCOMPARE(onAir.toBool(), false);
        }

        // Leaving removes the member again.
        ApplicationCache::connection->close();
        // The app's window still exists here, so the entry goes because the connection was closed
        // and not because the app was destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(memberNamed(observer.users, name).isEmpty(), 30000);
        app.reset();
    }

    void anUnknownTokenEndsOnTheLoginScreen()
    {
        // Has the same 96 characters as the host token checked in the setup, so the token fails
        // for being unknown and not for its length.
        const QString token = QString(96, QLatin1Char('7'));
        std::unique_ptr<KerloBroadcasterAndroid> app =
            startAppAndJoin(webBase() + "broadcasts/broadcast.aspx?token=" + token, QStringLiteral("Uma"));
        // Exactly one alert: a failure reported twice would not pass.
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts(*app).size() == 1, 30000);
        QCOMPARE(openAlerts(*app).first()->message(), QStringLiteral("Not able to connect to meeting!"));
        auto *login = qobject_cast<LoginView *>(app->navigator()->activeView());
        QVERIFY(login);
        // After the failure the login screen must be ready for another try: input enabled, busy
        // indicator hidden and no connection left in the cache.
        QVERIFY(login->isEnabled());
        QVERIFY(login->bi->isHidden());
        QVERIFY(!ApplicationCache::connection);
    }

    // Last: it stops the streaming server.
    void aStoppedStreamingServerEndsTheMeeting()
    {
        // Private slots run in the order of their declaration, so a new test that needs the
        // streaming server belongs above this one.
        std::unique_ptr<KerloBroadcasterAndroid> app = startAppAndJoin(m_audienceLink, QStringLiteral("Sam"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VideoViewTemplate *>(app->navigator()->activeView()), 30000);
        // The spy starts only after the join, so it counts just the exits that follow the loss of
        // the server.
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        QVERIFY(m_servers.stopStreaming());
        // Compares the whole list, so the window's own termination alert must be open and no other
        // beside it.
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts(*app) == QList<MobilePopUp *>{app->terminateAlert()}, 30000);
        QCOMPARE(app->terminateAlert()->message(), QStringLiteral("Connection was closed!"));
        // The lost connection alone must not end the app: the count stays 0 while the alert shows
        // and becomes 1 through the click on OK.
        QCOMPARE(exits.size(), 0);
        app->terminateAlert()->okButton()->click();
        QTRY_COMPARE(exits.size(), 1);
    }
};

QTEST_MAIN(tst_E2eParticipant)
#include "tst_e2e_participant.moc"
