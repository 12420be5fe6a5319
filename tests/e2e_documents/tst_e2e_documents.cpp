// Document sharing on the reference servers, each participant a separate app process driven
// through its test-control socket: a tablet host shares the demo deck, pages through it at two
// zooms and closes it, then shares a video, pauses and plays it and closes it. A phone and a
// tablet in the audience follow every step; a 480-dpi phone that joins while the video plays
// starts where the host is.
#include <QtTest>

#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "support/AppProcess.h"
#include "support/DocumentSteps.h"
#include "support/E2eChecks.h"
#include "support/ReferenceServers.h"

namespace {
constexpr int kStep = AppProcess::kStepMs;
// How far a viewer's player may be from the host's.
constexpr double kInStep = 3.0;
} // namespace

class tst_E2eDocuments : public QObject
{
    Q_OBJECT
private:
    using State = DocumentSteps::State;

    QTemporaryDir m_dir;
    ReferenceServers m_servers;
    std::unique_ptr<AppProcess> m_host; // tablet
    std::unique_ptr<AppProcess> m_pat;  // phone, audience
    std::unique_ptr<AppProcess> m_tom;  // tablet, audience
    std::unique_ptr<AppProcess> m_late; // 480-dpi phone, audience, joins while the video plays
    std::unique_ptr<DocumentSteps> m_steps;
    QList<AppProcess *> m_apps;
    QList<AppProcess *> m_viewers;

    static QString describe(const State &s)
    {
        if (!s.shown)
            return QStringLiteral("no document");
        return QStringLiteral("%1 page %2 (%3) zoom %4 box %5x%6 media %7 at %8 from %9")
            .arg(s.type)
            .arg(s.pageNumber)
            .arg(s.page)
            .arg(s.zoom)
            .arg(s.pageSize.width())
            .arg(s.pageSize.height())
            .arg(s.mediaState)
            .arg(s.position)
            .arg(s.source);
    }

    // Saves each running app's window and gives the paths with its document and the tail of its
    // standard error.
    QString report(const QString &what)
    {
        m_dir.setAutoRemove(false); // the windows saved below stay for a look
        QString text = QStringLiteral("%1 failed or did not happen in time.").arg(what);
        if (m_steps && !m_steps->errorString().isEmpty())
            text += QStringLiteral("\n  host step: ") + m_steps->errorString();
        for (AppProcess *app : std::as_const(m_apps)) {
            if (!app->isRunning() && app->exitCode() == 0 && app->errorString().isEmpty())
                continue; // never started
            text += QStringLiteral("\n  ") +
                    app->failureLine([](AppProcess &a) { return describe(DocumentSteps::state(a)); });
        }
        text += QStringLiteral("\n  server: ") + m_servers.streamingLog().right(3000);
        return text;
    }

    static bool inStandBy(AppProcess &app)
    {
        return app->property(QStringLiteral("standbyPanel"), QStringLiteral("visible")).toBool();
    }

    // The app decodes the host's pictures (the first ask starts counting).
    static bool playsTheHost(AppProcess &app)
    {
        return app->decodeStamps().value(QStringLiteral("frames")).toInt() > 0;
    }

    // Every viewer shows this page of the deck, at this zoom.
    bool viewersShow(const QString &page, double zoom, QList<AppProcess *> viewers = {})
    {
        for (AppProcess *viewer : viewers.isEmpty() ? m_viewers : viewers) {
            const State s = DocumentSteps::state(*viewer);
            if (!s.shown || s.type != QLatin1String("image") || s.page != page ||
                std::abs(s.zoom - zoom) > 1e-9)
                return false;
        }
        return true;
    }

    QString hostPage()
    {
        return m_host->control().property("documentPanel/imgDisp", "requestedPage").toString();
    }

