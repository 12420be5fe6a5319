// scripts/demo's played meeting, run headless (Xvfb) on its own demo folder and ports: it plays
// through, and each step leaves a screenshot of the whole screen and of each window that shows
// something.
#include <QtTest>

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/AppProcess.h"
#include "support/TestPorts.h"

namespace {
// Stretches both the deadline of a step and that of the whole run by the same factor.
constexpr int kSlow = kAppProcessSlowness;

// These are the file name parts the driver gives its screenshots, number included. A step that is
// added, renamed or moved in the meeting has to change here too, or its pictures are looked for
// under the wrong name.
const QStringList kSteps{"01-sign-in",          "02-stand-by", "03-start",
                         "04-candidate-on-air", "05-chat",     "06-deck",
                         "07-deck-paged",       "08-video",    "09-stop"};

// A picture that shows something: more than a handful of colours over a grid of samples.
int colourCount(const QImage &image)
{
    // Every seventh pixel each way is enough: a 480x800 window gives 69 x 115 = 7935 samples. An
    // image of one colour counts 1, and a null image, having no rows, counts 0.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}
} // namespace

class tst_DemoMeeting : public QObject
{
    Q_OBJECT
private slots:
    void playsAndShootsEachStep()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed (scripts/install-deps installs it)");
        // Removed with everything in it when the test ends, unless logs() has switched that off.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One port each for the account, web and streaming services, so that the run does not meet
        // a demo already using the usual ones.
        const QList<quint16> ports = reserveTestPorts(3);
        QCOMPARE(ports.size(), 3);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these the apps cannot pick up the desktop or session bus of whoever runs the
        // test.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("KERLO_DEMO_PREBUILT"), QStringLiteral("1"));
        env.insert(QStringLiteral("KERLO_BUILD_DIR"), QStringLiteral(KERLO_BINARY_DIR));
        env.insert(QStringLiteral("KERLO_DEMO_DIR"), dir.path());
        env.insert(QStringLiteral("KERLO_DEMO_ACCOUNT_PORT"), QString::number(ports[0]));
        env.insert(QStringLiteral("KERLO_DEMO_WEB_PORT"), QString::number(ports[1]));
        env.insert(QStringLiteral("KERLO_DEMO_STREAMING_PORT"), QString::number(ports[2]));
        env.insert(QStringLiteral("KERLO_DEMO_STEP_TIMEOUT"), QString::number(60 * kSlow));
        QProcess demo;
        demo.setProcessEnvironment(env);
        // Both channels land in one output, so the driver's error lines are there for logs() to
        // quote.
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(QStringLiteral("bash"), {QStringLiteral(KERLO_SOURCE_DIR "/scripts/demo"),
                                            QStringLiteral("--exit-after-meeting")});
        QVERIFY(demo.waitForStarted());
        // Each step has a deadline of its own in the driver; this one only keeps a hung run from
        // outliving the test.
        const bool ended = QTest::qWaitFor([&] { return demo.state() == QProcess::NotRunning; },
                                           (9 * 60 - 30) * 1000 * kSlow);
        const QString output = QString::fromLocal8Bit(demo.readAll());
        // terminate() is a request that the script can act on, and it gets 20 seconds to end
        // before the test goes on to report.
        if (!ended) {
            demo.terminate();
            demo.waitForFinished(20000);
        }
        // Gathers the end of the script's output and of each log for a failure message; a log that
        // cannot be opened is left out.
        const auto logs = [&] {
            QString text = output.right(4000);
            for (const char *log : {"meeting.log", "app-host.log", "app-candidate.log", "app-audience.log"}) {
                QFile file(QDir(dir.path()).filePath(QLatin1String(log)));
                if (file.open(QIODevice::ReadOnly))
                    text += QStringLiteral("\n--- %1:\n").arg(QLatin1String(log)) +
                            QString::fromLocal8Bit(file.readAll().right(3000));
            }
            // The message names this folder, so it has to outlive the test.
            dir.setAutoRemove(false);
            return text + QStringLiteral("\n(kept in %1)").arg(dir.path());
        };
        // An exit code means something only after a normal exit, hence the check of the exit
        // status before it.
        QVERIFY2(ended && demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0,
                 qPrintable(logs()));
        // The driver prints its screenshot folder; finding it below the temporary directory shows
        // that the run used this folder and not a default one.
        QVERIFY2(output.contains(QDir(dir.path()).filePath(QStringLiteral("screenshots"))),
                 qPrintable(logs()));

        const QDir shots(QDir(dir.path()).filePath(QStringLiteral("screenshots")));
        // The three windows take 1280 + 480 + 480 = 2240 of the screen's 2320 pixels in width and
        // 800 of its 928 in height; the rest is left for gaps and captions.
        const QList<QPair<QString, QSize>> windows{{"screen", QSize(2320, 928)},
                                                   {"host", QSize(1280, 800)},
                                                   {"candidate", QSize(480, 800)},
                                                   {"audience", QSize(480, 800)}};
        // Nine steps with four pictures each make 36 files. A missing or unreadable file loads as
        // a null image.
        for (const QString &step : kSteps) {
            for (const auto &window : windows) {
                const QString file = shots.filePath(step + QLatin1Char('-') + window.first + ".png");
                const QImage image(file);
                QVERIFY2(!image.isNull(), qPrintable(file + " is missing\n" + logs()));
                QCOMPARE(image.size(), window.second);
                QVERIFY2(colourCount(image) > 8, qPrintable(file + " is blank"));
            }
        }
    }
};

// The windows belong to child processes and QImage needs no GUI application, so the test itself
// runs without a display.
QTEST_GUILESS_MAIN(tst_DemoMeeting)
#include "tst_demo_meeting.moc"
