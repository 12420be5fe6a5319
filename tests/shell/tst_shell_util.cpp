/*
 * Checks helper functions and event classes of the shell: turning numbers and text into dates,
 * placing pop-ups by fractions of a parent, posting a changed flag to a server, requesting an exit
 * and cloning events. A fresh configuration is installed before a test because pop-up placement
 * takes the device type from it and the request its base address. The request tests talk to a
 * small HTTP server run by the test itself, so they poll, which keeps the event loop turning for
 * both ends. Table-driven tests take their rows from the function of the same name ending in
 * _data.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/BroadcastTerminateEvent.h"
#include "broadcaster/event/ConfirmEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/MobileRuntime.h"
#include "support/TestHttpServer.h"

#include <QWidget>

#include <memory>

// Date parsers, pop-up sizing, the property update request, exiting and the shell events.
class tst_ShellUtil : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AppSettings::resetForTest();
        ApplicationCache::resetForTest();
        ApplicationCache::setConfiguration(new BroadcasterConfig);
    }

    // The number is milliseconds since the epoch in UTC, and an offset behind it does not shift
    // the result: +0200, -0500 and no offset all give the same instant.
    void parseJasonDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms"); // -2: invalid date
        QTest::newRow("with + offset") << "/Date(1700000000123+0200)/" << qint64(1700000000123);
        QTest::newRow("without offset") << "/Date(1700000000123)/" << qint64(1700000000123);
        QTest::newRow("with - offset") << "/Date(1700000000123-0500)/" << qint64(1700000000123);
        // The first minus is the sign and only the second starts the offset, so the search for an
        // offset has to skip the first character.
        QTest::newRow("negative with - offset") << "/Date(-1000-0500)/" << qint64(-1000);
        QTest::newRow("not a number") << "/Date(abc+0100)/" << qint64(-2);
        QTest::newRow("empty number") << "/Date()/" << qint64(-2);
        QTest::newRow("no parentheses") << "2024-01-01" << qint64(-2);
        // Both parentheses are there but in the wrong order, so finding them is not enough; their
        // positions have to be compared.
        QTest::newRow("closing before opening") << ")1000(" << qint64(-2);
        // The number has more digits than the 19 a qint64 can hold, so it is refused and not
        // wrapped round.
        QTest::newRow("too large") << "/Date(99999999999999999999999)/" << qint64(-2);
    }

    void parseJasonDate()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        const QDateTime date = AppUtil::parseJasonDate(text);
        if (ms == -2) {
            QVERIFY(!date.isValid());
        } else {
            QVERIFY(date.isValid());
            QCOMPARE(date.toMSecsSinceEpoch(), ms);
            QCOMPARE(date.timeSpec(), Qt::UTC);
        }
    }

    // Missing text means the current time, for a null string as well as an empty one, while
    // malformed text gives an invalid date. Callers have to keep the two apart.
    void parseJasonDateOfNothingIsNow()
    {
        for (const QString &text : {QString(), QStringLiteral("")}) {
            const QDateTime date = AppUtil::parseJasonDate(text);
            QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) < 60);
        }
    }

    // Zero stands for no date here, but negative values are real ones: -1 is the last millisecond
    // before the epoch. NaN, infinity and 1e300 have no qint64 equivalent, and C++ leaves such a
    // conversion undefined, so they must be caught before the cast.
    void parseDateInMilliSecs()
    {
        QVERIFY(!AppUtil::parseDateInMilliSecs(0).isValid());
        QVERIFY(!AppUtil::parseDateInMilliSecs(qQNaN()).isValid());
        QVERIFY(!AppUtil::parseDateInMilliSecs(qInf()).isValid());
        QVERIFY(!AppUtil::parseDateInMilliSecs(1e300).isValid());
        QCOMPARE(AppUtil::parseDateInMilliSecs(-1),
                 QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()).addMSecs(-1));
        // The fraction is cut off; rounding would give a value ending in 124.
        QCOMPARE(AppUtil::parseDateInMilliSecs(1700000000123.9).toMSecsSinceEpoch(), qint64(1700000000123));
    }

    // The position is in the parent's coordinates, so a full-size pop-up sits at 0, 0. Without
    // fractions the pop-up gets 0.8 of the width and 0.2 of the height: 480 * 0.8 = 384, with (480
    // - 384) / 2 = 48 left on either side.
    void centerFractionsOfTheParent()
    {
        QWidget parent;
        parent.resize(480, 800);
        parent.move(100, 100); // the parent's own position never counts
        QWidget popUp;
        AppUtil::center(&popUp, &parent, 1, 1);
        QCOMPARE(popUp.geometry(), QRect(0, 0, 480, 800));
        AppUtil::center(&popUp, &parent);
        QCOMPARE(popUp.geometry(), QRect(48, 320, 384, 160));
    }

    // The height is always a fifth of the stage. The width is a fifth on a landscape tablet, two
    // fifths on a portrait one and four fifths on a phone either way round. For 800 by 1280 on a
    // tablet that gives 320 by 256 at (800 - 320) / 2 = 240 and (1280 - 256) / 2 = 512.
    void centerMobilePopup_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("tablet landscape") << "tablet" << QSize(1280, 800) << QRect(512, 320, 256, 160);
        // Equal sides take the landscape branch, so the width is 1000 * 0.2 = 200 and not 400.
        QTest::newRow("tablet square is landscape")
            << "tablet" << QSize(1000, 1000) << QRect(400, 400, 200, 200);
        QTest::newRow("tablet portrait") << "tablet" << QSize(800, 1280) << QRect(240, 512, 320, 256);
        QTest::newRow("phone portrait") << "phone" << QSize(480, 800) << QRect(48, 320, 384, 160);
        QTest::newRow("phone landscape") << "phone" << QSize(800, 480) << QRect(80, 192, 640, 96);
    }

    void centerMobilePopup()
    {
        QFETCH(QString, device);
        QFETCH(QSize, stage);
        QFETCH(QRect, expected);
        ApplicationCache::configuration()->setDeviceType(device);
        QWidget window;
        window.resize(stage);
        // The view fills its window, so the expected rectangles hold whichever of the two is
        // measured.
        QWidget view(&window);
        view.resize(stage);
        QWidget popUp;
        AppUtil::centerMobilePopup(&popUp, &view);
        QCOMPARE(popUp.geometry(), expected);
    }

    // Any answer from 200 to 299 counts as done and others as failures, whatever the body says.
    void propertyUpdateRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("completed");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("299") << 299 << true;
        QTest::newRow("403 refused") << 403 << false;
        QTest::newRow("500") << 500 << false;
        // A redirect that names no target cannot be followed, so it has to end in the failure
        // handler and not leave the caller waiting.
        QTest::newRow("302 without location") << 302 << false;
    }

    void propertyUpdateRequest()
    {
        QFETCH(int, status);
        QFETCH(bool, completed);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setAnswer(status, "whatever");
        // The property name is appended straight to this address, so it has to end in a slash.
        ApplicationCache::configuration()->updatePropertyUrl =
            server.baseUrl() + QStringLiteral("/API/Broadcast/77/");
        int completions = 0;
        QStringList failures;
        AppUtil::updateBooleanPropertyRemotely(
            QStringLiteral("allowPublicChats"), false, [&]() { ++completions; },
            [&](const QString &error) { failures << error; });
        // Waits for the sum of both counters, so a call to the wrong handler ends the wait too and
        // shows up in the next comparison instead of as a timeout.
        QTRY_COMPARE_WITH_TIMEOUT(completions + failures.size(), 1, 15000);
        QCOMPARE(completions, completed ? 1 : 0);
        QCOMPARE(server.requests().size(), 1);
        const TestHttpServer::Request &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/API/Broadcast/77/allowPublicChats"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("value=false"));
        // Handlers run once only.
        QTest::qWait(50);
        QCOMPARE(completions + failures.size(), 1);
    }

    void propertyUpdateTrueAndUnreachable()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        ApplicationCache::configuration()->updatePropertyUrl = server.baseUrl() + QStringLiteral("/p/");
        bool done = false;
        AppUtil::updateBooleanPropertyRemotely(
            QStringLiteral("allowPublicAttendeeList"), true, [&]() { done = true; }, [](const QString &) {});
        // The handler writes to a local variable by reference, so the test must not move on before
        // the answer has come.
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
        QCOMPARE(server.requests().first().body, QByteArray("value=true"));
        QCOMPARE(server.requests().first().path, QByteArray("/p/allowPublicAttendeeList"));

        // A port where nobody listens: an I/O error.
        QTcpServer probe;
        // Port 0 lets the system choose a free port. The number has to be read before close(),
        // after which the server no longer reports one.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        ApplicationCache::configuration()->updatePropertyUrl =
            QStringLiteral("http://127.0.0.1:%1/p/").arg(port);
        QString failure;
        bool completed = false;
        AppUtil::updateBooleanPropertyRemotely(
            QStringLiteral("allowPublicChats"), true, [&]() { completed = true; },
            [&](const QString &error) { failure = error; });
        // The wait ends on the error text, so the failure handler has to be given a non-empty one.
        QTRY_VERIFY_WITH_TIMEOUT(!failure.isEmpty(), 15000);
        QVERIFY(!completed);
    }

    void exitAppIgnoresItsArgumentAndIsObservable()
    {
        // With quitting switched off, a request shows only as a signal and the test process lives
        // on to count it.
        MobileRuntime::instance()->setQuitsOnExit(false);
        QSignalSpy spy(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        // The three ways to call it, with nothing, with an event or with a value, have the same
        // effect, so it can serve directly as a handler for different kinds of notice.
        AppUtil::exitApp();
        ConfirmEvent event;
        AppUtil::exitApp(event);
        AppUtil::exitApp(QVariant(true));
        QCOMPARE(spy.count(), 3);
    }

    // clone() is called through the base class, so a copy keeps its subclass and extra data only
    // where the subclass overrides it. Type and the two flags must survive in either case.
    void eventsAndTheirCopies()
    {
        struct Expected
        {
            // A plain pointer, owned by nobody until the loop below hands it to a unique_ptr.
            UiEvent *event;
            QString type;
            bool bubbles;
        };
        const QList<Expected> cases = {
            {new LoginEvent, QStringLiteral("login"), true},
            {new BroadcastStartEvent, QStringLiteral("broadcast starts"), true},
            {new BroadcastTerminateEvent, QStringLiteral("broadcast terminates"), true},
            {new PhoneHostQuitEvent, QStringLiteral("phone host quit"), true},
            {new ConfirmEvent, QStringLiteral("confirm"), false},
            {new BroadcastStatusChangeEvent(2), QStringLiteral("broadcast status changed"), true},
            {new AssetEvent, QStringLiteral("asset"), true},
        };
        for (const Expected &c : cases) {
            std::unique_ptr<UiEvent> event(c.event);
            std::unique_ptr<UiEvent> copy(event->clone());
            QCOMPARE(event->type(), c.type);
            QCOMPARE(event->bubbles(), c.bubbles);
            QVERIFY(!event->cancelable());
            QCOMPARE(copy->type(), c.type);
            QCOMPARE(copy->bubbles(), c.bubbles);
        }

        // The code is data of the subclass, so it survives only if the copy is made there and
        // takes the code along.
        BroadcastStatusChangeEvent status(BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_STOP);
        std::unique_ptr<UiEvent> statusCopy(status.clone());
        QCOMPARE(dynamic_cast<BroadcastStatusChangeEvent *>(statusCopy.get())->code(), 4);

        // Type, bubbling and cancelling all differ from the defaults, so a clone() that merely
        // built a new LoginEvent would fail.
        LoginEvent custom(QStringLiteral("other"), false, true);
        std::unique_ptr<UiEvent> customCopy(custom.clone());
        QVERIFY(dynamic_cast<LoginEvent *>(customCopy.get()));
        QCOMPARE(customCopy->type(), QStringLiteral("other"));
        QVERIFY(!customCopy->bubbles() && customCopy->cancelable());

        // The assets' type may be left out and is then image/png, even for an empty list.
        AssetEvent remove(QStringList(), AssetEvent::ASSET_REMOVE);
        QVERIFY(remove.urls().isEmpty());
        QCOMPARE(remove.assetsType(), QStringLiteral("image/png"));
        AssetEvent play({QStringLiteral("u1"), QStringLiteral("u2")}, AssetEvent::ASSET_PLAY,
                        QStringLiteral("video/mp4"));
        std::unique_ptr<UiEvent> playCopy(play.clone());
        auto *asset = dynamic_cast<AssetEvent *>(playCopy.get());
        QVERIFY(asset);
        QCOMPARE(asset->urls(), (QStringList{QStringLiteral("u1"), QStringLiteral("u2")}));
        QCOMPARE(asset->code(), 2);
        QCOMPARE(asset->assetsType(), QStringLiteral("video/mp4"));

        // A start event has no copy of its own: its copy is a plain event of the same type.
        BroadcastStartEvent start;
        std::unique_ptr<UiEvent> startCopy(start.clone());
        // A listener that may receive a copy has to go by type(), since the cast gives null here.
        QVERIFY(!dynamic_cast<BroadcastStartEvent *>(startCopy.get()));
        QCOMPARE(startCopy->type(), BroadcastStartEvent::BROADCAST_STARTS);
    }
};

// The placement tests create widgets, so a QApplication is needed.
QTEST_MAIN(tst_ShellUtil)
#include "tst_shell_util.moc"
