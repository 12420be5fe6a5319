/*
 * Starts the web service, the streaming server and the app as child processes, one per data row,
 * and sends each a termination signal. All rows share one temporary folder and the settings file
 * that initTestCase writes there before the first row. A row waits for proof that its program is
 * running, a line on standard output or a first screenshot, then signals it and checks how it
 * ended.
 */
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

// Each program, once running, ends on SIGTERM or SIGINT as on a normal quit: a normal exit with
// code 0, so its destructors ran (and under the sanitizer build, its leak check found nothing).
class tst_Shutdown : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_settings;

    static QString binary(const char *relative) { return QStringLiteral(KERLO_BINARY_DIR "/") + relative; }

    // Reads standard output until a line holds the text; false when the process ends first.
    static bool waitForOutput(QProcess &process, const QByteArray &text, int timeoutMs)
    {
        // Output is accumulated, so a text split over two reads is still found.
        QByteArray seen;
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            seen += process.readAllStandardOutput();
            if (seen.contains(text))
                return true;
            // Checked after the read, so a text printed just before the process ended still
            // counts.
            if (process.state() == QProcess::NotRunning)
                return false;
            // Short waits let the loop look at the deadline and the process state again even when
            // nothing is printed.
            process.waitForReadyRead(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("settings.ini"));
        // The local file closes when this function returns, so the settings are on disk before a
        // program reads them.
        QFile file(m_settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Port 0 everywhere; the app's version check goes to a closed port and its alert waits.
        QTextStream(&file) << "[endpoints]\nminimumAPKVersionUrl=http://127.0.0.1:1/v\n"
                           << "[web]\naddress=127.0.0.1\naccountPort=0\nbroadcastPort=0\n"
                           << "database=" << m_dir.filePath(QStringLiteral("web.sqlite")) << "\n"
                           << "documentLibrary=" << m_dir.filePath(QStringLiteral("library")) << "\n"
                           << "[streaming]\naddress=127.0.0.1\nport=0\n"
                           << "[secrets]\nsessionSecret=shutdown-test-secret-0123456789abcdef\n";
    }

    void endsCleanlyOnSignal_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("signal");
        // Three programs with two signals each give six rows.
        for (const char *program : {"web", "streaming", "app"}) {
            QTest::addRow("%s SIGTERM", program) << QString::fromLatin1(program) << int(SIGTERM);
            QTest::addRow("%s SIGINT", program) << QString::fromLatin1(program) << int(SIGINT);
        }
    }

    void endsCleanlyOnSignal()
    {
        QFETCH(QString, program);
        QFETCH(int, signal);
        QProcess process;
        // Only standard error is forwarded to the test's own output; standard output stays
        // readable for waitForOutput.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QStringList settings{QStringLiteral("--settings"), m_settings};
        if (program == QLatin1String("web")) {
            process.setProcessEnvironment(env);
            process.start(binary("server/web/broadcast-web-service"), settings);
            QVERIFY2(waitForOutput(process, "listening:", 60000), "the web service did not start");
        } else if (program == QLatin1String("streaming")) {
            process.setProcessEnvironment(env);
            process.start(binary("server/streaming/broadcast-streaming-server"), settings);
            QVERIFY2(waitForOutput(process, "listening on", 60000), "the streaming server did not start");
        } else {
            // Its own folders; the first screenshot shows the event loop runs.
            const QString home = m_dir.filePath(QTest::currentDataTag());
            QVERIFY(QDir().mkpath(home + QStringLiteral("/run")));
            // The runtime directory must belong to its user alone, and mkpath leaves the
            // permissions to the umask.
            QFile::setPermissions(home + QStringLiteral("/run"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
            env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
            process.setProcessEnvironment(env);
            const QString shots = home + QStringLiteral("/shots");
            process.start(binary("src/kerlo-broadcaster"),
                          settings + QStringList{QStringLiteral("--instance"), QStringLiteral("shutdown"),
                                                 QStringLiteral("--screenshot-dir"), shots});
            QVERIFY(process.waitForStarted(10000));
            QTRY_VERIFY_WITH_TIMEOUT(!QDir(shots).entryList({QStringLiteral("*.png")}).isEmpty(), 60000);
        }
        // A process that has ended reports the id 0, and kill with 0 would signal the test's own
        // process group.
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(60000));
        // A program that the signal itself terminates, having no handler for it, is reported as
        // CrashExit and fails here.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"
