#include <QtTest>

#include "platform/runtime/LaunchChannel.h"
#include "platform/ui/TestControlChannel.h"
#include "support/AppProcess.h"
#include "support/TestControlClient.h"
#include "support/TestHttpServer.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

// The real app binary driven through its test-control socket: the login screen typed into,
// tapped, read and grabbed, and the Back key ending the run.
class tst_TestControl : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_settings;
    TestHttpServer m_web;
    QList<QProcess *> m_processes;

    QString runDir() const { return m_dir.filePath(QStringLiteral("run")); }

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

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(AppProcess::binary()).isExecutable());
        QVERIFY(m_dir.isValid());
        QVERIFY(AppProcess::setFolder(m_dir.path()));
        // The version check passes, so the login screen is free to use.
        QVERIFY(m_web.listen());
        m_web.setAnswer(200, "0.0.1");
        m_settings = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[endpoints]\nminimumAPKVersionUrl=%1/ds/api/system/bcminimumapkversion\n")
                       .arg(m_web.baseUrl())
                       .toUtf8());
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

    void drivesTheLoginScreen()
    {
        QProcess *app =
            start({QStringLiteral("--device"), QStringLiteral("phone"), QStringLiteral("--instance"),
                   QStringLiteral("driven"), QStringLiteral("--test-control"), QStringLiteral("driven")});
        QVERIFY(app->waitForStarted(10000));
        TestControlClient control(TestControlChannel::socketPath(QStringLiteral("driven")));
        QVERIFY2(control.connectToApp(), qPrintable(control.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(!m_web.requests().isEmpty(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(control.property(QStringLiteral("joinButton"), QStringLiteral("visible")),
                                  QJsonValue(true), 20000);

        // The participant's name field: a tap gives it the focus, the keys type into it.
        QVERIFY2(control.tap(QStringLiteral("userNameOrPassword")), qPrintable(control.lastError()));
        QVERIFY(control.type(QStringLiteral("Ada Løvelace 😀")));
        QCOMPARE(control.property(QStringLiteral("userNameOrPassword"), QStringLiteral("text")).toString(),
                 QStringLiteral("Ada Løvelace 😀"));

        // A tap at the middle of the host button's rectangle selects the host's role.
        QCOMPARE(control.property(QStringLiteral("hostButton"), QStringLiteral("selected")),
                 QJsonValue(false));
        const QRectF host = control.rect(QStringLiteral("hostButton"));
        QVERIFY(!host.isEmpty());
        QVERIFY(QRectF(0, 0, 480, 800).contains(host));
        QVERIFY(control.tap(QJsonArray{host.center().x(), host.center().y()}));
        QCOMPARE(control.property(QStringLiteral("hostButton"), QStringLiteral("selected")),
                 QJsonValue(true));
        QCOMPARE(control.property(QStringLiteral("participantButton"), QStringLiteral("selected")),
                 QJsonValue(false));

        // The grab is the window at the device's pixels; the login form is no blank picture.
        const QImage shot = control.grab();
        QCOMPARE(shot.size(), QSize(480, 800));
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 20)
            for (int x = 0; x < shot.width(); x += 20)
                colours.insert(shot.pixel(x, y));
        QVERIFY(colours.size() > 10);

        // Nothing is playing, nothing was copied.
        QCOMPARE(control.audioLevel(), 0.0);
        QCOMPARE(control.clipboard(), QString());

        // Wrong commands are answered, and the channel goes on.
        QVERIFY(!control.tap(QStringLiteral("noSuchWidget")));
        QVERIFY(control.lastError().contains(QLatin1String("noSuchWidget")));
        QVERIFY(
            control.property(QStringLiteral("hostButton"), QStringLiteral("noSuchProperty")).isUndefined());
        QVERIFY(!control.key(QStringLiteral("Home")));
        QVERIFY(!control.send({{QStringLiteral("cmd"), QStringLiteral("fly")}}).value("ok").toBool());

        // Back on the phone's login screen ends the app.
        QVERIFY(control.key(QStringLiteral("Back")));
        // Generous: a loaded machine can take long to tear the app down.
        // (waitForFinished is false for a run that has ended already.)
        if (app->state() != QProcess::NotRunning && !app->waitForFinished(60000)) {
            control.grab().save(m_dir.filePath(QStringLiteral("after-back.png")));
            QFAIL(qPrintable(QStringLiteral("Still running after Back; its window: %1")
                                 .arg(m_dir.filePath(QStringLiteral("after-back.png")))));
        }
        QCOMPARE(app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(app->exitCode(), 0);
    }

    void noSocketWithoutTheOption()
    {
        QProcess *app = start({QStringLiteral("--instance"), QStringLiteral("plain"),
                               QStringLiteral("--screenshot-dir"), m_dir.filePath(QStringLiteral("plain"))});
        QVERIFY(app->waitForStarted(10000));
        // Up and running once it wrote its first screenshot.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_dir.filePath(QStringLiteral("plain/plain-0001.png"))),
                                 20000);
        QVERIFY(QFileInfo::exists(LaunchChannel(QStringLiteral("plain")).socketPath()));
        QCOMPARE(QDir(runDir()).entryList({QStringLiteral("*.control")}, QDir::System | QDir::Files),
                 QStringList());
    }
};

QTEST_MAIN(tst_TestControl)
#include "tst_test_control.moc"
