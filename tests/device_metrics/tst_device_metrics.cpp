/*
 * Checks how a screen's width, height and dpi become a device class, a scale factor and a state
 * name. The table-driven test passes the numbers straight to classify(), while the other one
 * changes the state in ApplicationCache step by step and reads current() after each change. That
 * state is shared by the whole process, so it is reset after every test function and data row.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"

class tst_DeviceMetrics : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ApplicationCache::resetForTest(); }

    // The class and scale factor of a screen, and the state name and sizes that follow.
    void classify_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<double>("scaleFactor");
        QTest::addColumn<QString>("state");
        QTest::newRow("phone") << 480 << 800 << 240 << "phone" << 1.0 << "phone";
        QTest::newRow("480 dpi phone") << 960 << 1600 << 480 << "phone" << 1.5 << "phone480";
        // Only the 1.5 factor has a state name of its own; at 2.0 the name is plain "phone" again.
        QTest::newRow("640 dpi phone") << 1280 << 2133 << 640 << "phone" << 2.0 << "phone";
        QTest::newRow("tablet") << 1280 << 800 << 160 << "tablet" << 1.0 << "tablet";
        QTest::newRow("tablet at 480 dpi") << 2560 << 1600 << 480 << "tablet" << 1.0 << "tablet";
        // 5.495 inches rounds to 5.50: a tablet; 5.494 rounds to 5.49: a phone.
        QTest::newRow("just a tablet") << 5495 << 0 << 1000 << "tablet" << 1.0 << "tablet";
        QTest::newRow("just a phone") << 5494 << 0 << 1000 << "phone" << 1.0 << "phone";
        // With 0 dpi no size in inches can be worked out, and the screen has to come out as an
        // unscaled phone.
        QTest::newRow("no dpi") << 4000 << 3000 << 0 << "phone" << 1.0 << "phone";
    }
    void classify()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(QString, deviceType);
        QFETCH(double, scaleFactor);
        QFETCH(QString, state);
        const DeviceMetrics m = DeviceMetrics::classify(width, height, dpi);
        QCOMPARE(m.deviceType(), deviceType);
        QCOMPARE(m.scaleFactor(), scaleFactor);
        QCOMPARE(m.stateName(), state);
        QCOMPARE(m.isTablet(), deviceType == AppConstants::DEVICE_TYPE_TABLET);
        // At 1.5, 17 scales to 25.5: scaledInt() rounds it to 26, while fontSize() keeps the
        // fraction.
        QCOMPARE(m.scaledInt(17), qRound(17 * scaleFactor));
        QCOMPARE(m.fontSize(17), 17 * scaleFactor);
    }

    // current() reads the configuration record and the application-wide state at each call.
    void currentFollowsTheApplicationState()
    {
        // Holds only while no earlier test has left a configuration behind, which cleanup() sees
        // to.
        QCOMPARE(DeviceMetrics::current().stateName(), DeviceMetrics::PHONE); // no configuration yet
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        ApplicationCache::setScaleFactor(AppConstants::SCALE_FACTOR_DPI480);
        QCOMPARE(DeviceMetrics::current().stateName(), DeviceMetrics::PHONE480);
        QCOMPARE(DeviceMetrics::current().scaled(30), 45.0);
        // The 1.5 factor is still set here, so this also shows that the tablet class wins over it
        // in the state name.
        ApplicationCache::configuration()->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        QVERIFY(DeviceMetrics::current().isTablet());
        QCOMPARE(DeviceMetrics::current().stateName(), DeviceMetrics::TABLET);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceMetrics)
#include "tst_device_metrics.moc"
