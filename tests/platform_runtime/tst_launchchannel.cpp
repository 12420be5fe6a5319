/*
 * Tests how a later start hands its arguments to the first one, using this same executable as the
 * other process. main looks at KERLO_CHILD_INSTANCE: when it is set the process acts as a child
 * through runChild, otherwise it runs the tests. Parent and children meet in one temporary folder,
 * passed on in KERLO_CHILD_DIR, and the instance name picks the channel inside it. A child reports
 * back through its exit code and, when it serves, through its standard output.
 */
#include <QtTest>

#include "platform/runtime/LaunchChannel.h"
#include "platform/runtime/MobileRuntime.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Run as a second start: KERLO_CHILD_DIR and KERLO_CHILD_INSTANCE name the channel; the arguments
// after the program are the invocation. Exits with the start result.
static int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LaunchChannel::setDirectoryForTest(qEnvironmentVariable("KERLO_CHILD_DIR"));
    LaunchChannel channel(qEnvironmentVariable("KERLO_CHILD_INSTANCE"));
    // mid(1) drops the program path, so only the real arguments are handed over.
    const auto result = channel.start(app.arguments().mid(1), 10000);
    // Without KERLO_CHILD_SERVE even a child that became the listener leaves at once, with
    // Listening as its exit code.
    if (result == LaunchChannel::Listening && qEnvironmentVariableIsSet("KERLO_CHILD_SERVE")) {
        QObject::connect(&channel, &LaunchChannel::received, &app, [](const QStringList &a) {
            QTextStream(stdout) << a.join('|') << Qt::endl;
            QCoreApplication::exit(0);
        });
        // Qt::endl flushes, so the parent waiting on the pipe gets the word at once. The channel
        // already listens here, so a start made after reading it finds a server.
        QTextStream(stdout) << "listening" << Qt::endl;
        // Ends a child that nobody contacts within 30 seconds; code 9 differs from the 0 used
        // after a delivery.
        QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(9); });
        return app.exec();
    }
    return int(result);
}

