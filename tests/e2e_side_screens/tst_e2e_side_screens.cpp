// The side screens in a meeting of separate app processes on the reference servers, each driven
// through its test-control socket as its user would: a tablet host who signs in, a phone
// candidate, and two audience members, one on a phone, one on a tablet, who join by their links.
#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "support/AppProcess.h"
#include "support/E2eChecks.h"
#include "support/ReferenceServers.h"
#include "support/SideScreenSteps.h"

namespace {
constexpr int kStep = AppProcess::kStepMs;

const QString kHostName = QStringLiteral("demo.host");
const QString kCandidateName = QStringLiteral("Carl Candidate");
const QString kAnnName = QStringLiteral("Ann Audience");
const QString kTomName = QStringLiteral("Tom Tablet");
} // namespace

// A step of SideScreenSteps or AppProcess that must succeed.
#define STEP(steps, call)                                                                                    \
    do {                                                                                                     \
        if (!(steps).call)                                                                                   \
            QFAIL(qPrintable(report(QStringLiteral(#call) + QStringLiteral(": ") + (steps).error())));       \
    } while (false)

class tst_E2eSideScreens : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    ReferenceServers m_servers;
    std::unique_ptr<AppProcess> m_host;      // tablet
    std::unique_ptr<AppProcess> m_candidate; // phone
    std::unique_ptr<AppProcess> m_ann;       // phone, audience
    std::unique_ptr<AppProcess> m_tom;       // tablet, audience
    QList<AppProcess *> m_apps;
    std::unique_ptr<SideScreenSteps> m_hostSteps, m_candidateSteps, m_annSteps, m_tomSteps;

    // Saves each running app's window and gives the paths with the tail of its standard error.
    QString report(const QString &what)
    {
        m_dir.setAutoRemove(false); // the windows saved below stay for a look
        QString text = QStringLiteral("%1 failed or did not happen in time.").arg(what);
        for (AppProcess *app : std::as_const(m_apps))
            text += QStringLiteral("\n  ") + app->failureLine();
        text += QStringLiteral("\n  server: ") + m_servers.streamingLog().right(2000);
        return text;
    }

    static bool inStandBy(AppProcess &app)
    {
        return app->property(QStringLiteral("standbyPanel"), QStringLiteral("visible")).toBool();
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
        const QString settings = m_servers.settingsFile();
        m_host = std::make_unique<AppProcess>(QStringLiteral("host"), QStringLiteral("tablet"), settings);
        m_candidate =
            std::make_unique<AppProcess>(QStringLiteral("candidate"), QStringLiteral("phone"), settings);
        m_ann = std::make_unique<AppProcess>(QStringLiteral("ann"), QStringLiteral("phone"), settings);
        m_tom = std::make_unique<AppProcess>(QStringLiteral("tom"), QStringLiteral("tablet"), settings);
        m_apps = {m_host.get(), m_candidate.get(), m_ann.get(), m_tom.get()};
        m_hostSteps = std::make_unique<SideScreenSteps>(*m_host, kStep);
        m_candidateSteps = std::make_unique<SideScreenSteps>(*m_candidate, kStep);
        m_annSteps = std::make_unique<SideScreenSteps>(*m_ann, kStep);
        m_tomSteps = std::make_unique<SideScreenSteps>(*m_tom, kStep);
    }

    void cleanupTestCase()
    {
        m_apps.clear();
        m_hostSteps.reset();
        m_candidateSteps.reset();
        m_annSteps.reset();
        m_tomSteps.reset();
        m_host.reset();
        m_candidate.reset();
        m_ann.reset();
        m_tom.reset();
        m_servers.stop();
    }

    // Everyone in; the host puts the broadcast on air, so the audience's side screens open.
    void everyoneJoinsAndGoesOnAir()
    {
        if (!(m_host->start() && m_host->signInAsHost(kHostName, m_servers.hostPassword(), 0, kStep)))
            QFAIL(qPrintable(report(QStringLiteral("the host's sign-in: ") + m_host->errorString())));
        WAIT_FOR(m_host->control().property("broadcastButton", "visible").toBool(),
                 "the host's video screen");
        for (const auto &[app, link, name] :
             {std::tuple{m_candidate.get(), m_servers.candidateLink(), kCandidateName},
              std::tuple{m_ann.get(), m_servers.audienceLink(), kAnnName},
              std::tuple{m_tom.get(), m_servers.audienceLink(), kTomName}})
            if (!joinByLink(*app, link, name))
                QFAIL(qPrintable(report(name + QStringLiteral(" joining: ") + app->errorString())));
        WAIT_FOR(inStandBy(*m_ann) && inStandBy(*m_tom), "the audience in stand-by");
        // The host's attendee tab counts everyone.
        WAIT_FOR(m_hostSteps->tabTitle(SideScreenSteps::AttendeeTab) == "Attendee List (4)",
                 "the host's attendee tab counting four");

        QVERIFY(m_host->control().tap("broadcastButton"));
        WAIT_FOR(m_host->control().property("broadcastButton", "selected").toBool(), "the toggle on");
        WAIT_FOR(!inStandBy(*m_ann) && !inStandBy(*m_tom), "the audience out of stand-by");
    }

    // The phone road: what was said before Ann opened her chat screen is replayed there once;
    // her own line reaches the host, and her strip shows it when she is back on the video screen.
    void phoneChatScreenRoad()
    {
        SideScreenSteps &host = *m_hostSteps;
        SideScreenSteps &ann = *m_annSteps;
        const QStringList before{QStringLiteral("Welcome, everybody"),
                                 QStringLiteral("The slides come next")};
        for (const QString &line : before)
            STEP(host, sendChatLine(line));
        WAIT_FOR(ann.isStripShown() && ann.stripText().contains(before.last()),
                 "the host's line on Ann's strip");

        STEP(ann, openChatScreen());
        WAIT_FOR(ann.transcript().contains(before.last()), "the history on Ann's chat screen");
        for (const QString &line : before)
            QVERIFY2(ann.transcript().count(line) == 1, qPrintable(ann.transcript()));
        QCOMPARE(ann.chatState(), SideScreenSteps::chatEnabled());

        const QString mine = QStringLiteral("Thanks, see you after the talk");
        STEP(ann, sendChatLine(mine));
        WAIT_FOR(host.transcript().contains(mine), "Ann's line at the host");
        QCOMPARE(ann.transcript().count(mine), 1);

        STEP(ann, closeChatScreen());
        WAIT_FOR(ann.isStripShown() && ann.stripText().contains(mine), "Ann's own line on her strip");
    }

    // The host blocks Ann and Tom from his attendee tab: Ann's open chat screen and Tom's chat tab
    // close; letting them chat again opens both.
    void hostBlocksMembersFromTheAttendeeTab()
    {
        SideScreenSteps &host = *m_hostSteps;
        SideScreenSteps &ann = *m_annSteps;
        SideScreenSteps &tom = *m_tomSteps;
        STEP(ann, openChatScreen());
        QCOMPARE(tom.chatState(), SideScreenSteps::chatEnabled());
        for (const bool blocked : {true, false}) {
            const QString state = blocked ? SideScreenSteps::chatDisabled() : SideScreenSteps::chatEnabled();
            STEP(host, flipMemberChat(kAnnName));
            STEP(ann, waitForChatState(state));
            STEP(host, flipMemberChat(kTomName));
            STEP(tom, waitForChatState(state));
        }
        // Unblocked, Ann sends again.
        STEP(ann, sendChatLine(QStringLiteral("Back in the chat")));
        WAIT_FOR(tom.transcript().contains(QStringLiteral("Back in the chat")), "Ann's line at Tom's tab");
        STEP(ann, closeChatScreen());
    }

    // The host switches public chat and then the public attendee list off and on from his tabs'
    // headers: Tom's tabs follow at once, Ann's screens when she opens them, her strip at once.
    void hostSwitchesThePermissionsFromTheTabs()
    {
        SideScreenSteps &host = *m_hostSteps;
        SideScreenSteps &ann = *m_annSteps;
        SideScreenSteps &tom = *m_tomSteps;
        QVERIFY(host.isHeaderSwitchOn(SideScreenSteps::ChatTab));
        QVERIFY(host.isHeaderSwitchOn(SideScreenSteps::AttendeeTab));
        for (const bool on : {false, true}) {
            STEP(host, flipHeaderSwitch(SideScreenSteps::ChatTab));
            QCOMPARE(host.isHeaderSwitchOn(SideScreenSteps::ChatTab), on);
            const QString state = on ? SideScreenSteps::chatEnabled() : SideScreenSteps::chatDisabled();
            STEP(tom, waitForChatState(state));
            WAIT_FOR(ann.isStripShown() == on, "Ann's strip following public chat");
            STEP(ann, openChatScreen());
            QCOMPARE(ann.chatState(), state);
            STEP(ann, closeChatScreen());
        }
        for (const bool on : {false, true}) {
            STEP(host, flipHeaderSwitch(SideScreenSteps::AttendeeTab));
            QCOMPARE(host.isHeaderSwitchOn(SideScreenSteps::AttendeeTab), on);
            const QString state = on ? SideScreenSteps::listEnabled() : SideScreenSteps::listDisabled();
            const QString label = on ? QStringLiteral("Attendee List (4)") : QStringLiteral("Attendee List");
            WAIT_FOR(tom.attendeeListState() == state && tom.tabTitle(SideScreenSteps::AttendeeTab) == label,
                     "Tom's attendee tab following the public list");
            STEP(ann, openAttendeeScreen());
            QCOMPARE(ann.attendeeListState(), state);
            WAIT_FOR(ann.attendeeNames().size() == (on ? 4 : 0),
                     "Ann's attendee screen listing by permission");
            STEP(ann, closeAttendeeScreen());
        }
        // The host's own tab keeps counting whatever the audience may see.
        QCOMPARE(host.tabTitle(SideScreenSteps::AttendeeTab), QStringLiteral("Attendee List (4)"));
    }

    // Ann on her chat screen hears the permission callbacks there; the candidate on his chat
    // screen is still muted and unmuted by the host.
    void callbacksReachThePhoneChatScreen()
    {
        SideScreenSteps &host = *m_hostSteps;
        SideScreenSteps &ann = *m_annSteps;
        SideScreenSteps &candidate = *m_candidateSteps;
        STEP(ann, openChatScreen());
        for (const bool on : {false, true}) {
            STEP(host, flipHeaderSwitch(SideScreenSteps::ChatTab));
            STEP(ann,
                 waitForChatState(on ? SideScreenSteps::chatEnabled() : SideScreenSteps::chatDisabled()));
        }
        // The list closed while she chats: her attendee screen opens empty, and fills while she is
        // on it once the host opens the list again.
        STEP(host, flipHeaderSwitch(SideScreenSteps::AttendeeTab));
        STEP(ann, closeChatScreen());
        STEP(ann, openAttendeeScreen());
        QCOMPARE(ann.attendeeListState(), SideScreenSteps::listDisabled());
        QVERIFY(ann.attendeeNames().isEmpty());
        STEP(host, flipHeaderSwitch(SideScreenSteps::AttendeeTab));
        WAIT_FOR(ann.attendeeListState() == SideScreenSteps::listEnabled() && ann.attendeeNames().size() == 4,
                 "Ann's open attendee screen listing everyone again");
        STEP(ann, closeAttendeeScreen());

        // The host takes the candidate on air and mutes him while he reads his chat screen.
        STEP(candidate, openChatScreen());
        WAIT_FOR(m_host->control().property("video0/userId", "text").toString() == kCandidateName,
                 "the candidate's tile in the host's strip");
        QVERIFY(m_host->control().drop("video0", "hostDisplay"));
        WAIT_FOR(m_host->control().property("candidateDisplay/micControl", "visible").toBool(),
                 "the candidate on the host's main panel");
        for (const bool muted : {true, false}) {
            QVERIFY(m_host->control().tap("candidateDisplay/micControl"));
            WAIT_FOR(m_candidate->control().property("camDisplay/micControl", "checked").toBool() == muted,
                     "the candidate's own tile following the host's mute");
            QVERIFY(candidate.isActive(QStringLiteral("chatView")));
        }
    }

    // Off air pops Ann's chat screen and then her attendee screen; the candidate's chat screen stays.
    void offAirPopsTheAudienceSideScreens()
    {
        SideScreenSteps &ann = *m_annSteps;
        for (const bool chat : {true, false}) {
            if (chat)
                STEP(ann, openChatScreen());
            else
                STEP(ann, openAttendeeScreen());
            QVERIFY(m_host->control().tap("broadcastButton"));
            WAIT_FOR(!m_host->control().property("broadcastButton", "selected").toBool(), "the toggle off");
            STEP(ann, waitForVideoScreen());
            WAIT_FOR(inStandBy(*m_ann), "Ann in stand-by");
            QVERIFY(m_candidateSteps->isActive(QStringLiteral("chatView")));
            QVERIFY(m_host->control().tap("broadcastButton"));
            WAIT_FOR(m_host->control().property("broadcastButton", "selected").toBool(), "the toggle on");
            WAIT_FOR(!inStandBy(*m_ann), "Ann out of stand-by");
        }
    }
};

QTEST_MAIN(tst_E2eSideScreens)
#include "tst_e2e_side_screens.moc"