    // This viewer's player is in the host's state, within kInStep seconds of the host's position.
    bool followsTheVideo(AppProcess &viewer, const QString &mediaState)
    {
        const State host = DocumentSteps::state(*m_host);
        const State seen = DocumentSteps::state(viewer);
        return host.mediaState == mediaState && seen.shown && seen.type == QLatin1String("video") &&
               seen.mediaState == mediaState && std::abs(seen.position - host.position) <= kInStep;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(AppProcess::binary()).isExecutable());
        QVERIFY(AppProcess::setFolder(m_dir.path()));
        QVERIFY2(m_servers.start(), qPrintable(m_servers.errorString()));
        QString error;
        QVERIFY2(DocumentSteps::lengthenDemoVideo(
                     QDir(m_servers.folder()).filePath(QStringLiteral("library")), 60, &error),
                 qPrintable(error));
        m_host = std::make_unique<AppProcess>(QStringLiteral("host"), QStringLiteral("tablet"),
                                              m_servers.settingsFile());
        m_pat = std::make_unique<AppProcess>(QStringLiteral("pat"), QStringLiteral("phone"),
                                             m_servers.settingsFile());
        m_tom = std::make_unique<AppProcess>(QStringLiteral("tom"), QStringLiteral("tablet"),
                                             m_servers.settingsFile());
        m_late = std::make_unique<AppProcess>(QStringLiteral("lee"), QStringLiteral("phone480"),
                                              m_servers.settingsFile());
        m_apps = {m_host.get(), m_pat.get(), m_tom.get(), m_late.get()};
        m_viewers = {m_pat.get(), m_tom.get()};
        m_steps = std::make_unique<DocumentSteps>(*m_host, kStep);
    }

    void cleanupTestCase()
    {
        m_steps.reset();
        m_apps.clear();
        m_viewers.clear();
        m_host.reset();
        m_pat.reset();
        m_tom.reset();
        m_late.reset();
        m_servers.stop();
    }

    // The host signs in; the phone and the tablet join by the audience link and wait in stand-by
    // until he goes on air, then play him.
    void everyoneJoins()
    {
        CHECK_DONE(m_host->start() &&
                   m_host->signInAsHost(ReferenceServers::hostName(), m_servers.hostPassword(), 0, kStep));
        CHECK_DONE(m_pat->start(m_servers.audienceLink()) &&
                   m_pat->joinWithName(QStringLiteral("Pat Phone"), kStep));
        CHECK_DONE(m_tom->start(m_servers.audienceLink()) &&
                   m_tom->joinWithName(QStringLiteral("Tom Tablet"), kStep));
        WAIT_FOR(inStandBy(*m_pat) && inStandBy(*m_tom), "the audience in stand-by");
        // The server refuses a start until the host's stream is registered, and the toggle goes
        // back: the host taps it again then.
        WAIT_FOR(((m_host->control().property("broadcastButton", "selected").toBool() ||
                   m_host->control().tap("broadcastButton")) &&
                  !inStandBy(*m_pat) && !inStandBy(*m_tom) && playsTheHost(*m_pat) && playsTheHost(*m_tom)),
                 "the audience playing the host on air");
    }

    // The deck: page 1 at 100 %, pages 2 and 3, then 150 % and back to page 1 and on to page 2;
    // each viewer shows the host's page at the host's zoom, its page box grown by the zoom.
    void hostPagesThroughTheDeck()
    {
        CHECK_DONE(m_steps->shareDocument(DocumentSteps::kDeck));
        WAIT_FOR(viewersShow(hostPage(), 1), "the deck's first page at the audience");
        QHash<AppProcess *, QSize> atFull;
        for (AppProcess *viewer : std::as_const(m_viewers)) {
            const State s = DocumentSteps::state(*viewer);
            QCOMPARE(s.pageNumber, 1);
            QVERIFY2(!s.pageSize.isEmpty(), qPrintable(describe(s)));
            atFull.insert(viewer, s.pageSize);
        }
        for (int page : {2, 3}) {
            CHECK_DONE(m_steps->goToPage(page));
            WAIT_FOR(viewersShow(hostPage(), 1), QStringLiteral("page %1 at the audience").arg(page));
            QCOMPARE(DocumentSteps::state(*m_pat).pageNumber, page);
        }

        CHECK_DONE(m_steps->setZoom(1.5));
        WAIT_FOR(viewersShow(hostPage(), 1.5), "the zoom of 150 % at the audience");
        for (int page : {1, 2}) {
            CHECK_DONE(m_steps->goToPage(page));
            WAIT_FOR(viewersShow(hostPage(), 1.5),
                     QStringLiteral("page %1 at 150 % at the audience").arg(page));
            QCOMPARE(DocumentSteps::state(*m_tom).pageNumber, page);
        }
        // The page box follows the zoom, whatever page is shown in it.
        for (AppProcess *viewer : std::as_const(m_viewers)) {
            const QSize box = DocumentSteps::state(*viewer).pageSize;
            const QSize full = atFull.value(viewer);
            QVERIFY2(std::abs(box.width() - full.width() * 1.5) <= 2 &&
                         std::abs(box.height() - full.height() * 1.5) <= 2,
                     qPrintable(QStringLiteral("%1: %2x%3 at 150 %, %4x%5 at 100 %")
                                    .arg(viewer->name())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(full.width())
                                    .arg(full.height())));
        }
    }

    // The host closes the deck: every viewer's document closes.
    void hostStopsSharingTheDeck()
    {
        CHECK_DONE(m_steps->stopSharing());
        WAIT_FOR(!DocumentSteps::state(*m_pat).shown && !DocumentSteps::state(*m_tom).shown,
                 "the audience's documents closed");
    }

    // The host shares the video and plays it: both viewers play it where he is.
    void hostSharesAVideo()
    {
        CHECK_DONE(m_steps->shareDocument(DocumentSteps::kVideo));
        CHECK_DONE(m_steps->play());
        for (AppProcess *viewer : std::as_const(m_viewers))
            WAIT_FOR(followsTheVideo(*viewer, QStringLiteral("playing")),
                     viewer->name() + " playing the video with the host");
        const QString source = DocumentSteps::state(*m_host).source;
        QVERIFY2(source.startsWith(QLatin1String("rtmp://")) &&
                     source.contains(QLatin1String("/cfx/st/mp4:")),
                 qPrintable(source));
        QCOMPARE(DocumentSteps::state(*m_pat).source, source);
    }

    // A pause holds every viewer near the host's position; a play moves them all on from it.
    void hostPausesAndPlays()
    {
        CHECK_DONE(m_steps->pause());
        for (AppProcess *viewer : std::as_const(m_viewers))
            WAIT_FOR(followsTheVideo(*viewer, QStringLiteral("paused")),
                     viewer->name() + " paused with the host");
        const double pausedAt = DocumentSteps::state(*m_host).position;
        CHECK_DONE(m_steps->play());
        for (AppProcess *viewer : std::as_const(m_viewers))
            WAIT_FOR(followsTheVideo(*viewer, QStringLiteral("playing")) &&
                         DocumentSteps::state(*viewer).position > pausedAt,
                     viewer->name() + " playing on with the host");
    }

    // A 480-dpi phone that joins while the video plays starts where the host is.
    void lateViewerStartsAtTheHostsPosition()
    {
        const double before = DocumentSteps::state(*m_host).position;
        CHECK_DONE(m_late->start(m_servers.audienceLink()) &&
                   m_late->joinWithName(QStringLiteral("Lee Late"), kStep));
        // Its player seeks on its first picture; from then on it stays near the host.
        WAIT_FOR(followsTheVideo(*m_late, QStringLiteral("playing")) &&
                     DocumentSteps::state(*m_late).position > before,
                 "the late viewer playing at the host's position");
        qInfo("host at %.1f s when the late viewer started, %.1f s now; the late viewer at %.1f s", before,
              DocumentSteps::state(*m_host).position, DocumentSteps::state(*m_late).position);
        m_viewers << m_late.get();
    }

    // The host closes the video: every viewer's document closes.
    void hostStopsSharingTheVideo()
    {
        CHECK_DONE(m_steps->stopSharing());
        for (AppProcess *viewer : std::as_const(m_viewers))
            WAIT_FOR(!DocumentSteps::state(*viewer).shown, viewer->name() + "'s document closed");
    }
};

QTEST_MAIN(tst_E2eDocuments)
#include "tst_e2e_documents.moc"
