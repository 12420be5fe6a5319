// The whole meeting of the demo data on the reference servers, five app processes driven through
// their test-control sockets by MeetingDriver: a tablet host, a phone and a tablet candidate, and a
// phone and a 480-dpi phone audience member.
#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "support/MeetingDriver.h"
#include "support/ReferenceServers.h"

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
    void joinStandByAndStart()
    {
        STEP(m_meeting->joinByLinks());
        STEP(m_meeting->waitInStandBy());
        STEP(m_meeting->startBroadcast());
    }

    // The phone candidate goes on air, then the tablet candidate takes his place.
    void candidateOnAirAndReplaced()
    {
        STEP(m_meeting->putOnAir(m_meeting->phoneCandidate()));
        STEP(m_meeting->putOnAir(m_meeting->tabletCandidate()));
    }

    void stopAndStartAgain()
    {
        STEP(m_meeting->stopBroadcast());
        STEP(m_meeting->startBroadcast());
    }

    // Every app ends as its device does, and the server keeps nothing of the broadcast.
    void hostTerminates()
    {
        STEP(m_meeting->terminate());
        STEP(m_meeting->sharedObjectsReleasedEmpty());
    }
};

QTEST_MAIN(tst_E2eWholeMeeting)
#include "tst_e2e_whole_meeting.moc"
