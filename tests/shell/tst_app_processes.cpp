#include <QtTest>

#include "KerloBroadcasterAndroid.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/LaunchChannel.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/PopUpContainer.h"
#include "support/AppProcess.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

// The real app binary: its window at the device's pixel size, a second start of an instance
// handing its link to the first, and instances of different names side by side.
class tst_AppProcesses : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_settings;
    QList<QProcess *> m_processes;

    // Each start sees only this test's folders: sockets, data and screenshots.
    QProcess *start(const QStringList &arguments)
    {
        auto *process = new QProcess(this);
        process->setProcessEnvironment(AppProcess::environment(m_dir.path()));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(AppProcess::binary(),
                       QStringList{QStringLiteral("--settings"), m_settings} + arguments);
        m_processes << process;
        return process;
    }

    // Waits for the first screenshot of a running start; its size is the window's pixel size.
    QImage firstScreenshot(const QString &dir)
    {
        const QString file = QDir(dir).filePath(QStringLiteral("%1-0001.png").arg(QFileInfo(dir).fileName()));
        QImage image;
        QTest::qWaitFor([&]() { return QFileInfo::exists(file) && image.load(file); }, 20000);
        return image;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(AppProcess::binary()).isExecutable());
        QVERIFY(m_dir.isValid());
        QVERIFY(AppProcess::setFolder(m_dir.path()));
        // No web service: the version check fails against a port where nobody listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        m_settings = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("[endpoints]\nminimumAPKVersionUrl=http://127.0.0.1:%1/v\n").arg(port).toUtf8());
    }

    void cleanup()
    {
        for (QProcess *process : m_processes) {
            process->kill();
            process->waitForFinished(10000);
        }
        qDeleteAll(m_processes);
        m_processes.clear();
    }

    void windowHasTheDevicesPixelSize_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("phone") << "480x800@240" << QSize(480, 800);
        QTest::newRow("tablet") << "1280x800@160" << QSize(1280, 800);
    }

    void windowHasTheDevicesPixelSize()
    {
        QFETCH(QString, device);
        QFETCH(QSize, pixels);
        const QString shots = m_dir.filePath(QStringLiteral("size-") + QString(QTest::currentDataTag()));
        QProcess *app = start({QStringLiteral("--device"), device, QStringLiteral("--instance"),
                               QStringLiteral("size-") + QTest::currentDataTag(),
                               QStringLiteral("--screenshot-dir"), shots});
        QVERIFY(app->waitForStarted(10000));
        const QImage shot = firstScreenshot(shots);
        QCOMPARE(shot.size(), pixels);
        // The version alert sits in the middle, drawn at the device's scale: its light card
        // covers the centre and the screen's edge is the dark first view.
        // (A point right of the one-line message, between it and the button.)
        const double cardWidth = pixels.width() * (pixels.width() > pixels.height() ? 0.2 : 0.8);
        QVERIFY(qGray(shot.pixel(qRound(pixels.width() / 2 + cardWidth * 0.35), pixels.height() / 2 - 2)) >
                200);
        QVERIFY(qGray(shot.pixel(5, 5)) < 120);
        // It stays up: the alert waits for the user.
        QVERIFY(!app->waitForFinished(500));
        QCOMPARE(app->state(), QProcess::Running);
    }

    void secondStartHandsItsLinkToTheFirst()
    {
        // The first start is this process, with the real application object ...
        LaunchChannel::setDirectoryForTest(m_dir.filePath(QStringLiteral("run")));
        QTemporaryDir store;
        LocalStore::setFolderForTest(store.path());
        AppSettings::loadFile(m_settings);
        MobileRuntime::instance()->setQuitsOnExit(false);
        LaunchChannel channel(QStringLiteral("handoff"));
        QCOMPARE(channel.start({}), LaunchChannel::Listening);
        KerloBroadcasterAndroid app;
        // ... the second is the app binary, which hands the link over and ends.
        const QString link = QStringLiteral("http://qa.example/broadcasts/broadcast.aspx?token=987654");
        QProcess *second = start({QStringLiteral("--instance"), QStringLiteral("handoff"), link});
        // The event loop must run meanwhile: this process answers the second start.
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 20000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ApplicationCache::launchLinkUrl(), link, 15000);
        QVERIFY(ApplicationCache::rtmpUrl().size() > 0);
        LaunchChannel::setDirectoryForTest(QString());
        LocalStore::setFolderForTest(QString());
    }

    void twoBinariesOfOneInstanceAndTwoInstances()
    {
        const QString hostShots = m_dir.filePath(QStringLiteral("host"));
        QProcess *host = start({QStringLiteral("--instance"), QStringLiteral("host"),
                                QStringLiteral("--screenshot-dir"), hostShots});
        QCOMPARE(firstScreenshot(hostShots).size(), QSize(480, 800));
        const QString audienceShots = m_dir.filePath(QStringLiteral("audience"));
        QProcess *audience =
            start({QStringLiteral("--instance"), QStringLiteral("audience"), QStringLiteral("--device"),
                   QStringLiteral("tablet"), QStringLiteral("--screenshot-dir"), audienceShots});
        QCOMPARE(firstScreenshot(audienceShots).size(), QSize(1280, 800));

        // A second start of "host" with a link ends at once, handing it over; both windows stay.
        QProcess *again =
            start({QStringLiteral("--instance"), QStringLiteral("host"), QStringLiteral("--launch-link"),
                   QStringLiteral("http://web.example/b?token=1")});
        QVERIFY(again->waitForFinished(20000));
        QCOMPARE(again->exitCode(), 0);
        QCOMPARE(host->state(), QProcess::Running);
        QCOMPARE(audience->state(), QProcess::Running);
    }

    void screenshotsKeepOnlyTheNewest()
    {
        const QString shots = m_dir.filePath(QStringLiteral("keep"));
        QProcess *app =
            start({QStringLiteral("--instance"), QStringLiteral("keep"), QStringLiteral("--screenshot-dir"),
                   shots, QStringLiteral("--screenshot-interval"), QStringLiteral("0.05")});
        QVERIFY(app->waitForStarted(10000));
        const QString later = QDir(shots).filePath(QStringLiteral("keep-0030.png"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(later), 60000);
        app->kill();
        app->waitForFinished(10000);
        const QStringList kept = QDir(shots).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QVERIFY2(kept.size() <= 20, qPrintable(kept.join(' ')));
        QVERIFY(kept.contains(QStringLiteral("keep-0030.png")));
        QVERIFY(!kept.contains(QStringLiteral("keep-0001.png")));
    }
};

QTEST_MAIN(tst_AppProcesses)
#include "tst_app_processes.moc"
