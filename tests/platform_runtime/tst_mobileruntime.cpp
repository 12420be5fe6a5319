/*
 * Checks the single MobileRuntime instance: it holds invocations until someone listens, derives
 * its active state from a watched window, and records or passes on requests such as exit and
 * openUrl. The test functions share that instance, so init resets it before each of them.
 * Listeners are bound to local objects or spies and end with the function that made them.
 */
#include <QtTest>

#include "KerloVersion.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/runtime/RecordingUrlOpener.h"

#include <QWidget>

class tst_MobileRuntime : public QObject
{
    Q_OBJECT

private slots:
    void init() { MobileRuntime::instance()->resetForTest(); }

    void invocationsWaitForAListenerAndKeepTheirOrder()
    {
        auto *rt = MobileRuntime::instance();
        rt->postInvocation({"http://a/?token=1"});
        // An empty invocation counts as one too: it must arrive as the empty list in got[1].
        rt->postInvocation({});
        QTest::qWait(20); // nobody listens yet: nothing is lost
        QObject receiver;
        QList<QStringList> got;
        connect(rt, &MobileRuntime::invoked, &receiver, [&](const QStringList &a) { got << a; });
        QVERIFY(got.isEmpty()); // never inside connect
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 10000);
        QCOMPARE(got[0], QStringList({"http://a/?token=1"}));
        QCOMPARE(got[1], QStringList());
        rt->postInvocation({"second"});
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 3, 10000);
    }

    void activationFollowsHideMinimiseAndShowNotFocus()
    {
        auto *rt = MobileRuntime::instance();
        QWidget window;
        window.resize(200, 300);
        QSignalSpy activated(rt, &MobileRuntime::activated);
        QSignalSpy deactivated(rt, &MobileRuntime::deactivated);
        rt->watchWindow(&window);
        QVERIFY(!rt->isActive());
        window.show();
        // Checked right after show without waiting, so the signal has to be sent during the call.
        QCOMPARE(activated.size(), 1);

        // Another window taking the focus is no deactivation.
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        // Delivers what the focus change left pending, so that a late deactivation would still be
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(deactivated.size(), 0);

        window.setWindowState(Qt::WindowMinimized);
        QCOMPARE(deactivated.size(), 1);
        window.setWindowState(Qt::WindowNoState);
        // Restoring and showing together make one activation: the count goes from 1 to 2, not to
        // 3.
        window.show();
        QCOMPARE(activated.size(), 2);
        window.hide();
        QCOMPARE(deactivated.size(), 2);
        window.show();
        QCOMPARE(activated.size(), 3);

        rt->simulateDeactivate();
        // The signals mark changes of state, so the second call adds nothing: the count goes from
        // 2 to 3.
        rt->simulateDeactivate();
        QCOMPARE(deactivated.size(), 3);
        rt->simulateActivate();
        QCOMPARE(activated.size(), 4);
    }

    void recordsAndOpens()
    {
        auto *rt = MobileRuntime::instance();
        // Set before exit so that the call reports its code while the test process goes on.
        rt->setQuitsOnExit(false);
        QSignalSpy exitSpy(rt, &MobileRuntime::exitRequested);
        rt->exit(3);
        QCOMPARE(exitSpy.size(), 1);
        QCOMPARE(exitSpy.first().first().toInt(), 3);

        rt->setKeepAwake(true);
        QVERIFY(rt->keepAwake());
        rt->setOrientationLocked(true);
        QVERIFY(rt->orientationLocked());

        auto *opener = new RecordingUrlOpener;
        rt->setUrlOpener(opener);
        QVERIFY(rt->openUrl(QUrl("market://details?id=com.example.app")));
        QVERIFY(rt->openUrl(QUrl("https://example.com/a")));
        QVERIFY(!rt->openUrl(QUrl("file:///etc/passwd")));
        QVERIFY(!rt->openUrl(QUrl("javascript:alert(1)")));
        QVERIFY(!rt->openUrl(QUrl()));
        // Refused addresses must not reach the opener: of five calls, only the market and https
        // ones are in its list.
        QCOMPARE(opener->opened,
                 QList<QUrl>({QUrl("market://details?id=com.example.app"), QUrl("https://example.com/a")}));

        QCOMPARE(rt->applicationVersion(), QString(KERLO_APP_VERSION));
        rt->setApplicationVersionForTest("0.9");
        QCOMPARE(rt->applicationVersion(), QString("0.9"));

        rt->setClipboardText("https://x/broadcasts/broadcast.aspx?token=5");
        QCOMPARE(rt->clipboardText(), QString("https://x/broadcasts/broadcast.aspx?token=5"));
        // Fixed numbers, so the result must not depend on the screen the test runs on.
        QCOMPARE(rt->screenWidth(), 480);
        QCOMPARE(rt->screenDpi(), 240);
    }
};

QTEST_MAIN(tst_MobileRuntime)
#include "tst_mobileruntime.moc"
