// A whole meeting on the reference servers, each participant a separate app process driven
// through its test-control socket: a tablet host who signs in, a phone candidate, and two
// audience members (a 480-dpi phone and a tablet) who join by their links. A client in this
// process watches the broadcast's shared objects as the server holds them.
#include <QtTest>

#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <memory>

#include "support/AppProcess.h"
#include "support/E2eChecks.h"
#include "support/ReferenceServers.h"

namespace {
constexpr int kStep = AppProcess::kStepMs;
constexpr double kSounding = 0.05; // the synthetic microphone plays at a quarter of full scale
constexpr double kSilent = 0.01;

const QString kHostName = QStringLiteral("demo.host");
const QString kCandidateName = QStringLiteral("Carl Candidate");
} // namespace

class tst_E2eMeeting : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    ReferenceServers m_servers;
    std::unique_ptr<AppProcess> m_host;      // tablet
    std::unique_ptr<AppProcess> m_candidate; // phone
    std::unique_ptr<AppProcess> m_ann;       // 480-dpi phone, audience
    std::unique_ptr<AppProcess> m_tom;       // tablet, audience
    QList<AppProcess *> m_apps;

    // The watching client: an audience member of the same broadcast that plays nothing.
    std::unique_ptr<NetConnection> m_watch;
    SharedObject *m_users = nullptr;
    SharedObject *m_live = nullptr;
    SharedObject *m_onAir = nullptr;
    QString m_scope;

    // Saves each running app's window and gives the paths with the tail of its standard error.
    QString report(const QString &what)
    {
        m_dir.setAutoRemove(false); // the windows saved below stay for a look
        QString text = QStringLiteral("%1 failed or did not happen in time.").arg(what);
        for (AppProcess *app : std::as_const(m_apps))
            text += QStringLiteral("\n  ") + app->failureLine([](AppProcess &a) {
                return QStringLiteral("stand-by ") + shownState(a, QStringLiteral("standbyPanel"));
            });
        text += QStringLiteral("\n  server: ") + m_servers.streamingLog().right(3000);
        return text;
    }

    static QString shownState(AppProcess &app, const QString &target)
    {
        return app->property(target, QStringLiteral("visible")).toBool() ? QStringLiteral("shown")
                                                                         : QStringLiteral("hidden");
    }
    static bool inStandBy(AppProcess &app)
    {
        return shownState(app, QStringLiteral("standbyPanel")) == "shown";
    }

    // The slot of a shared object whose entry has this user name.
    static QString slotOf(const SharedObject *so, const QString &userName)
    {
        for (auto it = so->data().constBegin(); it != so->data().constEnd(); ++it)
            if (it.value().toMap().value(QStringLiteral("userName")).toString() == userName)
                return it.key();
        return QString();
    }

    // Loudest sample an audience member played lately; below kSilent for a run of asks counts as
    // silence, so a short gap in delivery is not taken for a mute.
    static bool staysSilent(AppProcess &app)
    {
        for (int i = 0; i < 8; ++i) {
            if (app->audioLevel() >= kSilent)
                return false;
            QTest::qWait(60);
        }
        return true;
    }

    bool joinByLink(AppProcess &app, const QString &link, const QString &name)
    {
        return app.start(link) && app.joinWithName(name, kStep);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(AppProcess::binary()).isExecutable());
        QVERIFY(AppProcess::setFolder(m_dir.path()));
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        // The host's microphone is silent, so what the audience hears is the candidate alone.
        const QString hostSettings = m_dir.filePath(QStringLiteral("host.ini"));
        QVERIFY(QFile::copy(m_servers.settingsFile(), hostSettings));
        QFile extra(hostSettings);
        QVERIFY(extra.open(QIODevice::Append));
        extra.write("\n[media]\nmicrophone=silence\n");
        extra.close();

        m_host = std::make_unique<AppProcess>(QStringLiteral("host"), QStringLiteral("tablet"), hostSettings);
        m_candidate = std::make_unique<AppProcess>(QStringLiteral("candidate"), QStringLiteral("phone"),
                                                   m_servers.settingsFile());
        m_ann = std::make_unique<AppProcess>(QStringLiteral("ann"), QStringLiteral("phone480"),
                                             m_servers.settingsFile());
        m_tom = std::make_unique<AppProcess>(QStringLiteral("tom"), QStringLiteral("tablet"),
                                             m_servers.settingsFile());
        m_apps = {m_host.get(), m_candidate.get(), m_ann.get(), m_tom.get()};

        // The watcher joins with the audience link's session, as an app would.
        QNetworkAccessManager net;
        QNetworkReply *reply = net.get(
            QNetworkRequest(QUrl(m_servers.webBase() + "API/broadcast/" + m_servers.audienceToken())));
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, kStep));
        const QJsonObject broadcast = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        const QJsonObject endPoints = broadcast.value("endPoints").toObject();
        m_scope = broadcast.value("broadcastScopeId").toString();
        m_watch = std::make_unique<NetConnection>();
        m_watch->connectTo(endPoints.value("streamingUrl").toString() + m_scope,
                           {QStringLiteral("Watcher"), QStringLiteral("mobile_user_stream_id"), 3.0,
                            QString(), endPoints.value("broadcastSessionUrl").toString(), 500.0, true});
        QVERIFY(QTest::qWaitFor([this] { return m_watch->isConnected(); }, kStep));
        m_users = SharedObject::getRemote(QStringLiteral("user_map"), m_watch->uri());
        m_live = SharedObject::getRemote(QStringLiteral("live_stream_list"), m_watch->uri());
        m_onAir = SharedObject::getRemote(QStringLiteral("broadcast_stream_list"), m_watch->uri());
        for (SharedObject *so : {m_users, m_live, m_onAir})
            so->connectTo(m_watch.get());
    }

    void cleanupTestCase()
    {
        m_apps.clear();
        m_host.reset();
        m_candidate.reset();
        m_ann.reset();
        m_tom.reset();
        if (m_watch) {
            m_watch->close();
            SharedObject::releaseRemote(m_watch->uri());
        }
        m_watch.reset();
        m_servers.stop();
    }

    // The host signs in and picks his first meeting; the others join by their links; the audience
    // waits in stand-by while the broadcast is off air.
    void everyoneJoins()
    {
        CHECK_DONE(m_host->start() && m_host->signInAsHost(kHostName, m_servers.hostPassword(), 0, kStep));
        WAIT_FOR(!slotOf(m_users, kHostName).isEmpty() ||
                     !slotOf(m_users, QStringLiteral("Demo Host")).isEmpty() || m_users->data().size() >= 2,
                 "the host in the broadcast");

        CHECK_DONE(joinByLink(*m_candidate, m_servers.candidateLink(), kCandidateName));
        CHECK_DONE(joinByLink(*m_ann, m_servers.audienceLink(), QStringLiteral("Ann Audience")));
        CHECK_DONE(joinByLink(*m_tom, m_servers.audienceLink(), QStringLiteral("Tom Tablet")));
        WAIT_FOR(m_users->data().size() == 5, "all four apps and the watcher in user_map");
        for (const QString &name :
             {kCandidateName, QStringLiteral("Ann Audience"), QStringLiteral("Tom Tablet")})
            QVERIFY2(!slotOf(m_users, name).isEmpty(), qPrintable(name));

        // Host and candidate publish; the candidate's stream is listed live under his name.
        WAIT_FOR(!slotOf(m_live, kCandidateName).isEmpty() && m_live->data().size() == 2,
                 "the host's and the candidate's live streams");
        // The audience waits in stand-by; the candidate plays the host, who has joined.
        WAIT_FOR(inStandBy(*m_ann) && inStandBy(*m_tom), "the audience in stand-by");
        QVERIFY(m_onAir->data().isEmpty());
    }

    // Off air to on air: the audience leaves stand-by and plays the host.
    void hostStartsTheBroadcast()
    {
        CHECK_DONE(m_host->control().tap("broadcastButton"));
        WAIT_FOR(m_host->control().property("broadcastButton", "selected").toBool(), "the toggle on");
        WAIT_FOR(m_onAir->data().size() == 1, "the host's stream on air");
        WAIT_FOR(!inStandBy(*m_ann) && !inStandBy(*m_tom), "the audience out of stand-by");
    }

    // The host drags the candidate's strip tile onto his main panel, then mutes and unmutes him
    // from the candidate's window: what the audience plays follows.
    void candidateOnAirMutedAndUnmuted()
    {
        WAIT_FOR(m_host->control().property("video0/userId", "text").toString() == kCandidateName,
                 "the candidate's tile in the host's strip");
        CHECK_DONE(m_host->control().drop("video0", "hostDisplay"));
        const QString candidateStream = slotOf(m_live, kCandidateName);
        WAIT_FOR(m_onAir->data().contains(candidateStream), "the candidate on air");
        WAIT_FOR(m_ann->control().audioLevel() > kSounding && m_tom->control().audioLevel() > kSounding,
                 "the candidate heard by the audience");

        CHECK_DONE(m_host->control().tap("candidateDisplay/micControl"));
        WAIT_FOR(m_live->data().value(candidateStream).toMap().value("audioMuted").toBool(),
                 "the candidate listed as muted");
        WAIT_FOR(staysSilent(*m_ann) && staysSilent(*m_tom), "silence at the audience");

        CHECK_DONE(m_host->control().tap("candidateDisplay/micControl"));
        WAIT_FOR(!m_live->data().value(candidateStream).toMap().value("audioMuted").toBool(),
                 "the candidate listed as heard");
        WAIT_FOR(m_ann->control().audioLevel() > kSounding && m_tom->control().audioLevel() > kSounding,
                 "the candidate heard again");
    }

    // The phone candidate switches camera from his menu; the audience goes on playing his
    // pictures, from the other camera.
    void cameraSwitchKeepsTheViewerPlaying()
    {
        const QString candidateStream = slotOf(m_live, kCandidateName);
        const int angle = m_live->data().value(candidateStream).toMap().value("rotationAngle").toInt();
        m_candidate->control().decodeStamps(true); // his pictures carry their capture time
        m_ann->control().decodeStamps();
        CHECK_DONE(m_candidate->control().tap("menuButton"));
        QRectF cameraRow;
        WAIT_FOR(!(cameraRow = m_candidate->control().rect("menuList", 3)).isEmpty(), "the candidate's menu");
        CHECK_DONE(m_candidate->control().tap(QJsonArray{cameraRow.center().x(), cameraRow.center().y()}));
        // A phone announces the new camera's turn: the front camera's -90 becomes the back's 90.
        WAIT_FOR(m_live->data().value(candidateStream).toMap().value("rotationAngle").toInt() == -angle,
                 "the candidate's new camera announced");
        m_ann->control().decodeStamps();
        WAIT_FOR(!m_ann->control().decodeStamps().value("delays").toArray().isEmpty(),
                 "the candidate's pictures at the audience after the switch");
        WAIT_FOR(m_ann->control().audioLevel() > kSounding, "the candidate heard after the switch");
        m_candidate->control().decodeStamps(false);
    }

    // Each invite link, copied from the host's pop-up, is all the clipboard holds.
    void hostCopiesBothInviteLinks()
    {
        const QList<QPair<QString, QString>> links{{"candidateLink", m_servers.candidateLink()},
                                                   {"audienceLink", m_servers.audienceLink()}};
        for (const auto &buttonAndLink : links) {
            const QString button = buttonAndLink.first;
            const QString link = buttonAndLink.second;
            CHECK_DONE(m_host->control().tap("inviteButton"));
            WAIT_FOR(m_host->control().property(button, "visible").toBool(), "the invite pop-up");
            CHECK_DONE(m_host->control().tap(button));
            WAIT_FOR(m_host->control().clipboard() == link,
                     QStringLiteral("the %1 on the clipboard").arg(button));
            WAIT_FOR(!m_host->control().property(button, "visible").toBool(), "the pop-up closed");
        }
    }

    // Off air again: the audience is back in stand-by; on air again: it plays again.
    void hostStopsAndStartsAgain()
    {
        CHECK_DONE(m_host->control().tap("broadcastButton"));
        WAIT_FOR(!m_host->control().property("broadcastButton", "selected").toBool(), "the toggle off");
        WAIT_FOR(m_onAir->data().isEmpty(), "nothing on air");
        WAIT_FOR(inStandBy(*m_ann) && inStandBy(*m_tom), "the audience back in stand-by");

        CHECK_DONE(m_host->control().tap("broadcastButton"));
        WAIT_FOR(m_host->control().property("broadcastButton", "selected").toBool(), "the toggle on again");
        WAIT_FOR(!m_onAir->data().isEmpty(), "the host on air again");
        WAIT_FOR(!inStandBy(*m_ann) && !inStandBy(*m_tom), "the audience playing again");
    }

    // The tablet host terminates: phones exit at once without a word, tablets say the connection
    // was closed and exit on OK; the server keeps nothing of the broadcast.
    void hostTerminates()
    {
        CHECK_DONE(m_host->control().tap("terminateButton"));
        for (AppProcess *phone : {m_candidate.get(), m_ann.get()}) {
            WAIT_FOR(!phone->isRunning(), phone->name() + " exiting");
            QCOMPARE(phone->exitStatus(), QProcess::NormalExit);
            QVERIFY2(phone->exitCode() == 0, qPrintable(phone->standardError().right(3000)));
        }
        for (AppProcess *tablet : {m_host.get(), m_tom.get()}) {
            WAIT_FOR(tablet->control().property("terminateAlert", "visible").toBool() &&
                         tablet->control().property("terminateAlert", "message").toString() ==
                             QLatin1String("Connection was closed!"),
                     tablet->name() + "'s closing alert");
            QVERIFY(tablet->isRunning());
            CHECK_DONE(tablet->control().tap("terminateAlert/okButton"));
            WAIT_FOR(!tablet->isRunning(), tablet->name() + " exiting");
            QCOMPARE(tablet->exitStatus(), QProcess::NormalExit);
            QVERIFY2(tablet->exitCode() == 0, qPrintable(tablet->standardError().right(3000)));
        }

        const QRegularExpressionMatch released = m_servers.waitForStreamingLine(
            QRegularExpression(
                QStringLiteral("released broadcast %1: (.*)$").arg(QRegularExpression::escape(m_scope))),
            kStep);
        QVERIFY2(released.hasMatch(), qPrintable(m_servers.streamingLog().right(3000)));
        for (const QString &entry : released.captured(1).split(QStringLiteral(", ")))
            QVERIFY2(entry.endsWith(QLatin1String(" 0")), qPrintable(released.captured(0)));
    }
};

QTEST_MAIN(tst_E2eMeeting)
#include "tst_e2e_meeting.moc"
