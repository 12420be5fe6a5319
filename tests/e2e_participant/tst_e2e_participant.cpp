#include <QtTest>

#include "KerloBroadcasterAndroid.h"
#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/MeetingPlaceholderView.h"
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
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include "support/TestPorts.h"

// A participant joins a broadcast of the reference web service and streaming server: the app's
// main window with a launch link and a typed name, watched by a second client through "user_map".
class tst_E2eParticipant : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_settings;
    quint16 m_accountPort = 0;
    quint16 m_webPort = 0;
    quint16 m_streamingPort = 0;
    QProcess m_web;
    QProcess m_streaming;
    QString m_audienceLink;
    QString m_candidateLink;
    QString m_hostToken;
    QNetworkAccessManager m_net;

    QString webBase() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_webPort); }

    // Starts a server and waits for its line saying it listens.
    static bool startServer(QProcess &process, const QString &program, const QStringList &args,
                            const QByteArray &readyText)
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        if (!process.waitForStarted(20000))
            return false;
        QByteArray seen;
        QElapsedTimer timer;
        timer.start();
        while (!seen.contains(readyText) && timer.elapsed() < 60000) {
            if (process.state() != QProcess::Running)
                return false;
            process.waitForReadyRead(500);
            seen += process.readAll();
        }
        return seen.contains(readyText);
    }

    QJsonDocument httpJson(QNetworkRequest request, const QByteArray &postBody = QByteArray(),
                           int *status = nullptr)
    {
        QNetworkReply *reply = postBody.isNull() ? m_net.get(request) : m_net.post(request, postBody);
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(20000);
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return doc;
    }

    static QString tokenOf(const QString &link)
    {
        return link.mid(link.indexOf(QLatin1String("token=")) + 6);
    }

    // A second client in the broadcast of a token: audience, with the session of that token.
    struct Observer
    {
        std::unique_ptr<NetConnection> connection;
        SharedObject *users = nullptr;
    };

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
        if (!status1.wait(20000) ||
            status1.first().first().toMap().value("code") != QLatin1String("NetConnection.Connect.Success"))
            return false;
        observer.users = SharedObject::getRemote(QStringLiteral("user_map"), observer.connection->uri());
        observer.users->connectTo(observer.connection.get());
        return true;
    }

    static QVariantMap memberNamed(const SharedObject *users, const QString &name)
    {
        for (const QVariant &entry : users->data())
            if (entry.toMap().value("userName").toString() == name)
                return entry.toMap();
        return {};
    }

    static QList<MobilePopUp *> openAlerts(KerloBroadcasterAndroid &app)
    {
        QList<MobilePopUp *> open;
        for (MobilePopUp *popUp : app.findChildren<MobilePopUp *>())
            if (popUp->isOpen() && !popUp->isClosing())
                open << popUp;
        return open;
    }

    // The app's window, started by a link, and the join with a typed name.
    std::unique_ptr<KerloBroadcasterAndroid> startAppAndJoin(const QString &link, const QString &name)
    {
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        MobileRuntime::instance()->resetForTest();
        MobileRuntime::instance()->setQuitsOnExit(false);
        MobileRuntime::instance()->postInvocation({link});
        auto app = std::make_unique<KerloBroadcasterAndroid>();
        app->show();
        auto *login = qobject_cast<LoginView *>(app->navigator()->activeView());
        if (!login)
            return app;
        QTest::keyClicks(login->userNameOrPassword->textDisplay(), name);
        QTest::keyClick(login->userNameOrPassword->textDisplay(), Qt::Key_Return);
        return app;
    }