class tst_LaunchChannel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    // Runs this executable as a child and returns its exit code, the number of its start result,
    // or -1 if it has not finished within 20 seconds. error is filled only when the child
    // finished.
    int secondStart(const QString &instance, const QStringList &args, QString *error = nullptr)
    {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("KERLO_CHILD_DIR", dir.path());
        env.insert("KERLO_CHILD_INSTANCE", instance);
        p.setProcessEnvironment(env);
        // The event loop must keep running: this process may be the one that answers.
        QSignalSpy finished(&p, &QProcess::finished);
        p.start(QCoreApplication::applicationFilePath(), args);
        if (!finished.wait(20000))
            return -1;
        if (error)
            *error = p.readAllStandardError();
        return p.exitCode();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        LaunchChannel::setDirectoryForTest(dir.path());
    }

    void secondStartHandsItsLinkToTheFirst()
    {
        LaunchChannel first("host");
        QCOMPARE(first.start({}), LaunchChannel::Listening);
        QSignalSpy received(&first, &LaunchChannel::received);
        QList<QStringList> invoked;
        // Ends the connection when the test returns. It is declared after invoked and so destroyed
        // before it, which means the lambda cannot write to a dead list through the longer-lived
        // runtime instance.
        QObject ctx;
        connect(MobileRuntime::instance(), &MobileRuntime::invoked, &ctx,
                [&](const QStringList &a) { invoked << a; });

        // The child blocks until this process answers, so run it asynchronously.
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("KERLO_CHILD_DIR", dir.path());
        env.insert("KERLO_CHILD_INSTANCE", "host");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"https://x/broadcast.aspx?token=42"});
        QVERIFY(received.wait(20000));
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), int(LaunchChannel::Forwarded));
        QCOMPARE(received.first().first().toStringList(), QStringList({"https://x/broadcast.aspx?token=42"}));
        QTRY_COMPARE_WITH_TIMEOUT(invoked.size(), 1, 10000);
        QCOMPARE(invoked.first(), QStringList({"https://x/broadcast.aspx?token=42"}));
    }

    void firstStartServesALaterOne()
    {
        QProcess server;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("KERLO_CHILD_DIR", dir.path());
        env.insert("KERLO_CHILD_INSTANCE", "audience");
        env.insert("KERLO_CHILD_SERVE", "1");
        server.setProcessEnvironment(env);
        server.start(QCoreApplication::applicationFilePath(), QStringList());
        QByteArray out;
        // The output may come in pieces, so they are collected until the word is complete. The
        // loop also ends when waitForReadyRead gives up, and the check below then fails.
        while (!out.contains("listening") && server.waitForReadyRead(20000))
            out += server.readAllStandardOutput();
        QVERIFY2(out.contains("listening"), server.readAllStandardError().constData());

        LaunchChannel second("audience");
        QCOMPARE(second.start({"link-1"}, 10000), LaunchChannel::Forwarded);
        QVERIFY(!second.isListening());
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), 0);
        QVERIFY(server.readAllStandardOutput().contains("link-1"));

        // Another instance name is a channel of its own.
        LaunchChannel other("audience2");
        QCOMPARE(other.start({}), LaunchChannel::Listening);
    }

    void staleSocketIsRemoved()
    {
        LaunchChannel channel("stale");
        const QByteArray path = QFile::encodeName(channel.socketPath());
        // A socket file with nobody behind it, as a crashed run leaves it.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // qstrncpy terminates within sun_path. A path too long for it would be cut short, and the
        // exists check below would fail.
        qstrncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path));
        // bind creates the file and close does not remove it. As listen was not called, nobody can
        // answer on it.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(channel.socketPath()));

        QCOMPARE(channel.start({}), LaunchChannel::Listening);
        QString error;
        // Listening alone would not show that the replaced socket works; a child that gets its
        // arguments through does.
        QCOMPARE(secondStart("stale", {"after-stale"}, &error), int(LaunchChannel::Forwarded));
    }

    void badMessagesAreDropped()
    {
        LaunchChannel channel("robust");
        channel.setForwardToRuntime(false);
        QCOMPARE(channel.start({}), LaunchChannel::Listening);
        QSignalSpy received(&channel, &LaunchChannel::received);
        // In turn: no JSON at all, an object instead of an array, an array of numbers instead of
        // strings, and an oversized message without a newline, for which waiting for the end of
        // the line would never finish.
        const QList<QByteArray> bad = {"not json\n", "{\"a\":1}\n", "[1,2]\n",
                                       QByteArray(LaunchChannel::kMaxMessageBytes + 10, '[')};
        for (const QByteArray &msg : bad) {
            QLocalSocket s;
            s.connectToServer(channel.socketPath());
            QVERIFY(s.waitForConnected(10000));
            s.write(msg);
            // The disconnect from the other side is the sign that the message has been dealt with,
            // so the zero count after the loop is not just an early look.
            QTRY_VERIFY_WITH_TIMEOUT(s.state() == QLocalSocket::UnconnectedState, 10000);
        }
        QCOMPARE(received.size(), 0);
        QCOMPARE(secondStart("robust", {"good"}), int(LaunchChannel::Forwarded));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);

        QVERIFY(QFileInfo::exists(channel.socketPath()));
        QVERIFY(QFileInfo(dir.path()).permissions() & QFile::ReadOwner);
        QVERIFY(!(QFileInfo(dir.path()).permissions() & QFile::ReadOther));
    }

    void invalidInstanceFails()
    {
        // Used as a file name, this would point outside the channel folder. The constructor
        // accepts it, and start reports the failure.
        LaunchChannel channel("../escape");
        QCOMPARE(channel.start({}), LaunchChannel::Failed);
        QVERIFY(!channel.errorString().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // Has to come before the application object below: runChild creates its own, and a process may
    // have only one.
    if (qEnvironmentVariableIsSet("KERLO_CHILD_INSTANCE"))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_LaunchChannel tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_launchchannel.moc"
