/*
 * Builds the real main window once and checks that it has a title.
 */
#include <QtTest>

#include "KerloBroadcasterAndroid.h"

class tst_Smoke : public QObject
{
    Q_OBJECT
private slots:
    void createsMainWindow()
    {
        KerloBroadcasterAndroid app;
        QVERIFY(!app.windowTitle().isEmpty());
    }
};

QTEST_MAIN(tst_Smoke)
#include "tst_smoke.moc"