private slots:
    void initTestCase()
    {
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
        QVERIFY(m_dir.isValid());
        LocalStore::setFolderForTest(m_dir.filePath("store"));
        CredentialStore::setInstance(new MemoryCredentialStore);
        MobileRuntime::instance()->setApplicationVersionForTest(QStringLiteral("1.0.0"));
        DeviceProfile::setCurrent(DeviceProfile());

        const QList<quint16> ports = reserveTestPorts(3);
        QCOMPARE(ports.size(), 3);
        m_accountPort = ports[0];
        m_webPort = ports[1];
        m_streamingPort = ports[2];
        const QString account = QStringLiteral("http://127.0.0.1:%1").arg(m_accountPort);
        const QString api = webBase() + "API/broadcast/";
        m_settings = m_dir.filePath("settings.ini");
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QTextStream(&file) << "[endpoints]\n"
                           << "authenticateUrl=" << account << "/ds/api/login/bc\n"
                           << "minimumAPKVersionUrl=" << account << "/ds/api/system/bcminimumapkversion\n"
                           << "loadBalancerUrl=" << account << "/lbBC/api/findserver/\n"
                           << "developmentAPIUrl=" << api << "\nqaAPIUrl=" << api
                           << "\nproductionAPIUrl=" << api << "\nvoEndPointUrl=" << webBase() << "\n"
                           << "[accounts]\nadminUserName=KB0001\ndemoHostPassword=host-pass-123\n"
                           << "demoAdminPassword=admin-pass-123\n"
                           << "[web]\naddress=127.0.0.1\naccountPort=" << m_accountPort
                           << "\nbroadcastPort=" << m_webPort << "\npublicBaseUrl=" << webBase()
                           << "\ndatabase=web.sqlite\ndocumentLibrary=library\nminimumAppVersion=1.0.0\n"
                           << "[streaming]\naddress=127.0.0.1\nport=" << m_streamingPort
                           << "\napplication=KerloBroadcaster\ndocumentLibrary=library\nsessionCheckBase="
                           << webBase() << "\n[secrets]\nsessionSecret=e2e-"
                           << QUuid::createUuid().toString(QUuid::Id128) << "\n";
        file.close();
        QString error;
        QVERIFY2(AppSettings::loadFile(m_settings, &error), qPrintable(error));

        const QString webProgram = QStringLiteral(KERLO_BINARY_DIR "/server/web/broadcast-web-service");
        const QString streamingProgram =
            QStringLiteral(KERLO_BINARY_DIR "/server/streaming/broadcast-streaming-server");
        QProcess seed;
        seed.setProcessChannelMode(QProcess::MergedChannels);
        seed.start(webProgram, {"--settings", m_settings, "--seed-demo"});
        QVERIFY(seed.waitForFinished(90000));
        const QString summary = QString::fromUtf8(seed.readAll());
        QVERIFY2(seed.exitCode() == 0, qPrintable(summary));
        for (const QString &line : summary.split('\n')) {
            if (line.startsWith("audience-link: "))
                m_audienceLink = line.mid(15).trimmed();
            else if (line.startsWith("candidate-link: "))
                m_candidateLink = line.mid(16).trimmed();
        }
        QVERIFY2(m_audienceLink.contains("token=") && m_candidateLink.contains("token="),
                 qPrintable(summary));

        QVERIFY(startServer(m_web, webProgram, {"--settings", m_settings}, "listening"));
        QVERIFY(startServer(m_streaming, streamingProgram, {"--settings", m_settings}, "listening"));

        // The host token, as the host's own sign-in gives it.
        QNetworkRequest login(QUrl(account + "/ds/api/login/bc"));
        login.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        int status = 0;
        const QJsonObject host =
            httpJson(
                login,
                QJsonDocument(QJsonObject{{"name", "demo.host"}, {"password", "host-pass-123"}}).toJson(),
                &status)
                .object();
        QCOMPARE(status, 200);
        m_hostToken = host.value("bcMeetingList").toArray().first().toObject().value("hostToken").toString();
        QCOMPARE(m_hostToken.size(), 96);
    }

    void cleanupTestCase()
    {
        for (QProcess *p : {&m_streaming, &m_web}) {
            p->terminate();
            if (!p->waitForFinished(10000))
                p->kill();
        }
        ApplicationCache::resetForTest();
        CredentialStore::setInstance(nullptr);
        LocalStore::setFolderForTest(QString());
        AppSettings::resetForTest();
    }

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
        const QString link = which == "audience" ? m_audienceLink
                             : which == "candidate"
                                 ? m_candidateLink
                                 : webBase() + "broadcasts/broadcast.aspx?token=" + m_hostToken;
        Observer observer;
        QVERIFY(observe(tokenOf(m_audienceLink), observer));

        std::unique_ptr<KerloBroadcasterAndroid> app = startAppAndJoin(link, name);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MeetingPlaceholderView *>(app->navigator()->activeView()),
                                 30000);
        QVERIFY(openAlerts(*app).isEmpty());
        const BroadcasterConfig *config = ApplicationCache::configuration();
        QCOMPARE(config->userType(), role);
        QCOMPARE(config->userName, name);
        if (role == AppConstants::ROLE_TYPE_CANDIDATE) {
            QCOMPARE(config->userStreamid.size(), 57);
            QVERIFY(config->userStreamid.startsWith("mobile_user_stream_id"));
        } else {
            QCOMPARE(config->userStreamid, QStringLiteral("mobile_user_stream_id"));
        }

        // The other client sees the member under the typed name, in the role the server granted.
        QTRY_VERIFY_WITH_TIMEOUT(!memberNamed(observer.users, name).isEmpty(), 30000);
        const QString roleText = role == AppConstants::ROLE_TYPE_CANDIDATE ? "candidate" : "audience";
        QCOMPARE(memberNamed(observer.users, name).value("userType").toString(), roleText);

        if (which == "host") {
            // A host-only call from the link's audience member changes nothing.
            QVariant started = QStringLiteral("no answer");
            ApplicationCache::connection->call(AppConstants::START_BROADCAST,
                                               [&started](const QVariant &r) { started = r; }, {});
            QTRY_VERIFY_WITH_TIMEOUT(started != QVariant(QStringLiteral("no answer")), 20000);
            QCOMPARE(started.toBool(), false);
            QVariant onAir = QStringLiteral("no answer");
            observer.connection->call(AppConstants::IS_BROADCAST_STARTED,
                                      [&onAir](const QVariant &r) { onAir = r; }, {});
            QTRY_VERIFY_WITH_TIMEOUT(onAir != QVariant(QStringLiteral("no answer")), 20000);
            QCOMPARE(onAir.toBool(), false);
        }

        // Leaving removes the member again.
        ApplicationCache::connection->close();
        QTRY_VERIFY_WITH_TIMEOUT(memberNamed(observer.users, name).isEmpty(), 30000);
        app.reset();
    }

    void anUnknownTokenEndsOnTheLoginScreen()
    {
        const QString token = QString(96, QLatin1Char('7'));
        std::unique_ptr<KerloBroadcasterAndroid> app =
            startAppAndJoin(webBase() + "broadcasts/broadcast.aspx?token=" + token, QStringLiteral("Uma"));
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts(*app).size() == 1, 30000);
        QCOMPARE(openAlerts(*app).first()->message(), QStringLiteral("Not able to connect to meeting!"));
        auto *login = qobject_cast<LoginView *>(app->navigator()->activeView());
        QVERIFY(login);
        QVERIFY(login->isEnabled());
        QVERIFY(login->bi->isHidden());
        QVERIFY(!ApplicationCache::connection);
    }

    // Last: it stops the streaming server.
    void aStoppedStreamingServerEndsTheMeeting()
    {
        std::unique_ptr<KerloBroadcasterAndroid> app = startAppAndJoin(m_audienceLink, QStringLiteral("Sam"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MeetingPlaceholderView *>(app->navigator()->activeView()),
                                 30000);
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        m_streaming.terminate();
        QVERIFY(m_streaming.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts(*app) == QList<MobilePopUp *>{app->terminateAlert()}, 30000);
        QCOMPARE(app->terminateAlert()->message(), QStringLiteral("Connection was closed!"));
        QCOMPARE(exits.size(), 0);
        app->terminateAlert()->okButton()->click();
        QTRY_COMPARE(exits.size(), 1);
    }
};

QTEST_MAIN(tst_E2eParticipant)
#include "tst_e2e_participant.moc"
