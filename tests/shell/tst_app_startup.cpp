/*
 * Runs the application object inside the test process against a loopback version service and
 * checks its start-up, device classes, version alerts, launch links, scaled window and event
 * bubbling. The state, URL opener and server are renewed before each test and each data row, so a
 * test first changes the settings or the answer and only then creates the app. Tests of the
 * version check show the app, wait for versionChecked and then read the open alerts. Exits and
 * opened addresses are observed through the runtime's exitRequested signal and the recording
 * opener.
 */
#include <QtTest>

#include "KerloBroadcasterAndroid.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/component/HeaderPanel.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/skin/asset/AssetCloseButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceWindow.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/runtime/RecordingUrlOpener.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewNavigator.h"
#include "support/AppTestState.h"
#include "support/OpenAlerts.h"
#include "support/TestHttpServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>

// The application object from construction to the usable login screen.
class tst_AppStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppTestState> m_state;
    std::unique_ptr<TestHttpServer> m_server;
    // Handed to the runtime in init and kept here only to read what was opened; this class never
    // deletes it.
    RecordingUrlOpener *m_opener = nullptr;

    // The alerts open over the app, apart from the reused termination alert.
    void answerVersion(int status, const QByteArray &body)
    {
        // The server must already be listening, since baseUrl carries its port. A later call
        // replaces the earlier answer, so a test can override the one init sets, as long as it
        // does so before the app sends its request.
        m_server->setAnswer(status, body);
        AppSettings::setForTest(QStringLiteral("endpoints/minimumAPKVersionUrl"),
                                m_server->baseUrl() + QStringLiteral("/ds/api/system/bcminimumapkversion"));
    }

