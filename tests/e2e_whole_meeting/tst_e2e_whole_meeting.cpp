// The whole meeting of the demo data on the reference servers, five app processes driven through
// their test-control sockets by MeetingDriver: a tablet host, a phone and a tablet candidate, and a
// phone and a 480-dpi phone audience member. The meeting runs twice in the same processes (started,
// stopped and started again: once connected, an app leaves its meeting only by ending its run), and
// no process may hold more memory or descriptors after the second than after the first.
#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "support/MeetingDriver.h"
#include "support/ReferenceServers.h"

namespace {
// Growth over one whole meeting that counts as a leak. A meeting plays some hundred pictures per
// stream, shares a deck and a video and opens and closes every side screen: a leak of any of them
// (a decoded picture alone is 300 KB at the phone's size, a hundred of them 30 MB) grows a process
// by tens of megabytes. The first meeting has already paid for what a run sets up once (decoders,
// fonts, pictures, the player's libraries), so the second one's noise is the allocator's: it keeps
// the peak of pictures queued while the machine is loaded (10 MB seen under a parallel run), and a
// few descriptors that a socket or a pipe keeps for a moment after a close.
constexpr qint64 kResidentGrowthKb = 24 * 1024;
constexpr int kDescriptorGrowth = 4;
} // namespace

#define STEP(call)                                                                                           \
    do {                                                                                                     \
        if (!(call)) {                                                                                       \
            m_dir.setAutoRemove(false); /* the windows saved by the report stay for a look */                \
            QFAIL(qPrintable(m_meeting->errorString()));                                                     \
        }                                                                                                    \
    } while (false)

class tst_E2eWholeMeeting : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    ReferenceServers m_servers;
    std::unique_ptr<MeetingDriver> m_meeting;
    QHash<QString, MeetingDriver::Usage> m_afterFirst;

    // From the start to the stop: the candidates on air in turn, the mute, the chat with a link and a
    // blocked member, public chat off and on.
    bool meeting()
    {
        MeetingDriver &m = *m_meeting;
        return m.startBroadcast() && m.putOnAir(m.phoneCandidate()) && m.putOnAir(m.tabletCandidate()) &&
               m.muteAndUnmute(m.tabletCandidate()) && m.chatWithALink() &&
               m.blockAndUnblock(m.phoneViewer()) && m.publicChatOffAndOn() && m.attendeeListOffAndOn() &&
               m.slideDeckPagedAndZoomed() && m.videoSharedPausedAndResumed() &&
               m.viewerSuspendsAndResumes(m.phoneViewer()) && m.stopBroadcast();
    }

    QHash<QString, MeetingDriver::Usage> usage() const
    {
        QHash<QString, MeetingDriver::Usage> all;
        for (AppProcess *app : m_meeting->apps())
            all.insert(app->name(), MeetingDriver::usageOf(app->processId()));
        return all;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(AppProcess::binary()).isExecutable());
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        m_meeting = std::make_unique<MeetingDriver>(m_servers, m_dir.path(), AppProcess::kStepMs);
        QVERIFY2(m_meeting->setUp(), qPrintable(m_meeting->errorString()));
    }

    void cleanupTestCase()
    {
        m_meeting.reset();
        m_servers.stop();
    }

    // Everyone joins by his road and the audience waits in stand-by until the host starts.
    void joinAndStandBy()
    {
        STEP(m_meeting->joinByLinks());
        STEP(m_meeting->waitInStandBy());
    }

    void firstMeeting()
    {
        STEP(meeting());
        m_afterFirst = usage();
        for (auto it = m_afterFirst.constBegin(); it != m_afterFirst.constEnd(); ++it)
            QVERIFY2(it->residentKb > 0 && it->openFiles > 0, qPrintable(it.key()));
    }

    // The same meeting again in the same processes holds no more than the first.
    void secondMeetingGrowsNothing()
    {
        QVERIFY(!m_afterFirst.isEmpty());
        STEP(meeting());
        const QHash<QString, MeetingDriver::Usage> afterSecond = usage();
        for (auto it = afterSecond.constBegin(); it != afterSecond.constEnd(); ++it) {
            const MeetingDriver::Usage first = m_afterFirst.value(it.key());
            const QString figures = QStringLiteral("%1: %2 -> %3 kB resident, %4 -> %5 open files")
                                        .arg(it.key())
                                        .arg(first.residentKb)
                                        .arg(it->residentKb)
                                        .arg(first.openFiles)
                                        .arg(it->openFiles);
            qInfo("%s", qPrintable(figures));
            QVERIFY2(it->openFiles - first.openFiles <= kDescriptorGrowth, qPrintable(figures));
#ifndef KERLO_SANITIZE
            // The sanitizers keep freed memory aside for a while, so resident memory says nothing there.
            QVERIFY2(it->residentKb - first.residentKb <= kResidentGrowthKb, qPrintable(figures));
#endif
        }
    }

    // Started again, then terminated: every app ends as its device does, and the server keeps
    // nothing of the broadcast.
    void startAndTerminate()
    {
        STEP(m_meeting->startBroadcast());
        STEP(m_meeting->terminate());
        STEP(m_meeting->sharedObjectsReleasedEmpty());
    }
};

QTEST_MAIN(tst_E2eWholeMeeting)
#include "tst_e2e_whole_meeting.moc"
