/*
 * Checks how a device description becomes a pixel size, a density and a Qt scale factor, and how
 * the command line is read. The scale has to be set before a QApplication exists, so the window
 * test starts this same executable again with KERLO_SCALED_WINDOW set; main then runs a small
 * program that prints the pixel size of its window, and the parent compares that text.
 * Table-driven slots take their rows from the _data slot of the same name. Scale factor and
 * current profile are process-wide, so the slot that changes them puts them back.
 */
#include <QtTest>

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DeviceProfile.h"

#include <QApplication>
#include <QWidget>

// As main does it: the profile before the QApplication, then a window of the logical size.
// Prints the size the window grabs at, in device pixels.
static int runScaledWindow(int argc, char **argv)
{
    // Qt reads QT_SCALE_FACTOR while the application object is being built, so a later call would
    // have no effect on the window.
    DeviceProfile::applyBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(DeviceProfile::current().logicalSize());
    window.show();
    // grab() returns a pixmap measured in device pixels: the tablet's logical 1920x1200 at a scale
    // of 0.666667 comes out as 1280x800.
    const QSize grabbed = window.grab().size();
    QTextStream(stdout) << grabbed.width() << "x" << grabbed.height() << Qt::endl;
    return 0;
}

class tst_DeviceProfile : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::newRow("phone") << "phone" << true << 480 << 800 << 240;
        QTest::newRow("tablet") << "Tablet" << true << 1280 << 800 << 160;
        QTest::newRow("custom") << "960x1280@480" << true << 960 << 1280 << 480;
        QTest::newRow("spaces, capital X") << " 600X1024@160 " << true << 600 << 1024 << 160;
        // From here on the specs must be refused. Their zeros are not compared, as parse() returns
        // before it fetches them.
        QTest::newRow("empty") << "" << false << 0 << 0 << 0;
        QTest::newRow("no dpi") << "480x800" << false << 0 << 0 << 0;
        QTest::newRow("zero width") << "0x800@240" << false << 0 << 0 << 0;
        // The density divides the pixel size to get the logical size, so zero has to be refused
        // here.
        QTest::newRow("zero dpi") << "480x800@0" << false << 0 << 0 << 0;
        QTest::newRow("negative") << "-480x800@240" << false << 0 << 0 << 0;
        QTest::newRow("huge") << "99999x800@240" << false << 0 << 0 << 0;
        // The number does not fit a 32-bit int and must lead to a refusal, not to a wrapped
        // density.
        QTest::newRow("overflowing digits") << "480x800@99999999999" << false << 0 << 0 << 0;
        QTest::newRow("trailing junk") << "480x800@240x" << false << 0 << 0 << 0;
        // 59 and 961 are both refused while 160, 240 and 480 pass above, so the density is bounded
        // at both ends.
        QTest::newRow("dpi too low") << "480x800@59" << false << 0 << 0 << 0;
        QTest::newRow("dpi too high") << "480x800@961" << false << 0 << 0 << 0;
        QTest::newRow("unknown name") << "watch" << false << 0 << 0 << 0;
    }
    void parse()
    {
        QFETCH(QString, spec);
        QFETCH(bool, ok);
        const auto p = DeviceProfile::parse(spec);
        // A refused spec gives an empty optional, so p may be read only after the return below has
        // dealt with that case.
        QCOMPARE(p.has_value(), ok);
        if (!ok)
            return;
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QCOMPARE(p->width, width);
        QCOMPARE(p->height, height);
        QCOMPARE(p->dpi, dpi);
    }

    // The expected scale is dpi / 240 and the logical size is the pixel size divided by it. For
    // the tablet 160 / 240 = 0.666667, so 1280x800 becomes 1920x1200; for 960x1280@480 the scale
    // is 2 and the logical size 480x640.
    void applyBeforeApplicationSetsTheScaleFactor_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("scale");
        QTest::addColumn<QSize>("logical");
        QTest::newRow("default") << QStringList{} << true << QByteArray("1") << QSize(480, 800);
        QTest::newRow("tablet") << QStringList{"--device", "tablet"} << true << QByteArray("0.666667")
                                << QSize(1920, 1200);
        QTest::newRow("equals form") << QStringList{"--device=960x1280@480"} << true << QByteArray("2")
                                     << QSize(480, 640);
        // A refused spec returns false but still leaves a usable profile, the default 480x800 at
        // scale 1. The same holds when the value is missing.
        QTest::newRow("bad spec") << QStringList{"--device", "big"} << false << QByteArray("1")
                                  << QSize(480, 800);
        QTest::newRow("missing value")
            << QStringList{"--device"} << false << QByteArray("1") << QSize(480, 800);
    }
    void applyBeforeApplicationSetsTheScaleFactor()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QFETCH(QByteArray, scale);
        QFETCH(QSize, logical);
        // The call under test writes this variable in the test process itself, so the old value is
        // kept for the end of the slot.
        const QByteArray saved = qgetenv("QT_SCALE_FACTOR");
        // Owns the bytes that the argv pointers refer to, so it has to outlive the call.
        QList<QByteArray> storage{"app"};
        for (const QString &a : args)
            storage << a.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &b : storage)
            argv.push_back(b.data());
        // As in a real main, argv ends with a null pointer that is not counted. The count is
        // therefore taken from storage: 3 for "--device tablet", with 4 entries in argv.
        argv.push_back(nullptr);
        QCOMPARE(DeviceProfile::applyBeforeApplication(int(storage.size()), argv.data()), ok);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), scale);
        QCOMPARE(DeviceProfile::current().logicalSize(), logical);
        qputenv("QT_SCALE_FACTOR", saved);
        // The current profile is shared by the whole process; without this the next row would
        // start from the device of this one.
        DeviceProfile::setCurrent(DeviceProfile());
    }

    void windowShowsTheDevicesPixelSize_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("pixels");
        QTest::newRow("phone") << "phone"
                               << "480x800";
        QTest::newRow("tablet") << "tablet"
                                << "1280x800";
        // Logical 480x640 at scale 2 has to give the device's 960x1280 pixels again.
        QTest::newRow("480 dpi") << "960x1280@480"
                                 << "960x1280";
    }
    void windowShowsTheDevicesPixelSize()
    {
        QFETCH(QString, device);
        QFETCH(QString, pixels);
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        // Makes the child's main open the window instead of running the tests, which would start
        // children of their own.
        env.insert("KERLO_SCALED_WINDOW", "1");
        // Lets the child run on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // An inherited factor must not mix with the one that the child works out from --device.
        env.remove("QT_SCALE_FACTOR");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--device", device});
        // Also false if the child could not be started at all.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), pixels);
    }

    // A non-empty error is a fragment that the message must contain, and the other columns are
    // then ignored. An empty one means that the line must parse.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain start") << QStringList{} << ""
                                     << "default"
                                     << "";
        QTest::newRow("positional link")
            << QStringList{"--instance", "host_1", "https://x/broadcast.aspx?token=12"} << ""
            << "host_1"
            << "https://x/broadcast.aspx?token=12";
        QTest::newRow("option wins over positional")
            << QStringList{"--launch-link=http://a?token=1", "http://b?token=2"} << ""
            << "default"
            << "http://a?token=1";
        // Instance names are restricted: a path, a space and a length of 41 characters are each
        // refused.
        QTest::newRow("path in instance") << QStringList{"--instance", "../etc"} << "Invalid instance"
                                          << ""
                                          << "";
        QTest::newRow("space in instance") << QStringList{"--instance", "a b"} << "Invalid instance"
                                           << ""
                                           << "";
        QTest::newRow("long instance") << QStringList{"--instance", QString(41, 'a')} << "Invalid instance"
                                       << ""
                                       << "";
        // The same spec without a density that DeviceProfile::parse refuses in the table above.
        QTest::newRow("bad device") << QStringList{"--device", "480x800"} << "Invalid device"
                                    << ""
                                    << "";
        QTest::newRow("bad interval") << QStringList{"--screenshot-interval", "-1"} << "Invalid screenshot"
                                      << ""
                                      << "";
        // Here and in the next row the fragment is the option's own name, so the message has to
        // tell which option was wrong.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "frobnicate"
                                        << ""
                                        << "";
        QTest::newRow("missing value") << QStringList{"--settings"} << "settings"
                                       << ""
                                       << "";
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        QFETCH(QString, instance);
        QFETCH(QString, link);
        // The first entry takes the place of the program name, as in argv, and must not be read as
        // a link.
        const CommandLine cl = CommandLine::parse(QStringList{"kerlo-broadcaster"} + args);
        if (!error.isEmpty()) {
            QVERIFY(!cl.isValid());
            QVERIFY2(cl.errorString().contains(error), qPrintable(cl.errorString()));
            return;
        }
        QVERIFY2(cl.isValid(), qPrintable(cl.errorString()));
        QCOMPARE(cl.instance(), instance);
        QCOMPARE(cl.launchLink(), link);
        // Only the link is passed on, whichever way it was given, and none of the options: the
        // "positional link" row yields a list with that link and without --instance host_1.
        QCOMPARE(cl.invocationArguments(), link.isEmpty() ? QStringList() : QStringList{link});
    }

    // Several options on one line: each value must reach its own getter, and the interval must
    // keep its fraction.
    void commandLineOptions()
    {
        const CommandLine cl = CommandLine::parse({"app", "--settings", "/tmp/s.ini", "--device", "tablet",
                                                   "--screenshot-dir", "/tmp/shots", "--screenshot-interval",
                                                   "2.5", "--cameras", "pattern,pattern"});
        QVERIFY2(cl.isValid(), qPrintable(cl.errorString()));
        QCOMPARE(cl.settingsFile(), QString("/tmp/s.ini"));
        QCOMPARE(cl.deviceSpec(), QString("tablet"));
        QCOMPARE(cl.screenshotDir(), QString("/tmp/shots"));
        QCOMPARE(cl.screenshotInterval(), 2.5);
        QCOMPARE(cl.cameras(), QString("pattern,pattern"));
    }
};

int main(int argc, char **argv)
{
    // Has to come before any application object: runScaledWindow builds its own QApplication, a
    // process may hold only one, and the scale must be set before it.
    if (qEnvironmentVariableIsSet("KERLO_SCALED_WINDOW"))
        return runScaledWindow(argc, argv);
    // The slots open no window in this process, so a core application is enough; it also supplies
    // the path used to start the child.
    QCoreApplication app(argc, argv);
    tst_DeviceProfile tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_deviceprofile.moc"