private slots:
    // Runs before each test function and each data row; a failed QVERIFY here keeps that test from
    // running.
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        // The installed version that the minimum versions in versionCheck_data are compared with.
        // The 0.0.1 set below is lower, so by default no update is asked for.
        MobileRuntime::instance()->setApplicationVersionForTest(QStringLiteral("1.0.0"));
        m_opener = new RecordingUrlOpener;
        MobileRuntime::instance()->setUrlOpener(m_opener);
        // Undoes the profile that an earlier test, such as deviceClass or a tablet window test,
        // has made current.
        DeviceProfile::setCurrent(DeviceProfile());
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->listen());
        answerVersion(200, "0.0.1");
    }

    // Dropping the state here, not in the next init, matters: assigning a new object there would
    // build it while the old one still existed.
    void cleanup() { m_state.reset(); }

    // The app is neither shown nor given a turn of the event loop, so everything checked here must
    // be done by the constructor itself. The termination alert already exists at this point but
    // stays closed.
    void constructionRunsTheStartUpSteps()
    {
        KerloBroadcasterAndroid app;
        QVERIFY(ApplicationCache::configuration());
        QVERIFY(MobileRuntime::instance()->keepAwake());
        QCOMPARE(app.size(), DeviceProfile::current().logicalSize());
        QCOMPARE(app.navigator()->length(), 1);
        QVERIFY(qobject_cast<LoginView *>(app.navigator()->activeView()));
        QVERIFY(app.terminateAlert() && !app.terminateAlert()->isOpen());
        QVERIFY(EventDispatcher::hasEventListener(&app, LoginEvent::LOGIN));
        QVERIFY(EventDispatcher::hasEventListener(&app, BroadcastStartEvent::BROADCAST_STARTS));
        QVERIFY(!app.parentWidget());
    }

    // The type follows from the diagonal in inches, the square root of width² + height² divided by
    // dpi, rounded to two decimals: 5.50 and above is a tablet. The scale factor is 1.5 for a
    // phone at exactly 480 dpi and 2.0 at 640; the neighbours 479 and 481 give 1.0, and a tablet
    // stays at 1.0 at each density listed.
    void deviceClass_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<double>("scaleFactor");
        QTest::newRow("480x800@240, 3.89 in") << 480 << 800 << 240 << "phone" << 1.0;
        QTest::newRow("960x1280@480, 3.33 in") << 960 << 1280 << 480 << "phone" << 1.5;
        QTest::newRow("1440x2560@640") << 1440 << 2560 << 640 << "phone" << 2.0;
        QTest::newRow("phone at 479 dpi") << 960 << 1280 << 479 << "phone" << 1.0;
        QTest::newRow("phone at 481 dpi") << 960 << 1280 << 481 << "phone" << 1.0;
        QTest::newRow("600x1024@160, 7.42 in") << 600 << 1024 << 160 << "tablet" << 1.0;
        QTest::newRow("tablet at 480 dpi") << 2560 << 1600 << 480 << "tablet" << 1.0;
        QTest::newRow("tablet at 640 dpi") << 3840 << 2400 << 640 << "tablet" << 1.0;
        QTest::newRow("tablet at 479 dpi") << 2560 << 1600 << 479 << "tablet" << 1.0;
        QTest::newRow("tablet at 481 dpi") << 2560 << 1600 << 481 << "tablet" << 1.0;
        QTest::newRow("exactly 5.50 in") << 1650 << 2200 << 500 << "tablet" << 1.0;
        // 3297 and 4396 are 3 and 4 times 1099, so the diagonal is exactly 5495 pixels, or 5.495
        // in, which must round up to a tablet. The next row has 54940 pixels at 10000 dpi, 5.494
        // in, and must round down to a phone.
        QTest::newRow("5.495 in rounds to 5.50") << 3297 << 4396 << 1000 << "tablet" << 1.0;
        QTest::newRow("5.494 in rounds to 5.49") << 32964 << 43952 << 10000 << "phone" << 1.0;
        QTest::newRow("5.49 in") << 1647 << 2196 << 500 << "phone" << 1.0;
        QTest::newRow("landscape tablet profile") << 1280 << 800 << 160 << "tablet" << 1.0;
    }

    void deviceClass()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(QString, deviceType);
        QFETCH(double, scaleFactor);
        KerloBroadcasterAndroid app;
        DeviceProfile profile;
        profile.width = width;
        profile.height = height;
        profile.dpi = dpi;
        DeviceProfile::setCurrent(profile);
        // The app was built under the default profile, so the check has to be run again for the
        // row's profile to take effect.
        app.checkDeviceType();
        QCOMPARE(ApplicationCache::configuration()->deviceType(), deviceType);
        QCOMPARE(ApplicationCache::scaleFactor(), scaleFactor);
    }

    // The body is the minimum version, and only one above 1.0.0 asks for an update. Missing
    // numbers count as zero, so "1" equals 1.0.0, and in 0.9.12 the leading 0 decides before the
    // 12 is looked at. Surrounding quotes and a trailing newline are accepted. Anything else that
    // is not a version of up to three numbers gives the error alert.
    void versionCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert"); // empty: none
        QTest::newRow("older app") << 200 << QByteArray("1.2") << "Please update the application!";
        QTest::newRow("older by the third number")
            << 200 << QByteArray("1.0.1\n") << "Please update the application!";
        QTest::newRow("equal") << 200 << QByteArray("1.0.0") << "";
        QTest::newRow("equal, shorter") << 200 << QByteArray("1") << "";
        QTest::newRow("newer app") << 200 << QByteArray("0.9.12") << "";
        QTest::newRow("as a JSON text") << 200 << QByteArray("\"2.0\"") << "Please update the application!";
        // The body alone would ask for an update, so this row shows that the status is judged
        // before the text.
        QTest::newRow("server error") << 500 << QByteArray("9.9.9") << "Error to check version!";
        QTest::newRow("not found") << 404 << QByteArray("") << "Error to check version!";
        QTest::newRow("no version") << 200 << QByteArray("<html>update</html>") << "Error to check version!";
        QTest::newRow("four numbers") << 200 << QByteArray("1.2.3.4") << "Error to check version!";
        QTest::newRow("empty") << 200 << QByteArray("") << "Error to check version!";
        QTest::newRow("oversized") << 200 << QByteArray(100000, '1') << "Error to check version!";
    }

    void versionCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        answerVersion(status, body);
        KerloBroadcasterAndroid app;
        app.show();
        // The reply is handled only when wait runs the event loop, so a spy created after show
        // still catches the signal.
        QSignalSpy checked(&app, &KerloBroadcasterAndroid::versionChecked);
        QVERIFY(checked.wait(15000));
        QCOMPARE(m_server->requests().size(), 1);
        const TestHttpServer::Request &request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/ds/api/system/bcminimumapkversion"));
        // The server stores header names in lower case, so the lookup must use lower case too.
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        const QList<MobilePopUp *> alerts = openAlerts(app);
        // An absent alert proves something only because versionChecked has already fired; before
        // that the list would be empty in each row.
        if (alert.isEmpty()) {
            QVERIFY(alerts.isEmpty());
            return;
        }
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), alert);
        QVERIFY(alerts.first()->isModal());
        QVERIFY(!alerts.first()->includeCancel());
    }

    void versionServiceWithoutAnAnswerExitsOnClose_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("unreachable") << false;
        QTest::newRow("never answers") << true;
    }
    void versionServiceWithoutAnAnswerExitsOnClose()
    {
        QFETCH(bool, silent);
        if (silent) {
            HttpRequest::setTimeoutForTest(300);
            m_server->answer(QByteArray(), TestHttpServer::Answer{200, {}, true, false});
        } else {
            // Binding to port 0 lets the system pick a free port; once the probe is closed, a
            // connection to that port is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            AppSettings::setForTest(QStringLiteral("endpoints/minimumAPKVersionUrl"),
                                    QStringLiteral("http://127.0.0.1:%1/v").arg(port));
        }
        KerloBroadcasterAndroid app;
        app.show();
        QSignalSpy checked(&app, &KerloBroadcasterAndroid::versionChecked);
        QVERIFY(checked.wait(15000));
        const QList<MobilePopUp *> alerts = openAlerts(app);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), QStringLiteral("Error to check version!"));
        // Created just before the click, so the count of one covers only the exit that the OK
        // button causes.
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        alerts.first()->okButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(exits.count(), 1, 10000);
        // Unlike the update alert, the error alert must exit without opening the store page.
        QVERIFY(m_opener->opened.isEmpty());
    }

    // 3.0.0 is above the installed 1.0.0, so the update alert opens. Its OK button must open one
    // address, built from the packageId setting, and by the time the exit is requested that
    // address must be recorded.
    void updateOpensTheStorePageThenExits()
    {
        answerVersion(200, "3.0.0");
        AppSettings::setForTest(QStringLiteral("endpoints/packageId"), QStringLiteral("org.example.app"));
        KerloBroadcasterAndroid app;
        app.show();
        QSignalSpy checked(&app, &KerloBroadcasterAndroid::versionChecked);
        QVERIFY(checked.wait(15000));
        QCOMPARE(openAlerts(app).size(), 1);
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        openAlerts(app).first()->okButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(exits.count(), 1, 10000);
        QCOMPARE(m_opener->opened, QList<QUrl>{QUrl(QStringLiteral("market://details?id=org.example.app"))});
    }

    // Numbers are compared from left to right as integers, so 1.9 is below 1.10 although it sorts
    // after it as text, and the first difference decides: 2 is not below 1.99.99. A missing number
    // counts as zero, so 1.0.0 and 1 are equal. Parsing trims spaces but gives no value for an
    // empty part, a minus sign or 99999999999, which exceeds a 32-bit int.
    void versionComparison()
    {
        using V = QList<int>;
        QVERIFY(KerloBroadcasterAndroid::isVersionLower(V{1, 0}, V{1, 0, 1}));
        QVERIFY(!KerloBroadcasterAndroid::isVersionLower(V{1, 0, 0}, V{1}));
        QVERIFY(KerloBroadcasterAndroid::isVersionLower(V{1, 9}, V{1, 10}));
        QVERIFY(!KerloBroadcasterAndroid::isVersionLower(V{2}, V{1, 99, 99}));
        QCOMPARE(KerloBroadcasterAndroid::parseVersion(QStringLiteral(" 1.10.3 ")),
                 std::optional<V>(V{1, 10, 3}));
        QVERIFY(!KerloBroadcasterAndroid::parseVersion(QStringLiteral("1..2")));
        QVERIFY(!KerloBroadcasterAndroid::parseVersion(QStringLiteral("-1.2")));
        QVERIFY(!KerloBroadcasterAndroid::parseVersion(QStringLiteral("99999999999")));
    }

    void firstRunMarker()
    {
        {
            KerloBroadcasterAndroid app;
            QVERIFY(ApplicationCache::configuration()->firstTimeDisplayed());
            // A second LocalStore on the same folder reads the marker while the app is still
            // alive, so it must have been written during construction and not on exit.
            LocalStore written(m_state->storeFolder());
            QCOMPARE(written.value(QStringLiteral("firstTime")).toString(), QStringLiteral("false"));
        }
        // Drops the cached configuration but leaves the store's folder alone, so the next app can
        // learn of the first run only from the saved marker.
        ApplicationCache::resetForTest(); // a new run
        KerloBroadcasterAndroid app;
        QVERIFY(!ApplicationCache::configuration()->firstTimeDisplayed());
    }

    void launchInvocations()
    {
        KerloBroadcasterAndroid app;
        BroadcasterConfig *config = ApplicationCache::configuration();
        const QString apiUrl = config->APIUrl;
        // An invocation without arguments, as from a plain start, must leave both the link and the
        // API address as they were.
        MobileRuntime::instance()->postInvocation({});
        QCoreApplication::processEvents();
        QCOMPARE(ApplicationCache::launchLinkUrl(), ApplicationCache::LAUNCH_LINK_DEFAULT);
        QCOMPARE(config->APIUrl, apiUrl);

        const QString link = QStringLiteral("http://web.example/broadcasts/broadcast.aspx?token=424242");
        MobileRuntime::instance()->postInvocation({link, QStringLiteral("ignored")});
        QTRY_COMPARE_WITH_TIMEOUT(ApplicationCache::launchLinkUrl(), link, 10000);
        // The link's token is appended to the production address, here 424242. The second argument
        // of the invocation has no effect.
        QCOMPARE(config->APIUrl, config->productionAPIUrl + QStringLiteral("424242"));
        // Nothing else moves: the login screen stays and no pop-up opens.
        QCOMPARE(app.navigator()->length(), 1);
        QVERIFY(openAlerts(app).isEmpty());
    }

    void deviceWindowScalesAndForwardsInput()
    {
        // A status of 500 brings up the error alert, whose OK button requests an exit; that gives
        // the click below a visible result.
        answerVersion(500, "");
        const DeviceProfile tablet = *DeviceProfile::parse(QStringLiteral("tablet"));
        QVERIFY(DeviceWindow::isNeeded(tablet));
        QVERIFY(!DeviceWindow::isNeeded(*DeviceProfile::parse(QStringLiteral("phone"))));
        DeviceProfile::setCurrent(tablet);
        auto *app = new KerloBroadcasterAndroid;
        DeviceWindow window(app, tablet);
        window.show();
        QCOMPARE(window.size(), QSize(1280, 800));
        // The app is laid out at 1920x1200 and shown at 1280x800, a factor of 2/3, so a point at x
        // = 960 in the app lies at x = 640 in the window.
        QCOMPARE(app->size(), QSize(1920, 1200));
        QSignalSpy checked(app, &KerloBroadcasterAndroid::versionChecked);
        QVERIFY(checked.wait(15000));
        QCOMPARE(openAlerts(*app).size(), 1);
        SkinnableButton *ok = openAlerts(*app).first()->okButton();
        // A click on the scaled-down button reaches it.
        const QPoint inApp = ok->mapTo(app, ok->rect().center());
        const QPoint inView = window.mapFromScene(QPointF(inApp));
        QCOMPARE(inView.x(), qRound(inApp.x() * 2.0 / 3));
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, inView);
        QTRY_COMPARE_WITH_TIMEOUT(exits.count(), 1, 10000);
        // The modal alert has to be gone before the login field can take the click and the keys
        // that follow.
        QTRY_VERIFY_WITH_TIMEOUT(openAlerts(*app).isEmpty(), 10000);

        // Typing reaches the login screen's fields through the scaled window too.
        auto *login = qobject_cast<LoginView *>(app->navigator()->activeView());
        QVERIFY(login && login->inviteLinkOrUser);
        QLineEdit *field = login->inviteLinkOrUser->textDisplay();
        const QPoint fieldInView = window.mapFromScene(QPointF(field->mapTo(app, field->rect().center())));
        // The click gives the field the focus; the keys are then sent to the viewport, not to the
        // field, so they must travel through the scaled window.
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, fieldInView);
        QTest::keyClicks(window.viewport(), QStringLiteral("abc"));
        QTRY_COMPARE_WITH_TIMEOUT(login->inviteLinkOrUser->text(), QStringLiteral("abc"), 10000);
    }

    // Widgets drawn at part opacity (a disabled skinned button, a fading scroll bar, the header's
    // on-air group) carry a graphics effect: the tablet's scaled window draws them all the same.
    void deviceWindowDrawsWidgetsAtPartOpacity()
    {
        const DeviceProfile tablet = *DeviceProfile::parse(QStringLiteral("tablet"));
        auto *app = new QWidget;
        app->setAutoFillBackground(true);
        QPalette white = app->palette();
        // A plain white ground has grey 255, the background value that the button and the scroll
        // bar are measured against below.
        white.setColor(QPalette::Window, Qt::white);
        app->setPalette(white);
        auto *button = new SkinnableButton(SkinnableButton::Kind::PushButton, app);
        button->setSkin(new AssetCloseButtonSkin);
        button->setGeometry(100, 100, 120, 120);
        button->setEnabled(false);
        auto *area = new QScrollArea(app);
        area->setGeometry(400, 100, 300, 600);
        auto *content = new QWidget;
        content->setFixedSize(280, 3000);
        area->setWidget(content);
        Scroller *scroller = AssetScrollerSkin::dress(area);
        QVERIFY(scroller);
        // Pinning keeps the bars from fading out before the grab, and the alpha of 0.5 holds them
        // at part opacity.
        scroller->setBarsPinned(true);
        scroller->flashScrollBars();
        scroller->setBarAlpha(0.5);
        auto *header = new HeaderPanel(MeetingContext::fromApplicationCache(), app);
        header->setGeometry(0, 900, 1920, HeaderPanel::HEADER_HEIGHT);
        header->enableOnAirDisp(true);
        DeviceWindow window(app, tablet);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without these effects the widgets would be drawn the ordinary way and the comparison
        // would show nothing about part opacity.
        QVERIFY(button->graphicsEffect() && scroller->graphicsEffect() &&
                header->onAirGroup->graphicsEffect());
        ScrollBar *bar = scroller->verticalScrollBar();
        QVERIFY(bar && bar->isVisible());
        const QImage shot = window.grab().toImage();
        const QImage plain = app->grab().toImage();
        // Each widget's place in the scaled view holds as much ink over its background (of the
        // given grey) as the unscaled window's: the widget is drawn, not the background alone.
        const auto mismatch = [&](QWidget *w, int background) {
            // Takes in 3 extra pixels on each side, so edges softened by the scaling still count.
            // The area is then mapped into the window and clipped to the grabbed picture.
            const QRect r = QRect(w->mapTo(app, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3);
            const QRect scaled = window.mapFromScene(QRectF(r)).boundingRect() & shot.rect();
            const QImage expected =
                plain.copy(r).scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Ink is the sum of the grey differences from the background. Comparing sums instead
            // of single pixels tolerates the two pictures being smoothed differently.
            qint64 want = 0, got = 0;
            for (int y = 0; y < scaled.height(); ++y)
                for (int x = 0; x < scaled.width(); ++x) {
                    want += qAbs(qGray(expected.pixel(x, y)) - background);
                    got += qAbs(qGray(shot.pixel(scaled.x() + x, scaled.y() + y)) - background);
                }
            // Fewer than 2000 units of expected ink is reported as a failure, so a widget missing
            // from both pictures cannot pass as a match.
            if (want < 20 * 100)
                return QStringLiteral("nothing to see");
            // Fails when the ink differs by more than a quarter: with 8000 wanted, 6000 still
            // passes and 5999 does not. An empty string means a match.
            return qAbs(got - want) * 4 > want ? QStringLiteral("drawn %1 of %2").arg(got).arg(want)
                                               : QString();
        };
        // Sampled 5 pixels inside the header's top left corner, because the on-air group lies on
        // the header and not on the white ground.
        const int headerGrey = qGray(plain.pixel(5, 905));
        QCOMPARE(mismatch(button, 255), QString());
        QCOMPARE(mismatch(bar, 255), QString());
        QCOMPARE(mismatch(header->onAirGroup, headerGrey), QString());
    }

    void eventsBubbleToTheAppAndTheStage()
    {
        KerloBroadcasterAndroid app;
        app.show();
        QStringList heard;
        EventDispatcher::addEventListener(&app, LoginEvent::LOGIN, [&](UiEvent &e) {
            QCOMPARE(e.currentTarget(), &app);
            heard << QStringLiteral("app");
        });
        EventDispatcher::addEventListener(EventDispatcher::stage(), LoginEvent::LOGIN,
                                          [&](UiEvent &) { heard << QStringLiteral("stage"); });
        // A child of the active view, so the event has to climb through the view and the navigator
        // to reach the app, and the stage after it. The listeners append to heard in the order
        // they are called, which makes the comparison check the order as well.
        auto *inner = new QWidget(app.navigator()->activeView());
        LoginEvent login;
        EventDispatcher::dispatchEvent(inner, login);
        QCOMPARE(heard, (QStringList{QStringLiteral("app"), QStringLiteral("stage")}));

        // A pop-up lies outside the app's parent chain: its events reach the stage only.
        heard.clear();
        auto *popUp = new MobilePopUp;
        popUp->open(&app);
        LoginEvent fromPopUp;
        EventDispatcher::dispatchEvent(popUp->okButton(), fromPopUp);
        QCOMPARE(heard, QStringList{QStringLiteral("stage")});

        // A non-bubbling copy stays where it was raised.
        heard.clear();
        // The false switches bubbling off, so neither listener may hear the event, although it
        // starts from the same widget as the first one.
        LoginEvent still(LoginEvent::LOGIN, false);
        EventDispatcher::dispatchEvent(inner, still);
        QVERIFY(heard.isEmpty());
        delete popUp;
    }
};

// Supplies main, which creates the application object and runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_AppStartup)
#include "tst_app_startup.moc"
